// Objects lying in the grid's plane draw over the grid cleanly, in plane and in space mode.
#include "tools_support.h"

#include "model/kinds/lines.h"

#include <QAction>

namespace {

const QColor GridColour(227, 120, 51);

}  // namespace

class GridDepthTest : public BoardToolsTest {
protected:
  // The pixels along the board line from A to B (ends left out) that show the grid's colour.
  int GridPixelsAlong(const QImage& Image, QPoint A, QPoint B)
  {
    int Found = 0;
    const int Steps = std::max(std::abs(B.x() - A.x()), std::abs(B.y() - A.y()));
    for (int I = Steps / 8; I <= Steps - Steps / 8; ++I) {
      const QPoint P = A + (B - A) * I / Steps;
      Found += ColourWithin(Image.pixelColor(P), GridColour, 60);
    }
    return Found;
  }

  // A segment drawn with the line tool from P to Q (model points), and the board's frame.
  QImage SegmentOnTheGrid(const TVector4f& P, const TVector4f& Q)
  {
    ClickToolButton(Window->ToolButton("LineBtn"));
    Click(PixelOf(P));
    Click(PixelOf(Q));
    EXPECT_EQ(ObjectsOf<TDLine2P>(*CurrentPage).size(), 1);
    Hover(QPoint(5, 5));
    Window->Board()->update();
    return Frame();
  }
};

TEST_F(GridDepthTest, ASegmentOnAGridLineIsWholeInPlaneMode)
{
  TMainForm& W = OpenBoard();
  W.Action("GridShowN")->trigger();
  ASSERT_TRUE(W.GLXYZGrid1->Visible);
  const TVector4f P = VectorMake(-3, 1, 0), Q = VectorMake(3, 1, 0);
  const QImage Image = SegmentOnTheGrid(P, Q);
  Save(Image, "grid_plane_segment.png");
  EXPECT_EQ(GridPixelsAlong(Image, PixelOf(P), PixelOf(Q)), 0);
  // The x axis over the grid line y = 0 as well.
  EXPECT_EQ(GridPixelsAlong(Image, PixelOf(VectorMake(-4, 0, 0)), PixelOf(VectorMake(4, 0, 0))), 0);
}

TEST_F(GridDepthTest, ASegmentOnAGridLineIsWholeInSpaceMode)
{
  TMainForm& W = OpenBoard();
  ClickToolButton(W.ToolButton("ConvertD2D3Btn"));
  ASSERT_TRUE(CurrentPage->Is3D());
  W.Action("GridShowN")->trigger();
  const TVector4f P = VectorMake(-3, 0, 1), Q = VectorMake(3, 0, 1);
  const QImage Image = SegmentOnTheGrid(P, Q);
  Save(Image, "grid_space_segment.png");
  EXPECT_EQ(GridPixelsAlong(Image, PixelOf(P), PixelOf(Q)), 0);
}
