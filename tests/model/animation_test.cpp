// The animation controller: its widget geometry, every loop mode and the seek step by step with
// exact binary steps, the guards on the duration and on equal windows, the layout of its items,
// its keys, its images, and the frame clock that ticks it on the manual clock.
#include "kind_keys.h"

#include "model/kinds/animation.h"
#include "model/kinds/points.h"
#include "model/kinds/variables.h"
#include "scene/Scene.h"

#include <cmath>

namespace {

// 0.125 s at a duration of 2 over 0..1 is a step of exactly 1/16.
constexpr double Dt = 0.125;
// The tests compare values with EXPECT_EQ. That works because 1/16 is a power of two, so adding it
// up between 0 and 1 leaves no rounding error.
constexpr double Step = 0.0625;

// Controllers are driven in two ways: Run() calls Tick directly, while RunFrame() moves the manual
// clock, so that the cadencer passes the time to AdvanceFrame. The second way needs
// UseFrameClock() first.
class ControllerTest : public KindPageFixture {
protected:
  // The appearance update places the sprites, so their positions can be checked right away.
  TDAminateCtrl* AddController()
  {
    auto* Ctrl = static_cast<TDAminateCtrl*>(Page.AddObject(new TDAminateCtrl()));
    Ctrl->UpdateAppearance();
    return Ctrl;
  }
  // Plays Ctrl for N ticks of Dt.
  static void Run(TDAminateCtrl& Ctrl, int N)
  {
    for (int I = 0; I < N; ++I)
      Ctrl.Tick(Dt);
  }
  void RunFrame() { Services.ManualClock().Advance(Dt); }
  TGLCadencer& Clock() { return *Services.GLCadencer1; }
  void UseFrameClock()
  {
    Clock().OnProgress = [this](double DeltaTime, double) { AdvanceFrame(Page, DeltaTime); };
  }
};

}  // namespace

TEST_F(ControllerTest, ANewControllerRestsAtTheStartOfItsTrack)
{
  TDAminateCtrl* Ctrl = AddController();
  EXPECT_EQ(Ctrl->Text, QStringLiteral("动画控制1"));
  EXPECT_EQ(Ctrl->Left, 20);
  EXPECT_EQ(Ctrl->Align, QStringLiteral("left"));
  EXPECT_EQ(Ctrl->Top, 30 + 20);
  EXPECT_EQ(Ctrl->Width, 198);
  EXPECT_EQ(Ctrl->Height, 24);
  EXPECT_EQ(Ctrl->Value, 0);
  EXPECT_EQ(Ctrl->LoopMode, LoopModes::ToAndFro);
  EXPECT_FALSE(Ctrl->Playing);
  // The track starts 33 pixels from the left edge and is 155 long, so the knob runs from Left + 33
  // to Left + 188.
  EXPECT_EQ(Ctrl->KnobSprite->Position.X, 20 + 33);
  EXPECT_EQ(Ctrl->KnobSprite->Position.Y, 50 + 12);
  // Sprites are placed by their centre: 99 is half the width of 198.
  EXPECT_EQ(Ctrl->Sprite->Position.X, 20 + 99);
  EXPECT_EQ(Ctrl->Sprite->Material.LibMaterialName, ControllerMaterials::Play);

  // A drag far past either end is held at the end of the track.
  Ctrl->DragKnob(5000);
  EXPECT_EQ(Ctrl->Value, 1);
  Ctrl->DragKnob(-5000);
  EXPECT_EQ(Ctrl->Value, 0);
  // 31 pixels along a track of 155 is a value of 0.2.
  Ctrl->DragKnob(20 + 33 + 31);
  EXPECT_DOUBLE_EQ(Ctrl->Value, 31.0 / 155);
  // The temporary is not put on the page and still gets number 2, so the number is given at
  // construction.
  EXPECT_EQ(TDAminateCtrl(TDAminateCtrl::ClassInfo).Text, QStringLiteral("动画控制2"));
}

// A controller goes in before the other objects but behind earlier controllers, so the point that
// was added first moves back.
TEST_F(ControllerTest, ControllersGoToTheFrontOfThePage)
{
  Page.AddObject(TDPoint::CreateAt(QStringLiteral("A"), 0, 0, 0, {}));
  TDAminateCtrl* First = AddController();
  TDAminateCtrl* Second = AddController();
  EXPECT_EQ(First->Index, 0);
  EXPECT_EQ(Second->Index, 1);
}

