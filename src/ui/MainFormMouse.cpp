// The board's mouse events: the current object, the drawing tools (select, point, line, circle,
// text, pen), dragging with the axis locks, turning and panning the view by hand, the rubber band
// and the context menu.
//
// The places of dialogs not written yet are marked "not built yet".
#include "ui/MainForm.h"

#include "model/NumText.h"
#include "model/geometry/Constructions.h"
#include "model/kinds/anglemarks.h"
#include "model/kinds/axes.h"
#include "model/kinds/buttons.h"
#include "model/kinds/circlekinds.h"
#include "model/kinds/curvetexts.h"
#include "model/kinds/intervals.h"
#include "model/kinds/lines.h"
#include "model/kinds/panels.h"
#include "model/kinds/pictures.h"
#include "model/kinds/points.h"
#include "model/kinds/pointson.h"
#include "model/kinds/solids.h"
#include "model/kinds/traces.h"
#include "scene/Scene.h"
#include "scene/gl/SceneViewerWidget.h"
#include "ui/dialogs/CurveDialog.h"
#include "ui/dialogs/DialogProtocol.h"
#include "ui/ViewClipboardForm.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// A press on the face of the button under the mouse is the button's (with any mouse button): it
// acts and the page follows. A miss leaves the button an ordinary panel.
bool ButtonMouseDown(TPage& Page, TShapeObj* Hover, int X, int Y)
{
  auto* Button = Page.Has(Hover) && Hover->InheritsFrom(&TDButton::ClassInfo) ? static_cast<TDButton*>(Hover) : nullptr;
  if (!Button || !Button->ClickAt(X, Y))
    return false;
  Page.RecalcAll();
  Page.NoteChange();
  return true;
}

void ReleaseButtons(TPage& Page)
{
  for (TShapeObj* Obj : Page.Objects())
    if (Obj->InheritsFrom(&TDButton::ClassInfo))
      static_cast<TDButton*>(Obj)->Release();
}

// The keys the drags read as held: X, Y and Z lock the axes, Ctrl drags in the ground plane.
bool IsTrackedKey(int Key)
{
  return Key == Qt::Key_X || Key == Qt::Key_Y || Key == Qt::Key_Z || Key == Qt::Key_Control;
}

// Sees every key of the application first and keeps the tracked ones that are held.
class TKeyTracker : public QObject {
public:
  TKeyTracker(QSet<int>& Held, QObject* Parent) : QObject(Parent), Held(Held) {}

protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override
  {
    switch (Event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
      auto* Key = static_cast<QKeyEvent*>(Event);
      if (!Key->isAutoRepeat() && IsTrackedKey(Key->key())) {
        if (Event->type() == QEvent::KeyPress)
          Held.insert(Key->key());
        else
          Held.remove(Key->key());
      }
      break;
    }
    case QEvent::ApplicationDeactivate:
      Held.clear();  // releases happen elsewhere now
      break;
    default:
      break;
    }
    return QObject::eventFilter(Watched, Event);
  }

private:
  QSet<int>& Held;
};

bool IsOf(const TShapeObj* Obj, QStringView ClassName) { return Obj && Obj->InheritsFrom(ClassName); }

// "%f,%f,%f,%f" of x, y, z and w.
QString FormatVector(const TVector4f& V)
{
  return FormatF(V.X) + QLatin1Char(',') + FormatF(V.Y) + QLatin1Char(',') + FormatF(V.Z) + QLatin1Char(',') +
         FormatF(V.W);
}

// The items of the context menu that apply to Obj.
void ShowItemsFor(TMainForm& Window, QMenu* Popup, const TShapeObj* Obj)
{
  if (Popup == Window.Menu(QStringLiteral("PopupMenuAminate"))) {
    // A controller shows its run modes (tag 2), an animation its own items (tag 1).
    const int Tag = IsOf(Obj, u"TDAminateCtrl") ? 2 : 1;
    for (QAction* Item : Popup->actions())
      if (!Item->isSeparator())
        Item->setVisible(Item->data().toInt() == Tag);
  } else if (Popup == Window.Menu(QStringLiteral("PopupMenuLine"))) {
    const bool Line = IsOf(Obj, u"TDLine");
    Window.Menu(QStringLiteral("LineTypePopN"))->menuAction()->setVisible(Line);
    for (const char* Name : {"LineLengthN", "LineKN", "LineMaskasAxeN", "LineReverseN"})
      Window.Action(QString::fromLatin1(Name))->setVisible(Line);
  } else if (Popup == Window.Menu(QStringLiteral("PopupMenuPlane"))) {
    Window.Action(QStringLiteral("PlanePropertyN"))->setVisible(IsOf(Obj, u"TDPlane"));
  }
}

}  // namespace

