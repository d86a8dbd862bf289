// Points about an axis and angles in a circle's frame: pure functions of values, shared by the
// solids of revolution and the circle kinds.
//
// An axis is a TLine; its Direction may have any length (a zero one makes no axis: none). A
// circle's frame is the one of Constructions.h: Up its y axis, Right = Up x Direction its x axis,
// both of unit length, angles in degrees from Up towards Right.
#pragma once

#include "model/geometry/Vec3.h"

#include <optional>

namespace Geometry {

// Where a point stands about an axis: the foot of its perpendicular on the axis line, its
// distance from the line, and the foot's height along the axis from Origin, in units of the
// unit direction.
struct TAxisPlace {
  TVec3 Foot;
  double Radius = 0;
  double Height = 0;
};
// None when the axis has no direction or the result is not finite.
std::optional<TAxisPlace> PlaceAboutAxis(const TVec3& P, const TLine& Axis);

// The angle of P about Centre in the frame (Right, Up), in degrees in [0, 360): the inverse of
// CirclePoint for a point of the circle. P off the circle's plane counts by its projection on
// it. None when that projection is the centre itself (no angle) or a value is not finite.
std::optional<double> AngleInFrame(const TVec3& P, const TVec3& Centre, const TVec3& Right, const TVec3& Up);

}  // namespace Geometry
