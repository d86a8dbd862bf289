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
  bool WindowOnlyBatched = true;  // every window stage node only adds to batches

  // The scene stage's samples when the frame asks for several per pixel, made for SceneSamplesAsked
  // (the context may give another count); given up for good where the context cannot.
  std::unique_ptr<QOpenGLFramebufferObject> SceneSamples;
  int SceneSamplesAsked = 0;
  bool NoSceneSamples = false;

  void Collect(const TGLBaseSceneObject& node, const TMatrix4f& parent);
  void SetUpLights();
  void DrawSceneStage(const TVector4f& background);
  void DrawWindowStage();
  void LayOutWindowStage();
  GLuint SceneFramebuffer(const QSize& size, int samples);
  bool ResolveScene(GLuint target, const QSize& size);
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
    WindowOnlyBatched = WindowOnlyBatched && drawer.OnlyBatched;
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
  LayOutWindowStage();
  Context.FlushBatches();
}

// The window stage into the batches, drawn at the next flush.
void TGLSceneRenderer::TState::LayOutWindowStage()
{
  for (const TDrawItem& item : Window)
    item.Draw(Context, *item.Node, item.Model);
}

// Texts and sprites lie flat in window pixels, so multisampling adds nothing to them but the
// blending of every sample: the scene stage is drawn on a multisampled framebuffer of the
// renderer's, resolved into the single-sampled target, and the window stage on the target. 0
// (the scene drawn on the target itself) where that framebuffer cannot be made.
GLuint TGLSceneRenderer::TState::SceneFramebuffer(const QSize& size, int samples)
{
  if (SceneSamples && SceneSamples->size() == size && SceneSamplesAsked == samples)
    return SceneSamples->handle();
  SceneSamples.reset();
  if (NoSceneSamples || !QOpenGLFramebufferObject::hasOpenGLFramebufferBlit())
    return 0;
  SceneSamplesAsked = samples;
  QOpenGLFramebufferObjectFormat format;
  format.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
  format.setSamples(samples);
  format.setInternalTextureFormat(GL_RGBA8);
  SceneSamples = std::make_unique<QOpenGLFramebufferObject>(size, format);
  if (!SceneSamples->isValid() || SceneSamples->format().samples() == 0) {
    SceneSamples.reset();
    NoSceneSamples = true;
    return 0;
  }
  return SceneSamples->handle();
}