TEST_F(ControllerTest, ThePlayButtonAndTheKnobTakeTheirBoxes)
{
  TDAminateCtrl* Ctrl = AddController();
  const int L = Ctrl->Left, T = Ctrl->Top;
  // The button's box includes its edges, 5 to 25 across and 6 to 26 down. The first two presses
  // are opposite corners, the other three lie one pixel outside.
  struct {
    int X, Y;
    bool Play;
  } const Presses[] = {{L + 5, T + 6, true}, {L + 25, T + 26, true}, {L + 4, T + 10, false},
                       {L + 26, T + 10, false}, {L + 10, T + 5, false}};
  for (const auto& Press : Presses) {
    const bool Before = Ctrl->Playing;
    EXPECT_EQ(Ctrl->ClickPlayButton(Press.X, Press.Y), Press.Play) << Press.X - L << "," << Press.Y - T;
    // Playing must flip on a hit and stay as it was on a miss.
    EXPECT_EQ(Ctrl->Playing, Before != Press.Play);
  }
  // Three pixels right of the button box is within eight of the knob at the track's start.
  EXPECT_TRUE(Ctrl->HitKnob(L + 28, T + 12));
  // HitKnob does more than answer: it starts the drag on a hit and ends it on a miss.
  EXPECT_TRUE(Ctrl->KnobDragging);
  EXPECT_FALSE(Ctrl->HitKnob(L + 28, T + 24));
  EXPECT_FALSE(Ctrl->KnobDragging);
  // At 0.5 the knob is at 33 + round(77.5) = 111, rounded half to even.
  Ctrl->Value = 0.5;
  EXPECT_FALSE(Ctrl->HitKnob(L + 28, T + 12));
  // Eight pixels from the knob still hit, nine miss. A knob rounded down to 110 would fail both
  // this check and the next.
  EXPECT_TRUE(Ctrl->HitKnob(L + 111 + 8, T + 12));
  EXPECT_FALSE(Ctrl->HitKnob(L + 111 - 9, T + 12));
}

TEST_F(ControllerTest, ToAndFroTurnsAtBothEndsAndNeverStops)
{
  TDAminateCtrl* Ctrl = AddController();
  Ctrl->Playing = true;
  Run(*Ctrl, 1);
  EXPECT_EQ(Ctrl->Value, Step);
  // One tick and fifteen more make 16 / 16. The direction turns in the tick that reaches the end,
  // so the next one already moves down.
  Run(*Ctrl, 15);
  EXPECT_EQ(Ctrl->Value, 1);
  EXPECT_EQ(Ctrl->Direction, -1);
  Run(*Ctrl, 1);
  EXPECT_EQ(Ctrl->Value, 1 - Step);
  Run(*Ctrl, 15);
  EXPECT_EQ(Ctrl->Value, 0);
  EXPECT_EQ(Ctrl->Direction, 1);
  Run(*Ctrl, 100);
  EXPECT_TRUE(Ctrl->Playing);
}

TEST_F(ControllerTest, RunOnceStopsAtTheEndAndThePlayButtonRunsItBack)
{
  TDAminateCtrl* Ctrl = AddController();
  Ctrl->LoopMode = LoopModes::RunOnce;
  Ctrl->ClickPlayButton(Ctrl->Left + 10, Ctrl->Top + 10);
  // The click changes the state; the pause image comes with the appearance update.
  Ctrl->UpdateAppearance();
  EXPECT_EQ(Ctrl->Sprite->Material.LibMaterialName, ControllerMaterials::Pause);
  Run(*Ctrl, 15);
  EXPECT_TRUE(Ctrl->Playing);
  Run(*Ctrl, 1);
  EXPECT_FALSE(Ctrl->Playing);
  EXPECT_EQ(Ctrl->Value, 1);
  // The direction turns on stopping, so that the next press runs back to 0 instead of standing at
  // the end.
  EXPECT_EQ(Ctrl->Direction, -1);
  // No appearance update was called since the stop, so the tick itself puts the play image back.
  EXPECT_EQ(Ctrl->Sprite->Material.LibMaterialName, ControllerMaterials::Play);

  Ctrl->ClickPlayButton(Ctrl->Left + 10, Ctrl->Top + 10);
  Run(*Ctrl, 16);
  EXPECT_FALSE(Ctrl->Playing);
  EXPECT_EQ(Ctrl->Value, 0);
  EXPECT_EQ(Ctrl->Direction, 1);
}

