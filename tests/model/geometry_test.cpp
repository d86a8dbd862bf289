// The shared geometry: each solver against a table of ordinary and degenerate cases (parallel,
// tangent, coincident, collinear, zero directions), and the stated order of two solutions.
#include "model/geometry/Constructions.h"
#include "model/geometry/Intersections.h"
#include "model/geometry/Tolerances.h"
#include "model/geometry/Transforms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

using namespace Geometry;

namespace {

// Absolute, not relative, so it suits the small coordinates of these tables. The helpers below
// take it as their default; CircleAgainstCircle passes a looser one for its table.
constexpr double Tol = 1e-9;
const double NaN = std::numeric_limits<double>::quiet_NaN();

// EXPECT rather than ASSERT, so one wrong point reports each coordinate that is off instead of
// stopping at the first.
void ExpectNear(const TVec3& Actual, const TVec3& Expected, double Within = Tol)
{
  EXPECT_NEAR(Actual.X, Expected.X, Within);
  EXPECT_NEAR(Actual.Y, Expected.Y, Within);
  EXPECT_NEAR(Actual.Z, Expected.Z, Within);
}

// Takes the solvers' optional results; a plain TVec3 as the expected value converts to an
// optional. An empty result matches only an empty expectation, so "no solution" is checked as
// strictly as a point.
void ExpectNear(const std::optional<TVec3>& Actual, const std::optional<TVec3>& Expected, double Within = Tol)
{
  // Must be an ASSERT: once presence agrees, testing Expected alone makes both dereferences valid.
  // It leaves this helper only, so the calling test goes on with its next row.
  ASSERT_EQ(Actual.has_value(), Expected.has_value());
  if (Expected)
    ExpectNear(*Actual, *Expected, Within);
}

// Compares First with First and Second with Second, so a solver that finds the right two points in
// the wrong order fails. The callers rely on this to pin the stated order.
void ExpectPair(const std::optional<TPointPair>& Actual, const std::optional<TPointPair>& Expected,
                double Within = Tol)
{
  ASSERT_EQ(Actual.has_value(), Expected.has_value());
  if (!Expected)
    return;
  ExpectNear(Actual->First, Expected->First, Within);
  ExpectNear(Actual->Second, Expected->Second, Within);
}

// The order of the points matters: the direction runs from A to B, and swapping them swaps the two
// points of CircleLine and the sense of RotateAboutAxis.
TLine Through(const TVec3& A, const TVec3& B) { return TLine::Through(A, B); }

}  // namespace

TEST(GeometryTest, SinglesComeInAndGoBack)
{
  const TVector4f Stored = VectorMake(0.1f, -2.5f, 3, 1);
  const TVec3 V = Stored;
  // Compared with 0.1f widened to double, not with 0.1: the two differ, and the conversion must
  // keep the single's value exactly.
  EXPECT_EQ(V.X, static_cast<double>(0.1f));
  // Exact equality holds because float to double and back loses nothing. W is not one of the three
  // coordinates, so the caller passes it again; the next check shows that it is 0 when left out.
  EXPECT_EQ(V.ToVector4f(1), Stored);
  EXPECT_EQ(V.ToVector4f().W, 0);
  EXPECT_EQ(TVec3(AffineVectorMake(1, 2, 3)).ToAffine(), AffineVectorMake(1, 2, 3));
}

