// The main window: the board in the centre, the menus, the two tool bars and the status bar.
//
// TMainForm fills the services the object model takes from the main window (TMainServices: the
// scene, fonts, timers, pixel scale, caption, undo and redo items, recent files, save dialog,
// message boxes) and holds the state of the board's mouse handling. Its menus and tool bars are
// built from the tables of MenuTables.h: every item is a QAction found by its component name.
//
// The window's parts live in files of their own: MainForm.cpp (start-up, close, controls, sinks),
// MainFormView.cpp (view and projection, grid and view commands), MainFormMouse.cpp (the board's
// mouse events).
#pragma once

#include "model/Page.h"
#include "model/Services.h"
#include "ui/MenuTables.h"
#include "ui/Overlay.h"

#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QPoint>
#include <QRect>
#include <QSet>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>

class QActionGroup;
class QLabel;
class QPainter;
class QMenu;
class QStatusBar;
class QToolBar;
class QToolButton;
class TDPoint;
class THistory;
class TShapeObj;

// Module globals of the main window.
extern float ViewSpeed;        // speed of the view buttons
extern bool FirstActivation;   // cleared by the first FormActivate
extern bool EmptyPress;        // the last mouse-down on the board picked nothing

// The keys and mouse buttons held during a board mouse event.
struct TShiftState {
  Qt::KeyboardModifiers Keys;
  Qt::MouseButtons Buttons;
};

class TMainForm : public QMainWindow, public TMainServices, public TPageObserver {
  Q_OBJECT

public:
  // Params: the command-line parameters after the program's name (the first may name a document).
  // Runs FormCreate and sets MainForm.
  explicit TMainForm(const QStringList& Params = {}, std::unique_ptr<TClock> Clock = nullptr);
  ~TMainForm() override;

  // ---- Components ----
  // The action of a menu item or tool button by its component name; nullptr for an unknown name.
  QAction* Action(const QString& Name) const;
  // A menu, pop-up menu or named sub-menu by its name; nullptr for an unknown name.
  QMenu* Menu(const QString& Name) const;
  QToolButton* ToolButton(const QString& Name) const;
  QToolBar* ToolBarMain = nullptr;
  QToolBar* ToolBarLeft = nullptr;
  QStatusBar* StatusBar1 = nullptr;
  QLabel* StatusPanel(int I) const { return StatusPanels.value(I); }
  // The board widget (it shows GLSceneViewer1).
  QWidget* Board() const { return BoardWidget; }
  // ImageList32: the images of the tool bars.
  const QList<QIcon>& ImageList32() const { return Images; }

  // Binds a command to the item of Name and enables it (items start disabled until a command is
  // bound, see MenuTables.h). Binding again replaces the command.
  void WireCommand(const QString& Name, std::function<void()> Command);
  bool IsWired(const QString& Name) const { return Commands.contains(Name); }
  // An item is enabled exactly while it is wired (or inert) and its own state allows it.
  void SetItemEnabled(const QString& Name, bool Enabled);
  // A recent-files entry chosen: Command(file name). Until it is bound the entries are disabled.
  void WireRecentFiles(std::function<void(const QString&)> Command);

  // ---- Start-up and close ----
  void FormCreate();
  void FormShow();
  void FormActivate();
  // Answers whether the window may close (the save question).
  bool FormClose();
  QStringList CommandLineParams;

  // ---- Controls ----
  // After most document changes (Obj: the current object or nil; not used further).
  void UpdateControls(TShapeObj* Obj);
  // Presses the select tool when no tool of ToolBarLeft is down.
  void EnsureToolSelected();
  // True while the check button or checked item of Name is down.
  bool IsDown(const QString& Name) const;
  void SetDown(const QString& Name, bool Down);

