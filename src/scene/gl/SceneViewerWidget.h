// The board: a widget that shows a scene through a viewer, drawn by TGLSceneRenderer.
//
// The widget keeps the viewer's size equal to its own (device independent pixels), so the scene
// buffer's conversions and picking answer for what the widget shows.
#pragma once

#include <QOpenGLWidget>
#include <QSurfaceFormat>

#include <memory>

class TGLScene;
class TGLSceneRenderer;
class TGLSceneViewer;

class TGLSceneViewerWidget : public QOpenGLWidget {
  Q_OBJECT

public:
  TGLSceneViewerWidget(TGLSceneViewer& viewer, const TGLScene& scene, QWidget* parent = nullptr);
  ~TGLSceneViewerWidget() override;

  // What the renderer needs: a compatibility profile (wide and stippled lines, fixed lighting),
  // a depth buffer.
  static QSurfaceFormat RequestedFormat();

  TGLSceneViewer& Viewer() const { return SceneViewer; }
  // Samples per pixel of the scene (0: one); the widget's own framebuffer keeps one, since texts
  // and the overlay gain nothing from more.
  void SetSamples(int samples);
  int Samples() const { return SceneSamples; }
  // False until the first initialisation, and when the context lacks what the renderer needs.
  bool IsRendererReady() const;

protected:
  void initializeGL() override;
  void resizeGL(int width, int height) override;
  void paintGL() override;

private:
  void ReleaseRenderer();

  TGLSceneViewer& SceneViewer;
  const TGLScene& Scene;
  int SceneSamples = 0;
  std::unique_ptr<TGLSceneRenderer> Renderer;
};