TEST_F(ControllerTest, OneWayModesJumpBackInsteadOfShowingTheFarEnd)
{
  TDAminateCtrl* Ctrl = AddController();
  Ctrl->LoopMode = LoopModes::OneWayUp;
  // Set against the mode on purpose: OneWayUp has to turn it to 1 by itself.
  Ctrl->Direction = -1;
  Ctrl->Playing = true;
  for (int I = 1; I <= 16; ++I) {
    Run(*Ctrl, 1);
    EXPECT_LT(Ctrl->Value, 1) << I;
  }
  // The sixteenth tick would reach 1 and shows 0 in its place, so 1 is not seen in this mode.
  EXPECT_EQ(Ctrl->Value, 0);
  EXPECT_EQ(Ctrl->Direction, 1);

  Ctrl->LoopMode = LoopModes::OneWayDown;
  Ctrl->Value = 0.5;
  // Eight steps of 1/16 lead from 0.5 to 0, where the value jumps to 1.
  for (int I = 1; I <= 8; ++I) {
    Run(*Ctrl, 1);
    EXPECT_GT(Ctrl->Value, 0) << I;
  }
  EXPECT_EQ(Ctrl->Value, 1);
  EXPECT_EQ(Ctrl->Direction, -1);
}

TEST_F(ControllerTest, TheFirstTickClampsIntoTheLoopInterval)
{
  TDAminateCtrl* Ctrl = AddController();
  Ctrl->MinValue = 0.25;
  Ctrl->MaxValue = 0.75;
  Ctrl->Value = 0.9;
  Ctrl->Playing = true;
  // Clamped to 0.75, then a step of 0.5 / 16 that passes the end and turns.
  Run(*Ctrl, 1);
  EXPECT_EQ(Ctrl->Value, 0.75 + 0.5 / 16);
  EXPECT_EQ(Ctrl->Direction, -1);
  Run(*Ctrl, 1);
  // The value is clamped to 0.75 again before the step down. Without that, 0.78125 less a step
  // would give just 0.75.
  EXPECT_EQ(Ctrl->Value, 0.75 - 0.5 / 16);

  // An unknown mode only clamps.
  Ctrl->LoopMode.clear();
  // The value is raised to the lower end, and three ticks do not move it further.
  Ctrl->Value = 0.1;
  Run(*Ctrl, 3);
  EXPECT_EQ(Ctrl->Value, 0.25);
  EXPECT_TRUE(Ctrl->Playing);
}

TEST_F(ControllerTest, ASeekStopsExactlyAtItsTargetOnTheFrameThatPassesIt)
{
  TDAminateCtrl* Ctrl = AddController();
  Ctrl->SeekTarget = 0.5f;
  Ctrl->Seeking = true;
  Ctrl->Playing = true;
  Run(*Ctrl, 8);
  // Arrived exactly: not passed yet.
  EXPECT_EQ(Ctrl->Value, 0.5);
  EXPECT_TRUE(Ctrl->Playing);
  // The ninth tick would go to 0.5625; having passed the target, it sets the value back to 0.5 and
  // ends both the seek and the play.
  Run(*Ctrl, 1);
  EXPECT_FALSE(Ctrl->Playing);
  EXPECT_FALSE(Ctrl->Seeking);
  EXPECT_EQ(Ctrl->Value, 0.5);

  // Downwards, and paused on the way: playing again resumes the seek.
  Ctrl->Value = 1;
  // The target lies below the value, so the seek has to turn the direction itself.
  Ctrl->SeekTarget = 0.3f;
  Ctrl->Seeking = true;
  Ctrl->Playing = true;
  Run(*Ctrl, 3);
  EXPECT_EQ(Ctrl->Direction, -1);
  Ctrl->Playing = false;
  Run(*Ctrl, 3);
  EXPECT_EQ(Ctrl->Value, 1 - 3 * Step);
  Ctrl->Playing = true;
  // From 0.8125 down to 0.3 takes nine steps, so twenty ticks are more than enough.
  Run(*Ctrl, 20);
  EXPECT_FALSE(Ctrl->Playing);
  // The target is stored as a float, so the expected value must be 0.3f; the double 0.3 is a
  // different number.
  EXPECT_EQ(Ctrl->Value, 0.3f);

  // A target outside the loop interval is never reached.
  Ctrl->MaxValue = 0.5;
  Ctrl->SeekTarget = 0.8f;
  Ctrl->Seeking = true;
  Ctrl->Playing = true;
  Run(*Ctrl, 50);
  EXPECT_TRUE(Ctrl->Playing);
  // A tick may pass the end by one step before it turns, as in the clamping test, so the bound
  // leaves room for that.
  EXPECT_LE(Ctrl->Value, 0.5 + Step);
}

