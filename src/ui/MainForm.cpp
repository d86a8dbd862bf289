// The main window: components, start-up, close, controls and the sinks of the services.
#include "ui/MainForm.h"

#include "model/History.h"
#include "model/kinds/points.h"
#include "scene/gl/SceneViewerWidget.h"
#include "ui/Icons.h"
#include "ui/MenuTables.h"
#include "ui/Skin.h"
#include "ui/commands/WindowCommands.h"
#include "ui/dialogs/CurveDialog.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include <map>

// Builds the main window and routes its menu, tool bar and board input to commands looked up by
// item name. The constructor creates the board, menus and bars first, then wires the commands,
// because wiring refreshes items that must already exist. The page appears at the first show, and
// a document named on the command line is loaded at the first activation. Whether an item is
// enabled is worked out in one place from its command, its inert flag and the state set by the
// services. Closing may be refused; otherwise the page goes either then or in the destructor.
float ViewSpeed = 5.0f;
// Shared by the whole process: FormCreate sets it again for a new window, and FormActivate clears
// it before trying to open a document.
bool FirstActivation = true;
bool EmptyPress = false;

// Gives null when MainForm is null or holds some other kind of services object, so callers have to
// check the result.
TMainForm* MainWindow() { return dynamic_cast<TMainForm*>(MainForm); }

namespace {

// AddRecentFile trims the list to this length, and the numbers in the File menu then run from 1 to
// 6.
constexpr int RecentFileCapacity = 6;

// The tools of ToolBarLeft; at most one is down.
const char* const ToolNames[] = {"SelectBtn", "PointBtn", "LineBtn", "CircleBtn", "TextBtn", "PenBtn"};

}  // namespace

// A "description|pattern|..." filter as Qt name filters; "*.*" means every file.
QStringList QtNameFilters(const QString& Filter)
{
  // Parts come in pairs, so a last part without a partner is dropped. "Drawings|*.a;*.b" gives
  // "Drawings (*.a *.b)", and "All|*.*" gives "All (*)".
  QStringList Parts = Filter.split(QLatin1Char('|'));
  QStringList Result;
  for (int I = 0; I + 1 < Parts.size(); I += 2) {
    QString Patterns = Parts[I + 1];
    Patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    Patterns.replace(QStringLiteral("*.*"), QStringLiteral("*"));
    QString Description = Parts[I];
    // Compared with the pattern as it was written, before the replacements: "Text (*.txt)" with
    // the pattern "*.txt" already ends in it and is kept, so the pattern is not shown twice.
    if (!Description.endsWith(QLatin1Char('(') + Parts[I + 1] + QLatin1Char(')')))
      Description += QStringLiteral(" (") + Patterns + QLatin1Char(')');
    Result.append(Description);
  }
  return Result;
}

// The order of the steps matters. NewAction takes its icons from Images, the tool bars look up
// drop-down menus made by BuildMenus, and the Wire calls enable items that must already be
// registered. FormCreate comes last because it reaches actions by name and uses them without a
// null check.
TMainForm::TMainForm(const QStringList& Params, std::unique_ptr<TClock> Clock)
    : QMainWindow(nullptr), TMainServices(std::move(Clock)), CommandLineParams(Params)
{
  MainForm = this;
  setObjectName(QStringLiteral("MainForm"));
  setWindowTitle(QStringLiteral("Vexlor"));
  Images = BuildImageList32();
  BuildBoard();
  BuildMenus();
  BuildToolBars();
  BuildStatusBar();
  WireViewCommands();
  WireFrameClock();
  WireFileCommands();  // its key preview sees keys after the drags' key tracking
  WireExampleCommands();
  SetUpBoardTools();
  WireConstructionCommands(*this);
  WireMeasureCommands(*this);
  WireCurveDialogCommands(*this);
  FormCreate();
}

TMainForm::~TMainForm()
{
  // The page's objects hang their nodes in this window's scene: they go first.
  if (CurrentPage && CurrentPage->Scene == &GLScene1) {
    // Unsubscribed before the clearing, so that the removals are not reported to a window that is
    // being torn down.
    CurrentPage->RemoveObserver(this);
    CurrentPage->ClearAll();
    delete CurrentPage;
    CurrentPage = nullptr;
  } else if (CurrentPage) {
    // A page that draws into another scene is not this window's to delete; only the subscription
    // ends.
    CurrentPage->RemoveObserver(this);
  }
  // Released after the page, so the history outlives the clearing of the page's objects.
  OwnedHistory.reset();
  // The global is cleared only if it still points here; a window created later keeps its own
  // registration.
  if (MainForm == this)
    MainForm = nullptr;
}

