// The board draws a frame only when something asks for one: none while the window stands idle,
// at most one for each mouse event while a point is dragged (and one for each undo snapshot the
// drag's timer takes on the way: on a slow machine the drag outlasts the timer's half second).
// A frame is a paint of the board itself. The board is a window of its own, so a window of
// another program passing over it (the tests share one display) asks for a frame too: each
// exposure of the board's window is allowed one.
#include "tools_support.h"

#include <QWindow>

#include <functional>

namespace {

// Counts the paint events that reach a widget and the exposures of its window.
class TPaintCounter : public QObject {
public:
  int Paints = 0, Exposures = 0;
  bool eventFilter(QObject*, QEvent* Event) override
  {
    if (Event->type() == QEvent::Paint)
      ++Paints;
    else if (Event->type() == QEvent::Expose)
      ++Exposures;
    return false;
  }
};

using BoardRedrawTest = BoardToolsTest;

// Runs the event loop for Ms milliseconds.
void Wait(int Ms)
{
  QElapsedTimer Timer;
  Timer.start();
  while (Timer.elapsed() < Ms)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// Runs the event loop until no frame has come for half a second (at most 20 seconds), so a frame
// asked for earlier but drawn late on a loaded machine is not counted afterwards.
void Settle(const int& Frames)
{
  QElapsedTimer Total, Quiet;
  Total.start();
  Quiet.start();
  int Seen = Frames;
  while (Quiet.elapsed() < 500 && Total.elapsed() < 20000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (Frames != Seen) {
      Seen = Frames;
      Quiet.restart();
    }
  }
}

TEST_F(BoardRedrawTest, AnIdleBoardDrawsNothingAndADragAtMostOneFramePerMouseEvent)
{
  TMainForm& W = OpenBoard();
  TDPoint* P = AddPoint(0, 0, 0);
  QWidget* Board = W.Board();
  TPaintCounter Counter;
  Board->installEventFilter(&Counter);
  ASSERT_TRUE(Board->windowHandle());
  Board->windowHandle()->installEventFilter(&Counter);
  int& Frames = Counter.Paints;
  Board->update();
  Settle(Frames);
  EXPECT_GE(Frames, 1);
  // The undo snapshot the new point armed comes first: it is a change of the page, not idling.
  QElapsedTimer Snapshot;
  Snapshot.start();
  while (W.BackupTimer->Enabled() && Snapshot.elapsed() < 20000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  Settle(Frames);

  Frames = 0;
  Counter.Exposures = 0;
  Wait(600);
  EXPECT_LE(Frames, Counter.Exposures);

  int Snapshots = 0;
  std::function<void()> TakeSnapshot = W.BackupTimer->OnTimer;
  W.BackupTimer->OnTimer = [&] {
    ++Snapshots;
    TakeSnapshot();
  };

  SetButtonDown(W, "SelectBtn", true);
  const QPoint From = PixelOf(P->Position);
  Hover(From);
  Press(From);
  Settle(Frames);
  Frames = 0;
  Counter.Exposures = 0;
  Snapshots = 0;
  constexpr int Moves = 12;
  for (int I = 1; I <= Moves; ++I) {
    Move(From + QPoint(4 * I, 3 * I));
    QCoreApplication::processEvents();
  }
  Release(From + QPoint(4 * Moves, 3 * Moves));
  Settle(Frames);
  EXPECT_GE(Frames, 1);
  EXPECT_LE(Frames, Moves + 1 + Snapshots + Counter.Exposures);
  EXPECT_GT(P->Position.X, 0.5f);
  // The drag's undo snapshot, then idle again.
  Snapshot.restart();
  while (W.BackupTimer->Enabled() && Snapshot.elapsed() < 20000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  Settle(Frames);

  Frames = 0;
  Counter.Exposures = 0;
  Wait(600);
  EXPECT_LE(Frames, Counter.Exposures);
}

}  // namespace
