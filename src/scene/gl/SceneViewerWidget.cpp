#include "scene/gl/SceneViewerWidget.h"

#include "scene/gl/SceneRenderer.h"

#include "scene/Camera.h"
#include "scene/SceneNode.h"

#include <QOpenGLContext>

#include <algorithm>

TGLSceneViewerWidget::TGLSceneViewerWidget(TGLSceneViewer& viewer, const TGLScene& scene, QWidget* parent)
    : QOpenGLWidget(parent), SceneViewer(viewer), Scene(scene)
{
  setFormat(RequestedFormat());
}

TGLSceneViewerWidget::~TGLSceneViewerWidget()
{
  // The context goes after this part of the widget: its notice must not reach it then.
  if (context())
    disconnect(context(), nullptr, this, nullptr);
  ReleaseRenderer();
}

QSurfaceFormat TGLSceneViewerWidget::RequestedFormat()
{
  QSurfaceFormat format;
  format.setRenderableType(QSurfaceFormat::OpenGL);
  format.setVersion(2, 1);
  format.setProfile(QSurfaceFormat::CompatibilityProfile);
  format.setDepthBufferSize(24);
  format.setStencilBufferSize(8);
  return format;
}

void TGLSceneViewerWidget::SetSamples(int samples)
{
  SceneSamples = std::max(samples, 0);
  update();
}

bool TGLSceneViewerWidget::IsRendererReady() const
{
  return Renderer && Renderer->IsValid();
}

void TGLSceneViewerWidget::initializeGL()
{
  // A context that goes (the widget moved to another window) takes the renderer's resources along.
  connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, &TGLSceneViewerWidget::ReleaseRenderer,
          Qt::UniqueConnection);
  Renderer = std::make_unique<TGLSceneRenderer>();
  if (!Renderer->IsValid())
    qWarning("TGLSceneViewerWidget: the OpenGL context offers no compatibility profile; the board stays empty");
}

void TGLSceneViewerWidget::resizeGL(int width, int height)
{
  SceneViewer.SetSize(width, height);
}

void TGLSceneViewerWidget::paintGL()
{
  SceneViewer.SetSize(width(), height());
  if (Renderer)
    Renderer->Render(SceneViewer, Scene, *this, SceneSamples);
}

void TGLSceneViewerWidget::ReleaseRenderer()
{
  if (!Renderer)
    return;
  makeCurrent();
  Renderer.reset();
  doneCurrent();
}
