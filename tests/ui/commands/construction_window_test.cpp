// The construction menu in the real window: objects selected by clicks on the board, the command
// chosen from the menu bar, the new object on the page and on the board, and its one undo step.
#include "ui/tools_support.h"

#include "model/History.h"
#include "model/kinds/intersections.h"
#include "model/kinds/lines.h"
#include "model/kinds/pointson.h"

#include <QInputDialog>

class ConstructionWindowTest : public BoardToolsTest {
protected:
  void Choose(const char* Menu, const char* Item)
  {
    QAction* Action = Window->Action(QString::fromLatin1(Item));
    ASSERT_TRUE(Action->isEnabled()) << Item;
    ASSERT_TRUE(ChooseMenuItem(*Window, Window->Menu(QString::fromLatin1(Menu)), Action)) << Item;
  }
};

TEST_F(ConstructionWindowTest, TwoClickedLinesMeetInThePointOfTheIntersectionItem)
{
  TMainForm& W = OpenBoard();
  TPage& Page = *CurrentPage;
  // y = (x + 1) / 2 and y = 2 - x meet at (1, 1), where no point is yet.
  auto* L1 = static_cast<TDLine2P*>(Page.AddObject(TDLine2P::CreateFromPoints(AddPoint(-3, -1, 0), AddPoint(5, 3, 0))));
  auto* L2 = static_cast<TDLine2P*>(Page.AddObject(TDLine2P::CreateFromPoints(AddPoint(-2, 4, 0), AddPoint(4, -2, 0))));
  Page.RecalcAll();
  Page.RefreshAll();
  const TVector4f Meet = VectorMake(1, 1, 0);

  SetButtonDown(W, "SelectBtn", true);
  Click(PixelOf(VectorMake(3, 2, 0)));   // on L1
  Click(PixelOf(VectorMake(3, -1, 0)));  // on L2
  ASSERT_EQ(W.SelectedByClick, (QList<TShapeObj*>{L1, L2}));
  Hover(QPoint(2, 2));
  const QImage Before = Frame();

  QAction* Item = W.Action("ID_CROSS_POINT");
  ASSERT_TRUE(Item->isEnabled());
  ASSERT_TRUE(ChooseMenuItem(W, W.Menu("ConstructMenu"), Item));

  const QList<TDPointLineLine*> Made = ObjectsOf<TDPointLineLine>(Page);
  ASSERT_EQ(Made.size(), 1);
  TDPointLineLine* P = Made[0];
  EXPECT_EQ(P->Line1.get(), L1);
  EXPECT_EQ(P->Line2.get(), L2);
  EXPECT_TRUE(Near(P->Position, Meet, 1e-5f));
  EXPECT_EQ(Page.Count(), 7);
  // The selection stays.
  EXPECT_TRUE(L1->Selected);
  EXPECT_TRUE(L2->Selected);

  // On the board: the point's sphere stands at the intersection and is drawn there.
  ASSERT_TRUE(P->PointSphere);
  EXPECT_TRUE(P->PointSphere->VisibleInTree());
  EXPECT_TRUE(Near(W.GLDummyJin->AbsoluteToLocal(P->PointSphere->AbsolutePosition()), Meet, 1e-5f));
  const QImage After = Frame();
  Save(After, "intersection_command.png");
  const QPoint At = PixelOf(Meet);
  int Changed = 0;
  for (int Y = -3; Y <= 3; ++Y)
    for (int X = -3; X <= 3; ++X)
      Changed += !ColourWithin(After.pixelColor(At + QPoint(X, Y)), Before.pixelColor(At + QPoint(X, Y)), 20);
  EXPECT_GT(Changed, 20);
  // Away from it the board is as it was.
  const QPoint Away = PixelOf(VectorMake(-3, 3, 0));
  EXPECT_TRUE(ColourWithin(After.pixelColor(Away), Before.pixelColor(Away), 0));
}

