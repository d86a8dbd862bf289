/*
 * Solves circles, bisectors and normals with vector algebra, answering none where a figure is
 * undefined. Parallel sides are ruled out before a cross product is divided by or normalised.
 */
#include "model/geometry/Constructions.h"

#include "model/geometry/Tolerances.h"

namespace Geometry {

std::optional<TCircle> CircleThrough(const TVec3& A, const TVec3& B, const TVec3& C)
{
  const TVec3 U = B - A, V = C - A;
  if (AreParallel(U, V))
    return std::nullopt;
  const TVec3 W = Cross(U, V);
  // For (0,0,0), (2,0,0) and (0,2,0), W is (0,0,4) and the centre comes out as (32,32,0) / 32 =
  // (1,1,0).
  const TVec3 Centre = A + Cross(V * Length2(U) - U * Length2(V), W) / (2 * Length2(W));
  const std::optional<TVec3> Normal = Normalized(Cross(V, U));
  if (!Normal || !IsFinite(Centre))
    return std::nullopt;
  return TCircle{Centre, Distance(Centre, A), *Normal};
}

std::optional<TVec3> BisectorDirection(const TVec3& A, const TVec3& Vertex, const TVec3& B)
{
  const std::optional<TVec3> ToA = Normalized(A - Vertex);
  const std::optional<TVec3> ToB = Normalized(B - Vertex);
  if (!ToA || !ToB)
    return std::nullopt;
  const TVec3 Sum = *ToA + *ToB;
  // Opposite sides: their sum is rounding only.
  if (Length2(Sum) > ParallelSine2)
    return Normalized(Sum);
  return Normalized(Cross(TVec3{0, 0, 1}, *ToA));
}

std::optional<TVec3> BisectorOnChord(const TVec3& A, const TVec3& Vertex, const TVec3& B)
{
  const double LA = Distance(Vertex, A), LB = Distance(Vertex, B);
  if (!(LA + LB > 0))
    return std::nullopt;
  // Each end is weighted by the other side's length: with LA 1 and LB 3, D is (3A + B) / 4, a
  // quarter of the way from A.
  const TVec3 D = (A * LB + B * LA) / (LA + LB);
  return IsFinite(D) ? std::optional<TVec3>(D) : std::nullopt;
}

std::optional<TVec3> NormalOf(const TVec3& A, const TVec3& B, const TVec3& C)
{
  const TVec3 U = B - A, V = C - A;
  if (AreParallel(U, V))
    return std::nullopt;
  return Normalized(Cross(U, V));
}

std::optional<TVec3> PolygonNormal(std::span<const TAffineVector> Corners)
{
  const auto Count = Corners.size();
  // Keeping corner 0 fixed is enough, since corners that are all in line with it span no plane.
  for (std::size_t J = 2; J < Count; ++J)
    for (std::size_t I = 1; I < J; ++I)
      if (const std::optional<TVec3> N = NormalOf(Corners[0], Corners[I], Corners[J]))
        return N;
  return std::nullopt;
}

}  // namespace Geometry
