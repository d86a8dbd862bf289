/*
 * Runs animation controllers: panels with a play button and a knob on a track, whose Value moves
 * with time between MinValue and MaxValue. AdvanceFrame ticks every controller on the page,
 * applies the view motion and only then recalculates the page, so objects see the new values in
 * the same frame. Recalc switches the shared frame clock on when a controller plays, and
 * AdvanceFrame switches it off once nothing needs it. A controller also places the visible
 * animations and variables bound to it around its body. The panel images are painted in code and
 * kept in the material library.
 */
#include "model/kinds/animation.h"

#include "model/NumText.h"
#include "model/Services.h"
#include "model/kinds/points.h"
#include "model/kinds/variables.h"
#include "scene/Scene.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

VEXLOR_REGISTER_SHAPE_CLASS(TDAminateCtrl, TDImg);
VEXLOR_REGISTER_BASE_CLASS(TDAminate, TDPanel);

// ---- Images

namespace ControllerMaterials {

namespace {
constexpr int TrackY = 12;
const QRectF ButtonBox(5, 5, 20, 16);

void DrawPlaySymbol(QPainter& P)
{
  QPainterPath Triangle;
  Triangle.moveTo(10, 6);
  Triangle.lineTo(22, 13);
  Triangle.lineTo(10, 20);
  Triangle.closeSubpath();
  P.fillPath(Triangle, QColor(20, 120, 40));
}

void DrawPauseSymbol(QPainter& P)
{
  P.fillRect(QRectF(10, 7, 4, 12), QColor(170, 40, 30));
  P.fillRect(QRectF(17, 7, 4, 12), QColor(170, 40, 30));
}
}  // namespace

QImage DrawBody(bool Playing)
{
  QImage Image(TDAminateCtrl::BodyWidth, TDAminateCtrl::BodyHeight, QImage::Format_ARGB32);
  Image.fill(Qt::transparent);
  QPainter P(&Image);
  P.setRenderHint(QPainter::Antialiasing);
  QLinearGradient Face(0, 0, 0, TDAminateCtrl::BodyHeight);
  Face.setColorAt(0, QColor(250, 250, 250));
  Face.setColorAt(1, QColor(205, 212, 222));
  P.setPen(QPen(QColor(120, 130, 145), 1));
  P.setBrush(Face);
  // The half-pixel inset keeps the one-pixel border inside the image.
  P.drawRoundedRect(QRectF(0.5, 0.5, Image.width() - 1, Image.height() - 1), 5, 5);
  P.setBrush(QColor(235, 238, 242));
  P.drawRoundedRect(ButtonBox, 3, 3);
  if (Playing)
    DrawPauseSymbol(P);
  else
    DrawPlaySymbol(P);
  P.setPen(QPen(QColor(90, 100, 115), 3, Qt::SolidLine, Qt::RoundCap));
  // The groove's ends, 33 and 188, must agree with TrackStart and TrackEnd in the controller's
  // constructor, or the knob would run beside the drawn track.
  P.drawLine(QPointF(33, TrackY), QPointF(188, TrackY));
  return Image;
}

QImage DrawKnob()
{
  const int S = TDAminateCtrl::KnobSize;
  QImage Image(S, S, QImage::Format_ARGB32);
  // White where nothing is drawn, so the modulated knob leaves the body as it is.
  Image.fill(QColor(255, 255, 255, 0));
  QPainter P(&Image);
  P.setRenderHint(QPainter::Antialiasing);
  QRadialGradient Ball(S * 0.4, S * 0.35, S * 0.5);
  Ball.setColorAt(0, QColor(255, 255, 255));
  Ball.setColorAt(1, QColor(40, 90, 200));
  P.setPen(QPen(QColor(30, 50, 110), 1));
  P.setBrush(Ball);
  P.drawEllipse(QRectF(5.5, 5.5, S - 11, S - 11));
  return Image;
}

// Adds only the names that are missing, so it can run each time a sprite takes its material
// without painting the images again.
void AddTo(TGLMaterialLibrary& Library)
{
  if (!Library.LibMaterialByName(Play))
    Library.AddTextureMaterial(Play, DrawBody(false));
  if (!Library.LibMaterialByName(Pause))
    Library.AddTextureMaterial(Pause, DrawBody(true));
  if (!Library.LibMaterialByName(Knob))
    Library.AddTextureMaterial(Knob, DrawKnob());
}

}  // namespace ControllerMaterials

