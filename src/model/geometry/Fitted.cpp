/*
 * Samples curves as lists of points. The spline and Bezier functions put their nodes into a
 * temporary TGLLines through DrawnCurve and copy its drawn path back, so both depend on the
 * scene's line code. SpringCoil builds its polyline itself, in a frame centred midway between the
 * two ends, and keeps no state between calls.
 */
#include "model/geometry/Fitted.h"

#include "scene/Lines.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Geometry {

namespace {

// The drawn path of a node list in Mode.
std::vector<TVec3> DrawnCurve(const std::vector<TVec3>& Points, TLineSplineMode Mode, int Division)
{
  TGLLines Lines;
  Lines.SplineMode = Mode;
  Lines.Division = Division;
  for (const TVec3& P : Points)
    Lines.AddNode(P.ToAffine());
  std::vector<TVec3> Curve;
  for (const TGLNodesObject::TPathPoint& P : Lines.DrawnPath())
    Curve.emplace_back(P.P);
  return Curve;
}

}  // namespace

std::vector<TVec3> CubicSplineThrough(const std::vector<TVec3>& Points, int Division)
{
  Division = std::max(Division, 1);
  // Two points skip the spline and are divided evenly; both ends are included, so Division 4 gives
  // 5 points.
  if (Points.size() != 2)
    return DrawnCurve(Points, TLineSplineMode::lsmCubicSpline, Division);
  std::vector<TVec3> Segment;
  for (int I = 0; I <= Division; ++I)
    Segment.push_back(Lerp(Points[0], Points[1], static_cast<double>(I) / Division));
  return Segment;
}

std::vector<TVec3> BezierCurve(const std::vector<TVec3>& Control, int Division)
{
  if (Control.size() == 1)
    return Control;
  return DrawnCurve(Control, TLineSplineMode::lsmBezierSpline, std::max(Division, 1));
}

std::optional<std::vector<TVec3>> SpringCoil(const TVec3& Star, const TVec3& End, const TSpringShape& Shape)
{
  const std::optional<TVec3> Axis = Normalized(Star - End);
  if (!Axis)
    return std::nullopt;
  std::vector<TVec3> Nodes;
  const int N = std::min(Shape.Coils, MaxSpringCoils);
  if (N < 0)
    return Nodes;
  // Cross axes: U across the axis, V := Axis x U, so that (U, V, Axis) is right-handed.
  const TVec3 A = *Axis;
  const TVec3 Least = std::fabs(A.X) <= std::fabs(A.Y) && std::fabs(A.X) <= std::fabs(A.Z) ? TVec3(1, 0, 0)
                      : std::fabs(A.Y) <= std::fabs(A.Z)                                  ? TVec3(0, 1, 0)
                                                                                          : TVec3(0, 0, 1);
  // Least has the smallest share of the unit axis, at most 1 / sqrt(3), so this cross product is
  // at least about 0.8 long and the unchecked dereference holds.
  const TVec3 U = *Normalized(Cross(A, Least));
  const TVec3 V = Cross(A, U);
  const TVec3 Middle = Lerp(Star, End, 0.5);
  const double L = Distance(Star, End);
  auto Add = [&](double X, double Y, double Z) { Nodes.push_back(Middle + U * X + V * Y + A * Z); };

  const int Coil = SpringNodesPerCoil * N;
  Nodes.reserve(Coil + 4);
  Add(0, 0, -L / 2);
  Add(0, 0, -L / 2 + Shape.EndLength);
  // The climb left between the straight ends: with L = 10, HeadLength 0.3 and EndLength 0.7 it is
  // 9, so the coil runs from -4.3 to 4.7 about Middle.
  const double Rise = L - Shape.HeadLength - Shape.EndLength;
  // With no coils the loop is skipped, so the division by Coil - 1 never meets a Coil of 0 and
  // four nodes on the axis remain.
  for (int B = 0; B < Coil; ++B) {
    const double Turn = B * std::numbers::pi / 36;
    Add(Shape.Radius * std::cos(Turn), Shape.Radius * std::sin(Turn), Rise * B / (Coil - 1) - L / 2 + Shape.EndLength);
  }
  Add(0, 0, L / 2 - Shape.HeadLength);
  Add(0, 0, L / 2);
  if (!std::all_of(Nodes.begin(), Nodes.end(), [](const TVec3& P) { return IsFinite(P); }))
    return std::nullopt;
  return Nodes;
}

}  // namespace Geometry