void TMainForm::SetUpBoardTools()
{
  GLDirectOpenGL1->OnRender = [this](QPainter& Canvas, const TGLSceneBuffer&) { GLDirectOpenGL1Render(Canvas); };
  QCoreApplication::instance()->installEventFilter(new TKeyTracker(HeldKeys, this));

  WireCommand(QStringLiteral("SelectBtn"), [this] { UpdateToolCursor(); });
  WireCommand(QStringLiteral("PointBtn"), [this] { UpdateToolCursor(); });
  for (const char* Name : {"PointPointCircle", "PointRCircle"})
    WireCommand(QString::fromLatin1(Name), [this, Name] {
      QAction* Item = Action(QString::fromLatin1(Name));
      Item->setChecked(true);
      Action(QStringLiteral("CircleBtn"))->setIcon(Item->icon());
      SetDown(QStringLiteral("CircleBtn"), true);
    });
  for (const char* Name : {"PenFreeN", "PenLineN", "PenRectN", "PenEllipseN"})
    WireCommand(QString::fromLatin1(Name), [this, Name] {
      SetDown(QStringLiteral("PenBtn"), true);
      Action(QString::fromLatin1(Name))->setChecked(true);
    });
  WireCommand(QStringLiteral("HandleViewBtn"), [this] { UpdateToolCursor(); });
  for (const char* Name : {"SelectAllN", "PopSelectAllN"})
    WireCommand(QString::fromLatin1(Name), [this] { SelectAllClick(); });
}

bool TMainForm::KeyHeld(Qt::Key Key) const
{
  if (Key == Qt::Key_Control && (QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier))
    return true;
  return HeldKeys.contains(Key);
}

void TMainForm::UpdateToolCursor()
{
  if (IsDown(QStringLiteral("TextBtn")))
    Board()->setCursor(Qt::DragMoveCursor);
  else if (IsDown(QStringLiteral("HandleViewBtn")))
    Board()->setCursor(Qt::PointingHandCursor);
  else if (Board()->cursor().shape() == Qt::PointingHandCursor && !HoverObject)
    Board()->setCursor(Qt::ArrowCursor);  // the hand view released over the empty board
}

// ---- Points of the tools ----

TDPoint* TMainForm::PointAtScreen(int X, int Y)
{
  TShapeObj* Obj = PickObjectAt(X, Y);
  if (IsOf(Obj, u"TDPoint")) {
    if (IsDown(QStringLiteral("PointBtn")))
      return static_cast<TDPoint*>(CurrentPage->CopyShape(Obj, false, 0, 0, 0));
    return static_cast<TDPoint*>(Obj);
  }
  // A line or another curve under the mouse takes a point bound to it.
  TDPoint* OnPath = nullptr;
  if (IsOf(Obj, u"TDLine"))
    OnPath = TDPointOnLine::CreateAtMouse(static_cast<TDLine*>(Obj), X, Y);
  else if (IsOf(Obj, u"TDTrace"))
    OnPath = TDPointOnTrace::CreateAtMouse(static_cast<TDTrace*>(Obj), X, Y);
  if (OnPath) {
    CurrentPage->AddObject(OnPath);
    return OnPath;
  }
  return CreateFreePointAt(X, Y);
}

TDPoint* TMainForm::CreateFreePointAt(int X, int Y)
{
  if (GridSnap)
    if (TDPoint* Found = PickPointAtSnapped(X, Y))
      return Found;
  TVector4f V = VectorMake(0, 0, 0, 1);
  ScreenToModel(X, Y, GridSnap, V);
  auto* Point = TDPoint::CreateAtVector(V);
  CurrentPage->AddObject(Point);
  return Point;
}

float TMainForm::CircleRadiusAtMouse(TDPoint* Centre, const TVector4f& P)
{
  TVector4f Local = GLDummy3D->AbsoluteToLocal(PointMake(P.Affine()));
  float R = VectorLength(VectorMake(Local.X - Centre->Position.X, Local.Y - Centre->Position.Y,
                                    Local.Z - Centre->Position.Z));
  DrawCirclePreview(Centre, R);
  return R;
}

