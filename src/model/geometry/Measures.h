// Angles and distances the measurements show, and the plane two lines span.
//
// Each answers none where the figure has no such value (a side of zero length, a line without
// direction); the measurement decides what to show then.
#pragma once

#include "model/geometry/Vec3.h"

#include <optional>

namespace Geometry {

// The angle at Vertex between the directions to A and to B, in [0, pi] (radians). None when A or
// B coincides with Vertex.
std::optional<double> AngleAt(const TVec3& A, const TVec3& Vertex, const TVec3& B);

// The angle between the directions U and V folded to [0, pi / 2]: a, or pi - a when a > pi / 2.
// None for a zero direction.
std::optional<double> AcuteAngle(const TVec3& U, const TVec3& V);

// The distance from P to the infinite line; a line without direction gives the distance to its
// origin.
double DistanceToLine(const TVec3& P, const TLine& Line);

// The distance from P to the plane (never negative); a plane without normal gives the distance to
// its origin.
double DistanceToPlane(const TVec3& P, const TPlane& Plane);

// The normal of the plane the lines Start1-End1 and Start2-End2 span. Lines whose directions are parallel or opposite within LinePairParallel span the
// plane through both (normal (End2 of Second - Origin of First) x D2); lines whose nearest points
// are closer than LinePairMeet span the plane of their directions (D1 x D2). None for skew lines,
// a line without direction, or coincident lines (the normal would be zero).
inline constexpr double LinePairParallel = 0.01;
inline constexpr double LinePairMeet = 0.01;
std::optional<TVec3> LinePairNormal(const TVec3& Start1, const TVec3& End1, const TVec3& Start2, const TVec3& End2);

}  // namespace Geometry
