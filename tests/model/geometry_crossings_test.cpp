// Crossings of sampled curves and lines, circles met by lines and circles in the board plane, and
// tangent points: tables of ordinary, vertical, tangent and degenerate cases, shared samples, and
// the grid search against every pair.
#include "model/geometry/Crossings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <vector>

using namespace Geometry;

namespace {

constexpr double Tol = 1e-9;

void ExpectNear(const TVec3& Actual, const TVec3& Expected, double Within = Tol)
{
  EXPECT_NEAR(Actual.X, Expected.X, Within);
  EXPECT_NEAR(Actual.Y, Expected.Y, Within);
  EXPECT_NEAR(Actual.Z, Expected.Z, Within);
}

void ExpectPair(const std::optional<TPointPair>& Actual, const std::optional<TPointPair>& Expected,
                double Within = Tol)
{
  ASSERT_EQ(Actual.has_value(), Expected.has_value());
  if (!Expected)
    return;
  ExpectNear(Actual->First, Expected->First, Within);
  ExpectNear(Actual->Second, Expected->Second, Within);
}

// Samples of y = F(x) for x = X0, X0 + Step, ... (Count samples).
template <class F> std::vector<TVector4f> Graph(F Fn, double X0, double Step, int Count)
{
  std::vector<TVector4f> S;
  for (int I = 0; I < Count; ++I) {
    const double X = X0 + Step * I;
    S.push_back(VectorMake(float(X), float(Fn(X)), 0));
  }
  return S;
}

int CountOf(const std::vector<TVector4f>& A, const std::vector<TVector4f>& B)
{
  std::vector<TCurveCrossing> Out;
  CurveCrossings(A, B, Out);
  return static_cast<int>(Out.size());
}

}  // namespace

TEST(GeometryCrossingsTest, SegmentsCrossOnceThroughASharedSample)
{
  struct Case {
    const char* What;
    TVec3 A, B, C, D;
    bool Cross;
  } Cases[] = {
      {"an X", {-1, -1, 0}, {1, 1, 0}, {-1, 1, 0}, {1, -1, 0}, true},
      {"apart", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, false},
      {"one end on the other", {0, 0, 0}, {2, 0, 0}, {1, 0, 0}, {1, 1, 0}, false},
      {"one end on the other, from below", {0, 0, 0}, {2, 0, 0}, {1, -1, 0}, {1, 0, 0}, true},
      {"along one line", {0, 0, 0}, {2, 0, 0}, {1, 0, 0}, {3, 0, 0}, false},
      {"no length", {1, 1, 0}, {1, 1, 0}, {0, 0, 0}, {2, 2, 0}, false},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.What);
    EXPECT_EQ(SegmentsCrossXY(C.A, C.B, C.C, C.D), C.Cross);
  }

  // y = x and y = -x, both sampled at x = 0: one crossing, at the shared sample.
  const auto Up = Graph([](double X) { return X; }, -3, 1, 7);
  const auto Down = Graph([](double X) { return -X; }, -3, 1, 7);
  std::vector<TCurveCrossing> Out;
  CurveCrossings(Up, Down, Out);
  ASSERT_EQ(Out.size(), 1u);
  ExpectNear(Out[0].Point, {0, 0, 0});
  // y = x^2 touching y = 0 at a shared sample: a touch is no single crossing.
  const auto Cup = Graph([](double X) { return X * X; }, -3, 1, 7);
  const auto Axis = Graph([](double) { return 0.0; }, -3, 1, 7);
  EXPECT_EQ(CountOf(Cup, Axis) % 2, 0);
  // The same curves shifted off the shared samples cross twice.
  const auto Low = Graph([](double X) { return X * X - 2; }, -3, 1, 7);
  EXPECT_EQ(CountOf(Low, Axis), 2);
}

