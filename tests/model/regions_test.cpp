// Integral regions: the strips and their area between formula curves and lines against the
// integrals, the strip count (automatic, absent, capped, a share of it), upright and lying strips,
// a circle as a boundary, strips against the order of the samples, the figures with no strips,
// the refresh that rebuilds, the style rules, deletion and the stored keys through save, reload and undo.
#include "figure_fixture.h"
#include "round_trip.h"

#include "model/geometry/Strips.h"
#include "model/kinds/circlekinds.h"
#include "model/kinds/curves.h"
#include "model/kinds/regions.h"
#include "scene/Lines.h"
#include "scene/Solids.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double Pi = std::numbers::pi;

class RegionsTest : public FigureFixture {
protected:
  // y = Formula over Low < x < High, sampled by the automatic count.
  TD2Curve* Graph(const QString& Formula, const QString& Low, const QString& High)
  {
    TD2Curve* Curve = TD2Curve::CreateWithExpression(Formula);
    Curve->funtype = CurveTypes::ExplicitX;
    Curve->SelfvarName = QStringLiteral("x");
    Curve->xMinS = Low;
    Curve->xMaxS = High;
    Curve->PointCountAuto = true;
    Add(Curve)->UpdateLines();
    return Curve;
  }
  TDPlaneJiFen* MakeRegion(TDTrace* Top, TDTrace* Bottom, TDPoint* L, TDPoint* R, int N, bool UpDown = true)
  {
    auto* Made = Add(new TDPlaneJiFen());
    Made->CurveTop = Top;
    Made->CurveBottom = Bottom;
    Made->PointL = L;
    Made->PointR = R;
    Made->n = N;
    Made->UpDown = UpDown;
    Passes();
    return Made;
  }
  // The region between a graph and the x axis from Low to High.
  TDPlaneJiFen* UnderGraph(const QString& Formula, float Low, float High, const QString& HighText, int N)
  {
    TD2Curve* Curve = Graph(Formula, QString::number(Low), HighText);
    TDPoint* L = AddPoint(Low, 0);
    TDPoint* R = AddPoint(High, 0);
    return MakeRegion(Curve, AddLine(L, R), L, R, N);
  }
  static int Strips(const TDPlaneJiFen& Region) { return Region.StripMesh->VertexCount() / 4; }
  // Strip I's corners H, L, Lb, Hb.
  static TAffineVector Corner(const TDPlaneJiFen& Region, int Strip, int I)
  {
    return Region.StripMesh->Vertex(4 * Strip + I).Position;
  }
  // The strips' area: width times the reach from the bottom crossing to the top one.
  static double Area(const TDPlaneJiFen& Region, bool UpDown = true)
  {
    double Sum = 0;
    for (int S = 0; S < Strips(Region); ++S) {
      const TAffineVector H = Corner(Region, S, 0), L = Corner(Region, S, 1), Hb = Corner(Region, S, 3);
      Sum += UpDown ? double(H.X - L.X) * (H.Y - Hb.Y) : double(H.Y - L.Y) * (H.X - Hb.X);
    }
    return Sum;
  }
};

}  // namespace

TEST_F(RegionsTest, NewRegionIsABlueHalfTransparentRowWithARedOutline)
{
  auto* Region = Add(new TDPlaneJiFen());
  EXPECT_EQ(Region->Text, QStringLiteral("积分阴影"));
  EXPECT_EQ(Region->PenColor, 0x0000FF);
  EXPECT_EQ(Region->BrushColor, 0xFF0000);
  EXPECT_EQ(Region->BrushStyle, bsFilled);
  EXPECT_EQ(Region->Alpha, 0.5f);
  EXPECT_EQ(Region->n, 10);
  EXPECT_TRUE(Region->UpDown);
  EXPECT_FALSE(Region->AutoN);
  EXPECT_EQ(Region->Fraction, 1);
  EXPECT_EQ(Region->StripMesh->TagObject, Region);
  EXPECT_TRUE(Region->StripMesh->Pickable);
  EXPECT_EQ(Region->StripMesh->Material.BlendingMode, TBlendingMode::bmTransparency);
  EXPECT_EQ(Region->StripMesh->Material.FaceCulling, TFaceCulling::fcNoCull);
  EXPECT_EQ(Region->StripOutline->SplineMode, TLineSplineMode::lsmSegments);
  EXPECT_EQ(Region->StripOutline->LineColor, ColorFromWin(0x0000FF, 1));
  EXPECT_EQ(Region->StripOutline->LineWidth, 1);
  EXPECT_FALSE(Region->StripOutline->Pickable);
  // No boundaries yet: no strips and nothing thrown.
  Passes();
  EXPECT_EQ(Strips(*Region), 0);
}