// ---- Components ----

QAction* TMainForm::Action(const QString& Name) const { return Actions.value(Name); }
// Like Action and ToolButton, gives null for an unknown name. Only sub menus with a name are
// registered, so an unnamed one cannot be found here.
QMenu* TMainForm::Menu(const QString& Name) const { return Menus.value(Name); }
QToolButton* TMainForm::ToolButton(const QString& Name) const { return ToolButtons.value(Name); }

// Sets or replaces the command of an item. The item looks its command up when triggered, so it can
// be built long before this call; until then it stays disabled unless it is inert or opens a
// followed menu.
void TMainForm::WireCommand(const QString& Name, std::function<void()> Command)
{
  Commands.insert(Name, std::move(Command));
  UpdateEnabled(Name);
}

// Records only the state's veto. Enabling an item here does not make it usable if it has no
// command, and a veto set before the command is wired still holds afterwards.
void TMainForm::SetItemEnabled(const QString& Name, bool Enabled)
{
  if (Enabled)
    DisabledByState.remove(Name);
  else
    DisabledByState.insert(Name);
  UpdateEnabled(Name);
}

// The single place that decides whether an item is enabled: it needs a command, the inert flag or,
// for a menu-only button, a usable menu entry, and no veto from SetItemEnabled. Call it whenever
// one of these changes. Unknown names are ignored.
void TMainForm::UpdateEnabled(const QString& Name)
{
  QAction* Item = Action(Name);
  if (!Item)
    return;
  bool Usable = Commands.contains(Name) || InertItems.contains(Name);
  // A drop-down button without a command of its own is of use while its menu offers something.
  if (QMenu* Offered = MenuOnlyButtons.value(Name))
    Usable = HasEnabledItem(Offered);
  Item->setEnabled(Usable && !DisabledByState.contains(Name));
}

bool TMainForm::HasEnabledItem(const QMenu* Target)
{
  // Separators and hidden items do not count, and a sub menu counts only through what it contains.
  // A menu whose sole visible entry is a sub menu of disabled items therefore gives false.
  for (const QAction* Item : Target->actions()) {
    if (Item->isSeparator() || !Item->isVisible())
      continue;
    if (Item->menu() ? HasEnabledItem(Item->menu()) : Item->isEnabled())
      return true;
  }
  return false;
}

// Ties a button without a command to its menu: a change to any leaf item, at any depth,
// re-evaluates the button. Only items present at this moment are watched, so the menu has to be
// filled first.
void TMainForm::FollowMenu(const QString& Name, QMenu* Target)
{
  MenuOnlyButtons.insert(Name, Target);
  std::function<void(QMenu*)> Watch = [&](QMenu* Items) {
    for (QAction* Item : Items->actions()) {
      if (Item->menu())
        Watch(Item->menu());
      else if (!Item->isSeparator())
        connect(Item, &QAction::changed, this, [this, Name] { UpdateEnabled(Name); });
    }
  };
  Watch(Target);
  UpdateEnabled(Name);
}

// Rebuilds the entries because they are created disabled as long as no command is set.
void TMainForm::WireRecentFiles(std::function<void(const QString&)> Command)
{
  RecentFileCommand = std::move(Command);
  RebuildRecentFiles();
}

// Makes and registers the action for one table row, for menus and tool bars alike. Names share one
// registry, so a repeated name would take over the lookup from the earlier item.
QAction* TMainForm::NewAction(const TItemDef& Def, QObject* Parent)
{
  auto* Item = new QAction(QString::fromUtf8(Def.Caption), Parent);
  QString Name = QString::fromUtf8(Def.Name);
  Item->setObjectName(Name);
  Item->setData(Def.Tag);
  if (Def.Shortcut)
    Item->setShortcut(QKeySequence(QString::fromLatin1(Def.Shortcut)));
  if (Def.Hint) {
    Item->setToolTip(QString::fromUtf8(Def.Hint));
    Item->setStatusTip(QString::fromUtf8(Def.Hint));
  }
  Item->setCheckable(Def.Kind == TItemKind::Check || Def.Kind == TItemKind::Radio);
  Item->setChecked(Def.Flags & ifChecked);
  Item->setVisible(!(Def.Flags & ifHidden));
  if (Def.ImageIndex >= 0)
    Item->setIcon(Images.value(Def.ImageIndex));
  // Must be recorded before UpdateEnabled below, which would otherwise leave an inert item
  // disabled.
  if (Def.Flags & ifInert)
    InertItems.insert(Name);
  // Connected to triggered, which fires on a click or trigger() but not on setChecked. Code can
  // thus change a check mark without running the command.
  connect(Item, &QAction::triggered, this, [this, Name] {
    auto Command = Commands.constFind(Name);
    if (Command != Commands.constEnd())
      (*Command)();
  });
  Actions.insert(Name, Item);
  UpdateEnabled(Name);
  return Item;
}

