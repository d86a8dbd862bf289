// Implicit curves F(x, y) = a: the contour's points on the circle, the lemniscate and curves of
// several parts, within the grid's tolerance, on hundredths of the cell edges, joined into
// closed chains; the parsed road against the text road of every grid sample; what draws nothing;
// the range that fails; measurements in the formula, named x or y; the keys, the loader, save,
// reload and undo.
#include "fixed_measure.h"
#include "kind_keys.h"

#include "eval/Eval.h"
#include "model/History.h"
#include "model/kinds/curves.h"
#include "model/kinds/formulas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

namespace {

class ImplicitCurvesTest : public MeasurePageFixture {
protected:
  // The visible height runs from -5.5 to 5.5.
  ImplicitCurvesTest() { Services.PixelScale = THeadlessServices::ViewportHeight / 11.0f; }
  ~ImplicitCurvesTest() override { RangeStartDefault = InitialRangeStart; }

  TD2Edge* Implicit(const QString& Equation, const QString& Low = QStringLiteral("-10"),
                    const QString& High = QStringLiteral("10"))
  {
    TD2Edge* Curve = TD2Edge::CreateWithExpression(Equation);
    Curve->funtype = CurveTypes::Implicit;
    Curve->SelfvarName = QStringLiteral("x");
    Curve->xMinS = Low;
    Curve->xMaxS = High;
    Page.AddObject(Curve);
    Curve->UpdateLines();
    Page.RecalcAll();
    return Curve;
  }
  static std::vector<TAffineVector> Nodes(const TD2Edge& Curve)
  {
    std::vector<TAffineVector> Result;
    for (int I = 0; I < Curve.Output()->NodeCount(); ++I)
      Result.push_back(Curve.Output()->Node(I).AsAffineVector());
    return Result;
  }
  // Every chain is closed and each of its segments begins where the one before it ends.
  static void ExpectClosedChains(const TD2Edge& Curve, int Count)
  {
    const std::vector<TAffineVector> N = Nodes(Curve);
    const std::vector<int>& Chains = Curve.Chains();
    ASSERT_EQ(static_cast<int>(Chains.size()), Count);
    for (std::size_t C = 0; C < Chains.size(); ++C) {
      const int First = Chains[C];
      const int End = C + 1 < Chains.size() ? Chains[C + 1] : static_cast<int>(N.size());
      ASSERT_GT(End - First, 4);
      for (int K = First + 1; K + 1 < End; K += 2)
        EXPECT_TRUE(Geometry::ContourPointsTouch(N[K], N[K + 1])) << "chain " << C << " node " << K;
      EXPECT_TRUE(Geometry::ContourPointsTouch(N[End - 1], N[First])) << "chain " << C << " is open";
    }
  }

  const float InitialRangeStart = RangeStartDefault;
};

constexpr double Pi = std::numbers::pi;
// A quarter of the diagonal of a cell of 0.4 x 0.22: the interpolation along the edges misses
// most near a double point and where the curve bends sharply within a cell.
const double GridTolerance = std::hypot(0.4, 0.22) / 4;

// The nearest distance from P to a curve given by dense samples.
double DistanceToSamples(const TAffineVector& P, const std::vector<std::pair<double, double>>& Curve)
{
  double Best = INFINITY;
  for (const auto& [X, Y] : Curve)
    Best = std::min(Best, std::hypot(P.X - X, P.Y - Y));
  return Best;
}

}  // namespace

