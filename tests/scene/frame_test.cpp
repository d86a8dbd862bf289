// The orientation value: the same rules as a node's (nodes_test.cpp covers them through the
// node), what non-finite input does, and handing a frame to a node.
#include "scene/Frame.h"
#include "scene/SceneNode.h"

#include <gtest/gtest.h>

#include <limits>

namespace {
const float NaN = std::numeric_limits<float>::quiet_NaN();
const float Inf = std::numeric_limits<float>::infinity();
}  // namespace

TEST(FrameTest, NonFiniteInputIsZeroOrNothing)
{
  TFrame F;
  F.SetDirection(VectorMake(1, 0, 0));
  F.SetTurnAngle(30);
  const TFrame Before = F;

  F.SetTurnAngle(NaN);  // an angle that is not finite changes nothing
  F.SetRollAngle(Inf);
  F.SetPitchAngle(-Inf);
  EXPECT_EQ(F, Before);

  F.SetUp(VectorMake(NaN, 1, 0));  // counts as zero: Up (0, 1, 0)
  EXPECT_EQ(F.Up(), VectorMake(0, 1, 0));
  F.SetDirection(VectorMake(0, Inf, 0));  // counts as zero: Direction (0, 0, 1)
  EXPECT_EQ(F.Direction(), VectorMake(0, 0, 1));
  EXPECT_EQ(F.Up(), VectorMake(0, 1, 0));
  EXPECT_FLOAT_EQ(F.TurnAngle(), 30);  // the remembered angle stays
}

TEST(FrameTest, ANodeTakesAFrameAsItIs)
{
  TFrame F;
  F.SetDirection(VectorMake(0, -1, 0));
  F.SetTurnAngle(45);
  TGLDummyCube Node;
  Node.SetFrame(F);
  EXPECT_EQ(Node.Frame(), F);
  EXPECT_EQ(Node.Direction(), F.Direction());
  EXPECT_EQ(Node.Up(), F.Up());
  EXPECT_EQ(Node.Right(), F.Right());
  EXPECT_FLOAT_EQ(Node.TurnAngle(), 45);

  // The same rules on the node and on the value give the same frame.
  TGLDummyCube Other;
  Other.SetDirection(VectorMake(0, -1, 0));
  Other.SetTurnAngle(45);
  EXPECT_EQ(Other.Frame(), F);
}
