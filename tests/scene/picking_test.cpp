// Headless picking of tagged nodes under a pixel and in a rectangle.
#include "scene/Scene.h"

#include <gtest/gtest.h>

namespace {

// The reference view (800 x 600, 53.99 pixels per unit at z = 0) with a frame for the nodes.
struct PickScene {
  // Members are built from top to bottom, and Camera and Root3D are created inside Scene, so Scene
  // has to come first.
  TGLScene Scene;
  TGLCamera* Camera = Scene.Objects()->AddNewChild<TGLCamera>();
  TGLDummyCube* Root3D = Scene.Objects()->AddNewChild<TGLDummyCube>();
  TGLSceneBuffer Buffer;
  TGLBitmapFont Font{"FontRoman", "Times New Roman", TFontCharset::fcsAnsi, ColorMake(0, 0, 1), -43, fsItalic, -10};
  // Only the addresses serve as tags; the values are not read.
  int Owners[8] = {};

  PickScene()
  {
    InstallFontSubstitutes();
    Camera->FocalLength = 500;
    Camera->DepthOfView = 300;
    Camera->NearPlaneBias = 0.2f;
    // The camera sits at z = 70 and looks down -z, so a larger z is nearer to the viewer.
    Camera->Position = PointMake(0, 0, 70);
    Camera->SetDirection(0, 0, -1);
    // Pixel depends on both this camera and the size set next, so they have to be in place before
    // a test asks for a pixel.
    Buffer.Camera = Camera;
    Buffer.SetSize(800, 600);
  }

  // The window pixel of a scene point.
  QPoint Pixel(float x, float y, float z = 0) const
  {
    // WorldToScreen counts y from the bottom and window pixels count it from the top, hence 600 -
    // y with the height set above.
    TAffineVector s = Buffer.WorldToScreen(TAffineVector{x, y, z});
    return QPoint(qRound(s.X), qRound(600 - s.Y));
  }

  // The index must stay within the 8 owners, and two nodes of one test need different ones to be
  // told apart.
  void* Tag(int i) { return &Owners[i]; }

  // Null stands for no hit, but also for a hit on a node without a tag, so tests tag the nodes
  // they look for.
  void* PickedTag(QPoint pixel) const
  {
    TGLBaseSceneObject* hit = Buffer.GetPickedObject(pixel.x(), pixel.y());
    return hit ? hit->TagObject : nullptr;
  }

