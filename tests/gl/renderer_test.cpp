// The board renderer: the small scene, the projection shared with the conversions and picking,
// blending order, lights, materials, the overlay hook and window texts.
#include "board_fixture.h"

#include <QPainter>

#include <cmath>

namespace {

using RendererTest = BoardTest;

TGLSphere* AddSphere(TGLBaseSceneObject* parent, const TAffineVector& at, float radius, const TVector4f& color)
{
  TGLSphere* sphere = parent->AddNewChild<TGLSphere>();
  sphere->Position = PointMake(at);
  sphere->Radius = radius;
  sphere->Material.FrontProperties.Diffuse = color;
  return sphere;
}

TGLDisk* AddDisk(TGLBaseSceneObject* parent, const TAffineVector& at, float radius, const TVector4f& color)
{
  TGLDisk* disk = parent->AddNewChild<TGLDisk>();
  disk->Position = PointMake(at);
  disk->OuterRadius = radius;
  disk->Slices = 48;
  disk->Material.FrontProperties.Diffuse = color;
  disk->Material.BackEqualsFront();
  disk->Material.FaceCulling = TFaceCulling::fcNoCull;
  if (color.W < 1)
    disk->Material.BlendingMode = TBlendingMode::bmTransparency;
  return disk;
}

TEST_F(RendererTest, DrawsTheSmallSceneWhereTheConversionsSay)
{
  AddSphere(Root3D(), {-2.5f, 1.5f, 0}, 0.6f, ColorMake(1, 0, 0));

  // A dashed black line, $00FF: 8 pixels off, 8 on.
  TGLLines* dashed = Root3D()->AddNewChild<TGLLines>();
  dashed->LineColor = ColorMake(0, 0, 0);
  dashed->LineWidth = 2;
  dashed->LinePattern = 0x00FF;
  dashed->AddNode(-3.5f, -2.2f, 0);
  dashed->AddNode(3.5f, -2.2f, 0);

  // A solid blue line behind a translucent green disk.
  TGLLines* behind = Root3D()->AddNewChild<TGLLines>();
  behind->LineColor = ColorMake(0, 0, 1);
  behind->LineWidth = 6;
  behind->AddNode(0.5f, 1.5f, -1);
  behind->AddNode(3.8f, 1.5f, -1);
  AddDisk(Root3D(), {2.5f, 1.2f, 0}, 0.9f, ColorMake(0, 1, 0, 0.5f));

  // "三维" in red at a window position.
  TGLHUDText* hud = Root3D()->AddNewChild<TGLHUDText>();
  hud->BitmapFont = Services.FontTextSONG;
  hud->Text = QString::fromUtf8("三维");
  hud->ModulateColor = ColorMake(1, 0, 0);
  hud->Position = PointMake(12, 10, 0);
  hud->Scale = {0.75f, 0.75f, 1};

  // A flat blue text lying in z = 0, one font pixel 1/50 unit, centred on its place.
  TGLFlatText* flat = Root3D()->AddNewChild<TGLFlatText>();
  flat->BitmapFont = Services.FontRoman;
  flat->Text = "AB";
  flat->ModulateColor = ColorMake(0, 0, 1);
  flat->Layout = TGLTextLayout::tlCenter;
  flat->Alignment = TAlignment::taCenter;
  flat->Position = PointMake(-1, -0.6f, 0);
  flat->Scale = {0.02f, 0.02f, 1};

  // A sprite from the material library, 64 x 64 window pixels.
  Services.GLMaterialLibrary1->AddTextureMaterial("Quadrants", QuadrantImage());
  TGLHUDSprite* sprite = Root3D()->AddNewChild<TGLHUDSprite>();
  sprite->Material.MaterialLibrary = Services.GLMaterialLibrary1;
  sprite->Material.LibMaterialName = "Quadrants";
  sprite->Width = 64;
  sprite->Height = 64;
  sprite->Position = PointMake(ViewWidth - 50, 50, 0);

  const QImage image = Render();
  Save(image, "renderer_scene.png");
  ASSERT_EQ(image.size(), QSize(ViewWidth, ViewHeight));
  EXPECT_TRUE(ColorNear(image, QPoint(ViewWidth / 2, ViewHeight / 2 - 40), 255, 255, 255, 0));

  // The sphere: lit red at its centre, its rim where the analytic projection puts it.
  const QPoint centre = PixelOf({-2.5f, 1.5f, 0});
  EXPECT_TRUE(ColorNear(image, centre, LitHeadOn(1), LitHeadOn(0), LitHeadOn(0)));
  const int radius = int(0.6f * PixelsPerUnit());
  EXPECT_NE(image.pixel(centre + QPoint(radius - 2, 0)), qRgb(255, 255, 255));
  EXPECT_EQ(image.pixel(centre + QPoint(radius + 2, 0)), qRgb(255, 255, 255));
  EXPECT_EQ(image.pixel(centre - QPoint(0, radius + 2)), qRgb(255, 255, 255));

  // The dashes: along the line, dark runs and white gaps of 8 pixels each.
  const QPoint from = PixelOf({-3.5f, -2.2f, 0}), to = PixelOf({3.5f, -2.2f, 0});
  QString pattern;
  for (int x = from.x() + 1; x < to.x() - 1; ++x)
    pattern += qGray(image.pixel(x, from.y())) < 128 ? '#' : '.';
  EXPECT_NEAR(pattern.count('#'), pattern.count('.'), pattern.size() / 8) << pattern.toStdString();
  for (const QString& run : pattern.split('.', Qt::SkipEmptyParts).mid(1, 4))
    EXPECT_NEAR(run.size(), 8, 1) << pattern.toStdString();
  for (const QString& gap : pattern.split('#', Qt::SkipEmptyParts).mid(1, 4))
    EXPECT_NEAR(gap.size(), 8, 1) << pattern.toStdString();

  // The disk blends half and half: over the background and over the blue line behind it.
  const int green = LitHeadOn(1), other = LitHeadOn(0);
  EXPECT_TRUE(ColorNear(image, PixelOf({2.5f, 0.7f, 0}), (other + 255) / 2, (green + 255) / 2, (other + 255) / 2));
  EXPECT_TRUE(ColorNear(image, PixelOf({2.5f, 1.5f, -1}), other / 2, green / 2, (other + 255) / 2));
  EXPECT_TRUE(ColorNear(image, PixelOf({3.75f, 1.5f, -1}), 0, 0, 255, 0));

  // "三维": red pixels in its box, none beside it.
  const QRect hudBox = hud->TextRectAt(QPointF(12, 10)).toAlignedRect();
  EXPECT_GT(CountNear(image, hudBox, QColor(255, 0, 0), 60), hudBox.width() * hudBox.height() / 20);
  EXPECT_EQ(CountInked(image, hudBox.translated(hudBox.width() + 4, 0)), 0);

  // The flat text: blue in the box its font gives, turned into the scene around its place.
  const QRectF local = flat->TextRectAt(QPointF(0, 0), 1, 1);
  const QPoint halfSize(int(local.width() * 0.02f * PixelsPerUnit() / 2), int(local.height() * 0.02f * PixelsPerUnit() / 2));
  const QPoint anchor = PixelOf({-1, -0.6f, 0});
  const QRect flatBox(anchor - halfSize, anchor + halfSize);
  EXPECT_GT(CountNear(image, flatBox, QColor(0, 0, 255), 90), 30);
  EXPECT_EQ(CountInked(image, flatBox.translated(0, flatBox.height() + 4)), 0);

  // The sprite's quadrants in place: the image's top row at the top.
  const QPoint s(ViewWidth - 50, 50);
  EXPECT_TRUE(ColorNear(image, s + QPoint(-16, -16), 255, 0, 0, 2));
  EXPECT_TRUE(ColorNear(image, s + QPoint(16, -16), 0, 255, 0, 2));
  EXPECT_TRUE(ColorNear(image, s + QPoint(-16, 16), 0, 0, 255, 2));
  EXPECT_TRUE(ColorNear(image, s + QPoint(16, 16), 255, 255, 0, 2));
  EXPECT_TRUE(ColorNear(image, s + QPoint(0, 40), 255, 255, 255, 0));
}

TEST_F(RendererTest, DrawingAndPickingAgreeInEveryViewAndCameraStyle)
{
  // The model turned and tilted in front of the camera, as the view buttons do.
  Services.GLDummyWei->RotateAbsolute({1, 0, 0}, 35);
  Services.GLDummyJin->SetTurnAngle(20);
  const TAffineVector places[] = {{-2, 1, 0.5f}, {1.5f, -1, -1}, {0.5f, 1.5f, 2}};
  QList<TGLSphere*> spheres;
  for (const TAffineVector& p : places)
    spheres.append(AddSphere(Root3D(), p, 0.15f, ColorMake(1, 0, 0)));
  for (TGLCameraStyle style :
       {TGLCameraStyle::csInfinitePerspective, TGLCameraStyle::csPerspective, TGLCameraStyle::csOrthogonal}) {
    Services.GLCamera1->CameraStyle = style;
    const QImage image = Render();
    for (TGLSphere* sphere : spheres) {
      const QPoint at = PixelOf(sphere->AbsolutePosition().Affine());
      const QColor c = image.pixelColor(at);
      EXPECT_TRUE(c.red() > 200 && c.green() < 80 && c.blue() < 80)
          << "style " << int(style) << " at (" << at.x() << ", " << at.y() << "): " << c.name().toStdString();
      EXPECT_EQ(Buffer().GetPickedObject(at.x(), at.y()), sphere) << "style " << int(style);
    }
  }
}

TEST_F(RendererTest, TranslucentNodesBlendFromFarToNearWhateverTheirOrder)
{
  // The near green disk comes first in the tree, the far red one after it.
  AddDisk(Root3D(), {0, 0, 0}, 1, ColorMake(0, 1, 0, 0.5f));
  AddDisk(Root3D(), {0.8f, 0, -2}, 1, ColorMake(1, 0, 0, 0.5f));
  const QImage image = Render();
  // Red over white, then green over that.
  const int lit = LitHeadOn(1), dark = LitHeadOn(0);
  const int r = (dark + (lit + 255) / 2) / 2, g = (lit + (dark + 255) / 2) / 2, b = (dark + (dark + 255) / 2) / 2;
  EXPECT_TRUE(ColorNear(image, PixelOf({0.5f, 0, 0}), r, g, b));
}

TEST_F(RendererTest, HiddenNodesHideTheirSubtrees)
{
  TGLDummyCube* hidden = Root3D()->AddNewChild<TGLDummyCube>();
  hidden->Visible = false;
  AddSphere(hidden, {-1, 0, 0}, 0.4f, ColorMake(1, 0, 0));
  AddSphere(Root3D(), {1, 0, 0}, 0.4f, ColorMake(1, 0, 0));
  const QImage image = Render();
  EXPECT_TRUE(ColorNear(image, PixelOf({-1, 0, 0}), 255, 255, 255, 0));
  EXPECT_TRUE(ColorNear(image, PixelOf({1, 0, 0}), LitHeadOn(1), LitHeadOn(0), LitHeadOn(0)));
}

TEST_F(RendererTest, TheTwoParallelLightsOfTheMainWindow)
{
  TGLDisk* disk = AddDisk(Root3D(), {0, 0, 0}, 1, ColorMake(0.4f, 0.4f, 0.4f));
  const QPoint centre = PixelOf({0, 0, 0});
  // Global ambient 0.2 and the lights' ambient on the material's ambient 0.2, the lights'
  // diffuse on 0.4; the camera's light gives 0.3 and 0.95, the other 0.1 and 0.7.
  struct Case {
    bool First, Second;
    float Expected;
  };
  for (Case c : {Case{true, true, 0.04f + 0.08f + 1.65f * 0.4f}, Case{true, false, 0.04f + 0.06f + 0.95f * 0.4f},
                 Case{false, true, 0.04f + 0.02f + 0.7f * 0.4f}}) {
    Services.GLLightSource1->Shining = c.First;
    Services.GLLightSource2->Shining = c.Second;
    const int grey = int(std::lround(c.Expected * 255));
    EXPECT_TRUE(ColorNear(Render(), centre, grey, grey, grey, 3)) << c.First << c.Second;
  }
  // Only the second light shines specular.
  Services.GLLightSource1->Shining = true;
  Services.GLLightSource2->Shining = true;
  disk->Material.FrontProperties.Specular = ColorMake(0.2f, 0.2f, 0.2f);
  disk->Material.FrontProperties.Shininess = 10;
  const int lit = int(std::lround((0.78f + 0.85f * 0.2f) * 255));
  EXPECT_TRUE(ColorNear(Render(), centre, lit, lit, lit, 3));
}

TEST_F(RendererTest, FacesTurnedAwayShowTheirBackMaterialOrAreCulled)
{
  TGLDisk* twoSided = AddDisk(Root3D(), {-1.5f, 0, 0}, 0.8f, ColorMake(1, 0, 0));
  twoSided->Material.BackProperties.Diffuse = ColorMake(0, 0, 1);
  TGLDisk* culled = AddDisk(Root3D(), {1.5f, 0, 0}, 0.8f, ColorMake(1, 0, 0));
  culled->Material.FaceCulling = TFaceCulling::fcBufferDefault;

  QImage image = Render();
  EXPECT_TRUE(ColorNear(image, PixelOf({-1.5f, 0, 0}), LitHeadOn(1), LitHeadOn(0), LitHeadOn(0)));
  EXPECT_TRUE(ColorNear(image, PixelOf({1.5f, 0, 0}), LitHeadOn(1), LitHeadOn(0), LitHeadOn(0)));

  for (TGLDisk* disk : {twoSided, culled})
    disk->SetDirection(0, 0, -1);
  image = Render();
  EXPECT_TRUE(ColorNear(image, PixelOf({-1.5f, 0, 0}), LitHeadOn(0), LitHeadOn(0), LitHeadOn(1)));
  EXPECT_TRUE(ColorNear(image, PixelOf({1.5f, 0, 0}), 255, 255, 255, 0));
}

TEST_F(RendererTest, TheOverlayHookPaintsOverTheSceneInWindowPixels)
{
  AddSphere(Root3D(), {0, 0, 0}, 1, ColorMake(0, 0, 1));
  QSize canvas;
  Services.GLDirectOpenGL1->OnRender = [&](QPainter& painter, const TGLSceneBuffer& buffer) {
    canvas = QSize(buffer.Width(), buffer.Height());
    painter.fillRect(QRect(ViewWidth / 2 - 5, ViewHeight / 2 - 5, 10, 10), QColor(255, 0, 255));
    painter.fillRect(QRect(0, 0, 6, 4), QColor(255, 0, 255));
  };
  const QImage image = Render();
  EXPECT_EQ(canvas, QSize(ViewWidth, ViewHeight));
  EXPECT_TRUE(ColorNear(image, QPoint(ViewWidth / 2, ViewHeight / 2), 255, 0, 255, 0));
  EXPECT_TRUE(ColorNear(image, QPoint(5, 3), 255, 0, 255, 0));
  EXPECT_TRUE(ColorNear(image, QPoint(6, 4), 255, 255, 255, 0));
  // The scene is still there round it.
  EXPECT_TRUE(ColorNear(image, QPoint(ViewWidth / 2 + 12, ViewHeight / 2), LitHeadOn(0), LitHeadOn(0), LitHeadOn(1), 12));
  // What the painter leaves does not spoil the next frames.
  EXPECT_EQ(Render(), image);
  EXPECT_EQ(Render(), image);
}

TEST_F(RendererTest, AbsoluteTextsFollowTheirPointAndHideBehindTheCamera)
{
  TGLAbsoluteHUDText* label = Root3D()->AddNewChild<TGLAbsoluteHUDText>();
  label->BitmapFont = Services.FontRoman;
  label->Text = "A";
  label->ModulateColor = ColorMake(0, 0, 0);
  label->Layout = TGLTextLayout::tlBottom;
  label->Position = PointMake(1, 1, 0);

  // Standing above and right of the anchor, its box where the text's own box says.
  QImage image = Render();
  const QPoint anchor = PixelOf({1, 1, 0});
  const QRect box = label->TextRectAt(anchor).toAlignedRect();
  EXPECT_GT(CountInked(image, box), 40);
  EXPECT_EQ(CountInked(image, image.rect()), CountInked(image, box.adjusted(-8, -2, 8, 2)));  // italic overhang

  // Behind the camera nothing shows.
  label->Position = PointMake(1, 1, 80);
  image = Render();
  EXPECT_EQ(CountInked(image, image.rect()), 0);
}

}  // namespace
