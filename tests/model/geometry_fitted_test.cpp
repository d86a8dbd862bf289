// Fitted curves and spring coils: the spline through its points, the Bezier curve on its control
// points, few points, and the coil's nodes, ends, radius and degenerate shapes.
#include "model/geometry/Fitted.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

using namespace Geometry;

namespace {

// Checks curves and coils as ordered lists of nodes: curves at a few hand-computed samples, coils
// by rules that hold from node to node. The tables pair an input with a node count, and the count
// is asserted before nodes are read, because a failed ASSERT leaves the test at once. Comparisons
// made through this helper allow 1e-5 per coordinate, while the coil's own geometry is held to
// 1e-9.
void ExpectNear(const TVec3& Actual, const TVec3& Expected, double Tolerance = 1e-5)
{
  EXPECT_NEAR(Actual.X, Expected.X, Tolerance);
  EXPECT_NEAR(Actual.Y, Expected.Y, Tolerance);
  EXPECT_NEAR(Actual.Z, Expected.Z, Tolerance);
}

// Shared by both kinds of curve to tell them apart: the spline reaches the middle point (1, 1, 0),
// the Bezier curve only gets to (1, 0.5, 0).
const std::vector<TVec3> Arch = {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}};

}  // namespace

TEST(GeometryFittedTest, FittedCurvesAtChosenSamples)
{
  struct Sample {
    int I;
    TVec3 P;
  };
  // A spline has 32 divisions for each span, so three points give 2 * 32 + 1 = 65 samples and four
  // give 97. A Bezier curve has 32 in total, so two or three points both give 33, and sample 8
  // lies at t = 0.25: on the arch y = 2 * 0.25 * 0.75 = 0.375.
  struct Case {
    const char* What;
    bool Bezier;
    std::vector<TVec3> Points;
    size_t Count;
    std::vector<Sample> Samples;
  } Cases[] = {
      // The natural spline of 0, 1, 0 has moment -3 at the middle: y(0.5) = 0.5 + 1.125 / 6.
      {"spline through an arch", false, Arch, 65, {{0, {0, 0, 0}}, {16, {0.5, 0.6875, 0}}, {32, {1, 1, 0}}, {64, {2, 0, 0}}}},
      {"Bezier on an arch", true, Arch, 33, {{0, {0, 0, 0}}, {8, {0.5, 0.375, 0}}, {16, {1, 0.5, 0}}, {32, {2, 0, 0}}}},
      {"spline of four points in space", false, {{0, 0, 0}, {1, 0, 1}, {2, 0, 0}, {3, 0, 1}}, 97,
       {{32, {1, 0, 1}}, {64, {2, 0, 0}}, {96, {3, 0, 1}}}},
      {"spline of two points", false, {{0, 0, 0}, {2, 4, 0}}, 33, {{16, {1, 2, 0}}, {32, {2, 4, 0}}}},
      {"Bezier of two points", true, {{0, 0, 0}, {2, 4, 0}}, 33, {{8, {0.5, 1, 0}}, {32, {2, 4, 0}}}},
      {"spline of one point", false, {{1, 2, 3}}, 1, {{0, {1, 2, 3}}}},
      {"Bezier of one point", true, {{1, 2, 3}}, 1, {{0, {1, 2, 3}}}},
      {"spline of none", false, {}, 0, {}},
      {"Bezier of none", true, {}, 0, {}},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.What);
    const std::vector<TVec3> Curve = C.Bezier ? BezierCurve(C.Points, FittedDivisions) : CubicSplineThrough(C.Points, FittedDivisions);
    ASSERT_EQ(Curve.size(), C.Count);
    for (const Sample& S : C.Samples) {
      SCOPED_TRACE(S.I);
      ExpectNear(Curve.at(S.I), S.P);
    }
  }
}