  // The position is local to Root3D, so turning or hiding that node affects the sphere as well.
  TGLSphere* Sphere(float x, float y, float z, float radius, int tag)
  {
    auto* sphere = Root3D->AddNewChild<TGLSphere>();
    sphere->Position = PointMake(x, y, z);
    sphere->Radius = radius;
    sphere->TagObject = Tag(tag);
    return sphere;
  }
};

TEST(PickingTest, ANodeUnderThePixelIsFoundByItsTag)
{
  PickScene s;
  s.Sphere(1, 1, 0, 0.1f, 0);
  EXPECT_EQ(s.PickedTag(s.Pixel(1, 1)), s.Tag(0));
  EXPECT_EQ(s.PickedTag(s.Pixel(1.05f, 1)), s.Tag(0));  // inside the 5.4-pixel disk
  // 0.2 units are 10.8 pixels from the centre, twice the radius on screen.
  EXPECT_EQ(s.PickedTag(s.Pixel(1.2f, 1)), nullptr);
}

TEST(PickingTest, HiddenAndNotPickableNodesAreNotFound)
{
  enum What { Shown, Hidden, HiddenParent, NotPickable, PickableChildOfNotPickable };
  for (What what : {Shown, Hidden, HiddenParent, NotPickable, PickableChildOfNotPickable}) {
    PickScene s;
    TGLSphere* sphere = s.Sphere(0, 0, 0, 0.5f, 1);
    if (what == Hidden)
      sphere->Visible = false;
    if (what == HiddenParent)
      s.Root3D->Visible = false;
    if (what == NotPickable)
      sphere->Pickable = false;
    if (what == PickableChildOfNotPickable)
      s.Root3D->Pickable = false;  // pickability is the node's own
    bool found = s.PickedTag(s.Pixel(0, 0)) == s.Tag(1);
    // Hiding a parent hides the child, but a parent that is not pickable leaves its child
    // pickable.
    EXPECT_EQ(found, what == Shown || what == PickableChildOfNotPickable) << what;
    // A 41 by 41 rectangle centred on the same pixel must agree with the single pick, and the
    // frame node itself must not be listed.
    EXPECT_EQ(s.Buffer.PickObjects(QRect(s.Pixel(0, 0) - QPoint(20, 20), QSize(41, 41))).size(),
              found ? 1 : 0);
  }
}

TEST(PickingTest, TheNearestNodeComesFirst)
{
  PickScene s;
  // Added as far, near, middle, so the order of adding cannot pass for the order by depth. The
  // centres are 72, 67 and 70 from the camera, giving tags 1, 2, 0.
  s.Sphere(0, 0, -2, 0.5f, 0);
  s.Sphere(0, 0, 3, 0.5f, 1);
  s.Sphere(0, 0, 0, 0.5f, 2);
  TGLPickList hits = s.Buffer.PickObjects(QRect(s.Pixel(0, 0), QSize(1, 1)));
  ASSERT_EQ(hits.size(), 3);
  EXPECT_EQ(hits[0].Object->TagObject, s.Tag(1));
  EXPECT_EQ(hits[1].Object->TagObject, s.Tag(2));
  EXPECT_EQ(hits[2].Object->TagObject, s.Tag(0));
  EXPECT_LT(hits[0].Depth, hits[1].Depth);
}

TEST(PickingTest, LinesAreHitWithinAFewPixelsOfTheirSegments)
{
  PickScene s;
  auto* lines = s.Root3D->AddNewChild<TGLLines>();
  lines->TagObject = s.Tag(0);
  lines->LineWidth = 2;
  lines->AddNode(-2, 0, 0);
  lines->AddNode(2, 0, 0);
  QPoint onLine = s.Pixel(1, 0);
  struct Case {
    int Dy;
    bool Hit;
  };
  // Offsets of up to 4 pixels hit and 6 already misses, although a line of width 2 covers only 1
  // pixel on either side. Both signs are tried.
  for (Case c : {Case{0, true}, Case{3, true}, Case{-4, true}, Case{6, false}, Case{-10, false}})
    EXPECT_EQ(s.PickedTag(onLine + QPoint(0, c.Dy)) == s.Tag(0), c.Hit) << c.Dy;
  EXPECT_EQ(s.PickedTag(s.Pixel(2.3f, 0)), nullptr);  // beyond the end
}

TEST(PickingTest, SegmentModeLeavesGapsBetweenPairsAndSplinesFollowTheirCurve)
{
  PickScene s;
  auto* segments = s.Root3D->AddNewChild<TGLLines>();
  segments->TagObject = s.Tag(0);
  segments->SplineMode = TLineSplineMode::lsmSegments;
  // The nodes pair up as -3 to -2 and 2 to 3. A joined line would also cover x = 0, which has to
  // stay empty.
  for (float x : {-3.0f, -2.0f, 2.0f, 3.0f})
    segments->AddNode(x, 0, 0);
  EXPECT_EQ(s.PickedTag(s.Pixel(-2.5f, 0)), s.Tag(0));
  EXPECT_EQ(s.PickedTag(s.Pixel(0, 0)), nullptr);

  auto* curve = s.Root3D->AddNewChild<TGLLines>();
  curve->TagObject = s.Tag(1);
  curve->SplineMode = TLineSplineMode::lsmBezierSpline;
  curve->Division = 32;
  for (TAffineVector p : {TAffineVector{0, 2, 0}, TAffineVector{1, 3, 0}, TAffineVector{2, 2, 0}})
    curve->AddNode(p);
  // At the middle the nodes weigh 1/4, 1/2 and 1/4: y = 0.5 + 1.5 + 0.5 = 2.5. The node at y = 3
  // is then 27 pixels away.
  EXPECT_EQ(s.PickedTag(s.Pixel(1, 2.5f)), s.Tag(1));  // the curve's middle
  EXPECT_EQ(s.PickedTag(s.Pixel(1, 3)), nullptr);      // the control point is off the curve
}

TEST(PickingTest, RectanglePickFindsEveryNodeInside)
{
  PickScene s;
  s.Sphere(-1, 0, 0, 0.1f, 0);
  s.Sphere(1, 0, 0, 0.1f, 1);
  s.Sphere(4, 0, 0, 0.1f, 2);
  // Window y grows downwards, so the corner with the larger scene y is the top left one. The
  // sphere at x = 4 stays outside.
  QRect rect(s.Pixel(-1.5f, 0.5f), s.Pixel(1.5f, -0.5f));
  TGLPickList hits = s.Buffer.PickObjects(rect);
  ASSERT_EQ(hits.size(), 2);
  // Both spheres have the same z, so the tags are compared without regard to order.
  QList<void*> tags{hits[0].Object->TagObject, hits[1].Object->TagObject};
  EXPECT_TRUE(tags.contains(s.Tag(0)));
  EXPECT_TRUE(tags.contains(s.Tag(1)));
  // A reversed rectangle is the same rectangle.
  EXPECT_EQ(s.Buffer.PickObjects(QRect(rect.bottomRight(), rect.topLeft())).size(), 2);
}

TEST(PickingTest, SolidsAreHitInsideTheirProjectedShape)
{
  PickScene s;
  auto* ring = s.Root3D->AddNewChild<TGLDisk>();
  ring->TagObject = s.Tag(0);
  ring->InnerRadius = 1;
  ring->OuterRadius = 2;
  ring->StartAngle = 0;
  ring->SweepAngle = 90;  // from up (y) towards x: the quarter x > 0, y > 0
  ring->Slices = 30;
  // (1.06, 1.06) is 1.5 from the centre, halfway between the radii, and 45 degrees into the sweep.
  // The next point is only 0.71 out, and the third is 1.5 out but on the other side of up.
  EXPECT_EQ(s.PickedTag(s.Pixel(1.06f, 1.06f)), s.Tag(0));
  EXPECT_EQ(s.PickedTag(s.Pixel(0.5f, 0.5f)), nullptr);    // in the hole
  EXPECT_EQ(s.PickedTag(s.Pixel(-1.06f, 1.06f)), nullptr);  // outside the sweep

  auto* cube = s.Root3D->AddNewChild<TGLCube>();
  cube->TagObject = s.Tag(1);
  cube->Position = PointMake(-4, -2, 0);
  // Turned 45 degrees about y, the outline gets wider by a factor of 1.41 but no taller. So 0.65
  // from the centre hits sideways and misses downwards.
  cube->SetTurnAngle(45);
  EXPECT_EQ(s.PickedTag(s.Pixel(-4, -2)), s.Tag(1));
  EXPECT_EQ(s.PickedTag(s.Pixel(-4.65f, -2)), s.Tag(1));  // a corner turned towards x
  EXPECT_EQ(s.PickedTag(s.Pixel(-4, -2.65f)), nullptr);

  // A wire frame is hit on its edges only.
  auto* frame = s.Root3D->AddNewChild<TGLCube>();
  frame->TagObject = s.Tag(2);
  frame->Position = PointMake(4, -2, 0);
  // A side of 2 puts the upright edges near x = 3 and x = 5. The point at 4.5 is inside the face,
  // about 27 pixels from the edge.
  frame->CubeWidth = frame->CubeHeight = frame->CubeDepth = 2;
  frame->Material.PolygonMode = TPolygonMode::pmLines;
  EXPECT_EQ(s.PickedTag(s.Pixel(5, -2)), s.Tag(2));
  EXPECT_EQ(s.PickedTag(s.Pixel(4.5f, -2)), nullptr);
}

TEST(PickingTest, TextsAreHitInTheirBoxesAndSpritesNever)
{
  PickScene s;
  auto* hud = s.Root3D->AddNewChild<TGLHUDText>();
  hud->TagObject = s.Tag(0);
  hud->BitmapFont = &s.Font;
  hud->Text = "Panel";
  hud->Position = PointMake(20, 40, 0);  // window pixels; tlTop hangs the text below
  // This is 10 pixels right of and below the position, inside the text box; the next point is 5
  // pixels above its top.
  EXPECT_EQ(s.PickedTag(QPoint(30, 50)), s.Tag(0));
  EXPECT_EQ(s.PickedTag(QPoint(30, 35)), nullptr);

  auto* label = s.Root3D->AddNewChild<TGLAbsoluteHUDText>();
  label->TagObject = s.Tag(1);
  label->BitmapFont = &s.Font;
  label->Text = "A";
  label->Layout = TGLTextLayout::tlBottom;  // above and to the right of its anchor
  label->Position = PointMake(-3, -3, 0);
  // The anchor is a scene point, but the text box is measured in pixels from it, so the offsets
  // below are pixels.
  QPoint anchor = s.Pixel(-3, -3);
  EXPECT_EQ(s.PickedTag(anchor + QPoint(8, -10)), s.Tag(1));
  EXPECT_EQ(s.PickedTag(anchor + QPoint(8, 10)), nullptr);

  auto* sprite = s.Root3D->AddNewChild<TGLHUDSprite>();
  sprite->TagObject = s.Tag(2);
  sprite->Position = PointMake(600, 100, 0);
  sprite->Width = sprite->Height = 50;
  // The sprite is visible and tagged, and still its own position gives no hit.
  EXPECT_EQ(s.PickedTag(QPoint(600, 100)), nullptr);
}

TEST(PickingTest, ARotatedFrameMovesWhatIsPicked)
{
  PickScene s;
  s.Root3D->SetTurnAngle(90);  // local z is scene x: a node at local z 2 sits at scene x 2
  s.Sphere(0, 0, 2, 0.2f, 0);
  EXPECT_EQ(s.PickedTag(s.Pixel(2, 0)), s.Tag(0));
  // A pick that ignored the parent's turn would see the sphere here, straight down the view axis.
  EXPECT_EQ(s.PickedTag(s.Pixel(0, 0)), nullptr);
}

}  // namespace
