// Formula curves: sample positions and counts by type, pieces split where the function is
// undefined or leaves the window, the bounds on the work a range may ask, the curve following a
// measurement and the moving view, the one road of formulas, and the stored keys.
#include "model/kinds/curves.h"

#include "fixed_measure.h"

#include "eval/Eval.h"
#include "model/kinds/formulas.h"
#include "model/kinds/points.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr double Pi = std::numbers::pi;

// The helpers build curves through the same calls and read the results back in two ways: from the
// samples, where w = 1 starts a new piece, and from the line objects of the scene. Tests often
// compare both, because a resample can be right while old lines stay visible.
class CurvesTest : public MeasurePageFixture {
protected:
  // What the formula-curve dialog makes: a curve of that type over Low < Var < High with the
  // automatic count, added and recalculated.
  TD2Curve* MakeCurve(const QString& Type, const QString& Formula, const QString& Var, const QString& Low,
                      const QString& High)
  {
    TD2Curve* Curve = TD2Curve::CreateWithExpression(Formula);
    Curve->funtype = Type;
    Curve->SelfvarName = Var;
    Curve->xMinS = Low;
    Curve->xMaxS = High;
    Curve->PointCountAuto = true;
    Page.AddObject(Curve);
    // UpdateLines samples the curve once its type, variable and range are all set. A test that
    // changes xExpression or zExpression afterwards has to call UpdateLines again, since this pass
    // ran without them.
    Curve->UpdateLines();
    Page.RecalcAll();
    return Curve;
  }
  TD2Curve* Explicit(const QString& Formula, const QString& Low = QStringLiteral("-10"),
                     const QString& High = QStringLiteral("10"))
  {
    return MakeCurve(CurveTypes::ExplicitX, Formula, QStringLiteral("x"), Low, High);
  }

  // The runs of samples: each starts at sample 0 and at every sample with w = 1.
  static std::vector<std::vector<TVector4f>> Pieces(const TD2Curve& Curve)
  {
    std::vector<std::vector<TVector4f>> Result;
    for (int I = 0; I < Curve.Samples.size(); ++I) {
      // Sample 0 opens a run whatever its w is, so Result.back() below has a run to add to. A
      // curve without samples gives no runs at all.
      if (I == 0 || Curve.Samples.at(I).W == 1)
        Result.emplace_back();
      Result.back().push_back(Curve.Samples.at(I));
    }
    return Result;
  }
  // The scene's main pieces that have nodes.
  static int DrawnPieces(const TD2Curve& Curve)
  {
    // Pieces without nodes are not counted, so the number can be lower than PieceCount() after a
    // resample that needs fewer pieces or none.
    int N = 0;
    for (int I = 0; I < Curve.PieceCount(); ++I)
      N += Curve.Piece(I)->NodeCount() > 0;
    return N;
  }
  // The free variable's value at step I of an explicit curve.
  static float ExplicitAt(float Low, float Step, int I) { return static_cast<float>(Low + static_cast<double>(I) * Step); }
};

// ---- Explicit curves

TEST_F(CurvesTest, ReciprocalSplitsAtZeroIntoTwoPieces)
{
  TD2Curve* Curve = Explicit(QStringLiteral("1/x"));
  // An explicit curve takes 20 steps for each unit of its range, and at least 300: the range of 20
  // units gives 400.
  EXPECT_EQ(Curve->PointCount, 400);
  EXPECT_TRUE(Curve->Exist);
  // The step stays in single precision, so the sample nearest 0 lies at about 1.5e-7, not on 0.
  const float Step = 20.0f / 400;
  // As a float 0.05 is slightly too large, and 200 such steps add up to about 10.00000015. The
  // sample at the middle is therefore a small positive x, whose reciprocal lies far outside the
  // window and is left out.
  EXPECT_NEAR(ExplicitAt(-10, Step, 200), 1.49e-7, 0.01e-7);
  const auto Runs = Pieces(*Curve);
  // The curve leaves the window on both sides of 0, and the first sample back inside starts the
  // second run. That split is what keeps a line from being drawn across the pole.
  ASSERT_EQ(Runs.size(), 2u);
  for (const TVector4f& S : Runs[0])
    EXPECT_LT(S.X, 0);
  for (const TVector4f& S : Runs[1])
    EXPECT_GT(S.X, 0);
  for (const TVector4f& S : Curve->Samples) {
    EXPECT_NEAR(S.Y, 1 / S.X, 1e-6);  // the evaluator's value keeps 7 decimals
    // A sample may pass the edge of the window by 50 pixels, which is 50 / 54 or about 0.93 units
    // at this scale.
    EXPECT_LE(S.Y, Curve->SampleWindowHigh + 50 / 54.0f);
  }
  EXPECT_EQ(DrawnPieces(*Curve), 2);
}

