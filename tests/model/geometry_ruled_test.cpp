// Surfaces swept by segments: the point at a fraction of a run of samples, the fan of a point and
// a curve, the strip of two curves of different sample counts, and the counts that build nothing.
#include "model/geometry/RuledSurfaces.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

using namespace Geometry;

namespace {

// Count + 1 samples of the circle of Radius about (0, 0, Z) in the plane z = Z, from +x
// anticlockwise.
std::vector<TVec3> Circle(int Count, double Radius, double Z = 0)
{
  std::vector<TVec3> S;
  for (int I = 0; I <= Count; ++I) {
    const double A = 2 * std::numbers::pi * I / Count;
    S.push_back({Radius * std::cos(A), Radius * std::sin(A), Z});
  }
  return S;
}

// Count + 1 samples of the segment from A to B.
std::vector<TVec3> Segment(const TVec3& A, const TVec3& B, int Count)
{
  std::vector<TVec3> S;
  for (int I = 0; I <= Count; ++I)
    S.push_back(Lerp(A, B, static_cast<double>(I) / Count));
  return S;
}

testing::AssertionResult Near(const TVec3& A, const TVec3& B, double Tolerance = 1e-12)
{
  if (Distance(A, B) <= Tolerance)
    return testing::AssertionSuccess();
  return testing::AssertionFailure() << "(" << A.X << ", " << A.Y << ", " << A.Z << ") is not (" << B.X << ", " << B.Y
                                     << ", " << B.Z << ")";
}

}  // namespace

TEST(GeometryRuledTest, DivisionPointOfARunOfSamples)
{
  const std::vector<TVec3> Run{{0, 0, 0}, {2, 0, 0}, {2, 4, 0}};
  struct Case {
    const char* What;
    int K, Divisions;
    TVec3 P;
  } Cases[] = {
      {"the first sample", 0, 4, {0, 0, 0}},
      {"the last sample", 4, 4, {2, 4, 0}},
      {"a whole sample", 2, 4, {2, 0, 0}},
      {"between samples", 1, 4, {1, 0, 0}},
      {"between the last two", 7, 8, {2, 3, 0}},
      {"a twentieth", 1, 20, {0.2, 0, 0}},
      {"below 0 counts as 0", -1, 4, {0, 0, 0}},
      {"above the divisions counts as the last", 9, 4, {2, 4, 0}},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.What);
    const std::optional<TVec3> P = DivisionPoint(Run, C.K, C.Divisions);
    ASSERT_TRUE(P);
    EXPECT_TRUE(Near(*P, C.P));
  }
  // Samples 0, 12, 24 ... of 121 exactly, never a blend of a neighbour.
  std::vector<TVec3> Long;
  for (int I = 0; I <= 120; ++I)
    Long.push_back({double(I), double(I * I), 0});
  for (int K = 0; K <= 10; ++K)
    EXPECT_EQ(*DivisionPoint(Long, K, 10), Long[12 * K]) << K;
  EXPECT_FALSE(DivisionPoint(std::vector<TVec3>{{1, 1, 1}}, 1, 2));
  EXPECT_FALSE(DivisionPoint({}, 0, 1));
  EXPECT_FALSE(DivisionPoint(Run, 0, 0));
}

TEST(GeometryRuledTest, AFanOfAPointOverACircleTakesEveryTwelfthSample)
{
  // 121 samples, 10 divisions: the rim at samples 0, 12, 24, ... 120; the apex above the centre.
  const std::vector<TVec3> Rim = Circle(120, 2);
  const TVec3 Apex{0, 0, 3};
  const TRuledMesh Mesh = RuledFan(Apex, Rim, 10);
  ASSERT_EQ(Mesh.Vertices.size(), 12u);
  ASSERT_EQ(Mesh.Normals.size(), 12u);
  ASSERT_EQ(Mesh.RulingEnds.size(), 22u);
  EXPECT_TRUE(Near(Mesh.Vertices[0], Apex));
  for (int K = 0; K <= 10; ++K) {
    EXPECT_TRUE(Near(Mesh.Vertices[K + 1], Rim[12 * K])) << K;
    EXPECT_TRUE(Near(Mesh.RulingEnds[2 * K], Apex)) << K;
    EXPECT_TRUE(Near(Mesh.RulingEnds[2 * K + 1], Rim[12 * K])) << K;
  }
  // The apex's normal is the cone's axis; a rim normal stands across its ruling and leans out
  // from the axis and up (between neighbours, where the chord is the circle's tangent, at the
  // cone's half-angle: tan = 2 / 3).
  EXPECT_TRUE(Near(Mesh.Normals[0], {0, 0, 1}, 1e-9));
  for (int K = 1; K <= 11; ++K) {
    const TVec3& N = Mesh.Normals[K];
    EXPECT_NEAR(Length(N), 1, 1e-12);
    EXPECT_NEAR(Dot(N, Mesh.Vertices[K] - Apex), 0, 1e-9) << K;
    EXPECT_GT(N.Z, 0) << K;
    EXPECT_GT(Dot(N, Mesh.Vertices[K]), 0) << K;
    if (K > 1 && K < 11)
      EXPECT_NEAR(N.Z, 2 / std::sqrt(13.0), 1e-9) << K;
  }
}

