// Formula panels and conics drawn by the board renderer under a virtual display, read back by
// pixels: a parametric curve with its braced formula panel beside it, and an ellipse with its foci
// and its equation label.
#include "board_fixture.h"

#include "model/kinds/conics.h"
#include "model/kinds/formulapanels.h"

#include <cmath>

namespace {

class FormulaPanelsScreenshotTest : public PageBoardTest {
protected:
  void SetUp() override
  {
    PageBoardTest::SetUp();
    Services.UpdatePixelScale();
  }
  static int RedIn(const QImage& Image, const QRect& Box) { return CountNear(Image, Box, QColor(255, 0, 0), 110); }
  static QRect RedBounds(const QImage& Image, const QRect& Box) { return BoundsNear(Image, Box, QColor(255, 0, 0), 110); }
  static bool BlueNear(const QImage& Image, QPoint At, int Reach)
  {
    return CountNear(Image, QRect(At - QPoint(Reach, Reach), At + QPoint(Reach, Reach)), QColor(0, 0, 255), 105) > 0;
  }
};

}  // namespace

TEST_F(FormulaPanelsScreenshotTest, AParametricCurveWithItsBracedPanelBesideIt)
{
  auto* Panel = static_cast<TDPanelFormu*>(Page.AddObject(new TDPanelFormu()));
  Panel->SetLeft(250);
  Panel->SetTop(60);
  Panel->FontColor = 0x0000FF;  // red
  TD2Curve* Curve = TD2Curve::CreateWithExpression(QStringLiteral("1.5*SIN(t)"));
  Curve->funtype = CurveTypes::Parametric2D;
  Curve->SelfvarName = QStringLiteral("t");
  Curve->xExpression = QStringLiteral("1.5*COS(t)-2");
  Curve->xMinS = QStringLiteral("0");
  Curve->xMaxS = QStringLiteral("2π");
  Curve->PointCountAuto = true;
  Curve->PenColor = 0xFF0000;  // blue
  Curve->PenWidth = 3;
  Page.AddObject(Curve);
  Curve->FunPanel = Panel;
  Panel->Curve = Curve;
  Curve->UpdateFormulaPanel();
  Curve->UpdateLines();
  Passes();
  ASSERT_EQ(Panel->Mode, 2);
  const QImage Image = Render();
  Save(Image, "formula_panel_parametric.png");

  // The curve: a circle of radius 1.5 about (-2, 0), nothing at its centre, no blue on the panel.
  for (double A = 0; A < 6.2; A += 0.7)
    EXPECT_TRUE(BlueNear(Image, PixelOfModel({float(1.5 * std::cos(A) - 2), float(1.5 * std::sin(A)), 0}), 2)) << A;
  EXPECT_FALSE(BlueNear(Image, PixelOfModel({-2, 0, 0}), 6));
  const QRect Box(Panel->Left, Panel->Top, ViewWidth - Panel->Left, ViewHeight - Panel->Top);
  EXPECT_EQ(CountNear(Image, Box, QColor(0, 0, 255), 105), 0);

  // The panel: the brace at Left over the height of two lines, the x= line right of it, the y= line
  // one line lower, the range line a third line lower; nothing red left of the panel or above it.
  const float E = Services.FontRoman->CharHeight() * Panel->FontSize / 32.0f;
  const int Half = int(E / 2);
  const QRect BraceColumn(Panel->Left - 2, Panel->Top - 4, Half, int(3 * E));
  const QRect Brace = RedBounds(Image, BraceColumn);
  ASSERT_FALSE(Brace.isEmpty());
  EXPECT_GT(Brace.height(), E * 1.2) << Brace.height();
  const QRect XLine = RedBounds(Image, QRect(Panel->Left + Half, Panel->Top - 2, 220, int(E)));
  const QRect YLine = RedBounds(Image, QRect(Panel->Left + Half, int(Panel->Top + E), 220, int(E)));
  const QRect RangeLine = RedBounds(Image, QRect(Panel->Left, int(Panel->Top + 2 * E), 220, int(E)));
  ASSERT_FALSE(XLine.isEmpty());
  ASSERT_FALSE(YLine.isEmpty());
  ASSERT_FALSE(RangeLine.isEmpty());
  EXPECT_NEAR(YLine.top() - XLine.top(), E, 4);
  EXPECT_NEAR(XLine.left(), Panel->Left + E / 2, 6);
  EXPECT_LT(RangeLine.left(), XLine.left());  // the range line stands a quarter line further left
  EXPECT_GT(XLine.width(), YLine.width());    // "x=1.5*COS(t)-2" is the longer line
  EXPECT_EQ(RedIn(Image, QRect(0, 0, Panel->Left - 4, ViewHeight)), 0);
  EXPECT_EQ(RedIn(Image, QRect(0, 0, ViewWidth, Panel->Top - 6)), 0);

  // Without the range its line is not drawn; the two formula lines stay.
  Panel->ShowFanWei = false;
  Curve->UpdateFormulaPanel();
  const QImage NoRange = Render();
  EXPECT_EQ(RedIn(NoRange, QRect(Panel->Left, int(Panel->Top + 2.2 * E), 220, int(E))), 0);
  EXPECT_FALSE(RedBounds(NoRange, QRect(Panel->Left + Half, int(Panel->Top + E), 220, int(E))).isEmpty());
}

