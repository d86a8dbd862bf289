// The board: a widget that shows a scene through a viewer, drawn by TGLSceneRenderer.
//
// The widget is a native window of its own that OpenGL draws on directly and swaps: nothing
// composes it into the window it stands in, so a frame costs the scene and one swap, and a
// change elsewhere in the window (a status bar text) redraws none of it. It keeps the viewer's
// size equal to its own (device independent pixels), so the scene buffer's conversions and
// picking answer for what the widget shows.
#pragma once

#include <QImage>
#include <QSurfaceFormat>
#include <QWidget>

#include <memory>

class QOpenGLContext;
class TGLScene;
class TGLSceneRenderer;
class TGLSceneViewer;

class TGLSceneViewerWidget : public QWidget {
  Q_OBJECT

public:
  TGLSceneViewerWidget(TGLSceneViewer& viewer, const TGLScene& scene, QWidget* parent = nullptr);
  ~TGLSceneViewerWidget() override;

  // What the renderer needs: a compatibility profile (wide lines, fixed lighting), a depth and a
  // stencil buffer.
  static QSurfaceFormat RequestedFormat();

  TGLSceneViewer& Viewer() const { return SceneViewer; }
  // Samples per pixel of the scene (0: one); the window's own framebuffer keeps one, since texts
  // and the overlay gain nothing from more.
  void SetSamples(int samples);
  int Samples() const { return SceneSamples; }
  // False until the first frame has set OpenGL up, and when the context lacks what the renderer
  // needs.
  bool IsRendererReady() const;

  // A frame as the widget shows it, drawn now into an image of its size in device pixels.
  QImage grabFramebuffer();
  // The widget's context made current on its window (false before the first frame).
  bool makeCurrent();
  void doneCurrent();
  QOpenGLContext* context() const { return Context.get(); }

  QPaintEngine* paintEngine() const override { return nullptr; }

signals:
  // A frame has been drawn and swapped onto the screen.
  void frameSwapped();

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  bool SetUpContext();
  void DrawFrame();
  void ReleaseRenderer();

  TGLSceneViewer& SceneViewer;
  const TGLScene& Scene;
  int SceneSamples = 0;
  std::unique_ptr<QOpenGLContext> Context;
  std::unique_ptr<TGLSceneRenderer> Renderer;
};
