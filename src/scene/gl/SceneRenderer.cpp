#include "scene/gl/SceneRenderer.h"

#include "scene/gl/GlyphCache.h"
#include "scene/gl/GpuCaches.h"
#include "scene/gl/NodeDrawers.h"
#include "scene/gl/RenderContext.h"

#include "scene/SceneNode.h"

#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QOpenGLFramebufferObject>
#include <QOpenGLVersionFunctionsFactory>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr int MaxLights = 8;

struct TDrawItem {
  const TGLBaseSceneObject* Node;
  TMatrix4f Model;
  TDrawFunction Draw;
  float Depth = 0;            // translucent nodes: distance in front of the camera
  std::uint64_t Order = 0;    // opaque nodes: the drawer's state order
};

struct TLight {
  const TGLLightSource* Source;
  TVector4f Position;  // absolute; w = 0 for a parallel light
};

}  // namespace

struct TGLSceneRenderer::TState {
  explicit TState(TGLFunctions& gl)
      : GL(gl), Meshes(gl), Textures(gl), Glyphs(gl), Context(gl, Meshes, Paths, Textures, Glyphs)
  {
  }

  TGLFunctions& GL;
  TMeshCache Meshes;
  TPathCache Paths;
  TTextureCache Textures;
  TGlyphCache Glyphs;
  TGLRenderContext Context;

  // Gathered from the tree each frame.
  std::vector<TDrawItem> Opaque, Translucent, Window;
  std::vector<const TGLDirectOpenGL*> Overlays;
  std::vector<TLight> Lights;

  // A single-sampled copy of a multisampled frame, for the window stage.
  std::unique_ptr<QOpenGLFramebufferObject> WindowLayer;

  void Collect(const TGLBaseSceneObject& node, const TMatrix4f& parent);
  void SetUpLights();
  void DrawWindowStage();
  bool DrawWindowStageResolved(GLuint target, const QSize& size);
};

void TGLSceneRenderer::TState::Collect(const TGLBaseSceneObject& node, const TMatrix4f& parent)
{
  if (!node.Visible)
    return;
  const TMatrix4f model = parent * node.LocalMatrix();
  if (const TGLLightSource* light = node.As<TGLLightSource>()) {
    if (light->Shining) {
      const QVector4D p = model.column(3);
      const float w = light->LightStyle == TLightStyle::lsParallel ? 0 : 1;
      Lights.push_back({light, {p.x(), p.y(), p.z(), w}});
    }
  }
  const TNodeDrawer& drawer = DrawerFor(node.Kind());
  switch (drawer.Stage) {
  case TDrawStage::None:
    break;
  case TDrawStage::Scene:
    if (drawer.Translucent && drawer.Translucent(node))
      Translucent.push_back({&node, model, drawer.Draw});
    else
      Opaque.push_back({&node, model, drawer.Draw, 0, drawer.StateOrder ? drawer.StateOrder(node) : 0});
    break;
  case TDrawStage::Window:
    Window.push_back({&node, model, drawer.Draw});
    break;
  case TDrawStage::Overlay:
    Overlays.push_back(node.As<TGLDirectOpenGL>());
    break;
  }
  for (const TGLBaseSceneObject* child : node.Children())
    Collect(*child, model);
}

void TGLSceneRenderer::TState::SetUpLights()
{
  GL.glMatrixMode(GL_MODELVIEW);
  GL.glLoadMatrixf(Context.View.constData());
  for (int i = 0; i < MaxLights; ++i) {
    const GLenum id = GL_LIGHT0 + i;
    if (i >= int(Lights.size())) {
      GL.glDisable(id);
      continue;
    }
    const TLight& light = Lights[i];
    GL.glLightfv(id, GL_POSITION, &light.Position.X);
    GL.glLightfv(id, GL_AMBIENT, &light.Source->Ambient.X);
    GL.glLightfv(id, GL_DIFFUSE, &light.Source->Diffuse.X);
    GL.glLightfv(id, GL_SPECULAR, &light.Source->Specular.X);
    GL.glEnable(id);
  }
}

void TGLSceneRenderer::TState::DrawWindowStage()
{
  Context.LoadWindowProjection();
  for (const TDrawItem& item : Window)
    item.Draw(Context, *item.Node, item.Model);
  Context.FlushBatches();
}