// One row of the table: the formula and range as typed, the expected counts, and F as the same
// function in C++ for comparison. The lambdas in the table capture nothing, so they convert to the
// plain function pointer.
struct TExplicitCase {
  const char* Formula;
  const char* Low;
  const char* High;
  int PointCount;
  int Samples;  // -1: not checked
  int Pieces;
  double (*F)(double);
};

class ExplicitTable : public CurvesTest, public testing::WithParamInterface<TExplicitCase> {};

TEST_P(ExplicitTable, SamplesCountsAndPieces)
{
  const TExplicitCase& C = GetParam();
  TD2Curve* Curve = Explicit(QString::fromUtf8(C.Formula), QString::fromUtf8(C.Low), QString::fromUtf8(C.High));
  EXPECT_EQ(Curve->PointCount, C.PointCount);
  if (C.Samples >= 0)
    EXPECT_EQ(Curve->Samples.size(), C.Samples);
  EXPECT_EQ(Pieces(*Curve).size(), static_cast<std::size_t>(C.Pieces));
  // The tolerance is 1e-4 for values up to 1 and relative above that, so a tangent of 5 may be off
  // by 5e-4.
  for (const TVector4f& S : Curve->Samples)
    EXPECT_NEAR(S.Y, C.F(S.X), 1e-4 * std::max(1.0, std::fabs(C.F(S.X)))) << "x = " << S.X;
}

// The counts follow from 20 steps a unit with a minimum of 300. A range of 10 units would give 200
// and so takes 300, with 301 samples; the cut range of about 25.93 units gives 519 steps. For SQRT
// the samples 150 to 300 remain, which makes 151, and the four poles of TAN separate five pieces.
INSTANTIATE_TEST_SUITE_P(
    Formulas, ExplicitTable,
    testing::Values(
        // One piece of 301 samples (at least 300 steps), every one inside the window.
        TExplicitCase{"SIN(x)", "-5", "5", 300, 301, 1, [](double X) { return std::sin(X); }},
        // Left of 0 every sample is a mathematical error: left out, without a new piece.
        TExplicitCase{"SQRT(x)", "-5", "5", 300, 151, 1, [](double X) { return std::sqrt(X); }},
        // The tangent leaves the window at each pole -3π/2, -π/2, π/2, 3π/2.
        TExplicitCase{"TAN(x)", "-5", "5", 300, -1, 5, [](double X) { return std::tan(X); }},
        // Names: 2x is a product, π is replaced; a misspelt formula draws y = 0.
        TExplicitCase{"2x+π", "-1", "1", 300, 301, 1, [](double X) { return 2 * X + Pi; }},
        TExplicitCase{"x^2/4", "-4", "4", 300, 301, 1, [](double X) { return X * X / 4; }},
        TExplicitCase{"SINN(x)", "-1", "1", 300, 301, 1, [](double) { return 0.0; }},
        // The range is cut to the viewer (800 x 600 pixels at 54): about -11.1 .. 14.8.
        TExplicitCase{"x/10", "-100", "100", 519, 520, 1, [](double X) { return X / 10; }}));

TEST_F(CurvesTest, SamplePositionsStepInSinglePrecision)
{
  TD2Curve* Curve = Explicit(QStringLiteral("x"), QStringLiteral("-1"), QStringLiteral("2"));
  ASSERT_EQ(Curve->PointCount, 300);
  ASSERT_EQ(Curve->Samples.size(), 301);
  const float Step = 3.0f / 300;
  // The two ends are compared loosely because sampling shifts them by a tiny amount into the
  // range. The samples between them carry no shift and must match ExplicitAt exactly.
  EXPECT_FLOAT_EQ(Curve->Samples.first().X, -1);
  for (int I = 1; I < 300; ++I)
    EXPECT_EQ(Curve->Samples.at(I).X, ExplicitAt(-1, Step, I)) << I;
  EXPECT_FLOAT_EQ(Curve->Samples.last().X, 2);
}

// At 54 pixels a unit the low end is cut at -600 / 54, about -11.1, and the high end at 800 / 54,
// about 14.8. The limits are not symmetric: one uses the viewer's height and the other its width.
TEST_F(CurvesTest, WideRangeIsCutToTheViewerSize)
{
  TD2Curve* Curve = Explicit(QStringLiteral("0"), QStringLiteral("-100"), QStringLiteral("100"));
  EXPECT_FLOAT_EQ(Curve->xMin, -600 / 54.0f);
  EXPECT_FLOAT_EQ(Curve->xMax, 800 / 54.0f);
  EXPECT_NEAR(Curve->Samples.first().X, -11.11, 0.01);
}

