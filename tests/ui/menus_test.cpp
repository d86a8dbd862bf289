// The window's menus, tool bars and status bar as the tables give them.
#include "ui_support.h"

#include "ui/Icons.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

namespace {

// Hidden menus are left out, so the result is what the user reads on the bar and not everything
// the bar holds.
QStringList VisibleTitles(QMenuBar* Bar)
{
  QStringList Titles;
  for (QAction* Top : Bar->actions())
    if (Top->isVisible())
      Titles.append(Top->text());
  return Titles;
}

}  // namespace

TEST_F(MainWindowTest, MenuBarShowsTheNineMenusInOrder)
{
  TMainForm& W = Open();
  EXPECT_EQ(VisibleTitles(W.menuBar()),
            QStringList({"文件(&F)", "视图", "编辑", "作图", "变换", "动画", "变量", "坐标系", "帮助"}));
  // These menus exist and can be found by name, but they are hidden, which is why their titles are
  // missing from the list above.
  ASSERT_NE(W.Menu("CurveMenu"), nullptr);
  EXPECT_FALSE(W.Menu("CurveMenu")->menuAction()->isVisible());
  EXPECT_FALSE(W.Menu("DeveloperMenu")->menuAction()->isVisible());
}

TEST_F(MainWindowTest, EveryItemOfTheTablesIsAnActionWithItsCaptionAndTag)
{
  TMainForm& W = Open();
  // Both tables go through the same check, so an item added to either one is covered without a
  // change here. A failed ASSERT leaves only the lambda: the rest of that table is skipped, but
  // the next table is still checked.
  auto Check = [&](std::span<const TMenuDef> Menus) {
    for (const TMenuDef& Def : Menus)
      for (const TItemDef& Item : Def.Items) {
        // Separators and the marks that open and close a submenu are passed over; every other kind
        // of entry must be found as an action under its own name.
        if (Item.Kind == TItemKind::Separator || Item.Kind == TItemKind::SubMenu || Item.Kind == TItemKind::SubMenuEnd)
          continue;
        QAction* A = W.Action(QString::fromUtf8(Item.Name));
        ASSERT_NE(A, nullptr) << Item.Name;
        EXPECT_EQ(A->text(), QString::fromUtf8(Item.Caption)) << Item.Name;
        // The tag travels in the action's data.
        EXPECT_EQ(A->data().toInt(), Item.Tag) << Item.Name;
      }
  };
  Check(MainMenuTable());
  Check(PopupMenuTable());
}

TEST_F(MainWindowTest, SpotChecksOfTextsShortcutsTagsAndHints)
{
  TMainForm& W = Open();
  struct TCase {
    const char* Name;
    const char* Caption;
    const char* Shortcut;
    int Tag;
  };
  // Names are the only reliable key here: "9" appears with tags 8 and 90, and "100%" with tags 99
  // and 100. Captions are compared exactly, including trailing and doubled spaces, and a key
  // mentioned in a caption, as in "撤消(Ctrl+z)", does not mean that the action has a shortcut.
  const TCase Cases[] = {
      {"ID_FILE_OPEN", "打开", "Ctrl+O", 0},
      {"ID_FILE_SAVE", "保存", "Ctrl+S", 0},
      {"ID_EDIT_Undo", "撤消(Ctrl+z)", "", 0},
      {"ID_VIEW_FULLSCREEN", "全屏/视窗  (F11或Esc)", "", 0},
      {"ID_HELP_SHOTCUT", "快捷方式说明 ", "", 0},
      {"N93", "9", "", 8},           // the axis font item "9" carries 8
      {"N1001", "100%", "", 99},     // Edit transparency "100%" gives alpha 0.01
      {"N1005", "100%", "", 100},    // plane pop-up "100%" gives alpha 0
      {"LineWidth9", "9", "", 90},
      {"ID_M_XYZ", "坐标", "", 10},
      {"SetDurationN", "运动时长", "", 2},
      {"AminatePropertyN", "属性", "", 1},
      {"GridAlignN", "显示并吸附网格", "", 0},
      {"PointRCircle", "点径圆", "", 0},
      {"FontReduceBtn", "字体缩小", "", -1},
      {"ZoomInBtn", "放大", "", 0},
      {"SelectBtn", "进入选择模式", "", 0},
  };
  for (const TCase& C : Cases) {
    QAction* A = W.Action(C.Name);
    ASSERT_NE(A, nullptr) << C.Name;
    EXPECT_EQ(A->text(), QString::fromUtf8(C.Caption)) << C.Name;
    // toString() uses Qt's portable format by default, so "Ctrl+O" is the expected text on every
    // platform. An action without a shortcut gives an empty string.
    EXPECT_EQ(A->shortcut().toString(), QString::fromLatin1(C.Shortcut)) << C.Name;
    EXPECT_EQ(A->data().toInt(), C.Tag) << C.Name;
  }
  EXPECT_EQ(W.Action("ID_MID_POINT")->toolTip(), "取选中直线的中点");
  EXPECT_EQ(W.Action("HandleViewBtn")->toolTip(), "手动移动/旋转画面");
}