void TMainForm::DrawCirclePreview(TDPoint* Centre, float R)
{
  GLLinesPublic->ClearNodes();
  GLLinesPublic->Visible = true;
  const bool Plane = CurrentPage && CurrentPage->Is2D();
  // Angle 0 along x, then towards y on the board plane and towards z in space.
  const Geometry::TVec3 Towards = Plane ? Geometry::TVec3{0, 1, 0} : Geometry::TVec3{0, 0, 1};
  Geometry::SampleArc(Centre->Position, Towards, {1, 0, 0}, R, 0, 360, 60,
                      [this](const Geometry::TVec3& P) { GLLinesPublic->AddNode(P.ToAffine()); });
}

// ---- Mouse down ----

void TMainForm::GLSceneViewer1MouseDown(Qt::MouseButton Button, TShiftState Shift, int X, int Y)
{
  if (!CurrentPage)
    return;
  TPage& Page = *CurrentPage;
  EnsureToolSelected();
  UpdatePixelScale();

  MouseShift = Shift;
  DownCameraPosition = GLCamera1->Position;
  DragStarting = true;
  DragChanged = false;
  DownSceneObject = PickedSceneObject;

  // The current object. A press on a controller's play button or knob, or on a button panel, is
  // theirs first. A grabbed axis end is dragged alone.
  if (HoverObject && HoverObject->InheritsFrom(&TD3X::ClassInfo)) {
    CurrentObject = HoverObject;
    if (static_cast<TD3X*>(HoverObject.get())->HitEnd(X, Y))
      HoverObject->SetSelected(false);
    else
      CurrentObject = PickAndSelect(X, Y);
  } else if (!ControllerMouseDown(Button, X, Y) && !ButtonMouseDown(Page, HoverObject, X, Y)) {
    CurrentObject = PickAndSelect(X, Y);
  }

  MouseDownX = LastDragX = X;
  MouseDownY = LastDragY = Y;
  BandRect = QRect(QPoint(X, Y), QPoint(X, Y));

  ClickSelect(CurrentObject, Shift.Keys);
  UpdateControls(CurrentObject);

  // The tool action.
  const bool LineTool = IsDown(QStringLiteral("LineBtn"));
  const bool CircleTool = IsDown(QStringLiteral("CircleBtn"));
  if (IsDown(QStringLiteral("TextBtn"))) {
    if (IsOf(CurrentObject, u"TDPoint")) {
      CurrentObject->ShowText = !CurrentObject->ShowText;
    } else if (IsOf(CurrentObject, u"TDTrace")) {
      Page.AddObject(TDTextOnTrace::CreateAtMouse(static_cast<TDTrace*>(CurrentObject.get()), X, Y));
    }
    // Elsewhere the new text dialog (TAddTextForm.ShowNewAt): not built yet.
  } else if (IsDown(QStringLiteral("PointBtn"))) {
    PointAtScreen(X, Y);
  } else if ((LineTool || CircleTool) && !IsDown(QStringLiteral("SelectBtn"))) {
    if (!FirstToolPoint) {
      FirstToolPoint = PointAtScreen(X, Y);
      SecondToolPoint = nullptr;
      DrawState = LineTool ? 2 : 1;
    } else if (LineTool || IsDown(QStringLiteral("PointPointCircle"))) {
      SecondToolPoint = PointAtScreen(X, Y);
      // The first point again makes nothing: the tool keeps it and waits for another.
      if (SecondToolPoint != FirstToolPoint) {
        if (LineTool)
          Page.AddObject(TDLine2P::CreateFromPoints(FirstToolPoint, SecondToolPoint));
        else
          Page.AddObject(TDCircle2P::CreateFromPoints(FirstToolPoint, SecondToolPoint));
        FirstToolPoint = SecondToolPoint = nullptr;
        DrawState = 0;
      }
    } else {
      Page.AddObject(
          TDCircle1P::CreateWithRadius(FirstToolPoint, CircleRadiusAtMouse(FirstToolPoint, MousePoint), 360, 0));
      FirstToolPoint = nullptr;
      GLLinesPublic->Visible = false;
    }
  }

  // The clicked object goes to the open dialogs that take one, in their fixed order.
  TDialogForm::OfferPick(CurrentObject);

  BoardPopupMenu = Menu(QStringLiteral("PopupMenuEmpty"));
  if (Button == Qt::RightButton && CurrentObject) {
    if (IsOf(CurrentObject, u"TDTrace")) {
      BoardPopupMenu = Menu(QStringLiteral("PopupMenuLine"));
      Action(QStringLiteral("LineTailN"))->setChecked(static_cast<TDTrace*>(CurrentObject.get())->DrawTail);
    } else if (IsOf(CurrentObject, u"TDPoint")) {
      BoardPopupMenu = Menu(QStringLiteral("PopupMenuPoint"));
      auto* Point = static_cast<TDPoint*>(CurrentObject.get());
      Action(QStringLiteral("TailAsLineN"))->setChecked(Point->DrawTailAsLine);
      Action(QStringLiteral("TailAsPointN"))->setChecked(Point->DrawTailAsPoint);
    } else if (IsOf(CurrentObject, u"TDPlaneDrawer") || IsOf(CurrentObject, u"TDRotateCube") ||
               IsOf(CurrentObject, u"TDPlaneCurve")) {
      BoardPopupMenu = Menu(QStringLiteral("PopupMenuPlane"));
    } else if (IsOf(CurrentObject, u"TDAminateCtrl") || IsOf(CurrentObject, u"TDAminate")) {
      BoardPopupMenu = Menu(QStringLiteral("PopupMenuAminate"));
    } else if (IsOf(CurrentObject, u"TDMeasure")) {
      BoardPopupMenu = Menu(QStringLiteral("PopupMenuMeasure"));
    } else if (IsOf(CurrentObject, u"TDImg")) {
      BoardPopupMenu = Menu(QStringLiteral("PopupMenuImg"));
    }
  }

  Page.RefreshAll();
  Page.RecalcAll();
  Board()->update();
}