TEST_F(CurvesTest, XAsFunctionOfYTestsTheWindowOnX)
{
  // x = y^2 over -5 < y < 5: x grows beyond the view's right edge (about 7.4) plus 50 pixels.
  TD2Curve* Curve = MakeCurve(CurveTypes::ExplicitY, QStringLiteral("y^2"), QStringLiteral("y"), QStringLiteral("-5"),
                              QStringLiteral("5"));
  EXPECT_FLOAT_EQ(Curve->SampleWindowHigh, 400 / 54.0f);
  // The limit is 7.41 + 0.93 = 8.33, so only y between about -2.89 and 2.89 gives a sample.
  const float Edge = 400 / 54.0f + 50 / 54.0f;
  ASSERT_FALSE(Curve->Samples.isEmpty());
  for (const TVector4f& S : Curve->Samples) {
    EXPECT_NEAR(S.X, S.Y * S.Y, 1e-6);
    EXPECT_LE(S.X, Edge);
  }
  // Both ends of the range fall outside the window, so fewer than 301 samples are left, yet they
  // form one run because the curve is inside the window without a break.
  EXPECT_LT(Curve->Samples.size(), 301);
  EXPECT_EQ(Pieces(*Curve).size(), 1u);
}

// A bound that cannot be evaluated hides the curve through Exist and the visibility of its lines.
// The samples of the last good range stay, while a curve that never had a good range has none.
TEST_F(CurvesTest, RangeWithMathematicalErrorLeavesTheCurveHiddenWithItsSamples)
{
  TD2Curve* Curve = Explicit(QStringLiteral("x"), QStringLiteral("-1"), QStringLiteral("1"));
  const auto Before = Curve->Samples;
  Curve->xMinS = QStringLiteral("SQRT(-1)");
  Curve->UpdateLines();
  EXPECT_FALSE(Curve->Exist);
  EXPECT_FALSE(Curve->PieceLines->Visible);
  EXPECT_EQ(Curve->Samples.size(), Before.size());

  TD2Curve* Never = Explicit(QStringLiteral("x"), QStringLiteral("SQRT(-1)"), QStringLiteral("1"));
  EXPECT_FALSE(Never->Exist);
  EXPECT_TRUE(Never->Samples.isEmpty());
  EXPECT_EQ(DrawnPieces(*Never), 0);
}

// ---- Parametric and polar curves

TEST_F(CurvesTest, ParametricCircleTakes63Steps)
{
  // MakeCurve fills in the y formula; x and z are set afterwards, which is why UpdateLines is
  // called once more. A parametric curve takes 10 steps a unit, so 2π, about 62.8, gives 63.
  TD2Curve* Curve = MakeCurve(CurveTypes::Parametric2D, QStringLiteral("SIN(t)"), QStringLiteral("t"),
                              QStringLiteral("0"), QStringLiteral("2π"));
  Curve->xExpression = QStringLiteral("COS(t)");
  Curve->zExpression = QStringLiteral("0");
  Curve->UpdateLines();
  EXPECT_EQ(Curve->PointCount, 63);
  ASSERT_EQ(Curve->Samples.size(), 64);
  const float Step = static_cast<float>(2 * Pi) / 63;
  for (int I = 0; I < 64; ++I) {
    // The last parameter is drawn back by 1e-6, so the end stays inside the range. The expected
    // value repeats that shift and rounds to float once, after the multiplication.
    const float T = static_cast<float>(I * static_cast<double>(Step) - (I == 63 ? 1e-6 : 0));
    EXPECT_NEAR(Curve->Samples.at(I).X, std::cos(T), 1e-6) << I;
    EXPECT_NEAR(Curve->Samples.at(I).Y, std::sin(T), 1e-6) << I;
    EXPECT_EQ(Curve->Samples.at(I).Z, 0);
  }
  EXPECT_EQ(Pieces(*Curve).size(), 1u);
}

// For t < 1 the root has no value. A parametric curve counts it as 0 and keeps the sample, unlike
// an explicit curve, which leaves the sample out; all 20 steps therefore remain in place.
TEST_F(CurvesTest, ParametricSpaceCurveAndErrorsCountZero)
{
  TD2Curve* Curve = MakeCurve(CurveTypes::Parametric3D, QStringLiteral("SQRT(t-1)"), QStringLiteral("t"),
                              QStringLiteral("0"), QStringLiteral("2"));
  Curve->xExpression = QStringLiteral("t");
  Curve->zExpression = QStringLiteral("2t");
  Curve->UpdateLines();
  ASSERT_EQ(Curve->PointCount, 20);
  for (const TVector4f& S : Curve->Samples) {
    // x is t itself, so the parameter can be read back from the sample and z has to be twice that.
    EXPECT_FLOAT_EQ(S.Z, 2 * S.X);
    EXPECT_NEAR(S.Y, S.X < 1 ? 0 : std::sqrt(S.X - 1), 1e-5);
  }
}