// x^2+y^2=4 over -10 < x < 10 and the height -5.5 .. 5.5: cells 0.4 x 0.22; every node on a
// hundredth of a cell edge and on the circle within the grid's tolerance; one closed chain.
TEST_F(ImplicitCurvesTest, CircleLiesOnHundredthsOfTheCellEdges)
{
  TD2Edge* Curve = Implicit(QStringLiteral("x^2+y^2=4"));
  const std::vector<TAffineVector> N = Nodes(*Curve);
  ASSERT_GE(N.size(), 40u);
  EXPECT_EQ(Curve->Output()->SplineMode, TLineSplineMode::lsmSegments);
  EXPECT_NEAR(MainForm->ViewBottom(), -5.5, 1e-5);
  EXPECT_NEAR(MainForm->ViewTop(), 5.5, 1e-5);
  const double Bottom = MainForm->ViewBottom(), DY = (MainForm->ViewTop() - Bottom) / 50;
  for (const TAffineVector& P : N) {
    EXPECT_NEAR(std::hypot(P.X, P.Y), 2, 0.02) << P.X << ", " << P.Y;
    // On a vertical edge (x on a grid line) or a horizontal one (y on a grid line), at a
    // hundredth of the edge.
    const double I = (P.X + 10) / 0.4, J = (P.Y - Bottom) / DY;
    const bool OnVertical = std::fabs(I - std::round(I)) < 1e-4;
    const bool OnHorizontal = std::fabs(J - std::round(J)) < 1e-4;
    ASSERT_TRUE(OnVertical || OnHorizontal) << P.X << ", " << P.Y;
    const double Along = OnVertical ? J * 100 : I * 100;
    EXPECT_NEAR(Along, std::round(Along), 2e-3) << P.X << ", " << P.Y;
  }
  ExpectClosedChains(*Curve, 1);
  EXPECT_TRUE(Curve->Samples.isEmpty());
}

// The lemniscate, two circles, and SIN(x)SIN(y) = 0.2 (closed curves in a field of cells): every
// node near its curve, every chain closed (the field's curves cut by the window stay open, so only
// the chains are counted there).
TEST_F(ImplicitCurvesTest, LemniscateAndCurvesOfSeveralParts)
{
  std::vector<std::pair<double, double>> Lemniscate;
  for (int K = 0; K < 20000; ++K) {
    // (x^2+y^2)^2 = 8(x^2-y^2): r^2 = 8 cos 2t.
    const double T = 2 * Pi * K / 20000, C = std::cos(2 * T);
    if (C >= 0)
      Lemniscate.emplace_back(std::sqrt(8 * C) * std::cos(T), std::sqrt(8 * C) * std::sin(T));
  }
  TD2Edge* Eight = Implicit(QStringLiteral("(x^2+y^2)^2=8(x^2-y^2)"));
  ASSERT_GE(Nodes(*Eight).size(), 40u);
  for (const TAffineVector& P : Nodes(*Eight))
    EXPECT_LT(DistanceToSamples(P, Lemniscate), GridTolerance) << P.X << ", " << P.Y;

  TD2Edge* Two = Implicit(QStringLiteral("(x^2+y^2-1)*((x-5)^2+y^2-1)=0"));
  for (const TAffineVector& P : Nodes(*Two))
    EXPECT_LT(std::min(std::fabs(std::hypot(P.X, P.Y) - 1), std::fabs(std::hypot(P.X - 5, P.Y) - 1)), GridTolerance)
        << P.X << ", " << P.Y;
  ExpectClosedChains(*Two, 2);

  TD2Edge* Field = Implicit(QStringLiteral("SIN(x)*SIN(y)=0.2"));
  for (const TAffineVector& P : Nodes(*Field)) {
    // The distance to the level curve to first order: |F| / |grad F|.
    const double F = std::sin(P.X) * std::sin(P.Y) - 0.2;
    const double G = std::hypot(std::cos(P.X) * std::sin(P.Y), std::sin(P.X) * std::cos(P.Y));
    EXPECT_LT(std::fabs(F) / G, GridTolerance) << P.X << ", " << P.Y;
  }
  // Over -10 .. 10 x -5.5 .. 5.5: the closed loops inside the window, and the pieces its edges cut.
  EXPECT_GE(Field->Chains().size(), 12u);
}