// ---- Mouse move ----

void TMainForm::GLSimpleNavigation1MouseMove(TShiftState Shift, int X, int Y)
{
  if (!CurrentPage)
    return;
  TPage& Page = *CurrentPage;
  TVector4f V = VectorMake(0, 0, 0, 1);
  if (ScreenToModel(X, Y, GridSnap, V))
    MousePoint = GLDummyJin->LocalToAbsolute(PointMake(V.Affine()));
  StatusPanel(0)->setText(FormatVector(MousePoint));

  UpdateHover(X, Y);

  MouseX = X;
  MouseY = Y;
  MouseShift = Shift;
  SnapScreenPoint(X, Y, true, SnapX, SnapY);

  const bool LeftHeld = Shift.Buttons & Qt::LeftButton;
  if (LeftHeld && IsDown(QStringLiteral("PenBtn")) && IsDown(QStringLiteral("PenFreeN"))) {
    BandRect = BandRect.united(QRect(X, Y, 1, 1));
    PenStroke.append(QPoint(X, Y));
  }

  const bool SelectTool = IsDown(QStringLiteral("SelectBtn"));
  const bool HandView = IsDown(QStringLiteral("HandleViewBtn"));
  // The drags of angle marks, interval marks and controller knobs come first. An angle mark takes
  // the drag when it was grabbed by its ring, sector or square.
  auto* Mark = CurrentObject && CurrentObject->InheritsFrom(&TDAngLab::ClassInfo)
                   ? static_cast<TDAngLab*>(CurrentObject.get())
                   : nullptr;
  const bool MarkGrabbed = DownSceneObject && (DownSceneObject->Kind() == TGLNodeKind::Disk ||
                                               DownSceneObject->Kind() == TGLNodeKind::Polygon);
  auto* Interval = CurrentObject && CurrentObject->InheritsFrom(&TDInEqu::ClassInfo)
                       ? static_cast<TDInEqu*>(CurrentObject.get())
                       : nullptr;
  auto* Axis = CurrentObject && CurrentObject->InheritsFrom(&TD3X::ClassInfo) ? static_cast<TD3X*>(CurrentObject.get())
                                                                             : nullptr;
  if (LeftHeld && SelectTool && Mark && MarkGrabbed) {
    const float Radius = Mark->Radious;
    Mark->DragRadius(X, Y);
    DragChanged = DragChanged || Radius != Mark->Radious;
  } else if (LeftHeld && SelectTool && Interval) {
    const float Height = Interval->HeightValue, Width = Interval->WidthValue;
    Interval->DragSize(X, Y);
    DragChanged = DragChanged || Height != Interval->HeightValue || Width != Interval->WidthValue;
  } else if (ControllerKnobDrag(Shift, X)) {
    // the knob followed the mouse
  } else if (LeftHeld && SelectTool && Axis && (Axis->DragPositiveEnd || Axis->DragNegativeEnd)) {
    Axis->DragTo(X, Y);
    DragChanged = true;
  } else if (LeftHeld && HandView && !CurrentObject) {
    if (Page.Is3D()) {
      TVector4f Axis = VectorNormalize(VectorCross(GLDummyWei->AbsoluteUp(), GLCamera1->AbsolutePosition()));
      if (LastMouseY != Y)
        GLDummyWei->RotateAbsolute(Axis.Affine(), float(LastMouseY - Y));
      TVector4f Vertical = GLDummyJin->LocalToAbsolute(VectorMake(0, 1, 0));
      if (LastMouseX != X)
        GLDummyJin->RotateAbsolute(Vertical.Affine(), float(LastMouseX - X));
    } else {
      PanByMouse(X, Y);
    }
    // Texts on curves too, so that they keep to their anchors while the view moves.
    for (const char* Name : {"TDPlaneNPoint", "TDCircle", "TDImg", "TDTextOnTrace"})
      if (const TShapeClass* C = ShapeClasses::Find(QString::fromLatin1(Name)))
        Page.RecalcClass(C);
  } else if (LeftHeld && SelectTool && CurrentObject) {
    if (NewlySelected) {
      NewlySelected = false;
      CurrentObject->SetSelected(true);
      CurrentObject->UpdateAppearance();
    }
    // Not while the solid-of-revolution dialog is shown (RotateCubeForm: not built yet).
    DragObject(CurrentObject, Shift, X, Y);
  } else if (LeftHeld && SelectTool && !HandView && EmptyPress) {
    RubberBandSelect(Shift, X, Y);
  }

  if (IsDown(QStringLiteral("LineBtn")) && FirstToolPoint)
    DrawState = 2;
  else if (IsDown(QStringLiteral("CircleBtn")) && FirstToolPoint)
    CircleRadiusAtMouse(FirstToolPoint, MousePoint);
  else
    GLLinesPublic->Visible = false;

  LastMouseX = X;
  LastMouseY = Y;
  Board()->update();
}