TEST_F(FormulaPanelsScreenshotTest, AnEllipseWithItsFociAndItsEquation)
{
  TDTuoYuan* Ellipse = TDTuoYuan::CreateWithAxes(3, 2);
  Ellipse->PenColor = 0xFF0000;  // blue
  Ellipse->PenWidth = 3;
  Page.AddObject(Ellipse);
  TDPointFocus* Foci[2] = {TDPointFocus::CreateFromCurve(Ellipse, 1), TDPointFocus::CreateFromCurve(Ellipse, 2)};
  for (TDPointFocus* F : Foci) {
    F->BrushColor = 0x0000FF;  // red spheres
    F->ShowText = false;
    Page.AddObject(F);
  }
  auto* Label = static_cast<TDFunFx*>(Page.AddObject(TDFunFx::CreateForObject(Ellipse)));
  Label->SetLeft(20);
  Label->SetTop(10);
  Label->FontColor = 0x0000FF;
  Passes();
  Passes();
  ASSERT_EQ(Label->DisplayText, QStringLiteral("x^2/9+y^2/4=1"));
  const QImage Image = Render();
  Save(Image, "ellipse_foci.png");

  // The outline: x = 3 cos t, y = 2 sin t; half a unit inside it nothing.
  for (double T = 0; T < 6.2; T += 0.5) {
    const float X = float(3 * std::cos(T)), Y = float(2 * std::sin(T));
    EXPECT_TRUE(BlueNear(Image, PixelOfModel({X, Y, 0}), 2)) << T;
    EXPECT_FALSE(BlueNear(Image, PixelOfModel({X * 0.75f, Y * 0.75f, 0}), 3)) << T;
  }
  // The foci at (±√5, 0) are red; the centre between them is empty.
  const float C = std::sqrt(5.0f);
  for (float X : {-C, C}) {
    const QColor At = Image.pixelColor(PixelOfModel({X, 0, 0}));
    EXPECT_GT(At.red(), At.green() + 60) << X;
    EXPECT_GT(At.red(), At.blue() + 60) << X;
  }
  EXPECT_EQ(CountInked(Image, QRect(PixelOfModel({0, 0, 0}) - QPoint(8, 8), QSize(17, 17))), 0);
  // The equation at the label's place, in its colour.
  EXPECT_GT(RedIn(Image, QRect(Label->Left, Label->Top - 3, Label->Width, Label->Height + 3)), 40);
}
