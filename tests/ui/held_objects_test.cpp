// Objects the window holds (current, hover, previous hover, click-selected, tool points, the marked
// axis and centre) are let go when the object is freed, for every kind the program reads: the
// object is deleted with the Delete key while the window holds it, and the board goes on.
#include "tools_support.h"

#include "model/Document.h"

TEST_F(BoardToolsTest, EveryKindDeletedWhileTheWindowHoldsItLeavesNothingBehind)
{
  TMainForm& W = OpenBoard();
  W.activateWindow();
  QApplication::setActiveWindow(&W);
  int Kinds = 0;
  for (const QString& Name : Documents::ElementNames()) {
    TShapeObj* Obj = CurrentPage->CreateObjectByClassName(Name);
    if (!Obj)
      continue;
    ++Kinds;
    CurrentPage->AddObject(Obj);
    CurrentPage->RecalcAll();
    CurrentPage->RefreshAll();
    W.CurrentObject = Obj;
    W.HoverObject = Obj;
    W.PreviousHover = Obj;
    W.SelectedByClick.append(Obj);
    CurrentPage->MarkedAxis = Obj;
    CurrentPage->MarkedCenter = Obj;
    if (auto* Point = dynamic_cast<TDPoint*>(Obj)) {
      W.FirstToolPoint = Point;
      W.SecondToolPoint = Point;
    }
    CurrentPage->DeselectAll();
    Obj->SetSelected(true);
    ASSERT_TRUE(W.Action(QStringLiteral("DeleteObject"))->isEnabled());
    QKeyEvent Delete(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QCoreApplication::sendEvent(W.Board(), &Delete);
    ASSERT_FALSE(CurrentPage->Has(Obj)) << Name.toStdString();
    EXPECT_EQ(W.CurrentObject, nullptr) << Name.toStdString();
    EXPECT_EQ(W.HoverObject, nullptr);
    EXPECT_EQ(W.PreviousHover, nullptr);
    EXPECT_TRUE(W.SelectedByClick.isEmpty());
    EXPECT_EQ(W.FirstToolPoint, nullptr);
    EXPECT_EQ(W.SecondToolPoint, nullptr);
    EXPECT_EQ(CurrentPage->MarkedAxis, nullptr);
    EXPECT_EQ(CurrentPage->MarkedCenter, nullptr);
    Hover(QPoint(200, 200));
    Frame();
    CurrentPage->ClearAll();
  }
  EXPECT_GT(Kinds, 30);
}
