// The frame clock GLCadencer1 and what it drives: the animation controllers, the view while a
// zoom or turn button is held, and the presses and knob drags of the controllers on the board.
// The clock runs only while something moves and switches itself off (AdvanceFrame).
#include "ui/MainForm.h"

#include "model/kinds/animation.h"

#include <QAction>
#include <QWidget>

#include <algorithm>

namespace {
constexpr float MaxFocalLength = 50000;
constexpr float ZoomInReleaseFocalLength = 100000;  // beyond the cap: zooming in is never released
constexpr float MinFocalLength = 1;
constexpr float DegreesPerStep = 10;

const char* const MotionButtons[] = {"ZoomInBtn", "ZoomOutBtn", "TurnLeftBtn", "TurnUpBtn", "TurnDownBtn", "TurnRightBtn"};

// Gives null for a null object and for any other kind; the InheritsFrom test is what makes the
// static_cast valid.
TDAminateCtrl* AsController(TShapeObj* Obj)
{
  return Obj && Obj->InheritsFrom(&TDAminateCtrl::ClassInfo) ? static_cast<TDAminateCtrl*>(Obj) : nullptr;
}
}  // namespace

void TMainForm::WireFrameClock()
{
  GLCadencer1->OnProgress = [this](double DeltaTime, double) { GLCadencer1Progress(DeltaTime); };
  // The six buttons share one handler, which gets the button's name because it has to ask for that
  // button's state.
  for (const char* Name : MotionButtons) {
    const QString ButtonName = QString::fromLatin1(Name);
    WireCommand(ButtonName, [this, ButtonName] { ZoomInBtnClick(ButtonName); });
  }
  WireCommand(QStringLiteral("SpeedUpBtn"), [this] { SpeedUpBtnClick(); });
  WireCommand(QStringLiteral("SpeedDownBtn"), [this] { SpeedDownBtnClick(); });
}

void TMainForm::ZoomInBtnClick(const QString& Name)
{
  // The click only starts the clock. StepViewMotion reads the buttons anew on each frame and does
  // the moving.
  if (IsDown(Name) && !GLCadencer1->Enabled())
    GLCadencer1->SetEnabled(true);
}

void TMainForm::SpeedUpBtnClick()
{
  // The steps multiply, so the speed keeps its sign, but one step up and one down give 1.1 * 0.9 =
  // 0.99 of the former speed.
  ViewSpeed *= 1.1f;
}

void TMainForm::SpeedDownBtnClick()
{
  ViewSpeed *= 0.9f;
}

void TMainForm::GLCadencer1Progress(double DeltaTime)
{
  if (!CurrentPage) {
    GLCadencer1->SetEnabled(false);
    return;
  }
  AdvanceFrame(*CurrentPage, DeltaTime, [this](double Elapsed) { StepViewMotion(Elapsed); });
  Board()->update();
}

void TMainForm::StepViewMotion(double DeltaTime)
{
  const float Step = float(ViewSpeed * DeltaTime);
  // The tilt axis is level and at right angles to the camera's direction: a camera at (0, 0, 10)
  // gives (1, 0, 0).
  const TAffineVector TiltAxis = VectorNormalize(VectorCross(TAffineVector{0, 1, 0}, GLCamera1->Position.Affine()));
  float& F = GLCamera1->FocalLength;
  if (ZoomInBtn.Down || ZoomOutBtn.Down)
    UpdatePixelScale();
  if (ZoomInBtn.Down) {
    // Zooming is proportional: a Step of 0.5 takes a focal length of 100 to 105. F is a reference,
    // so this changes the camera itself.
    F = std::min(F * (1 + Step / 10), MaxFocalLength);
    if (F >= ZoomInReleaseFocalLength)
      SetDown(QStringLiteral("ZoomInBtn"), false);
  } else if (ZoomOutBtn.Down) {
    // Dividing by the factor that zooming in multiplies by lets equal steps cancel out, within the
    // limits.
    if (F > MinFocalLength)
      F = std::max(F / (1 + Step / 10), MinFocalLength);
    if (F <= MinFocalLength)
      SetDown(QStringLiteral("ZoomOutBtn"), false);
  } else if (CurrentPage && CurrentPage->Is3D()) {
    // Both axes are converted to absolute coordinates because RotateAbsolute is given them that
    // way. The else-if chain lets one button act per frame, even if several are down.
    const TAffineVector Vertical = GLDummyJin->LocalToAbsolute(VectorMake(0, 1, 0)).Affine();
    const TAffineVector Tilt = GLDummyWei->LocalToAbsolute(VectorMake(TiltAxis)).Affine();
    if (TurnRightBtn.Down)
      GLDummyJin->RotateAbsolute(Vertical, -DegreesPerStep * Step);
    else if (TurnLeftBtn.Down)
      GLDummyJin->RotateAbsolute(Vertical, DegreesPerStep * Step);
    else if (TurnDownBtn.Down)
      GLDummyWei->RotateAbsolute(Tilt, -DegreesPerStep * Step);
    else if (TurnUpBtn.Down)
      GLDummyWei->RotateAbsolute(Tilt, DegreesPerStep * Step);
  } else {
    // Outside 3D the turn buttons shift the camera sideways or up and down instead of turning
    // anything.
    if (TurnLeftBtn.Down)
      GLCamera1->Position.X += Step;
    else if (TurnRightBtn.Down)
      GLCamera1->Position.X -= Step;
    else if (TurnUpBtn.Down)
      GLCamera1->Position.Y -= Step;
    else if (TurnDownBtn.Down)
      GLCamera1->Position.Y += Step;
  }
}

// ---- Controllers under the mouse

bool TMainForm::ControllerMouseDown(Qt::MouseButton Button, int X, int Y)
{
  // Has() comes before any use of HoverObject, so an object that is no longer on the page is not
  // touched.
  TDAminateCtrl* Ctrl = CurrentPage && CurrentPage->Has(HoverObject) ? AsController(HoverObject) : nullptr;
  if (!Ctrl || Button != Qt::LeftButton)
    return false;
  return Ctrl->ClickPlayButton(X, Y) || Ctrl->HitKnob(X, Y);
}

bool TMainForm::ControllerKnobDrag(TShiftState Shift, int X)
{
  return (Shift.Buttons & Qt::LeftButton) && IsDown(QStringLiteral("SelectBtn")) && DragControllerKnob(HoverObject, X);
}

bool TMainForm::DragControllerKnob(TShapeObj* Obj, int X)
{
  TDAminateCtrl* Ctrl = CurrentPage && CurrentPage->Has(Obj) ? AsController(Obj) : nullptr;
  // Movement counts only while KnobDragging is set; otherwise the caller gets false and nothing is
  // recalculated.
  if (!Ctrl || !Ctrl->KnobDragging)
    return false;
  Ctrl->DragKnob(X);
  CurrentPage->RecalcAll();
  return true;
}

void TMainForm::ReleaseControllerKnobs()
{
  if (!CurrentPage)
    return;
  // The flag is cleared on every controller of the page, not just the hovered one, since the mouse
  // may have left the dragged one before the release.
  for (TShapeObj* Obj : CurrentPage->Objects())
    if (TDAminateCtrl* Ctrl = AsController(Obj))
      Ctrl->KnobDragging = false;
}
