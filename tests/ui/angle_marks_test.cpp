// Angle marks and integral regions in the real window: the select tool grabs a mark by its ring
// and drags the radius, never below the smallest one, as a change of the document, while the
// mark's points stay where they are; a click on a region's strips selects it and shows their edges.
#include "tools_support.h"

#include "model/kinds/anglemarks.h"
#include "model/kinds/lines.h"
#include "model/kinds/regions.h"
#include "scene/Lines.h"
#include "scene/Solids.h"

#include <cmath>

namespace {

class AngleMarkWindowTest : public BoardToolsTest {};

}  // namespace

TEST_F(AngleMarkWindowTest, DraggingTheRingChangesTheRadius)
{
  TMainForm& W = OpenBoard();
  TPage& Page = *CurrentPage;
  const float Pixel = 1 / W.PixelScale;
  TDPoint* A = AddPoint(3, 0, 0);
  TDPoint* O = AddPoint(0, 0, 0);
  TDPoint* B = AddPoint(0, 3, 0);
  auto* Mark = static_cast<TDAngLab*>(Page.AddObject(TDAngLab::CreateFromPoints(A, O, B)));
  Mark->Radious = 1.5f;
  Page.RecalcAll();
  Page.RefreshAll();

  // Grabbed on the ring at 45 degrees and pulled out along the bisector to 2.5 from the vertex.
  SetButtonDown(W, "SelectBtn", true);
  Page.Modified = false;
  const float D = std::sqrt(0.5f);
  Drag(PixelOf(VectorMake(1.5f * D, 1.5f * D, 0)), PixelOf(VectorMake(2.5f * D, 2.5f * D, 0)));
  EXPECT_NEAR(Mark->Radious, 2.52f, 2 * Pixel);
  EXPECT_NEAR(Mark->RingDisk->InnerRadius, Mark->Radious - 0.025f, 1e-6f);
  EXPECT_TRUE(Page.Modified);  // a change of the document, and its own undo step
  EXPECT_TRUE(Near(A->Position, VectorMake(3, 0, 0), 1e-6f));
  EXPECT_TRUE(Near(O->Position, VectorMake(0, 0, 0), 1e-6f));
  EXPECT_TRUE(Near(B->Position, VectorMake(0, 3, 0), 1e-6f));

  // Grabbed by the sector and pushed onto the vertex: the smallest radius.
  Drag(PixelOf(VectorMake(1, 0.5f, 0)), PixelOf(VectorMake(0.05f, 0.05f, 0)));
  EXPECT_FLOAT_EQ(Mark->Radious, TDAngLab::MinRadius);
  EXPECT_TRUE(Near(O->Position, VectorMake(0, 0, 0), 1e-6f));
}

TEST_F(AngleMarkWindowTest, AClickOnARegionSelectsItAndShowsTheStripEdges)
{
  TMainForm& W = OpenBoard();
  TPage& Page = *CurrentPage;
  // Four strips under the segment from (0, 0) to (2, 2), over the x axis.
  TDPoint* O = AddPoint(0, 0, 0);
  TDPoint* R = AddPoint(2, 0, 0);
  TDPoint* T = AddPoint(2, 2, 0);
  auto* Top = static_cast<TDLine2P*>(Page.AddObject(TDLine2P::CreateFromPoints(O, T)));
  auto* Bottom = static_cast<TDLine2P*>(Page.AddObject(TDLine2P::CreateFromPoints(O, R)));
  auto* Region = static_cast<TDPlaneJiFen*>(Page.AddObject(new TDPlaneJiFen()));
  Region->CurveTop = Top;
  Region->CurveBottom = Bottom;
  Region->PointL = O;
  Region->PointR = R;
  Region->n = 4;
  Page.RecalcAll();
  Page.RefreshAll();
  ASSERT_EQ(Region->StripMesh->VertexCount(), 16);

  SetButtonDown(W, "SelectBtn", true);
  Click(PixelOf(VectorMake(1.3f, 0.6f, 0)));
  EXPECT_EQ(W.CurrentObject, Region);
  EXPECT_TRUE(Region->Selected);
  EXPECT_FALSE(Bottom->Selected);
  EXPECT_TRUE(Region->StripOutline->Visible);
  EXPECT_EQ(Region->StripOutline->NodeCount(), 32);

  // The red edge between the second and the third strip shows on the board under the
  // translucent blue strips (purple, no green in it); a click on the empty board deselects the
  // region and takes the edges away.
  auto RedNear = [&](const QImage& I, const TVector4f& P) {
    int N = 0;
    for (int Y = -2; Y <= 2; ++Y)
      for (int X = -2; X <= 2; ++X) {
        const QColor C = I.pixelColor(PixelOf(P) + QPoint(X, Y));
        N += C.red() > 80 && C.green() < 80;
      }
    return N;
  };
  Hover(QPoint(2, 2));
  const QImage Image = Frame();
  Save(Image, "region_selected.png");
  EXPECT_GT(RedNear(Image, VectorMake(1, 0.4f, 0)), 0);
  Click(PixelOf(VectorMake(-3, 2.5f, 0)));
  EXPECT_FALSE(Region->Selected);
  Hover(QPoint(2, 2));
  EXPECT_EQ(RedNear(Frame(), VectorMake(1, 0.4f, 0)), 0);
}