TEST_F(ConstructionWindowTest, TheDivisionItemAsksForTheCountAndRefusalsAreTold)
{
  TMainForm& W = OpenBoard();
  auto& Told = static_cast<TScriptedMainForm&>(W).Asked;
  TPage& Page = *CurrentPage;
  auto* Segment = static_cast<TDLine2P*>(Page.AddObject(TDLine2P::CreateFromPoints(AddPoint(-3, 0, 0), AddPoint(3, 0, 0))));
  auto* Parallel = static_cast<TDLine2P*>(Page.AddObject(TDLine2P::CreateFromPoints(AddPoint(-3, 2, 0), AddPoint(3, 2, 0))));
  Page.RecalcAll();
  Page.RefreshAll();
  SetButtonDown(W, "SelectBtn", true);
  Click(PixelOf(VectorMake(1, 0, 0)));
  ASSERT_EQ(W.SelectedByClick, QList<TShapeObj*>{Segment});

  struct TCase {
    const char* Typed;  // nullptr: the box is cancelled
    int Points;         // division points on the page afterwards
  };
  for (const TCase Case : {TCase{"3", 2}, TCase{nullptr, 2 + 3}}) {
    SCOPED_TRACE(Case.Typed ? Case.Typed : "cancelled");
    QString Caption, Prompt, Default;
    WhenModal([&](QWidget* Modal) {
      auto* Box = qobject_cast<QInputDialog*>(Modal);
      ASSERT_NE(Box, nullptr);
      Caption = Box->windowTitle();
      Prompt = Box->labelText();
      Default = Box->textValue();
      if (Case.Typed) {
        Box->setTextValue(QString::fromLatin1(Case.Typed));
        Box->accept();
      } else {
        Box->reject();
      }
    });
    ASSERT_TRUE(ChooseMenuItem(W, W.Menu("ConstructMenu"), W.Action("DengFenNN")));
    EXPECT_EQ(Caption, "等分点");
    EXPECT_EQ(Prompt, "请输入等分数：  ");
    EXPECT_EQ(Default, "4");
    EXPECT_EQ(ObjectsOf<TDPointMiddle>(Page).size(), Case.Points);
  }
  EXPECT_TRUE(Told.isEmpty());

  // Two lines that do not meet: the message, and nothing new.
  Click(PixelOf(VectorMake(-1, 2, 0)));
  ASSERT_EQ(W.SelectedByClick, (QList<TShapeObj*>{Segment, Parallel}));
  const int Before = Page.Count();
  ASSERT_TRUE(ChooseMenuItem(W, W.Menu("ConstructMenu"), W.Action("ID_CROSS_POINT")));
  ASSERT_EQ(Told.size(), 1);
  EXPECT_EQ(Told[0].Text, "两直线没有交点。");
  EXPECT_EQ(Page.Count(), Before);
}

TEST_F(ConstructionWindowTest, ACommandIsOneUndoStep)
{
  TScriptedMainForm& W = OpenTimed();
  // Two segments drawn with the line tool, crossing at (0, 0).
  ClickToolButton(W.ToolButton("LineBtn"));
  Click(PixelOf(VectorMake(-2, -1, 0)));
  Click(PixelOf(VectorMake(2, 1, 0)));
  Click(PixelOf(VectorMake(-2, 1, 0)));
  Click(PixelOf(VectorMake(2, -1, 0)));
  Clock->Advance(0.6);
  const int Steps = UndoHistory->Count();
  const QList<TDLine2P*> Lines = ObjectsOf<TDLine2P>(*CurrentPage);
  ASSERT_EQ(Lines.size(), 2);

  ClickToolButton(W.ToolButton("SelectBtn"));
  Click(PixelOf(VectorMake(1, 0.5f, 0)));
  Click(PixelOf(VectorMake(1, -0.5f, 0)));
  ASSERT_EQ(W.SelectedByClick, (QList<TShapeObj*>{Lines[0], Lines[1]}));
  Choose("ConstructMenu", "ID_CROSS_POINT");
  ASSERT_EQ(ObjectsOf<TDPointLineLine>(*CurrentPage).size(), 1);
  Clock->Advance(0.6);
  EXPECT_EQ(UndoHistory->Count(), Steps + 1);

  Choose("EditMenu", "ID_EDIT_Undo");
  EXPECT_TRUE(ObjectsOf<TDPointLineLine>(*CurrentPage).isEmpty());
  EXPECT_EQ(ObjectsOf<TDLine2P>(*CurrentPage).size(), 2);
  Choose("EditMenu", "ID_EDIT_REDO");
  const QList<TDPointLineLine*> Again = ObjectsOf<TDPointLineLine>(*CurrentPage);
  ASSERT_EQ(Again.size(), 1);
  EXPECT_TRUE(Near(Again[0]->Position, VectorMake(0, 0, 0), 1e-4f));
}