// ---- TDAminateCtrl

namespace {
// Hit areas in pixels from the panel's Left and Top; the bounds themselves count as hits.
constexpr int ButtonLeft = 5, ButtonRight = 25, ButtonTop = 6, ButtonBottom = 26;
constexpr int KnobReach = 8, KnobTop = 7, KnobBottom = 23;
constexpr int ControllerLeft = 20;
constexpr int ControllerGap = 20;
constexpr int AnimationStep = 22, AnimationOffset = 10;
constexpr int VariableStep = 28, VariableRaise = 12, VariableGap = 5;

void UseLibraryMaterial(TGLHUDSprite* Sprite, const QString& Name)
{
  Sprite->Material.TextureEnabled = true;
  // The name is set even when there is no main form or library to resolve it.
  Sprite->Material.LibMaterialName = Name;
  if (MainForm && MainForm->GLMaterialLibrary1) {
    ControllerMaterials::AddTo(*MainForm->GLMaterialLibrary1);
    Sprite->Material.MaterialLibrary = MainForm->GLMaterialLibrary1;
  }
}

// Matches derived classes too, and needs the object's order controller to be exactly this one.
bool BoundTo(const TShapeObj* Obj, const TDAminateCtrl* Ctrl, const TShapeClass* Class)
{
  return Obj->InheritsFrom(Class) && Obj->OrderController() == Ctrl;
}
}  // namespace

TDAminateCtrl::TDAminateCtrl(const TShapeClass& Exact) : TDImg(Exact)
{
  if (Page)
    Text = Page->NewName(QStringLiteral("动画控制"), QStringLiteral("A1A2A3"));
  HudText->BitmapFont = MainForm ? MainForm->FontNormal : nullptr;
  HudText->Pickable = false;
  BrushColor = clWhite;
  TraceColor = 255;
  TrackStart = 33;
  TrackEnd = 188;
  SetLeft(ControllerLeft);
  Top = NextFreeTop(&TDPanel::ClassInfo) + ControllerGap;
  Playing = false;
  SetVisible(true);
  Duration = 2;
  MinValue = 0;
  MaxValue = 1;
  Direction = 1;
  LoopMode = LoopModes::ToAndFro;

  UseLibraryMaterial(Sprite, ControllerMaterials::Play);
  Sprite->Width = BodyWidth;
  Sprite->Height = BodyHeight;
  // After the model's root among the view's children, so it is drawn over the body.
  KnobSprite = NewSceneNode<TGLHUDSprite>(Page ? Page->RootJin() : nullptr);
  KnobSprite->TagObject = this;
  KnobSprite->Pickable = false;
  UseLibraryMaterial(KnobSprite, ControllerMaterials::Knob);
  KnobSprite->Width = KnobSize;
  KnobSprite->Height = KnobSize;
  KnobSprite->Material.BlendingMode = TBlendingMode::bmModulate;
  Width = BodyWidth;
  Height = BodyHeight;
  Recalc();
}

// The destructor has no work of its own; the members and the base clean up after themselves.
TDAminateCtrl::~TDAminateCtrl()
{
}

bool TDAminateCtrl::ClickPlayButton(int X, int Y)
{
  const bool Hit = Left + ButtonLeft <= X && X <= Left + ButtonRight && Top + ButtonTop <= Y && Y <= Top + ButtonBottom;
  if (Hit)
    Playing = !Playing;
  // Runs on a miss as well. After a hit that starts playing it switches the frame clock on; the
  // button's picture follows at the next UpdateAppearance.
  Recalc();
  return Hit;
}

bool TDAminateCtrl::HitKnob(int X, int Y)
{
  // Value is taken as a share of the track, 0 at TrackStart and 1 at TrackEnd. With the track 33
  // to 188 and Value 0.2 the knob stands at Left + 64, and X from Left + 56 to Left + 72 hits it.
  const int K = Left + TrackStart + RoundToInt((TrackEnd - TrackStart) * Value);
  KnobDragging = std::abs(X - K) <= KnobReach && Top + KnobTop <= Y && Y <= Top + KnobBottom;
  return KnobDragging;
}