// Reads a flat table in which SubMenu and SubMenuEnd act as brackets. Pos is shared with the
// recursive calls: with a SubMenu at 2, two items and SubMenuEnd at 5, the inner call starts at 3
// and returns with Pos at 6, where the outer loop goes on.
void TMainForm::AddMenuItems(QMenu* Target, std::span<const TItemDef> Items, size_t& Pos)
{
  // Kept per call, so the same group number in a menu and in its sub menu makes two independent
  // radio groups.
  std::map<int, QActionGroup*> RadioGroups;
  while (Pos < Items.size()) {
    const TItemDef& Def = Items[Pos++];
    switch (Def.Kind) {
    case TItemKind::Separator:
      Target->addSeparator();
      break;
    case TItemKind::SubMenu: {
      QMenu* Sub = Target->addMenu(QString::fromUtf8(Def.Caption));
      if (*Def.Name) {
        Sub->setObjectName(QString::fromUtf8(Def.Name));
        Menus.insert(Sub->objectName(), Sub);
      }
      AddMenuItems(Sub, Items, Pos);
      break;
    }
    case TItemKind::SubMenuEnd:
      return;
    default: {
      QAction* Item = NewAction(Def, Target);
      if (Def.Kind == TItemKind::Radio) {
        // A reference into the map: the first radio item of a group number creates the group, and
        // later ones find it there.
        QActionGroup*& Group = RadioGroups[Def.Group];
        if (!Group)
          Group = new QActionGroup(Target);
        Group->addAction(Item);
      }
      Target->addAction(Item);
      break;
    }
    }
  }
}

void TMainForm::BuildMenus()
{
  for (const TMenuDef& Def : MainMenuTable()) {
    QMenu* Top = menuBar()->addMenu(QString::fromUtf8(Def.Caption));
    Top->setObjectName(QString::fromUtf8(Def.Name));
    Menus.insert(Top->objectName(), Top);
    size_t Pos = 0;
    AddMenuItems(Top, Def.Items, Pos);
    // A hidden menu is still built and registered, so its items can be found and triggered by
    // name.
    Top->menuAction()->setVisible(!Def.Hidden);
  }
  // Added after the table's items, so the recent files, which are appended to this menu, come
  // below it. It stays hidden while there are none.
  RecentFilesSeparator = Menu(QStringLiteral("FileMenu"))->addSeparator();
  RecentFilesSeparator->setVisible(false);
  for (const TMenuDef& Def : PopupMenuTable()) {
    auto* Popup = new QMenu(this);
    Popup->setObjectName(QString::fromUtf8(Def.Name));
    Menus.insert(Popup->objectName(), Popup);
    size_t Pos = 0;
    AddMenuItems(Popup, Def.Items, Pos);
  }
}

