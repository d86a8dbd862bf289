/*
 * Measures angles and distances by first bringing directions to unit length, so the lengths of the
 * given vectors do not affect the result. The angle functions share UnitAngle and answer none
 * without a direction, while the distance functions fall back to the distance from the origin
 * point. LinePairNormal chooses between two cross products, depending on whether the lines are
 * nearly parallel.
 */
#include "model/geometry/Measures.h"

#include "model/geometry/Intersections.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Geometry {

namespace {
// The angle between two unit vectors; the cosine is clamped, so rounding never leaves [-1, 1].
double UnitAngle(const TVec3& U, const TVec3& V) { return std::acos(std::clamp(Dot(U, V), -1.0, 1.0)); }

// Normals shorter than this (relative to the sides that made them) span no plane.
constexpr double MinNormalLength2 = 1e-12;
}  // namespace

std::optional<double> AngleAt(const TVec3& A, const TVec3& Vertex, const TVec3& B)
{
  const std::optional<TVec3> U = Normalized(A - Vertex);
  const std::optional<TVec3> V = Normalized(B - Vertex);
  if (!U || !V)
    return std::nullopt;
  return UnitAngle(*U, *V);
}

std::optional<double> AcuteAngle(const TVec3& U, const TVec3& V)
{
  const std::optional<TVec3> UnitU = Normalized(U);
  const std::optional<TVec3> UnitV = Normalized(V);
  if (!UnitU || !UnitV)
    return std::nullopt;
  const double A = UnitAngle(*UnitU, *UnitV);
  return A > std::numbers::pi / 2 ? std::numbers::pi - A : A;
}

double DistanceToLine(const TVec3& P, const TLine& Line)
{
  const std::optional<TVec3> D = Normalized(Line.Direction);
  const TVec3 Rel = P - Line.Origin;
  if (!D)
    return Length(Rel);
  // With D of unit length, the cross product's length is that of Rel times the sine of the angle
  // between them, which is the perpendicular distance.
  return Length(Cross(Rel, *D));
}

double DistanceToPlane(const TVec3& P, const TPlane& Plane)
{
  const std::optional<TVec3> N = Normalized(Plane.Normal);
  if (!N)
    return Distance(P, Plane.Origin);
  return std::fabs(Dot(P - Plane.Origin, *N));
}

std::optional<TVec3> LinePairNormal(const TVec3& Start1, const TVec3& End1, const TVec3& Start2, const TVec3& End2)
{
  const std::optional<TVec3> D1 = Normalized(End1 - Start1);
  const std::optional<TVec3> D2 = Normalized(End2 - Start2);
  if (!D1 || !D2)
    return std::nullopt;
  TVec3 N;
  const double Along = Dot(*D1, *D2);
  // A cosine beyond 0.99 either way, about 8 degrees, counts as parallel. D1 x D2 would be close
  // to zero there, so a vector from one line to the other replaces D1.
  if (std::fabs(std::fabs(Along) - 1) < LinePairParallel) {
    N = Cross(End2 - Start1, *D2);
  } else {
    const std::optional<TClosestPoints> Near = ClosestPoints({Start1, *D1}, {Start2, *D2});
    if (!Near || Distance(Near->OnFirst, Near->OnSecond) >= LinePairMeet)
      return std::nullopt;
    N = Cross(*D1, *D2);
  }
  // Catches the parallel case where End2 lies on the first line, and a length that is not a
  // number.
  if (!(Length2(N) > MinNormalLength2))
    return std::nullopt;
  return N;
}

}  // namespace Geometry