// Each grid sample is what the text road gives (the measurements' values put in once, then the
// values of x and y put in as texts and the text evaluated), through the parsed formula.
TEST_F(ImplicitCurvesTest, ContourEqualsTheTextRoadOfEverySample)
{
  Measure(QStringLiteral("a"), -1.5f);
  for (const char* E : {"x^2+y^2=4", "SIN(x)*SIN(y)=0.2", "(x^2+y^2)^2=8(x^2-y^2)", "2x*y=1", "y=x", "a*y+x=1",
                        "SQRT(x)+y=1", "x(y)=a", "y^2=x^3-3x+a", "LN(y)=x/3"}) {
    SCOPED_TRACE(E);
    TD2Edge* Curve = Implicit(QString::fromUtf8(E));
    EXPECT_FALSE(Curve->OpenFunction().AlwaysTakesTextRoad());
    QString T = TDCaculate::SubstituteNames(Curve->FunctionText(), QStringLiteral("x"), &Page);
    T = TDCaculate::ReplaceNameByText(T, QStringLiteral("x"), QStringLiteral("@x"));
    T = TDCaculate::ReplaceNameByText(T, QStringLiteral("y"), QStringLiteral("@y"));
    const double Bottom = MainForm->ViewBottom(), DY = (MainForm->ViewTop() - Bottom) / 50;
    std::vector<Geometry::TContourSample> Grid(51 * 51);
    for (int I = 0; I <= 50; ++I)
      for (int J = 0; J <= 50; ++J) {
        Geometry::TContourSample& S = Grid[I * 51 + J];
        S.X = static_cast<float>(-10 + I * 0.4);
        S.Y = static_cast<float>(Bottom + J * DY);
        const QByteArray Text =
            TDCaculate::ReplaceAllByValue(TDCaculate::ReplaceAllByValue(T, QStringLiteral("@x"), S.X),
                                          QStringLiteral("@y"), S.Y)
                .toUtf8();
        if (!EvalFormula(std::string_view(Text.constData(), Text.size()), S.V))
          S.V = 0;
      }
    std::vector<TAffineVector> Segments, Expected;
    std::vector<int> Chains;
    Geometry::TraceContour(Grid.data(), 50, Segments);
    Geometry::TSegmentJoiner().Join(Segments, Expected, Chains);
    const std::vector<TAffineVector> Drawn = Nodes(*Curve);
    ASSERT_EQ(Drawn.size(), Expected.size());
    ASSERT_FALSE(Drawn.empty());
    for (std::size_t K = 0; K < Drawn.size(); ++K) {
      EXPECT_EQ(Drawn[K].X, Expected[K].X) << K;
      EXPECT_EQ(Drawn[K].Y, Expected[K].Y) << K;
    }
    EXPECT_EQ(Curve->Chains(), Chains);
  }
}

// A formula that fails everywhere, a constant, two "=", a syntax error, an empty formula and a
// range without width draw nothing, and leave no number that is not finite anywhere.
TEST_F(ImplicitCurvesTest, WhatDrawsNothing)
{
  const struct {
    const char* What;
    const char* Equation;
    const char* Low;
    const char* High;
  } Cases[] = {
      {"an error everywhere", "SQRT(-1-x^2)=y", "-10", "10"},
      {"a constant below 0", "1=2", "-10", "10"},
      {"a constant 0", "2=2", "-10", "10"},
      {"two =", "x^2+y^2=4=1", "-10", "10"},
      {"a syntax error", "x^2+(y=4", "-10", "10"},
      {"nothing", "", "-10", "10"},
      {"a range of no width", "x^2+y^2=4", "1", "1"},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.What);
    TD2Edge* Curve = Implicit(QString::fromUtf8(C.Equation), QString::fromUtf8(C.Low), QString::fromUtf8(C.High));
    EXPECT_EQ(Curve->Output()->NodeCount(), 0);
    EXPECT_TRUE(Curve->Chains().empty());
    EXPECT_TRUE(std::isfinite(Curve->xMin) && std::isfinite(Curve->xMax));
    EXPECT_EQ(Curve->GridSize, 50);
  }
}

TEST_F(ImplicitCurvesTest, FunctionTextTakesTheLeftSideMinusTheRight)
{
  const struct {
    const char* Equation;
    const char* F;
  } Cases[] = {{"x^2+y^2=4", "x^2+y^2-4"}, {"y=x+1", "y-(x+1)"}, {"y=x-1", "y-(x-1)"}, {"x^2", "-x^2"},
               {"x-y", "-(x-y)"},        {"2x=3y", "2x-3y"},   {"a=b=c", "a-b=c"},   {"", "-"}};
  TD2Edge* Curve = TD2Edge::CreateWithExpression({});
  Page.AddObject(Curve);
  for (const auto& C : Cases) {
    Curve->Expression = QString::fromUtf8(C.Equation);
    EXPECT_EQ(Curve->FunctionText(), QString::fromUtf8(C.F)) << C.Equation;
  }
}

