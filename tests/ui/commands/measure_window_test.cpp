// The measurement commands in the real window: a segment selected by a click, the length item
// chosen in the "变量" menu, and its read-out drawn on the board.
#include "ui/tools_support.h"

#include "model/kinds/lines.h"
#include "model/kinds/measurekinds.h"

class MeasureWindowTest : public BoardToolsTest {};

TEST_F(MeasureWindowTest, TheLengthOfASegmentClickedOnTheBoardAppearsAsAReadOut)
{
  OpenBoard();
  TScriptedMainForm& W = *Window;
  TDPoint* A = AddPoint(-2, 1, 0);
  TDPoint* B = AddPoint(2, -1, 0);
  auto* Segment = static_cast<TDLine2P*>(CurrentPage->AddObject(TDLine2P::CreateFromPoints(A, B)));
  CurrentPage->RecalcAll();
  CurrentPage->RefreshAll();

  ClickToolButton(W.ToolButton("SelectBtn"));
  Click(PixelOf(VectorMake(1, -0.5f, 0)));
  ASSERT_TRUE(Segment->Selected);
  ASSERT_EQ(CurrentPage->SelectedCount(nullptr), 1);

  W.Board()->update();
  const QImage Before = Frame();
  QAction* Length = W.Action("ID_M_L");
  ASSERT_TRUE(Length->isEnabled());
  ASSERT_TRUE(ChooseMenuItem(W, W.Menu("VariableMenu"), Length));

  const QList<TDMeasureLine*> Made = ObjectsOf<TDMeasureLine>(*CurrentPage);
  ASSERT_EQ(Made.size(), 1);
  TDMeasureLine* ReadOut = Made.first();
  EXPECT_EQ(ReadOut->Line.get(), Segment);
  EXPECT_EQ(ReadOut->DisplayText, Segment->Text + QStringLiteral("=4.47"));  // the length is the root of 20
  EXPECT_TRUE(W.Asked.isEmpty());

  // The read-out is drawn in its box at the board's left edge, where nothing was drawn before.
  W.Board()->update();
  const QImage After = Frame();
  Save(After, "measure_length_readout.png");
  const QRect Box(ReadOut->Left, ReadOut->Top - 3, ReadOut->Width, ReadOut->Height);
  ASSERT_FALSE(Box.isEmpty());
  EXPECT_EQ(CountInked(Before, Box), 0);
  EXPECT_GT(CountInked(After, Box), 30);
}