TEST_F(CurvesTest, PolarCircleIsClosedAfter126Steps)
{
  TD2Curve* Curve = MakeCurve(CurveTypes::Polar, QStringLiteral("1"), QStringLiteral("θ"), QStringLiteral("0"),
                              QStringLiteral("2π"));
  // A polar curve takes 20 steps a unit of angle: 2π * 20 is about 125.7, which gives 126.
  EXPECT_EQ(Curve->PointCount, 126);
  ASSERT_EQ(Curve->Samples.size(), 127);
  EXPECT_TRUE(TDTrace::SamePoint(Curve->Samples.first(), Curve->Samples.last()));
  for (const TVector4f& S : Curve->Samples) {
    EXPECT_NEAR(std::hypot(S.X, S.Y), 1, 1e-6);
    // No sample may start a new piece, not even the first, so the closed circle is one unbroken
    // line.
    EXPECT_EQ(S.W, 0);
  }
}

TEST_F(CurvesTest, PolarSpiralFollowsTheAngle)
{
  TD2Curve* Curve = MakeCurve(CurveTypes::Polar, QStringLiteral("θ/2"), QStringLiteral("θ"), QStringLiteral("0"),
                              QStringLiteral("4"));
  ASSERT_EQ(Curve->PointCount, 80);
  for (const TVector4f& S : Curve->Samples) {
    // atan2 returns an angle of at most π, while the range runs on to 4. Comparing sines removes
    // the whole turn: at the angle 4 atan2 gives about -2.28, Rho is 2, and both sines are about
    // -0.757.
    const double T = std::atan2(S.Y, S.X);
    const double Rho = std::hypot(S.X, S.Y);
    EXPECT_NEAR(std::sin(2 * Rho), std::sin(T), 1e-4);
  }
}

// A document may carry any range or count: sampling stays bounded and never divides by zero.
TEST_F(CurvesTest, HugeRangesAndCountsAreBounded)
{
  // At 10 steps a unit this range would ask for 1e10 samples, more than a 32-bit int can hold, so
  // the limit has to apply before the count is used as an integer.
  TD2Curve* Parametric = MakeCurve(CurveTypes::Parametric2D, QStringLiteral("0"), QStringLiteral("t"),
                                   QStringLiteral("0"), QStringLiteral("1E9"));
  EXPECT_EQ(Parametric->PointCount, TD2Curve::MaxPointCount);
  EXPECT_EQ(Parametric->Samples.size(), TD2Curve::MaxPointCount + 1);

  TD2Curve* Polar = MakeCurve(CurveTypes::Polar, QStringLiteral("1"), QStringLiteral("θ"), QStringLiteral("-1E30"),
                              QStringLiteral("1E30"));
  EXPECT_EQ(Polar->PointCount, TD2Curve::MaxPointCount);

  // A count given by hand is held to the same limit as an automatic one, and PointCount itself is
  // changed to it.
  Polar->PointCountAuto = false;
  Polar->PointCount = 2000000000;
  Polar->UpdateLines();
  EXPECT_EQ(Polar->PointCount, TD2Curve::MaxPointCount);

  // Zero and negative counts leave no samples, and those of the previous pass must be gone too.
  for (int Count : {0, -5}) {
    Polar->PointCount = Count;
    Polar->UpdateLines();
    EXPECT_TRUE(Polar->Samples.isEmpty()) << Count;
  }
  // An empty range with the automatic count has no step: nothing is sampled.
  TD2Curve* Empty = MakeCurve(CurveTypes::Parametric2D, QStringLiteral("t"), QStringLiteral("t"), QStringLiteral("1"),
                              QStringLiteral("1"));
  EXPECT_TRUE(Empty->Samples.isEmpty());
}

// ---- Following measurements and the view