  // ---- View and projection (MainFormView.cpp) ----
  void SetDimension(int D, bool ResetOrientation);
  void ConvertD2D3BtnClick();
  void UnZoomBtnClick();
  // Measures PixelScale (see TMainServices), then refreshes the page.
  void UpdatePixelScale();
  // The model point where the view ray through window pixel (X, Y) meets the plane through
  // PlanePoint with PlaneNormal (model coordinates); with Snap rounded to the grid's steps.
  // Answers false, leaving V unchanged, when the ray runs parallel to the plane.
  bool ScreenToPlane(int X, int Y, const TVector4f& PlanePoint, const TVector4f& PlaneNormal, bool Snap,
                     TVector4f& V);
  // ScreenToPlane on the working plane: z = 0 in plane mode, y = 0 in space mode.
  bool ScreenToModel(int X, int Y, bool Snap, TVector4f& V);
  // With Snap the window pixel of the snapped model point under (X, Y), else (X, Y).
  void SnapScreenPoint(int X, int Y, bool Snap, int& SX, int& SY);
  // Rounds a model point to the grid's sampling steps (halves to even), w := 1.
  void SnapToGrid(TVector4f& V) const;
  // The grid items: shown, snapping and the GridBtn image.
  void SetGrid(bool Shown, bool Snap, int ImageIndex);
  void GridShowNClick() { SetGrid(true, false, 2); }
  void GridAlignNClick() { SetGrid(true, true, 16); }
  void GridNoShowNClick() { SetGrid(false, false, 17); }
  void ID_VIEW_FULLSCREENClick();
  bool IsFullScreenView() const;
  void ID_VIEW_STATUSClick();
  void N165Click();
  void N178Click();

  // ---- Skin ----
  void noUseSkinNClick();
  bool SkinActive() const { return SkinData1Active; }

  // ---- The board's mouse events (MainFormMouse.cpp) ----
  void GLSceneViewer1MouseDown(Qt::MouseButton Button, TShiftState Shift, int X, int Y);
  void GLSimpleNavigation1MouseMove(TShiftState Shift, int X, int Y);
  void GLSceneViewer1MouseUp(Qt::MouseButton Button, TShiftState Shift, int X, int Y);
  void GLSceneViewer1DblClick();

  // ---- Picking, hover and selection (MainFormPicking.cpp) ----
  // The object under window pixel (X, Y) by the class priorities: points first, then curves,
  // then solids and surfaces, then plane faces and pictures; screen panels where nothing is hit.
  TShapeObj* PickObjectAt(int X, int Y);
  // HoverObject, or the object picked at (X, Y); selected. EmptyPress := nothing found.
  TShapeObj* PickAndSelect(int X, int Y);
  // On every mouse move: HoverObject and the highlight and cursor that follow it.
  TShapeObj* UpdateHover(int X, int Y);
  // One selection click on Obj (nullptr: empty board) with the keys of Shift.
  void ClickSelect(TShapeObj* Obj, Qt::KeyboardModifiers Shift) override;
  // The rubber band from the mouse-down position to (X, Y) selects what it meets.
  void RubberBandSelect(TShiftState Shift, int X, int Y);
  // "全选": every object selected.
  void SelectAllClick();
  // The point PickObjectAt finds at the snapped position of (X, Y), else nullptr.
  TDPoint* PickPointAtSnapped(int X, int Y);

  // ---- Mouse tools and dragging (MainFormMouse.cpp) ----
  // The point the point, line and circle tools take at (X, Y): found, copied or made.
  TDPoint* PointAtScreen(int X, int Y);
  // The snapped point under (X, Y) with GridSnap, else a new free point there.
  TDPoint* CreateFreePointAt(int X, int Y);
  // The distance of P (scene coordinates) from Centre in the model; shows the circle preview.
  float CircleRadiusAtMouse(TDPoint* Centre, const TVector4f& P);
  void DrawCirclePreview(TDPoint* Centre, float R);
  void DragObject(TShapeObj* Obj, TShiftState Shift, int X, int Y);
  // Moves the selected objects by the mouse step, with the axis locks of the held keys.
  void DragMoveSelection(TShiftState Shift, int X, int Y);
  // Plane mode hand view: the camera follows the mouse from the mouse-down position.
  void PanByMouse(int X, int Y);
  void UpdateToolCursor();
  // The keys X, Y, Z and Ctrl as held now (seen pressed by the window and not yet released).
  bool KeyHeld(Qt::Key Key) const;
  // The context menu the last right-button press chose (opened on release).
  QMenu* BoardPopupMenu = nullptr;