TEST(GeometryCrossingsTest, CurveCrossingsComeInTheOrderOfTheFirstCurve)
{
  // A zigzag crossing the x axis three times, and the axis itself in the opposite direction.
  const std::vector<TVector4f> Zig = {VectorMake(0, -1, 0), VectorMake(1, 1, 0), VectorMake(2, -1, 0),
                                      VectorMake(3, 1, 0)};
  const std::vector<TVector4f> Axis = {VectorMake(4, 0, 0), VectorMake(-1, 0, 0)};
  std::vector<TCurveCrossing> Out;
  CurveCrossings(Zig, Axis, Out);
  ASSERT_EQ(Out.size(), 3u);
  ExpectNear(Out[0].Point, {0.5, 0, 0});
  ExpectNear(Out[1].Point, {1.5, 0, 0});
  ExpectNear(Out[2].Point, {2.5, 0, 0});
  EXPECT_EQ(Out[1].First, 2);
  EXPECT_EQ(Out[1].Second, 1);

  // A piece start (w = 1) joins nothing: the jump across the axis is no crossing.
  std::vector<TVector4f> Jump = {VectorMake(0, -1, 0), VectorMake(1, -1, 0), VectorMake(1, 1, 0, 1),
                                 VectorMake(2, 1, 0)};
  EXPECT_EQ(CountOf(Jump, Axis), 0);
  Jump[2].W = 0;
  EXPECT_EQ(CountOf(Jump, Axis), 1);
  // Too few samples, or samples that are not numbers.
  EXPECT_EQ(CountOf({VectorMake(0, 0, 0)}, Axis), 0);
  const float NaN = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(CountOf({VectorMake(0, -1, 0), VectorMake(NaN, 1, 0)}, Axis), 0);
}

TEST(GeometryCrossingsTest, TheGridFindsWhatEveryPairFinds)
{
  // Long curves go through the grid; the answer must be that of testing every pair in order.
  std::mt19937 Random(21);
  std::uniform_real_distribution<double> Jitter(-0.3, 0.3);
  struct Case {
    const char* What;
    std::vector<TVector4f> A, B;
  } Cases[] = {
      {"sine against a line", Graph([](double X) { return std::sin(X); }, 0, 0.01, 3000),
       Graph([](double X) { return 0.3 + 0.0001 * X; }, -1, 0.02, 1600)},
      {"sine against cosine", Graph([](double X) { return std::sin(X); }, 0, 0.005, 4000),
       Graph([](double X) { return std::cos(3 * X); }, 0, 0.007, 3000)},
      {"a dense curve against long chords", Graph([](double X) { return std::sin(7 * X); }, 0, 0.01, 3000),
       Graph([](double X) { return std::fmod(X, 2) < 1 ? 0.9 : -0.9; }, -1, 3.2, 11)},
      {"random walks", {}, {}},
  };
  for (int I = 0; I < 1500; ++I) {
    Cases[3].A.push_back(VectorMake(float(I * 0.01 + Jitter(Random)), float(Jitter(Random)), 0));
    Cases[3].B.push_back(VectorMake(float(Jitter(Random)), float(I * 0.01 + Jitter(Random)), 0, I % 97 == 0));
  }
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.What);
    std::vector<std::pair<int, int>> Expected;
    for (size_t I = 1; I < C.A.size(); ++I)
      for (size_t J = 1; J < C.B.size(); ++J)
        if (C.A[I].W != 1 && C.B[J].W != 1 &&
            SegmentsCrossXY(C.A[I - 1], C.A[I], C.B[J - 1], C.B[J]))
          Expected.emplace_back(int(I), int(J));
    std::vector<TCurveCrossing> Out;
    CurveCrossings(C.A, C.B, Out);
    ASSERT_EQ(Out.size(), Expected.size());
    EXPECT_FALSE(Expected.empty());
    for (size_t K = 0; K < Out.size(); ++K) {
      EXPECT_EQ(Out[K].First, Expected[K].first);
      EXPECT_EQ(Out[K].Second, Expected[K].second);
    }
  }
}

TEST(GeometryCrossingsTest, ChordPointLiesOnTheChordNearestTheLine)
{
  ExpectNear(*ChordPoint({0, -1, 0}, {0, 1, 0}, TLine::Through({-1, 0.5, 0}, {1, 0.5, 0})), {0, 0.5, 0});
  // Skew in space: the chord point nearest the line, kept on the chord.
  ExpectNear(*ChordPoint({0, 0, 0}, {2, 0, 0}, TLine{{1, 5, 1}, {0, 1, 0}}), {1, 0, 0});
  ExpectNear(*ChordPoint({0, 0, 0}, {2, 0, 0}, TLine{{5, 5, 1}, {0, 1, 0}}), {2, 0, 0});
  EXPECT_FALSE(ChordPoint({0, 0, 0}, {1, 0, 0}, TLine{{0, 1, 0}, {1, 0, 0}}));
  EXPECT_FALSE(ChordPoint({1, 1, 0}, {1, 1, 0}, TLine{{0, 0, 0}, {0, 1, 0}}));
}

