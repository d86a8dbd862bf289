// Texts on curves in the real window: the text tool on a segment or a curve makes a label there,
// 10 pixels left of and above the mouse, and the select tool drags it along its carrier, checked
// on the page and on the board's pixels.
#include "tools_support.h"

#include "model/NumText.h"
#include "model/kinds/conics.h"
#include "model/kinds/curvetexts.h"
#include "model/kinds/lines.h"

namespace {

class CurveTextsWindowTest : public BoardToolsTest {
protected:
  // The label's drawn place as a window pixel.
  static QPoint Shown(const TDTextOnTrace& L)
  {
    return {RoundToInt(L.LabelHud->Position.X), RoundToInt(L.LabelHud->Position.Y)};
  }
  static double Distance(QPoint A, QPoint B) { return std::hypot(double(A.x() - B.x()), double(A.y() - B.y())); }
};

}  // namespace

TEST_F(CurveTextsWindowTest, TheTextToolLabelsASegmentAndTheLabelIsDraggedAlongIt)
{
  TMainForm& W = OpenBoard();
  TPage& Page = *CurrentPage;
  TDPoint* A = AddPoint(-3, 1, 0);
  TDPoint* B = AddPoint(3, 1, 0);
  auto* Segment = static_cast<TDLine2P*>(Page.AddObject(TDLine2P::CreateFromPoints(A, B)));
  Segment->Reversed = true;  // Direction from B to A: dragging must keep the label under the mouse
  Segment->PenColor = 0xFF0000;  // blue, so that black is the label alone
  Page.RecalcAll();
  Page.RefreshAll();

  // The text tool on the segment: a label on it, 10 pixels left of and above the mouse.
  ClickToolButton(W.ToolButton("TextBtn"));
  ASSERT_TRUE(W.IsDown("TextBtn"));
  const QPoint OnSegment = PixelOf(VectorMake(1, 1, 0));
  Click(OnSegment);
  QList<TDTextOnTrace*> Labels = ObjectsOf<TDTextOnTrace>(Page);
  ASSERT_EQ(Labels.size(), 1);
  TDTextOnTrace* L = Labels[0];
  EXPECT_EQ(L->Trace, Segment);
  EXPECT_EQ(L->DisplayText, QStringLiteral("l"));
  EXPECT_LE(Distance(Shown(*L), OnSegment - QPoint(10, 10)), 1);

  // Elsewhere the text tool makes nothing yet (the new-text dialog is not part of the program).
  Click(QPoint(30, 30));
  EXPECT_EQ(ObjectsOf<TDTextOnTrace>(Page).size(), 1);

  // The board draws the label there in black.
  Hover(QPoint(2, 2));
  const QImage Made = Frame();
  Save(Made, "text_on_segment.png");
  const QRect Around(Shown(*L) - QPoint(12, 14), QSize(24, 28));
  EXPECT_GT(CountNear(Made, Around, Qt::black, 90), 15);

  // The select tool drags it: the anchor slides along the segment and the label stays under the
  // mouse while the mouse is near the segment.
  ClickToolButton(W.ToolButton("SelectBtn"));
  const QPoint Target = PixelOf(VectorMake(-2, 1, 0)) - QPoint(0, 12);
  Drag(Shown(*L), Target);
  EXPECT_LE(Distance(Shown(*L), Target), 1);
  TVector4f Q;
  ASSERT_TRUE(L->Anchor(Q));
  EXPECT_NEAR(Q.X, -2, 2 / W.PixelScale);
  EXPECT_NEAR(Q.Y, 1, 1e-4);
  EXPECT_TRUE(Page.Modified);

  Hover(QPoint(2, 2));
  const QImage Dragged = Frame();
  Save(Dragged, "text_on_segment_dragged.png");
  EXPECT_LT(CountNear(Dragged, Around, Qt::black, 90), 3);
  EXPECT_GT(CountNear(Dragged, QRect(Target - QPoint(12, 14), QSize(24, 28)), Qt::black, 90), 15);
}

TEST_F(CurveTextsWindowTest, TheTextToolLabelsAHyperbolaOnEitherBranch)
{
  TMainForm& W = OpenBoard();
  TPage& Page = *CurrentPage;
  auto* H = static_cast<TDShuangQiLine*>(Page.AddObject(TDShuangQiLine::CreateWithAxes(1, 1)));
  H->PenWidth = 3;
  Page.RecalcAll();
  Page.RefreshAll();
  ClickToolButton(W.ToolButton("TextBtn"));
  const QPoint Right = PixelOf(VectorMake(std::sqrt(2.0f), 1, 0));  // on the branch x > 0
  Click(Right);
  QList<TDTextOnTrace*> Labels = ObjectsOf<TDTextOnTrace>(Page);
  ASSERT_EQ(Labels.size(), 1);
  TDTextOnTrace* L = Labels[0];
  EXPECT_EQ(L->LabPos.X, -10);
  EXPECT_EQ(L->LabPos.Y, -10);
  TVector4f Q;
  ASSERT_TRUE(L->Anchor(Q));
  EXPECT_LE(Distance(PixelOf(Q), Right), 12);
  EXPECT_LE(Distance(Shown(*L), PixelOf(Q) - QPoint(10, 10)), 1);

  // Dragged to the other branch, it follows the nearest sample there.
  ClickToolButton(W.ToolButton("SelectBtn"));
  const QPoint Left = PixelOf(VectorMake(-std::sqrt(2.0f), -1, 0));
  Drag(Shown(*L), Left);
  ASSERT_TRUE(L->Anchor(Q));
  EXPECT_LT(Q.X, -1);
  EXPECT_LE(Distance(Shown(*L), Left), 1);
}