TEST_F(ControllerTest, ADurationOfZeroOrLessMovesNothing)
{
  TDAminateCtrl* Ctrl = AddController();
  // Zero would divide by zero and a negative duration would run backwards. NaN fails every ordered
  // comparison, so a test for Duration <= 0 alone would let it through.
  for (float Duration : {0.0f, -2.0f, INFINITY, NAN}) {
    for (const QString& Mode : {LoopModes::ToAndFro, LoopModes::RunOnce, LoopModes::OneWayUp}) {
      Ctrl->Duration = Duration;
      Ctrl->LoopMode = Mode;
      Ctrl->Value = 0.5;
      Ctrl->Playing = true;
      Run(*Ctrl, 3);
      EXPECT_EQ(Ctrl->Value, 0.5) << Duration;
    }
    // An interval of equal ends and no duration: still a number.
    Ctrl->MinValue = Ctrl->MaxValue = 0.5;
    Run(*Ctrl, 3);
    EXPECT_TRUE(std::isfinite(Ctrl->Value));
    // The normal interval is put back for the next mode and duration.
    Ctrl->MinValue = 0;
    Ctrl->MaxValue = 1;
  }
}

// WindowProgress tells how far V has come from A to B, held to 0..1: 0.5 in 0.25..0.75 is 0.25 /
// 0.5 = 0.5. With equal ends that would divide by zero, so the result is 0 up to the end and 1
// beyond it.
TEST(WindowProgressTest, EdgesAndEqualEnds)
{
  struct {
    double V, A, B;
    TWindowEdges Edges;
    double P;
  } const Cases[] = {
      {0.25, 0, 1, TWindowEdges::Strict, 0.25},      {0.5, 0.5, 0.5, TWindowEdges::Strict, 0},
      {0.5, 0.5, 0.5, TWindowEdges::Inclusive, 0},   {0.4, 0.5, 0.5, TWindowEdges::Strict, 0},
      {0.6, 0.5, 0.5, TWindowEdges::Strict, 1},      {0.6, 0.5, 0.5, TWindowEdges::Inclusive, 1},
      // An inverted window at its lower end: 0 by the inclusive rule, 1 by the strict one.
      {0.6, 0.6, 0.2, TWindowEdges::Inclusive, 0},   {0.6, 0.6, 0.2, TWindowEdges::Strict, 1},
      {1, 0.25, 0.75, TWindowEdges::Inclusive, 1},   {0.5, 0.25, 0.75, TWindowEdges::Inclusive, 0.5},
  };
  for (const auto& Case : Cases) {
    const double P = WindowProgress(Case.V, Case.A, Case.B, Case.Edges);
    EXPECT_EQ(P, Case.P) << Case.V << " in " << Case.A << ".." << Case.B;
  }
}