// Texts and sprites lie flat in window pixels, so multisampling adds nothing to them but the
// blending of every sample. On a multisampled target they are drawn on a single-sampled copy of
// the scene, which then replaces the target's every sample: the same picture for a quarter of
// the blending. False (nothing drawn) where the context cannot copy between framebuffers.
bool TGLSceneRenderer::TState::DrawWindowStageResolved(GLuint target, const QSize& size)
{
  QOpenGLContext* context = QOpenGLContext::currentContext();
  if (!context || !QOpenGLFramebufferObject::hasOpenGLFramebufferBlit())
    return false;
  QOpenGLExtraFunctions& extra = *context->extraFunctions();
  if (!WindowLayer || WindowLayer->size() != size) {
    WindowLayer.reset();
    WindowLayer = std::make_unique<QOpenGLFramebufferObject>(size, QOpenGLFramebufferObject::NoAttachment,
                                                              GL_TEXTURE_2D, GL_RGBA8);
    if (!WindowLayer->isValid()) {
      WindowLayer.reset();
      extra.glBindFramebuffer(GL_FRAMEBUFFER, target);
      return false;
    }
  }
  const GLuint layer = WindowLayer->handle();
  for (int i = 0; i < 16 && GL.glGetError() != GL_NO_ERROR; ++i) {
  }
  extra.glBindFramebuffer(GL_READ_FRAMEBUFFER, target);
  extra.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, layer);
  extra.glBlitFramebuffer(0, 0, size.width(), size.height(), 0, 0, size.width(), size.height(), GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
  if (GL.glGetError() != GL_NO_ERROR) {  // e.g. a target of another colour format
    extra.glBindFramebuffer(GL_FRAMEBUFFER, target);
    WindowLayer.reset();
    return false;
  }
  extra.glBindFramebuffer(GL_FRAMEBUFFER, layer);
  DrawWindowStage();

  // Back onto every sample of the target, texel for pixel.
  extra.glBindFramebuffer(GL_FRAMEBUFFER, target);
  Context.ResetState();
  GL.glMatrixMode(GL_PROJECTION);
  GL.glOrtho(0, size.width(), 0, size.height(), -1, 1);
  GL.glEnable(GL_TEXTURE_2D);
  GL.glBindTexture(GL_TEXTURE_2D, WindowLayer->texture());
  GL.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  GL.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  GL.glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  const float w = float(size.width()), h = float(size.height());
  const float vertices[] = {0, 0, 0, 0, w, 0, 1, 0, w, h, 1, 1, 0, h, 0, 1};
  Context.UseArrays(false, false, true);
  GL.glVertexPointer(2, GL_FLOAT, 4 * sizeof(float), vertices);
  GL.glTexCoordPointer(2, GL_FLOAT, 4 * sizeof(float), vertices + 2);
  GL.glDrawArrays(GL_QUADS, 0, 4);
  return true;
}

TGLSceneRenderer::TGLSceneRenderer()
{
  QOpenGLContext* context = QOpenGLContext::currentContext();
  auto* gl = context ? QOpenGLVersionFunctionsFactory::get<TGLFunctions>(context) : nullptr;
  if (gl && gl->initializeOpenGLFunctions())
    State = std::make_unique<TState>(*gl);
}

TGLSceneRenderer::~TGLSceneRenderer() = default;

bool TGLSceneRenderer::IsValid() const
{
  return State != nullptr;
}

void TGLSceneRenderer::Render(const TGLSceneViewer& viewer, const TGLScene& scene, QPaintDevice& device)
{
  if (!State)
    return;
  TState& s = *State;
  TGLFunctions& gl = s.GL;
  TGLRenderContext& context = s.Context;
  const TGLSceneBuffer& buffer = viewer.Buffer;
  context.Buffer = &buffer;
  context.PixelRatio = float(device.devicePixelRatioF());

  context.ResetState();
  const QSize size(int(std::lround(buffer.Width() * context.PixelRatio)),
                   int(std::lround(buffer.Height() * context.PixelRatio)));
  gl.glViewport(0, 0, size.width(), size.height());
  GLint target = 0, samples = 0;
  gl.glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
  gl.glGetIntegerv(GL_SAMPLES, &samples);
  context.Multisampled = samples > 0;
  const TVector4f& background = viewer.BackgroundColor;
  gl.glClearColor(background.X, background.Y, background.Z, background.W);
  gl.glClearDepth(1);
  gl.glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  s.Opaque.clear();
  s.Translucent.clear();
  s.Window.clear();
  s.Overlays.clear();
  s.Lights.clear();
  s.Collect(*scene.Objects(), TMatrix4f());

  if (buffer.Camera) {
    context.View = buffer.ViewMatrix();
    context.Projection = buffer.ProjectionMatrix();
    const bool parallel = context.Projection(3, 3) != 0;
    context.Eye = FromQt(context.View.inverted() * QVector4D(0, 0, parallel ? 1 : 0, parallel ? 0 : 1));
    gl.glMatrixMode(GL_PROJECTION);
    gl.glLoadMatrixf(context.Projection.constData());
    s.SetUpLights();
    gl.glEnable(GL_DEPTH_TEST);
    gl.glDepthFunc(GL_LEQUAL);
    gl.glEnable(GL_NORMALIZE);
    std::stable_sort(s.Opaque.begin(), s.Opaque.end(),
                     [](const TDrawItem& a, const TDrawItem& b) { return a.Order < b.Order; });
    for (const TDrawItem& item : s.Opaque)
      item.Draw(context, *item.Node, item.Model);
    context.FlushBatches();
    // Far to near by the depth of the node's origin; nodes at the same depth keep tree order.
    for (TDrawItem& item : s.Translucent)
      item.Depth = -(context.View * item.Model).column(3).z();
    std::stable_sort(s.Translucent.begin(), s.Translucent.end(),
                     [](const TDrawItem& a, const TDrawItem& b) { return a.Depth > b.Depth; });
    gl.glDepthMask(GL_FALSE);
    for (const TDrawItem& item : s.Translucent)
      item.Draw(context, *item.Node, item.Model);
    context.FlushBatches();
    gl.glDepthMask(GL_TRUE);
    gl.glDisable(GL_DEPTH_TEST);
  }

  if (!s.Window.empty() && !(samples > 0 && s.DrawWindowStageResolved(GLuint(target), size)))
    s.DrawWindowStage();
  context.ResetState();

  s.Meshes.EndFrame();
  s.Paths.EndFrame();
  s.Textures.EndFrame();
  s.Glyphs.EndFrame();

  if (std::none_of(s.Overlays.begin(), s.Overlays.end(), [](const TGLDirectOpenGL* o) { return bool(o->OnRender); }))
    return;
  QPainter painter(&device);
  for (const TGLDirectOpenGL* overlay : s.Overlays)
    if (overlay->OnRender) {
      painter.save();
      overlay->OnRender(painter, buffer);
      painter.restore();
    }
}