void TMainForm::PanByMouse(int X, int Y)
{
  GLCamera1->Position.X = DownCameraPosition.X - (X - MouseDownX) / PixelScale;
  GLCamera1->Position.Y = DownCameraPosition.Y + (Y - MouseDownY) / PixelScale;
}

// ---- Dragging ----

void TMainForm::DragObject(TShapeObj* Obj, TShiftState Shift, int X, int Y)
{
  // Points and texts bound to a path follow the mouse along it, a controller its knob.
  if (DragAlongPath(Obj, X, Y) || DragControllerKnob(Obj, X))
    return;
  if (!Obj->InheritsFrom(u"TDPanel")) {
    DragMoveSelection(Shift, X, Y);
    return;
  }
  for (TShapeObj* Item : CurrentPage->Objects())
    if (Item->Selected && Item->InheritsFrom(u"TDPanel")) {
      auto* Panel = static_cast<TDPanel*>(Item);
      Panel->SetLeft(X + Panel->Left - LastDragX);
      Panel->SetTop(Y + Panel->Top - LastDragY);
      Panel->UpdateAppearance();
      DragChanged = DragChanged || X != LastDragX || Y != LastDragY;
    }
  LastDragX = X;
  LastDragY = Y;
  CurrentPage->RecalcAll();
}

bool TMainForm::DragAlongPath(TShapeObj* Obj, int X, int Y)
{
  if (IsOf(Obj, u"TDTextOnTrace")) {
    auto* Label = static_cast<TDTextOnTrace*>(Obj);
    const float WasK = Label->k;
    const TAffineVector WasOffset = Label->LabPos;
    Label->DragTo(X, Y);
    CurrentPage->RecalcAll();
    DragChanged =
        DragChanged || Label->k != WasK || Label->LabPos.X != WasOffset.X || Label->LabPos.Y != WasOffset.Y;
    return true;
  }
  const bool OnPath = IsOf(Obj, u"TDPointOnLine") || IsOf(Obj, u"TDPointOnTrace");
  const bool Erected = IsOf(Obj, u"TDPointChuiZuOnLine");
  if (!OnPath && !Erected)
    return false;
  auto* Point = static_cast<TDPoint*>(Obj);
  const TVector4f Was = Point->Position;
  if (Erected)
    static_cast<TDPointChuiZuOnLine*>(Obj)->DragAlong(X, Y);
  else
    Obj->DragTo(X, Y);
  CurrentPage->RecalcAll();
  DragChanged = DragChanged || !(Point->Position == Was);
  return true;
}