  // ---- Frame clock and view motion (FrameClock.cpp) ----
  // GLCadencer1's progress: the controllers, the view, the page; off once nothing moves.
  void GLCadencer1Progress(double DeltaTime);
  // A zoom or turn button clicked: the clock starts when the button is now down.
  void ZoomInBtnClick(const QString& Name);
  void SpeedUpBtnClick();    // ViewSpeed * 1.1
  void SpeedDownBtnClick();  // ViewSpeed * 0.9
  // One frame of the held zoom or turn button: zoom, turn (space mode) or pan (plane mode).
  void StepViewMotion(double DeltaTime);
  // A left press on the hovered controller's play button or knob: true when it took the press.
  bool ControllerMouseDown(Qt::MouseButton Button, int X, int Y);
  // The hovered controller's knob follows a left drag of the select tool: true when it did.
  bool ControllerKnobDrag(TShiftState Shift, int X);
  // Obj's knob follows the mouse when Obj is a controller whose knob was pressed: true when it did.
  bool DragControllerKnob(TShapeObj* Obj, int X);
  // A point on a line or a curve (DragTo) or an erected point (DragAlong) follows the mouse along
  // its path, then the page's pass; false for any other object.
  bool DragAlongPath(TShapeObj* Obj, int X, int Y);
  void ReleaseControllerKnobs();  // every controller's KnobDragging cleared

  // ---- File, edit and help commands (FileCommands.cpp, Clipboard.cpp) ----
  void NewBtnClick();  // also "关闭"
  void OpenBtnClick();
  void N5Click();  // "插入": the chosen document merged into the open one
  void N1Click();  // "打开例子": the open command in the examples folder
  // A recent file chosen: the save question (Cancel ends it), then the file opened.
  void MRUManager1Click(const QString& RecentName);
  void SaveBtnClick();
  void ID_FILE_SAVEASClick();
  void ID_SYS_QUITClick();
  void ID_EDIT_UndoClick();
  void ID_EDIT_REDOClick();
  void ID_EDIT_DELClick();  // only while the window is active
  void D2DeleteObjectClick();
  void ID_EDIT_CLEARClick();
  void ID_EDIT_COPY_RECTClick();  // the next mouse-up on the board copies a region
  void PasteNClick();  // a picture on the clipboard placed at the last mouse-down position
  void N6Click();      // "插入图片"
  void ID_HELP_ABOUTClick();
  void ID_HELP_SHOTCUTClick();  // the shortcut list, modal
  void ObjectViewBtnClick();    // the object list, modal
  void gob1Click();  // the file association
  // The open dialog with Filter ("description|pattern|..."): the chosen file, or '' when cancelled.
  virtual QString ExecuteOpenDialog(const QString& Filter, const QString& InitialFolder);
  QString OpenDialog1InitialDir;  // the documents' open dialog starts here ('' : where it was)

  // ---- Keyboard (Keyboard.cpp) ----
  // A key pressed while the window is active, before any of its controls; always consumed.
  void FormKeyDown(int Key, Qt::KeyboardModifiers Shift);

  // ---- Board overlay (Overlay.cpp) ----
  // The 2D layer over the board, drawn on every frame from the state the mouse handlers leave.
  void GLDirectOpenGL1Render(QPainter& Canvas);
  // The item of the pen's drop-down that is checked.
  TPenShape PenShapeChosen() const;

