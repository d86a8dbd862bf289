// Animation: the controller widget (TDAminateCtrl) that owns the value 0..1 every animation,
// variable and value button reads, the base of the animations (TDAminate) with its window of
// controller values, and the model's side of the main window's frame clock.
//
// The controller is a 198 x 24 widget over the view: a play/pause button at its left end and a
// slider track from TrackStart to TrackEnd with a 27 x 27 knob. Its images are drawn here at run
// time and kept in the main window's material library.
#pragma once

#include "model/kinds/pictures.h"

#include <QImage>
#include <QString>

#include <functional>

class TGLHUDSprite;
class TGLMaterialLibrary;
class TMainServices;

namespace LoopModes {
inline const QString RunOnce = QStringLiteral("运行一次");
inline const QString OneWayUp = QStringLiteral("单向运动1");    // shown as "单向运动→"
inline const QString OneWayDown = QStringLiteral("单向运动2");  // shown as "单向运动←"
inline const QString ToAndFro = QStringLiteral("往复运动");
}  // namespace LoopModes

// The controller's images in the material library.
namespace ControllerMaterials {
inline const QString Play = QStringLiteral("AminateCtrPlay");    // the body while paused
inline const QString Pause = QStringLiteral("AminateCtrPause");  // the body while playing
inline const QString Knob = QStringLiteral("AminateCtrPos");
// The three materials, drawn when the library lacks them.
void AddTo(TGLMaterialLibrary& Library);
QImage DrawBody(bool Playing);  // 198 x 24
QImage DrawKnob();              // 27 x 27, transparent white around the knob
}  // namespace ControllerMaterials

class TDAminateCtrl : public TDImg {
  VEXLOR_SHAPE_CLASS(TDAminateCtrl)
  // Named 动画控制1, 2 ..., at the left edge 20 pixels below the lowest panel there, paused at 0,
  // two seconds a sweep, to and fro over 0..1.
  explicit TDAminateCtrl(const TShapeClass& Exact = ClassInfo);
  ~TDAminateCtrl() override;  // the knob, then the picture's objects

  static constexpr int BodyWidth = 198;
  static constexpr int BodyHeight = 24;
  static constexpr int KnobSize = 27;

  // Fields, in their order of declaration.
  double Value = 0;
  double MinValue = 0;
  double MaxValue = 1;
  float Duration = 2;  // seconds for one sweep from MinValue to MaxValue
  int Direction = 1;   // +1 or -1
  QString LoopMode = LoopModes::ToAndFro;
  bool Playing = false;
  bool Seeking = false;  // running towards SeekTarget (value buttons)
  float SeekTarget = 0;
  bool KnobDragging = false;
  int TrackStart = 33;  // x offsets of the slider track from Left
  int TrackEnd = 188;
  int ShownItemCount = 0;  // visible bound animations and variables at the last refresh
  TGLOwnedNode<TGLHUDSprite> KnobSprite;
  QString AminateMode;   // stored only
  bool Retrorse = false;  // stored only
  bool ShowTrace = false;  // stored only
  TColor TraceColor = 255;  // stored only

  // A press at (X, Y) in the play/pause button toggles Playing; Recalc runs either way.
  bool ClickPlayButton(int X, int Y);
  // Whether (X, Y) is on the knob; KnobDragging := the answer.
  bool HitKnob(int X, int Y);
  // Value from a knob dragged to window x X (clamped to the track).
  void DragKnob(int X);
  // One frame of DeltaTime seconds while playing: clamped into the loop interval, then a step of
  // (MaxValue - MinValue) * Direction * DeltaTime / Duration towards a seek target or by the loop
  // mode. A Duration that is not a positive number moves nothing.
  void Tick(double DeltaTime);
  void UpdateKnob();  // the knob's centre at the value's place on the track
  // Switches the frame clock on while playing, then places the knob.
  void Recalc() override;
  // The play or pause image, the sprites shown with the controller, and the bound animations
  // stacked below it and its variables to its right.
  void UpdateAppearance() override;
  // Every bound animation (variable) shown when the first of them is hidden, else hidden.
  void ToggleAnimationsVisible();
  void ToggleVariablesVisible();

  int OrderItemCount() const override { return ShownItemCount; }
  // The picture's keys, then "Retrorse", "LoopMode", "AminateMode", "ShowTrace", "TraceColor",
  // "Value", "MaxValue", "MinValue", "Duration", "Direction". A loaded controller is paused.
  void LoadFromXml(TXmlDocument& Xml) override;
  void SaveToXml(TXmlDocument& Xml) override;

private:
  double Step(int D, double DeltaTime) const;
  void ToggleBoundVisible(const TShapeClass* Class);
};

// The base of the animations: a caption panel bound to a controller, acting inside its window
// [MinValue, MaxValue] of controller values.
class TDAminate : public TDPanel {
  VEXLOR_SHAPE_CLASS(TDAminate)
  explicit TDAminate(const TShapeClass& Exact = ClassInfo);

  // Fields, in their order of declaration.
  TRef<TDAminateCtrl> AminateCtrl{this, "AminateCtrl", TRefLoss::DeletesHolder, TRefNil::WrittenAsMinusOne};
  float MinValue = 0;
  float MaxValue = 1;

  TShapeObj* OrderController() const override { return AminateCtrl; }
  // The controller's Value; 0 without a controller.
  double ControllerValue() const { return AminateCtrl ? AminateCtrl->Value : 0; }
  // The caption in the main window's FontNormal.
  void UseNormalFont();
  // The panel keys, then "MaxValue" and "MinValue".
  void LoadFromXml(TXmlDocument& Xml) override;
  void SaveToXml(TXmlDocument& Xml) override;
};

// How a window [A, B] turns a controller value V into a progress 0..1: Inclusive gives 0 for
// V <= A and 1 for V >= B, Strict 0 for V < A and 1 for V > B; inside, (V - A) / (B - A). A window
// of equal ends gives 0 at its value, never a NaN.
enum class TWindowEdges { Inclusive, Strict };
double WindowProgress(double V, double A, double B, TWindowEdges Edges);

// One frame of the main window's clock: every controller of Page ticks in list order, then
// ViewMotion (when given) moves the view, then the page is recalculated. Answers whether a
// controller was playing before its tick; when none was and no zoom or turn button is down, the
// clock GLCadencer1 switches itself off.
bool AdvanceFrame(TPage& Page, double DeltaTime, const std::function<void(double)>& ViewMotion = {});
// A zoom or turn button is down (the hand view alone does not count).
bool ViewButtonHeld(const TMainServices& Services);
