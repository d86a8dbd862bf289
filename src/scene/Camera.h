// The camera and the viewer buffer: projections and conversions between scene and screen,
// computed from the camera, the node transforms and the viewport as they are now (no rendering).
//
// Camera rule: a point at depth d in front of the camera (along the view direction) appears
// 2 * FocalLength * 96 / (25.4 * d) pixels per scene unit on the screen, for any viewport size;
// the view centre is the middle of the viewport. So the unzoomed camera (focal length 500) at
// distance 70 from the plane z = 0 shows it at 53.99 pixels per unit, the reference zoom 54.
// Near plane: NearPlaneBias / 2; far plane: DepthOfView (infinite for csInfinitePerspective).
//
// Screen coordinates here count y upwards from the bottom of the viewport (x from the left);
// mouse coordinates (window pixels, y downwards) are H - y. Picking takes window pixels.
#pragma once

#include "scene/SceneNode.h"

#include <QList>
#include <QRect>

#include <memory>

enum class TGLCameraStyle { csPerspective, csOrthogonal, csInfinitePerspective };

// The camera looks along its Direction with its Up upwards.
class TGLCamera : public TGLBaseSceneObject {
public:
  static constexpr TGLNodeKind StaticKind = TGLNodeKind::Camera;
  TGLCamera() : TGLBaseSceneObject(StaticKind) { Pickable = false; }
  TGLCameraStyle CameraStyle = TGLCameraStyle::csPerspective;
  float FocalLength = 50;
  float DepthOfView = 100;
  float NearPlaneBias = 1;

  // Pixels per scene unit at depth 1 (see the camera rule).
  float PixelsPerUnitAtDepthOne() const;
};

struct TGLPickHit {
  TGLBaseSceneObject* Object = nullptr;
  float Depth = 0;  // distance along the view direction; window texts count 0
};
using TGLPickList = QList<TGLPickHit>;

// Finds the nodes in a rectangle of window pixels, nearest first.
class TGLPicker {
public:
  virtual ~TGLPicker() = default;
  virtual TGLPickList Pick(const TGLSceneBuffer& buffer, const QRect& windowRect) const = 0;
};

class TGLSceneBuffer {
public:
  TGLSceneBuffer();
  ~TGLSceneBuffer();

  TGLCamera* Camera = nullptr;
  int Width() const { return ViewWidth; }
  int Height() const { return ViewHeight; }
  void SetSize(int width, int height);  // at least 1 x 1

  TMatrix4f ViewMatrix() const;        // scene to eye (OpenGL convention, looking along -z)
  TMatrix4f ProjectionMatrix() const;  // eye to clip
  TMatrix4f ViewProjectionMatrix() const;

  // Scene point to screen (x, y up, z the depth 0..1 of the depth buffer). A point behind the
  // camera gives z outside 0..1.
  TAffineVector WorldToScreen(const TAffineVector& p) const;
  TVector4f WorldToScreen(const TVector4f& p) const;
  // Screen point (x, y up, z depth 0..1) back to the scene point (w = 1).
  TVector4f ScreenToWorld(const TAffineVector& screen) const;
  // The unit direction (w = 0) of the view ray through the screen point (x, y up).
  TVector4f ScreenToVector(const TAffineVector& screen) const;
  // Distance of a scene point in front of the camera along its view direction.
  float DepthOf(const TAffineVector& p) const;

  // Picking in window pixels (y downwards): the nearest visible pickable node under the pixel
  // (nullptr when none), and every such node in the rectangle, nearest first.
  TGLBaseSceneObject* GetPickedObject(int x, int y) const;
  TGLPickList PickObjects(const QRect& windowRect) const;
  // The picker used (the geometric one by default).
  void SetPicker(std::shared_ptr<TGLPicker> picker);

private:
  int ViewWidth = 1;
  int ViewHeight = 1;
  std::shared_ptr<TGLPicker> Picker;
};

// The board viewer: a buffer of the viewport's size that sees the scene through its camera.
class TGLSceneViewer {
public:
  TGLSceneBuffer Buffer;
  TVector4f BackgroundColor = ColorMake(1, 1, 1);
  int Width() const { return Buffer.Width(); }
  int Height() const { return Buffer.Height(); }
  void SetSize(int width, int height) { Buffer.SetSize(width, height); }
  TGLCamera* Camera() const { return Buffer.Camera; }
  void SetCamera(TGLCamera* camera) { Buffer.Camera = camera; }
};