TEST(GeometryRuledTest, AStripJoinsEqualFractionsOfCurvesOfDifferentCounts)
{
  // A segment of 5 samples below one of 9, both along x from 0 to 4: every ruling is vertical.
  const std::vector<TVec3> Low = Segment({0, 0, 0}, {4, 0, 0}, 4), High = Segment({0, 2, 0}, {4, 2, 0}, 8);
  const TRuledMesh Mesh = RuledStrip(Low, High, 8);
  ASSERT_EQ(Mesh.Vertices.size(), 18u);
  for (int K = 0; K <= 8; ++K) {
    EXPECT_TRUE(Near(Mesh.Vertices[2 * K], {K * 0.5, 0, 0})) << K;
    EXPECT_TRUE(Near(Mesh.Vertices[2 * K + 1], {K * 0.5, 2, 0})) << K;
    // (B - A) x along: (0, 2, 0) x (+x) turns towards -z, as the strip's triangles do.
    EXPECT_TRUE(Near(Mesh.Normals[2 * K], {0, 0, -1})) << K;
    EXPECT_TRUE(Near(Mesh.Normals[2 * K + 1], {0, 0, -1})) << K;
  }
  EXPECT_EQ(Mesh.RulingEnds, Mesh.Vertices);

  // Two anticlockwise circles one above the other: a cylinder band; (up) x (anticlockwise) turns
  // every normal towards the axis.
  const TRuledMesh Band = RuledStrip(Circle(120, 1, 0), Circle(36, 1, 2), 12);
  ASSERT_EQ(Band.Vertices.size(), 26u);
  for (std::size_t I = 0; I < Band.Vertices.size(); ++I) {
    const TVec3 Out{Band.Vertices[I].X, Band.Vertices[I].Y, 0};
    const bool End = I < 2 || I + 2 >= Band.Vertices.size();  // one-sided chords lean along the circle
    EXPECT_TRUE(End ? Dot(Band.Normals[I], -Out) > 0.95 : Near(Band.Normals[I], -Out, 1e-9)) << I;
    EXPECT_NEAR(Band.Vertices[I].Z, I % 2 ? 2 : 0, 1e-12);
  }
}

TEST(GeometryRuledTest, CountsAndCurvesThatBuildNothing)
{
  const std::vector<TVec3> Rim = Circle(8, 1), One{{1, 0, 0}};
  const double Inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* What;
    TRuledMesh Mesh;
  } Cases[] = {
      {"no divisions", RuledFan({0, 0, 1}, Rim, 0)},
      {"a negative count", RuledStrip(Rim, Rim, -1)},
      {"a rim without samples", RuledFan({0, 0, 1}, {}, 10)},
      {"a rim of one sample", RuledFan({0, 0, 1}, One, 10)},
      {"a second curve of one sample", RuledStrip(Rim, One, 10)},
      {"a first curve without samples", RuledStrip({}, Rim, 10)},
      {"an apex that is not finite", RuledFan({Inf, 0, 0}, Rim, 4)},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.What);
    EXPECT_TRUE(C.Mesh.Empty());
    EXPECT_TRUE(C.Mesh.Normals.empty());
    EXPECT_TRUE(C.Mesh.RulingEnds.empty());
  }
  // A count from a document beyond the bound is built with the bound.
  EXPECT_EQ(RuledFan({0, 0, 1}, Rim, 1 << 30).Vertices.size(), std::size_t(MaxRuledDivisions) + 2);
  // A curve joined to itself: rulings of no length, every normal (0, 0, 1), no number lost.
  const TRuledMesh Itself = RuledStrip(Rim, Rim, 4);
  ASSERT_EQ(Itself.Vertices.size(), 10u);
  for (const TVec3& N : Itself.Normals)
    EXPECT_EQ(N, (TVec3{0, 0, 1}));
  // An apex on the rim: its ruling has no length, so that vertex takes (0, 0, 1).
  const TRuledMesh OnRim = RuledFan(Rim[0], Segment({1, 0, 0}, {1, 1, 1}, 2), 2);
  ASSERT_EQ(OnRim.Vertices.size(), 4u);
  EXPECT_TRUE(Near(OnRim.Normals[1], {0, 0, 1}));
}
