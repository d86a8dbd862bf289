// Points about an axis and angles in a circle's frame.
#include "model/geometry/Revolution.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Geometry;

TEST(GeometryRevolution, PlaceAboutAxis)
{
  const double S = std::sqrt(0.5);
  struct Case {
    TVec3 P;
    TLine Axis;
    TVec3 Foot;
    double Radius, Height;
  } Cases[] = {
      {{2, 5, 0}, {{0, 0, 0}, {0, 1, 0}}, {0, 5, 0}, 2, 5},           // the vertical
      {{2, 5, 0}, {{0, 1, 0}, {0, -4, 0}}, {0, 5, 0}, 2, -4},         // any length, either sense
      {{0, 0, 0}, {{1, 1, 1}, {1, 0, 0}}, {0, 1, 1}, S * 2, -1},      // below the origin
      {{1, 0, 0}, {{0, 0, 0}, {1, 1, 0}}, {0.5, 0.5, 0}, S, S},       // tilted 45 degrees
      {{3, 3, 0}, {{0, 0, 0}, {1, 1, 0}}, {3, 3, 0}, 0, 3 * 2 * S},   // on the axis
  };
  for (const Case& C : Cases) {
    const std::optional<TAxisPlace> Place = PlaceAboutAxis(C.P, C.Axis);
    ASSERT_TRUE(Place);
    EXPECT_NEAR(Distance(Place->Foot, C.Foot), 0, 1e-12);
    EXPECT_NEAR(Place->Radius, C.Radius, 1e-12);
    EXPECT_NEAR(Place->Height, C.Height, 1e-12);
  }
  EXPECT_FALSE(PlaceAboutAxis({1, 2, 3}, {{0, 0, 0}, {0, 0, 0}}));
  const double Inf = std::numeric_limits<double>::infinity();
  EXPECT_FALSE(PlaceAboutAxis({Inf, 0, 0}, {{0, 0, 0}, {0, 1, 0}}));
}

TEST(GeometryRevolution, AngleInFrame)
{
  const TVec3 Right{1, 0, 0}, Up{0, 1, 0}, Centre{1, 1, 0};
  struct Case {
    TVec3 P;
    double Degrees;
  } Cases[] = {
      {{1, 3, 0}, 0},     {{2, 1, 0}, 90},   {{1, -1, 0}, 180}, {{0, 1, 0}, 270},
      {{2, 2, 5}, 45},    // off the plane: by its projection
      {{1, 1 + 1e-9, 0}, 0},
  };
  for (const Case& C : Cases) {
    const std::optional<double> A = AngleInFrame(C.P, Centre, Right, Up);
    ASSERT_TRUE(A);
    EXPECT_NEAR(*A, C.Degrees, 1e-9);
    EXPECT_GE(*A, 0);
    EXPECT_LT(*A, 360);
  }
  // Just below a whole turn stays below it; the centre (also seen along the normal) has no angle.
  EXPECT_NEAR(*AngleInFrame({1 - 1e-9, 3, 0}, Centre, Right, Up), 360, 1e-6);
  EXPECT_FALSE(AngleInFrame(Centre, Centre, Right, Up));
  EXPECT_FALSE(AngleInFrame({1, 1, 4}, Centre, Right, Up));
}
