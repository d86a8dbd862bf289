// The small windows in the real window: the about box, the shortcut list, the clipboard view after
// a copy region and the object list, each opened by its menu item or button and driven by mouse
// and key events.
#include "tools_support.h"

#include "model/History.h"
#include "model/kinds/lines.h"
#include "ui/ObjViewerForm.h"
#include "ui/PreloadForm.h"
#include "ui/ShortCuthelpForm.h"
#include "ui/ViewClipboardForm.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QToolBar>

namespace {

// Body runs on the modal window that Open opens, which is closed after Body when Body left it
// open. Answers whether a modal window opened.
bool RunModal(const std::function<void()>& Open, std::function<void(QWidget*)> Body)
{
  bool Opened = false;
  // The handler is set up before Open runs, because a modal window keeps Open from returning until
  // it is closed. Everything done to the window therefore has to happen inside Body.
  WhenModal([&](QWidget* Modal) {
    Opened = true;
    // Body may close the window and so cause its deletion; the guard then turns null and the
    // window is not touched again. A window left open is closed here, or Open would not return.
    QPointer<QWidget> Guard(Modal);
    Body(Modal);
    if (Guard && Guard->isVisible())
      Guard->close();
  });
  Open();
  return Opened;
}

// The item Name of the help menu chosen with the mouse; Body runs on the window it opens.
bool RunFromHelpMenu(TMainForm& W, const char* Name, std::function<void(QWidget*)> Body)
{
  // Kept apart from the result: Shown says whether the menu item could be chosen, the result
  // whether a modal window came up after it.
  bool Shown = false;
  const bool Opened = RunModal([&] { Shown = ChooseMenuItem(W, W.Menu("HelpMenu"), W.Action(Name)); }, Body);
  EXPECT_TRUE(Shown) << Name;
  return Opened;
}

// Small windows open over the middle of the main window.
testing::AssertionResult CentredOn(const QWidget* Small, const QWidget& Main)
{
  const QPoint Offset = Small->frameGeometry().center() - Main.frameGeometry().center();
  // The length is the sum of both distances, so (2, 2) still passes and (3, 2) does not. Frames
  // are compared on both sides, title bars included.
  if (Offset.manhattanLength() <= 4)
    return testing::AssertionSuccess();
  return testing::AssertionFailure() << "off the middle by (" << Offset.x() << ", " << Offset.y() << ")";
}

QStringList LinesOf(const QListWidget* List)
{
  QStringList Lines;
  for (int I = 0; I < List->count(); ++I)
    Lines.append(List->item(I)->text());
  return Lines;
}

QList<bool> ChecksOf(const QListWidget* List)
{
  QList<bool> Checks;
  for (int I = 0; I < List->count(); ++I)
    Checks.append(List->item(I)->checkState() == Qt::Checked);
  return Checks;
}

// A click on the check box of line Row, where the list draws it.
void ClickCheckBox(QListWidget* List, int Row)
{
  QListWidgetItem* Line = List->item(Row);
  // Scrolling comes first, because the rectangle read below depends on the scroll position and a
  // click outside the viewport would miss the line.
  List->scrollToItem(Line);
  QStyleOptionViewItem Option;
  Option.initFrom(List);
  // This has to follow initFrom, which sets the rectangle to that of the whole list.
  Option.rect = List->visualItemRect(Line);
  // The style places a check box only for an item that says it has one.
  Option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
  Option.text = Line->text();
  Option.font = List->font();
  const QRect Box = List->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &Option, List);
  // Item rectangles are in the viewport's coordinates, so the click goes to the viewport and not
  // to the list itself.
  QTest::mouseClick(List->viewport(), Qt::LeftButton, Qt::NoModifier, Box.center());
}

}  // namespace

