// Interval marks and ruled surfaces in the real window: the select tool drags a mark's bar up and
// its unbounded side shorter, and a click on a surface selects it and shows its rulings.
#include "tools_support.h"

#include "model/kinds/circlekinds.h"
#include "model/kinds/intervals.h"
#include "model/kinds/ruledsurfaces.h"

namespace {

class MarksSurfacesWindowTest : public BoardToolsTest {};

}  // namespace

TEST_F(MarksSurfacesWindowTest, DraggingTheBarChangesItsHeightAndItsUnboundedSide)
{
  TMainForm& W = OpenBoard();
  TPage& Page = *CurrentPage;
  auto* M = static_cast<TDInEqu*>(Page.AddObject(new TDInEqu()));
  M->x1Str = QStringLiteral("-2");
  M->RightInfinite = true;
  M->HeightValue = 1;
  TDPoint* Other = AddPoint(3, -2, 0);
  Page.RecalcAll();
  Page.RefreshAll();
  const float S = W.PixelScale;
  const float Pixel = 1 / S;

  // Grabbed on its bar and moved one unit up and two to the left.
  SetButtonDown(W, "SelectBtn", true);
  const QPoint Grab = PixelOf(VectorMake(0, 1, 0));
  Drag(Grab, Grab + QPoint(int(std::lround(-2 * S)), int(std::lround(-S))));
  EXPECT_NEAR(M->HeightValue, 2, 2 * Pixel);
  EXPECT_NEAR(M->WidthValue, 2.5f, 2 * Pixel);
  ASSERT_EQ(M->MarkLines->NodeCount(), 3);
  EXPECT_NEAR(M->MarkLines->Node(2).X, 0.5f, 2 * Pixel);
  EXPECT_NEAR(M->MarkLines->Node(2).Y, 2, 2 * Pixel);
  EXPECT_TRUE(Near(Other->Position, VectorMake(3, -2, 0), 1e-6f));

  // The board shows the raised bar and nothing at its former height.
  Hover(QPoint(2, 2));
  const QImage Image = Frame();
  Save(Image, "interval_dragged.png");
  EXPECT_GT(CountInked(Image, QRect(PixelOf(VectorMake(-1, 2, 0)) - QPoint(2, 2), QSize(5, 5))), 0);
  EXPECT_EQ(CountInked(Image, QRect(PixelOf(VectorMake(-1, 1, 0)) - QPoint(2, 2), QSize(5, 5))), 0);
}

TEST_F(MarksSurfacesWindowTest, AClickOnASurfaceSelectsItAndShowsItsRulings)
{
  TMainForm& W = OpenBoard();
  TPage& Page = *CurrentPage;
  // A fan from a point to a circle about it: it covers the disk.
  TDPoint* Apex = AddPoint(0, 0, 0);
  auto* Rim = static_cast<TDCircle1P*>(Page.AddObject(TDCircle1P::CreateWithRadius(Apex, 2, 360, 0)));
  auto* S = static_cast<TDPlaneCurve*>(Page.AddObject(new TDPlaneCurve()));
  S->Obj = Apex;
  S->Curve = Rim;
  S->n = 24;
  Page.RefreshAll();
  Page.RecalcAll();
  ASSERT_EQ(S->SurfaceMesh->VertexCount(), 26);

  SetButtonDown(W, "SelectBtn", true);
  Click(PixelOf(VectorMake(0.7f, 0.9f, 0)));
  EXPECT_EQ(W.CurrentObject, S);
  EXPECT_TRUE(S->Selected);
  EXPECT_TRUE(S->RulingLines->Visible);
  EXPECT_FALSE(Apex->Selected);
  EXPECT_FALSE(Rim->Selected);

  // The red rulings show on the board, under the translucent blue fill (purple, no green in
  // them); a click on the empty board deselects them.
  Hover(QPoint(2, 2));
  QImage Image = Frame();
  Save(Image, "ruled_surface_selected.png");
  auto RedNear = [&](const QImage& I, const TVector4f& P) {
    int N = 0;
    for (int Y = -3; Y <= 3; ++Y)
      for (int X = -3; X <= 3; ++X) {
        const QColor C = I.pixelColor(PixelOf(P) + QPoint(X, Y));
        N += C.red() > 80 && C.green() < 80;
      }
    return N;
  };
  EXPECT_GT(RedNear(Image, VectorMake(0, 1, 0)), 0);  // on the ruling to the sample at the top
  Click(PixelOf(VectorMake(4, 3, 0)));
  EXPECT_FALSE(S->Selected);
  Hover(QPoint(2, 2));
  EXPECT_EQ(RedNear(Frame(), VectorMake(0, 1, 0)), 0);
}
