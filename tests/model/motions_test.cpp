// Motion animations: a controller playing a rotation, a translation and a motion along a curve on
// the manual clock in every loop mode, the incremental steps and what made and loaded animations
// do at once, the axes, the windows and degenerate curves, the captions, the place after the
// controller, the deletion cascade and the stored keys.
#include "controller_fixture.h"
#include "round_trip.h"

#include "model/kinds/lines.h"
#include "model/kinds/motions.h"

#include <cmath>
#include <numbers>

namespace {

// Checks rotation, straight-line and along-a-curve animations by driving the fixture's controller
// value and comparing point positions with hand-worked coordinates. Each test builds its points
// first, fills in an animation, hands it to Bound and then changes the value through SetValue or
// Play. Animations move points in steps from where they stand, so results depend on the order of
// the value changes and on the value in force when an animation is made. The later tests cover
// placement in the page, removal together with needed objects, and what is written and read back.
class MotionsTest : public ControllerFixture {
protected:
  // Makes a rotation of the given objects; a null Axis means the world y axis. Axis and objects
  // are filled in before Bound, because an animation acts at once on the controller's current
  // value.
  TDAminateRotate* Rotation(TShapeObj* Axis, std::initializer_list<TShapeObj*> Objects)
  {
    auto* R = new TDAminateRotate();
    R->Axis = Axis;
    for (TShapeObj* Obj : Objects)
      R->Objects.append(Obj);
    return Bound(R);
  }
  // A curve of the samples (0, 0, 0), (2, 0, 0), (2, 2, 0).
  TDTrace* Corner()
  {
    auto* T = new TDTrace();
    T->AppendSample(0, 0, 0);
    T->AppendSample(2, 0, 0);
    T->AppendSample(2, 2, 0);
    return static_cast<TDTrace*>(Page.AddObject(T));
  }
};

// The tolerance leaves room for rounding, since positions are reached by adding up steps. What
// names the failing case in the output.
void ExpectAt(const TDPoint* P, double X, double Y, double Z, const char* What)
{
  EXPECT_NEAR(P->Position.X, X, 1e-5) << What;
  EXPECT_NEAR(P->Position.Y, Y, 1e-5) << What;
  EXPECT_NEAR(P->Position.Z, Z, 1e-5) << What;
}

}  // namespace

TEST_F(MotionsTest, APlayingControllerMovesEveryAnimationToItsPlaceInEveryLoopMode)
{
  // Sixteen ticks cover the whole range, so one tick is 1/16. ToAndFro after 20 ticks has gone up
  // 16 and back 4, giving 0.75. RunOnce stays at 1. OneWayUp wraps to 0 on tick 16 and reaches
  // 2/16 = 0.125 on tick 18. OneWayDown starting at 0 first wraps to 1, then falls by 4/16 to 0.75
  // on tick 5.
  struct {
    const QString& Mode;
    double Start;
    int Ticks;
    double Value;
  } const Cases[] = {
      {LoopModes::ToAndFro, 0, 4, 0.25},  {LoopModes::ToAndFro, 0, 16, 1},   {LoopModes::ToAndFro, 0, 20, 0.75},
      {LoopModes::RunOnce, 0, 8, 0.5},    {LoopModes::RunOnce, 0, 20, 1},    {LoopModes::OneWayUp, 0, 12, 0.75},
      {LoopModes::OneWayUp, 0, 16, 0},    {LoopModes::OneWayUp, 0, 18, 0.125}, {LoopModes::OneWayDown, 0, 1, 1},
      {LoopModes::OneWayDown, 0, 5, 0.75},
  };
  for (const auto& Case : Cases) {
    const std::string What = Case.Mode.toStdString() + " " + std::to_string(Case.Ticks);
    // Every case starts on an empty page, so Ctrl has to be pointed at a new controller before
    // Bound and Play use it.
    Page.ClearAll();
    Ctrl = static_cast<TDAminateCtrl*>(Page.AddObject(new TDAminateCtrl()));
    Ctrl->LoopMode = Case.Mode;
    Ctrl->Value = Case.Start;
    TDPoint* O = Point("O", 0, 0, 0);
    TDPoint* R = Point("R", 1, 0, 0);
    TDPoint* M = Point("M", 0, 0, 1);
    TDPoint* T = Point("T", 5, 5, 5);
    TDPoint* E = Point("E", 2, 0, 0);
    Rotation(O, {R});
    TDLine2P* Vector = static_cast<TDLine2P*>(Page.AddObject(TDLine2P::CreateFromPoints(O, E)));
    auto* Move = new TDAminateMove();
    Move->AddPoint(M);
    Move->SetVectorObject(Vector);
    Bound(Move);
    auto* Along = TDAminateTrace::CreateForTrace(Corner());
    Along->AminatePoint = T;
    Bound(Along);
    Page.RecalcAll();

    Play(Case.Ticks);
    // An exact comparison works because sixteenths have an exact binary form. A wrong value would
    // make the positions below meaningless, hence the assert.
    ASSERT_EQ(Ctrl->Value, Case.Value) << What;
    // Value 1 is a quarter turn. At 0.25 the angle is 22.5 degrees and R stands near (0.924,
    // 0.383, 0).
    const double V = Case.Value, A = V * std::numbers::pi / 2;
    ExpectAt(R, std::cos(A), std::sin(A), 0, What.c_str());
    // The vector runs from O to E, two units along x, and is added to M's own place. At 0.25 M is
    // at (0.5, 0, 1), its z untouched.
    ExpectAt(M, 2 * V, 0, 1, What.c_str());
    // The curve has two legs of length 2, so the corner is reached at 0.5. Value 0.25 gives (1, 0,
    // 0) and 0.75 gives (2, 1, 0). T's starting place (5, 5, 5) plays no part, unlike the starts
    // of R and M.
    if (V <= 0.5)
      ExpectAt(T, 4 * V, 0, 0, What.c_str());
    else
      ExpectAt(T, 2, 4 * V - 2, 0, What.c_str());
  }
}