// Ranges far beyond the view, reversed or thinner than the touching distance draw finite points
// only.
TEST_F(ImplicitCurvesTest, ExtremeRangesGiveFinitePoints)
{
  const struct {
    const char* Equation;
    const char* Low;
    const char* High;
    bool Drawn;
  } Cases[] = {{"y=x", "-3E38", "3E38", true},          {"SIN(x)*SIN(y)=0.2", "-1E30", "1E30", true},
               {"y=x", "-1E-6", "1E-6", true},          {"(x^2+y^2)^2=8(x^2-y^2)", "10", "-10", true},
               {"x^2+y^2=4", "1E30", "3E38", false}};
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Equation);
    SCOPED_TRACE(C.Low);
    TD2Edge* Curve = Implicit(QString::fromUtf8(C.Equation), QString::fromUtf8(C.Low), QString::fromUtf8(C.High));
    EXPECT_EQ(Curve->Output()->NodeCount() > 0, C.Drawn);
    for (const TAffineVector& P : Nodes(*Curve))
      ASSERT_TRUE(std::isfinite(P.X) && std::isfinite(P.Y) && P.Z == 0);
  }
}

// A range bound with a mathematical error stops the build: the contour drawn before stays.
TEST_F(ImplicitCurvesTest, RangeWithAnErrorKeepsTheContour)
{
  TD2Edge* Curve = Implicit(QStringLiteral("x^2+y^2=4"));
  const std::vector<TAffineVector> Before = Nodes(*Curve);
  ASSERT_FALSE(Before.empty());
  Curve->Expression = QStringLiteral("x^2+y^2=9");
  Curve->xMaxS = QStringLiteral("LN(-1)");
  Curve->UpdateLines();
  const std::vector<TAffineVector> After = Nodes(*Curve);
  ASSERT_EQ(After.size(), Before.size());
  for (std::size_t K = 0; K < After.size(); ++K)
    EXPECT_EQ(After[K].X, Before[K].X);
}

// A variable in the formula moves the contour at the next recalculation; measurements named x
// or y leave the free variables alone.
TEST_F(ImplicitCurvesTest, CurveFollowsAVariableAndKeepsItsFreeVariables)
{
  FixedMeasure* R = Measure(QStringLiteral("r"), 2);
  TD2Edge* Curve = Implicit(QStringLiteral("x^2+y^2=r^2"));
  EXPECT_TRUE(Curve->FollowsVariables);
  for (float Radius : {2.0f, 3.0f, 1.5f}) {
    R->Value = Radius;
    Page.RecalcAll();
    ASSERT_FALSE(Nodes(*Curve).empty());
    for (const TAffineVector& P : Nodes(*Curve))
      EXPECT_NEAR(std::hypot(P.X, P.Y), Radius, 0.03) << Radius;
  }

  Measure(QStringLiteral("x"), 7);
  Measure(QStringLiteral("y"), 9);
  TD2Edge* Free = Implicit(QStringLiteral("x^2+y^2=4"));
  ASSERT_FALSE(Nodes(*Free).empty());
  for (const TAffineVector& P : Nodes(*Free))
    EXPECT_NEAR(std::hypot(P.X, P.Y), 2, 0.02);
}

// The flattened copies of the projections draw separate segments as the curve does.
TEST_F(ImplicitCurvesTest, ProjectionsKeepTheSegmentsApart)
{
  Page.D2D3 = 3;
  Services.GLDummyPrj->Visible = true;
  TD2Edge* Curve = Implicit(QStringLiteral("(x^2+y^2-1)*((x-5)^2+y^2-1)=0"));
  Page.UpdateProjections();
  ASSERT_EQ(Services.GLDummyPrjTrace->Count(), 3);
  for (int Axis = 0; Axis < 3; ++Axis) {
    const auto* Copy = Services.GLDummyPrjTrace->Child(Axis)->As<TGLLines>();
    ASSERT_NE(Copy, nullptr);
    EXPECT_EQ(Copy->SplineMode, TLineSplineMode::lsmSegments);
    EXPECT_EQ(Copy->NodeCount(), Curve->Output()->NodeCount());
  }
}