TEST_F(CurvesTest, CurveFollowsAMeasurementInItsFormulaAndRange)
{
  FixedMeasure* A = Measure(QStringLiteral("a"), 2);
  TD2Curve* Curve = Explicit(QStringLiteral("a*x"), QStringLiteral("-a"), QStringLiteral("a"));
  EXPECT_TRUE(Curve->FollowsVariables);
  // The low bound -a gives x = -2, and at the high end x = 2 the formula a*x gives 4, so the value
  // 2 has reached both the range and the formula.
  EXPECT_FLOAT_EQ(Curve->Samples.first().X, -2);
  EXPECT_FLOAT_EQ(Curve->Samples.last().Y, 4);

  A->Value = 1.5f;
  // No UpdateLines here: a curve that follows variables has to resample in the page's ordinary
  // recalculation.
  Page.RecalcAll();
  EXPECT_FLOAT_EQ(Curve->Samples.first().X, -1.5f);
  EXPECT_FLOAT_EQ(Curve->Samples.last().Y, 1.5f * 1.5f);

  EXPECT_EQ(Curve->RangeText(), QStringLiteral("-a<x<a"));
  A->Value = 1.23456f;
  // With the flag set the names give way to values with two decimals. The text reads the
  // measurement at the time of the call, so the new value shows without another RecalcAll.
  EXPECT_EQ(Curve->RangeText(true), QStringLiteral("-1.23<x<1.23"));
  EXPECT_EQ(Curve->GetValueText(), QStringLiteral("y=a*x,  -a<x<a"));
}

TEST_F(CurvesTest, FreeVariableIsNotHiddenByAMeasurementOfTheSameName)
{
  // If the measurement were put in for x, the line y = x would become the constant 100. The
  // curve's own variable has to win over a measurement of the same name.
  Measure(QStringLiteral("x"), 100);
  TD2Curve* Curve = Explicit(QStringLiteral("x"), QStringLiteral("-1"), QStringLiteral("1"));
  for (const TVector4f& S : Curve->Samples)
    EXPECT_NEAR(S.Y, S.X, 1e-6);
}

TEST_F(CurvesTest, CurveThatDependsOnNothingResamplesOnlyWhileTheViewMoves)
{
  TD2Curve* Curve = Explicit(QStringLiteral("SIN(x)"), QStringLiteral("-5"), QStringLiteral("5"));
  EXPECT_FALSE(Curve->FollowsVariables);
  ASSERT_EQ(Curve->Samples.size(), 301);

  // The view goes 20 units up: the sine lies below the window, but nothing resamples yet.
  Services.GLCamera1->Position = PointMake(0, 20, 70);
  Page.RecalcAll();
  // Neither a recalculation nor a refresh looks at the new camera position, because the curve
  // follows no variable and the view button is up.
  Page.RefreshAll();
  EXPECT_EQ(Curve->Samples.size(), 301);

  Services.HandleViewBtn.Down = true;
  Page.RefreshAll();
  // Half the view's height is 300 / 54, about 5.6, so the window around 20 starts near 14.4. The
  // sine stays between -1 and 1 and has no sample left, even with the margin of 50 pixels.
  EXPECT_TRUE(Curve->Samples.isEmpty());
  EXPECT_EQ(DrawnPieces(*Curve), 0);

  // Back, at a closer zoom: the window is the view's height again, the range cut to the viewer.
  Services.GLCamera1->Position = PointMake(0, 0, 70);
  Services.PixelScale = 108;
  Page.RefreshAll();
  // At 108 pixels a unit half the height is about 2.78, which still holds the whole sine. The
  // viewer's limits are now about -5.56 and 7.41, so the range from -5 to 5 is not cut and the
  // last sample stays at 5.
  EXPECT_FLOAT_EQ(Curve->SampleWindowHigh, 300 / 108.0f);
  EXPECT_EQ(Pieces(*Curve).size(), 1u);
  EXPECT_FLOAT_EQ(Curve->Samples.last().X, 5);
}

// A resample that makes new pieces while the view moves draws them in the pen colour at once.
TEST_F(CurvesTest, NewPiecesTakeTheCurvesColour)
{
  TD2Curve* Curve = Explicit(QStringLiteral("SIN(x)"), QStringLiteral("-5"), QStringLiteral("5"));
  // The colour is set while the curve has a single piece, so the four pieces that the tangent adds
  // later cannot have received it from this call.
  Curve->SetPenColor(0x0000FF);
  ASSERT_EQ(Curve->PieceCount(), 1);
  Curve->Expression = QStringLiteral("TAN(x)");
  Services.HandleViewBtn.Down = true;
  Page.RefreshAll();
  ASSERT_EQ(DrawnPieces(*Curve), 5);
  const TVector4f Pen = ColorFromWin(0x0000FF, 1);
  // The loop goes over every piece, not just those with nodes, and compares all four components of
  // the colour.
  for (int I = 0; I < Curve->PieceCount(); ++I)
    for (int C = 0; C < 4; ++C)
      EXPECT_EQ(Curve->Piece(I)->LineColor[C], Pen[C]) << I;
}

