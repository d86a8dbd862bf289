// Zero contours on a grid: the cases of a cell (zero counts outside, the saddles take fixed
// pairs), the crossings on hundredths of an edge, the order of the cells, and the join, pinned on
// a small fixture and compared with the plain join that searches the whole output for every
// segment, on traced curves and on crowded fixtures with junctions, repeated and nearly equal
// points.
#include "model/geometry/Contours.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

using namespace Geometry;

namespace {

using TPoints = std::vector<TAffineVector>;

// The join as a plain search: each round takes the first segment of the list with an end near
// some node of the output, and searches the whole output for the first such node.
void PlainJoin(TPoints Segments, TPoints& Output, std::vector<int>& Chains)
{
  Output.clear();
  Chains.clear();
  Segments.resize(Segments.size() & ~std::size_t{1});
  const auto FindNear = [&](int K) {
    if (Output.empty() || K >= static_cast<int>(Segments.size()))
      return -1;
    for (int I = 0; I < static_cast<int>(Output.size()); ++I)
      if (ContourPointsTouch(Output[I], Segments[K]))
        return I;
    return -1;
  };
  const auto DeletePair = [&](int I, int K) {
    for (int D : {std::max(I, K), std::min(I, K)})
      if (D < static_cast<int>(Segments.size()))
        Segments.erase(Segments.begin() + D);
  };
  int Cur = 1, Other = 0;
  while (Segments.size() >= 2) {
    Chains.push_back(static_cast<int>(Output.size()));
    Output.push_back(Segments[Cur]);
    Output.push_back(Segments[Other]);
    DeletePair(Cur, Other);
    int S = 0, F = 0;
    for (int B = 0; 2 * B < static_cast<int>(Segments.size());) {
      S = 2 * B;
      F = 2 * B + 1;
      int M = FindNear(S);
      if (M == -1) {
        S = 2 * B + 1;
        F = 2 * B;
        M = FindNear(S);
      }
      if (M == -1) {
        ++B;
        continue;
      }
      if (M % 2 == 0)
        Output.insert(Output.begin() + M, {Segments[F], Segments[S]});
      else
        Output.insert(Output.begin() + M + 1, {Segments[S], Segments[F]});
      DeletePair(S, F);
      B = 0;
    }
    Cur = F;
    Other = S;
  }
}

bool Same(const TAffineVector& A, const TAffineVector& B)
{
  return A.X == B.X && A.Y == B.Y && A.Z == B.Z;
}

// The join equals the plain join point for point, chains included.
testing::AssertionResult JoinsAsThePlainJoin(const TPoints& Segments)
{
  TPoints Fast, Plain;
  std::vector<int> FastChains, PlainChains;
  TSegmentJoiner Joiner;
  Joiner.Join(Segments, Fast, FastChains);
  PlainJoin(Segments, Plain, PlainChains);
  if (Fast.size() != Plain.size())
    return testing::AssertionFailure() << Fast.size() << " points, the plain join " << Plain.size();
  for (std::size_t I = 0; I < Fast.size(); ++I)
    if (!Same(Fast[I], Plain[I]))
      return testing::AssertionFailure() << "point " << I << " differs: (" << Fast[I].X << ", " << Fast[I].Y
                                         << ") against (" << Plain[I].X << ", " << Plain[I].Y << ")";
  if (FastChains != PlainChains)
    return testing::AssertionFailure() << FastChains.size() << " chains, the plain join " << PlainChains.size();
  return testing::AssertionSuccess() << Fast.size() / 2 << " segments in " << FastChains.size() << " chains";
}

// F sampled as the implicit curve samples it: N x N cells over the two ranges, in single
// precision.
std::vector<TContourSample> Sampled(const std::function<double(double, double)>& F, double X0, double X1, double Y0,
                                    double Y1, int N = 50)
{
  std::vector<TContourSample> Grid((N + 1) * (N + 1));
  for (int I = 0; I <= N; ++I)
    for (int J = 0; J <= N; ++J) {
      TContourSample& S = Grid[I * (N + 1) + J];
      S.X = static_cast<float>(X0 + I * ((X1 - X0) / N));
      S.Y = static_cast<float>(Y0 + J * ((Y1 - Y0) / N));
      S.V = static_cast<float>(F(S.X, S.Y));
    }
  return Grid;
}

TPoints Traced(const std::vector<TContourSample>& Grid, int N = 50)
{
  TPoints Segments;
  TraceContour(Grid.data(), N, Segments);
  return Segments;
}

TContourSample At(float X, float Y, float V)
{
  return {X, Y, 0, V};
}

}  // namespace

// ---- Cells