TEST_F(MainWindowTest, AboutShowsTheSplashModallyUntilADoubleClick)
{
  TMainForm& W = Open();
  ASSERT_EQ(PreloadForm, nullptr);
  // Set inside the handler and checked after it. A failed ASSERT in the lambda leaves only the
  // lambda, so the value then stays false and the check at the end fails too.
  bool StillOpenAfterLogoClick = false;
  EXPECT_TRUE(RunFromHelpMenu(W, "ID_HELP_ABOUT", [&](QWidget* Modal) {
    auto* About = qobject_cast<TPreloadForm*>(Modal);
    ASSERT_NE(About, nullptr);
    EXPECT_EQ(PreloadForm, About);
    EXPECT_TRUE(CentredOn(About, W));
    EXPECT_TRUE(About->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(About->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(About->toolTip(), "双击关闭");
    EXPECT_EQ(About->VersionLabel->text(), "V" + TMainServices::GetExeVersion());
    // The small picture has no command; a double click anywhere closes the window.
    QTest::mouseClick(About->LogoPicture, Qt::LeftButton, Qt::NoModifier, QPoint(40, 40));
    StillOpenAfterLogoClick = About->isVisible();
    // The double click lands on the picture, not on bare window, and still has to close the
    // window.
    QTest::mouseDClick(About->LogoPicture, Qt::LeftButton, Qt::NoModifier, QPoint(40, 40));
    EXPECT_FALSE(About->isVisible());
  }));
  EXPECT_TRUE(StillOpenAfterLogoClick);
  EXPECT_EQ(PreloadForm, nullptr);
}

TEST_F(MainWindowTest, TheShortcutListShowsTheViewKeysAndClosesWithOKOrEscape)
{
  TMainForm& W = Open();
  // Whole strings are compared, in this order. The last line has a plain colon and a space where
  // the others have a wide colon.
  const QStringList Expected = {"向左转：←", "向右转：→", "向上转：↑", "向下转：↓", "放大：PageUp",
                                "缩小：PageDown", "复原：End", "加速：+", "减速：-", "停止：回车",
                                "全屏/视窗切换: Esc或F11"};
  for (bool ByEscape : {false, true}) {
    // Noted inside Body, because RunModal closes a window that is still open and would hide a key
    // or button that failed to do so.
    bool Closed = false;
    EXPECT_TRUE(RunFromHelpMenu(W, "ID_HELP_SHOTCUT", [&](QWidget* Modal) {
      auto* List = qobject_cast<TShortCuthelpForm*>(Modal);
      ASSERT_NE(List, nullptr);
      EXPECT_EQ(ShortCuthelpForm, List);
      EXPECT_EQ(List->windowTitle(), "快捷方式");
      EXPECT_EQ(List->size(), QSize(203, 235));
      EXPECT_TRUE(CentredOn(List, W));
      EXPECT_EQ(LinesOf(List->ListBox1), Expected);
      EXPECT_EQ(List->Button1->text(), "确定");
      EXPECT_TRUE(List->Button1->isDefault());
      if (ByEscape)
        QTest::keyClick(List, Qt::Key_Escape);
      else
        QTest::mouseClick(List->Button1, Qt::LeftButton);
      Closed = !List->isVisible();
    }));
    EXPECT_TRUE(Closed) << ByEscape;
    EXPECT_EQ(ShortCuthelpForm, nullptr);
  }
}

TEST_F(BoardToolsTest, CopyRegionOpensTheClipboardViewShowingTheCopiedPicture)
{
  // The scripted window is needed for Asked and Answers, which stand in for message boxes further
  // down.
  auto& W = static_cast<TScriptedMainForm&>(OpenBoard());
  TDPoint* A = AddPoint(0, 0, 0);
  SetButtonDown(W, "SelectBtn", true);
  ASSERT_TRUE(W.Action("ID_EDIT_COPY_RECT")->isEnabled());
  W.Action("ID_EDIT_COPY_RECT")->trigger();
  // Choosing the command opens nothing yet; the view comes only after the region has been dragged.
  ASSERT_EQ(ViewClipboardForm, nullptr);
  const QPoint At = PixelOf(A->Position);
  // The drag runs from 40 left and 30 above the point to 40 right and 30 below it, which gives the
  // 80 x 60 picture expected below.
  Drag(At - QPoint(40, 30), At + QPoint(40, 30));
  TViewClipboardForm* View = ViewClipboardForm;
  ASSERT_NE(View, nullptr);
  EXPECT_TRUE(View->isVisible());
  // Since the view is not modal, Drag returns while it is open, and the test can go on without
  // RunModal.
  EXPECT_FALSE(View->isModal());
  EXPECT_TRUE(CentredOn(View, W));
  EXPECT_EQ(View->windowTitle(), "复制区域-图片可粘贴到其他文档中使用");
  const QImage Copied = QApplication::clipboard()->image();
  // Asserted, because the pixel comparison below means little if the clipboard holds no picture or
  // another one.
  ASSERT_EQ(Copied.size(), QSize(80, 60));
  // Both sides are brought to one format, as the way through a pixmap may change it and images of
  // different formats can compare unequal.
  EXPECT_EQ(View->ClipboardViewer->pixmap().toImage().convertToFormat(QImage::Format_RGB32),
            Copied.convertToFormat(QImage::Format_RGB32));

  // The view follows the clipboard.
  QImage Other(30, 20, QImage::Format_RGB32);
  Other.fill(Qt::red);
  QApplication::clipboard()->setImage(Other);
  // Gives the event loop a turn, in case the clipboard's change arrives as an event.
  QApplication::processEvents();
  EXPECT_EQ(View->ClipboardViewer->pixmap().size(), QSize(30, 20));

  // The second button tells where the picture may go; the first does nothing; the third closes.
  W.Asked.clear();
  // The answer has to be waiting before the click that asks the question.
  W.Answers.enqueue(TMessageAnswer::OK);
  QTest::mouseClick(View->ToolBar1->widgetForAction(View->ToolButton2), Qt::LeftButton);
  ASSERT_EQ(W.Asked.size(), 1);
  EXPECT_EQ(W.Asked[0].Text, "此图片可粘贴到其他文档使用");
  EXPECT_EQ(W.Asked[0].Caption, "复制区域");
  EXPECT_EQ(W.Asked[0].Buttons, TMessageButtons::OK);
  QTest::mouseClick(View->ToolBar1->widgetForAction(View->ToolButton1), Qt::LeftButton);
  // The count is still 1, so the first button asked nothing.
  EXPECT_EQ(W.Asked.size(), 1);
  EXPECT_TRUE(View->isVisible());
  QPointer<TViewClipboardForm> Guard(View);
  QTest::mouseClick(View->ToolBar1->widgetForAction(View->ToolButton3), Qt::LeftButton);
  EXPECT_EQ(ViewClipboardForm, nullptr);
  // The global pointer is cleared at once, but the window itself goes by a deferred delete, which
  // is carried out here. View must not be used from here on.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(Guard.isNull());
}

class ObjectListTest : public MainWindowTest {
protected:
  // Free points A, B, C, D and the segment AB on a new page; the history starts from them.
  TMainForm& OpenWithObjects()
  {
    TMainForm& W = Open();
    for (float X : {-2.0f, 2.0f, 0.0f, 3.0f})
      Points.append(static_cast<TDPoint*>(CurrentPage->AddObject(TDPoint::CreateAtVector(VectorMake(X, 1, 0)))));
    Segment = static_cast<TDLine2P*>(CurrentPage->AddObject(TDLine2P::CreateFromPoints(Points[0], Points[1])));
    CurrentPage->RecalcAll();
    CurrentPage->RefreshAll();
    // Called directly instead of waiting for the timer, so the history already holds the page with
    // five objects, the state an undo has to return to.
    UndoHistory->BackupTimerTimer();
    return W;
  }

  // The object list opened by a click on its tool button; Body runs on it while it is open.
  void WithList(TMainForm& W, std::function<void(TObjViewerForm&)> Body)
  {
    // Body gets a reference that is good only while the window is open, so results needed later
    // have to be copied out.
    EXPECT_TRUE(RunModal([&] { ClickToolButton(W.ToolButton("ObjectViewBtn")); }, [&](QWidget* Modal) {
      auto* List = qobject_cast<TObjViewerForm*>(Modal);
      ASSERT_NE(List, nullptr);
      EXPECT_EQ(ObjViewerForm, List);
      Body(*List);
    }));
    EXPECT_EQ(ObjViewerForm, nullptr);
  }

  // These do not own the objects. After a delete through the list the entries of deleted objects
  // must not be used.
  QList<TDPoint*> Points;
  TDLine2P* Segment = nullptr;
};

TEST_F(ObjectListTest, ShowsEveryObjectCheckedWhenSelectedAndACheckSelectsOnTheBoard)
{
  TMainForm& W = OpenWithObjects();
  // The selection and the hiding are done before the list opens, so this checks what it reads from
  // the page at the start.
  Points[1]->SetSelected(true);
  Segment->SetSelected(true);
  Points[2]->SetVisible(false);
  WithList(W, [&](TObjViewerForm& List) {
    EXPECT_EQ(List.windowTitle(), "对象查看");
    EXPECT_TRUE(List.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(List.isModal());
    EXPECT_TRUE(CentredOn(&List, W));
    const QString C = Points[2]->Text;
    EXPECT_EQ(LinesOf(List.CheckListBox1),
              QStringList({Points[0]->Text, Points[1]->Text, C + "(隐藏)", Points[3]->Text, Segment->Text}));
    EXPECT_EQ(ChecksOf(List.CheckListBox1), QList<bool>({false, true, false, false, true}));
    EXPECT_FALSE(List.Button4->isEnabled());  // "属性": no property dialogs yet

    // Unchecking a line deselects its object at once; checking another selects it.
    ClickCheckBox(List.CheckListBox1, 1);
    EXPECT_FALSE(Points[1]->Selected);
    ClickCheckBox(List.CheckListBox1, 3);
    EXPECT_TRUE(Points[3]->Selected);
    // B went and D came, so the count is 2 as before: D and the segment.
    EXPECT_EQ(CurrentPage->SelectedCount(nullptr), 2);
    EXPECT_EQ(ChecksOf(List.CheckListBox1), QList<bool>({false, false, false, true, true}));
  });
  // Closing keeps the selection.
  EXPECT_TRUE(Points[3]->Selected);
  EXPECT_TRUE(Segment->Selected);
}

TEST_F(ObjectListTest, SelectAllAndInvert)
{
  TMainForm& W = OpenWithObjects();
  Points[0]->SetSelected(true);
  WithList(W, [&](TObjViewerForm& List) {
    // The click goes 6 pixels from the left edge, onto the box itself, because the middle of a
    // wide check box may lie beyond its text, where a click has no effect.
    QTest::mouseClick(List.CheckBox1, Qt::LeftButton, Qt::NoModifier, QPoint(6, List.CheckBox1->height() / 2));
    ASSERT_TRUE(List.CheckBox1->isChecked());
    EXPECT_EQ(ChecksOf(List.CheckListBox1), QList<bool>(5, true));
    EXPECT_EQ(CurrentPage->SelectedCount(nullptr), 5);
    QTest::mouseClick(List.CheckBox1, Qt::LeftButton, Qt::NoModifier, QPoint(6, List.CheckBox1->height() / 2));
    // The second click clears every line, A's too, although A was selected before the list was
    // opened.
    EXPECT_EQ(ChecksOf(List.CheckListBox1), QList<bool>(5, false));
    EXPECT_EQ(CurrentPage->SelectedCount(nullptr), 0);

    ClickCheckBox(List.CheckListBox1, 2);
    QTest::mouseClick(List.Button1, Qt::LeftButton);  // "反选"
    EXPECT_EQ(ChecksOf(List.CheckListBox1), QList<bool>({true, true, false, true, true}));
    QList<bool> Selected;
    for (TShapeObj* Obj : CurrentPage->Objects())
      Selected.append(Obj->Selected);
    // Objects() and the list run in the same order, so the flags on the page can be compared with
    // the checks line by line.
    EXPECT_EQ(Selected, ChecksOf(List.CheckListBox1));
  });
}

TEST_F(ObjectListTest, HideShowSwapsTheCheckedObjectsAndTheListFollows)
{
  TMainForm& W = OpenWithObjects();
  // The two selected points start out differently, C hidden and D visible, so one click has to
  // turn each of them the other way.
  Points[2]->SetVisible(false);
  Points[2]->SetSelected(true);
  Points[3]->SetSelected(true);
  WithList(W, [&](TObjViewerForm& List) {
    QTest::mouseClick(List.Button3, Qt::LeftButton);  // "隐藏/显示"
    EXPECT_TRUE(Points[2]->Visible);
    EXPECT_FALSE(Points[3]->Visible);
    // A is not checked and has to stay as it was.
    EXPECT_TRUE(Points[0]->Visible);
    EXPECT_EQ(List.CheckListBox1->item(2)->text(), Points[2]->Text);
    EXPECT_EQ(List.CheckListBox1->item(3)->text(), Points[3]->Text + "(隐藏)");
    // The hidden mark moves from C to D, but the checks stay, so a second click could swap the
    // same two back.
    EXPECT_EQ(ChecksOf(List.CheckListBox1), QList<bool>({false, false, true, true, false}));
  });
}

TEST_F(ObjectListTest, DeleteRemovesTheCheckedObjectsAndTheirDependantsInOneUndoStep)
{
  TMainForm& W = OpenWithObjects();
  // Copied now, so that the expected text does not depend on the objects after the delete.
  const QString D = Points[3]->Text;
  const int Steps = UndoHistory->Count();
  WithList(W, [&](TObjViewerForm& List) {
    ClickCheckBox(List.CheckListBox1, 0);  // A, and with it the segment AB
    ClickCheckBox(List.CheckListBox1, 2);  // C
    QTest::mouseClick(List.Button2, Qt::LeftButton);  // "删除"
    // Of five objects A, C and the segment are gone, which leaves B and D. It is asserted because
    // Item(0), now B, is read next.
    ASSERT_EQ(CurrentPage->Count(), 2);
    EXPECT_EQ(LinesOf(List.CheckListBox1), QStringList({CurrentPage->Item(0)->Text, D}));
    EXPECT_EQ(ChecksOf(List.CheckListBox1), QList<bool>({false, false}));
  });
  // Three objects went, one of them only because its end point did, but the history grows by a
  // single step, and one undo brings all five back.
  EXPECT_EQ(UndoHistory->Count(), Steps + 1);
  ASSERT_TRUE(W.Action("ID_EDIT_Undo")->isEnabled());
  W.Action("ID_EDIT_Undo")->trigger();
  EXPECT_EQ(CurrentPage->Count(), 5);
}