// The measurement names are put in once per pass and only the free variable per sample; the
// samples are those of the formula road with the value put in per sample.
TEST_F(CurvesTest, SamplesEqualTheFormulaRoadPerSample)
{
  Measure(QStringLiteral("a"), -2);
  // The formulas vary how the variable meets numbers, brackets, names and itself, since a product
  // may be written without a sign. The measurement is negative, so a value put in without care for
  // its sign would change the result of a^t or t/a.
  for (const char* F : {"2t", "t(1+t)", "(t)(2)", "a^t", "t/a", "-t", "3.5t", "at", "t2", "2(t)", "t+π", "tt",
                        "SIN(t)t", "(2+t)t", "(t)t", "(a)t"}) {
    const QString Formula = QString::fromUtf8(F);
    TD2Curve* Curve = MakeCurve(CurveTypes::Parametric2D, Formula, QStringLiteral("t"), QStringLiteral("-1"),
                                QStringLiteral("1"));
    Curve->xExpression = QStringLiteral("t");
    Curve->UpdateLines();
    ASSERT_EQ(Curve->PointCount, 20);
    ASSERT_EQ(Curve->Samples.size(), 21) << F;
    // Measurement names are replaced once, with t kept as the free variable. Putting in the value
    // of t is then the only step repeated for each sample.
    const QString Substituted = TDCaculate::SubstituteNames(Formula, QStringLiteral("t"), &Page);
    for (int I = 0; I <= 20; ++I) {
      // The arithmetic has to repeat the sampler's: the float step 0.1f, multiplied in double, the
      // last value drawn back by 1e-6, and one rounding at the end. The comparison below is exact,
      // so another order of operations could fail in the last digit.
      const float T = static_cast<float>(-1 + I * static_cast<double>(0.1f) - (I == 20 ? 1e-6 : 0));
      float Expected = 0;
      const QByteArray Text = TDCaculate::ReplaceNameByValue(Substituted, QStringLiteral("t"), T).toUtf8();
      // The returned flag is not used, since a parametric sample is kept even when its formula has
      // an error. Text is a named variable because the string_view only points into its bytes.
      EvalFormula(std::string_view(Text.constData(), Text.size()), Expected);
      EXPECT_EQ(Curve->Samples.at(I).Y, Expected) << F << " at t = " << T;
    }
  }
}

// Explicit and polar curves sample as the text road does: the marked variable's value text put
// in per sample, then EvalFormula; an explicit sample with an error is left out.
TEST_F(CurvesTest, ExplicitAndPolarSamplesEqualTheTextRoad)
{
  Measure(QStringLiteral("a"), -2);
  for (const char* F : {"SIN(x)*3+COS(2x)", "ax^2/8", "SQRT(x)", "LN(x)+1", "(x)(x)", "x^(1/3)", "2x", "1/x"}) {
    TD2Curve* Curve = Explicit(QString::fromUtf8(F), QStringLiteral("-3"), QStringLiteral("3"));
    // The free variable is first turned into the marker @x, after the measurement names have been
    // replaced. The loop then looks for that marker and not for a bare x in the formula.
    const QString Marked = TDCaculate::ReplaceNameByText(
        TDCaculate::SubstituteNames(Curve->Expression, QStringLiteral("x"), &Page), QStringLiteral("x"),
        QStringLiteral("@x"));
    const float Step = (Curve->xMax - Curve->xMin) / static_cast<float>(Curve->PointCount);
    std::vector<TVector4f> Expected;
    for (int I = 0; I <= Curve->PointCount; ++I) {
      // The first x is moved up by 1e-7 and the last down by 1e-8 before rounding to float. Around
      // 3 neighbouring floats are about 2.4e-7 apart, so here the shifts round away; with an end
      // at 0 the first one would remain.
      const float X =
          static_cast<float>(Curve->xMin + I * static_cast<double>(Step) + (I == 0 ? 1e-7 : 0) -
                             (I == Curve->PointCount ? 1e-8 : 0));
      float Y = 0;
      const QByteArray Text = TDCaculate::ReplaceAllByValue(Marked, QStringLiteral("@x"), X).toUtf8();
      const float Margin = PixelsToModel(50);
      // A sample counts if the formula has a value and y lies in the window widened by 50 pixels.
      // The upper edge is included and the lower one is not, which has to agree with the sampler
      // for the counts to match.
      if (EvalFormula(std::string_view(Text.constData(), Text.size()), Y) &&
          Y <= Curve->SampleWindowHigh + Margin && Y > Curve->SampleWindowLow - Margin)
        Expected.push_back(VectorMake(X, Y, 0, 0));
    }
    // The sizes must agree before the loop indexes both lists with the same number.
    ASSERT_EQ(Curve->Samples.size(), static_cast<int>(Expected.size())) << F;
    for (std::size_t I = 0; I < Expected.size(); ++I) {
      EXPECT_EQ(Curve->Samples.at(static_cast<int>(I)).X, Expected[I].X) << F;
      EXPECT_EQ(Curve->Samples.at(static_cast<int>(I)).Y, Expected[I].Y) << F << " at x = " << Expected[I].X;
    }
  }
  TD2Curve* Polar = MakeCurve(CurveTypes::Polar, QStringLiteral("2+COS(5θ)"), QStringLiteral("θ"),
                              QStringLiteral("0"), QStringLiteral("2π"));
  const float Step = (Polar->xMax - Polar->xMin) / static_cast<float>(Polar->PointCount);
  ASSERT_EQ(Polar->Samples.size(), Polar->PointCount + 1);
  for (int I = 0; I <= Polar->PointCount; ++I) {
    // The last angle is drawn back by a millionth of a step, by way of the index. That differs
    // from a parametric curve, where 1e-6 is taken from the parameter itself.
    const float T = static_cast<float>(Polar->xMin + (I == Polar->PointCount ? I - 1e-6 : I) * Step);
    float Rho = 0;
    const QByteArray Text = TDCaculate::ReplaceNameByValue(QStringLiteral("2+COS(5θ)"), QStringLiteral("θ"), T).toUtf8();
    EvalFormula(std::string_view(Text.constData(), Text.size()), Rho);
    // The formula gives the radius, and the point is compared exactly, so the cosine and sine have
    // to be taken in single precision from the same rounded angle.
    EXPECT_EQ(Polar->Samples.at(I).X, Rho * std::cos(T)) << I;
    EXPECT_EQ(Polar->Samples.at(I).Y, Rho * std::sin(T)) << I;
  }
}

