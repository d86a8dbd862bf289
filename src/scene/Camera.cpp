/*
 * Turns a camera and a viewport size into view and projection matrices, and uses them to carry
 * points between the scene and the window. PixelsPerUnitAtDepthOne sets the scale for both
 * ProjectionMatrix and ScreenToVector, so rays agree with the projected picture. The matrices are
 * computed afresh on each call, so a moved camera needs no notification. Screen y grows upwards in
 * these conversions; picking is left to the Picker.
 */
#include "scene/Camera.h"

#include "scene/Picking.h"

#include <algorithm>
#include <cmath>

namespace {

// The screen's logical resolution in the camera rule.
constexpr float ScreenDpi = 96;

float NearPlane(const TGLCamera& camera)
{
  float nearPlane = camera.NearPlaneBias / 2;
  return nearPlane > 0 ? nearPlane : 0.1f;
}

}  // namespace

float TGLCamera::PixelsPerUnitAtDepthOne() const
{
  // Millimetres become inches and then pixels, doubled: a FocalLength of 50 gives 2 * 50 * 96 /
  // 25.4, about 378 pixels. It must not be 0, as callers divide by the result.
  return 2 * FocalLength * ScreenDpi / 25.4f;
}

TGLSceneBuffer::TGLSceneBuffer() : Picker(std::make_shared<TGLGeometricPicker>()) {}
TGLSceneBuffer::~TGLSceneBuffer() = default;

void TGLSceneBuffer::SetSize(int width, int height)
{
  // At least 1, since the conversions divide by both sizes.
  ViewWidth = std::max(width, 1);
  ViewHeight = std::max(height, 1);
}

TMatrix4f TGLSceneBuffer::ViewMatrix() const
{
  TMatrix4f view;
  if (!Camera)
    return view;
  TAffineVector eye = Camera->AbsolutePosition().Affine();
  TAffineVector direction = Camera->AbsoluteDirection().Affine();
  TAffineVector up = Camera->AbsoluteUp().Affine();
  view.lookAt(ToQt(eye), ToQt(eye + direction), ToQt(up));
  return view;
}

TMatrix4f TGLSceneBuffer::ProjectionMatrix() const
{
  TMatrix4f projection;
  if (!Camera)
    return projection;
  const float k = Camera->PixelsPerUnitAtDepthOne();
  const float nearPlane = NearPlane(*Camera);
  const float farPlane = std::max(Camera->DepthOfView, nearPlane * 2);
  // Half the extent seen at depth 1, so a larger window shows more of the scene at the same scale.
  const float halfWidth = ViewWidth / (2 * k);
  const float halfHeight = ViewHeight / (2 * k);
  switch (Camera->CameraStyle) {
  case TGLCameraStyle::csPerspective:
    projection.frustum(-halfWidth * nearPlane, halfWidth * nearPlane, -halfHeight * nearPlane,
                       halfHeight * nearPlane, nearPlane, farPlane);
    break;
  // A depth d maps to 1 - 2 * nearPlane / d: the near plane gives -1, ten times that depth 0.8,
  // and no finite depth reaches 1.
  case TGLCameraStyle::csInfinitePerspective:
    // The frustum with its far plane at infinity.
    projection = TMatrix4f(1 / halfWidth, 0, 0, 0,
                           0, 1 / halfHeight, 0, 0,
                           0, 0, -1, -2 * nearPlane,
                           0, 0, -1, 0);
    break;
  case TGLCameraStyle::csOrthogonal: {
    // The scale the perspective shows at the camera's distance from the scene origin.
    float distance = std::max(VectorLength(Camera->AbsolutePosition().Affine()), 1.0f);
    projection.ortho(-halfWidth * distance, halfWidth * distance, -halfHeight * distance, halfHeight * distance,
                     nearPlane, farPlane);
    break;
  }
  }
  return projection;
}

TMatrix4f TGLSceneBuffer::ViewProjectionMatrix() const
{
  return ProjectionMatrix() * ViewMatrix();
}

TAffineVector TGLSceneBuffer::WorldToScreen(const TAffineVector& p) const
{
  const TVector4f clip = VectorTransform(ViewProjectionMatrix(), PointMake(p));
  // In the plane of the eye there is nothing to divide by; depth -1 marks such points and those
  // behind.
  if (clip.W == 0)
    return {ViewWidth / 2.0f, ViewHeight / 2.0f, -1};
  return {(clip.X / clip.W + 1) * ViewWidth / 2, (clip.Y / clip.W + 1) * ViewHeight / 2,
          clip.W > 0 ? (clip.Z / clip.W + 1) / 2 : -1};
}

TVector4f TGLSceneBuffer::WorldToScreen(const TVector4f& p) const
{
  return VectorMake(WorldToScreen(p.Affine()), 1);
}

TVector4f TGLSceneBuffer::ScreenToWorld(const TAffineVector& screen) const
{
  const TVector4f ndc{2 * screen.X / ViewWidth - 1, 2 * screen.Y / ViewHeight - 1, 2 * screen.Z - 1, 1};
  TVector4f world = VectorTransform(ViewProjectionMatrix().inverted(), ndc);
  // Screen depth 1 under the infinite projection lies at infinity with W 0, and is then left
  // undivided.
  if (world.W != 0)
    world = world * (1 / world.W);
  world.W = 1;
  return world;
}

TVector4f TGLSceneBuffer::ScreenToVector(const TAffineVector& screen) const
{
  if (!Camera)
    return VectorMake(0, 0, -1);
  if (Camera->CameraStyle == TGLCameraStyle::csOrthogonal)
    return Camera->AbsoluteDirection();
  const float k = Camera->PixelsPerUnitAtDepthOne();
  // Depth 1 in front of the eye, where k pixels make one unit; W 0 keeps the camera's position out
  // of it.
  const TVector4f eyeDirection{(screen.X - ViewWidth / 2.0f) / k, (screen.Y - ViewHeight / 2.0f) / k, -1, 0};
  TVector4f world = VectorTransform(ViewMatrix().inverted(), eyeDirection);
  world.W = 0;
  return VectorNormalize(world);
}

float TGLSceneBuffer::DepthOf(const TAffineVector& p) const
{
  return -VectorTransform(ViewMatrix(), PointMake(p)).Z;
}

TGLBaseSceneObject* TGLSceneBuffer::GetPickedObject(int x, int y) const
{
  const TGLPickList hits = PickObjects(QRect(x, y, 1, 1));
  return hits.isEmpty() ? nullptr : hits.first().Object;
}

TGLPickList TGLSceneBuffer::PickObjects(const QRect& windowRect) const
{
  return Picker && Camera ? Picker->Pick(*this, windowRect) : TGLPickList();
}

void TGLSceneBuffer::SetPicker(std::shared_ptr<TGLPicker> picker)
{
  // A null picker brings back the constructor's geometric default instead of switching picking
  // off.
  Picker = picker ? std::move(picker) : std::make_shared<TGLGeometricPicker>();
}