TEST_F(RegionsTest, AreaAgainstTheIntegral)
{
  struct Case {
    const char* What;
    QString Formula;
    float High;
    QString HighText;
    int N;
    double Integral;
    double MaxSecondDerivative;  // bounds the midpoint rule's error
  } Cases[] = {
      {"x^2 on [0, 1], 10 strips", QStringLiteral("x^2"), 1, QStringLiteral("1"), 10, 1.0 / 3, 2},
      {"x^2 on [0, 1], 100 strips", QStringLiteral("x^2"), 1, QStringLiteral("1"), 100, 1.0 / 3, 2},
      {"sin on [0, pi], 10 strips", QStringLiteral("SIN(x)"), float(Pi), QStringLiteral("π"), 10, 2, 1},
      {"sin on [0, pi], 40 strips", QStringLiteral("SIN(x)"), float(Pi), QStringLiteral("π"), 40, 2, 1},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.What);
    TDPlaneJiFen* Region = UnderGraph(C.Formula, 0, C.High, C.HighText, C.N);
    ASSERT_EQ(Strips(*Region), C.N);
    const double H = C.High / C.N;
    for (int S = 0; S < C.N; ++S)
      EXPECT_NEAR(Corner(*Region, S, 0).X - Corner(*Region, S, 1).X, H, 1e-5);
    // The midpoint rule: within (b - a) h^2 max|f''| / 24 of the integral, plus the curve's chords.
    const double A = Area(*Region);
    EXPECT_NEAR(A, C.Integral, C.High * H * H * C.MaxSecondDerivative / 24 + 1e-4);
    // And the midpoint sum itself, which has a closed form for both functions.
    const double Midpoints = C.Formula == QStringLiteral("x^2") ? 1.0 / 3 - 1.0 / (12.0 * C.N * C.N)
                                                                 : H / std::sin(Pi / (2 * C.N));
    EXPECT_NEAR(A, Midpoints, 1e-4);
  }
}

TEST_F(RegionsTest, TenStripsUnderTheParabola)
{
  TDPlaneJiFen* Region = UnderGraph(QStringLiteral("x^2"), 0, 1, QStringLiteral("1"), 10);
  ASSERT_EQ(Strips(*Region), 10);
  for (int S = 0; S < 10; ++S) {
    SCOPED_TRACE(S);
    const float M = (S + 0.5f) / 10;
    const TAffineVector H = Corner(*Region, S, 0), L = Corner(*Region, S, 1);
    const TAffineVector Lb = Corner(*Region, S, 2), Hb = Corner(*Region, S, 3);
    EXPECT_NEAR(H.X, M + 0.05f, 1e-6f);
    EXPECT_NEAR(L.X, M - 0.05f, 1e-6f);
    EXPECT_NEAR(H.Y, M * M, 2e-5f);
    EXPECT_EQ(L.Y, H.Y);
    EXPECT_EQ(Lb.X, L.X);
    EXPECT_EQ(Hb.X, H.X);
    EXPECT_EQ(Hb.Y, 0);
    // On a plane page the strips lie above the board.
    EXPECT_EQ(H.Z, 0.1f);
    EXPECT_EQ(Hb.Z, 0.1f);
    EXPECT_EQ(Region->StripMesh->Vertex(4 * S).Normal, (TAffineVector{0, 0, 1}));
  }
  // The edges only while selected: four separate segments per strip.
  EXPECT_EQ(Region->StripOutline->NodeCount(), 0);
  EXPECT_FALSE(Region->StripOutline->Visible);
  Region->SetSelected(true);
  Region->UpdateAppearance();
  EXPECT_TRUE(Region->StripOutline->Visible);
  ASSERT_EQ(Region->StripOutline->NodeCount(), 80);
  EXPECT_EQ(Region->StripOutline->Node(1).AsAffineVector(), Corner(*Region, 0, 1));
  EXPECT_EQ(Region->StripOutline->Node(7).AsAffineVector(), Corner(*Region, 0, 0));
}