void TMainForm::BuildToolBars()
{
  const std::pair<const TToolBarDef*, Qt::ToolBarArea> Bars[] = {{&MainToolBarTable(), Qt::TopToolBarArea},
                                                                 {&LeftToolBarTable(), Qt::LeftToolBarArea}};
  for (auto [Def, Area] : Bars) {
    auto* Bar = new QToolBar(QString::fromUtf8(Def->Caption), this);
    Bar->setObjectName(QString::fromUtf8(Def->Name));
    Bar->setIconSize(QSize(32, 32));
    Bar->setMovable(false);
    addToolBar(Area, Bar);
    auto* Group = new QActionGroup(Bar);
    // Lets the button that is down be clicked up again, leaving none down. EnsureToolSelected then
    // falls back to SelectBtn when the controls are next updated.
    Group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (const TButtonDef& Button : Def->Buttons) {
      if (Button.Kind == TButtonKind::Separator) {
        Bar->addSeparator();
        continue;
      }
      TItemDef Item{TItemKind::Command, Button.Name, Button.Hint, Button.Tag};
      Item.Hint = Button.Hint;
      Item.ImageIndex = Button.ImageIndex;
      Item.Flags = Button.Flags;
      // Grouped buttons are checkable too; what sets them apart is only their membership in the
      // bar's group.
      if (Button.Kind == TButtonKind::Check || Button.Kind == TButtonKind::Grouped)
        Item.Kind = TItemKind::Check;
      QAction* Action = NewAction(Item, Bar);
      if (Button.Kind == TButtonKind::Grouped)
        Group->addAction(Action);
      Bar->addAction(Action);
      // The tool button exists only once the bar has taken the action, so this lookup must follow
      // addAction.
      auto* Widget = qobject_cast<QToolButton*>(Bar->widgetForAction(Action));
      Widget->setFixedSize(Def->ButtonWidth, Def->ButtonHeight);
      Widget->setObjectName(Action->objectName());
      ToolButtons.insert(Action->objectName(), Widget);
      if (Button.DropDownMenu) {
        QMenu* DropDown = Menu(QString::fromUtf8(Button.DropDownMenu));
        Widget->setMenu(DropDown);
        // False only for an inert DropDown button. That one opens its menu wherever it is clicked
        // and is enabled according to the menu's contents; any other button with a menu keeps its
        // own click and gets a separate arrow.
        bool OwnCommand = !(Button.Flags & ifInert) || Button.Kind != TButtonKind::DropDown;
        Widget->setPopupMode(OwnCommand ? QToolButton::MenuButtonPopup : QToolButton::InstantPopup);
        if (!OwnCommand)
          FollowMenu(Action->objectName(), DropDown);
      }
    }
    if (Def == &MainToolBarTable())
      ToolBarMain = Bar;
    else
      ToolBarLeft = Bar;
  }
  // The view buttons the model reads follow their actions.
  const std::pair<const char*, TViewButton*> ViewButtons[] = {
      {"ZoomInBtn", &ZoomInBtn},     {"ZoomOutBtn", &ZoomOutBtn},   {"TurnLeftBtn", &TurnLeftBtn},
      {"TurnRightBtn", &TurnRightBtn}, {"TurnUpBtn", &TurnUpBtn},   {"TurnDownBtn", &TurnDownBtn},
      {"HandleViewBtn", &HandleViewBtn}};
  for (auto [Name, Flag] : ViewButtons)
    connect(Action(QString::fromLatin1(Name)), &QAction::toggled, this, [Flag](bool Down) { Flag->Down = Down; });
}

void TMainForm::BuildStatusBar()
{
  StatusBar1 = statusBar();
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
  StatusBar1->setSizeGripEnabled(false);
  const int Widths[] = {150, 200, 50};
  for (int I = 0; I < 3; ++I) {
    auto* Panel = new QLabel(StatusBar1);
    Panel->setFrameShape(QFrame::StyledPanel);
    Panel->setFrameShadow(QFrame::Sunken);
    if (I < 2) {
      // Fixed in both directions, so a new text (the mouse position, on every move) repaints
      // the panel alone and lays out nothing.
      Panel->setFixedSize(Widths[I], Panel->sizeHint().height());
    } else {
      Panel->setMinimumWidth(Widths[I]);
    }
    // Only the third panel has a stretch factor; it takes the width left over by the fixed 150 and
    // 200.
    StatusBar1->addWidget(Panel, I == 2 ? 1 : 0);
    StatusPanels.append(Panel);
  }
  StatusPanels[2]->setText(QString::fromUtf8(StatusHelpText));
}

void TMainForm::BuildBoard()
{
  auto* Viewer = new TGLSceneViewerWidget(GLSceneViewer1, GLScene1, this);
  Viewer->SetSamples(4);  // anti-aliased edges
  BoardWidget = Viewer;
  BoardWidget->setObjectName(QStringLiteral("GLSceneViewer1"));
  // Without tracking, Qt reports moves only while a button is held, and hovering over the board
  // would go unnoticed.
  BoardWidget->setMouseTracking(true);
  // Sends the board's mouse and resize events through eventFilter below before the widget handles
  // them.
  BoardWidget->installEventFilter(this);
  setCentralWidget(BoardWidget);
}

