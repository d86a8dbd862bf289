// The node tree, node frames and local/absolute conversions.
#include "scene/Lines.h"
#include "scene/SceneNode.h"

#include <gtest/gtest.h>

namespace {

// Exercises the scene tree and the frame each node carries: ownership, moving between parents,
// direction and up, angles, and conversion between local and scene coordinates. Most checks set
// one property on a new node and compare the resulting vectors through ExpectVector, which looks
// at X, Y and Z but not W. A new node faces (0, 0, 1) with up (0, 1, 0), and the expected values
// are worked out from there. Conversions go through the whole chain of parents.
void ExpectVector(const TVector4f& v, float x, float y, float z, float tolerance = 1e-5f)
{
  EXPECT_NEAR(v.X, x, tolerance);
  EXPECT_NEAR(v.Y, y, tolerance);
  EXPECT_NEAR(v.Z, z, tolerance);
}

TEST(NodesTest, DeletingANodeTakesItOutOfItsParentWithItsChildren)
{
  TGLScene scene;
  TGLDummyCube* a = scene.Objects()->AddNewChild<TGLDummyCube>();
  TGLDummyCube* b = scene.Objects()->AddNewChild<TGLDummyCube>();
  a->AddNewChild<TGLLines>()->AddNewChild<TGLLines>();
  ASSERT_EQ(scene.Objects()->Count(), 2);
  // Deleting a node must also remove it from its parent's list, so b moves up to index 0.
  delete a;
  ASSERT_EQ(scene.Objects()->Count(), 1);
  EXPECT_EQ(scene.Objects()->Child(0), b);
}

TEST(NodesTest, AddingANodeElsewhereMovesItAndCyclesAreRefused)
{
  TGLScene scene;
  TGLDummyCube* a = scene.Objects()->AddNewChild<TGLDummyCube>();
  TGLDummyCube* b = scene.Objects()->AddNewChild<TGLDummyCube>();
  TGLLines* lines = a->AddNewChild<TGLLines>();
  // A node has one parent, so adding it to b takes it away from a.
  b->AddChild(lines);
  EXPECT_EQ(a->Count(), 0);
  EXPECT_EQ(lines->Parent(), b);
  lines->AddChild(b);  // b is an ancestor of lines
  EXPECT_EQ(b->Parent(), scene.Objects());
  EXPECT_EQ(lines->Root(), scene.Objects());
}

TEST(NodesTest, SerialIdsAreNeverReused)
{
  auto* first = new TGLDummyCube();
  // The id is read while the object still exists, since it cannot be asked after the delete.
  std::uint64_t id = first->SerialId();
  delete first;
  TGLDummyCube second;
  EXPECT_NE(second.SerialId(), id);
}

TEST(NodesTest, FrameRulesKeepAnOrthonormalFrame)
{
  struct Case {
    const char* Name;
    // Picks the setter that receives Value; Direction and Up are the frame expected afterwards.
    bool SetsUp;
    TVector4f Value;
    TVector4f Direction, Up;
  };
  // The vector being set is normalised and wins; the other one is made perpendicular to it. With
  // up (0, 1, 1), up becomes (0, 0.707, 0.707), and the direction (0, 0, 1) loses its part along
  // up, leaving (0, -0.5, 0.5), normalised to (0, -0.707, 0.707). A zero vector leaves the frame
  // as it was.
  const Case cases[] = {
      {"direction straight", false, VectorMake(0, 0, 5), VectorMake(0, 0, 1), VectorMake(0, 1, 0)},
      {"direction down x", false, VectorMake(2, 0, 0), VectorMake(1, 0, 0), VectorMake(0, 1, 0)},
      {"zero direction", false, VectorMake(0, 0, 0), VectorMake(0, 0, 1), VectorMake(0, 1, 0)},
      // A direction along the old up: the side comes from (0, 0, 1) x up.
      {"direction along up", false, VectorMake(0, 3, 0), VectorMake(0, 1, 0), VectorMake(0, 0, -1)},
      {"up tilted", true, VectorMake(0, 1, 1), VectorMake(0, -0.70710677f, 0.70710677f),
       VectorMake(0, 0.70710677f, 0.70710677f)},
      {"zero up", true, VectorMake(0, 0, 0), VectorMake(0, 0, 1), VectorMake(0, 1, 0)},
      // Up along the direction: side := (0, 0, 1) x up is zero too, so (1, 0, 0) x up.
      {"up along direction", true, VectorMake(0, 0, 1), VectorMake(1, 0, 0), VectorMake(0, 0, 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // The result depends on the frame before the call, so each case needs a new node.
    TGLDummyCube node;
    if (c.SetsUp)
      node.SetUp(c.Value);
    else
      node.SetDirection(c.Value);
    ExpectVector(node.Direction(), c.Direction.X, c.Direction.Y, c.Direction.Z);
    ExpectVector(node.Up(), c.Up.X, c.Up.Y, c.Up.Z);
    EXPECT_NEAR(VectorDot(node.Direction(), node.Up()), 0, 1e-6);
  }
}

TEST(NodesTest, TurnAngleTurnsByTheDifferenceAboutUp)
{
  TGLDummyCube node;
  node.SetTurnAngle(90);
  ExpectVector(node.Direction(), 1, 0, 0);
  node.SetTurnAngle(90);  // the same value again changes nothing
  ExpectVector(node.Direction(), 1, 0, 0);
  // Only the difference of 90 degrees from the last angle is applied, which takes x to -z.
  node.SetTurnAngle(180);
  ExpectVector(node.Direction(), 0, 0, -1);
  EXPECT_EQ(node.TurnAngle(), 180);
  node.SetTurnAngle(270);
  // The stored angle is wrapped: 270 - 360 = -90, while 180 stays as it is.
  EXPECT_EQ(node.TurnAngle(), -90);
  ExpectVector(node.Up(), 0, 1, 0);
}

TEST(NodesTest, RollTurnsUpAboutDirection)
{
  TGLDummyCube node;
  node.SetRollAngle(90);
  ExpectVector(node.Up(), -1, 0, 0);
  ExpectVector(node.Direction(), 0, 0, 1);
}

TEST(NodesTest, RotateAbsoluteTurnsAboutASceneAxis)
{
  TGLScene scene;
  TGLDummyCube* outer = scene.Objects()->AddNewChild<TGLDummyCube>();
  outer->SetTurnAngle(90);  // the outer frame's z is the scene's x
  TGLDummyCube* inner = outer->AddNewChild<TGLDummyCube>();
  inner->RotateAbsolute({0, 1, 0}, 90);
  // The inner direction was the scene's x; turned about the scene's y it becomes -z.
  ExpectVector(inner->AbsoluteDirection(), 0, 0, -1);
}

TEST(NodesTest, LocalAndAbsoluteConversionsAreInverse)
{
  TGLScene scene;
  TGLDummyCube* wei = scene.Objects()->AddNewChild<TGLDummyCube>();
  // The two vectors are perpendicular, -0.37 * 0.93 + 0.93 * 0.37 = 0, so setting up does not tilt
  // the direction just set.
  wei->SetDirection(0, -0.37f, 0.93f);
  wei->SetUp(0, 0.93f, 0.37f);
  TGLDummyCube* jin = wei->AddNewChild<TGLDummyCube>();
  jin->SetDirection(-0.5f, 0, 0.87f);
  // Turn, shift and scale are combined under a turned parent, so the way back has to undo all of
  // them.
  jin->Position = PointMake(1, 2, 3);
  jin->Scale = {2, 2, 2};
  TVector4f point = PointMake(0.5f, -1, 4);
  TVector4f absolute = jin->LocalToAbsolute(point);
  TVector4f back = jin->AbsoluteToLocal(absolute);
  ExpectVector(back, point.X, point.Y, point.Z, 1e-4f);
  EXPECT_NEAR(back.W, 1, 1e-6);
  // A direction is not moved by the translation.
  TVector4f direction = jin->LocalToAbsolute(VectorMake(1, 0, 0));
  EXPECT_NEAR(direction.W, 0, 1e-6);
  // Turning keeps the length of 1, and the scale doubles it.
  EXPECT_NEAR(VectorLength(direction), 2, 1e-4);
  // Position is given in the parent's frame, so the parent's conversion alone must yield the same
  // scene point.
  ExpectVector(jin->AbsolutePosition(), wei->LocalToAbsolute(PointMake(1, 2, 3)).X,
               wei->LocalToAbsolute(PointMake(1, 2, 3)).Y, wei->LocalToAbsolute(PointMake(1, 2, 3)).Z, 1e-5f);
  // The target is a scene point and has to be brought into the parent's frame before it can serve
  // as Position.
  jin->SetAbsolutePosition(PointMake(5, 6, 7));
  ExpectVector(jin->AbsolutePosition(), 5, 6, 7, 1e-4f);
}

TEST(NodesTest, AHiddenAncestorHidesTheNode)
{
  TGLScene scene;
  TGLDummyCube* group = scene.Objects()->AddNewChild<TGLDummyCube>();
  TGLLines* lines = group->AddNewChild<TGLLines>();
  EXPECT_TRUE(lines->VisibleInTree());
  group->Visible = false;
  EXPECT_FALSE(lines->VisibleInTree());
}

TEST(NodesTest, KindsAndChangeCounter)
{
  TGLLines lines;
  EXPECT_EQ(lines.Kind(), TGLNodeKind::Lines);
  EXPECT_NE(lines.As<TGLLines>(), nullptr);
  EXPECT_EQ(lines.As<TGLPipe>(), nullptr);
  unsigned before = lines.Changes();
  lines.AddNode(1, 2, 3);
  lines.SetNode(0, {4, 5, 6});
  lines.SetNode(5, {4, 5, 6});  // outside the list: nothing happens
  // The added node and the replaced one count once each; the ignored index 5 leaves the counter
  // alone.
  EXPECT_EQ(lines.Changes(), before + 2);
  EXPECT_EQ(lines.Node(0).AsAffineVector(), (TAffineVector{4, 5, 6}));
}

}  // namespace
