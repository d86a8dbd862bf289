// Angles and distances of the measurements, and the plane two lines span.
#include "model/geometry/Measures.h"

#include <gtest/gtest.h>

#include <numbers>

using namespace Geometry;

namespace {
// Compares angles in radians, distances and plane normals with values known from simple figures.
// Degenerate input is part of the contract: angles and normals come back without a value, while
// distances fall back to the distance from the line's or plane's point. Each optional is checked
// for presence before it is read.
constexpr double Pi = std::numbers::pi;
}

TEST(GeometryMeasures, AngleAtAVertex)
{
  struct {
    TVec3 A, Vertex, B;
    std::optional<double> Angle;
  } const Cases[] = {
      {{1, 0, 0}, {0, 0, 0}, {0, 1, 0}, Pi / 2},
      {{1, 0, 0}, {0, 0, 0}, {-1, 0, 0}, Pi},          // straight, never reflex
      {{1, 0, 0}, {0, 0, 0}, {1, 1, 0}, Pi / 4},
      {{3, 0, 0}, {1, 0, 0}, {1e9, 1e-9, 0}, 0.0},     // nearly the same direction: no NaN
      {{1, 0, 0}, {1, 0, 0}, {0, 1, 0}, std::nullopt},  // a side of zero length
  };
  for (const auto& Case : Cases) {
    const std::optional<double> A = AngleAt(Case.A, Case.Vertex, Case.B);
    // Stops before a missing value could be read. A NaN angle would pass here but fail the
    // comparison below, as NaN is near nothing.
    ASSERT_EQ(A.has_value(), Case.Angle.has_value());
    if (A)
      EXPECT_NEAR(*A, *Case.Angle, 1e-9);
  }
}

TEST(GeometryMeasures, AcuteAngleFoldsObtuseAngles)
{
  // The result stays within 0 to Pi / 2: 120 degrees folds to 60, and opposite directions give 0.
  // The lengths of U and V play no part.
  struct {
    TVec3 U, V;
    std::optional<double> Angle;
  } const Cases[] = {
      {{1, 0, 0}, {0, 2, 0}, Pi / 2},
      {{1, 0, 0}, {-0.5, std::sqrt(3.0) / 2, 0}, Pi / 3},  // 120 degrees
      {{1, 0, 0}, {-1, 0, 0}, 0.0},
      {{0, 0, 0}, {1, 0, 0}, std::nullopt},
  };
  for (const auto& Case : Cases) {
    const std::optional<double> A = AcuteAngle(Case.U, Case.V);
    ASSERT_EQ(A.has_value(), Case.Angle.has_value());
    if (A)
      EXPECT_NEAR(*A, *Case.Angle, 1e-9);
  }
}

TEST(GeometryMeasures, DistancesToLinesAndPlanes)
{
  // The line is a point and a direction of any length: neither the offset 5 nor the length 2
  // changes the 3.
  EXPECT_DOUBLE_EQ(DistanceToLine({0, 3, 0}, {{5, 0, 0}, {2, 0, 0}}), 3);
  EXPECT_DOUBLE_EQ(DistanceToLine({0, 3, 4}, {{0, 0, 0}, {0, 0, 0}}), 5);  // no direction: to the origin
  // The point comes first, then a normal of any length; the distance is unsigned, |-2 - 1| = 3.
  EXPECT_DOUBLE_EQ(DistanceToPlane({1, 1, -2}, {{0, 0, 1}, {0, 0, 5}}), 3);
  EXPECT_DOUBLE_EQ(DistanceToPlane({3, 4, 0}, {{0, 0, 0}, {0, 0, 0}}), 5);
}

TEST(GeometryMeasures, PlaneOfTwoLines)
{
  // Parallel lines have a zero cross product of directions, so their normal must come from the
  // offset between them; coincident lines have no such offset and give none.
  struct {
    const char* Case;
    TVec3 S1, E1, S2, E2;
    std::optional<TVec3> Normal;  // up to length
  } const Cases[] = {
      {"same direction, 2 apart", {0, 0, 0}, {1, 0, 0}, {0, 2, 0}, {1, 2, 0}, TVec3{0, 0, 1}},
      {"opposite directions", {0, 0, 0}, {1, 0, 0}, {1, 2, 0}, {0, 2, 0}, TVec3{0, 0, 1}},
      {"meeting", {0, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}, TVec3{0, 0, 1}},
      {"meeting within 0.01", {0, 0, 0}, {1, 0, 0}, {0, -1, 0.005}, {0, 1, 0.005}, TVec3{0, 0, 1}},
      {"skew", {0, 0, 0}, {1, 0, 0}, {0, -1, 1}, {0, 1, 1}, std::nullopt},
      {"coincident", {0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, std::nullopt},
      {"no direction", {0, 0, 0}, {0, 0, 0}, {0, -1, 0}, {0, 1, 0}, std::nullopt},
  };
  for (const auto& Case : Cases) {
    const std::optional<TVec3> N = LinePairNormal(Case.S1, Case.E1, Case.S2, Case.E2);
    ASSERT_EQ(N.has_value(), Case.Normal.has_value()) << Case.Case;
    if (N) {
      const TVec3 Unit = *Normalized(*N);
      // The absolute value accepts either sense of the normal, since swapping a line's ends may
      // flip it.
      EXPECT_NEAR(std::fabs(Dot(Unit, *Case.Normal)), 1, 1e-9) << Case.Case;
    }
  }
}