// The 1e-6 and 1e-4 rows bracket the tolerance from both sides, so it can move between them
// without breaking the test. The 1e-8 row shows why the rule must divide by the lengths: the cross
// product is just 1e-16, yet the sine of the angle is 1.
TEST(GeometryTest, ParallelRule)
{
  const struct {
    TVec3 A, B;
    bool Parallel;
  } Cases[] = {
      {{1, 0, 0}, {0, 1, 0}, false},
      {{1, 0, 0}, {-3, 0, 0}, true},          // opposite directions are parallel
      {{1, 0, 0}, {1, 1e-6, 0}, true},        // below the tolerance
      {{1, 0, 0}, {1, 1e-4, 0}, false},
      {{1e-8, 0, 0}, {0, 1e-8, 0}, false},    // relative: small vectors keep their angle
      {{0, 0, 0}, {0, 1, 0}, true},           // a zero direction is parallel to all
      {{NaN, 0, 0}, {0, 1, 0}, true},
  };
  // There are no row names here, so the message prints two coordinates to help find the failing
  // row.
  for (const auto& Case : Cases)
    EXPECT_EQ(AreParallel(Case.A, Case.B), Case.Parallel) << Case.A.X << " " << Case.B.Y;
  // Zero and NaN lengths both yield an empty result instead of a vector of NaNs, which matches the
  // rows above that count such directions as parallel.
  EXPECT_FALSE(Normalized({0, 0, 0}));
  EXPECT_FALSE(Normalized({NaN, 1, 0}));
  // The length is 5, so the result is 3/5 and 4/5.
  ExpectNear(Normalized({0, 3, 4}), TVec3{0, 0.6, 0.8});
}

TEST(GeometryTest, ClosestPointsOfTwoLines)
{
  const struct {
    const char* Name;
    TLine First, Second;
    // Both are set or both are empty in each row, which is why the loop tests the presence of
    // OnFirst alone.
    std::optional<TVec3> OnFirst, OnSecond;
  } Cases[] = {
      {"meeting", Through({0, 0, 0}, {1, 0, 0}), Through({0, 0, 0}, {0, 1, 0}), TVec3{0, 0, 0}, TVec3{0, 0, 0}},
      {"meeting off the origin", Through({-2, 1, 0}, {2, 1, 0}), Through({3, -5, 0}, {3, 7, 0}), TVec3{3, 1, 0},
       TVec3{3, 1, 0}},
      {"skew: the foot on each", Through({0, 0, 0}, {1, 0, 0}), Through({2, 0, 1}, {2, 1, 1}), TVec3{2, 0, 0},
       TVec3{2, 0, 1}},
      {"parallel", Through({0, 0, 0}, {1, 0, 0}), Through({0, 1, 0}, {5, 1, 0}), std::nullopt, std::nullopt},
      {"coincident", Through({0, 0, 0}, {1, 0, 0}), Through({3, 0, 0}, {-1, 0, 0}), std::nullopt, std::nullopt},
      {"zero length", Through({1, 1, 1}, {1, 1, 1}), Through({0, 0, 0}, {0, 1, 0}), std::nullopt, std::nullopt},
  };
  for (const auto& Case : Cases) {
    // Failures inside the helpers are reported at the helper's own lines, so this name is what
    // tells the rows apart.
    SCOPED_TRACE(Case.Name);
    const std::optional<TClosestPoints> R = ClosestPoints(Case.First, Case.Second);
    // Unlike the asserts in the helpers, this one stands in the test body: a mismatch ends the
    // whole test and the later rows are not run.
    ASSERT_EQ(R.has_value(), Case.OnFirst.has_value());
    if (!R)
      continue;
    ExpectNear(R->OnFirst, *Case.OnFirst);
    ExpectNear(R->OnSecond, *Case.OnSecond);
    // T1 and T2 are checked through At, not against numbers, so the table does not depend on how a
    // line scales its parameter. They must lead back to the same points on their own lines.
    ExpectNear(Case.First.At(R->T1), R->OnFirst);
    ExpectNear(Case.Second.At(R->T2), R->OnSecond);
  }
}

// The lines are intersected by their x and y alone and the result has z = 0. In the second row x =
// y and x + y = 2 give (1, 1), although there the first line is at z = 5 and the second at z = 1,
// so in space they do not touch. A line along z has no direction left once z is dropped and counts
// as having no solution.
TEST(GeometryTest, LinesMeetInTheXYPlane)
{
  const struct {
    TLine First, Second;
    std::optional<TVec3> Meet;
  } Cases[] = {
      {Through({0, 0, 0}, {2, 2, 0}), Through({0, 2, 0}, {2, 0, 0}), TVec3{1, 1, 0}},
      {Through({0, 0, 5}, {2, 2, 5}), Through({0, 2, -1}, {2, 0, 3}), TVec3{1, 1, 0}},  // z ignored
      {Through({0, 0, 0}, {1, 1, 0}), Through({0, 1, 0}, {1, 2, 0}), std::nullopt},     // parallel
      {Through({0, 0, 0}, {0, 0, 1}), Through({0, 1, 0}, {1, 2, 0}), std::nullopt},     // no xy direction
  };
  for (const auto& Case : Cases)
    ExpectNear(MeetInXY(Case.First, Case.Second), Case.Meet);
}

