// Frames per second of the board: 1,000 points (translucent spheres with their name labels, as a
// free point builds them) and 1,000 lines (antialiased, every third dashed), drawn by the board
// widget and shown in its window. Run it on a virtual display with Mesa's software renderer:
//   LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1600x1200x24" bench_render
// One iteration is one frame, waited for; the "fps" counter is the frame rate. The third argument
// is the samples per pixel the widget asks for (the main window's board asks for four).
// --frames=N runs N frames each (see frame_count.h).
#include "frame_count.h"
#include "model/HeadlessServices.h"
#include "scene/Scene.h"
#include "scene/gl/SceneViewerWidget.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QOpenGLContext>
#include <QOpenGLFunctions>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <random>

namespace {

constexpr int Count = 1000;

// Points spread over the view, each a sphere with its halo (hidden) and its name above right.
void AddPoints(THeadlessServices& services, std::mt19937& random)
{
  std::uniform_real_distribution<float> x(-7, 7), y(-5, 5), z(-1, 1);
  const float pixel = 1 / services.PixelScale;
  for (int i = 0; i < Count; ++i) {
    TGLSphere* sphere = services.GLDummy3D->AddNewChild<TGLSphere>();
    sphere->Position = PointMake(x(random), y(random), z(random));
    sphere->Radius = 2 * 1.6f * pixel;
    sphere->Slices = sphere->Stacks = 10;
    sphere->Material.BlendingMode = TBlendingMode::bmTransparency;
    sphere->Material.FrontProperties.Diffuse = ColorMake(0, 0.5f, 0, 0.8f);
    TGLSphere* halo = sphere->AddNewChild<TGLSphere>();
    halo->Radius = 5 * pixel;
    halo->Visible = false;

    TGLAbsoluteHUDText* label = services.GLDummy3D->AddNewChild<TGLAbsoluteHUDText>();
    label->Position = sphere->Position;
    label->BitmapFont = services.FontRoman;
    label->Text = QStringLiteral("P%1").arg(i % 100);
    label->ModulateColor = ColorMake(0, 0, 0);
    label->Layout = TGLTextLayout::tlBottom;
    label->Scale = {0.75f, 0.75f, 1};
  }
}

void AddLines(THeadlessServices& services, std::mt19937& random)
{
  std::uniform_real_distribution<float> x(-8, 8), y(-6, 6);
  for (int i = 0; i < Count; ++i) {
    TGLLines* lines = services.GLDummyJin->AddNewChild<TGLLines>();
    lines->AntiAliased = true;
    lines->LineWidth = 2;
    lines->LineColor = ColorMake(0, 0, 0);
    lines->LinePattern = i % 3 == 0 ? 0x00FF : 0xFFFF;
    lines->AddNode(x(random), y(random), 0);
    lines->AddNode(x(random), y(random), 0);
  }
}

// Shows the services' board at the size of the arguments and measures its frames.
void MeasureFrames(benchmark::State& state, THeadlessServices& services)
{
  TGLSceneViewerWidget widget(services.GLSceneViewer1, services.GLScene1);
  widget.SetSamples(int(state.range(2)));
  widget.resize(int(state.range(0)), int(state.range(1)));
  widget.show();
  QElapsedTimer waited;
  waited.start();
  while (!widget.IsRendererReady() && waited.elapsed() < 10000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  if (!widget.IsRendererReady()) {
    state.SkipWithError("no OpenGL compatibility context");
    return;
  }
  // A frame: asked for, drawn and swapped onto the screen.
  int swapped = 0;
  QObject::connect(&widget, &TGLSceneViewerWidget::frameSwapped, [&] { ++swapped; });
  auto frame = [&] {
    const int before = swapped;
    widget.update();
    while (swapped == before)
      QCoreApplication::processEvents(QEventLoop::AllEvents);
  };
  frame();  // the first frame builds the caches
  for (auto _ : state)
    frame();
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  widget.makeCurrent();
  state.SetLabel(reinterpret_cast<const char*>(widget.context()->functions()->glGetString(GL_RENDERER)));
  widget.doneCurrent();
}

void BM_BoardFrame(benchmark::State& state)
{
  THeadlessServices services;
  std::mt19937 random(7);
  AddPoints(services, random);
  AddLines(services, random);
  MeasureFrames(state, services);
}

// The same board without the scene: what clearing, resolving and showing a frame cost by themselves.
void BM_EmptyBoardFrame(benchmark::State& state)
{
  THeadlessServices services;
  MeasureFrames(state, services);
}

}  // namespace

int main(int argc, char** argv)
{
  QApplication app(argc, argv);
  const int frames = TakeFrameCount(argc, argv);
  benchmark::Initialize(&argc, argv);
  RegisterFrames("BM_BoardFrame", BM_BoardFrame, {{800, 600, 0}, {1024, 768, 0}, {1024, 768, 4}}, frames);
  RegisterFrames("BM_EmptyBoardFrame", BM_EmptyBoardFrame, {{800, 600, 0}, {1024, 768, 0}, {1024, 768, 4}}, frames);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