// ---- Start-up and close ----

void TMainForm::FormCreate()
{
  SelectedByClick.clear();
  OwnedHistory = std::make_unique<THistory>();
  // Nothing to undo or redo until the first snapshot.
  SetUndoEnabled(false);
  // Through the override, this also registers a veto for both redo items, which holds whether or
  // not their commands are wired.
  SetRedoEnabled(false);
  DeveloperMode = false;
  Action(QStringLiteral("AxeTestN"))->setVisible(false);
  for (const char* Name : {"Help_JiaoChen", "Help_Report", "ID_HELP_VISITWEB"})
    Action(QString::fromLatin1(Name))->setVisible(true);
  ViewSpeed = 5.0f;
  PixelScale = ReferencePixelScale;
  RangeStartDefault = 10.0f;
  InitialPixelScale = 0;
  GridSnap = false;
  FirstActivation = true;
  CircleLineTestScale = 50.0f;
  // Needs the noUseSkinN action, whose check mark it restores.
  LoadSkinSettings();
}

void TMainForm::FormShow()
{
  // The page is created here and not in the constructor. Its scene is this window's, and that is
  // how the destructor recognises it as its own to delete.
  if (!CurrentPage) {
    CurrentPage = new TPage();
    CurrentPage->D2D3 = 3;
    CurrentPage->Scene = &GLScene1;
    CurrentPage->Viewer = &GLSceneViewer1;
    CurrentPage->AddObserver(this);
    UpdateControls(nullptr);
  }
  // The new page starts as 3 and is switched to 2 at once, so the window opens in the plane view.
  CurrentPage->D2D3 = 2;
  SetDimension(2, true);
  UpdateControls(nullptr);
  Action(QStringLiteral("UnZoomBtn"))->trigger();
  GLXYZGrid1->Visible = false;
  GridNoShowNClick();
}

void TMainForm::FormActivate()
{
  setVisible(true);
  if (!FirstActivation)
    return;
  // Cleared first: a document that fails to open is not tried again at the next activation.
  FirstActivation = false;
  // Empty when there are no parameters. A path that names no file matches neither branch below:
  // nothing is loaded, and the example library stays closed too.
  const QString Path = CommandLineParams.value(0);
  // Relies on the page made by FormShow, so the first show has to come before the first
  // activation.
  if (!Path.isEmpty() && QFileInfo(Path).isFile()) {
    // The loader says why a document it refuses cannot be opened, and keeps the open one.
    if (!CurrentPage->LoadFromFile(Path, true))
      return;
    GridNoShowNClick();
    // The view of the document's mode, as the open command sets it up.
    SetDimension(CurrentPage->D2D3, false);
    UpdateControls(nullptr);
    UpdatePixelScale();
    CurrentPage->RefreshAll();
    CurrentPage->RecalcAll();
    AddRecentFile(Path.trimmed());
  } else if (Path.isEmpty() && IsWired(QStringLiteral("ExampleLibN"))) {
    Action(QStringLiteral("ExampleLibN"))->trigger();  // the example library
  }
}

bool TMainForm::FormClose()
{
  if (!CurrentPage)
    return true;
  // Yes releases the page at once, No lets the window close and leaves the page to the destructor,
  // and any other answer keeps the window open.
  switch (CurrentPage->AskSave()) {
  case TMessageAnswer::Yes:
    // The frame clock is stopped first, so that it does not drive the page while it is being taken
    // apart.
    GLCadencer1->SetEnabled(false);
    try {
      CurrentPage->RemoveObserver(this);
      CurrentPage->ClearAll();
      delete CurrentPage;
    } catch (...) {
    }
    // Tells the destructor and UpdateControls that no page is left.
    CurrentPage = nullptr;
    return true;
  case TMessageAnswer::No:
    return true;
  default:
    return false;
  }
}

void TMainForm::showEvent(QShowEvent* Event)
{
  QMainWindow::showEvent(Event);
  // Qt sends a show event each time the window is shown again; the flag keeps FormShow, which
  // resets the view and mode, to the first one.
  if (Shown)
    return;
  Shown = true;
  FormShow();
}

void TMainForm::changeEvent(QEvent* Event)
{
  QMainWindow::changeEvent(Event);
  // The event comes on gaining and on losing activation; only the gain counts.
  if (Event->type() == QEvent::ActivationChange && isActiveWindow())
    FormActivate();
}

