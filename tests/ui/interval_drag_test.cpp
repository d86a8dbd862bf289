// An interval mark in the real window: the select tool drags its bar up and its unbounded side
// shorter, and nothing else moves.
#include "tools_support.h"

#include "model/kinds/intervals.h"

namespace {

class IntervalDragTest : public BoardToolsTest {};

}  // namespace

TEST_F(IntervalDragTest, DraggingTheBarChangesItsHeightAndItsUnboundedSide)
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
  W.SetDown("SelectBtn", true);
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
