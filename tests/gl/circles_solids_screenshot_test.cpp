// Circles and solids drawn by the board renderer under a virtual display, read back by pixels: a
// translucent sector fill under its outline in plane mode, a cube in space mode with its
// selection frame, and a solid of revolution in space mode.
#include "board_fixture.h"

#include "model/Page.h"
#include "model/kinds/circles.h"
#include "model/kinds/revolution.h"
#include "model/kinds/solids.h"

#include <cmath>
#include <numbers>

namespace {

class CirclesSolidsScreenshotTest : public PageBoardTest {};

// The point at angle Degrees (from +y towards +x) and radius Radius about the origin of z = 0.
TAffineVector AtAngle(double Degrees, float Radius)
{
  const double A = Degrees * std::numbers::pi / 180;
  return {static_cast<float>(Radius * std::sin(A)), static_cast<float>(Radius * std::cos(A)), 0};
}

bool Dark(const QImage& Image, QPoint At) { return qGray(Image.pixel(At)) < 100; }

}  // namespace

TEST_F(CirclesSolidsScreenshotTest, TranslucentSectorFillLiesUnderItsOutline)
{
  auto* C = static_cast<TDCircle*>(Page.AddObject(new TDCircle()));
  C->R = 2;
  C->CenterAngStr = QStringLiteral("90");
  C->StarAngStr = QStringLiteral("0");
  C->BrushStyle = bsFilled;
  C->BrushColor = 0xFF0000;  // blue
  C->SetAlpha(0.5f);
  C->PenWidth = 3;
  Passes();
  const QImage Image = Render();
  Save(Image, "circles_sector.png");

  // Inside the quarter from +y to +x: blue, half over the white background.
  const int Lit = (LitHeadOn(1) + 255) / 2, Unlit = (LitHeadOn(0) + 255) / 2;
  for (double Angle : {15.0, 45.0, 75.0})
    for (float Radius : {0.6f, 1.0f, 1.7f})
      EXPECT_TRUE(ColorNear(Image, PixelOfModel(AtAngle(Angle, Radius)), Unlit, Unlit, Lit, 8)) << Angle << " " << Radius;
  // Outside the sector and beyond the radius: the background.
  for (const TAffineVector& P : {AtAngle(-45, 1), AtAngle(135, 1), AtAngle(225, 1.5f), AtAngle(45, 2.3f)})
    EXPECT_TRUE(ColorNear(Image, PixelOfModel(P), 255, 255, 255, 0)) << P.X << " " << P.Y;
  // The black outline along the arc, over the fill's rim, and not beyond the sweep.
  for (double Angle : {10.0, 30.0, 50.0, 80.0})
    EXPECT_TRUE(NearbyPixel(Image, PixelOfModel(AtAngle(Angle, 2)), 1, [](QColor c) { return qGray(c.rgb()) < 100; }))
        << Angle;
  EXPECT_FALSE(Dark(Image, PixelOfModel(AtAngle(-30, 2))));
  EXPECT_FALSE(Dark(Image, PixelOfModel(AtAngle(120, 2))));

  // Opaque above 0.7: the fill's own lit colour.
  C->SetAlpha(0.9f);
  Passes();
  EXPECT_TRUE(ColorNear(Render(), PixelOfModel(AtAngle(45, 1)), LitHeadOn(0), LitHeadOn(0), LitHeadOn(1), 8));
}

