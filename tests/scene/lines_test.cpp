// Drawn paths of node lists and the grid's lines.
#include "scene/Lines.h"

#include <gtest/gtest.h>

namespace {

// Checks node lists, sampling scales and grids without a window by reading the points they hand
// out for drawing. ThreeNodes fills a list with one bent path of three nodes, the tests take its
// DrawnPath, and PassesThrough looks for a node among the path points. It allows a distance of
// 1e-4 because curve points are computed floats. Colours, copies and grid segments are read back
// the same way, with expected counts worked out from nodes, divisions and steps.
bool PassesThrough(const QList<TGLNodesObject::TPathPoint>& path, TAffineVector p)
{
  for (const auto& point : path)
    if (VectorDistance(point.P, p) < 1e-4f)
      return true;
  return false;
}

// Nodes (0, 0), (1, 1), (2, 0) with 32 divisions.
void ThreeNodes(TGLLines& lines, TLineSplineMode mode)
{
  // The nodes are appended, so the list has to arrive empty for the point counts below to hold.
  lines.SplineMode = mode;
  lines.Division = 32;
  for (TAffineVector p : {TAffineVector{0, 0, 0}, TAffineVector{1, 1, 0}, TAffineVector{2, 0, 0}})
    lines.AddNode(p);
}

TEST(LinesTest, ACubicSplinePassesThroughEveryNode)
{
  TGLLines lines;
  ThreeNodes(lines, TLineSplineMode::lsmCubicSpline);
  auto path = lines.DrawnPath();
  // Two spans of 32 steps share the middle node, which counts once: 65 points.
  EXPECT_EQ(path.size(), 2 * 32 + 1);
  for (const TGLLinesNode& node : lines.Nodes())
    EXPECT_TRUE(PassesThrough(path, node.AsAffineVector()));
}

TEST(LinesTest, ABezierCurvePassesThroughItsEndsOnlyAndItsMiddleIsTheAverage)
{
  TGLLines lines;
  ThreeNodes(lines, TLineSplineMode::lsmBezierSpline);
  auto path = lines.DrawnPath();
  // One curve spans all three nodes, so 32 steps give 33 points, not 65.
  ASSERT_EQ(path.size(), 33);
  EXPECT_TRUE(PassesThrough(path, {0, 0, 0}));
  EXPECT_TRUE(PassesThrough(path, {2, 0, 0}));
  EXPECT_FALSE(PassesThrough(path, {1, 1, 0}));
  // Point 16 of 32 is the parameter 0.5, where the nodes weigh 1/4, 1/2 and 1/4: x = 0.5 * 1 +
  // 0.25 * 2 = 1 and y = 0.5 * 1 = 0.5.
  EXPECT_NEAR(path[16].P.X, 1, 1e-5);
  EXPECT_NEAR(path[16].P.Y, 0.5, 1e-5);
}

TEST(LinesTest, PathsByMode)
{
  struct Case {
    TLineSplineMode Mode;
    int Points;
  };
  // A loop repeats its first node as a fourth point, and points mode has no path.
  for (Case c : {Case{TLineSplineMode::lsmLines, 3}, Case{TLineSplineMode::lsmLoop, 4},
                 Case{TLineSplineMode::lsmSegments, 3}, Case{TLineSplineMode::lsmPoints, 0}}) {
    TGLLines lines;
  ThreeNodes(lines, c.Mode);
    EXPECT_EQ(lines.DrawnPath().size(), c.Points) << static_cast<int>(c.Mode);
  }
  TGLLines loop;
  ThreeNodes(loop, TLineSplineMode::lsmLoop);
  EXPECT_EQ(loop.DrawnPath().last().P, (TAffineVector{0, 0, 0}));
}

TEST(LinesTest, NodeColoursTakeTheNodeColourAtCreationAndInterpolateAlongSplines)
{
  TGLLines lines;
  lines.NodeColor = ColorMake(1, 0, 0);
  lines.AddNode(0, 0, 0);
  lines.AddNode({1, 0, 0}, ColorMake(0, 0, 1));
  lines.AddNode(2, 0, 0);
  EXPECT_EQ(lines.Node(0).Color, ColorMake(1, 0, 0));
  EXPECT_EQ(lines.Node(1).Color, ColorMake(0, 0, 1));
  lines.SplineMode = TLineSplineMode::lsmCubicSpline;
  // Two steps per span make path[1] the midpoint between the red and the blue node, hence 0.5 of
  // each.
  lines.Division = 2;
  auto path = lines.DrawnPath();
  ASSERT_EQ(path.size(), 5);
  EXPECT_NEAR(path[1].Color.X, 0.5, 1e-6);
  EXPECT_NEAR(path[1].Color.Z, 0.5, 1e-6);
}

TEST(LinesTest, AssignNodesCopiesPositionsAndColours)
{
  TGLLines source;
  ThreeNodes(source, TLineSplineMode::lsmLines);
  source.SetNodeColor(2, ColorMake(0, 1, 0));
  TGLLines copy;
  copy.AssignNodes(source);
  ASSERT_EQ(copy.NodeCount(), 3);
  EXPECT_EQ(copy.Node(2).Color, ColorMake(0, 1, 0));
  copy.ClearNodes();
  EXPECT_EQ(copy.NodeCount(), 0);
  EXPECT_EQ(source.NodeCount(), 3);
}

TEST(LinesTest, SamplingScaleSamples)
{
  EXPECT_EQ((TGLSamplingScale{-10, 10, 1}.Samples().size()), 21);
  // 13.2 / 0.5 = 26.4, so 26 whole steps fit and give 27 samples.
  EXPECT_EQ((TGLSamplingScale{-6.5f, 6.7f, 0.5f}.Samples().size()), 27);
  EXPECT_TRUE((TGLSamplingScale{0, 1, 0}.Samples().isEmpty()));
  EXPECT_TRUE((TGLSamplingScale{1, 0, 1}.Samples().isEmpty()));
  // The count is capped at 10000, whatever the range asks for.
  EXPECT_EQ((TGLSamplingScale{0, 1e9f, 1}.Samples().size()), 10000);
}

TEST(LinesTest, GridLinesLieInThePlaneOfItsParts)
{
  TGLXYZGrid grid;
  grid.XSamplingScale = grid.YSamplingScale = grid.ZSamplingScale = {-10, 10, 1};
  grid.Parts = gpX | gpZ;
  QList<TAffineVector> segments = grid.Segments();
  // Two end points for each of 21 lines in both directions make 84.
  EXPECT_EQ(segments.size(), 2 * (21 + 21));
  for (const TAffineVector& p : segments)
    EXPECT_EQ(p.Y, 0);
  grid.Parts = gpX | gpY;
  for (const TAffineVector& p : grid.Segments())
    EXPECT_EQ(p.Z, 0);
}

}  // namespace