void TDAminateCtrl::DragKnob(int X)
{
  // Clamping keeps Value within 0 to 1 however far the mouse leaves the track. It needs TrackStart
  // <= TrackEnd.
  X = std::clamp(X, Left + TrackStart, Left + TrackEnd);
  // The inverse of the position in HitKnob: X = Left + 64 gives 31 / 155 = 0.2. The cast avoids an
  // integer division, which would yield only 0 or 1.
  Value = double(X - (Left + TrackStart)) / (TrackEnd - TrackStart);
}

// A duration that is not a positive number (a document may hold 0) moves nothing, so no value
// becomes infinite or NaN.
double TDAminateCtrl::Step(int D, double DeltaTime) const
{
  if (!(Duration > 0) || !std::isfinite(Duration))
    return 0;
  // Duration is the time for one full crossing: with the interval 0 to 1, Duration 2 and a frame
  // of 0.05 the value moves by 0.025.
  return (MaxValue - MinValue) * D * DeltaTime / Duration;
}

void TDAminateCtrl::Tick(double DeltaTime)
{
  if (!Playing)
    return;
  const double L = MinValue, U = MaxValue;
  // Brings back a value that overshot in the last frame or lies outside changed limits, before the
  // new step is added.
  if (Value > U)
    Value = U;
  else if (Value < L)
    Value = L;

  // Seeking comes before the loop modes and works out its direction from the target anew at each
  // tick.
  if (Seeking) {
    const int D = SeekTarget > Value ? 1 : -1;
    Direction = D;
    Value += Step(D, DeltaTime);
    // The product turns negative once the value has passed the target. From 0.49 towards 0.5 a
    // step of 0.025 gives 0.515, so the run stops and the value is set to 0.5. Landing exactly on
    // the target gives 0 and does not stop yet; the next tick steps down past it and stops there.
    if ((SeekTarget - Value) * D < 0) {
      Playing = false;
      Value = SeekTarget;
      Seeking = false;
      UpdateAppearance();
      return;
    }
    if (Value >= U)
      Direction = -1;
    if (Value <= L)
      Direction = 1;
    return;
  }

  if (LoopMode == LoopModes::RunOnce) {
    const int D = Direction;
    Value += Step(D, DeltaTime);
    // The direction is tested along with the limit, so a run that starts at one end and moves
    // inward is not stopped at once.
    if (Value >= U && D > 0) {
      Playing = false;
      Value = U;
      // The direction is reversed at the stop, so the next press of play runs back the other way.
      Direction = -1;
      UpdateAppearance();
    } else if (Value <= L && D < 0) {
      Playing = false;
      Value = L;
      Direction = 1;
      UpdateAppearance();
    }
  } else if (LoopMode == LoopModes::OneWayUp) {
    Direction = 1;
    Value += Step(1, DeltaTime);
    // The wrap drops the overshoot: 0.99 + 0.025 passes 1 and restarts at exactly 0.
    if (Value >= U)
      Value = L;
  } else if (LoopMode == LoopModes::OneWayDown) {
    Direction = -1;
    Value += Step(-1, DeltaTime);
    if (Value <= L)
      Value = U;
  } else if (LoopMode == LoopModes::ToAndFro) {
    // Only the direction changes at an end. From 0.99 a step of 0.025 leaves 1.015 for this frame;
    // the next tick clamps it to 1 and steps down to 0.975.
    Value += Step(Direction, DeltaTime);
    if (Value >= U)
      Direction = -1;
    if (Value <= L)
      Direction = 1;
  }
}

void TDAminateCtrl::UpdateKnob()
{
  KnobSprite->Position = PointMake(float(Left + TrackStart + (TrackEnd - TrackStart) * Value), float(Top + BodyHeight / 2), 0);
}

void TDAminateCtrl::Recalc()
{
  // Only switches the clock on. Switching it off is left to AdvanceFrame, which knows about all
  // controllers.
  if (Playing && MainForm && MainForm->GLCadencer1 && !MainForm->GLCadencer1->Enabled())
    MainForm->GLCadencer1->SetEnabled(true);
  UpdateKnob();
}

