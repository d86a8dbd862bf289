// Figures made from points: the circle through three points, angle bisectors, normals of three
// points and of a polygon, and the sampling of a circle. Pure functions of values.
//
// Collinear means the rule of Tolerances.h; each degenerate case has the result its comment
// states, never a NaN. Sampling hands each point to a callback, so it allocates nothing.
#pragma once

#include "model/geometry/Vec3.h"

#include <cmath>
#include <numbers>
#include <optional>
#include <span>

namespace Geometry {

// The circle through A, B and C, with Normal := unit((C - A) x (B - A)): set as a circle's frame
// Direction, angles grow from A towards B and on to C. None when the points are collinear or
// two of them coincide.
std::optional<TCircle> CircleThrough(const TVec3& A, const TVec3& B, const TVec3& C);

// The unit direction of the bisector of the angle A Vertex B (the inner one). A straight angle
// gives the side towards A turned counter-clockwise by a right angle about z (none when that
// side runs along z); none when Vertex coincides with A or with B.
std::optional<TVec3> BisectorDirection(const TVec3& A, const TVec3& Vertex, const TVec3& B);
// Where that bisector meets the segment AB: the point dividing AB in the ratio |Vertex A| :
// |Vertex B|. A Vertex on A gives A, on B gives B, a straight angle gives Vertex; none when all
// three coincide.
std::optional<TVec3> BisectorOnChord(const TVec3& A, const TVec3& Vertex, const TVec3& B);

// unit((B - A) x (C - A)); none when the three points span no plane.
std::optional<TVec3> NormalOf(const TVec3& A, const TVec3& B, const TVec3& C);
// The normal of a polygon: NormalOf(V0, V1, V2), or when those span no plane the first of
// (V0, Vi, Vj), j = 2, 3 ... and i = 1 .. j - 1, that does; none when no triple does (fewer than
// three corners included).
std::optional<TVec3> PolygonNormal(std::span<const TAffineVector> Corners);

// The point of a circle at Degrees, measured from Up towards Right (the circle's frame: Up its
// y axis, Right = Up x Direction its x axis, both of unit length):
// Centre + Radius (sin a Right + cos a Up).
inline TVec3 CirclePoint(const TVec3& Centre, const TVec3& Right, const TVec3& Up, double Radius, double Degrees)
{
  const double A = Degrees * std::numbers::pi / 180;
  return Centre + Right * (Radius * std::sin(A)) + Up * (Radius * std::cos(A));
}
// The Segments + 1 points of the arc from StartDegrees over SweepDegrees (negative runs the
// other way), handed to Each in order; nothing for Segments of 0 or less.
template <class F>
void SampleArc(const TVec3& Centre, const TVec3& Right, const TVec3& Up, double Radius, double StartDegrees,
               double SweepDegrees, int Segments, F&& Each)
{
  for (int I = 0; I <= Segments && Segments > 0; ++I)
    Each(CirclePoint(Centre, Right, Up, Radius, StartDegrees + SweepDegrees * I / Segments));
}

}  // namespace Geometry