TEST_F(RegionsTest, StripCounts)
{
  TDPoint* L = AddPoint(0, -1);
  TDPoint* R = AddPoint(2.34f, -1);
  TDPoint* T1 = AddPoint(0, 1);
  TDPoint* T2 = AddPoint(3, 1);
  TDPlaneJiFen* Region = MakeRegion(AddLine(T1, T2), AddLine(L, R), L, R, 10);
  Region->AutoN = true;
  Passes();
  EXPECT_EQ(Region->n, 23);
  EXPECT_EQ(Strips(*Region), 23);
  EXPECT_NEAR(Area(*Region), 2 * 2.34, 1e-5);

  // A document without "n": one strip over the whole interval.
  Region->AutoN = false;
  Region->n = -1;
  Passes();
  EXPECT_EQ(Strips(*Region), 1);
  EXPECT_NEAR(Corner(*Region, 0, 0).X - Corner(*Region, 0, 1).X, 2.34f, 1e-6f);

  // A count beyond the cap draws the cap; the stored count stays.
  Region->n = 2000000000;
  Passes();
  EXPECT_EQ(Strips(*Region), Geometry::MaxStrips);
  EXPECT_EQ(Region->n, 2000000000);
  EXPECT_NEAR(Area(*Region), 2 * 2.34, 1e-3);

  // A share of the count (the strip animation) spans the whole interval with fewer strips; the
  // next refresh uses it once more, the one after draws the count again.
  Region->n = 10;
  Region->BuildStrips(0.34f);
  EXPECT_EQ(Strips(*Region), 4);
  EXPECT_NEAR(Area(*Region), 2 * 2.34, 1e-5);
  Region->UpdateAppearance();
  EXPECT_EQ(Strips(*Region), 4);
  EXPECT_EQ(Region->Fraction, 1);
  Region->UpdateAppearance();
  EXPECT_EQ(Strips(*Region), 10);
}

TEST_F(RegionsTest, LyingStripsBetweenLeftAndRightBoundaries)
{
  // From x = 0 (left) to x = y (right) for y from 0 to 1: area 1/2.
  TDPoint* O = AddPoint(0, 0);
  TDPoint* Up = AddPoint(0, 1);
  TDPoint* Corner1 = AddPoint(1, 1);
  TDPlaneJiFen* Region = MakeRegion(AddLine(O, Corner1), AddLine(O, Up), O, Up, 8, false);
  ASSERT_EQ(Strips(*Region), 8);
  EXPECT_NEAR(Area(*Region, false), 0.5, 1e-6);
  const TAffineVector H = Corner(*Region, 0, 0), L = Corner(*Region, 0, 1), Hb = Corner(*Region, 0, 3);
  EXPECT_NEAR(H.X, 1.0f / 16, 1e-6f);
  EXPECT_NEAR(H.Y, 1.0f / 16 + 1.0f / 16, 1e-6f);
  EXPECT_NEAR(L.Y, 0, 1e-6f);
  EXPECT_EQ(Hb.X, 0);
}

TEST_F(RegionsTest, CircleOverALineThroughItsCentre)
{
  TDPoint* C = AddPoint(0, 0);
  TDPoint* L = AddPoint(-2, 0);
  TDPoint* R = AddPoint(2, 0);
  auto* Circle = Add(TDCircle1P::CreateWithRadius(C, 2, 360, 0));
  TDPlaneJiFen* Region = MakeRegion(Circle, AddLine(L, R), L, R, 20);
  ASSERT_EQ(Strips(*Region), 20);
  for (int S = 0; S < 20; ++S) {
    const float M = -2 + (S + 0.5f) * 0.2f;
    SCOPED_TRACE(M);
    EXPECT_NEAR(Corner(*Region, S, 0).Y, std::sqrt(4 - M * M), 0.01f);
    EXPECT_EQ(Corner(*Region, S, 3).Y, 0);
  }
  EXPECT_NEAR(Area(*Region), 2 * Pi, 0.05);

  // One probe through the circle: the upper crossing as the top boundary, the lower one as any
  // other curve; across, the right-hand one and the left-hand one.
  TVector4f Hit;
  int Start = 0;
  ASSERT_TRUE(Region->IntersectVertical(VectorMake(1, 0, 0), Circle, Hit, Start));
  EXPECT_NEAR(Hit.Y, std::sqrt(3.0f), 0.01f);
  auto* Other = Add(TDCircle1P::CreateWithRadius(C, 2, 360, 0));
  Passes();
  ASSERT_TRUE(Region->IntersectVertical(VectorMake(1, 0, 0), Other, Hit, Start));
  EXPECT_NEAR(Hit.Y, -std::sqrt(3.0f), 0.01f);
  ASSERT_TRUE(Region->IntersectHorizontal(VectorMake(0, 1, 0), Circle, Hit, Start));
  EXPECT_NEAR(Hit.X, std::sqrt(3.0f), 0.01f);
  ASSERT_TRUE(Region->IntersectHorizontal(VectorMake(0, 1, 0), Other, Hit, Start));
  EXPECT_NEAR(Hit.X, -std::sqrt(3.0f), 0.01f);
  const TVector4f Before = Hit;
  EXPECT_FALSE(Region->IntersectVertical(VectorMake(3, 0, 0), Circle, Hit, Start));
  EXPECT_EQ(Hit, Before);
}

