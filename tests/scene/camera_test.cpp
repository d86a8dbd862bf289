// Camera rule and conversions of the viewer buffer.
#include "scene/Camera.h"

#include <gtest/gtest.h>

namespace {

// A scene with the reference camera: at (0, 0, 70), looking along -z, focal length 500.
struct ReferenceView {
  // Members are initialised in this order, and Camera takes its node from Scene, so Scene has to
  // stay first.
  TGLScene Scene;
  TGLCamera* Camera = Scene.Objects()->AddNewChild<TGLCamera>();
  TGLSceneBuffer Buffer;

  explicit ReferenceView(int width = 800, int height = 600, TGLCameraStyle style = TGLCameraStyle::csInfinitePerspective)
  {
    Camera->FocalLength = 500;
    Camera->DepthOfView = 300;
    Camera->NearPlaneBias = 0.2f;
    Camera->CameraStyle = style;
    Camera->Position = PointMake(0, 0, 70);
    Camera->SetDirection(0, 0, -1);
    Buffer.Camera = Camera;
    Buffer.SetSize(width, height);
  }

  // Measured at the origin along x, in the plane z = 0, which is 70 units from the reference
  // camera. Using both screen axes keeps the result right if x does not map to a horizontal line.
  float PixelScale() const
  {
    TAffineVector a = Buffer.WorldToScreen(TAffineVector{0, 0, 0});
    TAffineVector b = Buffer.WorldToScreen(TAffineVector{1, 0, 0});
    return std::hypot(b.X - a.X, b.Y - a.Y);
  }

