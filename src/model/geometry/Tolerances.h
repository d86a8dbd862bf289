// Every tolerance of the shared geometry, in one place, so two solvers never disagree about when
// lines are parallel or points are collinear.
//
// The functions in this folder compute in double from the single-precision values the kinds
// store; the rules below are relative (scale free) unless they say otherwise. What a kind does with
// "no result" (hide the point, keep the last position, mark it not existing) is the kind's
// choice, not this folder's.
#pragma once

namespace Geometry {

// Two directions a and b are parallel when |a x b|^2 <= ParallelSine2 |a|^2 |b|^2, that is when
// the sine of the angle between them is at most 1e-5; a zero direction is parallel to every
// direction. The same rule says when a line runs along a plane (the direction against the
// normal: (a . n)^2 <= ParallelSine2 |a|^2 |n|^2) and when three points span no plane (the two
// sides from one corner). Single precision cannot tell a smaller angle from rounding.
inline constexpr double ParallelSine2 = 1e-10;

}  // namespace Geometry

namespace Geometry {

// Two circles touch when the distance of their centres is within TouchingBand(R1 + R2) of the sum
// or the difference of their radii: the relative error of radii and centres stored in single
// precision, never below that of a unit radius.
constexpr double TouchingBand(double RadiusSum) { return 1e-6 * (RadiusSum > 1 ? RadiusSum : 1); }

}  // namespace Geometry

namespace Geometry {

// Two points of a contour's segments touch when they lie less than this apart (absolute: the
// crossings a cell and its neighbour compute on their shared edge).
inline constexpr double ContourTouchDistance = 1e-6;
// A cell edge whose two values differ by less than this has its crossing at its first corner.
inline constexpr double ContourFlatEdge = 1e-6;

}  // namespace Geometry