TEST(GeometryTest, LineAgainstPlane)
{
  // The normal has length 2 on purpose: the meeting point must not depend on the normal being a
  // unit vector.
  const TPlane Ground{{0, 0, 0}, {0, 0, 2}};
  const struct {
    const char* Name;
    TLine Line;
    TPlane Plane;
    // The line is infinite. In the slanted row it starts at z = 4 and falls by 1 per step of (1,
    // 1, -1), so it reaches the ground after four steps at (4, 4, 0), well past its second point.
    // A line lying in the plane has no single meeting point and is empty like a parallel one.
    std::optional<TVec3> Meet;
  } Cases[] = {
      {"across", Through({1, 2, 3}, {1, 2, 1}), Ground, TVec3{1, 2, 0}},
      {"slanted, beyond the segment", Through({0, 0, 4}, {1, 1, 3}), Ground, TVec3{4, 4, 0}},
      {"tilted plane", Through({0, 0, 0}, {1, 0, 0}), TPlane{{3, 0, 0}, {1, 1, 1}}, TVec3{3, 0, 0}},
      {"parallel", Through({0, 0, 1}, {1, 0, 1}), Ground, std::nullopt},
      {"lying in the plane", Through({0, 0, 0}, {1, 1, 0}), Ground, std::nullopt},
      {"no direction", Through({0, 0, 1}, {0, 0, 1}), Ground, std::nullopt},
      {"no normal", Through({0, 0, 1}, {0, 0, 2}), TPlane{{0, 0, 0}, {0, 0, 0}}, std::nullopt},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    ExpectNear(LinePlane(Case.Line, Case.Plane), Case.Meet);
  }
}

TEST(GeometryTest, PlaneThroughThreePoints)
{
  const std::optional<TPlane> P = PlaneThrough({0, 0, 0}, {1, 0, 0}, {1, 1, 0});
  ASSERT_TRUE(P);
  // The sign follows the order of the points: (1,0,0) x (1,1,0) = (0,0,1), so points running
  // counter-clockwise seen from +z give a normal towards +z.
  ExpectNear(P->Normal, {0, 0, 1});
  EXPECT_FALSE(PlaneThrough({0, 0, 0}, {1, 1, 1}, {2, 2, 2}));  // collinear
  EXPECT_FALSE(PlaneThrough({1, 2, 3}, {1, 2, 3}, {0, 0, 0}));  // coincident
}

TEST(GeometryTest, TwoPlanesShareALine)
{
  // The planes are z = 3 and x = 2, so the shared line runs along y through x = 2, z = 3.
  const std::optional<TLine> L = PlanePlane({{0, 0, 3}, {0, 0, 1}}, {{2, 0, 0}, {1, 0, 0}});
  ASSERT_TRUE(L);
  // Any point of the line would be a valid origin; pinning the one nearest the coordinate origin,
  // here y = 0, makes the result unique.
  ExpectNear(L->Origin, {2, 0, 3});  // nearest the origin
  // Normalized first, so the length of the direction is left open while its sign is fixed: the
  // first normal crossed with the second, (0,0,1) x (1,0,0) = (0,1,0).
  ExpectNear(*Normalized(L->Direction), {0, 1, 0});
  EXPECT_FALSE(PlanePlane({{0, 0, 0}, {0, 0, 1}}, {{0, 0, 5}, {0, 0, -2}}));  // parallel
  EXPECT_FALSE(PlanePlane({{0, 0, 0}, {0, 0, 1}}, {{0, 0, 0}, {0, 0, 1}}));   // coincident
  EXPECT_FALSE(PlanePlane({{0, 0, 0}, {0, 0, 0}}, {{0, 0, 0}, {0, 1, 0}}));   // no normal
}

