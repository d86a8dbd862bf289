// Formula curves drawn by the board renderer under a virtual display, read back by pixels:
// y = SIN(x) on a coordinate system lies on the sine wave, only within its range; the implicit
// curve x^2+y^2=4 lies on the circle of radius 2.
#include "board_fixture.h"

#include "model/Page.h"
#include "model/kinds/axes.h"
#include "model/kinds/curves.h"

#include <cmath>
#include <numbers>

namespace {

class CurvesScreenshotTest : public PageBoardTest {
protected:
  void SetUp() override
  {
    PageBoardTest::SetUp();
    Services.UpdatePixelScale();
  }
};

// Some pixel within Reach of At is the pen's blue (antialiased edges included).
bool BlueNear(const QImage& Image, QPoint At, int Reach)
{
  return ColourWithin(Image, At, Reach, QColor(0, 0, 255));
}

}  // namespace

TEST_F(CurvesScreenshotTest, SineOnAnAxisLiesOnTheWave)
{
  auto* Axe = static_cast<TDAxe*>(Page.AddObject(new TDAxe()));
  Page.AddObject(TD3X::CreateForAxe<TD3X>(Axe));
  Page.AddObject(TD3X::CreateForAxe<TD3Y>(Axe));
  Axe->SetSelected(true);
  TD2Curve* Curve = TD2Curve::CreateWithExpression(QStringLiteral("SIN(x)"));
  Curve->funtype = CurveTypes::ExplicitX;
  Curve->SelfvarName = QStringLiteral("x");
  Curve->xMinS = QStringLiteral("-3");
  Curve->xMaxS = QStringLiteral("3");
  Curve->PointCountAuto = true;
  Curve->PenColor = 0xFF0000;  // blue
  Curve->PenWidth = 3;
  Page.AddObject(Curve);
  Axe->SetSelected(false);
  ASSERT_EQ(Curve->Axe, Axe);
  Curve->UpdateLines();
  Passes();
  const QImage Image = Render();
  Save(Image, "curves_sine.png");

  // On the wave: the pen colour; half a unit above and below it: none.
  for (float X : {-2.5f, -1.6f, -0.7f, 0.4f, 1.2f, 2.1f, 2.8f}) {
    const float Y = std::sin(X);
    EXPECT_TRUE(BlueNear(Image, PixelOfModel(X, Y), 2)) << X;
    EXPECT_FALSE(BlueNear(Image, PixelOfModel(X, Y + 0.5f), 3)) << X;
    EXPECT_FALSE(BlueNear(Image, PixelOfModel(X, Y - 0.5f), 3)) << X;
  }
  // The top and the bottom of the wave reach one unit from the x axis.
  EXPECT_TRUE(BlueNear(Image, PixelOfModel(1.5708f, 1), 2));
  EXPECT_TRUE(BlueNear(Image, PixelOfModel(-1.5708f, -1), 2));
  // Beyond the range of x nothing is drawn.
  for (float X : {3.4f, 4.0f, -3.4f, -4.0f})
    EXPECT_FALSE(BlueNear(Image, PixelOfModel(X, std::sin(X)), 4)) << X;
}

TEST_F(CurvesScreenshotTest, ImplicitCircleLiesOnItsRadius)
{
  TD2Edge* Curve = TD2Edge::CreateWithExpression(QStringLiteral("x^2+y^2=4"));
  Curve->funtype = CurveTypes::Implicit;
  Curve->SelfvarName = QStringLiteral("x");
  Curve->PenColor = 0xFF0000;  // blue
  Curve->PenWidth = 3;
  Page.AddObject(Curve);
  Curve->UpdateLines();
  Passes();
  ASSERT_GT(Curve->Output()->NodeCount(), 40);
  const QImage Image = Render();
  Save(Image, "curves_implicit_circle.png");

  for (int K = 0; K < 16; ++K) {
    const float A = static_cast<float>(2 * std::numbers::pi * (K + 0.3) / 16), C = std::cos(A), S = std::sin(A);
    EXPECT_TRUE(BlueNear(Image, PixelOfModel(2 * C, 2 * S), 2)) << K;
    EXPECT_FALSE(BlueNear(Image, PixelOfModel(1.5f * C, 1.5f * S), 3)) << K;
    EXPECT_FALSE(BlueNear(Image, PixelOfModel(2.5f * C, 2.5f * S), 3)) << K;
  }
  // Separate segments: no chord across the circle.
  EXPECT_FALSE(BlueNear(Image, PixelOfModel(0, 0), 6));
}
