// What reaches the undo history and the save question when the user draws and drags on the board:
// a window whose undo timer runs on a clock the test advances, driven by clicks on the buttons,
// the menus and the board.
#include "tools_support.h"

#include "model/History.h"
#include "model/kinds/lines.h"
#include "model/kinds/points.h"
#include "scene/Timers.h"

#include <QAction>
#include <QFile>

class UndoStepsTest : public BoardToolsTest {
protected:
  // More than the undo timer's half second.
  void LetTheTimerRun() { Clock->Advance(0.6); }

  void Tool(const char* Name) { ClickToolButton(Window->ToolButton(QString::fromLatin1(Name))); }
  void Choose(const char* Menu, const char* Item)
  {
    ASSERT_TRUE(ChooseMenuItem(*Window, Window->Menu(QString::fromLatin1(Menu)), Window->Action(QString::fromLatin1(Item))))
        << Item;
  }

  // Two clicks of the line tool on empty board: two new points and the segment between them.
  void DrawSegment()
  {
    Tool("LineBtn");
    Click(PixelOf(VectorMake(-2, 1, 0)));
    Click(PixelOf(VectorMake(2, -1, 0)));
  }
  // A point that reached its snapshot, then a segment whose snapshot is still to come.
  void PointThenSegment()
  {
    Tool("PointBtn");
    Click(PixelOf(VectorMake(3, 3, 0)));
    LetTheTimerRun();
    DrawSegment();
  }
};

TEST_F(UndoStepsTest, ADragMarksThePageModifiedSoQuittingAsksToSave)
{
  TScriptedMainForm& W = OpenTimed();
  Tool("PointBtn");
  Click(PixelOf(VectorMake(-2, 1, 0)));
  QTemporaryDir Files;
  W.SaveFileNames.enqueue(Files.path() + "/drag.vxl");
  Choose("FileMenu", "ID_FILE_SAVE");
  ASSERT_FALSE(CurrentPage->Modified);

  // A click that moves nothing changes nothing.
  Tool("SelectBtn");
  TDPoint* A = ObjectsOf<TDPoint>(*CurrentPage).value(0);
  ASSERT_NE(A, nullptr);
  Click(PixelOf(A->Position));
  EXPECT_FALSE(CurrentPage->Modified);

  Drag(PixelOf(A->Position), PixelOf(VectorMake(1, 2, 0)));
  EXPECT_TRUE(Near(A->Position, VectorMake(1, 2, 0), 2 / W.PixelScale));
  EXPECT_TRUE(CurrentPage->Modified);
  W.Answers.enqueue(TMessageAnswer::Cancel);
  Choose("FileMenu", "ID_SYS_QUIT");
  ASSERT_EQ(W.Asked.size(), 1);
  EXPECT_EQ(W.Asked[0].Text, "是否保存当前项目？");
  EXPECT_TRUE(W.isVisible());  // Cancel keeps the window and the drag
  EXPECT_TRUE(Near(A->Position, VectorMake(1, 2, 0), 2 / W.PixelScale));
}

TEST_F(UndoStepsTest, UndoAfterADragUndoesOnlyTheDrag)
{
  TScriptedMainForm& W = OpenTimed();
  Tool("PointBtn");
  Click(PixelOf(VectorMake(-2, 1, 0)));
  LetTheTimerRun();
  Click(PixelOf(VectorMake(2, -1, 0)));
  LetTheTimerRun();
  ASSERT_EQ(UndoHistory->Count(), 2);

  Tool("SelectBtn");
  Drag(PixelOf(VectorMake(-2, 1, 0)), PixelOf(VectorMake(0, 3, 0)));
  LetTheTimerRun();
  EXPECT_EQ(UndoHistory->Count(), 3);

  Choose("EditMenu", "ID_EDIT_Undo");
  QList<TDPoint*> Points = ObjectsOf<TDPoint>(*CurrentPage);
  ASSERT_EQ(Points.size(), 2);  // the second point stays
  EXPECT_TRUE(Near(Points[0]->Position, VectorMake(-2, 1, 0), 2 / W.PixelScale));
  EXPECT_TRUE(Near(Points[1]->Position, VectorMake(2, -1, 0), 2 / W.PixelScale));
  Choose("EditMenu", "ID_EDIT_REDO");
  Points = ObjectsOf<TDPoint>(*CurrentPage);
  ASSERT_EQ(Points.size(), 2);
  EXPECT_TRUE(Near(Points[0]->Position, VectorMake(0, 3, 0), 2 / W.PixelScale));
}

TEST_F(UndoStepsTest, ASegmentDrawnJustBeforeADeleteComesBackWithItsUndo)
{
  TScriptedMainForm& W = OpenTimed();
  PointThenSegment();
  // At once the delete of the first point: the timer has not run since the segment.
  ASSERT_EQ(ObjectsOf<TDLine2P>(*CurrentPage).size(), 1);
  Tool("SelectBtn");
  Click(PixelOf(VectorMake(3, 3, 0)));
  ClickToolButton(W.ToolButton("DeleteObject"));
  ASSERT_EQ(CurrentPage->Count(), 3);
  LetTheTimerRun();

  Choose("EditMenu", "ID_EDIT_Undo");
  EXPECT_EQ(CurrentPage->Count(), 4);
  ASSERT_EQ(ObjectsOf<TDLine2P>(*CurrentPage).size(), 1);
  EXPECT_EQ(ObjectsOf<TDPoint>(*CurrentPage).size(), 3);
  Choose("EditMenu", "ID_EDIT_Undo");
  EXPECT_EQ(CurrentPage->Count(), 1);  // before the segment: the first point alone
  EXPECT_TRUE(ObjectsOf<TDLine2P>(*CurrentPage).isEmpty());
}

TEST_F(UndoStepsTest, UndoRightAfterDrawingTakesBackTheDrawing)
{
  TScriptedMainForm& W = OpenTimed();
  PointThenSegment();
  Choose("EditMenu", "ID_EDIT_Undo");  // before the timer ran
  EXPECT_EQ(CurrentPage->Count(), 1);
  LetTheTimerRun();
  EXPECT_EQ(CurrentPage->Count(), 1);
  Choose("EditMenu", "ID_EDIT_REDO");
  EXPECT_EQ(CurrentPage->Count(), 4);
  EXPECT_EQ(ObjectsOf<TDLine2P>(*CurrentPage).size(), 1);
  EXPECT_TRUE(W.Action("ID_EDIT_Undo")->isEnabled());
}

TEST_F(UndoStepsTest, UndoAfterClearAllBringsBackTheWholeFigure)
{
  for (bool TimerRanFirst : {true, false}) {
    SCOPED_TRACE(TimerRanFirst);
    TScriptedMainForm& W = OpenTimed();
    DrawSegment();
    if (TimerRanFirst)
      LetTheTimerRun();
    W.Answers.enqueue(TMessageAnswer::OK);
    Choose("EditMenu", "ID_EDIT_CLEAR");
    ASSERT_EQ(W.Asked.size(), 1);
    EXPECT_EQ(W.Asked[0].Text, "确实要清除全部对象？");
    EXPECT_EQ(CurrentPage->Count(), 0);
    LetTheTimerRun();

    Choose("EditMenu", "ID_EDIT_Undo");
    EXPECT_EQ(CurrentPage->Count(), 3);
    EXPECT_EQ(ObjectsOf<TDLine2P>(*CurrentPage).size(), 1);
    Choose("EditMenu", "ID_EDIT_REDO");
    EXPECT_EQ(CurrentPage->Count(), 0);
    Window.reset();
  }
}