  // ---- State of the board's mouse handling ----
  bool GridSnap = false;
  bool DeveloperMode = false;
  bool NewlySelected = false;
  TRef<TShapeObj> CurrentObject;
  TRef<TShapeObj> HoverObject;
  TRef<TShapeObj> PreviousHover;
  TGLBaseSceneObject* PickedSceneObject = nullptr;
  TGLBaseSceneObject* DownSceneObject = nullptr;
  TGLBaseSceneObject* LastPickHit = nullptr;
  std::uint64_t LastPickHitSerial = 0;  // LastPickHit's serial: a node made later never matches
  int DrawState = 0;  // 0 idle, 1 circle centre placed, 2 rubber line, 3 rubber band
  TRef<TDPoint> FirstToolPoint;
  TRef<TDPoint> SecondToolPoint;
  TShiftState MouseShift;
  int MouseDownX = 0, MouseDownY = 0, MouseX = 0, MouseY = 0;
  int LastMouseX = 0, LastMouseY = 0, SnapX = 0, SnapY = 0;
  TVector4f MousePoint;
  TVector4f DownCameraPosition;
  bool DragStarting = false;
  bool DragChanged = false;  // the drag since the mouse-down moved an object or an axis end
  TVector4f DragReference;
  QRect BandRect;
  QList<QPoint> PenStroke;

  // The page's removal notice: drops every reference to the removed objects.
  void ObjectsRemoved(TPage& Page, const QSet<const TShapeObj*>& Removed) override;

  // ---- Sinks of the services ----
  void SetUndoEnabled(bool Enabled) override;
  void SetRedoEnabled(bool Enabled) override;
  void SetCaption(const QString& Text) override;
  void AddRecentFile(const QString& FileName) override;
  QString ExecuteSaveDialog(const QString& InitialFileName) override;
  TMessageAnswer MessageBox(const QString& Text, const QString& Caption, TMessageButtons Buttons) override;

protected:
  void showEvent(QShowEvent* Event) override;
  void changeEvent(QEvent* Event) override;
  void closeEvent(QCloseEvent* Event) override;
  bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
  QHash<QString, QAction*> Actions;
  QHash<QString, QMenu*> Menus;
  QHash<QString, QToolButton*> ToolButtons;
  QHash<QString, std::function<void()>> Commands;
  QSet<QString> InertItems;
  QSet<QString> DisabledByState;
  std::function<void(const QString&)> RecentFileCommand;
  QList<QAction*> RecentFileActions;
  QAction* RecentFilesSeparator = nullptr;
  QList<QLabel*> StatusPanels;
  QList<QIcon> Images;
  QWidget* BoardWidget = nullptr;
  std::unique_ptr<THistory> OwnedHistory;  // UndoHistory, made by FormCreate
  bool SkinData1Active = true;
  bool Shown = false;
  bool Closing = false;

  void BuildMenus();
  void BuildToolBars();
  void BuildStatusBar();
  void BuildBoard();
  // The items of Items into Menu (sub-menus nested), from Pos to the matching SubMenuEnd.
  void AddMenuItems(QMenu* Menu, std::span<const TItemDef> Items, size_t& Pos);
  QAction* NewAction(const TItemDef& Def, QObject* Parent);
  void UpdateEnabled(const QString& Name);
  // A drop-down button with no command of its own (GridBtn, ColorToolBtn) is enabled while its
  // menu holds an enabled item: FollowMenu ties the button to the items of Target.
  QHash<QString, QMenu*> MenuOnlyButtons;
  void FollowMenu(const QString& Name, QMenu* Target);
  static bool HasEnabledItem(const QMenu* Target);
  void WireViewCommands();
  void WireFrameClock();  // the clock's progress, the zoom, turn and speed buttons
  void WireFileCommands();  // the file, edit and help commands; the key preview
  void WireExampleCommands();  // the example libraries (examples/ExampleCommands.cpp)
  void InstallKeyPreview();
  // What open does after its dialog; false when the file was refused or stopped loading.
  bool OpenDocument(const QString& FileName);
  void RebuildRecentFiles();
  void LoadSkinSettings();
  void SaveSkinSettings() const;
  void ApplySkin();
  // The overlay hook, the key tracking and the tool buttons' handlers (MainFormMouse.cpp).
  void SetUpBoardTools();
  QSet<int> HeldKeys;
};

// A "description|pattern|..." filter as Qt name filters; "*.*" means every file.
QStringList QtNameFilters(const QString& Filter);
// Image as a stored bitmap picture (BMP bytes); empty when it cannot be written or is larger than
// a picture may be.
struct TStoredPicture;
TStoredPicture StoredBitmap(const QImage& Image);

// MainForm as the main window; nullptr when MainForm is not one.
TMainForm* MainWindow();