void TMainForm::closeEvent(QCloseEvent* Event)
{
  // The skin settings are saved only when the close goes ahead. Ignoring the event keeps the
  // window open.
  if (FormClose()) {
    SaveSkinSettings();
    Event->accept();
  } else {
    Event->ignore();
  }
}

// ---- Controls ----

void TMainForm::UpdateControls(TShapeObj*)
{
  // Without a page nothing counts as open, so the file items and the left bar's buttons are
  // disabled.
  bool Opened = CurrentPage && CurrentPage->Opened;
  for (const char* Name : {"ID_FILE_SAVEAS", "ID_FILE_CLOSE", "SavePictureN"})
    SetItemEnabled(QString::fromLatin1(Name), Opened);
  // No page counts as the plane. There the arrow tips speak of shifting the view (移), in space of
  // turning it (旋).
  bool Plane = !CurrentPage || CurrentPage->D2D3 == 2;
  Action(QStringLiteral("TurnLeftBtn"))->setToolTip(Plane ? QStringLiteral("左移") : QStringLiteral("左旋"));
  Action(QStringLiteral("TurnUpBtn"))->setToolTip(Plane ? QStringLiteral("上移") : QStringLiteral("上旋"));
  Action(QStringLiteral("TurnDownBtn"))->setToolTip(Plane ? QStringLiteral("下移") : QStringLiteral("下旋"));
  Action(QStringLiteral("TurnRightBtn"))->setToolTip(Plane ? QStringLiteral("右移") : QStringLiteral("右旋"));
  Menu(QStringLiteral("DeveloperMenu"))->menuAction()->setVisible(false);
  EnsureToolSelected();
  // The buttons are vetoed by state and not disabled directly, so a button without a command stays
  // disabled even when a document is open.
  for (QAction* Button : ToolBarLeft->actions())
    if (!Button->isSeparator())
      SetItemEnabled(Button->objectName(), Opened);
  if (CurrentPage) {
    CurrentPage->RefreshCaption();
    CurrentPage->RecalcAll();
  }
  BoardWidget->update();
}

// Keeps the tool that is down, if there is one. Otherwise SelectBtn goes down without its command
// running, since SetDown only sets the check mark.
void TMainForm::EnsureToolSelected()
{
  for (const char* Name : ToolNames)
    if (IsDown(QString::fromLatin1(Name)))
      return;
  SetDown(QStringLiteral("SelectBtn"), true);
}

bool TMainForm::IsDown(const QString& Name) const
{
  QAction* Item = Action(Name);
  return Item && Item->isChecked();
}

void TMainForm::SetDown(const QString& Name, bool Down)
{
  if (QAction* Item = Action(Name))
    Item->setChecked(Down);
}

// ---- The page's removal notice ----

void TMainForm::ObjectsRemoved(TPage&, const QSet<const TShapeObj*>& Removed)
{
  // Held objects clear themselves (TRef). Scene nodes of removed objects are freed with them: forget every node the picking holds.
  PickedSceneObject = nullptr;
  DownSceneObject = nullptr;
  LastPickHit = nullptr;
}

// ---- Skin ----

void TMainForm::noUseSkinNClick()
{
  // The item is worded negatively: checked means the skin is off. The click has already flipped
  // the check mark when its command runs.
  SkinData1Active = !IsDown(QStringLiteral("noUseSkinN"));
  ApplySkin();
  SaveSkinSettings();
}

// An empty style sheet removes the skin and brings back the plain widget style.
void TMainForm::ApplySkin() { setStyleSheet(SkinData1Active ? SkinStyleSheet() : QString()); }