void TDAminateCtrl::UpdateAppearance()
{
  UseLibraryMaterial(Sprite, Playing ? ControllerMaterials::Pause : ControllerMaterials::Play);
  Sprite->Width = BodyWidth;
  Sprite->Height = BodyHeight;
  // The sprite is placed by its centre, the text by the panel's corner.
  Sprite->Position = PointMake(Left + BodyWidth / 2.0f, Top + BodyHeight / 2.0f, 0);
  HudText->Text = DisplayText;
  HudText->Position = PointMake(Left, Top, 0);
  HudText->Visible = Visible;
  Sprite->Visible = Visible;
  KnobSprite->Visible = Visible;
  if (FacePlane)
    FacePlane->Visible = false;

  // N counts the bound animations shown and M the bound variables. Hidden items are skipped and
  // leave no gap in their column.
  int N = 0, M = 0;
  if (Page)
    for (TShapeObj* Obj : Page->Objects()) {
      if (!Obj->Visible)
        continue;
      if (BoundTo(Obj, this, &TDAminate::ClassInfo)) {
        auto* Item = static_cast<TDPanel*>(Obj);
        ++N;
        // N is already raised here, so the animations stand at Top + 32, Top + 54 and so on below
        // the controller.
        Item->SetTop(Top + AnimationStep * N + AnimationOffset);
        Item->SetLeft(Left);
        Item->Recalc();
      } else if (BoundTo(Obj, this, &TDVar::ClassInfo)) {
        auto* Item = static_cast<TDPanel*>(Obj);
        // M is raised afterwards, so the variables stand at Top - 12, Top + 16 and so on, in a
        // column to the right of the body.
        Item->SetTop(Top + VariableStep * M - VariableRaise);
        Item->SetLeft(Left + Width + VariableGap);
        Item->UpdateAppearance();
        ++M;
      }
    }
  ShownItemCount = N + M;
}

void TDAminateCtrl::ToggleBoundVisible(const TShapeClass* Class)
{
  if (!Page)
    return;
  bool First = true;
  bool WasVisible = false;
  for (TShapeObj* Obj : Page->Objects())
    if (BoundTo(Obj, this, Class)) {
      // The first bound object decides for the whole group, so a mixed group becomes uniform: one
      // shown and one hidden both end up hidden. The state must be read before SetVisible changes
      // it.
      if (First)
        WasVisible = Obj->Visible;
      First = false;
      Obj->SetVisible(!WasVisible);
    }
}

void TDAminateCtrl::ToggleAnimationsVisible()
{
  ToggleBoundVisible(&TDAminate::ClassInfo);
}

void TDAminateCtrl::ToggleVariablesVisible()
{
  ToggleBoundVisible(&TDVar::ClassInfo);
}

void TDAminateCtrl::LoadFromXml(TXmlDocument& Xml)
{
  TDImg::LoadFromXml(Xml);
  Retrorse = ReadBool(QStringLiteral("Retrorse"), false);
  LoopMode = ReadText(QStringLiteral("LoopMode"));
  AminateMode = ReadText(QStringLiteral("AminateMode"));
  // Absent means false here, whatever the default other kinds give the key.
  ShowTrace = XmlNode.HasAttribute(QStringLiteral("ShowTrace")) && ReadBool(QStringLiteral("ShowTrace"), false);
  TraceColor = ReadInteger(QStringLiteral("TraceColor"));
  Value = ReadFloat(QStringLiteral("Value"), 0);
  MaxValue = ReadFloat(QStringLiteral("MaxValue"), 1);
  MinValue = ReadFloat(QStringLiteral("MinValue"), 0);
  // Missing keys do not give a new controller's settings: Duration becomes 0, with which Step
  // moves nothing, and Direction becomes -1.
  Duration = ReadFloat(QStringLiteral("Duration"), 0);
  Direction = ReadIntDef(QStringLiteral("Direction"), -1);
  // The running state is not stored, so a loaded controller is at rest at its saved value.
  Playing = false;
  Seeking = false;
  KnobDragging = false;
}