TEST_F(MainWindowTest, ItemsOfLaterCommandsAreDisabledUntilWired)
{
  TMainForm& W = Open();
  // Nothing has wired these items yet when the window opens, so they must start disabled. When one
  // of them gets a command at start, it has to leave this list.
  for (const char* Name : {"ID_TRANSLATE_AXE", "N40", "AxeNumberN", "N113"})
    EXPECT_FALSE(W.Action(Name)->isEnabled()) << Name;
  for (const char* Name : {"UnZoomBtn", "ConvertD2D3Btn", "GridShowN", "GridNoShowN", "ID_VIEW_STATUS", "N165",
                           "N178", "noUseSkinN", "ID_VIEW_D2D3", "PopD2D3N", "ZoomInBtn", "TurnUpBtn", "SpeedUpBtn",
                           "ID_FILE_NEW", "ID_FILE_OPEN", "ID_HELP_ABOUT", "DeleteObject"})
    EXPECT_TRUE(W.Action(Name)->isEnabled()) << Name;
  // Items with no command of their own.
  for (const char* Name : {"SelectBtn", "PenBtn", "GridBtn", "ScreenAdjustN", "PopGridShowN"})
    EXPECT_TRUE(W.Action(Name)->isEnabled()) << Name;

  int Runs = 0;
  // Wiring alone enables the item, with no call to SetItemEnabled.
  W.WireCommand("ID_TRANSLATE_AXE", [&] { ++Runs; });
  EXPECT_TRUE(W.Action("ID_TRANSLATE_AXE")->isEnabled());
  W.Action("ID_TRANSLATE_AXE")->trigger();
  EXPECT_EQ(Runs, 1);
  // An item that has a command can still be switched off, so being wired does not pin it as
  // enabled.
  W.SetItemEnabled("ID_TRANSLATE_AXE", false);
  EXPECT_FALSE(W.Action("ID_TRANSLATE_AXE")->isEnabled());
}

TEST_F(MainWindowTest, HiddenAndShownItemsAtStart)
{
  TMainForm& W = Open();
  for (const char* Name : {"Help_JiaoChen", "Help_Report", "ID_HELP_VISITWEB"})
    EXPECT_TRUE(W.Action(Name)->isVisible()) << Name;
  // These actions still exist, since they are found by name; only their visibility is off.
  for (const char* Name : {"AxeTestN", "WorldAxeN", "SavePictureN", "ClearTailN"})
    EXPECT_FALSE(W.Action(Name)->isVisible()) << Name;
  EXPECT_TRUE(W.Action("ID_VIEW_STATUS")->isChecked());
  EXPECT_TRUE(W.Action("PointPointCircle")->isChecked());
  EXPECT_TRUE(W.Action("PenFreeN")->isChecked());
}

TEST_F(MainWindowTest, ToolBarsHoldTheirButtonsInOrder)
{
  TMainForm& W = Open();
  // Separators have no name worth comparing, so they are written as "|". That makes the position
  // of each gap part of the expected order.
  auto Names = [](QToolBar* Bar) {
    QStringList List;
    for (QAction* A : Bar->actions())
      List.append(A->isSeparator() ? QStringLiteral("|") : A->objectName());
    return List;
  };
  EXPECT_EQ(Names(W.ToolBarMain),
            QStringList({"ToolButton1", "FontAddBtn", "FontReduceBtn", "GridBtn", "ConvertD2D3Btn", "|", "ZoomInBtn",
                         "UnZoomBtn", "ZoomOutBtn", "TurnLeftBtn", "TurnUpBtn", "TurnDownBtn", "TurnRightBtn",
                         "HandleViewBtn", "SpeedUpBtn", "SpeedDownBtn", "|", "ObjectViewBtn", "ExampleBtn"}));
  EXPECT_EQ(W.ToolBarLeft->windowTitle(), "控制器");
  EXPECT_EQ(W.ToolButton("ZoomInBtn")->size(), QSize(40, 40));
  EXPECT_EQ(W.ToolButton("SelectBtn")->size(), QSize(39, 38));
  // Pointers are compared, so each button must open the very menu that Menu() returns and not a
  // copy that could drift away from it.
  EXPECT_EQ(W.ToolButton("GridBtn")->menu(), W.Menu("GridMenu"));
  EXPECT_EQ(W.ToolButton("CircleBtn")->menu(), W.Menu("CircleN"));
  EXPECT_EQ(W.ToolButton("ToolButton29")->menu(), W.Menu("MutiFace"));
  EXPECT_FALSE(W.ImageList32().at(imGridShow).isNull());
}