TEST_F(CirclesSolidsScreenshotTest, CubeInSpaceModeWithItsSelectionFrame)
{
  SpaceMode();
  auto* Cube = static_cast<TDCube*>(Page.AddObject(new TDCube()));
  Cube->BrushColor = 0xFF0000;  // blue
  Passes();
  QImage Image = Render();
  Save(Image, "solids_cube.png");

  // The three faces turned to the viewer: blue, each in its own light.
  const TAffineVector Faces[] = {{0, 1.5f, 0}, {0, 0, 1.5f}, {1.5f, 0, 0}};
  QList<int> Blues;
  for (const TAffineVector& F : Faces) {
    const QColor c = Image.pixelColor(PixelOfModel(F));
    EXPECT_GT(c.blue(), c.red() + 60) << F.X << " " << F.Y << " " << F.Z;
    EXPECT_GT(c.blue(), c.green() + 60) << F.X << " " << F.Y << " " << F.Z;
    Blues.append(c.blue());
  }
  EXPECT_TRUE(Blues[0] != Blues[1] || Blues[1] != Blues[2]);
  // Beyond the corners: the background.
  for (const TAffineVector& P : {TAffineVector{0, 3, 0}, TAffineVector{3.5f, 0, 0}, TAffineVector{0, -3, 0}})
    EXPECT_TRUE(ColorNear(Image, PixelOfModel(P), 255, 255, 255, 0));
  const TAffineVector Edge{0, 1.5f, 1.5f};  // between the top and the front face
  auto Red = [](QColor c) { return c.red() > 180 && c.green() < 90 && c.blue() < 120; };
  EXPECT_FALSE(NearbyPixel(Image, PixelOfModel(Edge), 2, Red));

  // Selected: the red wire frame along the edges.
  Cube->SetSelected(true);
  Passes();
  Image = Render();
  Save(Image, "solids_cube_selected.png");
  EXPECT_TRUE(NearbyPixel(Image, PixelOfModel(Edge), 2, Red));
  EXPECT_TRUE(NearbyPixel(Image, PixelOfModel({1.5f, 1.5f, 0}), 2, Red));
  EXPECT_FALSE(NearbyPixel(Image, PixelOfModel({0.75f, -0.5f, 1.5f}), 4, Red));  // inside the front face
}

TEST_F(CirclesSolidsScreenshotTest, SolidOfRevolutionInSpaceMode)
{
  SpaceMode();
  // Two points at distance 1 from the vertical, 2 apart: a cylinder about the y axis.
  auto* Low = static_cast<TDPoint*>(Page.AddObject(TDPoint::CreateAt(QString(), 1, 0, 0, QString())));
  auto* High = static_cast<TDPoint*>(Page.AddObject(TDPoint::CreateAt(QString(), 1, 2, 0, QString())));
  Low->SetVisible(false);
  High->SetVisible(false);
  auto* Solid = static_cast<TDRotateCubeByPoints*>(Page.AddObject(
      TDRotateCubeByPoints::CreateFromPointData(Page.ListToIndexText({Low, High}, QStringLiteral("-")))));
  Solid->BrushColor = 0xFF0000;  // blue
  Passes();
  QImage Image = Render();
  Save(Image, "solids_revolution.png");

  // The side turned to the viewer is blue; above, beside and below it is the background.
  for (const TAffineVector& P : {TAffineVector{0, 1, 1}, TAffineVector{0, 0.3f, 1}, TAffineVector{0, 1.7f, 1}}) {
    const QColor c = Image.pixelColor(PixelOfModel(P));
    EXPECT_GT(c.blue(), c.red() + 60) << P.Y;
    EXPECT_GT(c.blue(), c.green() + 60) << P.Y;
  }
  for (const TAffineVector& P : {TAffineVector{0, 3, 0}, TAffineVector{2, 1, 0}, TAffineVector{-2, 1, 0},
                                 TAffineVector{0, -1, 0}})
    EXPECT_TRUE(ColorNear(Image, PixelOfModel(P), 255, 255, 255, 0)) << P.X << " " << P.Y;

  // A wider top point makes a frustum that reaches further out at the top only.
  High->SetPosition(VectorMake(1.8f, 2, 0));
  Passes();
  Image = Render();
  const QColor Top = Image.pixelColor(PixelOfModel({1.5f, 1.9f, 0.3f}));
  EXPECT_GT(Top.blue(), Top.red() + 60);
  EXPECT_TRUE(ColorNear(Image, PixelOfModel({1.5f, 0.1f, 0.3f}), 255, 255, 255, 0));

  // Hidden: nothing drawn.
  Solid->SetVisible(false);
  Passes();
  EXPECT_TRUE(ColorNear(Render(), PixelOfModel({0, 1, 1}), 255, 255, 255, 0));
}
