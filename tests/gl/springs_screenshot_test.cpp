// A spring drawn by the board renderer under a virtual display, read back by pixels: its coil
// crosses from one side of its axis to the other between its straight ends, and nothing lies
// beyond its radius.
#include "board_fixture.h"

#include "model/Page.h"
#include "model/kinds/fitted.h"

#include <cmath>
#include <numbers>

namespace {

class SpringsScreenshotTest : public PageBoardTest {
protected:
  void SetUp() override
  {
    PageBoardTest::SetUp();
    Services.UpdatePixelScale();
  }
};

const QColor Red(255, 0, 0);

}  // namespace

TEST_F(SpringsScreenshotTest, ASpringCoilsBetweenItsPoints)
{
  // From End (-3, 0) to Star (3, 0): 10 coils of radius 1.
  TDSpring* Spring = TDSpring::CreateFromPoints(HiddenPoint(3, 0), HiddenPoint(-3, 0), 10, 1);
  Spring->PenColor = 0x0000FF;  // red
  Spring->PenWidth = 3;
  Page.AddObject(Spring);
  Page.RecalcAll();
  Page.RefreshAll();
  ASSERT_TRUE(Spring->Exist);
  const QImage Image = Render();
  Save(Image, "spring.png");

  // The straight ends on the axis.
  EXPECT_TRUE(ColourWithin(Image, PixelOfModel(-2.7f, 0), 2, Red));
  EXPECT_TRUE(ColourWithin(Image, PixelOfModel(2.85f, 0), 2, Red));
  // The coil reaches both sides of the axis where it crosses the plane of the view: it rises from
  // x = -2.3 to x = 2.7 over 720 nodes, 72 a coil.
  int Sides = 0;
  for (int B = 18; B < 720; B += 36) {
    const float X = -2.3f + 5.0f * B / 719;
    const float Y = static_cast<float>(-std::sin(B * std::numbers::pi / 36));
    EXPECT_TRUE(ColourWithin(Image, PixelOfModel(X, Y), 2, Red)) << B;
    ++Sides;
  }
  EXPECT_EQ(Sides, 20);
  // Nothing beyond the radius, nothing past the ends.
  for (float X : {-2.0f, -0.5f, 0.0f, 1.2f, 2.4f}) {
    EXPECT_FALSE(ColourWithin(Image, PixelOfModel(X, 1.5f), 3, Red)) << X;
    EXPECT_FALSE(ColourWithin(Image, PixelOfModel(X, -1.5f), 3, Red)) << X;
  }
  EXPECT_FALSE(ColourWithin(Image, PixelOfModel(-3.5f, 0), 3, Red));
  EXPECT_FALSE(ColourWithin(Image, PixelOfModel(3.5f, 0), 3, Red));
}