TEST_F(MainWindowTest, GroupedButtonsAllowAtMostOneDownAndAllUp)
{
  TMainForm& W = Open();
  EXPECT_TRUE(W.IsDown("SelectBtn"));  // pressed at start when no tool is down
  // Triggering a button that is up presses it and releases the one that was down, here SelectBtn.
  W.Action("PointBtn")->trigger();
  EXPECT_TRUE(W.IsDown("PointBtn"));
  EXPECT_FALSE(W.IsDown("SelectBtn"));
  // A second trigger on the pressed button releases it and presses nothing in its place, so the
  // group can be left with no tool down.
  W.Action("PointBtn")->trigger();
  for (const char* Name : {"SelectBtn", "PointBtn", "LineBtn", "CircleBtn", "TextBtn", "PenBtn"})
    EXPECT_FALSE(W.IsDown(Name)) << Name;
  // Falling back to the select tool takes this explicit call; releasing the last button does not
  // do it.
  W.EnsureToolSelected();
  EXPECT_TRUE(W.IsDown("SelectBtn"));
}

TEST_F(MainWindowTest, ViewButtonsDriveTheFlagsTheModelReads)
{
  TMainForm& W = Open();
  EXPECT_FALSE(W.IsViewMoving());
  // The Down fields have to follow the actions, as the model reads those fields and not the
  // buttons on the tool bar.
  SetButtonDown(W, "TurnLeftBtn", true);
  EXPECT_TRUE(W.TurnLeftBtn.Down);
  EXPECT_TRUE(W.IsViewMoving());
  SetButtonDown(W, "ZoomInBtn", true);  // one group: the turn button goes up
  EXPECT_FALSE(W.TurnLeftBtn.Down);
  EXPECT_TRUE(W.ZoomInBtn.Down);
  // The zoom button is released before the hand button is pressed, so the flags checked next are
  // due to HandleViewBtn alone.
  SetButtonDown(W, "ZoomInBtn", false);
  SetButtonDown(W, "HandleViewBtn", true);
  EXPECT_TRUE(W.HandleViewBtn.Down);
  EXPECT_TRUE(W.IsViewMoving());
}

TEST_F(MainWindowTest, StatusBarHasThreePanels)
{
  TMainForm& W = Open();
  // Panels are counted from 0: the first two are checked for their fixed widths, the third for the
  // hint text it shows at start.
  EXPECT_EQ(W.StatusPanel(0)->width(), 150);
  EXPECT_EQ(W.StatusPanel(1)->width(), 200);
  EXPECT_EQ(W.StatusPanel(2)->text(), "分别按下x,y,z键可在相应轴向移动，3D状态按住Ctrl键可水平拖动对象");
}

TEST_F(MainWindowTest, TurnButtonHintsFollowTheMode)
{
  TMainForm& W = Open();
  // The window opens in plane mode, where the turn buttons move the view, so the hints speak of
  // moving.
  EXPECT_EQ(W.Action("TurnLeftBtn")->toolTip(), "左移");
  EXPECT_EQ(W.Action("TurnDownBtn")->toolTip(), "下移");
  // One trigger switches to space mode. The same buttons now rotate, and their hints must change
  // with the mode without the window being opened again.
  W.Action("ConvertD2D3Btn")->trigger();
  EXPECT_EQ(W.Action("TurnLeftBtn")->toolTip(), "左旋");
  EXPECT_EQ(W.Action("TurnUpBtn")->toolTip(), "上旋");
  EXPECT_EQ(W.Action("TurnRightBtn")->toolTip(), "右旋");
}
