// Which buttons and menu items a user can use in the real window, and the ones that were
// unreachable, driven by clicks on the buttons and on the menus.
#include "tools_support.h"

#include "model/History.h"
#include "ui/PreloadForm.h"

#include <QAction>
#include <QSet>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace {

// Every item of the menus, pop-up menus and tool bars that is enabled in a new window with its
// opened empty page; every other item of the tables is disabled.
const char* const EnabledAtStart[] = {
    // File
    "ID_FILE_NEW", "ID_FILE_OPEN", "N5", "N1", "ID_FILE_CLOSE", "ID_FILE_SAVE", "ID_FILE_SAVEAS", "ID_SYS_QUIT",
    // View
    "ID_VIEW_FULLSCREEN", "ID_VIEW_STATUS", "ID_VIEW_TOOL", "ID_VIEW_D2D3", "N165", "N178", "ScreenAdjustN", "gob1",
    "noUseSkinN",
    // Edit (undo and redo wait for the history)
    "ID_EDIT_DEL", "ID_EDIT_CLEAR", "ID_EDIT_COPY_RECT", "PasteN", "SelectAllN",
    // Construct
    "N6",
    "ID_MID_POINT", "DengFen3N", "DengFenNN", "ID_CROSS_POINT", "PointLinePlaneN", "N51", "N52", "ID_POINTONOBJ",
    "ID_LINE_CONNECT", "ID_LINE_PINGXING", "ID_LINE_MID_ANG", "ID_LINE_QIE", "ID_LINE_CHUI", "ID_LINE_FACE_CHUI",
    "ID_CIRCLE_2POINT", "ID_CIRCLE_R_POINT", "ID_CIRCLE_3POINT", "ID_RAD_3POINT", "ID_SPRING_ADD", "N7", "ID_FACE_FILL",
    "N13", "N19", "N66", "N58", "N168", "ID_ADD_FUN_Expression",
    // Animation
    "AddAminateCtrlN", "N97",
    // Variables: the calculation and the measurements
    "N71", "ID_M_D", "ID_M_L", "ID_M_K", "ID_M_LINEANG", "ID_M_ANG", "ID_M_R", "ID_M_C", "ID_M_AREA", "ID_M_CENTERANG",
    "ID_M_ARC", "ID_M_ARC_L", "ID_M_XYZ", "ID_M_X", "ID_M_Y", "ID_M_Z",
    // The line's menu
    "N128", "LineLengthN", "LineKN",
    // The point's menu: the coordinates
    "N135", "N136", "y1", "z1",
    // Coordinate systems: the formula curve and the fitted curves
    "ID_CURVE_D2", "CubicsplineN", "BeziercurveN",
    // Help
    "ID_HELP_ABOUT", "ID_HELP_SHOTCUT", "Help_JiaoChen", "Help_Report", "ID_HELP_VISITWEB",
    // The empty board's menu
    "PopNewN", "PopCloseN", "PopD2D3N", "PopGridShowN", "PopSelectAllN", "PopExampleN",
    // The measurement's menu
    "PropertyN",
    // The drop-down menus of the tool buttons
    "GridShowN", "GridAlignN", "GridNoShowN", "PointPointCircle", "PointRCircle", "PenFreeN", "PenLineN", "PenRectN",
    "PenEllipseN", "ExampleLibN",
    // ToolBarMain
    "ToolButton1", "GridBtn", "ConvertD2D3Btn", "ZoomInBtn", "UnZoomBtn", "ZoomOutBtn", "TurnLeftBtn", "TurnUpBtn",
    "TurnDownBtn", "TurnRightBtn", "HandleViewBtn", "SpeedUpBtn", "SpeedDownBtn", "ObjectViewBtn",
    "ExampleBtn",
    // ToolBarLeft (the colour drop-down waits for its commands)
    "SelectBtn", "PointBtn", "LineBtn", "CircleBtn", "TextBtn", "PenBtn", "ToolButton37", "DeleteObject",
    "FillFaceBtn",
};

QStringList EveryItemName()
{
  QStringList Names;
  for (auto Menus : {MainMenuTable(), PopupMenuTable()})
    for (const TMenuDef& Def : Menus)
      for (const TItemDef& Item : Def.Items)
        if (*Item.Name && Item.Kind != TItemKind::SubMenu && Item.Kind != TItemKind::SubMenuEnd)
          Names.append(QString::fromUtf8(Item.Name));
  for (const TToolBarDef* Bar : {&MainToolBarTable(), &LeftToolBarTable()})
    for (const TButtonDef& Button : Bar->Buttons)
      if (Button.Kind != TButtonKind::Separator)
        Names.append(QString::fromUtf8(Button.Name));
  return Names;
}

}  // namespace

class ControlsTest : public BoardToolsTest {};

TEST_F(ControlsTest, EveryButtonAndMenuItemHasItsEnabledStateAtStart)
{
  TMainForm& W = OpenBoard();
  QSet<QString> Enabled;
  for (const char* Name : EnabledAtStart)
    Enabled.insert(QString::fromLatin1(Name));
  const QStringList Names = EveryItemName();
  for (const QString& Name : Enabled)
    EXPECT_TRUE(Names.contains(Name)) << Name.toStdString() << " is no item of the tables";
  for (const QString& Name : Names) {
    QAction* Item = W.Action(Name);
    ASSERT_NE(Item, nullptr) << Name.toStdString();
    EXPECT_EQ(Item->isEnabled(), Enabled.contains(Name)) << Name.toStdString();
    // A tool button shows the state of its action.
    if (QToolButton* Button = W.ToolButton(Name))
      EXPECT_EQ(Button->isEnabled(), Enabled.contains(Name)) << Name.toStdString();
  }
}