  // Distance from p to the view ray through its own screen image.
  float RayMiss(const TAffineVector& p) const
  {
    // The part of toPoint along the ray is removed and the length of the rest is the miss. With
    // toPoint (3, 0, -70) and ray (0, 0, -1) the dot product is 70, the rest is (3, 0, 0) and the
    // miss is 3. This holds only while ScreenToVector gives a vector of length 1.
    TAffineVector screen = Buffer.WorldToScreen(p);
    TAffineVector ray = Buffer.ScreenToVector(screen).Affine();
    TAffineVector eye = Camera->AbsolutePosition().Affine();
    TAffineVector toPoint = p - eye;
    return VectorLength(toPoint - ray * VectorDot(toPoint, ray));
  }
};

TEST(CameraTest, ReferenceZoomIs54PixelsPerUnitWhateverTheViewportSize)
{
  struct Case {
    int Width, Height;
    TGLCameraStyle Style;
  };
  // Each style is tried at two sizes. A larger viewport shows more of the scene and does not
  // magnify it.
  for (Case c : {Case{800, 600, TGLCameraStyle::csInfinitePerspective}, Case{800, 600, TGLCameraStyle::csPerspective},
                 Case{320, 900, TGLCameraStyle::csInfinitePerspective}, Case{1920, 1080, TGLCameraStyle::csPerspective}}) {
    ReferenceView view(c.Width, c.Height, c.Style);
    EXPECT_NEAR(view.PixelScale(), 53.99, 0.01) << c.Width << "x" << c.Height;
  }
}

TEST(CameraTest, PixelScaleFollowsFocalLengthAndDistance)
{
  ReferenceView view;
  view.Camera->FocalLength = 1000;
  EXPECT_NEAR(view.PixelScale(), 2 * 53.99, 0.02);
  // The focal length goes back first so that only the distance differs. Scale goes with focal
  // length over distance, and 1000 / 70 equals 500 / 35, so both changes double it.
  view.Camera->FocalLength = 500;
  view.Camera->Position = PointMake(0, 0, 35);
  EXPECT_NEAR(view.PixelScale(), 2 * 53.99, 0.02);
}

TEST(CameraTest, ViewCentreAndAxesOfTheScreen)
{
  ReferenceView view;
  TAffineVector origin = view.Buffer.WorldToScreen(TAffineVector{0, 0, 0});
  // The camera looks straight at the origin, so it lands on half of 800 by 600. The depth between
  // 0 and 1 puts it between the near and far planes.
  EXPECT_NEAR(origin.X, 400, 1e-3);
  EXPECT_NEAR(origin.Y, 300, 1e-3);
  EXPECT_GT(origin.Z, 0);
  EXPECT_LT(origin.Z, 1);
  // x to the right, y upwards (the scene library's screen counts y up).
  TAffineVector p = view.Buffer.WorldToScreen(TAffineVector{1, 2, 0});
  EXPECT_NEAR(p.X - 400, 53.99, 0.01);
  EXPECT_NEAR(p.Y - 300, 2 * 53.99, 0.02);
}

TEST(CameraTest, AScenePointLiesOnTheViewRayThroughItsScreenImage)
{
  // The camera is moved off the axis without being turned, so the origin is no longer in the
  // middle of the screen. The points lie at, before and behind the plane z = 0, because an error
  // in the ray's direction grows with distance.
  for (float cameraX : {0.0f, 4.5f}) {
    ReferenceView view;
    view.Camera->Position = PointMake(cameraX, -2, 70);
    for (TAffineVector p : {TAffineVector{0, 0, 0}, TAffineVector{3.5f, -2.25f, 0}, TAffineVector{-6, 4, 5},
                            TAffineVector{2, 1, -20}})
      EXPECT_LT(view.RayMiss(p), 1e-3) << p.X << "," << p.Y << "," << p.Z;
  }
}

TEST(CameraTest, TheRayOfATurnedCameraStillMeetsThePoint)
{
  ReferenceView view;
  view.Camera->Position = PointMake(20, 30, 40);
  // The direction is the negated position, so the camera looks at the origin and the origin must
  // stay on the centre column. It need not have length 1, nor be at right angles to the up vector
  // set next.
  view.Camera->SetDirection(VectorMake(-20, -30, -40));
  view.Camera->SetUp(0, 1, 0);
  EXPECT_NEAR(view.Buffer.WorldToScreen(TAffineVector{0, 0, 0}).X, 400, 1e-2);
  for (TAffineVector p : {TAffineVector{1, 2, 3}, TAffineVector{-4, 0, 2}})
    EXPECT_LT(view.RayMiss(p), 1e-3);
}

TEST(CameraTest, ScreenToWorldUndoesWorldToScreen)
{
  ReferenceView view(800, 600, TGLCameraStyle::csPerspective);
  for (TAffineVector p : {TAffineVector{1, 2, 3}, TAffineVector{-5, 3, -10}}) {
    TVector4f back = view.Buffer.ScreenToWorld(view.Buffer.WorldToScreen(p));
    // The tolerance is wider than in the other tests because perspective depth is not linear: far
    // from the camera a small rounding error in the screen's Z becomes a larger one in the scene.
    EXPECT_NEAR(back.X, p.X, 2e-2);
    EXPECT_NEAR(back.Y, p.Y, 2e-2);
    EXPECT_NEAR(back.Z, p.Z, 2e-2);
    EXPECT_EQ(back.W, 1);
  }
}

TEST(CameraTest, AConversionRightAfterACameraChangeUsesTheNewCamera)
{
  ReferenceView view;
  // This first conversion matters: anything the buffer keeps from it belongs to the old camera
  // position.
  float before = view.Buffer.WorldToScreen(TAffineVector{0, 0, 0}).X;
  // The coordinate is written directly and the buffer is not told. Moving the camera one unit to
  // the right moves the image 53.99 pixels to the left.
  view.Camera->Position.X = 1;
  float after = view.Buffer.WorldToScreen(TAffineVector{0, 0, 0}).X;
  EXPECT_NEAR(before - after, 53.99, 0.01);
}

TEST(CameraTest, NodeTransformsTakePartInTheProjection)
{
  ReferenceView view;
  TGLDummyCube* frame = view.Scene.Objects()->AddNewChild<TGLDummyCube>();
  frame->Position = PointMake(2, 0, 0);
  // The node stands at x = 2 and the point at 1 within it, so the scene point is x = 3 and appears
  // 3 * 53.99, about 162 pixels, right of the centre.
  TAffineVector seen = view.Buffer.WorldToScreen(frame->LocalToAbsolute(PointMake(1, 0, 0)).Affine());
  EXPECT_NEAR(seen.X - 400, 3 * 53.99, 0.03);
}

TEST(CameraTest, APointBehindTheCameraHasNoDepthInRange)
{
  ReferenceView view;
  // The camera is at z = 70 and looks along -z, so this point is 30 units behind it. The check
  // below is a negated range, so a depth under 0, over 1 or not a number is accepted.
  float z = view.Buffer.WorldToScreen(TAffineVector{0, 0, 100}).Z;
  EXPECT_FALSE(z >= 0 && z <= 1);
  // DepthOf answers in scene units and not in the 0 to 1 of the screen's Z: from 70 down to 0 is
  // 70.
  EXPECT_NEAR(view.Buffer.DepthOf({0, 0, 0}), 70, 1e-4);
}

}  // namespace
