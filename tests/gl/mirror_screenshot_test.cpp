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

class MirrorScreenshotTest : public BoardTest {
protected:
  void SetUp() override
  {
    CurrentPage = &Page;
    BoardTest::SetUp();
    Services.UpdatePixelScale();
  }
  void TearDown() override
  {
    BoardTest::TearDown();
    Page.ClearAll();
    CurrentPage = nullptr;
  }
  QPoint PixelOfModel(float X, float Y) const { return PixelOf(Root3D()->LocalToAbsolute(PointMake(X, Y, 0)).Affine()); }
  TDPoint* HiddenPoint(float X, float Y)
  {
    TDPoint* P = TDPoint::CreateAt(QString(), X, Y, 0, QString());
    P->SetVisible(false);
    return static_cast<TDPoint*>(Page.AddObject(P));
  }

  TPage Page;
};

// Some pixel within Reach of At is within tolerance of Colour (antialiased edges included).
bool ColourNear(const QImage& Image, QPoint At, int Reach, const QColor& Colour)
{
  return CountNear(Image, QRect(At - QPoint(Reach, Reach), At + QPoint(Reach, Reach)), Colour, 105) > 0;
}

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
    EXPECT_TRUE(ColourNear(Image, PixelOfModel(X, Y), 2, Blue)) << X;
    EXPECT_TRUE(ColourNear(Image, PixelOfModel(-X, Y), 2, Red)) << X;
    EXPECT_FALSE(ColourNear(Image, PixelOfModel(X, Y), 2, Red)) << X;
    EXPECT_FALSE(ColourNear(Image, PixelOfModel(-X, Y), 2, Blue)) << X;
    // Half a unit above and below the image: not on it.
    EXPECT_FALSE(ColourNear(Image, PixelOfModel(-X, Y + 0.5f), 3, Red)) << X;
    EXPECT_FALSE(ColourNear(Image, PixelOfModel(-X, Y - 0.5f), 3, Red)) << X;
  }
  // The lowest point of the image is the source's, mirrored.
  EXPECT_TRUE(ColourNear(Image, PixelOfModel(1.5708f, -1), 2, Red));
  // Nothing of the image where it would be had it not been mirrored.
  EXPECT_FALSE(ColourNear(Image, PixelOfModel(1.6f, std::sin(1.6f)), 4, Red));
}