TEST(GeometryTest, CircleAgainstLine)
{
  const TVec3 O{0, 0, 0};
  const struct {
    const char* Name;
    TLine Line;
    // How far the line's distance from the centre may differ from the radius and still count as
    // touching. At 5.01 or 4.99 with radius 5 the difference is 0.01, under 0.02, so both points
    // are the foot of the centre on the line, which is then not exactly on the circle. Without a
    // band, 5.01 is a miss.
    double Band;
    std::optional<TPointPair> Points;  // in the order of the line's direction
  } Cases[] = {
      {"secant", Through({-10, 3, 0}, {10, 3, 0}), 0, TPointPair{{-4, 3, 0}, {4, 3, 0}}},
      {"secant, the other way", Through({10, 3, 0}, {-10, 3, 0}), 0, TPointPair{{4, 3, 0}, {-4, 3, 0}}},
      {"vertical line upwards", Through({3, -1, 0}, {3, 1, 0}), 0, TPointPair{{3, -4, 0}, {3, 4, 0}}},
      {"vertical line downwards", Through({3, 1, 0}, {3, -1, 0}), 0, TPointPair{{3, 4, 0}, {3, -4, 0}}},
      {"through the centre", Through({0, 0, 0}, {1, 0, 0}), 0, TPointPair{{-5, 0, 0}, {5, 0, 0}}},
      {"tangent", Through({-1, 5, 0}, {1, 5, 0}), 0, TPointPair{{0, 5, 0}, {0, 5, 0}}},
      {"just outside, within the band", Through({-1, 5.01, 0}, {1, 5.01, 0}), 0.02, TPointPair{{0, 5.01, 0}, {0, 5.01, 0}}},
      {"just inside, within the band", Through({-1, 4.99, 0}, {1, 4.99, 0}), 0.02, TPointPair{{0, 4.99, 0}, {0, 4.99, 0}}},
      {"just outside, no band", Through({-1, 5.01, 0}, {1, 5.01, 0}), 0, std::nullopt},
      {"miss", Through({-1, 6, 0}, {1, 6, 0}), 0.02, std::nullopt},
      {"no direction", Through({0, 1, 0}, {0, 1, 0}), 0, std::nullopt},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    // For the secant rows the distance is 3 and the radius 5, so each point lies sqrt(25 - 9) = 4
    // from the foot of the centre. The rows with the line reversed expect the same points swapped.
    ExpectPair(CircleLine(O, 5, Case.Line, Case.Band), Case.Points);
  }
  // A negative radius must be refused explicitly, since its square would pass for that of a real
  // circle; NaN must not slip through the comparisons either.
  EXPECT_FALSE(CircleLine(O, -1, Through({0, 0, 0}, {1, 0, 0})));
  EXPECT_FALSE(CircleLine(O, NaN, Through({0, 0, 0}, {1, 0, 0})));
  // Radius 0 is still a circle: a line through its centre touches it in one point, returned twice.
  ExpectPair(CircleLine(O, 0, Through({0, 0, 0}, {1, 0, 0})), TPointPair{O, O});  // a point circle
}

