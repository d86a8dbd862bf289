/*
 * Builds an interval's bar from left to right, so the nodes join into one polyline.
 */
#include "model/geometry/NumberLine.h"

namespace Geometry {

std::vector<TVec3> IntervalBar(double X1, double X2, bool LeftInfinite, bool RightInfinite, double Height,
                               double Width, double Z)
{
  std::vector<TVec3> Nodes;
  if (LeftInfinite && RightInfinite)
    return Nodes;
  // An unbounded left side has no leg: X2 = 3 and Width = 2 start the bar at x = 1.
  if (LeftInfinite) {
    Nodes.push_back({X2 - Width, Height, Z});
  } else {
    Nodes.push_back({X1, IntervalLegEnd, Z});
    Nodes.push_back({X1, Height, Z});
  }
  if (RightInfinite) {
    Nodes.push_back({X1 + Width, Height, Z});
  } else {
    Nodes.push_back({X2, Height, Z});
    Nodes.push_back({X2, IntervalLegEnd, Z});
  }
  return Nodes;
}

}  // namespace Geometry
