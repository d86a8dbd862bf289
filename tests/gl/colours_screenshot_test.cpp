// Surfaces in space mode under the board's lights draw in their brush colours: plane faces with
// their alpha whichever way round the corners go, solids of revolution and spheres in their own
// colours.
#include "board_fixture.h"

#include "model/Page.h"
#include "model/kinds/faces.h"
#include "model/kinds/points.h"
#include "model/kinds/revolution.h"

namespace {

class ColoursScreenshotTest : public PageBoardTest {};

}  // namespace

TEST_F(ColoursScreenshotTest, AFaceShowsItsBrushColourFromEitherSide)
{
  SpaceMode();
  // The square |x|, |y| <= 1 of z = 0, its corners counter-clockwise and clockwise seen from +z.
  const QList<std::pair<float, float>> Anticlockwise{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  const QList<std::pair<float, float>> Clockwise{{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
  QList<QColor> Centres;
  for (const auto& Order : {Anticlockwise, Clockwise}) {
    QList<TDPoint*> Corners;
    for (auto [X, Y] : Order) {
      Corners.append(static_cast<TDPoint*>(Page.AddObject(TDPoint::CreateAt({}, X, Y, 0, {}))));
      Corners.last()->SetVisible(false);
    }
    auto* Face = static_cast<TDPlaneNPoint*>(Page.AddObject(TDPlaneNPoint::CreateFromPoints(Corners)));
    Face->BrushColor = 0xFF0000;  // blue
    Face->Alpha = 0.6f;
    Passes();
    const QImage Image = Render();
    Save(Image, Order == Clockwise ? "face_colour_clockwise.png" : "face_colour_anticlockwise.png");
    const QColor C = Image.pixelColor(PixelOfModel({0, 0, 0}));
    Centres.append(C);
    // Blue and lit, with the white board showing through.
    EXPECT_GT(C.blue(), C.red() + 80) << C.name().toStdString();
    EXPECT_GT(C.blue(), C.green() + 80) << C.name().toStdString();
    EXPECT_GT(C.red(), 255 * 4 / 10 - 10) << C.name().toStdString();
    Face->SetVisible(false);
    Passes();
  }
  // Both windings light alike.
  EXPECT_LT(std::abs(Centres[0].blue() - Centres[1].blue()), 12);
  EXPECT_LT(std::abs(Centres[0].red() - Centres[1].red()), 12);
}

TEST_F(ColoursScreenshotTest, AnOrangeSolidOfRevolutionDrawsOrange)
{
  SpaceMode();
  // A cylinder of radius 1 about the y axis, from y = 0 to y = 2, its profile points hidden.
  QList<TShapeObj*> Profile;
  for (float Y : {0.0f, 2.0f}) {
    Profile.append(Page.AddObject(TDPoint::CreateAt({}, 1, Y, 0, {})));
    Profile.last()->SetVisible(false);
  }
  auto* Solid = static_cast<TDRotateCubeByPoints*>(
      Page.AddObject(TDRotateCubeByPoints::CreateFromPointData(Page.ListToIndexText(Profile, QStringLiteral("-")))));
  Solid->BrushColor = 0x0080FF;  // RGB(255, 128, 0)
  Solid->SetAlpha(1);
  Passes();
  const QImage Image = Render();
  Save(Image, "solid_revolution_orange.png");
  auto Orange = [](QColor C) { return C.red() > C.green() + 40 && C.green() > C.blue() + 40; };
  const QColor Side = Image.pixelColor(PixelOfModel({0, 1, 1}));
  EXPECT_TRUE(Orange(Side)) << Side.name().toStdString();

  // A sphere of a document is orange as made.
  Solid->SetVisible(false);
  auto* Ball = static_cast<TDBall*>(Page.AddObject(new TDBall()));
  Ball->r = 1;
  Ball->Position = VectorMake(0, 1, 0);
  Passes();
  const QColor Sphere = Render().pixelColor(PixelOfModel({0, 1, 1}));
  EXPECT_TRUE(Orange(Sphere)) << Sphere.name().toStdString();
}
