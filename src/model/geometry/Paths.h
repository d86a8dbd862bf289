// Where a point stands along a path: the parameter of a point of a line, measured on one axis, and
// the sample a parameter of a sampled curve falls on. Pure functions of values, shared by the
// points bound to lines and curves.
#pragma once

#include "model/geometry/Vec3.h"

#include <optional>

namespace Geometry {

// (M - A) / (B - A) on the axis along which A and B lie furthest apart (on a tie x before y before
// z): 0 at A, 1 at B. None when A and B coincide or the result is not finite.
std::optional<double> AxisParameter(const TVec3& A, const TVec3& B, const TVec3& M);

// The sample number Round(last index x K) of a curve of Count samples, K clamped to 0 .. 1 (a K
// that is not a number counts as 0), halves rounded to even. -1 for a curve without samples.
int SampleAt(int Count, double K);

}  // namespace Geometry
