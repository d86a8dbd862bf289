// Draws a scene node tree as a viewer sees it, with OpenGL's compatibility profile.
//
// The camera's view and projection are the scene buffer's own matrices, the ones its analytic
// conversions and picking use, so what is drawn is where those say. A frame:
//   1. the background colour; the lights (up to eight, shining, visible) at their absolute places;
//   2. the scene stage: opaque nodes in tree order, then translucent ones from far to near without
//      depth writes;
//   3. the window stage in tree order over everything: HUD texts, absolute HUD texts, sprites
//      (a frame of several samples per pixel draws its scene stage on a multisampled framebuffer
//      of the renderer's, resolved into the target before this stage);
//   4. the overlay hooks (TGLDirectOpenGL) on a 2D painter of the device.
// Tessellations, paths, glyphs and textures are cached between frames.
#pragma once

#include "scene/Camera.h"

#include <memory>

class QPaintDevice;
class TGLScene;

class TGLSceneRenderer {
public:
  // Needs the OpenGL context current.
  TGLSceneRenderer();
  ~TGLSceneRenderer();  // needs the same context current
  TGLSceneRenderer(const TGLSceneRenderer&) = delete;
  TGLSceneRenderer& operator=(const TGLSceneRenderer&) = delete;

  // False when the context lacks the compatibility functions (nothing is drawn then).
  bool IsValid() const;
  // Draws into the framebuffer bound now, which covers device (the viewer's size in device
  // independent pixels); the overlay hooks paint on device afterwards. The scene stage takes
  // samples per pixel (0: one) when that framebuffer has one.
  void Render(const TGLSceneViewer& viewer, const TGLScene& scene, QPaintDevice& device, int samples = 0);

private:
  struct TState;
  std::unique_ptr<TState> State;
};