// ---- Texts and keys

TEST_F(CurvesTest, FormulaTextsByType)
{
  TD2Curve* Curve = TD2Curve::CreateWithExpression(QStringLiteral("SIN(t)"));
  Curve->SelfvarName = QStringLiteral("t");
  Curve->xExpression = QStringLiteral("COS(t)");
  Curve->zExpression = QStringLiteral("t");
  Page.AddObject(Curve);
  // Type refers to the constants in CurveTypes without copying them. The expected texts show the
  // differences: an implicit curve has no left side, and a plane parametric curve gives its x
  // formula without the range.
  const struct {
    const QString& Type;
    QString Text;
  } Cases[] = {{CurveTypes::ExplicitX, QStringLiteral("y=SIN(t),  -10<t<10")},
               {CurveTypes::ExplicitY, QStringLiteral("x=SIN(t),  -10<t<10")},
               {CurveTypes::Polar, QStringLiteral("ρ=SIN(t),  -10<t<10")},
               {CurveTypes::Implicit, QStringLiteral("SIN(t),  -10<t<10")},
               {CurveTypes::Parametric2D, QStringLiteral("x=COS(t)")}};
  for (const auto& C : Cases) {
    Curve->funtype = C.Type;
    EXPECT_EQ(Curve->GetValueText(), C.Text);
  }
  Curve->funtype = CurveTypes::Parametric3D;
  // A space curve is asked for one coordinate at a time: y comes from Expression and z from
  // zExpression.
  EXPECT_EQ(Curve->FormulaText(QStringLiteral("y"), true), QStringLiteral("y=SIN(t)"));
  EXPECT_EQ(Curve->FormulaText(QStringLiteral("z"), false), QStringLiteral("z=t"));
  EXPECT_EQ(Curve->Text, QStringLiteral("曲线1"));
  // Numbering goes on with the next curve on the page, even when its formula is empty.
  EXPECT_EQ(Page.AddObject(TD2Curve::CreateWithExpression({}))->Text, QStringLiteral("曲线2"));
}

TEST_F(CurvesTest, CurveOfNoTypeDrawsNothing)
{
  // Neither an empty type nor an unknown one may fall back to a known kind of curve; both leave
  // the samples and the drawn lines empty.
  for (const QString& Type : {QString(), QStringLiteral("抛物线")}) {
    TD2Curve* Curve = MakeCurve(Type, QStringLiteral("x"), QStringLiteral("x"), QStringLiteral("-1"), QStringLiteral("1"));
    EXPECT_TRUE(Curve->Samples.isEmpty());
    EXPECT_EQ(DrawnPieces(*Curve), 0);
  }
}