TEST_F(ControlsTest, UndoItemsFollowTheHistory)
{
  TMainForm& W = OpenBoard();
  for (const char* Name : {"ID_EDIT_Undo", "PopUndoN", "ID_EDIT_REDO", "PopRedoN"})
    EXPECT_FALSE(W.Action(Name)->isEnabled()) << Name;
  AddPoint(1, 1, 0);
  UndoHistory->Snapshot();
  EXPECT_TRUE(W.Action("ID_EDIT_Undo")->isEnabled());
  EXPECT_TRUE(W.Action("PopUndoN")->isEnabled());
  UndoHistory->Step(-1);
  EXPECT_TRUE(W.Action("ID_EDIT_REDO")->isEnabled());
  EXPECT_TRUE(W.Action("PopRedoN")->isEnabled());
  EXPECT_FALSE(W.Action("PopUndoN")->isEnabled());
}

TEST_F(ControlsTest, TheAboutButtonOpensTheAboutBox)
{
  TMainForm& W = OpenBoard();
  bool AboutShown = false;
  QTimer::singleShot(200, [&] {
    // The about box frees itself when closed.
    QWidget* Modal = QApplication::activeModalWidget();
    AboutShown = qobject_cast<TPreloadForm*>(Modal) != nullptr;
    if (Modal)
      Modal->close();
  });
  ClickToolButton(W.ToolButton("ToolButton1"));
  EXPECT_TRUE(AboutShown);
}

TEST_F(ControlsTest, SelectAllFromTheEditMenuSelectsEveryObject)
{
  TMainForm& W = OpenBoard();
  TDPoint* A = AddPoint(-1, 0, 0);
  TDPoint* B = AddPoint(2, 1, 0);
  ASSERT_TRUE(ChooseMenuItem(W, W.Menu("EditMenu"), W.Action("SelectAllN")));
  EXPECT_TRUE(A->Selected);
  EXPECT_TRUE(B->Selected);
}

TEST_F(ControlsTest, TheTextToolCanBeChosen)
{
  TMainForm& W = OpenBoard();
  ClickToolButton(W.ToolButton("TextBtn"));
  EXPECT_TRUE(W.IsDown("TextBtn"));
  EXPECT_FALSE(W.IsDown("SelectBtn"));
}

TEST_F(ControlsTest, ADropDownWithoutItsOwnCommandIsUsableWhileItsMenuOffersAnItem)
{
  TMainForm& W = OpenBoard();
  EXPECT_TRUE(W.Action("GridBtn")->isEnabled());
  EXPECT_FALSE(W.Action("ColorToolBtn")->isEnabled());
  W.WireCommand("N510", [] {});  // an item of the colour menu's transparency sub-menu
  EXPECT_TRUE(W.Action("ColorToolBtn")->isEnabled());
  W.SetItemEnabled("N510", false);
  EXPECT_FALSE(W.Action("ColorToolBtn")->isEnabled());
}

TEST_F(ControlsTest, TheHandButtonTurnsTheViewInSpaceModeAndPansInPlaneMode)
{
  TMainForm& W = OpenBoard();
  ClickToolButton(W.ToolButton("ConvertD2D3Btn"));
  ASSERT_TRUE(CurrentPage->Is3D());
  ClickToolButton(W.ToolButton("HandleViewBtn"));
  ASSERT_TRUE(W.IsDown("HandleViewBtn"));
  EXPECT_EQ(W.Board()->cursor().shape(), Qt::PointingHandCursor);
  const TVector4f Before = W.GLDummyJin->AbsoluteDirection();
  const QPoint From(60, 60);  // empty board
  Drag(From, From + QPoint(-30, 0));
  const float Cos = VectorDot(VectorNormalize(Before), VectorNormalize(W.GLDummyJin->AbsoluteDirection()));
  EXPECT_NEAR(std::acos(std::clamp(Cos, -1.0f, 1.0f)) * 180 / 3.14159265f, 30, 0.1f);

  // Back in plane mode the button is up; pressed again, a drag pans.
  ClickToolButton(W.ToolButton("ConvertD2D3Btn"));
  ASSERT_TRUE(CurrentPage->Is2D());
  ClickToolButton(W.ToolButton("HandleViewBtn"));
  ASSERT_TRUE(W.IsDown("HandleViewBtn"));
  const float CameraX = W.GLCamera1->Position.X;
  Drag(From, From + QPoint(54, 0));
  EXPECT_NEAR(W.GLCamera1->Position.X, CameraX - 54 / W.PixelScale, 1e-4f);

  // Up again, a drag on the empty board draws the band and leaves the view.
  ClickToolButton(W.ToolButton("HandleViewBtn"));
  EXPECT_FALSE(W.IsDown("HandleViewBtn"));
  EXPECT_EQ(W.Board()->cursor().shape(), Qt::ArrowCursor);
  const float Kept = W.GLCamera1->Position.X;
  Drag(From, From + QPoint(54, 0));
  EXPECT_EQ(W.GLCamera1->Position.X, Kept);
}