TEST(GeometryFittedTest, ASpringRunsFromItsEndToItsStartWithTheCoilBetween)
{
  // Star (0, 0, 0), End (0, 10, 0), 10 coils of radius 1.
  const std::optional<std::vector<TVec3>> Coil = SpringCoil({0, 0, 0}, {0, 10, 0}, {10, 1, 0.3, 0.7});
  ASSERT_TRUE(Coil);
  const std::vector<TVec3>& N = *Coil;
  // 72 nodes for each of 10 coils, plus two nodes on the axis at either end: 720 + 4.
  ASSERT_EQ(N.size(), 724u);
  ExpectNear(N.front(), {0, 10, 0});
  // The last shape value is the straight piece at End, 10 - 0.7 = 9.3; the 0.3 before it is the
  // piece at Star.
  ExpectNear(N[1], {0, 9.3, 0});
  ExpectNear(N[722], {0, 0.3, 0});
  ExpectNear(N.back(), {0, 0, 0});
  // The coil: from y = 9.3 evenly down to y = 0.3, every node at the radius from the axis, 5
  // degrees turned from the one before.
  EXPECT_NEAR(N[2].Y, 9.3, 1e-9);
  EXPECT_NEAR(N[721].Y, 0.3, 1e-9);
  // Coil nodes occupy indices 2 to 721. The 720 nodes have 719 gaps, so the drop of 9 is divided
  // by 719 to land on both end heights.
  for (int B = 0; B < 720; ++B) {
    const TVec3& P = N[B + 2];
    SCOPED_TRACE(B);
    EXPECT_NEAR(std::hypot(P.X, P.Z), 1, 1e-9);
    EXPECT_NEAR(P.Y, 9.3 - 9.0 * B / 719, 1e-9);
    // The node before the first coil node lies on the axis, so there is no angle between the two.
    if (B > 0) {
      const TVec3& Q = N[B + 1];
      // With radius 1 the dot product of the XZ parts is the cosine of the turn, pi / 36 being 5
      // degrees. It does not tell which way the coil turns.
      EXPECT_NEAR(P.X * Q.X + P.Z * Q.Z, std::cos(std::numbers::pi / 36), 1e-9);
    }
  }
}

TEST(GeometryFittedTest, SpringShapesAndDegenerateSprings)
{
  const double Nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* What;
    TVec3 Star, End;
    TSpringShape Shape;
    // No value means the spring is refused; 0 means it is accepted but has no nodes.
    std::optional<size_t> Count;
  } Cases[] = {
      {"no coils: the four end nodes", {0, 0, 0}, {3, 0, 0}, {0, 1, 0.3, 0.7}, 4},
      {"a negative count: no nodes", {0, 0, 0}, {3, 0, 0}, {-1, 1, 0.3, 0.7}, 0},
      {"one coil along z", {0, 0, 0}, {0, 0, -2}, {1, 0.5, 0.3, 0.7}, 76},
      {"ends longer than the spring", {0, 0, 0}, {0.5, 0.5, 0.5}, {3, 1, 0.3, 0.7}, 220},
      {"too many coils are drawn as the most", {0, 0, 0}, {1, 0, 0}, {MaxSpringCoils * 5, 1, 0, 0},
       size_t(SpringNodesPerCoil * MaxSpringCoils + 4)},
      {"coincident ends: no axis", {1, 2, 3}, {1, 2, 3}, {10, 1, 0.3, 0.7}, std::nullopt},
      {"an end not a number", {Nan, 0, 0}, {1, 0, 0}, {10, 1, 0.3, 0.7}, std::nullopt},
      {"a radius not a number", {0, 0, 0}, {1, 0, 0}, {10, Nan, 0.3, 0.7}, std::nullopt},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.What);
    const std::optional<std::vector<TVec3>> Coil = SpringCoil(C.Star, C.End, C.Shape);
    ASSERT_EQ(Coil.has_value(), C.Count.has_value());
    if (!Coil)
      continue;
    ASSERT_EQ(Coil->size(), *C.Count);
    if (Coil->empty())
      continue;
    ExpectNear(Coil->front(), C.End);
    ExpectNear(Coil->back(), C.Star);
    // Every coil node lies at the radius from the axis.
    const TVec3 Axis = *Normalized(C.Star - C.End);
    for (size_t I = 2; I + 2 < Coil->size(); ++I) {
      const TVec3 D = (*Coil)[I] - C.End;
      // Taking away the part of D along the axis leaves the offset across it, whose length is the
      // radius. This needs Axis to be of unit length; its sense does not matter.
      EXPECT_NEAR(Length(D - Axis * Dot(D, Axis)), C.Shape.Radius, 1e-9);
    }
  }
}