TEST_F(CurvesTest, KeysRoundTripAndTheLoadResamples)
{
  TD2Curve* Curve = MakeCurve(CurveTypes::Parametric3D, QStringLiteral("SIN(t)"), QStringLiteral("t"),
                              QStringLiteral("0"), QStringLiteral("2π"));
  Curve->xExpression = QStringLiteral("COS(t)");
  Curve->zExpression = QStringLiteral("t/4");
  // The automatic count would give 63 for this range. Fixing it at 40 shows that the loader takes
  // the stored number and does not work it out again.
  Curve->PointCountAuto = false;
  Curve->PointCount = 40;

  TXmlDocument Doc;
  Doc.CreateRoot(QStringLiteral("Vexlor"));
  Curve->SaveToXml(Doc);
  const TXmlNode Element = Doc.Root().FirstChild();
  EXPECT_EQ(Element.Name(), QStringLiteral("TD2Curve"));
  QStringList Keys;
  for (int I = 0; I < Element.AttributeCount(); ++I)
    Keys.append(Element.AttributeName(I));
  const QStringList Own = {QStringLiteral("PointCount"), QStringLiteral("PointCountAuto"), QStringLiteral("xMaxS"),
                           QStringLiteral("xMinS"), QStringLiteral("AreaN"), QStringLiteral("Expression"),
                           QStringLiteral("xExpression"), QStringLiteral("zExpression"), QStringLiteral("funtype"),
                           QStringLiteral("SelfvarName")};
  // The curve's own ten keys must be the last of the element and in this order, so adding or
  // moving a key in the saving code shows up here.
  EXPECT_EQ(Keys.mid(Keys.size() - Own.size()), Own);
  // This curve has no panel, so no reference is written, and the loaded curve is expected to have
  // a null FunPanel.
  EXPECT_FALSE(Element.HasAttribute(QStringLiteral("FunPanel")));
  EXPECT_FALSE(Element.HasAttribute(QStringLiteral("Axe")));

  Page.ClearAll();
  Page.Loading = true;
  auto* Loaded = static_cast<TD2Curve*>(ShapeClasses::Find(u"TD2Curve")->Create());
  // The object is made by its class name, as for an element in a document, and needs its XmlNode
  // before LoadFromXml can read the attributes. Element points into Doc, so it outlives the
  // cleared page.
  Loaded->XmlNode = Element;
  Loaded->LoadFromXml(Doc);
  Page.AddObject(Loaded);
  // Nothing here calls UpdateLines: the refresh after loading has to produce the samples from the
  // stored texts.
  Page.RefreshAll();
  Page.Loading = false;
  EXPECT_EQ(Loaded->Expression, QStringLiteral("SIN(t)"));
  EXPECT_EQ(Loaded->xExpression, QStringLiteral("COS(t)"));
  EXPECT_EQ(Loaded->zExpression, QStringLiteral("t/4"));
  EXPECT_EQ(Loaded->funtype, CurveTypes::Parametric3D);
  EXPECT_EQ(Loaded->SelfvarName, QStringLiteral("t"));
  EXPECT_EQ(Loaded->xMinS, QStringLiteral("0"));
  EXPECT_EQ(Loaded->xMaxS, QStringLiteral("2π"));
  EXPECT_EQ(Loaded->AreaN, 50);
  EXPECT_FALSE(Loaded->PointCountAuto);
  EXPECT_EQ(Loaded->FunPanel, nullptr);
  ASSERT_EQ(Loaded->Samples.size(), 41);
  // Sample 20 of 40 steps is half of 2π, so t = π and z = t/4 is π/4.
  EXPECT_FLOAT_EQ(Loaded->Samples.at(20).Z, static_cast<float>(Pi / 4));
}

// A panel reference from a document must name a formula panel; a panel that leaves the page is
// forgotten.
TEST_F(CurvesTest, FormulaPanelReference)
{
  // The measurement is the first object on the page, so the reference FunPanel="0" below leads to
  // an object that exists but is not a formula panel. The loader has to answer with null instead
  // of keeping it.
  FixedMeasure* NotAPanel = Measure(QStringLiteral("b"), 1);
  TXmlDocument Doc;
  ASSERT_TRUE(Doc.LoadFromBytes(QByteArray("<Vexlor><TD2Curve FunPanel=\"0\"/></Vexlor>")));
  auto* Curve = new TD2Curve();
  Curve->XmlNode = Doc.Root().FirstChild();
  Curve->LoadFromXml(Doc);
  EXPECT_EQ(Curve->FunPanel, nullptr);
  Page.AddObject(Curve);

  // The pointer is set directly, past the check in the loader, to have a referenced object that
  // can be deleted.
  Curve->FunPanel = NotAPanel;
  NotAPanel->SetSelected(true);
  Page.DeleteSelected();
  // A pointer kept after the deletion would refer to an object no longer on the page. The curve
  // itself stays, since the panel is a mere reference and not something the curve depends on.
  EXPECT_EQ(Curve->FunPanel, nullptr);
  EXPECT_TRUE(Page.Has(Curve));
}

}  // namespace
