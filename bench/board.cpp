// Frames per second of the main window's board with 1,000 free points on the page, as the
// program draws them (sphere, hidden halo, name label) with the overlay on top. Run it on a
// virtual display with Mesa's software renderer:
//   LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1600x1200x24" bench_board
// One iteration is one frame, waited for; "fps" is the frame rate.
//   BM_BoardRedraw: the board drawn again as it is.
//   BM_BoardMouseMove: a mouse move with the point tool (status read-out, hover pick by the class
//     priorities, marker) and the frame that shows it.
//   BM_BoardMouseMoveHandler: the mouse move's handler alone.
// --frames=N runs N iterations each (see frame_count.h).
#include "frame_count.h"
#include "model/kinds/points.h"
#include "ui/MainForm.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include "scene/gl/SceneViewerWidget.h"
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

namespace {

constexpr int PointCount = 1000;

class TBoardBench {
public:
  explicit TBoardBench(benchmark::State& State)
  {
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, Settings.path());
    Window = std::make_unique<TMainForm>();
    Window->resize(int(State.range(0)), int(State.range(1)));
    Window->show();
    Board = static_cast<TGLSceneViewerWidget*>(Window->Board());
    QElapsedTimer Waited;
    Waited.start();
    while (!Board->IsRendererReady() && Waited.elapsed() < 10000)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    std::mt19937 Random(7);
    std::uniform_real_distribution<float> X(-8, 8), Y(-5, 5);
    for (int I = 0; I < PointCount; ++I)
      CurrentPage->AddObject(TDPoint::CreateAtVector(VectorMake(X(Random), Y(Random), 0)));
    CurrentPage->RecalcAll();
    CurrentPage->RefreshAll();
    QObject::connect(Board, &TGLSceneViewerWidget::frameSwapped, [this] { ++Swapped; });
  }
  ~TBoardBench()
  {
    CurrentPage->ClearAll();
    Window.reset();
  }

  // False, with the benchmark skipped, when the board has no OpenGL context.
  bool Ready(benchmark::State& State) const
  {
    if (!Board->IsRendererReady())
      State.SkipWithError("no OpenGL context");
    return Board->IsRendererReady();
  }
  // Across the board and back, over points and between them.
  QPoint NextMousePosition()
  {
    ++Step;
    return QPoint(20 + (Step * 7) % (Board->width() - 40), 20 + (Step * 5) % (Board->height() - 40));
  }
  // A frame: asked for, drawn and swapped onto the screen.
  void Frame()
  {
    const int Before = Swapped;
    Board->update();
    while (Swapped == Before)
      QCoreApplication::processEvents(QEventLoop::AllEvents);
  }
  void MouseMove(QPoint At)
  {
    QMouseEvent Move(QEvent::MouseMove, QPointF(At), Board->mapToGlobal(QPointF(At)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(Board, &Move);
  }
  void Finish(benchmark::State& State)
  {
    State.counters["fps"] = benchmark::Counter(double(State.iterations()), benchmark::Counter::kIsRate);
    Board->makeCurrent();
    State.SetLabel(reinterpret_cast<const char*>(Board->context()->functions()->glGetString(GL_RENDERER)));
    Board->doneCurrent();
  }

  QTemporaryDir Settings;
  std::unique_ptr<TMainForm> Window;
  TGLSceneViewerWidget* Board = nullptr;
  int Swapped = 0;
  int Step = 0;
};

void BM_BoardRedraw(benchmark::State& State)
{
  TBoardBench Bench(State);
  if (!Bench.Ready(State))
    return;
  Bench.Frame();  // the first frame builds the caches
  for (auto _ : State)
    Bench.Frame();
  Bench.Finish(State);
}

void BM_BoardMouseMove(benchmark::State& State)
{
  TBoardBench Bench(State);
  if (!Bench.Ready(State))
    return;
  Bench.Window->SetDown(QStringLiteral("PointBtn"), true);
  Bench.Frame();
  for (auto _ : State) {
    Bench.MouseMove(Bench.NextMousePosition());
    Bench.Frame();
  }
  Bench.Finish(State);
}

// The mouse move alone, without the frame: the hover pick and the handler's bookkeeping.
void BM_BoardMouseMoveHandler(benchmark::State& State)
{
  TBoardBench Bench(State);
  if (!Bench.Ready(State))
    return;
  Bench.Window->SetDown(QStringLiteral("PointBtn"), true);
  for (auto _ : State) {
    const QPoint At = Bench.NextMousePosition();
    Bench.Window->GLSimpleNavigation1MouseMove({}, At.x(), At.y());
  }
}

}  // namespace

int main(int argc, char** argv)
{
  QApplication App(argc, argv);
  const int Frames = TakeFrameCount(argc, argv);
  benchmark::Initialize(&argc, argv);
  RegisterFrames("BM_BoardRedraw", BM_BoardRedraw, {{1024, 768}}, Frames);
  RegisterFrames("BM_BoardMouseMove", BM_BoardMouseMove, {{1024, 768}}, Frames);
  RegisterFrames("BM_BoardMouseMoveHandler", BM_BoardMouseMoveHandler, {{1024, 768}}, Frames);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