void TMainForm::LoadSkinSettings()
{
  QSettings Storage(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Vexlor"), QStringLiteral("Vexlor"));
  Storage.beginGroup(QStringLiteral("MainForm"));
  // With nothing stored, NoSkin is false and the skin is active. If only the check mark is stored
  // as true, the skin defaults to off; a stored active value takes precedence over that default.
  bool NoSkin = Storage.value(QStringLiteral("noUseSkinN.Checked"), false).toBool();
  SkinData1Active = Storage.value(QStringLiteral("SkinData1.Active"), !NoSkin).toBool();
  SetDown(QStringLiteral("noUseSkinN"), NoSkin);
  ApplySkin();
}

void TMainForm::SaveSkinSettings() const
{
  // Scope, names, group and keys must match those in LoadSkinSettings, or the saved values would
  // not be found again.
  QSettings Storage(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Vexlor"), QStringLiteral("Vexlor"));
  Storage.beginGroup(QStringLiteral("MainForm"));
  Storage.setValue(QStringLiteral("noUseSkinN.Checked"), IsDown(QStringLiteral("noUseSkinN")));
  Storage.setValue(QStringLiteral("SkinData1.Active"), SkinData1Active);
}

// ---- Sinks of the services ----

void TMainForm::SetUndoEnabled(bool Enabled)
{
  // The base keeps its own record of the state; the loop then brings the main menu's item and the
  // popup's item into line.
  TMainServices::SetUndoEnabled(Enabled);
  for (const char* Name : {"ID_EDIT_Undo", "PopUndoN"})
    SetItemEnabled(QString::fromLatin1(Name), Enabled);
}

void TMainForm::SetRedoEnabled(bool Enabled)
{
  TMainServices::SetRedoEnabled(Enabled);
  for (const char* Name : {"ID_EDIT_REDO", "PopRedoN"})
    SetItemEnabled(QString::fromLatin1(Name), Enabled);
}

void TMainForm::SetCaption(const QString& Text)
{
  TMainServices::SetCaption(Text);
  setWindowTitle(Text);
}

void TMainForm::AddRecentFile(const QString& FileName)
{
  TMainServices::AddRecentFile(FileName);
  // Entries beyond the sixth are dropped from the end of the list, before the menu is rebuilt from
  // it.
  while (RecentFiles.size() > RecentFileCapacity)
    RecentFiles.removeLast();
  RebuildRecentFiles();
}

// Replaces all entries instead of patching them, since a new file can shift the number of each
// one. Call it after any change to RecentFiles or to the command.
void TMainForm::RebuildRecentFiles()
{
  QMenu* FileMenu = Menu(QStringLiteral("FileMenu"));
  for (QAction* Entry : RecentFileActions) {
    FileMenu->removeAction(Entry);
    delete Entry;
  }
  RecentFileActions.clear();
  for (int I = 0; I < RecentFiles.size(); ++I) {
    QString FileName = RecentFiles[I];
    // The ampersand makes the number the entry's access key. The path is filled in last, so a "%1"
    // inside a file name is left as it is.
    auto* Entry = new QAction(QStringLiteral("&%1 %2").arg(I + 1).arg(FileName), FileMenu);
    Entry->setObjectName(QStringLiteral("MRUManager1_%1").arg(I + 1));
    Entry->setEnabled(static_cast<bool>(RecentFileCommand));
    // Holds its own copy of the path, so the entry does not depend on later changes to the list.
    connect(Entry, &QAction::triggered, this, [this, FileName] {
      if (RecentFileCommand)
        RecentFileCommand(FileName);
    });
    FileMenu->addAction(Entry);
    RecentFileActions.append(Entry);
  }
  RecentFilesSeparator->setVisible(!RecentFileActions.isEmpty());
}

// Returns an empty string when the dialog is cancelled, which callers must treat as no choice.
QString TMainForm::ExecuteSaveDialog(const QString& InitialFileName)
{
  QFileDialog SaveDialog1(this);
  SaveDialog1.setAcceptMode(QFileDialog::AcceptSave);
  SaveDialog1.setFileMode(QFileDialog::AnyFile);
  // Completes a name typed without an extension: "plan" becomes "plan.vxl".
  SaveDialog1.setDefaultSuffix(QStringLiteral("vxl"));
  SaveDialog1.setNameFilters(QtNameFilters(QString::fromUtf8(DocumentFilter)));
  if (!InitialFileName.isEmpty())
    SaveDialog1.selectFile(InitialFileName);
  if (SaveDialog1.exec() != QDialog::Accepted || SaveDialog1.selectedFiles().isEmpty())
    return QString();
  return SaveDialog1.selectedFiles().first();
}

TMessageAnswer TMainForm::MessageBox(const QString& Text, const QString& Caption, TMessageButtons Buttons)
{
  // Texts break lines with carriage returns.
  QString Display = Text;
  // The pairs go first: "a\r\nb" becomes one line break, while replacing the single returns first
  // would turn it into two.
  Display.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  bool Question = Buttons == TMessageButtons::YesNo || Buttons == TMessageButtons::YesNoCancel;
  QMessageBox Box(Question ? QMessageBox::Question : QMessageBox::Information, Caption, Display, QMessageBox::NoButton,
                  this);
  // The order carries meaning: the first button added is the default one, the last one answers
  // Escape. A new case must add at least one button.
  std::vector<std::pair<QPushButton*, TMessageAnswer>> Answers;
  auto Add = [&](const char* Caption, QMessageBox::ButtonRole Role, TMessageAnswer Answer) {
    Answers.emplace_back(Box.addButton(QString::fromUtf8(Caption), Role), Answer);
  };
  switch (Buttons) {
  case TMessageButtons::OK:
    Add("确定", QMessageBox::AcceptRole, TMessageAnswer::OK);
    break;
  case TMessageButtons::OKCancel:
    Add("确定", QMessageBox::AcceptRole, TMessageAnswer::OK);
    Add("取消", QMessageBox::RejectRole, TMessageAnswer::Cancel);
    break;
  case TMessageButtons::YesNo:
    Add("是(&Y)", QMessageBox::YesRole, TMessageAnswer::Yes);
    Add("否(&N)", QMessageBox::NoRole, TMessageAnswer::No);
    break;
  case TMessageButtons::YesNoCancel:
    Add("是(&Y)", QMessageBox::YesRole, TMessageAnswer::Yes);
    Add("否(&N)", QMessageBox::NoRole, TMessageAnswer::No);
    Add("取消", QMessageBox::RejectRole, TMessageAnswer::Cancel);
    break;
  }
  Box.setDefaultButton(Answers.front().first);
  // With YesNo, Escape means No; with YesNoCancel it means Cancel; with a lone OK button both
  // roles fall on it.
  Box.setEscapeButton(Answers.back().first);
  Box.exec();
  for (auto [Button, Answer] : Answers)
    if (Box.clickedButton() == Button)
      return Answer;
  // Reached when no listed button was clicked; the box then counts as answered by its escape
  // button.
  return Answers.back().second;
}

// ---- Board events ----

bool TMainForm::eventFilter(QObject* Watched, QEvent* Event)
{
  // Only the board's events are handled here; those of other watched objects go to the base class.
  if (Watched != BoardWidget)
    return QMainWindow::eventFilter(Watched, Event);
  // Qt's buttons() includes the button just pressed on a press but no longer includes the one just
  // let go on a release, so the up handler gets that one only as its first argument.
  auto ShiftOf = [](const QMouseEvent* Mouse) { return TShiftState{Mouse->modifiers(), Mouse->buttons()}; };
  switch (Event->type()) {
  case QEvent::Resize:
    // Ends in a break and not in a return, so the widget still receives the resize and can adjust
    // itself.
    GLSceneViewer1.SetSize(BoardWidget->width(), BoardWidget->height());
    break;
  case QEvent::MouseButtonPress: {
    auto* Mouse = static_cast<QMouseEvent*>(Event);
    QPoint At = Mouse->position().toPoint();
    GLSceneViewer1MouseDown(Mouse->button(), ShiftOf(Mouse), At.x(), At.y());
    // Returning true consumes the event, so the board widget's own mouse handling does not see it.
    return true;
  }
  case QEvent::MouseButtonDblClick: {
    // The second press of a double click: the double click first, then the press.
    auto* Mouse = static_cast<QMouseEvent*>(Event);
    QPoint At = Mouse->position().toPoint();
    GLSceneViewer1DblClick();
    GLSceneViewer1MouseDown(Mouse->button(), ShiftOf(Mouse), At.x(), At.y());
    return true;
  }
  case QEvent::MouseMove: {
    auto* Mouse = static_cast<QMouseEvent*>(Event);
    QPoint At = Mouse->position().toPoint();
    // Arrives with and without a button held; the handler tells a drag from hovering by the shift
    // state.
    GLSimpleNavigation1MouseMove(ShiftOf(Mouse), At.x(), At.y());
    return true;
  }
  case QEvent::MouseButtonRelease: {
    auto* Mouse = static_cast<QMouseEvent*>(Event);
    QPoint At = Mouse->position().toPoint();
    GLSceneViewer1MouseUp(Mouse->button(), ShiftOf(Mouse), At.x(), At.y());
    return true;
  }
  default:
    break;
  }
  return QMainWindow::eventFilter(Watched, Event);
}
