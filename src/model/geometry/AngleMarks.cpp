/*
 * Derives the unit directions and the angle of a mark from three points; the square and label
 * functions then only step from the vertex along those directions.
 */
#include "model/geometry/AngleMarks.h"

#include "model/geometry/Measures.h"

#include <numbers>

namespace Geometry {

std::optional<TAngleMarkFrame> AngleMarkFrame(const TVec3& A, const TVec3& Vertex, const TVec3& B)
{
  const std::optional<TVec3> U1 = Normalized(A - Vertex);
  const std::optional<TVec3> U3 = Normalized(B - Vertex);
  if (!U1 || !U3 || AreParallel(*U1, *U3))
    return std::nullopt;
  // With A on +x and B on +y the normal is -z, so a sweep of -90 degrees from B's ray ends on A's.
  const std::optional<TVec3> Normal = Normalized(Cross(-*U1, *U3));
  const std::optional<TVec3> Bisector = Normalized(*U1 + *U3);
  const std::optional<double> Angle = AngleAt(A, Vertex, B);
  if (!Normal || !Bisector || !Angle)
    return std::nullopt;
  return TAngleMarkFrame{*Angle * 180 / std::numbers::pi, *Normal, *U3, *U1, *Bisector};
}

TMarkSquare MarkSquare(const TVec3& Vertex, const TAngleMarkFrame& Frame, double Radius)
{
  const double Side = Radius / 1.414;
  return {Vertex + Frame.RayA * Side, Vertex + Frame.Bisector * Radius, Vertex + Frame.Up * Side};
}

TVec3 MarkLabelPlace(const TVec3& Vertex, const TAngleMarkFrame& Frame, double Radius)
{
  return Vertex + Frame.Bisector * (Radius + MarkLabelGap);
}

}  // namespace Geometry