TEST_F(RegionsTest, StripsAgainstTheSampleOrderAndBeyondABoundary)
{
  // PointL right of PointR over a graph sampled left to right: every strip finds its crossings.
  TD2Curve* Curve = Graph(QStringLiteral("x^2"), QStringLiteral("0"), QStringLiteral("1"));
  TDPoint* A = AddPoint(0, 0);
  TDPoint* B = AddPoint(1, 0);
  TDLine2P* Axis = AddLine(A, B);
  TDPlaneJiFen* Reversed = MakeRegion(Curve, Axis, B, A, 10);
  ASSERT_EQ(Strips(*Reversed), 10);
  EXPECT_NEAR(Corner(*Reversed, 0, 0).Y, 0.9025f, 2e-5f);
  EXPECT_NEAR(Area(*Reversed), 1.0 / 3 - 1.0 / 1200, 1e-4);

  // An interval reaching beyond the graph: the strips outside it are left out.
  TDPoint* Far = AddPoint(2, 0);
  TDPlaneJiFen* Wide = MakeRegion(Curve, AddLine(A, Far), A, Far, 10);
  EXPECT_EQ(Strips(*Wide), 5);
}

TEST_F(RegionsTest, FiguresWithoutStripsDrawNone)
{
  TDPoint* A = AddPoint(0, 0);
  TDPoint* B = AddPoint(1, 0);
  TDPoint* C = AddPoint(5, 3);
  TDPoint* D = AddPoint(6, 3);
  // Boundaries that do not meet over the interval.
  TDPlaneJiFen* Apart = MakeRegion(AddLine(C, D), AddLine(A, B), A, B, 10);
  EXPECT_EQ(Strips(*Apart), 0);
  // An interval without width: no strip, no NaN.
  TDPoint* E = AddPoint(0.5f, 2);
  TDPlaneJiFen* Thin = MakeRegion(AddLine(A, B), AddLine(A, B), E, E, 10);
  EXPECT_EQ(Strips(*Thin), 0);
  Thin->AutoN = true;
  Passes();
  EXPECT_EQ(Thin->n, 1);
  EXPECT_EQ(Strips(*Thin), 0);
}

TEST_F(RegionsTest, RefreshRebuildsAndRecalculationDoesNot)
{
  TDPoint* A = AddPoint(0, 0);
  TDPoint* B = AddPoint(1, 0);
  TDPoint* T1 = AddPoint(0, 1);
  TDPoint* T2 = AddPoint(1, 1);
  TDPlaneJiFen* Region = MakeRegion(AddLine(T1, T2), AddLine(A, B), A, B, 4);
  EXPECT_FLOAT_EQ(Corner(*Region, 0, 0).Y, 1);
  T1->SetPosition(VectorMake(0, 3, 0));
  T2->SetPosition(VectorMake(1, 3, 0));
  Page.RecalcAll();
  EXPECT_FLOAT_EQ(Corner(*Region, 0, 0).Y, 1);
  Page.RefreshAll();
  EXPECT_FLOAT_EQ(Corner(*Region, 0, 0).Y, 3);
}

TEST_F(RegionsTest, StyleRules)
{
  TDPoint* A = AddPoint(0, 0);
  TDPoint* B = AddPoint(1, 0);
  TDPoint* T = AddPoint(1, 1);
  TDPlaneJiFen* Region = MakeRegion(AddLine(A, T), AddLine(A, B), A, B, 4);
  Region->BrushColor = 0x00FF00;
  Region->BrushStyle = bsNone;
  Region->UpdateAppearance();
  EXPECT_TRUE(Region->StripMesh->Visible);
  EXPECT_EQ(Region->StripMesh->Material.PolygonMode, TPolygonMode::pmLines);
  EXPECT_EQ(Region->StripMesh->Material.FrontProperties.Diffuse, ColorFromWin(0x00FF00, 0.5f));
  Region->BrushStyle = bsFilled;
  Region->UpdateAppearance();
  EXPECT_EQ(Region->StripMesh->Material.PolygonMode, TPolygonMode::pmFill);
  Region->SetAlpha(0.05f);
  Region->UpdateAppearance();
  EXPECT_FALSE(Region->StripMesh->Visible);
  Region->SetAlpha(0.5f);
  Region->SetVisible(false);
  Region->SetSelected(true);
  Region->UpdateAppearance();
  EXPECT_FALSE(Region->StripMesh->Visible);
  EXPECT_FALSE(Region->StripOutline->Visible);
}