// ---- Keys and documents

TEST_F(ImplicitCurvesTest, KeysRoundTripAndAStoredGridSizeLastsUntilTheBuild)
{
  TD2Edge* Curve = Implicit(QStringLiteral("x^2+y^2=4"));
  EXPECT_EQ(Curve->Text, QStringLiteral("隐函数曲线"));
  QString Element;
  auto Plain = ReadBack<TD2Edge>(*Curve, &Element);
  EXPECT_TRUE(Element.contains(QStringLiteral("GridSize=\"50\""))) << Element.toStdString();
  EXPECT_FALSE(Element.contains(QStringLiteral("isTrace")));
  EXPECT_EQ(Plain->GridSize, 50);
  EXPECT_FALSE(Plain->isTrace);
  EXPECT_EQ(Plain->Expression, QStringLiteral("x^2+y^2=4"));
  EXPECT_EQ(Plain->funtype, CurveTypes::Implicit);

  Curve->isTrace = true;
  Curve->GridSize = 0;
  auto Set = ReadBack<TD2Edge>(*Curve);
  EXPECT_TRUE(Set->isTrace);
  EXPECT_EQ(Set->GridSize, 0);

  auto Bare = ReadElement<TD2Edge>(DocumentOf("<TD2Edge/>"));
  EXPECT_EQ(Bare->GridSize, 50);
  EXPECT_FALSE(Bare->isTrace);
  auto Thirty = ReadElement<TD2Edge>(DocumentOf(R"(<TD2Edge GridSize="30" isTrace="1" xMinS="-3" xMaxS="3")"
                                                R"( Expression="x^2+y^2=1"/>)"));
  EXPECT_EQ(Thirty->GridSize, 30);
  EXPECT_TRUE(Thirty->isTrace);
  Thirty->UpdateLines();
  EXPECT_EQ(Thirty->GridSize, 50);
  EXPECT_GT(Thirty->Output()->NodeCount(), 0);
}

// The loader makes the kind from its element name; save, reload and undo keep it and its
// contour.
TEST_F(ImplicitCurvesTest, SaveReloadAndUndoKeepTheKind)
{
  Page.AddObject(new TDCaculate(QStringLiteral("r"), QStringLiteral("1.5")));
  Implicit(QStringLiteral("x^2+y^2=r^2"));
  Implicit(QStringLiteral("y=x"), QStringLiteral("-4"), QStringLiteral("4"));
  Page.RefreshAll();
  const auto State = [this] {
    QStringList S;
    for (TShapeObj* Obj : Page.Objects()) {
      if (!Obj->InheritsFrom(&TD2Edge::ClassInfo))
        continue;
      const auto* E = static_cast<TD2Edge*>(Obj);
      S.append(QStringLiteral("%1 %2 %3 %4")
                     .arg(E->ClassName(), E->Expression)
                     .arg(E->Output()->NodeCount())
                     .arg(E->Chains().size()));
    }
    return S;
  };
  const QStringList Built = State();
  ASSERT_EQ(Built.size(), 2);
  EXPECT_TRUE(Built.at(0).startsWith(QStringLiteral("TD2Edge x^2+y^2=r^2 ")));

  const QByteArray Saved = Page.BuildXml()->SaveToBytes();
  Page.ClearAll();
  ASSERT_TRUE(Page.LoadFromString(Saved, true, false));
  Page.RecalcAll();
  Page.RefreshAll();
  EXPECT_EQ(State(), Built);

  THistory History;
  History.Snapshot();
  Page.SelectAll(&TD2Edge::ClassInfo);
  Page.DeleteSelected();
  EXPECT_TRUE(State().isEmpty());
  History.Snapshot();
  ASSERT_TRUE(History.Step(-1));
  Page.RecalcAll();
  Page.RefreshAll();
  EXPECT_EQ(State(), Built);
}
