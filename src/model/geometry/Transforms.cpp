/*
 * Drops perpendiculars onto lines and planes, builds the mirror images from those feet, and turns
 * points in the xy plane or about an axis. FootOnLine, FootOnPlane and RotateAboutAxis return none
 * for a degenerate input and also for a result that is not finite. The other functions do not
 * check their own arithmetic.
 */
#include "model/geometry/Transforms.h"

#include "model/geometry/Angles.h"

#include <cmath>

namespace Geometry {

std::optional<TVec3> FootOnLine(const TVec3& P, const TLine& Line)
{
  const double L2 = Length2(Line.Direction);
  if (!(L2 > 0) || !std::isfinite(L2))
    return std::nullopt;
  // Dividing by the squared length makes a unit direction unnecessary: P = (3, 4, 0) against the
  // direction (2, 0, 0) from the origin gives 6 / 4 = 1.5, so the foot is (3, 0, 0).
  const TVec3 Foot = Line.At(Dot(P - Line.Origin, Line.Direction) / L2);
  return IsFinite(Foot) ? std::optional<TVec3>(Foot) : std::nullopt;
}

std::optional<TVec3> FootOnPlane(const TVec3& P, const TPlane& Plane)
{
  const double N2 = Length2(Plane.Normal);
  if (!(N2 > 0) || !std::isfinite(N2))
    return std::nullopt;
  const TVec3 Foot = P - Plane.Normal * (Dot(P - Plane.Origin, Plane.Normal) / N2);
  return IsFinite(Foot) ? std::optional<TVec3>(Foot) : std::nullopt;
}

TVec3 ReflectInPoint(const TVec3& P, const TVec3& Centre) { return Centre * 2 - P; }

std::optional<TVec3> ReflectInLine(const TVec3& P, const TLine& Line)
{
  const std::optional<TVec3> Foot = FootOnLine(P, Line);
  // The foot is the midpoint between P and its image.
  return Foot ? std::optional<TVec3>(*Foot * 2 - P) : std::nullopt;
}

std::optional<TVec3> ReflectInPlane(const TVec3& P, const TPlane& Plane)
{
  const std::optional<TVec3> Foot = FootOnPlane(P, Plane);
  return Foot ? std::optional<TVec3>(*Foot * 2 - P) : std::nullopt;
}

TVec3 RotateInXY(const TVec3& P, const TVec3& Centre, double Degrees, double Scale)
{
  const auto [S, C] = SinCosDegrees(Degrees);
  const double DX = P.X - Centre.X, DY = P.Y - Centre.Y;
  // For P = (2, 0), Centre = (1, 0), 90 degrees and Scale 2 the offset (1, 0) becomes (0, 2),
  // giving (1, 2).
  return {Centre.X + Scale * (DX * C - DY * S), Centre.Y + Scale * (DX * S + DY * C), P.Z};
}

std::optional<TVec3> RotateAboutAxis(const TVec3& P, const TLine& Axis, double Degrees)
{
  const std::optional<TVec3> K = Normalized(Axis.Direction);
  if (!K)
    return std::nullopt;
  // Rodrigues' formula on the offset from the axis origin.
  const auto [S, C] = SinCosDegrees(Degrees);
  const TVec3 V = P - Axis.Origin;
  const TVec3 Turned = V * C + Cross(*K, V) * S + *K * (Dot(*K, V) * (1 - C));
  const TVec3 R = Axis.Origin + Turned;
  return IsFinite(R) ? std::optional<TVec3>(R) : std::nullopt;
}

}  // namespace Geometry