// Resolves the scene's samples into target; false (and the framebuffer given up) where the
// context cannot.
bool TGLSceneRenderer::TState::ResolveScene(GLuint target, const QSize& size)
{
  QOpenGLExtraFunctions& extra = *QOpenGLContext::currentContext()->extraFunctions();
  for (int i = 0; i < 16 && GL.glGetError() != GL_NO_ERROR; ++i) {
  }
  extra.glBindFramebuffer(GL_READ_FRAMEBUFFER, SceneSamples->handle());
  extra.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
  extra.glBlitFramebuffer(0, 0, size.width(), size.height(), 0, 0, size.width(), size.height(), GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
  extra.glBindFramebuffer(GL_FRAMEBUFFER, target);
  if (GL.glGetError() == GL_NO_ERROR)
    return true;
  SceneSamples.reset();  // e.g. a target of another colour format
  NoSceneSamples = true;
  return false;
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

void TGLSceneRenderer::TState::DrawSceneStage(const TVector4f& background)
{
  const TGLSceneBuffer& buffer = *Context.Buffer;
  Context.ResetState();
  GL.glClearColor(background.X, background.Y, background.Z, background.W);
  GL.glClearDepth(1);
  // The stencil too, though unused: a depth and stencil buffer cleared whole is filled, its depth
  // alone is read and written word by word on the software renderer.
  GL.glClearStencil(0);
  GL.glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  if (!buffer.Camera)
    return;
  Context.View = buffer.ViewMatrix();
  Context.Projection = buffer.ProjectionMatrix();
  const bool parallel = Context.Projection(3, 3) != 0;
  Context.Eye = FromQt(Context.View.inverted() * QVector4D(0, 0, parallel ? 1 : 0, parallel ? 0 : 1));
  GL.glMatrixMode(GL_PROJECTION);
  GL.glLoadMatrixf(Context.Projection.constData());
  SetUpLights();
  GL.glEnable(GL_DEPTH_TEST);
  GL.glDepthFunc(GL_LEQUAL);
  GL.glEnable(GL_NORMALIZE);
  std::stable_sort(Opaque.begin(), Opaque.end(), [](const TDrawItem& a, const TDrawItem& b) { return a.Order < b.Order; });
  for (const TDrawItem& item : Opaque)
    item.Draw(Context, *item.Node, item.Model);
  Context.FlushBatches();
  // Each stage goes to OpenGL as soon as it is drawn: a software renderer rasterises it on its
  // threads while this one sets up the next stage, instead of all of the frame at the swap.
  GL.glFlush();
  // Far to near by the depth of the node's origin; nodes at the same depth keep tree order.
  for (TDrawItem& item : Translucent)
    item.Depth = -(Context.View * item.Model).column(3).z();
  std::stable_sort(Translucent.begin(), Translucent.end(),
                   [](const TDrawItem& a, const TDrawItem& b) { return a.Depth > b.Depth; });
  GL.glDepthMask(GL_FALSE);
  for (const TDrawItem& item : Translucent)
    item.Draw(Context, *item.Node, item.Model);
  Context.FlushBatches();
  GL.glFlush();
  GL.glDepthMask(GL_TRUE);
  GL.glDisable(GL_DEPTH_TEST);
}

void TGLSceneRenderer::Render(const TGLSceneViewer& viewer, const TGLScene& scene, QPaintDevice& device, int samples)
{
  if (!State)
    return;
  TState& s = *State;
  TGLFunctions& gl = s.GL;
  TGLRenderContext& context = s.Context;
  const TGLSceneBuffer& buffer = viewer.Buffer;
  context.Buffer = &buffer;
  context.PixelRatio = float(device.devicePixelRatioF());

  const QSize size(int(std::lround(buffer.Width() * context.PixelRatio)),
                   int(std::lround(buffer.Height() * context.PixelRatio)));
  gl.glViewport(0, 0, size.width(), size.height());
  GLint target = 0, targetSamples = 0;
  gl.glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
  gl.glGetIntegerv(GL_SAMPLES, &targetSamples);

  s.Opaque.clear();
  s.Translucent.clear();
  s.Window.clear();
  s.Overlays.clear();
  s.Lights.clear();
  s.WindowOnlyBatched = true;
  s.Collect(*scene.Objects(), TMatrix4f());

  const GLuint sceneSamples = samples > 0 && targetSamples == 0 ? s.SceneFramebuffer(size, samples) : 0;
  bool drawn = false, laidOut = false;
  if (sceneSamples) {
    QOpenGLContext::currentContext()->extraFunctions()->glBindFramebuffer(GL_FRAMEBUFFER, sceneSamples);
    context.Multisampled = true;
    s.DrawSceneStage(viewer.BackgroundColor);
    // Texts are laid out while the renderer's threads finish the scene for the resolve.
    laidOut = s.WindowOnlyBatched && !s.Window.empty();
    if (laidOut)
      s.LayOutWindowStage();
    drawn = s.ResolveScene(GLuint(target), size);
    if (!drawn && laidOut)
      context.DiscardBatches();
  }
  if (!drawn) {
    laidOut = false;
    context.Multisampled = targetSamples > 0;
    s.DrawSceneStage(viewer.BackgroundColor);
  }

  if (laidOut) {
    context.LoadWindowProjection();
    context.FlushBatches();
  } else if (!s.Window.empty()) {
    s.DrawWindowStage();
  }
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