// A unit cell with the corners of each case at -1 and the others at 1: every crossing is the
// midpoint of its edge.
TEST(GeometryContoursTest, EachCaseGivesTheSegmentsOfTheTable)
{
  // Edge midpoints: edge k from corner k to corner k + 1.
  const TAffineVector Mid[4] = {{0.5f, 0, 0}, {1, 0.5f, 0}, {0.5f, 1, 0}, {0, 0.5f, 0}};
  const std::vector<int> Expected[16] = {{},     {0, 3}, {0, 1}, {1, 3}, {1, 2}, {0, 1, 2, 3}, {0, 2}, {2, 3},
                                         {2, 3}, {0, 2}, {0, 3, 1, 2}, {1, 2}, {1, 3}, {0, 1}, {0, 3}, {}};
  for (int Case = 0; Case < 16; ++Case) {
    SCOPED_TRACE(Case);
    const auto V = [Case](int K) { return Case & (1 << K) ? -1.0f : 1.0f; };
    const TContourSample C0 = At(0, 0, V(0)), C1 = At(1, 0, V(1)), C2 = At(1, 1, V(2)), C3 = At(0, 1, V(3));
    EXPECT_EQ(ContourCase(C0, C1, C2, C3), Case);
    TPoints Segments;
    EXPECT_EQ(AddCellSegments(C0, C1, C2, C3, Segments), static_cast<int>(Expected[Case].size() / 2));
    ASSERT_EQ(Segments.size(), Expected[Case].size());
    for (std::size_t K = 0; K < Segments.size(); ++K)
      EXPECT_TRUE(Same(Segments[K], Mid[Expected[Case][K]])) << K;
  }
}

TEST(GeometryContoursTest, ZeroCountsOutside)
{
  // y = x through corners 0 and 2: both on the line, so no corner is inside.
  EXPECT_EQ(ContourCase(At(0, 0, 0), At(1, 0, -1), At(1, 1, 0), At(0, 1, 1)), 2);
  EXPECT_EQ(ContourCase(At(0, 0, 0), At(1, 0, 0), At(1, 1, 0), At(0, 1, 0)), 0);
  EXPECT_EQ(ContourCase(At(0, 0, -0.0f), At(1, 0, -1e-30f), At(1, 1, 0), At(0, 1, 0)), 2);
}

TEST(GeometryContoursTest, CrossingsLieOnHundredthsOfTheEdge)
{
  struct Case {
    const char* What;
    TContourSample A, B;
    TAffineVector P;
  } Cases[] = {
      {"a third: 0.33", At(0, 0, -1), At(3, 0, 2), {0.99f, 0, 0}},
      {"measured from A", At(3, 0, 2), At(0, 0, -1), {static_cast<float>(3 - 0.67 * 3), 0, 0}},
      {"half of a hundredth rounds to even: 0.12", At(0, 0, -0.125f), At(0, 8, 0.875f), {0, 0.96f, 0}},
      {"and up to even: 0.38", At(0, 0, -0.375f), At(0, 100, 0.625f), {0, 38, 0}},
      {"at B", At(1, 1, -2), At(2, 1, 0), {2, 1, 0}},
      {"values closer than 1e-6: A", At(1, 2, -4e-7f), At(5, 2, 4e-7f), {1, 2, 0}},
      {"huge values stay finite", At(0, 0, -3e38f), At(1, 0, 3e38f), {0.5f, 0, 0}},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.What);
    const TAffineVector P = InterpolateEdge(C.A, C.B);
    EXPECT_FLOAT_EQ(P.X, C.P.X);
    EXPECT_FLOAT_EQ(P.Y, C.P.Y);
    EXPECT_EQ(P.Z, 0);
  }
}

// Rows of cells from the bottom, cells from the left; a saddle of a 2 x 2 grid gets its fixed
// pair with the centre inside or outside alike.
TEST(GeometryContoursTest, CellsInRowsFromTheBottomAndSaddlesWithoutCentreTest)
{
  // Columns x = 0, 1, 2; rows y = 0, 1, 2. Cell (0, 0) is the saddle case 5.
  const float V[3][3] = {{-1, 1, 1}, {1, -1, -1}, {1, -1, 1}};  // [x][y]
  std::vector<TContourSample> Grid;
  for (int I = 0; I < 3; ++I)
    for (int J = 0; J < 3; ++J)
      Grid.push_back(At(static_cast<float>(I), static_cast<float>(J), V[I][J]));
  const TPoints Segments = Traced(Grid, 2);
  const TPoints Expected = {
      // cell (0, 0), case 5: (0, 1) and (2, 3)
      {0.5f, 0, 0}, {1, 0.5f, 0}, {0.5f, 1, 0}, {0, 0.5f, 0},
      // cell (1, 0), case 4 + 8 = 12: (1, 3)
      {2, 0.5f, 0}, {1, 0.5f, 0},
      // cell (0, 1), case 2 + 4 = 6: (0, 2)
      {0.5f, 1, 0}, {0.5f, 2, 0},
      // cell (1, 1), case 1 + 2 + 8 = 11: (1, 2)
      {2, 1.5f, 0}, {1.5f, 2, 0}};
  ASSERT_EQ(Segments.size(), Expected.size());
  for (std::size_t K = 0; K < Expected.size(); ++K)
    EXPECT_TRUE(Same(Segments[K], Expected[K])) << K;

  // Case 10 takes edges (0, 3) and (1, 2) whether the cell's mean is above or below 0.
  for (float Low : {-1.0f, -20.0f}) {
    SCOPED_TRACE(Low);
    TPoints One;
    EXPECT_EQ(AddCellSegments(At(0, 0, 1), At(1, 0, Low), At(1, 1, 1), At(0, 1, Low), One), 2);
    ASSERT_EQ(One.size(), 4u);
    EXPECT_EQ(One[0].Y, 0);  // edge 0
    EXPECT_EQ(One[1].X, 0);  // edge 3
    EXPECT_EQ(One[2].X, 1);  // edge 1
    EXPECT_EQ(One[3].Y, 1);  // edge 2
  }
}