TEST_F(MotionsTest, RotationTurnsBackAndFromWhereverThePointIs)
{
  TDPoint* O = Point("O", 0, 0, 0);
  TDPoint* P = Point("P", 1, 0, 0);
  TDAminateRotate* R = Rotation(O, {P});
  SetValue(1);
  ExpectAt(P, 0, 1, 0, "at 1");
  SetValue(0);
  ExpectAt(P, 1, 0, 0, "back at 0");
  // Dragged by hand, then turned from there.
  P->SetPosition(VectorMake(0, 2, 0));
  // Turning on by the difference from 0 to 1 takes (0, 2, 0) to (-2, 0, 0). A rotation that
  // remembered its first place would give (0, 1, 0) instead.
  SetValue(1);
  ExpectAt(P, -2, 0, 0, "from the dragged place");
  // CurrentAng is in radians and negative for a forward turn, so a full value of 90 degrees is
  // stored as -pi/2.
  EXPECT_FLOAT_EQ(R->CurrentAng, -std::numbers::pi / 2);

  // About the world y axis, unharmed by deleting an unrelated point.
  TDPoint* Q = Point("Q", 1, 0, 0);
  TDPoint* X = Point("X", 9, 9, 9);
  // The value goes back to 0 before the second rotation is made, so that Q's place (1, 0, 0)
  // counts as its place at 0 and the later step to 1 is a whole quarter turn.
  SetValue(0);
  Rotation(nullptr, {Q});
  X->SetSelected(true);
  // The deletion looks for objects that have lost something they need. A rotation with a null axis
  // must survive this, as it never had an axis object to lose.
  Page.DeleteSelected();
  SetValue(1);
  ExpectAt(Q, 0, 0, -1, "about y");
}

TEST_F(MotionsTest, RotationAboutALineAndTheTurnedCopyOfACurve)
{
  TDPoint* A = Point("A", 0, 0, 0);
  TDPoint* B = Point("B", 1, 0, 0);
  TDPoint* P = Point("P", 0, 1, 0);
  auto* L = static_cast<TDLine2P*>(Page.AddObject(TDLine2P::CreateFromPoints(A, B)));
  L->Text = QStringLiteral("l");
  TDTrace* Curve = Corner();
  TDAminateRotate* R = Rotation(L, {P, Curve});
  // Builds the caption from the names of the turned objects in their order, then the axis name and
  // the full angle.
  R->UpdateAppearance();
  EXPECT_EQ(R->Text, P->Text + Curve->Text + QStringLiteral("绕l旋转90°"));
  EXPECT_EQ(R->DisplayText, R->Text);
  SetValue(1);
  ExpectAt(P, 0, 0, 1, "about x");
  // The copy trails by one recalculation; at rest it lies with the points.
  ASSERT_EQ(R->TurnedCurves->NodeCount(), 3);
  EXPECT_NEAR(R->TurnedCurves->Node(2).Y, 2, 1e-6);
  Page.RecalcAll();
  // The third sample (2, 2, 0) turned a quarter about x lies at (2, 0, 2). Only the copy turns;
  // the curve's own samples stay as they were.
  EXPECT_NEAR(R->TurnedCurves->Node(2).Y, 0, 1e-6);
  EXPECT_NEAR(R->TurnedCurves->Node(2).Z, 2, 1e-6);
  EXPECT_EQ(Curve->Samples.at(2).Y, 2);

  // A line without direction turns nothing and gives no NaN.
  B->SetPosition(VectorMake(0, 0, 0));
  SetValue(0);
  // With a usable axis the step back to 0 would have returned P to (0, 1, 0). It stays at (0, 0,
  // 1).
  ExpectAt(P, 0, 0, 1, "zero axis");
}

