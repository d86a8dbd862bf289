/*
 * Reduces the angle to one turn, answers quarter turns from a table and leaves the rest to the
 * standard functions.
 */
#include "model/geometry/Angles.h"

#include <cmath>
#include <numbers>

namespace Geometry {

TSinCos SinCosDegrees(double Degrees)
{
  if (!std::isfinite(Degrees))
    return {std::nan(""), std::nan("")};
  const double Turn = std::fmod(Degrees, 360.0);  // exact, sign of Degrees
  const double Quarters = Turn / 90;
  if (Quarters == std::floor(Quarters)) {
    // The remainder can be negative: -90 gives -1, and adding 4 selects case 3.
    switch ((static_cast<int>(Quarters) + 4) % 4) {
    case 0: return {0, 1};
    case 1: return {1, 0};
    case 2: return {0, -1};
    default: return {-1, 0};
    }
  }
  const double A = Turn * std::numbers::pi / 180;
  return {std::sin(A), std::cos(A)};
}

}  // namespace Geometry