void TMainForm::DragMoveSelection(TShiftState Shift, int X, int Y)
{
  TPage& Page = *CurrentPage;
  const bool Space = Page.Is3D();
  const bool KeyX = KeyHeld(Qt::Key_X), KeyY = KeyHeld(Qt::Key_Y), KeyZ = KeyHeld(Qt::Key_Z);
  const bool Ctrl = KeyHeld(Qt::Key_Control);

  TVector4f V = DragReference;
  bool Found = Space && KeyY ? ScreenToPlane(X, Y, PointMake(0, 0, 0), VectorMake(1, 0, 0), false, V)
                             : ScreenToModel(X, Y, false, V);
  if (!Found)
    return;  // the view ray runs along the drag plane: no step
  if (DragStarting) {
    DragReference = V;
    DragStarting = false;
  }
  const TVector4f D = VectorMake(V.X - DragReference.X, V.Y - DragReference.Y, V.Z - DragReference.Z);

  for (TShapeObj* Obj : Page.Objects())
    Obj->DragMoved = 0;
  const bool Stepped = D.X != 0 || D.Y != 0 || D.Z != 0;
  auto MovePointOnce = [&](TDPoint* Point, const TVector4f& By) {
    if (Point && !Point->DragMoved) {
      Point->MoveBy(By.X, By.Y, By.Z);
      Point->DragMoved = 1;
      DragChanged = DragChanged || Stepped;
    }
  };
  for (TShapeObj* Obj : Page.Objects()) {
    if (!Obj->Selected)
      continue;
    const bool Solid = Obj->InheritsFrom(&TDSolid::ClassInfo);
    if (Obj->IsClass(&TDPoint::ClassInfo) || Solid) {
      TVector4f P = Solid ? static_cast<TDSolid*>(Obj)->Position : static_cast<TDPoint*>(Obj)->Position;
      const TVector4f Was = P;
      if (Space) {
        if (KeyX || Ctrl)
          P.X += D.X;
        if (KeyY)
          P.Y += D.Y;
        if (KeyZ || Ctrl)
          P.Z += D.Z;
      } else if (KeyX || KeyY) {
        if (KeyX)
          P.X += D.X;
        if (KeyY)
          P.Y += D.Y;
        if (KeyZ)
          P.Z += D.Z;
      } else {
        P.X += D.X;
        P.Y += D.Y;
        P.Z += D.Z;
      }
      if (Solid)
        static_cast<TDSolid*>(Obj)->SetPosition(P);
      else
        static_cast<TDPoint*>(Obj)->SetPosition(P);
      Obj->DragMoved = 1;
      DragChanged = DragChanged || P.X != Was.X || P.Y != Was.Y || P.Z != Was.Z;
    } else if (Obj->InheritsFrom(&TD3X::ClassInfo)) {
      // An axis of a coordinate system moves the system's origin; the world axes stay.
      TDAxe* Origin = static_cast<TD3X*>(Obj)->Axe;
      if (Origin && !Origin->WorldAxe)
        MovePointOnce(Origin, D);
    } else if (!Space && Obj->IsClass(&TDLine2P::ClassInfo)) {
      auto* Line = static_cast<TDLine2P*>(Obj);
      MovePointOnce(Line->EndPoint, D);
      MovePointOnce(Line->StarPoint, D);
    } else if (!Space && Obj->IsClass(&TDCircle2P::ClassInfo)) {
      auto* Circle = static_cast<TDCircle2P*>(Obj);
      MovePointOnce(Circle->Center, D);
      MovePointOnce(Circle->ControlPoint, D);
    } else if (!Space && Obj->InheritsFrom(&TDCircle1P::ClassInfo)) {
      MovePointOnce(static_cast<TDCircle1P*>(Obj)->Center, D);
    }
  }
  Page.RefreshAll();
  Page.RecalcAll();
  DragReference = V;
}

