// Feet of perpendiculars, reflections and rotations of points: pure functions of values, shared
// by the transformed points, the feet, the mirrored curves and the rotated solids.
//
// Angles are degrees, positive right-handed (counter-clockwise seen from the tip of the axis; in
// the plane, counter-clockwise seen from +z); a multiple of 90 degrees turns exactly. A line with
// no direction or a plane with no normal gives none (std::nullopt), never a NaN.
#pragma once

#include "model/geometry/Vec3.h"

#include <optional>

namespace Geometry {

// The foot of the perpendicular from P on the infinite line; none when the line has no
// direction.
std::optional<TVec3> FootOnLine(const TVec3& P, const TLine& Line);
// The orthogonal projection of P on the plane; none when the plane has no normal.
std::optional<TVec3> FootOnPlane(const TVec3& P, const TPlane& Plane);

// 2 Centre - P.
TVec3 ReflectInPoint(const TVec3& P, const TVec3& Centre);
// P turned half a turn about the line (in the plane of a line in z = 0: its mirror image);
// none when the line has no direction.
std::optional<TVec3> ReflectInLine(const TVec3& P, const TLine& Line);
// The mirror image of P in the plane; none when the plane has no normal.
std::optional<TVec3> ReflectInPlane(const TVec3& P, const TPlane& Plane);

// P turned about Centre by Degrees in the xy plane and its distance from Centre scaled by
// Scale; z is P's.
TVec3 RotateInXY(const TVec3& P, const TVec3& Centre, double Degrees, double Scale = 1);
// P turned about the axis line by Degrees; none when the axis has no direction.
std::optional<TVec3> RotateAboutAxis(const TVec3& P, const TLine& Axis, double Degrees);

}  // namespace Geometry
