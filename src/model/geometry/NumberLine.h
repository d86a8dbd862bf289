// Marks on the x number line (y = 0): the bar of an interval mark. Pure functions of values.
#pragma once

#include "model/geometry/Vec3.h"

#include <vector>

namespace Geometry {

// How far above the line the legs of a bounded end stop, so the end's dot shows below them.
inline constexpr double IntervalLegEnd = 0.05;

// The nodes of the bar of the set between X1 and X2 as one polyline at height Height and depth Z:
// a bounded left end gives (X1, IntervalLegEnd) then (X1, Height), an unbounded left side
// (X2 - Width, Height); a bounded right end then gives (X2, Height) and (X2, IntervalLegEnd), an
// unbounded right side (X1 + Width, Height). So a bounded set is a bracket whose legs stop just
// above the line, and an unbounded side a bar of length Width from the other end. No nodes when
// both sides are unbounded (there is no end to start from).
std::vector<TVec3> IntervalBar(double X1, double X2, bool LeftInfinite, bool RightInfinite, double Height,
                               double Width, double Z);

}  // namespace Geometry
