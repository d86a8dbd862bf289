// The bar of an interval mark above the number line, for each kind of side.
#include "model/geometry/NumberLine.h"

#include <gtest/gtest.h>

using namespace Geometry;

// Compares whole node lists exactly, order included, running from left to right. An unbounded side
// loses its leg, and the bar's length W is then measured from the bounded end: 3 - 4.5 = -1.5, or
// -2 + 4.5 = 2.5. A single point keeps four nodes, two of them equal.
TEST(GeometryNumberLineTest, IntervalBarForEachKindOfSide)
{
  const double H = 0.8, W = 4.5, Z = 0.001, L = IntervalLegEnd;
  struct Case {
    const char* What;
    double X1, X2;
    bool LeftInfinite, RightInfinite;
    std::vector<TVec3> Nodes;
  } Cases[] = {
      {"bounded: a bracket", -2, 3, false, false, {{-2, L, Z}, {-2, H, Z}, {3, H, Z}, {3, L, Z}}},
      {"left unbounded: from x2 - W", -2, 3, true, false, {{3 - W, H, Z}, {3, H, Z}, {3, L, Z}}},
      {"right unbounded: to x1 + W", -2, 3, false, true, {{-2, L, Z}, {-2, H, Z}, {-2 + W, H, Z}}},
      {"both unbounded: no bar", -2, 3, true, true, {}},
      {"a single point", 1, 1, false, false, {{1, L, Z}, {1, H, Z}, {1, H, Z}, {1, L, Z}}},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.What);
    EXPECT_EQ(IntervalBar(C.X1, C.X2, C.LeftInfinite, C.RightInfinite, H, W, Z), C.Nodes);
  }
}
