// Exact quarter turns and the drawn end of a bisector ray, against tables of ordinary and
// degenerate cases.
#include "model/geometry/Angles.h"
#include "model/geometry/BisectorRay.h"
#include "model/geometry/Transforms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

using namespace Geometry;

namespace {

// Used for the bisector table; the quarter turn tests compare exactly instead.
void ExpectNear(const TVec3& Actual, const TVec3& Expected, double Within = 1e-9)
{
  EXPECT_NEAR(Actual.X, Expected.X, Within);
  EXPECT_NEAR(Actual.Y, Expected.Y, Within);
  EXPECT_NEAR(Actual.Z, Expected.Z, Within);
}

}  // namespace

TEST(GeometryTransformedTest, SinCosDegreesAreExactAtQuarterTurns)
{
  const struct {
    // Compared with EXPECT_EQ, which a plain conversion to radians would fail: the cosine of a
    // rounded pi / 2 is about 6e-17, not 0. Whole turns must drop out before that: -630 is -720 +
    // 90, so its sine is 1, and 90 * 1e6 is 250000 full turns.
    double Degrees, Sin, Cos;
  } Exact[] = {{0, 0, 1}, {90, 1, 0}, {180, 0, -1}, {270, -1, 0}, {360, 0, 1}, {-90, -1, 0},
               {-180, 0, -1}, {450, 1, 0}, {-630, 1, 0}, {90 * 1e6, 0, 1}};
  for (const auto& C : Exact) {
    const TSinCos SC = SinCosDegrees(C.Degrees);
    EXPECT_EQ(SC.Sin, C.Sin) << C.Degrees;
    EXPECT_EQ(SC.Cos, C.Cos) << C.Degrees;
  }
  // Angles between the quarter turns need only agree with the standard functions, so these are
  // compared with a tolerance.
  for (double D : {30.0, 45.0, -60.0, 100.5, 1000.0}) {
    const TSinCos SC = SinCosDegrees(D);
    EXPECT_NEAR(SC.Sin, std::sin(D * std::numbers::pi / 180), 1e-12) << D;
    EXPECT_NEAR(SC.Cos, std::cos(D * std::numbers::pi / 180), 1e-12) << D;
  }
  // Infinity has no remainder by a full turn; NaN is the expected answer, not a quarter turn
  // picked by chance.
  EXPECT_TRUE(std::isnan(SinCosDegrees(std::numeric_limits<double>::infinity()).Sin));
}

TEST(GeometryTransformedTest, QuarterAndHalfTurnsLandExactly)
{
  EXPECT_EQ(RotateInXY({2, 0, 7}, {0, 0, 0}, 90), TVec3(0, 2, 7));
  // The offset (2, 1) from the centre becomes (-2, -1), which lands on (-1, 0) without rounding.
  EXPECT_EQ(RotateInXY({3, 2, 0}, {1, 1, 0}, 180), TVec3(-1, 0, 0));
  EXPECT_EQ(RotateInXY({2, 0, 0}, {0, 0, 0}, -90, 0.5), TVec3(0, -1, 0));
  EXPECT_EQ(RotateAboutAxis({1, 0, 0}, TLine::Through({0, 0, 0}, {0, 0, 1}), 90), TVec3(0, 1, 0));
  // The axis has length 2, so bringing it to unit length must not cost exactness either.
  EXPECT_EQ(RotateAboutAxis({1, 2, 3}, TLine::Through({0, 0, 0}, {2, 0, 0}), 180), TVec3(1, -2, -3));
}

TEST(GeometryTransformedTest, BisectorRayEnds)
{
  const struct {
    const char* Name;
    // With a proper angle, End lies 2.5 times as far from the vertex as the bisector's point on
    // the chord: 4/3 becomes 10/3.
    TVec3 A, Vertex, B, End;
  } Cases[] = {
      {"right angle", {4, 0, 0}, {0, 0, 0}, {0, 2, 0}, {10.0 / 3, 10.0 / 3, 0}},
      {"equal sides", {1, 0, 0}, {0, 0, 0}, {0, 1, 0}, {1.25, 1.25, 0}},
      {"in space", {0, 0, 2}, {0, 0, 0}, {0, 2, 0}, {0, 2.5, 2.5}},
      {"straight angle: the perpendicular", {-1, 0, 0}, {0, 0, 0}, {2, 0, 0}, {0, -5, 0}},
      {"vertex on A: towards B", {0, 0, 0}, {0, 0, 0}, {0, 2, 0}, {0, 5, 0}},
      {"vertex on B: towards A", {3, 0, 0}, {0, 0, 0}, {0, 0, 0}, {7.5, 0, 0}},
      {"all on one point: +x", {1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {3.5, 1, 1}},
      {"straight along z: +x", {0, 0, -1}, {0, 0, 0}, {0, 0, 1}, {2.5, 0, 0}},
      {"A and B on one point", {2, 0, 0}, {0, 0, 0}, {2, 0, 0}, {5, 0, 0}},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    // Returns a plain point, so each degenerate row needs a fallback: the perpendicular for a
    // straight angle, the other side when the vertex sits on A or B, and +x when no direction is
    // left.
    const TVec3 End = BisectorRayEnd(C.A, C.Vertex, C.B);
    EXPECT_TRUE(IsFinite(End));
    ExpectNear(End, C.End);
  }
}