TEST_F(ControllerTest, AnimationsStackBelowTheControllerAndVariablesBesideIt)
{
  TDAminateCtrl* Ctrl = AddController();
  auto Animation = [&] {
    auto* A = new TDAminate();
    A->AminateCtrl = Ctrl;
    return static_cast<TDAminate*>(Page.AddObject(A));
  };
  TDAminate* First = Animation();
  TDAminate* Second = Animation();
  TDVar* Var = TDVar::CreateWithCtrl(Ctrl, QStringLiteral("a"));
  Page.AddObject(Var);
  // The controller's appearance update lays out the items that refer to it, so it must follow
  // their adding.
  Ctrl->UpdateAppearance();
  EXPECT_EQ(First->Top, Ctrl->Top + 32);
  // Rows are 22 pixels apart, the first one 32 below the controller's top.
  EXPECT_EQ(Second->Top, Ctrl->Top + 54);
  EXPECT_EQ(First->Left, Ctrl->Left);
  EXPECT_EQ(Var->Top, Ctrl->Top - 12);
  EXPECT_EQ(Var->Left, Ctrl->Left + 198 + 5);
  EXPECT_EQ(Ctrl->ShownItemCount, 3);
  EXPECT_EQ(First->FontSize, 16);

  // The first one fixes the flag for all; hidden items keep their places.
  Ctrl->ToggleAnimationsVisible();
  EXPECT_FALSE(First->Visible);
  EXPECT_FALSE(Second->Visible);
  Ctrl->SetTop(Ctrl->Top + 100);
  Ctrl->UpdateAppearance();
  // The controller went down by 100 while the hidden item stayed, so its place is reckoned from
  // the old top.
  EXPECT_EQ(First->Top, Ctrl->Top - 100 + 32);
  // With both animations hidden, the variable is the one item left.
  EXPECT_EQ(Ctrl->ShownItemCount, 1);
  // The flags now differ: First is hidden, Second shown. The toggle turns First's flag and gives
  // it to both; turning each by itself would hide Second.
  Second->SetVisible(true);
  Ctrl->ToggleAnimationsVisible();
  EXPECT_TRUE(First->Visible);
  EXPECT_TRUE(Second->Visible);
  Ctrl->ToggleVariablesVisible();
  EXPECT_FALSE(Var->Visible);

  // Deleting the controller removes its animations.
  Ctrl->SetSelected(true);
  Page.DeleteSelected();
  // First and Second are looked up by address and must not be dereferenced after the deletion.
  EXPECT_FALSE(Page.Has(First));
  EXPECT_FALSE(Page.Has(Second));
}

TEST_F(ControllerTest, KeysAndTheirReadDefaults)
{
  TDAminateCtrl* Ctrl = AddController();
  Ctrl->LoopMode = LoopModes::RunOnce;
  Ctrl->Value = 0.25;
  Ctrl->MinValue = 0.125;
  Ctrl->Duration = 3.5f;
  Ctrl->Direction = 1;
  Ctrl->Retrorse = true;
  Ctrl->ShowTrace = true;
  Ctrl->Playing = true;
  Ctrl->Seeking = true;
  auto Back = ReadBack<TDAminateCtrl>(*Ctrl);
  EXPECT_EQ(Back->LoopMode, LoopModes::RunOnce);
  EXPECT_EQ(Back->Value, 0.25);
  EXPECT_EQ(Back->MinValue, 0.125);
  EXPECT_EQ(Back->MaxValue, 1);
  EXPECT_EQ(Back->Duration, 3.5f);
  EXPECT_EQ(Back->Direction, 1);
  EXPECT_TRUE(Back->Retrorse);
  EXPECT_TRUE(Back->ShowTrace);
  EXPECT_EQ(Back->TraceColor, 255);
  // Both were true when saved: a controller that was running comes back at rest.
  EXPECT_FALSE(Back->Playing);
  EXPECT_FALSE(Back->Seeking);
  EXPECT_EQ(Back->Left, Ctrl->Left);
  EXPECT_EQ(Back->Top, Ctrl->Top);

  Ctrl->ShowTrace = false;
  EXPECT_FALSE(ReadBack<TDAminateCtrl>(*Ctrl)->ShowTrace);
  // An interval of equal ends at 0 survives saving.
  Ctrl->MinValue = Ctrl->MaxValue = 0;
  // The read default of MaxValue is 1, so a 0 has to be written out; left out, it would come back
  // as 1.
  EXPECT_EQ(ReadBack<TDAminateCtrl>(*Ctrl)->MaxValue, 0);

  auto Bare = ReadElement<TDAminateCtrl>(DocumentOf("<TDAminateCtrl/>"));
  // The read defaults differ from a new controller's values: with no loop mode and a duration of
  // 0, a bare element gives a controller that does not move by itself.
  EXPECT_EQ(Bare->Direction, -1);
  EXPECT_EQ(Bare->MaxValue, 1);
  EXPECT_EQ(Bare->MinValue, 0);
  EXPECT_EQ(Bare->Duration, 0);
  EXPECT_EQ(Bare->LoopMode, QString());
  EXPECT_FALSE(Bare->ShowTrace);

  auto* A = new TDAminate();
  A->AminateCtrl = Ctrl;
  A->MinValue = 0.5f;
  Page.AddObject(A);
  auto AnimationBack = ReadBack<TDAminate>(*A);
  // The reference is resolved on the page and leads to the same controller, not to a copy.
  EXPECT_EQ(AnimationBack->AminateCtrl, Ctrl);
  EXPECT_EQ(AnimationBack->MinValue, 0.5f);
  EXPECT_EQ(AnimationBack->MaxValue, 1);
}