TEST_F(MotionsTest, MadeAnimationsActAtOnceAndLoadedOnesDoNot)
{
  THistory History;
  TDPoint* O = Point("O", 0, 0, 0);
  TDPoint* P = Point("P", 1, 0, 0);
  TDPoint* M = Point("M", 0, 0, 0);
  // The controller is already half way when the animations are made, so they have half their
  // effect to catch up on.
  SetValue(0.5);
  Rotation(O, {P});
  auto* Move = TDAminateMove::CreateWithVector(1, 0, 0);
  Move->AddPoint(M);
  Move->AddPoint(M);
  Move->AddPoint(static_cast<TDPoint*>(nullptr));
  // The repeated point and the null are both ignored; a point entered twice would be moved twice
  // as far.
  EXPECT_EQ(Move->Objects.size(), 1);
  Bound(Move);
  Page.RecalcAll();
  ExpectAt(P, std::cos(std::numbers::pi / 4), std::sin(std::numbers::pi / 4), 0, "half turned");
  ExpectAt(M, 0.5, 0, 0, "half moved");

  // Read back (through undo), the points keep their places and start from them.
  const TRoundTrip Texts = SaveReloadAndUndo(Page, Services, History);
  EXPECT_EQ(Texts.Reloaded, Texts.Saved);
  // M was stored at (0.5, 0, 0), and the step from 0.5 to 1 adds the other half. Had loading
  // applied the value again, M would end at 1.5.
  SetValue(1);
  // The objects were rebuilt by the undo, so M is fetched from the page again. It comes last
  // because animations are placed directly behind the controller, ahead of the points.
  auto* Back = static_cast<TDPoint*>(Page.Item(Page.Count() - 1));
  ASSERT_EQ(Back->Text, QStringLiteral("M"));
  ExpectAt(Back, 1, 0, 0, "moved from the stored place");
}

TEST_F(MotionsTest, CurveMotionWindowReverseAndDegenerateCurves)
{
  TDTrace* Curve = Corner();
  TDPoint* T = Point("T", 5, 5, 5);
  auto* Along = Bound(TDAminateTrace::CreateForTrace(Curve));
  Along->AminatePoint = T;
  Along->MinValue = 0.25f;
  Along->MaxValue = 0.75f;
  Along->UpdateAppearance();
  EXPECT_EQ(Along->Text, QStringLiteral("T沿") + Curve->Text + QStringLiteral("作轨迹运动"));
  SetValue(0.1);
  ExpectAt(T, 5, 5, 5, "outside the window");
  SetValue(0.5);
  // Progress is measured inside the window: 0.5 lies half way between 0.25 and 0.75, which is the
  // corner of the curve.
  ExpectAt(T, 2, 0, 0, "middle");
  Along->TraceReverse = true;
  SetValue(0.25);
  // Reversed, the start of the window belongs to the last sample.
  ExpectAt(T, 2, 2, 0, "reversed at the start");

  // A window of equal ends puts the point on the first sample at its value.
  Along->TraceReverse = false;
  // A window without width leaves nothing to divide the progress by, so this case needs its own
  // answer.
  Along->MinValue = Along->MaxValue = 0.5f;
  SetValue(0.5);
  ExpectAt(T, 0, 0, 0, "equal ends");
  // One sample moves nothing.
  Curve->Samples = {VectorMake(7, 7, 7)};
  SetValue(0.5);
  // T keeps the place from the previous step and does not jump to the lone sample at (7, 7, 7).
  ExpectAt(T, 0, 0, 0, "one sample");
  EXPECT_EQ(Along->GetSamplePosition(), 0);
}