TEST(GeometryTest, CircleAgainstCircle)
{
  const struct {
    const char* Name;
    TVec3 C1;
    double R1;
    TVec3 C2;
    double R2;
    // Measured on the gap between the circles. With radii 2 and 3 and centres 5.01 apart the gap
    // is 0.01, within 0.02, and the doubled point is placed at R1 from C1 on the line of centres,
    // at (2, 0, 0). At distance 6 the gap is 1 and there is no solution.
    double Band;
    std::optional<TPointPair> Points;  // First on the right of C1 -> C2 seen from +z
  } Cases[] = {
      {"two points", {0, 0, 0}, 5, {6, 0, 0}, 5, 0, TPointPair{{3, -4, 0}, {3, 4, 0}}},
      {"centres on a vertical line", {0, 0, 0}, 5, {0, 6, 0}, 5, 0, TPointPair{{4, 3, 0}, {-4, 3, 0}}},
      {"unequal radii", {0, 0, 0}, 5, {5, 0, 0}, 5 * std::sqrt(2.0), 0, TPointPair{{0, -5, 0}, {0, 5, 0}}},
      {"touching outside", {0, 0, 0}, 2, {5, 0, 0}, 3, 0, TPointPair{{2, 0, 0}, {2, 0, 0}}},
      {"touching inside", {0, 0, 0}, 5, {2, 0, 0}, 3, 0, TPointPair{{5, 0, 0}, {5, 0, 0}}},
      {"touching inside the smaller", {0, 0, 0}, 3, {-2, 0, 0}, 5, 0, TPointPair{{3, 0, 0}, {3, 0, 0}}},
      {"nearly touching, within the band", {0, 0, 0}, 2, {5.01, 0, 0}, 3, 0.02, TPointPair{{2, 0, 0}, {2, 0, 0}}},
      {"apart", {0, 0, 0}, 2, {6, 0, 0}, 3, 0.02, std::nullopt},
      {"one inside the other", {0, 0, 0}, 5, {1, 0, 0}, 1, 0, std::nullopt},
      {"concentric", {1, 1, 0}, 5, {1, 1, 0}, 3, 0, std::nullopt},
      {"coincident", {1, 1, 0}, 5, {1, 1, 0}, 5, 0, std::nullopt},
      {"negative radius", {0, 0, 0}, -5, {6, 0, 0}, 5, 0, std::nullopt},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    // In the first row the chord crosses halfway between the centres, at x = 3, and the points lie
    // sqrt(25 - 9) = 4 to each side; the right of +x seen from +z is -y, so (3, -4) comes first.
    // The wider tolerance allows for touching circles, where a root taken near zero turns a
    // rounding error of 1e-16 into about 1e-8.
    ExpectPair(CircleCircle(Case.C1, Case.R1, Case.C2, Case.R2, {0, 0, 1}, Case.Band), Case.Points, 1e-6);
  }
  // In the plane y = 0 seen from -y.
  ExpectPair(CircleCircle({0, 0, 0}, 5, {6, 0, 0}, 5, {0, -1, 0}), TPointPair{{3, 0, -4}, {3, 0, 4}});
  // Both circles lie in one plane, so its normal cannot point along the line joining the centres.
  EXPECT_FALSE(CircleCircle({0, 0, 0}, 5, {6, 0, 0}, 5, {1, 0, 0}));  // the normal along the centres
}