TEST(GeometryCrossingsTest, LineAgainstCurve)
{
  const auto Sine = Graph([](double X) { return std::sin(X); }, 0, 0.1, 101);  // 0 .. 10
  struct Case {
    const char* What;
    TVec3 A, B;
    int Index;
    bool Found;
    int Count;
    TVec3 Point;
  } Cases[] = {
      // y = 0.5 crosses sin x near 0.5236, 2.618, 6.807 and 8.901 within x 0..10.
      {"first", {-1, 0.5, 0}, {11, 0.5, 0}, 1, true, 1, {0.5236, 0.5, 0}},
      {"third", {-1, 0.5, 0}, {11, 0.5, 0}, 3, true, 3, {6.8068, 0.5, 0}},
      {"count", {-1, 0.5, 0}, {11, 0.5, 0}, -1, false, 4, {}},
      {"beyond the last", {-1, 0.5, 0}, {11, 0.5, 0}, 5, false, 4, {}},
      {"the line's ends swapped", {11, 0.5, 0}, {-1, 0.5, 0}, 1, true, 1, {0.5236, 0.5, 0}},
      {"only between the ends", {0, 0.5, 0}, {5, 0.5, 0}, -1, false, 2, {}},
      {"lifted off the plane", {-1, 0.5, 0.001}, {11, 0.5, 0}, 1, false, 0, {}},
      {"no length", {1, 0.5, 0}, {1, 0.5, 0}, 1, false, 0, {}},
      // A vertical line is measured along y: x = 2 meets sin x once within y -1 .. 1.
      {"vertical", {2, -1.5, 0}, {2, 1.5, 0}, 1, true, 1, {2, std::sin(2.0), 0}},
      {"vertical, short of the curve", {2, -1.5, 0}, {2, 0.5, 0}, -1, false, 0, {}},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.What);
    const TLineCurveCrossing R = LineCurveCrossing(C.A, C.B, Sine, C.Index);
    EXPECT_EQ(R.Found, C.Found);
    EXPECT_EQ(R.Count, C.Count);
    if (C.Found)
      ExpectNear(R.Point, C.Point, 2e-3);
  }

  // A sample exactly on the line is one crossing, at that sample.
  const std::vector<TVector4f> V = {VectorMake(-1, -1, 0), VectorMake(0, 0, 0), VectorMake(1, 1, 0)};
  const TLineCurveCrossing OnSample = LineCurveCrossing({-2, 0, 0}, {2, 0, 0}, V, 1);
  EXPECT_TRUE(OnSample.Found);
  ExpectNear(OnSample.Point, {0, 0, 0});
  EXPECT_EQ(LineCurveCrossing({-2, 0, 0}, {2, 0, 0}, V, -1).Count, 1);
  // A sample off the plane breaks the curve there; a piece start joins nothing.
  std::vector<TVector4f> Broken = V;
  Broken[1].Z = 1;
  EXPECT_EQ(LineCurveCrossing({-2, 0, 0}, {2, 0, 0}, Broken, -1).Count, 0);
  Broken = {VectorMake(-1, -1, 0), VectorMake(1, 1, 0, 1)};
  EXPECT_EQ(LineCurveCrossing({-2, 0, 0}, {2, 0, 0}, Broken, -1).Count, 0);
  EXPECT_EQ(LineCurveCrossing({-2, 0, 0}, {2, 0, 0}, {}, 1).Count, 0);
}

TEST(GeometryCrossingsTest, CircleAgainstLineInThePlane)
{
  const double Band = 1.0 / 50;
  struct Case {
    const char* What;
    TVec3 P1, P2;
    std::optional<TPointPair> Expected;
  } Cases[] = {
      {"secant", {-9, 3, 0}, {9, 3, 0}, TPointPair{{4, 3, 0}, {-4, 3, 0}}},
      {"secant, ends swapped", {9, 3, 0}, {-9, 3, 0}, TPointPair{{4, 3, 0}, {-4, 3, 0}}},
      {"tangent", {-9, 5, 0}, {9, 5, 0}, TPointPair{{0, 5, 0}, {0, 5, 0}}},
      {"just outside, within the band", {-9, 5.01, 0}, {9, 5.01, 0}, TPointPair{{0, 5.01, 0}, {0, 5.01, 0}}},
      {"just inside, within the band", {-9, 4.99, 0}, {9, 4.99, 0}, TPointPair{{0, 4.99, 0}, {0, 4.99, 0}}},
      {"miss", {-9, 6, 0}, {9, 6, 0}, std::nullopt},
      // A vertical line: the first point is the one further along from P1 to P2.
      {"vertical, upwards", {3, -9, 0}, {3, 9, 0}, TPointPair{{3, 4, 0}, {3, -4, 0}}},
      {"vertical, downwards", {3, 9, 0}, {3, -9, 0}, TPointPair{{3, -4, 0}, {3, 4, 0}}},
      {"vertical through the centre", {0, -1, 0}, {0, 1, 0}, TPointPair{{0, 5, 0}, {0, -5, 0}}},
      {"heights ignored", {-9, 3, 7}, {9, 3, -2}, TPointPair{{4, 3, 0}, {-4, 3, 0}}},
      {"no length", {1, 1, 0}, {1, 1, 0}, std::nullopt},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.What);
    ExpectPair(CircleLineXY({0, 0, 0}, 5, C.P1, C.P2, Band), C.Expected, 1e-9);
  }
  EXPECT_FALSE(CircleLineXY({0, 0, 0}, -1, {0, 0, 0}, {1, 0, 0}, Band));
  EXPECT_FALSE(CircleLineXY({0, 0, 0}, std::numeric_limits<double>::infinity(), {0, 0, 0}, {1, 0, 0}, Band));
}