TEST_F(RegionsTest, GoesWithAnyBoundaryOrEnd)
{
  for (int Victim = 0; Victim < 4; ++Victim) {
    SCOPED_TRACE(Victim);
    TDPoint* A = AddPoint(0, 0);
    TDPoint* B = AddPoint(1, 0);
    TDPoint* T = AddPoint(1, 1);
    TDLine2P* Top = AddLine(A, T);
    TDLine2P* Bottom = AddLine(A, B);
    TDPoint* L = AddPoint(0.2f, 0);
    TDPoint* R = AddPoint(0.8f, 0);
    TDPlaneJiFen* Region = MakeRegion(Top, Bottom, L, R, 4);
    TShapeObj* Parents[] = {Top, Bottom, L, R};
    Delete(Parents[Victim]);
    EXPECT_FALSE(Page.Objects().contains(Region));
    Page.ClearAll();
  }
}

TEST_F(RegionsTest, KeysAndDefaults)
{
  TDPoint* A = AddPoint(0, 0);
  TDPoint* B = AddPoint(1, 0);
  TDPoint* T = AddPoint(1, 1);
  TDPlaneJiFen* Region = MakeRegion(AddLine(A, T), AddLine(A, B), A, B, 10);
  QString Element;
  auto Same = ReadBack<TDPlaneJiFen>(*Region, &Element);
  EXPECT_TRUE(Element.contains(QStringLiteral("n=\"10\"")));
  EXPECT_FALSE(Element.contains(QStringLiteral("AutoN")));
  EXPECT_FALSE(Element.contains(QStringLiteral("UpDown")));
  EXPECT_EQ(Same->CurveTop, Region->CurveTop.get());
  EXPECT_EQ(Same->CurveBottom, Region->CurveBottom.get());
  EXPECT_EQ(Same->PointL, A);
  EXPECT_EQ(Same->PointR, B);
  EXPECT_EQ(Same->n, 10);

  Region->n = 0;
  Region->AutoN = true;
  Region->UpDown = false;
  auto Changed = ReadBack<TDPlaneJiFen>(*Region, &Element);
  EXPECT_TRUE(Element.contains(QStringLiteral("n=\"0\"")));
  EXPECT_EQ(Changed->n, 0);
  EXPECT_TRUE(Changed->AutoN);
  EXPECT_FALSE(Changed->UpDown);

  // A bare element: "n" reads -1, no references.
  auto Bare = ReadElement<TDPlaneJiFen>(DocumentOf("<TDPlaneJiFen/>"));
  EXPECT_EQ(Bare->n, -1);
  EXPECT_FALSE(Bare->AutoN);
  EXPECT_TRUE(Bare->UpDown);
  EXPECT_FALSE(Bare->CurveTop);
  EXPECT_FALSE(Bare->ParentsExist());
  Bare->UpdateAppearance();
  EXPECT_EQ(Strips(*Bare), 0);

  // A point as a boundary reads as none.
  auto Wrong = ReadElement<TDPlaneJiFen>(DocumentOf("<TDPlaneJiFen CurveTop=\"0\" CurveBottom=\"3\"/>"));
  EXPECT_FALSE(Wrong->CurveTop);
  EXPECT_TRUE(Wrong->CurveBottom);
}

TEST_F(RegionsTest, SaveReloadAndUndoKeepTheRegion)
{
  THistory History;
  TD2Curve* Curve = Graph(QStringLiteral("x^2"), QStringLiteral("0"), QStringLiteral("1"));
  TDPoint* A = AddPoint(0, 0);
  TDPoint* B = AddPoint(1, 0);
  TDPlaneJiFen* Region = MakeRegion(Curve, AddLine(A, B), A, B, 10);
  Region->BrushStyle = bsNone;
  TDPoint* C = AddPoint(0, 1);
  TDPoint* D = AddPoint(1, 1);
  auto* Lying = MakeRegion(AddLine(A, D), AddLine(A, C), A, C, 0, false);
  Lying->AutoN = true;
  const TRoundTrip Texts = SaveReloadAndUndo(Page, Services, History);
  EXPECT_EQ(Texts.Reloaded, Texts.Saved);
  EXPECT_EQ(Texts.Undone, Texts.Saved);
  auto* Back = dynamic_cast<TDPlaneJiFen*>(Page.Item(Page.Count() - 1));
  ASSERT_TRUE(Back);
  Page.RefreshAll();
  EXPECT_TRUE(Back->AutoN);
  EXPECT_FALSE(Back->UpDown);
  EXPECT_EQ(Strips(*Back), 10);
}
