#include "scene/gl/SceneViewerWidget.h"

#include "scene/gl/SceneRenderer.h"

#include "scene/Camera.h"
#include "scene/SceneNode.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QOpenGLPaintDevice>
#include <QWindow>

#include <algorithm>

TGLSceneViewerWidget::TGLSceneViewerWidget(TGLSceneViewer& viewer, const TGLScene& scene, QWidget* parent)
    : QWidget(parent), SceneViewer(viewer), Scene(scene)
{
  // A native window that OpenGL paints itself: its surface type and format are set before the
  // window system's window is made, which is when the widget is first shown.
  setAttribute(Qt::WA_NativeWindow);
  setAttribute(Qt::WA_PaintOnScreen);
  setAttribute(Qt::WA_NoSystemBackground);
  setAttribute(Qt::WA_OpaquePaintEvent);
  if (QWindow* window = windowHandle()) {
    window->setSurfaceType(QSurface::OpenGLSurface);
    window->setFormat(RequestedFormat());
  }
}

TGLSceneViewerWidget::~TGLSceneViewerWidget()
{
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

bool TGLSceneViewerWidget::makeCurrent()
{
  QWindow* window = windowHandle();
  return Context && window && window->handle() && Context->makeCurrent(window);
}

void TGLSceneViewerWidget::doneCurrent()
{
  if (Context)
    Context->doneCurrent();
}

// Once, on the first frame: the context on the widget's window, and the renderer in it.
bool TGLSceneViewerWidget::SetUpContext()
{
  if (Context)
    return makeCurrent();
  QWindow* window = windowHandle();
  if (!window || !window->handle())
    return false;
  Context = std::make_unique<QOpenGLContext>();
  Context->setFormat(window->requestedFormat());
  Context->setScreen(window->screen());
  if (!Context->create() || !makeCurrent()) {
    qWarning("TGLSceneViewerWidget: no OpenGL context on the board's window; the board stays empty");
    return false;
  }
  Renderer = std::make_unique<TGLSceneRenderer>();
  if (!Renderer->IsValid())
    qWarning("TGLSceneViewerWidget: the OpenGL context offers no compatibility profile; the board stays empty");
  return true;
}

// Into the framebuffer bound now, which has the widget's size in device pixels.
void TGLSceneViewerWidget::DrawFrame()
{
  SceneViewer.SetSize(width(), height());
  const qreal ratio = devicePixelRatioF();
  QOpenGLPaintDevice device(size() * ratio);
  device.setDevicePixelRatio(ratio);
  Renderer->Render(SceneViewer, Scene, device, SceneSamples);
}

void TGLSceneViewerWidget::paintEvent(QPaintEvent*)
{
  QWindow* window = windowHandle();
  if (!window || !window->isExposed() || !SetUpContext())
    return;
  QOpenGLFunctions& gl = *Context->functions();
  gl.glBindFramebuffer(GL_FRAMEBUFFER, Context->defaultFramebufferObject());
  if (IsRendererReady()) {
    DrawFrame();
  } else {  // an empty board rather than what the window's buffer held
    gl.glClearColor(1, 1, 1, 1);
    gl.glClear(GL_COLOR_BUFFER_BIT);
  }
  Context->swapBuffers(window);
  emit frameSwapped();
}

void TGLSceneViewerWidget::resizeEvent(QResizeEvent*)
{
  SceneViewer.SetSize(width(), height());
}

QImage TGLSceneViewerWidget::grabFramebuffer()
{
  if (!SetUpContext() || !IsRendererReady())
    return {};
  const qreal ratio = devicePixelRatioF();
  QOpenGLFramebufferObjectFormat format;
  format.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
  format.setInternalTextureFormat(GL_RGBA8);
  QOpenGLFramebufferObject target(size() * ratio, format);
  if (!target.isValid() || !target.bind())
    return {};
  DrawFrame();
  // The colour as the window shows it: the board is opaque, whatever alpha blending left.
  QImage image(target.size(), QImage::Format_RGB888);
  QOpenGLFunctions& gl = *Context->functions();
  gl.glPixelStorei(GL_PACK_ALIGNMENT, 4);  // QImage rows are padded to four bytes too
  gl.glReadPixels(0, 0, image.width(), image.height(), GL_RGB, GL_UNSIGNED_BYTE, image.bits());
  target.release();
  image = image.mirrored().convertToFormat(QImage::Format_RGB32);
  image.setDevicePixelRatio(ratio);
  return image;
}

void TGLSceneViewerWidget::ReleaseRenderer()
{
  if (!Context)
    return;
  // The renderer's resources go with the context current, on the window while it stands.
  QOffscreenSurface fallback;
  if (!makeCurrent()) {
    fallback.setFormat(Context->format());
    fallback.create();
    Context->makeCurrent(&fallback);
  }
  Renderer.reset();
  Context->doneCurrent();
  Context.reset();
}