TEST(GeometryCrossingsTest, CircleAgainstCircleInThePlane)
{
  struct Case {
    const char* What;
    TVec3 C1;
    double R1;
    TVec3 C2;
    double R2;
    std::optional<TPointPair> Expected;
  } Cases[] = {
      {"two points", {0, 0, 0}, 5, {6, 0, 0}, 5, TPointPair{{3, 4, 0}, {3, -4, 0}}},
      {"the other way round", {6, 0, 0}, 5, {0, 0, 0}, 5, TPointPair{{3, 4, 0}, {3, -4, 0}}},
      // Centres on one vertical line meet too; equal y, so the larger x comes first.
      {"centres on a vertical line", {0, 0, 0}, 5, {0, 6, 0}, 5, TPointPair{{4, 3, 0}, {-4, 3, 0}}},
      {"touching outside", {0, 0, 0}, 2, {5, 0, 0}, 3, TPointPair{{2, 0, 0}, {2, 0, 0}}},
      {"touching inside", {0, 0, 0}, 5, {0, 2, 0}, 3, TPointPair{{0, 5, 0}, {0, 5, 0}}},
      {"apart", {0, 0, 0}, 1, {5, 0, 0}, 1, std::nullopt},
      {"one inside the other", {0, 0, 0}, 5, {1, 0, 0}, 1, std::nullopt},
      {"concentric", {1, 1, 0}, 5, {1, 1, 0}, 5, std::nullopt},
      {"heights ignored", {0, 0, 3}, 5, {6, 0, -1}, 5, TPointPair{{3, 4, 0}, {3, -4, 0}}},
      {"negative radius", {0, 0, 0}, -5, {6, 0, 0}, 5, std::nullopt},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.What);
    ExpectPair(CircleCircleXY(C.C1, C.R1, C.C2, C.R2), C.Expected, 1e-9);
  }
  // Radii stored in single precision still touch.
  const auto Touch = CircleCircleXY({0, 0, 0}, double(0.1f), {double(0.3f), 0, 0}, double(0.2f));
  ASSERT_TRUE(Touch);
  ExpectNear(Touch->First, Touch->Second, 0);
}

TEST(GeometryCrossingsTest, TangentPoints)
{
  struct Case {
    const char* What;
    TVec3 P;
    bool CounterClockwise;
    std::optional<TVec3> Expected;
  } Cases[] = {
      {"counter-clockwise", {10, 0, 0}, true, TVec3{2.5, 5 * std::sqrt(0.75), 0}},
      {"clockwise", {10, 0, 0}, false, TVec3{2.5, -5 * std::sqrt(0.75), 0}},
      {"on the circle", {5, 0, 0}, true, std::nullopt},
      {"inside", {1, 1, 0}, true, std::nullopt},
      {"at the centre", {0, 0, 0}, true, std::nullopt},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.What);
    const auto R = TangentPointXY(C.P, {0, 0, 0}, 5, C.CounterClockwise);
    ASSERT_EQ(R.has_value(), C.Expected.has_value());
    if (R)
      ExpectNear(*R, *C.Expected, 1e-12);
  }
  EXPECT_FALSE(TangentPointXY({10, 0, 0}, {0, 0, 0}, -1, true));
  EXPECT_FALSE(TangentPointXY({10, 0, 0}, {0, 0, 0}, std::numeric_limits<double>::quiet_NaN(), true));
}
