// Parameters along paths: the axis a line is measured on, and the sample a curve parameter falls
// on (clamped, halves to even).
#include "model/geometry/Paths.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

using namespace Geometry;

// Covers two conversions: a point to its fraction along a line, and a fraction to a sample index.
// The first is not clamped and has no value for a line without length or a NaN coordinate; the
// second is clamped and takes NaN as 0.
TEST(GeometryPathsTest, AxisParameterMeasuresOnTheLongestAxis)
{
  // T is (M - A) / (B - A) on the axis where A and B differ most in size: along z, (0 - 1) / (3 -
  // 1) = -0.5.
  struct Case {
    const char* What;
    TVec3 A, B, M;
    std::optional<double> T;
  } Cases[] = {
      {"along x", {0, 0, 0}, {4, 0, 0}, {5, 1, 0}, 1.25},
      {"along y", {0, 0, 0}, {0.1, 4, 0}, {7, 3, 0}, 0.75},
      {"along z", {0, 0, 1}, {0, 0, 3}, {0, 0, 0}, -0.5},
      {"a tie takes x", {0, 0, 0}, {2, 2, 0}, {1, 0, 0}, 0.5},
      {"a tie of y and z takes y", {0, 0, 0}, {0, -2, 2}, {0, -1, 0}, 0.5},
      {"no length", {1, 1, 1}, {1, 1, 1}, {2, 2, 2}, std::nullopt},
      {"not a number", {0, 0, 0}, {1, 0, 0}, {std::numeric_limits<double>::quiet_NaN(), 0, 0}, std::nullopt},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.What);
    const std::optional<double> T = AxisParameter(C.A, C.B, C.M);
    ASSERT_EQ(T.has_value(), C.T.has_value());
    if (T) {
      EXPECT_DOUBLE_EQ(*T, *C.T);
    }
  }
}

TEST(GeometryPathsTest, SampleAtRoundsHalvesToEvenAndClamps)
{
  // The index is K * (Count - 1) rounded: 2.5 goes to 2 and 3.5 to 4. No samples give -1.
  struct Case {
    int Count;
    double K;
    int Sample;
  } Cases[] = {
      {101, double(0.333f), 33}, {101, 1.7, 100}, {101, -0.2, 0},  {11, 0.25, 2},
      {11, 0.35, 4},             {1, 0.9, 0},     {0, 0.5, -1},    {101, std::numeric_limits<double>::quiet_NaN(), 0},
  };
  for (const Case& C : Cases)
    EXPECT_EQ(SampleAt(C.Count, C.K), C.Sample) << C.Count << " " << C.K;
}
