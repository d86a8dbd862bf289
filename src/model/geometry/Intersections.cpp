/*
 * Computes where lines, planes and circles meet, from cross and dot products of their origins and
 * directions. ClosestPoints does the work for two lines, and MeetInXY reuses it on flattened
 * copies. The circle functions first find a point on the line or the line of centres, then step
 * half a chord to both sides of it. Degenerate input is turned away before the divisions that it
 * would spoil.
 */
#include "model/geometry/Intersections.h"

#include "model/geometry/Tolerances.h"
#include "model/geometry/Transforms.h"

#include <algorithm>
#include <cmath>

namespace Geometry {

namespace {
std::optional<TVec3> IfFinite(const TVec3& V)
{
  return IsFinite(V) ? std::optional<TVec3>(V) : std::nullopt;
}

// Comparing with >= also rejects a radius that is not a number; zero is accepted.
bool ValidRadius(double R) { return R >= 0 && std::isfinite(R); }
}  // namespace

std::optional<TClosestPoints> ClosestPoints(const TLine& First, const TLine& Second)
{
  const TVec3 C = Cross(First.Direction, Second.Direction);
  if (AreParallel(First.Direction, Second.Direction))
    return std::nullopt;
  const double N = Length2(C);
  const TVec3 Between = Second.Origin - First.Origin;
  TClosestPoints R;
  // Crossing with the other line's direction removes that line's own parameter. For the x axis
  // from the origin and a line from (2, -1, 0) along (0, 1, 0), C is (0, 0, 1), T1 = 2 and T2 = 1,
  // so both points are (2, 0, 0).
  R.T1 = Dot(Cross(Between, Second.Direction), C) / N;
  R.T2 = Dot(Cross(Between, First.Direction), C) / N;
  R.OnFirst = First.At(R.T1);
  R.OnSecond = Second.At(R.T2);
  if (!IsFinite(R.OnFirst) || !IsFinite(R.OnSecond))
    return std::nullopt;
  return R;
}

std::optional<TVec3> MeetInXY(const TLine& First, const TLine& Second)
{
  auto Flat = [](const TVec3& V) { return TVec3{V.X, V.Y, 0}; };
  const std::optional<TClosestPoints> R =
      ClosestPoints({Flat(First.Origin), Flat(First.Direction)}, {Flat(Second.Origin), Flat(Second.Direction)});
  if (!R)
    return std::nullopt;
  // Both flattened lines lie in z = 0 and are not parallel, so OnFirst and OnSecond agree up to
  // rounding and either would serve.
  return R->OnFirst;
}

std::optional<TVec3> LinePlane(const TLine& Line, const TPlane& Plane)
{
  const double Across = Dot(Plane.Normal, Line.Direction);
  // Compares squares, so neither vector needs unit length. The negated test also refuses values
  // that are not numbers, and a zero normal or direction fails it because both sides are 0.
  if (!(Across * Across > ParallelSine2 * Length2(Plane.Normal) * Length2(Line.Direction)))
    return std::nullopt;
  const double T = Dot(Plane.Normal, Plane.Origin - Line.Origin) / Across;
  return IfFinite(Line.At(T));
}

std::optional<TLine> PlanePlane(const TPlane& First, const TPlane& Second)
{
  const TVec3 D = Cross(First.Normal, Second.Normal);
  if (AreParallel(First.Normal, Second.Normal))
    return std::nullopt;
  // N1 . P = h1 and N2 . P = h2 for the P that has no part along D.
  const double H1 = Dot(First.Normal, First.Origin);
  const double H2 = Dot(Second.Normal, Second.Origin);
  // Each term meets one plane's equation and adds nothing to the other's. For the planes x = 2 and
  // y = 3 with unit normals, D is (0, 0, 1) and P is (2, 3, 0).
  const TVec3 P = (Cross(Second.Normal, D) * H1 + Cross(D, First.Normal) * H2) / Length2(D);
  if (!IsFinite(P) || !IsFinite(D))
    return std::nullopt;
  return TLine{P, D};
}

std::optional<TPointPair> CircleLine(const TVec3& Centre, double Radius, const TLine& Line, double Band)
{
  if (!ValidRadius(Radius))
    return std::nullopt;
  const std::optional<TVec3> U = Normalized(Line.Direction);
  const std::optional<TVec3> Foot = FootOnLine(Centre, Line);
  if (!U || !Foot)
    return std::nullopt;
  const double D = Distance(Centre, *Foot);
  // Tested before the miss below, so a line just outside the circle but within Band still counts
  // as a tangent.
  if (std::fabs(D - Radius) <= Band)
    return TPointPair{*Foot, *Foot};
  if (D > Radius)
    return std::nullopt;
  // Half the chord by Pythagoras: Radius 5 and D 3 give H 4.
  const double H = std::sqrt(std::max(0.0, Radius * Radius - D * D));
  return TPointPair{*Foot - *U * H, *Foot + *U * H};
}

std::optional<TPointPair> CircleCircle(const TVec3& Centre1, double Radius1, const TVec3& Centre2, double Radius2,
                                       const TVec3& Normal, double Band)
{
  if (!ValidRadius(Radius1) || !ValidRadius(Radius2))
    return std::nullopt;
  const TVec3 Between = Centre2 - Centre1;
  const double D = Length(Between);
  const std::optional<TVec3> U = Normalized(Between);
  const std::optional<TVec3> Side = Normalized(Cross(Normal, Between));
  // Centres within the band count as shared: the circles are concentric or (nearly) coincident.
  if (!U || !Side || AreParallel(Normal, Between) || D <= Band)
    return std::nullopt;
  // The foot of the common chord on the line of centres, at A from Centre1.
  const double A = (D * D + Radius1 * Radius1 - Radius2 * Radius2) / (2 * D);
  const bool Touching =
      std::fabs(D - (Radius1 + Radius2)) <= Band || std::fabs(D - std::fabs(Radius1 - Radius2)) <= Band;
  if (Touching) {
    // Within the band A can pass the rim: two circles of radius 1 with centres 2.02 apart give A =
    // 1.01, which the clamp brings back to 1.
    const TVec3 P = Centre1 + *U * std::clamp(A, -Radius1, Radius1);
    return TPointPair{P, P};
  }
  // Negative when the circles miss or one lies inside the other. Two radii of 5 with centres 6
  // apart give A = 3 and H2 = 16, so the points lie 4 to either side of M.
  const double H2 = Radius1 * Radius1 - A * A;
  if (!(H2 >= 0))
    return std::nullopt;
  const TVec3 M = Centre1 + *U * A;
  const double H = std::sqrt(H2);
  // Cross(Normal, u) is u turned a right angle counter-clockwise: the left side.
  return TPointPair{M - *Side * H, M + *Side * H};
}

}  // namespace Geometry
