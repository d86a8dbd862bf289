/*
 * Expresses a point relative to an axis, as foot, radius and height, or relative to a circle's
 * frame, as an angle in degrees.
 */
#include "model/geometry/Revolution.h"

#include "model/geometry/Transforms.h"

#include <cmath>
#include <numbers>

namespace Geometry {

std::optional<TAxisPlace> PlaceAboutAxis(const TVec3& P, const TLine& Axis)
{
  const std::optional<TVec3> Unit = Normalized(Axis.Direction);
  const std::optional<TVec3> Foot = FootOnLine(P, Axis);
  if (!Unit || !Foot)
    return std::nullopt;
  // Height is signed: it is negative when the foot lies behind Origin, against the axis direction.
  const TAxisPlace Place{*Foot, Distance(P, *Foot), Dot(*Foot - Axis.Origin, *Unit)};
  if (!IsFinite(Place.Foot) || !std::isfinite(Place.Radius) || !std::isfinite(Place.Height))
    return std::nullopt;
  return Place;
}

std::optional<double> AngleInFrame(const TVec3& P, const TVec3& Centre, const TVec3& Right, const TVec3& Up)
{
  const TVec3 D = P - Centre;
  const double X = Dot(D, Right), Y = Dot(D, Up);
  if (!std::isfinite(X) || !std::isfinite(Y) || (X == 0 && Y == 0))
    return std::nullopt;
  // X comes first so that the angle starts at Up: a point along Right gives 90, and one opposite
  // Right gives -90, which becomes 270 below.
  double Degrees = std::atan2(X, Y) * 180 / std::numbers::pi;
  if (Degrees < 0)
    Degrees += 360;
  // -0 and rounding just below a whole turn read as 0.
  return Degrees >= 360 ? 0.0 : Degrees;
}

}  // namespace Geometry
