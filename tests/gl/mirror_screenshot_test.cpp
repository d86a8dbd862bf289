// A mirrored curve drawn by the board renderer under a virtual display, read back by pixels: the
// image of y = SIN(x) in the y axis lies beside its source, on the mirrored wave.
#include "board_fixture.h"

#include "model/Page.h"
#include "model/kinds/axes.h"
#include "model/kinds/bisectors.h"
#include "model/kinds/curves.h"
#include "model/kinds/lines.h"

#include <cmath>

namespace {

class MirrorScreenshotTest : public PageBoardTest {
protected:
  void SetUp() override
  {
    PageBoardTest::SetUp();
    Services.UpdatePixelScale();
  }
};

const QColor Blue(0, 0, 255);
const QColor Red(255, 0, 0);

}  // namespace

TEST_F(MirrorScreenshotTest, TheMirrorOfASineCurveLiesBesideIt)
{
  auto* Axe = static_cast<TDAxe*>(Page.AddObject(new TDAxe()));
  Axe->SetSelected(true);
  TD2Curve* Curve = TD2Curve::CreateWithExpression(QStringLiteral("SIN(x)"));
  Curve->funtype = CurveTypes::ExplicitX;
  Curve->SelfvarName = QStringLiteral("x");
  Curve->xMinS = QStringLiteral("-3.5");
  Curve->xMaxS = QStringLiteral("-0.5");
  Curve->PointCountAuto = true;
  Curve->PenColor = 0xFF0000;  // blue
  Curve->PenWidth = 3;
  Page.AddObject(Curve);
  Axe->SetSelected(false);
  Axe->SetVisible(false);

  TDLine2P* Axis = TDLine2P::CreateFromPoints(HiddenPoint(0, 0), HiddenPoint(0, 1));
  Axis->SetVisible(false);
  Page.AddObject(Axis);
  TDTraceReflect* Mirror = TDTraceReflect::CreateFromTrace(Curve, Axis);
  Mirror->PenColor = 0x0000FF;  // red
  Mirror->PenWidth = 3;
  Page.AddObject(Mirror);
  Curve->UpdateLines();
  Page.RecalcAll();
  Page.RefreshAll();
  const QImage Image = Render();
  Save(Image, "mirror_sine.png");

  for (float X : {-3.2f, -2.4f, -1.6f, -1.2f, -0.7f}) {
    const float Y = std::sin(X);
    // The source on its side, the image at (-x, y) on the other; neither where the other is.
    EXPECT_TRUE(ColourWithin(Image, PixelOfModel(X, Y), 2, Blue)) << X;
    EXPECT_TRUE(ColourWithin(Image, PixelOfModel(-X, Y), 2, Red)) << X;
    EXPECT_FALSE(ColourWithin(Image, PixelOfModel(X, Y), 2, Red)) << X;
    EXPECT_FALSE(ColourWithin(Image, PixelOfModel(-X, Y), 2, Blue)) << X;
    // Half a unit above and below the image: not on it.
    EXPECT_FALSE(ColourWithin(Image, PixelOfModel(-X, Y + 0.5f), 3, Red)) << X;
    EXPECT_FALSE(ColourWithin(Image, PixelOfModel(-X, Y - 0.5f), 3, Red)) << X;
  }
  // The lowest point of the image is the source's, mirrored.
  EXPECT_TRUE(ColourWithin(Image, PixelOfModel(1.5708f, -1), 2, Red));
  // Nothing of the image where it would be had it not been mirrored.
  EXPECT_FALSE(ColourWithin(Image, PixelOfModel(1.6f, std::sin(1.6f)), 4, Red));
}
