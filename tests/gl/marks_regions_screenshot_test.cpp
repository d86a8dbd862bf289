// An angle mark with its label and an integral region between two graphs, drawn by the board
// renderer under a virtual display and read back by pixels.
#include "board_fixture.h"

#include "model/Page.h"
#include "model/kinds/anglemarks.h"
#include "model/kinds/curves.h"
#include "model/kinds/points.h"
#include "model/kinds/regions.h"

#include <cmath>
#include <numbers>

namespace {

class MarksRegionsScreenshotTest : public BoardTest {
protected:
  void SetUp() override
  {
    CurrentPage = &Page;
    BoardTest::SetUp();
  }
  void TearDown() override
  {
    BoardTest::TearDown();
    Page.ClearAll();
    CurrentPage = nullptr;
  }
  void Passes()
  {
    Page.RecalcAll();
    Page.RefreshAll();
  }
  TDPoint* HiddenPoint(float X, float Y)
  {
    auto* P = static_cast<TDPoint*>(Page.AddObject(TDPoint::CreateAt({}, X, Y, 0, {})));
    P->SetVisible(false);
    return P;
  }
  TD2Curve* Graph(const QString& Formula)
  {
    TD2Curve* Curve = TD2Curve::CreateWithExpression(Formula);
    Curve->funtype = CurveTypes::ExplicitX;
    Curve->SelfvarName = QStringLiteral("x");
    Curve->xMinS = QStringLiteral("-3");
    Curve->xMaxS = QStringLiteral("3");
    Curve->PointCountAuto = true;
    Page.AddObject(Curve);
    Curve->UpdateLines();
    return Curve;
  }
  QPoint PixelOfModel(float X, float Y) const
  {
    return PixelOf(Root3D()->LocalToAbsolute(PointMake(X, Y, 0)).Affine());
  }
  // The model point at Radius from the origin, Degrees counter-clockwise from +x.
  QPoint AtAngle(double Degrees, float Radius) const
  {
    const double A = Degrees * std::numbers::pi / 180;
    return PixelOfModel(static_cast<float>(Radius * std::cos(A)), static_cast<float>(Radius * std::sin(A)));
  }

  TPage Page;
};

// The colour at At has Channel (0 red, 1 green, 2 blue) ahead of both others by Margin.
testing::AssertionResult Dominant(const QImage& Image, QPoint At, int Channel, int Margin = 60)
{
  const QColor C = Image.pixelColor(At);
  const int V[3] = {C.red(), C.green(), C.blue()};
  for (int I = 0; I < 3; ++I)
    if (I != Channel && V[Channel] < V[I] + Margin)
      return testing::AssertionFailure() << "rgb " << V[0] << " " << V[1] << " " << V[2] << " at " << At.x() << ","
                                         << At.y();
  return testing::AssertionSuccess();
}

}  // namespace

TEST_F(MarksRegionsScreenshotTest, AngleMarkWithItsLabel)
{
  TDPoint* A = HiddenPoint(3, 0);
  TDPoint* O = HiddenPoint(0, 0);
  TDPoint* B = HiddenPoint(0, 3);
  auto* Mark = static_cast<TDAngLab*>(Page.AddObject(TDAngLab::CreateFromPoints(A, O, B)));
  Mark->Radious = 1.5f;
  Mark->VarName = QStringLiteral("θ");
  Passes();
  const QImage Image = Render();
  Save(Image, "angle_mark.png");

  // The red ring at the radius and the green sector inside it, across the whole right angle.
  for (double Angle : {10.0, 45.0, 80.0}) {
    EXPECT_TRUE(Dominant(Image, AtAngle(Angle, 1.5f), 0)) << Angle;
    EXPECT_TRUE(Dominant(Image, AtAngle(Angle, 0.8f), 1)) << Angle;
  }
  // Outside the angle and beyond the ring: the background.
  for (const QPoint& P : {AtAngle(135, 1), AtAngle(-45, 1), AtAngle(15, 1.7f)})
    EXPECT_TRUE(ColorNear(Image, P, 255, 255, 255, 0)) << P.x() << "," << P.y();
  // The black label on the bisector just outside the ring, and no ink on the other side.
  const QPoint Label = AtAngle(45, 1.5f + 0.325f);
  const QRect Box(Label - QPoint(12, 12), QSize(25, 25));
  EXPECT_GT(CountNear(Image, Box, QColor(0, 0, 0), 90), 10);
  const QPoint Mirror = AtAngle(225, 1.5f + 0.325f);
  EXPECT_EQ(CountInked(Image, QRect(Mirror - QPoint(12, 12), QSize(25, 25))), 0);

  // The label hidden: its box is white, the ring stays.
  Mark->ShowLab = false;
  Passes();
  const QImage Plain = Render();
  EXPECT_EQ(CountNear(Plain, Box, QColor(0, 0, 0), 90), 0);
  EXPECT_TRUE(Dominant(Plain, AtAngle(45, 1.5f), 0));
}

TEST_F(MarksRegionsScreenshotTest, ShadedRegionBetweenTwoGraphs)
{
  TD2Curve* Top = Graph(QStringLiteral("x+1"));
  TD2Curve* Bottom = Graph(QStringLiteral("x^2"));
  auto* Region = static_cast<TDPlaneJiFen*>(Page.AddObject(new TDPlaneJiFen()));
  Region->CurveTop = Top;
  Region->CurveBottom = Bottom;
  Region->PointL = HiddenPoint(0, 0);
  Region->PointR = HiddenPoint(1.5f, 0);
  Region->n = 30;
  Passes();
  ASSERT_EQ(Region->StripMesh->VertexCount(), 4 * 30);
  const QImage Image = Render();
  Save(Image, "integral_region.png");

  // Between the graphs: the blue strips half over the white board.
  const int Lit = (LitHeadOn(1) + 255) / 2, Unlit = (LitHeadOn(0) + 255) / 2;
  const TAffineVector Inside[] = {{0.1f, 0.5f, 0}, {0.5f, 1.0f, 0}, {1.0f, 1.6f, 0}, {1.4f, 2.2f, 0}};
  for (const TAffineVector& P : Inside)
    EXPECT_TRUE(ColorNear(Image, PixelOfModel(P.X, P.Y), Unlit, Unlit, Lit, 10)) << P.X << " " << P.Y;
  // Above the upper graph, below the lower one and beyond the interval: the background.
  const TAffineVector Outside[] = {{0.5f, 2.0f, 0}, {1.0f, 0.5f, 0}, {-0.5f, 0.6f, 0}, {1.8f, 2.5f, 0}};
  for (const TAffineVector& P : Outside)
    EXPECT_TRUE(ColorNear(Image, PixelOfModel(P.X, P.Y), 255, 255, 255, 0)) << P.X << " " << P.Y;

  // Selected, the strips show their red edges.
  Region->SetSelected(true);
  Region->UpdateAppearance();
  const QImage Selected = Render();
  const QRect Strips(PixelOfModel(0, 2.5f), PixelOfModel(1.5f, 0));
  EXPECT_GT(CountNear(Selected, Strips, QColor(255, 0, 0), 60), 100);
  EXPECT_EQ(CountNear(Image, Strips, QColor(255, 0, 0), 60), 0);
}
