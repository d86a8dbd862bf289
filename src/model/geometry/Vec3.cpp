#include "model/geometry/Vec3.h"

#include "model/geometry/Tolerances.h"

namespace Geometry {

std::optional<TVec3> Normalized(const TVec3& a)
{
  const double L = Length(a);
  if (!(L > 0) || !std::isfinite(L))
    return std::nullopt;
  return a / L;
}

bool AreParallel(const TVec3& a, const TVec3& b)
{
  // Written as "not above" so that a NaN counts as parallel too.
  return !(Length2(Cross(a, b)) > ParallelSine2 * Length2(a) * Length2(b));
}

std::optional<TPlane> PlaneThrough(const TVec3& A, const TVec3& B, const TVec3& C)
{
  const TVec3 AB = B - A, BC = C - B;
  if (AreParallel(AB, BC))
    return std::nullopt;
  return TPlane{A, Cross(AB, BC)};
}

}  // namespace Geometry
