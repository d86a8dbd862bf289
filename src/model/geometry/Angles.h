// Sine and cosine of an angle in degrees, exact at the multiples of a right angle, so a point
// turned by 90 or 180 degrees lands on the coordinates it should and not a rounding away from them.
#pragma once

namespace Geometry {

struct TSinCos {
  double Sin = 0;
  double Cos = 1;
};

// sin and cos of Degrees; 0, 1 and -1 exactly when Degrees is a whole multiple of 90 (of any
// size, negative included). A value that is not finite gives NaN in both, as std::sin does.
TSinCos SinCosDegrees(double Degrees);

}  // namespace Geometry
