// The strips of a Riemann sum: the strip counts with their bounds, the crossing search of a probe
// line along a boundary's samples (one or two crossings, samples and segments lying on the line,
// piece breaks, the resumed search) and the crossings of a row of strips.
#include "model/geometry/Strips.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace Geometry;

namespace {

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

void ExpectNear(const TVec3& P, double X, double Y, double Tol = 1e-6)
{
  EXPECT_NEAR(P.X, X, Tol);
  EXPECT_NEAR(P.Y, Y, Tol);
}

}  // namespace

TEST(StripsGeometry, StripCounts)
{
  struct Case {
    const char* What;
    double Width;
    int Auto;
  } AutoCases[] = {
      {"one strip per 0.1", 2.34f, 23},
      {"a width below half a strip", 0.04, 1},
      {"no width", 0, 1},
      {"reversed interval", -1, 10},
      {"huge", 1e30, MaxStrips},
      {"not a number", std::numeric_limits<double>::infinity(), 1},
  };
  for (const Case& C : AutoCases)
    EXPECT_EQ(AutoStripCount(C.Width), C.Auto) << C.What;

  struct Share {
    const char* What;
    double Fraction;
    int N;
    int Count;
  } ShareCases[] = {
      {"all", 1, 10, 10},
      {"a third rounds up", 0.34, 10, 4},
      {"nothing still draws one", 0, 10, 1},
      {"below nothing", -2, 10, 1},
      {"a document without a count", 1, -1, 1},
      {"not a number draws all", std::nan(""), 7, 7},
      {"capped", 1, 2000000000, MaxStrips},
  };
  for (const Share& C : ShareCases)
    EXPECT_EQ(StripCount(C.Fraction, C.N), C.Count) << C.What;
}

TEST(StripsGeometry, ProbeCrossings)
{
  // A graph of y = x^2 through its samples, and a diamond around the origin (not monotone).
  const std::vector<TVector4f> Graph{{0, 0, 0, 0}, {1, 1, 0, 0}, {2, 4, 0, 0}};
  const std::vector<TVector4f> Diamond{{1, 0, 0, 0}, {0, 1, 0, 0}, {-1, 0, 0, 0}, {0, -1, 0, 0}, {1, 0, 0, 0}};
  // Two pieces: 0..1 and 2..3, with no segment across the break.
  const std::vector<TVector4f> Broken{{0, 0, 0, 0}, {1, 1, 0, 0}, {2, 2, 0, 1}, {3, 3, 0, 0}};
  // A step: a segment lying on the line x = 1 between two horizontal ones.
  const std::vector<TVector4f> Step{{0, 0, 0, 0}, {1, 0, 0, 0}, {1, 2, 0, 0}, {2, 2, 0, 0}};
  const std::vector<TVector4f> Gaps{{0, 0, 0, 0}, {NaN, NaN, 0, 0}, {2, 2, 0, 0}};

  struct Case {
    const char* What;
    const std::vector<TVector4f>& Samples;
    bool Monotone;
    bool Top;
    bool Vertical;
    TVec3 Probe;
    int Start;
    bool Found;
    double X, Y;
    int StartAfter;
  } Cases[] = {
      {"graph, interpolated", Graph, true, true, true, {1.5, 0, 0}, 0, true, 1.5, 2.5, 1},
      {"graph, through a sample", Graph, true, true, true, {1, 0, 0}, 0, true, 1, 1, 0},
      {"graph, beyond its extent", Graph, true, true, true, {2.5, 0, 0}, 0, false, 0, 0, 0},
      {"graph, resumed behind the crossing", Graph, true, true, true, {0.5, 0, 0}, 1, true, 0.5, 0.5, 0},
      {"graph, across: y = 2", Graph, true, true, false, {0, 2, 0}, 0, true, 4.0 / 3, 2, 1},
      {"diamond top above the probe", Diamond, false, true, true, {0.5, 0, 0}, 3, true, 0.5, 0.5, 3},
      {"diamond bottom", Diamond, false, false, true, {0.5, 0, 0}, 0, true, 0.5, -0.5, 3},
      {"diamond top, probe above both", Diamond, false, true, true, {0.5, 2, 0}, 0, true, 0.5, -0.5, 3},
      {"diamond bottom, probe above both", Diamond, false, false, true, {0.5, 2, 0}, 0, true, 0.5, 0.5, 3},
      // The corner (0, 1) ends one segment and starts the next: one crossing, not two.
      {"diamond bottom through a corner", Diamond, false, false, true, {0, 0, 0}, 0, true, 0, -1, 2},
      {"diamond top through a corner", Diamond, false, true, true, {0, 0, 0}, 0, true, 0, 1, 2},
      {"diamond right of the probe", Diamond, false, true, false, {0, 0.5, 0}, 0, true, 0.5, 0.5, 1},
      {"diamond left of the probe", Diamond, false, false, false, {0, 0.5, 0}, 0, true, -0.5, 0.5, 1},
      {"across a piece break", Broken, true, true, true, {1.5, 0, 0}, 0, false, 0, 0, 0},
      {"after a piece break", Broken, true, true, true, {2.5, 0, 0}, 0, true, 2.5, 2.5, 2},
      {"a segment on the line, top", Step, false, true, true, {1, 1, 0}, 0, true, 1, 2, 1},
      {"a segment on the line, bottom", Step, false, false, true, {1, 1, 0}, 0, true, 1, 0, 1},
      {"samples that are not numbers", Gaps, true, true, true, {1, 0, 0}, 0, false, 0, 0, 0},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.What);
    int Start = C.Start;
    const TStripBoundary B{C.Samples, C.Monotone, C.Top};
    const std::optional<TVec3> Hit = ProbeCrossing(B, C.Probe, C.Vertical, Start);
    ASSERT_EQ(Hit.has_value(), C.Found);
    if (!Hit) {
      EXPECT_EQ(Start, C.Start);
      continue;
    }
    ExpectNear(*Hit, C.X, C.Y);
    EXPECT_EQ(Start, C.StartAfter);
  }
}