// ---- Mouse up ----

void TMainForm::GLSceneViewer1MouseUp(Qt::MouseButton Button, TShiftState Shift, int X, int Y)
{
  if (!CurrentPage)
    return;
  TPage& Page = *CurrentPage;
  MouseShift = Shift;
  DrawState = 0;
  // Controllers stop dragging their knobs and buttons are released.
  ReleaseControllerKnobs();
  ReleaseButtons(Page);
  // A drag that moved something is a change of the document and its own undo step.
  if (DragChanged) {
    DragChanged = false;
    Page.NoteChange();
  }

  const bool LineTool = IsDown(QStringLiteral("LineBtn"));
  const bool CircleTool = IsDown(QStringLiteral("CircleBtn"));
  const int DX = MouseDownX - X, DY = MouseDownY - Y;
  if (IsDown(QStringLiteral("ID_EDIT_COPY_RECT"))) {
    Page.RefreshAll();
    Page.RecalcAll();
    SetDown(QStringLiteral("ID_EDIT_COPY_RECT"), false);
    // Only the part of the rectangle on the board; nothing for an empty one.
    QRect Region = QRect(QPoint(std::min(MouseDownX, X), std::min(MouseDownY, Y)),
                         QSize(std::abs(X - MouseDownX), std::abs(Y - MouseDownY))) &
                   Board()->rect();
    if (Region.width() > 0 && Region.height() > 0) {
      const QImage Frame = static_cast<TGLSceneViewerWidget*>(Board())->grabFramebuffer();
      const qreal Ratio = Frame.devicePixelRatio();
      const QImage Picture = Frame.copy(QRect(Region.topLeft() * Ratio, Region.size() * Ratio));
      QApplication::clipboard()->setImage(
          Picture.convertToFormat(QImage::Format_Indexed8, SixteenColours(), Qt::ThresholdDither));
    }
    (new TViewClipboardForm(this))->show();
  } else if ((LineTool || CircleTool) && FirstToolPoint && DX * DX + DY * DY > 9) {
    SecondToolPoint = PointAtScreen(X, Y);
    if (SecondToolPoint != FirstToolPoint) {
      if (LineTool)
        Page.AddObject(TDLine2P::CreateFromPoints(FirstToolPoint, SecondToolPoint));
      else
        Page.AddObject(TDCircle2P::CreateFromPoints(FirstToolPoint, SecondToolPoint));
      FirstToolPoint = SecondToolPoint = nullptr;
      Page.RecalcAll();
    }
  } else if (IsDown(QStringLiteral("PenBtn"))) {
    // The pen's line, rectangle or ellipse spans the press and the last move (not the release);
    // the free stroke the points of the moves. Each becomes a picture where it was drawn.
    const TPenShape Shape = PenShapeChosen();
    QImage Drawn;
    QPoint At;
    if (Shape == TPenShape::Free) {
      Drawn = PenStrokePicture(PenStroke, BandRect);
      At = BandRect.topLeft() - QPoint(1, 1);
    } else {
      Drawn = PenShapePicture(Shape, QPoint(MouseDownX, MouseDownY), QPoint(MouseX, MouseY));
      At = QPoint(std::min(MouseDownX, MouseX), std::min(MouseDownY, MouseY));
    }
    PenStroke.clear();
    const TStoredPicture Picture = Drawn.isNull() ? TStoredPicture() : StoredBitmap(Drawn);
    if (!Picture.IsEmpty()) {
      Page.AddObject(TDImg::CreateWithPicture(At.x(), At.y(), Picture));
      Page.RefreshAll();
    }
  }

  Page.RefreshAll();
  UpdateControls(CurrentObject);
  Board()->update();
  if (Button == Qt::RightButton && BoardPopupMenu) {
    ShowItemsFor(*this, BoardPopupMenu, CurrentObject);
    BoardPopupMenu->popup(Board()->mapToGlobal(QPoint(X, Y)));
  }
}

void TMainForm::GLSceneViewer1DblClick()
{
  // The property dialog of CurrentObject (EditObjectProperties): only the formula curve and
  // calculation dialog is built yet.
  if (CurrentPage)
    TCustom_2DCurveForm::EditObject(CurrentObject, this, *CurrentPage);
}
