// The animation controller in the real window: a click on its play button starts the frame
// clock, the clock advances it and stops once it is paused, its knob follows a drag, and a held
// view button runs the clock too. A playing controller carries a point across the board, and a
// click on a show/hide button hides its objects, checked on the board's pixels.
#include "tools_support.h"

#include "model/kinds/animation.h"
#include "model/kinds/buttons.h"
#include "model/kinds/motions.h"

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
  // The board drawn again after the page's changes.
  QImage FreshFrame()
  {
    CurrentPage->RefreshAll();
    CurrentPage->RecalcAll();
    Window->Board()->update();
    QCoreApplication::processEvents();
    return Frame();
  }
  // Pixels of the square of side 12 around At that differ between A and B.
  static int ChangedAround(const QImage& A, const QImage& B, QPoint At)
  {
    int N = 0;
    const QRect Square = QRect(At - QPoint(6, 6), QSize(12, 12)) & A.rect();
    for (int Y = Square.top(); Y <= Square.bottom(); ++Y)
      for (int X = Square.left(); X <= Square.right(); ++X)
        N += A.pixel(X, Y) != B.pixel(X, Y);
    return N;
  }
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

  SetButtonDown(W, "ZoomOutBtn", true);
  W.GLCamera1->FocalLength = 1.2f;
  W.StepViewMotion(1);
  EXPECT_EQ(W.GLCamera1->FocalLength, 1);
  EXPECT_FALSE(W.IsDown(QStringLiteral("ZoomOutBtn")));
}

TEST_F(ControllerWindowTest, APlayingControllerCarriesAPointAcrossTheBoard)
{
  TMainForm& W = OpenBoard();
  TDAminateCtrl* Ctrl = AddController();
  Ctrl->LoopMode = LoopModes::RunOnce;
  TDPoint* P = AddPoint(0, 0, 0);
  auto* Move = TDAminateMove::CreateWithVector(3, 0, 0);
  Move->AddPoint(P);
  Move->AminateCtrl = Ctrl;
  CurrentPage->AddObject(Move);
  const QPoint Start = PixelOf(P->Position);
  const QPoint End = PixelOf(VectorMake(3, 0, 0));
  ASSERT_GT(End.x() - Start.x(), 40);
  const QImage Before = FreshFrame();

  Click(PlayButton(*Ctrl));
  ASSERT_TRUE(Ctrl->Playing);
  EXPECT_TRUE(WaitUntil([&] { return !Ctrl->Playing; }));
  EXPECT_EQ(Ctrl->Value, 1);
  // The move adds the progress of each frame, so single-precision rounding gathers with the
  // number of frames the machine managed to draw.
  EXPECT_NEAR(P->Position.X, 3, 1e-4);
  EXPECT_TRUE(WaitUntil([&] { return !W.GLCadencer1->Enabled(); }));
  const QImage After = FreshFrame();
  // The point left its place and stands at the end of the vector.
  EXPECT_GT(ChangedAround(Before, After, Start), 20);
  EXPECT_GT(ChangedAround(Before, After, End), 20);
  EXPECT_GT(CountInked(After, QRect(End - QPoint(4, 4), QSize(8, 8))), 20);
}

TEST_F(ControllerWindowTest, AClickOnAShowHideButtonHidesItsObjects)
{
  OpenBoard();
  TDPoint* A = AddPoint(1, 1, 0);
  A->SetSelected(true);
  auto* Button = new TDButtonVisible();
  Button->FillFromSelection();
  CurrentPage->AddObject(Button);
  A->SetSelected(false);
  const QImage Shown = FreshFrame();
  const QPoint At = PixelOf(A->Position);
  EXPECT_EQ(Button->DisplayText, QStringLiteral("隐藏A"));
  EXPECT_GT(CountInked(Shown, QRect(At - QPoint(4, 4), QSize(8, 8))), 20);

  const QPoint Face(Button->Left + Button->Width / 2 + 10, Button->Top + Button->Height / 2);
  Hover(Face);
  Press(Face);
  EXPECT_TRUE(Button->Pressed);
  Release(Face);
  EXPECT_FALSE(Button->Pressed);
  EXPECT_FALSE(A->Visible);
  EXPECT_EQ(Button->DisplayText, QStringLiteral("显示A"));
  const QImage Hidden = FreshFrame();
  EXPECT_GT(ChangedAround(Shown, Hidden, At), 20);

  Click(Face);
  EXPECT_TRUE(A->Visible);
  EXPECT_EQ(ChangedAround(Shown, FreshFrame(), At), 0);
}
