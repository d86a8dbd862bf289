// The animation controller in the real window: a click on its play button starts the frame
// clock, the clock advances it and stops once it is paused, its knob follows a drag, and a held
// view button runs the clock too.
#include "tools_support.h"

#include "model/kinds/animation.h"

namespace {

class ControllerWindowTest : public BoardToolsTest {
protected:
  TDAminateCtrl* AddController()
  {
    auto* Ctrl = static_cast<TDAminateCtrl*>(CurrentPage->AddObject(new TDAminateCtrl()));
    CurrentPage->RefreshAll();
    CurrentPage->RecalcAll();
    return Ctrl;
  }
  // Runs the event loop for Ms milliseconds.
  static void Wait(int Ms)
  {
    QElapsedTimer Waited;
    Waited.start();
    while (Waited.elapsed() < Ms)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  // Runs the event loop until Condition holds, or 20 seconds (a loaded machine ticks late).
  static bool WaitUntil(const std::function<bool()>& Condition)
  {
    QElapsedTimer Waited;
    Waited.start();
    while (!Condition() && Waited.elapsed() < 20000)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return Condition();
  }
  QPoint PlayButton(const TDAminateCtrl& Ctrl) const { return {Ctrl.Left + 15, Ctrl.Top + 12}; }
};

}  // namespace

TEST_F(ControllerWindowTest, ClickingPlayStartsTheClockAndPausingStopsIt)
{
  TMainForm& W = OpenBoard();
  TDAminateCtrl* Ctrl = AddController();
  EXPECT_FALSE(W.GLCadencer1->Enabled());
  TShapeObj* Before = W.CurrentObject;

  Click(PlayButton(*Ctrl));
  EXPECT_TRUE(Ctrl->Playing);
  EXPECT_TRUE(W.GLCadencer1->Enabled());
  // The press was the controller's: the current object stays.
  EXPECT_EQ(W.CurrentObject, Before);
  EXPECT_EQ(Ctrl->Sprite->Material.LibMaterialName, ControllerMaterials::Pause);
  EXPECT_TRUE(WaitUntil([&] { return Ctrl->Value > 0; }));
  EXPECT_EQ(Ctrl->KnobSprite->Position.X, float(Ctrl->Left + 33 + 155 * Ctrl->Value));

  Click(PlayButton(*Ctrl));
  EXPECT_FALSE(Ctrl->Playing);
  EXPECT_TRUE(WaitUntil([&] { return !W.GLCadencer1->Enabled(); }));
  const double Paused = Ctrl->Value;
  Wait(100);
  EXPECT_EQ(Ctrl->Value, Paused);
}

TEST_F(ControllerWindowTest, TheKnobFollowsADragAlongTheTrack)
{
  OpenBoard();
  TDAminateCtrl* Ctrl = AddController();
  const QPoint Knob(Ctrl->Left + 33, Ctrl->Top + 12);
  Drag(Knob, Knob + QPoint(62, 0));
  EXPECT_DOUBLE_EQ(Ctrl->Value, 62.0 / 155);
  EXPECT_FALSE(Ctrl->KnobDragging);
  EXPECT_FALSE(Ctrl->Playing);
}

TEST_F(ControllerWindowTest, AHeldZoomButtonRunsTheClockUntilReleased)
{
  TMainForm& W = OpenBoard();
  const float Focal = W.GLCamera1->FocalLength;
  W.Action(QStringLiteral("ZoomInBtn"))->trigger();
  EXPECT_TRUE(W.ZoomInBtn.Down);
  EXPECT_TRUE(W.GLCadencer1->Enabled());
  EXPECT_TRUE(WaitUntil([&] { return W.GLCamera1->FocalLength > Focal; }));
  W.Action(QStringLiteral("ZoomInBtn"))->trigger();
  EXPECT_FALSE(W.ZoomInBtn.Down);
  EXPECT_TRUE(WaitUntil([&] { return !W.GLCadencer1->Enabled(); }));

  // Ten speed-ups and ten slow-downs do not return exactly to 5.
  for (int I = 0; I < 10; ++I)
    W.Action(QStringLiteral("SpeedUpBtn"))->trigger();
  for (int I = 0; I < 10; ++I)
    W.Action(QStringLiteral("SpeedDownBtn"))->trigger();
  EXPECT_NEAR(ViewSpeed, 5 * std::pow(0.99, 10), 1e-4);
  EXPECT_NE(ViewSpeed, 5.0f);
}

TEST_F(ControllerWindowTest, HeldTurnButtonsPanInPlaneModeAndZoomingOutStopsAtOne)
{
  TMainForm& W = OpenBoard();
  W.SetDimension(2, true);
  const float X = W.GLCamera1->Position.X;
  W.TurnLeftBtn.Down = true;
  W.StepViewMotion(0.5);
  EXPECT_FLOAT_EQ(W.GLCamera1->Position.X, X + ViewSpeed * 0.5f);
  W.TurnLeftBtn.Down = false;

  W.SetDown(QStringLiteral("ZoomOutBtn"), true);
  W.GLCamera1->FocalLength = 1.2f;
  W.StepViewMotion(1);
  EXPECT_EQ(W.GLCamera1->FocalLength, 1);
  EXPECT_FALSE(W.IsDown(QStringLiteral("ZoomOutBtn")));
}