TEST(GeometryTest, FeetOfPerpendiculars)
{
  const TLine XAxis = Through({0, 0, 0}, {1, 0, 0});
  ExpectNear(FootOnLine({1, 2, 3}, XAxis), TVec3{1, 0, 0});
  ExpectNear(FootOnLine({7, 2, 3}, XAxis), TVec3{7, 0, 0});  // beyond the segment: on the infinite line
  ExpectNear(FootOnLine({1, 1, 0}, Through({0, 0, 0}, {2, 2, 0})), TVec3{1, 1, 0});
  // A line through one point twice has no direction, so the foot is empty and not that point.
  EXPECT_FALSE(FootOnLine({1, 2, 3}, Through({1, 1, 1}, {1, 1, 1})));

  // Dereferenced without a check: the three points are fixed and not collinear, so a plane exists.
  const TPlane Ground = *PlaneThrough({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
  ExpectNear(FootOnPlane({0, 0, 5}, Ground), TVec3{0, 0, 0});
  ExpectNear(FootOnPlane({2, 3, -4}, Ground), TVec3{2, 3, 0});
  // The normal has length sqrt(3), so the offset must be divided by its square: (1,1,1) . (1,1,1)
  // = 3, and 3/3 of the normal is taken off, which leaves the origin. Skipping the division would
  // land at (-2, -2, -2).
  ExpectNear(FootOnPlane({1, 1, 1}, {{0, 0, 0}, {1, 1, 1}}), TVec3{0, 0, 0});
  EXPECT_FALSE(FootOnPlane({0, 0, 5}, {{0, 0, 0}, {0, 0, 0}}));
}

TEST(GeometryTest, Reflections)
{
  // Twice the centre minus the point: (2 - 3, 2 - 1). There is no degenerate centre, so the result
  // is a plain vector, while the reflections below can be empty.
  ExpectNear(ReflectInPoint({3, 1, 0}, {1, 1, 0}), {-1, 1, 0});
  ExpectNear(ReflectInPoint({3, 2, 0}, {1, 0, 0}), {-1, -2, 0});
  ExpectNear(ReflectInLine({3, 1, 0}, Through({0, 0, 0}, {1, 0, 0})), TVec3{3, -1, 0});
  ExpectNear(ReflectInLine({1, 0, 5}, Through({0, 0, 0}, {0, 0, 1})), TVec3{-1, 0, 5});  // half a turn
  // Reflection in the line y = x swaps x and y.
  ExpectNear(ReflectInLine({2, 0, 0}, Through({0, 0, 0}, {1, 1, 0})), TVec3{0, 2, 0});
  EXPECT_FALSE(ReflectInLine({1, 0, 0}, Through({0, 0, 0}, {0, 0, 0})));
  // The plane is z = 1 and the point is 2 above it, so its image is 2 below, at z = -1.
  ExpectNear(ReflectInPlane({1, 2, 3}, {{0, 0, 1}, {0, 0, 1}}), TVec3{1, 2, -1});
  EXPECT_FALSE(ReflectInPlane({1, 2, 3}, {{0, 0, 1}, {0, 0, 0}}));
}

TEST(GeometryTest, Rotations)
{
  const struct {
    TVec3 P, Centre;
    // Positive degrees turn counter-clockwise seen from +z. Scale multiplies the distance from the
    // centre: 2 turned by 90 with scale 0.5 ends at distance 1.
    double Degrees, Scale;
    TVec3 Image;
  } InPlane[] = {
      {{2, 0, 0}, {0, 0, 0}, 90, 1, {0, 2, 0}},
      {{2, 0, 0}, {0, 0, 0}, 90, 0.5, {0, 1, 0}},
      {{2, 0, 7}, {1, 0, 3}, 180, 1, {0, 0, 7}},  // z is the point's
      {{2, 0, 0}, {0, 0, 0}, -90, 1, {0, -2, 0}},
      {{2, 0, 0}, {0, 0, 0}, 30, 0, {0, 0, 0}},   // scale 0 collapses onto the centre
  };
  for (const auto& Case : InPlane)
    ExpectNear(RotateInXY(Case.P, Case.Centre, Case.Degrees, Case.Scale), Case.Image);

  // Here the sense follows the right hand along the axis, so reversing the axis reverses the turn.
  // An axis of zero length gives no image. The 180 degree row has its axis at x = 1, away from the
  // origin, so the axis position must be taken off and added back.
  const struct {
    TVec3 P;
    TLine Axis;
    double Degrees;
    std::optional<TVec3> Image;
  } InSpace[] = {
      {{1, 0, 0}, Through({0, 0, 0}, {0, 0, 1}), 90, TVec3{0, 1, 0}},
      {{1, 0, 0}, Through({0, 0, 1}, {0, 0, 0}), 90, TVec3{0, -1, 0}},  // the axis the other way
      {{0, 1, 0}, Through({0, 0, 0}, {2, 0, 0}), 90, TVec3{0, 0, 1}},
      {{2, 0, 5}, Through({1, 0, 0}, {1, 0, 3}), 180, TVec3{0, 0, 5}},
      {{1, 1, 1}, Through({0, 0, 0}, {1, 1, 1}), 77, TVec3{1, 1, 1}},    // on the axis
      {{1, 0, 0}, Through({0, 0, 0}, {0, 0, 0}), 90, std::nullopt},
  };
  for (const auto& Case : InSpace)
    ExpectNear(RotateAboutAxis(Case.P, Case.Axis, Case.Degrees), Case.Image);
}

TEST(GeometryTest, CircleThroughThreePoints)
{
  const struct {
    const char* Name;
    TVec3 A, B, C;
    // The normal is opposite to (B - A) x (C - A): seen from its tip, A, B, C run clockwise. In
    // the first row that cross product has z = -2 and the expected normal is +z. NormalOf uses the
    // other sign, so the two cannot be exchanged.
    std::optional<TCircle> Circle;
  } Cases[] = {
      {"right half", {0, 1, 0}, {1, 0, 0}, {0, -1, 0}, TCircle{{0, 0, 0}, 1, {0, 0, 1}}},
      {"left half: the normal flips", {0, 1, 0}, {-1, 0, 0}, {1, 0, 0}, TCircle{{0, 0, 0}, 1, {0, 0, -1}}},
      {"off the origin", {1, 2, 3}, {3, 2, 3}, {1, 4, 3}, TCircle{{2, 3, 3}, std::sqrt(2.0), {0, 0, -1}}},
      {"in space", {2, 0, 0}, {0, 2, 0}, {0, 0, 2}, TCircle{{2.0 / 3, 2.0 / 3, 2.0 / 3}, std::sqrt(8.0 / 3),
                                                          {-1 / std::sqrt(3.0), -1 / std::sqrt(3.0), -1 / std::sqrt(3.0)}}},
      {"collinear", {0, 0, 0}, {1, 1, 0}, {3, 3, 0}, std::nullopt},
      {"two coincide", {0, 0, 0}, {0, 0, 0}, {3, 3, 0}, std::nullopt},
      {"all coincide", {1, 1, 1}, {1, 1, 1}, {1, 1, 1}, std::nullopt},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    // Off the origin the angle at A is right, so the centre is the midpoint of B and C and the
    // radius sqrt(2). In space the centre is the mean of the points, at distance sqrt(16/9 + 4/9 +
    // 4/9) = sqrt(8/3).
    const std::optional<TCircle> R = CircleThrough(Case.A, Case.B, Case.C);
    ASSERT_EQ(R.has_value(), Case.Circle.has_value());
    if (!R)
      continue;
    ExpectNear(R->Centre, Case.Circle->Centre);
    EXPECT_NEAR(R->Radius, Case.Circle->Radius, Tol);
    ExpectNear(R->Normal, Case.Circle->Normal);
  }
}

TEST(GeometryTest, AngleBisectors)
{
  const struct {
    const char* Name;
    TVec3 A, Vertex, B;
    // Present or empty independently of each other: a vertex on A or B leaves no angle to bisect,
    // yet the point on the chord still exists.
    std::optional<TVec3> Direction, OnChord;
  } Cases[] = {
      {"right angle", {4, 0, 0}, {0, 0, 0}, {0, 2, 0}, TVec3{1 / std::sqrt(2.0), 1 / std::sqrt(2.0), 0},
       TVec3{4.0 / 3, 4.0 / 3, 0}},
      {"in space", {0, 0, 3}, {0, 0, 0}, {0, 3, 0}, TVec3{0, 1 / std::sqrt(2.0), 1 / std::sqrt(2.0)}, TVec3{0, 1.5, 1.5}},
      {"straight angle: the perpendicular", {2, 0, 0}, {0, 0, 0}, {-1, 0, 0}, TVec3{0, 1, 0}, TVec3{0, 0, 0}},
      {"straight angle along z", {0, 0, 1}, {0, 0, 0}, {0, 0, -1}, std::nullopt, TVec3{0, 0, 0}},
      {"vertex on A", {1, 1, 0}, {1, 1, 0}, {3, 1, 0}, std::nullopt, TVec3{1, 1, 0}},
      {"vertex on B", {1, 1, 0}, {3, 1, 0}, {3, 1, 0}, std::nullopt, TVec3{3, 1, 0}},
      {"all three coincide", {1, 1, 0}, {1, 1, 0}, {1, 1, 0}, std::nullopt, std::nullopt},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    ExpectNear(BisectorDirection(Case.A, Case.Vertex, Case.B), Case.Direction);
    // The point divides the chord in the ratio of the sides. With sides 4 and 2 it is A + 4/6 of
    // (B - A) = (4/3, 4/3, 0). A side of length 0 puts it on that end, and two such sides leave no
    // ratio, hence empty. For the straight angle, the direction above is that of A turned 90
    // degrees in the xy plane, so one along z has none.
    ExpectNear(BisectorOnChord(Case.A, Case.Vertex, Case.B), Case.OnChord);
  }
}

TEST(GeometryTest, Normals)
{
  ExpectNear(NormalOf({0, 0, 0}, {1, 0, 0}, {0, 1, 0}), TVec3{0, 0, 1});
  ExpectNear(NormalOf({0, 0, 0}, {0, 1, 0}, {1, 0, 0}), TVec3{0, 0, -1});
  // The cross product is (0,3,0) x (0,0,4) = (12,0,0), so this row also shows that the result is
  // brought to unit length.
  ExpectNear(NormalOf({0, 0, 5}, {0, 3, 5}, {0, 0, 9}), TVec3{1, 0, 0});
  EXPECT_FALSE(NormalOf({0, 0, 0}, {1, 1, 1}, {2, 2, 2}));
  EXPECT_FALSE(NormalOf({0, 0, 0}, {0, 0, 0}, {2, 2, 2}));

  const struct {
    const char* Name;
    // Corners are the single precision type, while the normal is compared in double.
    std::vector<TAffineVector> Corners;
    std::optional<TVec3> Normal;
  } Polygons[] = {
      {"square", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, TVec3{0, 0, 1}},
      {"first three collinear", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 0, 1}}, TVec3{0, -1, 0}},
      {"a repeated corner", {{0, 0, 0}, {0, 0, 0}, {0, 1, 0}, {0, 0, 1}}, TVec3{1, 0, 0}},
      {"all in a line", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, std::nullopt},
      {"two corners", {{0, 0, 0}, {1, 0, 0}}, std::nullopt},
      {"none", {}, std::nullopt},
  };
  for (const auto& Case : Polygons) {
    SCOPED_TRACE(Case.Name);
    // The first three corners may be collinear or repeated, so later corners have to count too:
    // with (0, 0, 1) as the fourth corner the normal is (1,0,0) x (0,0,1) = (0,-1,0). Fewer than
    // three corners, or all in a line, give none.
    ExpectNear(PolygonNormal(Case.Corners), Case.Normal);
  }
}

