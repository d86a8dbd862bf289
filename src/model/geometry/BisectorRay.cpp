#include "model/geometry/BisectorRay.h"

#include "model/geometry/Constructions.h"

#include <algorithm>

namespace Geometry {

namespace {
constexpr double RayReach = 2.5;         // the drawn end beyond the chord, in chord distances
constexpr double OnVertex = 1e-7;        // D this close to Vertex (relative to the longer side)
}  // namespace

TVec3 BisectorRayEnd(const TVec3& A, const TVec3& Vertex, const TVec3& B)
{
  const double LA = Distance(Vertex, A), LB = Distance(Vertex, B);
  const double Longer = std::max(LA, LB);
  if (const std::optional<TVec3> D = BisectorOnChord(A, Vertex, B); D && Distance(*D, Vertex) > OnVertex * Longer)
    return Vertex + (*D - Vertex) * RayReach;

  const TVec3 PlusX{1, 0, 0};
  TVec3 U = PlusX;
  const std::optional<TVec3> ToA = Normalized(A - Vertex), ToB = Normalized(B - Vertex);
  if (ToA && ToB)
    U = BisectorDirection(A, Vertex, B).value_or(PlusX);
  else if (ToA || ToB)
    U = ToA ? *ToA : *ToB;
  return Vertex + U * (RayReach * (Longer > 0 ? Longer : 1));
}

}  // namespace Geometry