TEST_F(MotionsTest, AnimationsFollowTheirControllerAndGoWithWhatTheyNeed)
{
  TDPoint* O = Point("O", 0, 0, 0);
  TDPoint* P = Point("P", 1, 0, 0);
  TDPoint* Q = Point("Q", 2, 0, 0);
  TDAminateRotate* R = Rotation(O, {P});
  auto* Move = new TDAminateMove();
  Move->AddPoint(Q);
  // P alone gives the vector a start but no end, which leaves the move incomplete.
  Move->SetVectorObject(P);
  Bound(Move);
  EXPECT_EQ(R->Index, Ctrl->Index + 1);
  EXPECT_EQ(Move->Index, Ctrl->Index + 2);
  EXPECT_EQ(Move->Top, Ctrl->Top + 54);
  // A vector from a point needs its end point.
  Page.DeleteOrphans();
  EXPECT_FALSE(Page.Has(Move));
  // Losing its centre removes the rotation.
  O->SetSelected(true);
  Page.DeleteSelected();
  EXPECT_FALSE(Page.Has(R));

  auto* Along = Bound(TDAminateTrace::CreateForTrace(Corner()));
  Along->AminatePoint = Q;
  TDAminateRotate* AboutY = Rotation(nullptr, {Q});
  // Removing the controller takes both animations along, also the one without an axis object,
  // while the driven point stays.
  Ctrl->SetSelected(true);
  Page.DeleteSelected();
  EXPECT_FALSE(Page.Has(Along));
  EXPECT_FALSE(Page.Has(AboutY));
  EXPECT_TRUE(Page.Has(Q));
}

TEST_F(MotionsTest, KeysAndTheirReadDefaults)
{
  TDPoint* O = Point("O", 0, 0, 0);
  TDPoint* P = Point("P", 1, 0, 0);
  TDAminateRotate* R = Rotation(O, {P});
  // Both values differ from those of a fresh rotation, so reading them back proves that they were
  // stored.
  R->CurrentAng = 0.5f;
  R->MaxAng = 45;
  QString Element;
  auto RBack = ReadBack<TDAminateRotate>(*R, &Element);
  // Objects are stored by their page index followed by a dash, so a P at index 3 is written as
  // "3-".
  EXPECT_TRUE(Element.contains(QStringLiteral("PointData=\"%1-\"").arg(P->Index))) << Element.toStdString();
  EXPECT_EQ(RBack->Axis, O);
  EXPECT_EQ(RBack->MaxAng, 45);
  EXPECT_EQ(RBack->CurrentAng, 0.5f);
  EXPECT_EQ(RBack->AminateCtrl, Ctrl);
  // An absent key reads as 0, not as the 90 degrees a newly made rotation has.
  EXPECT_EQ(ReadElement<TDAminateRotate>(DocumentOf("<TDAminateRotate/>"))->MaxAng, 0);

  auto* Along = Bound(TDAminateTrace::CreateForTrace(Corner()));
  Along->AminatePoint = P;
  Along->TraceReverse = true;
  Along->showTraceLine = true;
  auto TBack = ReadBack<TDAminateTrace>(*Along);
  EXPECT_EQ(TBack->Trace, Along->Trace.get());
  EXPECT_EQ(TBack->AminatePoint, P);
  EXPECT_TRUE(TBack->TraceReverse);
  EXPECT_TRUE(TBack->showTraceLine);

  auto* Move = TDAminateMove::CreateWithVector(1.5f, 0, -2);
  Move->AddPoint(P);
  Bound(Move);
  auto MBack = ReadBack<TDAminateMove>(*Move, &Element);
  // A zero component is not written and reads back as zero.
  EXPECT_FALSE(Element.contains(QStringLiteral("dy=")));
  EXPECT_EQ(MBack->dx, 1.5f);
  EXPECT_EQ(MBack->dz, -2);
  // The last progress is not carried over: -1 lies outside the controller's range from 0 to 1.
  EXPECT_EQ(MBack->LastProgress, -1);
  EXPECT_FALSE(MBack->HasVector);
  EXPECT_EQ(MBack->Objects.list(), QList<TDPoint*>{P});
}

TEST_F(MotionsTest, SaveReloadAndUndoKeepEveryKind)
{
  THistory History;
  TDPoint* O = Point("O", 0, 0, 0);
  TDPoint* P = Point("P", 1, 0, 0);
  Rotation(O, {P});
  auto* Move = TDAminateMove::CreateWithVector(1, 2, 3);
  Move->AddPoint(P);
  Bound(Move);
  auto* Along = Bound(TDAminateTrace::CreateForTrace(Corner()));
  Along->AminatePoint = O;
  // Saving in mid-course makes the texts hold moved points, so a load that moved them once more
  // would show up as a difference.
  SetValue(0.25);
  const TRoundTrip Texts = SaveReloadAndUndo(Page, Services, History);
  EXPECT_EQ(Texts.Reloaded, Texts.Saved);
  EXPECT_EQ(Texts.Undone, Texts.Saved);
  // Guards against texts that agree only because the animations are missing from all of them.
  EXPECT_TRUE(Texts.Saved.contains(QStringLiteral("<TDAminateTrace"))) << Texts.Saved.toStdString();
}
