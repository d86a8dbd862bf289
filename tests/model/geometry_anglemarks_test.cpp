// The shape of an angle mark: the sweep, taken through the scene's disk convention, starts on one
// ray, ends on the other and passes the bisector halfway, for acute, right, obtuse and reflex turns
// in the plane and in space; the right-angle square's corners; the figures without an angle.
#include "model/geometry/AngleMarks.h"

#include "scene/Frame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

using namespace Geometry;

namespace {

void ExpectNear(const TVec3& P, const TVec3& Q, double Tol = 1e-6)
{
  EXPECT_NEAR(P.X, Q.X, Tol);
  EXPECT_NEAR(P.Y, Q.Y, Tol);
  EXPECT_NEAR(P.Z, Q.Z, Tol);
}

TVec3 Unit(const TVec3& V) { return V / Length(V); }

// The direction at angle Degrees of a disk lying in Frame (Solids.h: from Up towards Right).
TVec3 DiskDirection(const TFrame& Frame, double Degrees)
{
  const double A = Degrees * std::numbers::pi / 180;
  return TVec3(Frame.Right()) * std::sin(A) + TVec3(Frame.Up()) * std::cos(A);
}

}  // namespace

TEST(AngleMarkGeometry, SweepCoversTheAngleBetweenTheRays)
{
  struct Case {
    const char* What;
    TVec3 A, Vertex, B;
    double Degrees;
  } Cases[] = {
      {"right angle, counter-clockwise from A", {1, 0, 0}, {0, 0, 0}, {0, 1, 0}, 90},
      {"right angle, clockwise from A", {0, 1, 0}, {0, 0, 0}, {1, 0, 0}, 90},
      // B lies 270 degrees counter-clockwise from A: the mark takes the angle of 90 degrees.
      {"reflex turn", {1, 0, 0}, {0, 0, 0}, {0, -1, 0}, 90},
      {"reflex turn, obtuse angle", {2, 1, 0}, {1, 1, 0}, {0, 0, 0}, 135},
      {"acute, off the origin", {4, 3, 0}, {2, 3, 0}, {3, 4, 0}, 45},
      {"tilted plane in space", {1, 0, 0}, {0, 0, 0}, {0, 1, 1}, 90},
      {"nearly straight", {1, 0, 0}, {0, 0, 0}, {-1, 0.01, 0}, 180 - std::atan(0.01) * 180 / std::numbers::pi},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.What);
    const std::optional<TAngleMarkFrame> F = AngleMarkFrame(C.A, C.Vertex, C.B);
    ASSERT_TRUE(F);
    EXPECT_NEAR(F->Degrees, C.Degrees, 1e-9);
    const TVec3 U1 = Unit(C.A - C.Vertex), U3 = Unit(C.B - C.Vertex);
    EXPECT_NEAR(Length(F->Normal), 1, 1e-12);
    EXPECT_NEAR(Dot(F->Normal, U1), 0, 1e-12);
    EXPECT_NEAR(Dot(F->Normal, U3), 0, 1e-12);

    // The disk frame the mark gives its ring and sector, swept by -Degrees from Up.
    TFrame Frame;
    Frame.SetDirection(F->Normal.ToVector4f());
    Frame.SetUp(F->Up.ToVector4f());
    ExpectNear(DiskDirection(Frame, 0), U3, 1e-6);
    ExpectNear(DiskDirection(Frame, -F->Degrees), U1, 1e-6);
    ExpectNear(DiskDirection(Frame, -F->Degrees / 2), F->Bisector, 1e-6);
    ExpectNear(F->Bisector, Unit(U1 + U3), 1e-12);
  }
}

TEST(AngleMarkGeometry, RightAngleSquareAndLabel)
{
  const TVec3 O{0, 0, 0};
  const std::optional<TAngleMarkFrame> Right = AngleMarkFrame({1, 0, 0}, O, {0, 1, 0});
  ASSERT_TRUE(Right);
  const TMarkSquare S = MarkSquare(O, *Right, 0.475);
  ExpectNear(S.First, {0.475 / 1.414, 0, 0});
  ExpectNear(S.Corner, {0.475 / std::sqrt(2.0), 0.475 / std::sqrt(2.0), 0});
  ExpectNear(S.Second, {0, 0.475 / 1.414, 0});
  EXPECT_NEAR(S.First.X, 0.336, 5e-4);
  ExpectNear(MarkLabelPlace(O, *Right, 0.475), TVec3{0.8, 0.8, 0} / std::sqrt(2.0));

  // A reflex turn: the square stands between the rays of the 90-degree angle, below the x axis.
  const TVec3 C{1, 1, 0};
  const std::optional<TAngleMarkFrame> Reflex = AngleMarkFrame({2, 1, 0}, C, {1, 0, 0});
  ASSERT_TRUE(Reflex);
  const TMarkSquare R = MarkSquare(C, *Reflex, 1.414);
  ExpectNear(R.First, {2, 1, 0});
  ExpectNear(R.Second, {1, 0, 0});
  ExpectNear(R.Corner, C + TVec3{1, -1, 0} * (1.414 / std::sqrt(2.0)));
}

TEST(AngleMarkGeometry, FiguresWithoutAnAngleHaveNoFrame)
{
  const double NaN = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* What;
    TVec3 A, Vertex, B;
  } Cases[] = {
      {"first point on the vertex", {1, 1, 0}, {1, 1, 0}, {0, 1, 0}},
      {"second point on the vertex", {1, 0, 0}, {2, 2, 2}, {2, 2, 2}},
      {"all three together", {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
      {"rays the same way", {1, 0, 0}, {0, 0, 0}, {3, 0, 0}},
      {"rays opposite", {1, 0, 0}, {0, 0, 0}, {-2, 0, 0}},
      {"within rounding of a line", {1, 0, 0}, {0, 0, 0}, {-1, 1e-7, 0}},
      {"a point that is not a number", {NaN, 0, 0}, {0, 0, 0}, {0, 1, 0}},
  };
  for (const Case& C : Cases)
    EXPECT_FALSE(AngleMarkFrame(C.A, C.Vertex, C.B)) << C.What;
}