void TDAminateCtrl::SaveToXml(TXmlDocument& Xml)
{
  TDImg::SaveToXml(Xml);
  WriteBool(QStringLiteral("Retrorse"), Retrorse, false);
  WriteText(QStringLiteral("LoopMode"), LoopMode);
  WriteText(QStringLiteral("AminateMode"), AminateMode);
  if (ShowTrace)
    XmlNode.SetAttribute(QStringLiteral("ShowTrace"), TDType::BoolToText(true));
  WriteInteger(QStringLiteral("TraceColor"), TraceColor);
  WriteFloat(QStringLiteral("Value"), float(Value));
  // Also when 0: an absent key reads as 1, which would widen an interval 0..0 to 0..1.
  XmlNode.SetAttribute(QStringLiteral("MaxValue"), FloatToStr(float(MaxValue)));
  WriteFloat(QStringLiteral("MinValue"), float(MinValue));
  WriteFloat(QStringLiteral("Duration"), Duration);
  // Written whatever its value, because a missing key reads as -1.
  XmlNode.SetAttribute(QStringLiteral("Direction"), FormatD(Direction));
}

// ---- TDAminate

TDAminate::TDAminate(const TShapeClass& Exact) : TDPanel(Exact)
{
  MaxValue = 1;
  MinValue = 0;
  FontSize = 16;
}

void TDAminate::UseNormalFont()
{
  HudText->BitmapFont = MainForm ? MainForm->FontNormal : nullptr;
}

void TDAminate::LoadFromXml(TXmlDocument& Xml)
{
  TDPanel::LoadFromXml(Xml);
  // A missing MaxValue reads as 0, not as the 1 that the constructor sets.
  MaxValue = ReadFloat(QStringLiteral("MaxValue"), 0);
  MinValue = ReadFloat(QStringLiteral("MinValue"), 0);
}

void TDAminate::SaveToXml(TXmlDocument& Xml)
{
  TDPanel::SaveToXml(Xml);
  WriteFloat(QStringLiteral("MaxValue"), MaxValue);
  WriteFloat(QStringLiteral("MinValue"), MinValue);
}

// ---- Progress and the frame clock

double WindowProgress(double V, double A, double B, TWindowEdges Edges)
{
  // With A = 2 and B = 4, V = 3 gives 0.5, and both edge rules agree at the ends. They differ when
  // A > B: the window is then a step at A, and V = A gives 0 when inclusive and 1 otherwise.
  const bool Below = Edges == TWindowEdges::Inclusive ? V <= A : V < A;
  const bool Above = Edges == TWindowEdges::Inclusive ? V >= B : V > B;
  if (Below)
    return 0;
  if (Above)
    return 1;
  // An empty window would divide by zero; exclusive edges get here when V, A and B are equal.
  return B != A ? (V - A) / (B - A) : 0;
}

bool ViewButtonHeld(const TMainServices& Services)
{
  // All six buttons must exist, as each is dereferenced without a test.
  for (const TViewButton* Button : {&Services.ZoomInBtn, &Services.ZoomOutBtn, &Services.TurnDownBtn,
                                    &Services.TurnRightBtn, &Services.TurnLeftBtn, &Services.TurnUpBtn})
    if (Button->Down)
      return true;
  return false;
}

bool AdvanceFrame(TPage& Page, double DeltaTime, const std::function<void(double)>& ViewMotion)
{
  bool Playing = false;
  // By index: a tick that stops a controller refreshes its items but adds or frees nothing.
  for (int I = 0; I < Page.Count(); ++I)
    if (Page.Item(I)->InheritsFrom(&TDAminateCtrl::ClassInfo)) {
      auto* Ctrl = static_cast<TDAminateCtrl*>(Page.Item(I));
      // Read before the tick, so the frame in which a controller stops still counts as playing and
      // the clock runs for one more frame.
      Playing = Playing || Ctrl->Playing;
      Ctrl->Tick(DeltaTime);
    }
  if (ViewMotion)
    ViewMotion(DeltaTime);
  // Must follow the ticks and the view motion, since the page is recalculated once per frame from
  // their results.
  Page.RecalcAll();
  // A held view button keeps the clock running without any animation, because the view motion
  // depends on these frames.
  if (!Playing && MainForm && MainForm->GLCadencer1 && !ViewButtonHeld(*MainForm))
    MainForm->GLCadencer1->SetEnabled(false);
  return Playing;
}