TEST(GeometryContoursTest, GridsOfOneCellAndOfNone)
{
  const std::vector<TContourSample> One = {At(0, 0, -1), At(0, 1, 1), At(1, 0, 1), At(1, 1, 1)};
  const TPoints Segments = Traced(One, 1);
  ASSERT_EQ(Segments.size(), 2u);
  EXPECT_TRUE(Same(Segments[0], {0.5f, 0, 0}));
  EXPECT_TRUE(Same(Segments[1], {0, 0.5f, 0}));
  EXPECT_TRUE(Traced(One, 0).empty());
  EXPECT_TRUE(Traced(One, -3).empty());
}

// ---- The join

// The insertion rules on small fixtures (each case worked through in its comment).
TEST(GeometryContoursTest, JoinTurnsTheFirstSegmentAndInsertsBeforeOrAfterTheMatch)
{
  const TAffineVector A{0, 0, 0}, B{1, 0, 0}, C{2, 0, 0}, D{3, 0, 0}, E{4, 0, 0}, F{9, 9, 0}, G{9, 8, 0};
  struct Case {
    const char* What;
    TPoints Segments;
    TPoints Output;
    std::vector<int> Chains;
  } Cases[] = {
      // BC, DE, AB, CD. Output C B (the first segment turned round). DE touches nothing; AB's B
      // is node 1, a second node: B A after it. Then CD's C is node 0, a first node: D C before
      // it. Then DE's D is node 0: E D before it.
      {"a path in mixed order", {B, C, D, E, A, B, C, D}, {E, D, D, C, C, B, B, A}, {0}},
      // Output B A; CB's C touches nothing, its B is node 0: turned to C B, before it.
      {"second end touching", {A, B, C, B}, {C, B, B, A}, {0}},
      // Output B A; nothing touches it: the next chain is the last segment left, DE as it
      // stands, then FG.
      {"separate chains", {A, B, F, G, D, E}, {B, A, D, E, F, G}, {0, 2, 4}},
      // Output B A; BC's B is node 0: C B before it. BD's B is first near node 1 (the second
      // node of C B): B D after it, not next to the B of B A.
      {"junction", {A, B, B, C, B, D}, {C, B, B, D, B, A}, {0}},
  };
  for (const Case& C0 : Cases) {
    SCOPED_TRACE(C0.What);
    TPoints Output;
    std::vector<int> Chains;
    TSegmentJoiner Joiner;
    Joiner.Join(C0.Segments, Output, Chains);
    ASSERT_EQ(Output.size(), C0.Output.size());
    for (std::size_t K = 0; K < Output.size(); ++K)
      EXPECT_TRUE(Same(Output[K], C0.Output[K])) << K << ": " << Output[K].X << ", " << Output[K].Y;
    EXPECT_EQ(Chains, C0.Chains);
    EXPECT_TRUE(JoinsAsThePlainJoin(C0.Segments));
  }
}

TEST(GeometryContoursTest, JoinOfNothingAndOfAnOddPoint)
{
  TSegmentJoiner Joiner;
  TPoints Output{{1, 1, 1}};
  std::vector<int> Chains{7};
  Joiner.Join({}, Output, Chains);
  EXPECT_TRUE(Output.empty());
  EXPECT_TRUE(Chains.empty());
  Joiner.Join({{0, 0, 0}}, Output, Chains);
  EXPECT_TRUE(Output.empty());
  Joiner.Join({{0, 0, 0}, {1, 0, 0}, {5, 5, 5}}, Output, Chains);
  ASSERT_EQ(Output.size(), 2u);
  EXPECT_TRUE(Same(Output[0], {1, 0, 0}));
  EXPECT_EQ(Chains, std::vector<int>{0});
}