TEST(GeometryTest, CircleSampling)
{
  // Angle 0 at Up, 90 at Right.
  const TVec3 Right{1, 0, 0}, Up{0, 1, 0};
  ExpectNear(CirclePoint({1, 1, 0}, Right, Up, 2, 0), {1, 3, 0});
  ExpectNear(CirclePoint({1, 1, 0}, Right, Up, 2, 90), {3, 1, 0});
  ExpectNear(CirclePoint({1, 1, 0}, Right, Up, 2, -90), {-1, 1, 0});

  std::vector<TVec3> Points;
  // The arguments after the radius are the start, the sweep and the number of steps; the sweep is
  // not an end angle. From 90 over 180 in 4 steps gives 90, 135, 180, 225 and 270, five points
  // because both ends are included.
  SampleArc({0, 0, 0}, Right, Up, 1, 90, 180, 4, [&](const TVec3& P) { Points.push_back(P); });
  ASSERT_EQ(Points.size(), 5u);
  ExpectNear(Points.front(), {1, 0, 0});
  ExpectNear(Points[2], {0, -1, 0});
  ExpectNear(Points.back(), {-1, 0, 0});

  // The callback appends, so the first arc's points must go before the second is counted.
  Points.clear();
  SampleArc({0, 0, 0}, Right, Up, 1, 0, -90, 2, [&](const TVec3& P) { Points.push_back(P); });
  ASSERT_EQ(Points.size(), 3u);
  ExpectNear(Points.back(), {-1, 0, 0});  // a negative sweep runs the other way

  // Shared by both calls below: with zero or negative steps the callback must not run at all, not
  // even for the start point.
  int Count = 0;
  SampleArc({0, 0, 0}, Right, Up, 1, 0, 360, 0, [&](const TVec3&) { ++Count; });
  SampleArc({0, 0, 0}, Right, Up, 1, 0, 360, -3, [&](const TVec3&) { ++Count; });
  EXPECT_EQ(Count, 0);
}
