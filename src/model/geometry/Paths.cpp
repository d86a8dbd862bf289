/*
 * Turns a position on a line into a parameter, and a parameter into a sample number.
 */
#include "model/geometry/Paths.h"

#include <algorithm>
#include <cmath>

namespace Geometry {

std::optional<double> AxisParameter(const TVec3& A, const TVec3& B, const TVec3& M)
{
  const TVec3 D = B - A;
  const double AX = std::fabs(D.X), AY = std::fabs(D.Y), AZ = std::fabs(D.Z);
  const int Axis = AX >= AY && AX >= AZ ? 0 : AY >= AZ ? 1 : 2;
  const double Along = Axis == 0 ? D.X : Axis == 1 ? D.Y : D.Z;
  const TVec3 F = M - A;
  const double T = (Axis == 0 ? F.X : Axis == 1 ? F.Y : F.Z) / Along;
  // Along is the largest difference, so it is 0 only when A and B coincide.
  if (Along == 0 || !std::isfinite(T))
    return std::nullopt;
  return T;
}

int SampleAt(int Count, double K)
{
  if (Count <= 0)
    return -1;
  // Not-a-number is replaced first because clamp would let it through to the int conversion. Four
  // samples at K = 0.5 give 1.5, which rounds to 2.
  const double Clamped = std::isnan(K) ? 0 : std::clamp(K, 0.0, 1.0);
  // nearbyint rounds halves to even in the default rounding mode.
  return std::clamp(static_cast<int>(std::nearbyint((Count - 1) * Clamped)), 0, Count - 1);
}

}  // namespace Geometry