// The traced fixtures: circle, straight line, lemniscate, two circles, a field of closed
// curves, a large-coordinate circle (ends that no longer meet), and a saddle grid.
TEST(GeometryContoursTest, JoinEqualsThePlainJoinOnTracedCurves)
{
  struct Case {
    const char* What;
    std::function<double(double, double)> F;
    double X0, X1, Y0, Y1;
    int Chains;  // -1: not pinned
  } Cases[] = {
      {"circle of radius 2", [](double X, double Y) { return X * X + Y * Y - 4; }, -10, 10, -5.5, 5.5, 1},
      {"y = x", [](double X, double Y) { return Y - X; }, -10, 10, -5.5, 5.5, 1},
      {"lemniscate", [](double X, double Y) { return (X * X + Y * Y) * (X * X + Y * Y) - 8 * (X * X - Y * Y); },
       -4, 4, -2, 2, -1},
      {"two circles",
       [](double X, double Y) { return (X * X + Y * Y - 1) * ((X - 5) * (X - 5) + Y * Y - 1); }, -10, 10, -5.5, 5.5,
       2},
      {"SIN(x)SIN(y) = 0.2", [](double X, double Y) { return std::sin(X) * std::sin(Y) - 0.2; }, -10, 10, -5.5, 5.5,
       -1},
      {"far from the origin", [](double X, double Y) { return (X - 40) * (X - 40) + (Y - 30) * (Y - 30) - 9; }, 35,
       45, 25, 35, -1},
      {"saddles", [](double X, double Y) { return std::sin(3 * X) * std::sin(3 * Y); }, -3, 3, -3, 3, -1},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.What);
    const TPoints Segments = Traced(Sampled(C.F, C.X0, C.X1, C.Y0, C.Y1));
    ASSERT_FALSE(Segments.empty());
    EXPECT_TRUE(JoinsAsThePlainJoin(Segments));
    if (C.Chains >= 0) {
      TPoints Output;
      std::vector<int> Chains;
      TSegmentJoiner().Join(Segments, Output, Chains);
      EXPECT_EQ(static_cast<int>(Chains.size()), C.Chains);
    }
  }
}

// Crowded fixtures: ends on a small lattice (junctions of many segments, repeated and
// zero-length segments), some moved by less than the touching distance so that nearness is not
// transitive, and a cluster of points all within the touching distance.
TEST(GeometryContoursTest, JoinEqualsThePlainJoinOnCrowdedFixtures)
{
  std::mt19937 Random(20261227);
  for (int Round = 0; Round < 60; ++Round) {
    SCOPED_TRACE(Round);
    const int Lattice = 2 + Round % 6;
    const int Count = 4 + static_cast<int>(Random() % 120);
    TPoints Segments;
    for (int K = 0; K < 2 * Count; ++K) {
      TAffineVector P{static_cast<float>(Random() % Lattice), static_cast<float>(Random() % Lattice), 0};
      if (Random() % 4 == 0)
        P.X += static_cast<float>((static_cast<int>(Random() % 5) - 2) * 4e-7);
      Segments.push_back(P);
    }
    ASSERT_TRUE(JoinsAsThePlainJoin(Segments));
  }
  TPoints Cluster;
  for (int K = 0; K < 40; ++K)
    Cluster.push_back({static_cast<float>(1 + (K % 7) * 1e-7), static_cast<float>(2 - (K % 5) * 1e-7), 0});
  EXPECT_TRUE(JoinsAsThePlainJoin(Cluster));
}

// Long chains grown at both ends, and a fan of segments all inserted next to one node (the
// labels there are renewed when a gap runs out).
TEST(GeometryContoursTest, JoinEqualsThePlainJoinOnLongChains)
{
  TPoints Path;
  const int Count = 400;
  // A path through points 0 .. Count on a spiral, its segments listed from both ends inwards.
  const auto Point = [](int K) {
    const double A = K * 0.01;
    return TAffineVector{static_cast<float>((1 + A) * std::cos(A)), static_cast<float>((1 + A) * std::sin(A)), 0};
  };
  for (int K = 0; K < Count / 2; ++K)
    for (int S : {K, Count - 1 - K}) {
      Path.push_back(Point(S));
      Path.push_back(Point(S + 1));
    }
  EXPECT_TRUE(JoinsAsThePlainJoin(Path));
  // Every segment touching the first one's far end, so each goes in next to the same node.
  TPoints Fan = {{0, 0, 0}, {1, 0, 0}};
  for (int K = 0; K < 200; ++K) {
    Fan.push_back({1, 0, 0});
    Fan.push_back({2, static_cast<float>(K), 0});
  }
  EXPECT_TRUE(JoinsAsThePlainJoin(Fan));
}