TEST(StripsGeometry, RowOfStrips)
{
  // y = x^2 sampled every 0.01 from 0 to 1 over the x axis.
  std::vector<TVector4f> Parabola;
  for (int I = 0; I <= 100; ++I) {
    const float X = I / 100.0f;
    Parabola.push_back({X, X * X, 0, 0});
  }
  const std::vector<TVector4f> Axis{{0, 0, 0, 0}, {1, 0, 0, 0}};
  const TStripBoundary Top{Parabola, true, true};
  const TStripBoundary Bottom{Axis, true, false};
  std::vector<TStripCrossings> Strips;

  StripCrossings({0, 0, 0}, {1, 0, 0}, 10, true, Top, Bottom, Strips);
  ASSERT_EQ(Strips.size(), 10u);
  for (int I = 0; I < 10; ++I) {
    const double M = (I + 0.5) / 10;
    EXPECT_EQ(Strips[I].Index, I);
    ExpectNear(Strips[I].Top, M, M * M, 1e-4);
    ExpectNear(Strips[I].Bottom, M, 0);
  }

  // Laid from right to left, against the order of the samples: every strip still finds both.
  StripCrossings({1, 0, 0}, {0, 0, 0}, 10, true, Top, Bottom, Strips);
  ASSERT_EQ(Strips.size(), 10u);
  ExpectNear(Strips[0].Top, 0.95, 0.9025, 1e-4);
  ExpectNear(Strips[9].Top, 0.05, 0.0025, 1e-4);

  // Strips beyond a boundary's extent are left out; the others remain.
  StripCrossings({0, 0, 0}, {2, 0, 0}, 10, true, Top, Bottom, Strips);
  ASSERT_EQ(Strips.size(), 5u);
  EXPECT_EQ(Strips.back().Index, 4);

  // No strips asked for, none made.
  StripCrossings({0, 0, 0}, {1, 0, 0}, 0, true, Top, Bottom, Strips);
  EXPECT_TRUE(Strips.empty());
}
