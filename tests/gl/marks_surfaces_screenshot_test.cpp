// An interval mark on the number line in plane mode (its bracket, a solid and a hollow dot and its
// text panel) and a ruled surface in space mode (a translucent cone and its rulings while
// selected), drawn by the board renderer under a virtual display and read back by pixels.
#include "board_fixture.h"

#include "model/Page.h"
#include "model/kinds/circlekinds.h"
#include "model/kinds/intervals.h"
#include "model/kinds/points.h"
#include "model/kinds/ruledsurfaces.h"

namespace {

class MarksSurfacesScreenshotTest : public PageBoardTest {};

bool Red(QColor c) { return c.red() > 150 && c.green() < 110 && c.blue() < 110; }
bool White(QColor c) { return c.red() > 225 && c.green() > 225 && c.blue() > 225; }
bool Blue(QColor c) { return c.blue() > c.red() + 40 && c.blue() > c.green() + 40; }

}  // namespace

TEST_F(MarksSurfacesScreenshotTest, AnIntervalOnTheNumberLine)
{
  auto* M = static_cast<TDInEqu*>(Page.AddObject(new TDInEqu()));
  M->x1Str = QStringLiteral("-2");
  M->x2Str = QStringLiteral("1+2");
  M->InEquL = InEquSigns::Closed;
  M->InEquR = InEquSigns::Open;
  M->HeightValue = 1;
  M->PenColor = 0x0000FF;  // red
  auto* P = static_cast<TDPanel*>(Page.AddObject(new TDPanel()));
  P->FontSize = 32;
  M->DispPanel = P;
  Passes();
  ASSERT_EQ(P->DisplayText, QStringLiteral("-2≤x<1+2"));
  QImage Image = Render();
  Save(Image, "interval_mark.png");

  // The bracket: its top from -2 to 3 at height 1, its legs down to just above the line.
  for (float X : {-1.5f, 0.0f, 2.5f})
    EXPECT_TRUE(NearbyPixel(Image, PixelOfModel({X, 1, 0}), 1, Red)) << X;
  for (float X : {-2.0f, 3.0f})
    EXPECT_TRUE(NearbyPixel(Image, PixelOfModel({X, 0.5f, 0}), 1, Red)) << X;
  // Nothing beyond the ends, nothing under the top.
  for (const TAffineVector& Q : {TAffineVector{-2.6f, 1, 0}, TAffineVector{3.6f, 1, 0}, TAffineVector{0.5f, 0.5f, 0}})
    EXPECT_FALSE(NearbyPixel(Image, PixelOfModel(Q), 2, Red)) << Q.X << " " << Q.Y;
  // The closed end a solid dot, the open end a dot with a white hole in a red ring.
  EXPECT_TRUE(Red(Image.pixelColor(PixelOfModel({-2, 0, 0}))));
  EXPECT_TRUE(White(Image.pixelColor(PixelOfModel({3, 0, 0}))));
  EXPECT_TRUE(NearbyPixel(Image, PixelOfModel({3, 0, 0}), 4, Red));
  // The panel shows the inequality in the mark's colour.
  const QRect Box(P->Left, P->Top - 3, P->Width, P->Height);
  ASSERT_GT(P->Width, 0);
  EXPECT_GT(CountNear(Image, Box, QColor(255, 0, 0), 100), Box.width() * Box.height() / 40);

  // The right end follows its formula; an unbounded left side runs 4.5 units from it.
  M->x2Str = QStringLiteral("1");
  M->LeftInfinite = true;
  Passes();
  Image = Render();
  EXPECT_EQ(P->DisplayText, QStringLiteral("x<1"));
  EXPECT_TRUE(NearbyPixel(Image, PixelOfModel({-3, 1, 0}), 1, Red));
  EXPECT_FALSE(NearbyPixel(Image, PixelOfModel({2, 1, 0}), 2, Red));
  EXPECT_TRUE(White(Image.pixelColor(PixelOfModel({1, 0, 0}))));
  EXPECT_FALSE(NearbyPixel(Image, PixelOfModel({-2, 0, 0}), 3, Red));  // no dot at the unbounded side
}

TEST_F(MarksSurfacesScreenshotTest, ARuledSurfaceInSpaceMode)
{
  SpaceMode();
  // A cone: the apex 3 above the centre of a circle of radius 2 on the ground.
  auto* Apex = static_cast<TDPoint*>(Page.AddObject(TDPoint::CreateAt(QString(), 0, 3, 0, QString())));
  auto* Centre = static_cast<TDPoint*>(Page.AddObject(TDPoint::CreateAt(QString(), 0, 0, 0, QString())));
  auto* Rim = static_cast<TDCircle1P*>(Page.AddObject(TDCircle1P::CreateWithRadius(Centre, 2, 360, 0)));
  Apex->SetVisible(false);
  Centre->SetVisible(false);
  Rim->SetVisible(false);
  auto* S = static_cast<TDPlaneCurve*>(Page.AddObject(new TDPlaneCurve()));
  S->Obj = Apex;
  S->Curve = Rim;
  S->n = 40;
  Passes();
  ASSERT_EQ(S->SurfaceMesh->VertexCount(), 42);
  QImage Image = Render();
  Save(Image, "ruled_surface_cone.png");

  // Inside the cone's outline: the translucent blue surface; above the apex and beside the rim:
  // the background.
  for (const TAffineVector& Q : {TAffineVector{0, 1, 0}, TAffineVector{0, 2.2f, 0}, TAffineVector{0.9f, 0.5f, 0}}) {
    const QColor C = Image.pixelColor(PixelOfModel(Q));
    EXPECT_TRUE(Blue(C)) << Q.X << " " << Q.Y << ": " << C.red() << " " << C.green() << " " << C.blue();
    EXPECT_FALSE(White(C));
  }
  for (const TAffineVector& Q : {TAffineVector{1.2f, 2.6f, 0}, TAffineVector{3, 0.5f, 0}, TAffineVector{-3, 0.5f, 0}})
    EXPECT_TRUE(ColorNear(Image, PixelOfModel(Q), 255, 255, 255, 0)) << Q.X << " " << Q.Y;
  // Not selected: no rulings.
  const TAffineVector MidRuling{0, 1.5f, 1};  // halfway from the apex to the rim point nearest the viewer
  EXPECT_FALSE(NearbyPixel(Image, PixelOfModel(MidRuling), 1, Red));

  // Selected: the red rulings from the apex to the rim.
  S->SetSelected(true);
  Passes();
  Image = Render();
  Save(Image, "ruled_surface_cone_selected.png");
  EXPECT_TRUE(NearbyPixel(Image, PixelOfModel(MidRuling), 3, Red));

  // Hidden: nothing drawn.
  S->SetVisible(false);
  Passes();
  EXPECT_TRUE(ColorNear(Render(), PixelOfModel({0, 1, 0}), 255, 255, 255, 0));
}