TEST_F(ControllerTest, TheImagesAreDrawnIntoTheMaterialLibrary)
{
  AddController();
  TGLMaterialLibrary& Library = *Services.GLMaterialLibrary1;
  const TGLLibMaterial* Play = Library.LibMaterialByName(ControllerMaterials::Play);
  const TGLLibMaterial* Pause = Library.LibMaterialByName(ControllerMaterials::Pause);
  const TGLLibMaterial* Knob = Library.LibMaterialByName(ControllerMaterials::Knob);
  ASSERT_TRUE(Play && Pause && Knob);
  EXPECT_EQ(Play->Material.Texture.size(), QSize(198, 24));
  EXPECT_EQ(Knob->Material.Texture.size(), QSize(27, 27));
  // The button differs, the track does not.
  const QRect Button(5, 6, 21, 18);
  bool Differs = false;
  // QRect's right() and bottom() are the last pixels inside, here 25 and 23, so the loops include
  // them.
  for (int Y = Button.top(); Y <= Button.bottom(); ++Y)
    for (int X = Button.left(); X <= Button.right(); ++X)
      Differs = Differs || Play->Material.Texture.pixel(X, Y) != Pause->Material.Texture.pixel(X, Y);
  EXPECT_TRUE(Differs);
  EXPECT_EQ(Play->Material.Texture.pixel(100, 12), Pause->Material.Texture.pixel(100, 12));
  // The corner of the square image is outside the round knob and fully transparent; pixel 13 is
  // the middle of 27.
  EXPECT_EQ(Knob->Material.Texture.pixelColor(0, 0), QColor(255, 255, 255, 0));
  EXPECT_EQ(Knob->Material.Texture.pixelColor(13, 13).alpha(), 255);
  // A second controller draws nothing new.
  const int Count = Library.Count();
  AddController();
  EXPECT_EQ(Library.Count(), Count);
}

TEST_F(ControllerTest, TheFrameClockRunsWhileAControllerPlaysAndStopsAFrameLater)
{
  UseFrameClock();
  TDAminateCtrl* Ctrl = AddController();
  Ctrl->LoopMode = LoopModes::RunOnce;
  EXPECT_FALSE(Clock().Enabled());
  // The click itself switches the clock on, without a recalculation of the page.
  Ctrl->ClickPlayButton(Ctrl->Left + 10, Ctrl->Top + 10);
  EXPECT_TRUE(Clock().Enabled());
  for (int I = 1; I <= 16; ++I)
    RunFrame();
  EXPECT_FALSE(Ctrl->Playing);
  EXPECT_EQ(Ctrl->Value, 1);
  // The frame it stopped in counted as playing.
  EXPECT_TRUE(Clock().Enabled());
  // This frame finds no controller playing and switches the clock off.
  RunFrame();
  EXPECT_FALSE(Clock().Enabled());
  EXPECT_EQ(Ctrl->KnobSprite->Position.X, Ctrl->Left + 188);
  // With the clock off, time passing no longer reaches the controller.
  RunFrame();
  EXPECT_EQ(Ctrl->Value, 1);
}

TEST_F(ControllerTest, AHeldViewButtonKeepsTheClockRunning)
{
  UseFrameClock();
  // Nothing plays here, so the clock is started by hand to see whether the held button keeps it
  // going.
  Clock().SetEnabled(true);
  Services.TurnLeftBtn.Down = true;
  RunFrame();
  RunFrame();
  EXPECT_TRUE(Clock().Enabled());
  Services.TurnLeftBtn.Down = false;
  // The hand view alone moves the view from the mouse.
  Services.HandleViewBtn.Down = true;
  RunFrame();
  EXPECT_FALSE(Clock().Enabled());

  // Every playing controller advances by the clock's elapsed time, in page order.
  TDAminateCtrl* First = AddController();
  TDAminateCtrl* Second = AddController();
  // Half the default duration doubles the step: two frames bring Second to 0.25 and First to
  // 0.125.
  Second->Duration = 1;
  First->Playing = Second->Playing = true;
  // Playing was set directly and not by a click, so it is the recalculation that starts the clock.
  Page.RecalcAll();
  EXPECT_TRUE(Clock().Enabled());
  RunFrame();
  RunFrame();
  EXPECT_EQ(First->Value, 2 * Step);
  EXPECT_EQ(Second->Value, 4 * Step);
}
