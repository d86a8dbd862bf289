// Where sampled curves cross, where a line crosses a sampled curve, where a line or a circle meets
// a circle in the board plane (with the order of the two points the point kinds keep) and where
// the tangents from a point touch a circle. Pure functions of values, shared by the intersection
// point kinds.
//
// Curves come as their samples (x, y, z, w): a sample with w = 1 starts a new piece, so no segment
// ends on it. Segment i runs from sample i - 1 to sample i. Crossings are decided in the xy plane
// by the signs of orientations, where a point lying exactly on a line counts as lying on its left:
// that one tie-break makes a crossing through a sample shared by both curves (or a sample lying on
// the line) count once, and a touch count 0 or 2 times.
#pragma once

#include "model/geometry/Vec3.h"

#include <optional>
#include <span>
#include <vector>

namespace Geometry {

// The z component of (B - A) x (C - A): positive when C lies left of the way from A to B (seen
// from +z).
constexpr double SideXY(const TVec3& A, const TVec3& B, const TVec3& C)
{
  return (B.X - A.X) * (C.Y - A.Y) - (B.Y - A.Y) * (C.X - A.X);
}

// Segments AB and CD cross in the xy plane: C and D on different sides of the line AB and A and B on
// different sides of the line CD (on the line counts as left). Segments without length or lying
// along one line never cross.
bool SegmentsCrossXY(const TVec3& A, const TVec3& B, const TVec3& C, const TVec3& D);

// The point of the chord from S0 to S1 nearest to the line (in space), kept on the chord. None
// when the chord has no length or runs parallel to the line.
std::optional<TVec3> ChordPoint(const TVec3& S0, const TVec3& S1, const TLine& Line);

// One crossing of two sampled curves: the segment of each and the point of First's chord nearest
// to Second's chord (where the chords cross, for curves in the xy plane).
struct TCurveCrossing {
  int First = 0;
  int Second = 0;
  TVec3 Point;
};
// Every crossing of the segments of A with those of B, ordered by A's segment and then by B's.
// Out is cleared first. Curves of many samples are searched through a grid over B's extent, so a
// search costs about the samples of both curves and not their product.
void CurveCrossings(std::span<const TVector4f> A, std::span<const TVector4f> B, std::vector<TCurveCrossing>& Out);

// The search of a line through A and B (lying in the plane z = 0) along a curve's samples.
struct TLineCurveCrossing {
  bool Found = false;
  TVec3 Point;    // the crossing found (its chord point on the line)
  int Count = 0;  // crossings counted up to the one found, or all of them when none was found
};
// The Index-th crossing (from 1, in sample order) of the curve's segments with the line through A
// and B. A segment counts when both its samples lie in the plane (|z| <= PlaneZ), on different
// sides of the line, and within the line's extent from A to B (measured on the axis, x before y,
// along which the line runs furthest: both samples strictly between A and B there). Nothing is
// found when A or B lies off the plane or they coincide.
TLineCurveCrossing LineCurveCrossing(const TVec3& A, const TVec3& B, std::span<const TVector4f> Samples, int Index);
inline constexpr double PlaneZ = 1e-4;

// The meeting points of the line through P1 and P2 with a circle, in the xy plane (every z taken
// as 0; the results have z = 0). First has the larger x; for a vertical line First is the one
// further along from P1 to P2. Within Band of touching both are the foot of the perpendicular from
// the centre. None when they miss, the line has no length in the plane or the radius is negative
// or not finite.
std::optional<TPointPair> CircleLineXY(const TVec3& Centre, double Radius, const TVec3& P1, const TVec3& P2,
                                       double Band);

// The meeting points of two circles in the xy plane (z taken as 0). First has the larger y, and on
// a tie the larger x. Circles touching within TouchingBand(R1 + R2) give the touching point twice.
// None when they miss, lie one inside the other, are concentric or a radius is negative or not
// finite.
std::optional<TPointPair> CircleCircleXY(const TVec3& Centre1, double Radius1, const TVec3& Centre2, double Radius2);

// The point where a tangent from P touches the circle: the way from the centre to P turned by
// arccos(R / d) in the xy plane (counter-clockwise, or clockwise when not CounterClockwise) and
// shortened to the radius, with d the distance of P from the centre in space. z is the centre's.
// None while P lies on or inside the circle (d <= R) or the radius is negative or not finite.
std::optional<TVec3> TangentPointXY(const TVec3& P, const TVec3& Centre, double Radius, bool CounterClockwise);

}  // namespace Geometry
