// Coordinate systems: tick spacing by zoom, ticks and labels of each type (pi fractions included),
// the board grid the axes feed, end dragging, visibility, and the stored keys.
#include "model/kinds/axes.h"

#include "stand_ins.h"

#include "scene/Scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr float PiF = std::numbers::pi_v<float>;

// Each test gets its own page and services. The pointers below are borrowed from the page, which
// holds the objects, so they go stale once the page is cleared or its objects are deleted.
class AxesTest : public PageFixture {
protected:
  // Every line constructor writes the parabola's range start; later tests expect the first one.
  ~AxesTest() override { RangeStartDefault = InitialRangeStart; }
  // Read while the fixture is being constructed, before a test body builds its first line, so the
  // destructor can put back the untouched value.
  const float InitialRangeStart = RangeStartDefault;

  // What the coordinate-system command does: the origin and the three axes, the type, the polar
  // grid, the x and y axes rebuilt with force, then a refresh and a recalculation.
  void MakeSystem(const QString& Type)
  {
    // The origin goes first because each axis is created from it. This order also fixes the
    // element numbers that the stored-key tests rely on: origin 0, x 1, y 2, z 3.
    Axe = static_cast<TDAxe*>(Page.AddObject(new TDAxe()));
    X = static_cast<TD3X*>(Page.AddObject(TD3X::CreateForAxe<TD3X>(Axe)));
    Y = static_cast<TD3Y*>(Page.AddObject(TD3X::CreateForAxe<TD3Y>(Axe)));
    Z = static_cast<TD3Z*>(Page.AddObject(TD3X::CreateForAxe<TD3Z>(Axe)));
    // The type has to be set before the two steps that follow, since the polar grid and the
    // spacing of the x axis both depend on it.
    Axe->AxeType = Type;
    Axe->BuildPolarGrid();
    // Without force a rebuild is skipped while the pixel scale is within five percent of the one
    // last built for, so a new type alone would not show.
    X->Rebuild(true);
    Y->Rebuild(true);
    Page.RefreshAll();
    Page.RecalcAll();
  }
  // The two tick commands.
  void ShowMarks()
  {
    // Both settings are off on a new axis, so one call of each turns them on. Call this after
    // MakeSystem, which creates the axes to be switched.
    TD3X::ToggleTicks(Page);
    TD3X::ToggleTickValues(Page);
    Page.RefreshAll();
  }
  // Goes through a refresh, so ticks, labels, grid and arrow heads follow. Tests that write
  // Services.PixelScale directly do so to try one method without that refresh.
  void Zoom(float Scale)
  {
    Services.PixelScale = Scale;
    Page.RefreshAll();
  }

  // The positions along the axis of the tick marks and their half lengths in pixels.
  struct TTick {
    float At;
    float HalfPixels;
  };
  // Reads the marks back from the line nodes, which come in pairs, one pair per tick. Both ends
  // must share the position along the axis and lie symmetrically across it. The half length is
  // taken from the second node, so that one has to be on the positive side.
  static std::vector<TTick> Ticks(const TD3X& Axis)
  {
    std::vector<TTick> Result;
    const TGLLines& Lines = *Axis.TickLines;
    // Ticks cross the y axis along x, and cross the x and z axes along y.
    const int C = Axis.AxisIndex(), Across = C == 1 ? 0 : 1;
    for (int I = 0; I + 1 < Lines.NodeCount(); I += 2) {
      const TVector4f From = Lines.Node(I).AsPoint(), To = Lines.Node(I + 1).AsPoint();
      EXPECT_FLOAT_EQ(From[C], To[C]);
      EXPECT_FLOAT_EQ(From[Across], -To[Across]);
      Result.push_back({From[C], To[Across] * MainForm->PixelScale});
    }
    return Result;
  }
  // The labels that stand alone (not parts of a pi label).
  static QStringList LabelTexts(const TD3X& Axis)
  {
    QStringList Texts;
    // Labels holds main texts and the parts of pi labels in one list. A main text hangs on the
    // axis line, while a denominator or minus sign hangs on its main text, so the parent tells
    // them apart.
    for (const TGLAbsoluteHUDText* Label : Axis.Labels)
      if (Label->Parent() == Axis.MainLine)
        Texts.append(Label->Text);
    return Texts;
  }

  TDAxe* Axe = nullptr;
  TD3X* X = nullptr;
  TD3Y* Y = nullptr;
  TD3Z* Z = nullptr;
};

// ---- Spacing

struct TStepCase {
  // A step qualifies when scale times step is below 100 pixels, and larger steps are tried first.
  // At scale 30 a step of 3 gives 90 pixels and is taken.
  float PixelScale;
  float TickStep;
};

class ChooseStepTest : public AxesTest, public testing::WithParamInterface<TStepCase> {};

TEST_P(ChooseStepTest, TakesTheFirstStepUnderOneHundredPixels)
{
  MakeSystem(AxeTypes::Numeric);
  X->TickStep = 7;  // kept when no entry qualifies
  Services.PixelScale = GetParam().PixelScale;
  X->ChooseStep();
  EXPECT_FLOAT_EQ(X->TickStep, GetParam().TickStep);
}

// The pairs sit on both sides of the limit. At 50 a step of 2 gives exactly 100 and fails, so 1 is
// taken; at 49.9 it gives 99.8 and passes. The smallest step, 0.01, gives 99.99 at 9999 but 100 at
// 10000, where nothing qualifies and the old 7 stays.
INSTANTIATE_TEST_SUITE_P(Zooms, ChooseStepTest,
                         testing::Values(TStepCase{54, 1}, TStepCase{30, 3}, TStepCase{50, 1}, TStepCase{49.9f, 2},
                                         TStepCase{100, 0.5f}, TStepCase{0.04f, 2048}, TStepCase{9999, 0.01f},
                                         TStepCase{10000, 7}, TStepCase{20000, 7}));

// The test here is scale divided by divisor below 40, with small divisors tried first; the step is
// then pi over the divisor. At 54 a divisor of 1 gives 54 and fails, 2 gives 27 and is taken, so
// the step is pi/2.
struct TDivisorCase {
  float PixelScale;
  float Divisor;  // 0: kept
};

class ChoosePiStepTest : public AxesTest, public testing::WithParamInterface<TDivisorCase> {};

TEST_P(ChoosePiStepTest, TakesTheFirstDivisorUnderFortyPixels)
{
  MakeSystem(AxeTypes::Radian);
  X->PiStep = 7;
  Services.PixelScale = GetParam().PixelScale;
  X->ChooseStep();
  // The zero marker is checked before dividing, so it stands for the kept 7 and never becomes an
  // infinite step.
  EXPECT_FLOAT_EQ(X->PiStep, GetParam().Divisor == 0 ? 7 : PiF / GetParam().Divisor);
}

// The limit is strict: 80 / 2 is exactly 40 and moves on to 3, while 79.9 / 2 = 39.95 stays at 2.
// At the far end 11519 / 288 is just under 40, and 11520 / 288 is 40, so no divisor is left.
INSTANTIATE_TEST_SUITE_P(Zooms, ChoosePiStepTest,
                         testing::Values(TDivisorCase{54, 2}, TDivisorCase{80, 3}, TDivisorCase{79.9f, 2},
                                         TDivisorCase{1, 0.05f}, TDivisorCase{3, 0.1f}, TDivisorCase{300, 12},
                                         TDivisorCase{11519, 288}, TDivisorCase{11520, 0}));

TEST_F(AxesTest, OnlyTheXAxisOfTheAngleTypesUsesThePiStep)
{
  MakeSystem(AxeTypes::Degree);
  Services.PixelScale = 30;
  X->ChooseStep();
  Y->ChooseStep();
  EXPECT_FLOAT_EQ(X->PiStep, PiF);  // 30 / 1 < 40
  EXPECT_FLOAT_EQ(X->TickStep, 1);  // untouched
  // The y axis of an angle type still uses the decimal steps: 30 * 3 = 90 pixels.
  EXPECT_FLOAT_EQ(Y->TickStep, 3);
}

// ---- Ticks and labels

TEST_F(AxesTest, NewAxesShowNeitherTicksNorValues)
{
  MakeSystem(AxeTypes::Numeric);
  EXPECT_EQ(X->TickLines->NodeCount(), 0);
  EXPECT_TRUE(X->Labels.isEmpty());
  EXPECT_EQ(X->Text, QStringLiteral("X轴"));
  EXPECT_EQ(Y->Text, QStringLiteral("Y轴"));
  EXPECT_EQ(Z->Text, QStringLiteral("z轴"));
  EXPECT_EQ(Axe->Text, QStringLiteral("O"));
  EXPECT_EQ(Axe->FontSize, 18);
  EXPECT_EQ(X->FontSize, 16);
  EXPECT_EQ(X->LineType, QStringLiteral("箭头→"));
  // Pen colours keep red in the low byte, so 255 is red, 0x8000 a medium green and 0xFF0000 blue.
  EXPECT_EQ(X->PenColor, 255);
  EXPECT_EQ(Y->PenColor, 0x8000);
  EXPECT_EQ(Z->PenColor, 0xFF0000);
}

TEST_F(AxesTest, NumericTicksEveryHalfStepAndLabelsAtWholeSteps)
{
  MakeSystem(AxeTypes::Numeric);
  ShowMarks();
  // x from -6.5 to 6.7 less 16.2 pixels: whole ticks 6 pixels each way, half ticks 3.
  const std::vector<TTick> T = Ticks(*X);
  // At zoom 54 the 16.2 pixels are 0.3 units, so x ticks stop at 6.4. Half steps from -6.5 to 6.0
  // are K = -13 to 12, which makes 26, the one at the origin included.
  ASSERT_EQ(T.size(), 26u);
  for (size_t I = 0; I < T.size(); ++I) {
    const int K = int(I) - 13;
    EXPECT_FLOAT_EQ(T[I].At, K * 0.5f);
    EXPECT_NEAR(T[I].HalfPixels, K % 2 == 0 ? 6 : 3, 1e-4);
  }
  // The origin has a tick but no "0" label, so "1" comes at index 6, right after the six negative
  // labels.
  EXPECT_EQ(LabelTexts(*X), (QStringList{"-6", "-5", "-4", "-3", "-2", "-1", "1", "2", "3", "4", "5", "6"}));
  const TGLAbsoluteHUDText* One = X->Labels.at(6);
  EXPECT_EQ(One->Position, PointMake(1, 0, 0));
  EXPECT_EQ(One->Layout, TGLTextLayout::tlTop);
  EXPECT_EQ(One->Alignment, TAlignment::taCenter);
  EXPECT_EQ(One->BitmapFont, Services.FontAxeNumber);
  EXPECT_EQ(One->ModulateColor, ColorMake(0, 0, 0, 1));
  EXPECT_FALSE(One->Pickable);
  EXPECT_FLOAT_EQ(One->Scale.X, 14.0f / 32);  // Round(16 * 0.9) / 32

  // y from -5.5 to 5.5 less 16.2 pixels; labels 12 pixels left of the axis, right-justified.
  EXPECT_EQ(LabelTexts(*Y), (QStringList{"-5", "-4", "-3", "-2", "-1", "1", "2", "3", "4", "5"}));
  const TGLAbsoluteHUDText* Two = Y->Labels.at(6);
  EXPECT_FLOAT_EQ(Two->Position.X, -12.0f / 54);
  EXPECT_FLOAT_EQ(Two->Position.Y, 2);
  EXPECT_EQ(Two->Layout, TGLTextLayout::tlCenter);
  EXPECT_EQ(Two->Alignment, TAlignment::taRightJustify);
  const std::vector<TTick> YTicks = Ticks(*Y);
  EXPECT_FLOAT_EQ(YTicks.front().At, -5.5f);
  EXPECT_NEAR(YTicks.front().HalfPixels, 3, 1e-4);  // across the y axis means along x
  EXPECT_NEAR(YTicks.at(1).HalfPixels, 6, 1e-4);
}

TEST_F(AxesTest, ZLabelsShowAbsoluteValues)
{
  // Set before the axes are made, so that they are built for a space page from the start.
  Page.D2D3 = 3;
  MakeSystem(AxeTypes::Numeric);
  ShowMarks();
  EXPECT_EQ(LabelTexts(*Z), (QStringList{"5", "4", "3", "2", "1", "1", "2", "3", "4", "5"}));
  // Only the text loses its sign; the label still stands at z = -5.
  EXPECT_EQ(Z->Labels.first()->Position, PointMake(0, 0, -5));
}

TEST_F(AxesTest, ValuesAreRoundedToTwoDecimals)
{
  MakeSystem(AxeTypes::Numeric);
  ShowMarks();
  Zoom(600);  // step 0.1: 0.1 * 3 is not 0.3 in single precision
  // 600 * 0.2 = 120 pixels is too wide, and 600 * 0.1 = 60 fits.
  EXPECT_FLOAT_EQ(X->TickStep, 0.1f);
  EXPECT_TRUE(LabelTexts(*X).contains(QStringLiteral("0.3")));
  EXPECT_TRUE(LabelTexts(*X).contains(QStringLiteral("-0.3")));
}

TEST_F(AxesTest, PolarXValuesAreAbsoluteWithoutFloatNoise)
{
  MakeSystem(AxeTypes::Polar);
  ShowMarks();
  Zoom(300);  // step 0.2
  // At scale 300 the positive end is 6.7 * 54 / 300 = 1.206, less 16.2 / 300 = 0.054, so 1 is the
  // last whole step. Values left of the origin are shown without a minus, as distances.
  EXPECT_EQ(LabelTexts(*X), (QStringList{"1", "0.8", "0.6", "0.4", "0.2", "0.2", "0.4", "0.6", "0.8", "1"}));
}

TEST_F(AxesTest, RadianLabelsAreFractionsOfPi)
{
  MakeSystem(AxeTypes::Radian);
  ShowMarks();
  // -2pi, -3pi/2, -pi, -pi/2, pi/2, pi, 3pi/2, 2pi: the main parts read p in the Symbol font.
  EXPECT_EQ(LabelTexts(*X), (QStringList{"2p", "3p", "p", "p", "p", "p", "3p", "2p"}));

  struct TPart {
    QString Text;
    int Tag;
    TGLBitmapFont* Font;
  };
  // Each main part with its parts, in the order of Labels.
  QList<QList<TPart>> Groups;
  for (const TGLAbsoluteHUDText* Label : X->Labels) {
    // A main text opens a new group and the parts after it join that group. This needs every main
    // text to come before its parts; a part at the head of the list would have no group to join.
    if (Label->Parent() == X->MainLine)
      Groups.append(QList<TPart>());
    Groups.last().append({Label->Text, Label->Tag, Label->BitmapFont});
  }
  ASSERT_EQ(Groups.size(), 8);
  // The size check comes first so the loop cannot index past a short group. A failed ASSERT leaves
  // only this lambda, and the remaining groups are still compared.
  const auto Expect = [&](int G, const QList<TPart>& Parts) {
    ASSERT_EQ(Groups[G].size(), Parts.size()) << G;
    for (int I = 0; I < Parts.size(); ++I) {
      EXPECT_EQ(Groups[G][I].Text, Parts[I].Text) << G << " " << I;
      EXPECT_EQ(Groups[G][I].Tag, Parts[I].Tag) << G << " " << I;
      EXPECT_EQ(Groups[G][I].Font, Parts[I].Font) << G << " " << I;
    }
  };
  TGLBitmapFont* Sym = Services.FontSymbol;
  TGLBitmapFont* Under = Services.FontSymbolUnderline;
  // The tags tell the roles apart: 1 is a whole multiple and 3 its minus; 10 is a numerator, 2 its
  // denominator and 30 the minus of a fraction. Numerators take the underlined font.
  Expect(0, {{"2p", 1, Sym}, {"-", 3, Sym}});
  Expect(1, {{"3p", 10, Under}, {"2", 2, Sym}, {"-", 30, Sym}});
  Expect(2, {{"p", 1, Sym}, {"-", 3, Sym}});
  Expect(3, {{"p", 10, Under}, {"2", 2, Sym}, {"-", 30, Sym}});
  Expect(4, {{"p", 10, Under}, {"2", 2, Sym}});
  Expect(5, {{"p", 1, Sym}});
  Expect(6, {{"3p", 10, Under}, {"2", 2, Sym}});
  Expect(7, {{"2p", 1, Sym}});

  // Placement by tag (pixels over 54): a whole multiple 7 pixels lower, the fraction at the axis,
  // the parts relative to their main part.
  const float P = 1.0f / 54;
  // Counted from the end: 2pi has one entry, 3pi/2 two and pi one, then come the denominator of
  // pi/2 and its main part, the sixth from last.
  const TGLAbsoluteHUDText* HalfPi = X->Labels.at(X->Labels.size() - 6);  // the pi/2 main part
  ASSERT_EQ(HalfPi->Text, QStringLiteral("p"));
  ASSERT_EQ(HalfPi->Tag, 10);
  EXPECT_FLOAT_EQ(HalfPi->Position.X, PiF / 2);
  EXPECT_FLOAT_EQ(HalfPi->Position.Y, 0);
  const TGLAbsoluteHUDText* Two = X->Labels.at(X->Labels.size() - 5);
  EXPECT_EQ(Two->Parent(), HalfPi);
  EXPECT_FLOAT_EQ(Two->Position.X, 10 * P);
  EXPECT_FLOAT_EQ(Two->Position.Y, -40 * P);
  EXPECT_EQ(Two->Alignment, TAlignment::taRightJustify);
  const TGLAbsoluteHUDText* WholePi = X->Labels.at(X->Labels.size() - 4);
  EXPECT_EQ(WholePi->Tag, 1);
  EXPECT_FLOAT_EQ(WholePi->Position.Y, -7 * P);
  const TGLAbsoluteHUDText* MinusHalf = X->Labels.at(X->Labels.size() - 7);  // the minus of -pi/2
  EXPECT_EQ(MinusHalf->Tag, 30);
  EXPECT_FLOAT_EQ(MinusHalf->Position.X, -45 * P);
  EXPECT_FLOAT_EQ(MinusHalf->Position.Y, -16.5f * P);
  EXPECT_EQ(MinusHalf->Alignment, TAlignment::taLeftJustify);
  const TGLAbsoluteHUDText* MinusPi = X->Labels.at(6);  // the minus of -pi
  EXPECT_EQ(MinusPi->Tag, 3);
  EXPECT_FLOAT_EQ(MinusPi->Position.X, -34 * P);
  EXPECT_FLOAT_EQ(MinusPi->Position.Y, 0);

  // The y axis keeps decimal labels.
  EXPECT_EQ(LabelTexts(*Y).first(), QStringLiteral("-5"));
}

TEST_F(AxesTest, RadianStepsBeyondPiCountWholeMultiples)
{
  MakeSystem(AxeTypes::Radian);
  ShowMarks();
  Zoom(10);  // divisor 0.5: a step of 2 pi over 6.7 * 5.4 units of axis
  EXPECT_FLOAT_EQ(X->PiStep, 2 * PiF);
  // The positive end lies at 6.7 * 5.4 = 36.18 units, less 1.62 for the gap, so 10 pi = 31.4 fits
  // and 12 pi = 37.7 does not.
  EXPECT_EQ(LabelTexts(*X), (QStringList{"10p", "8p", "6p", "4p", "2p", "2p", "4p", "6p", "8p", "10p"}));
  EXPECT_EQ(X->Labels.size(), 15);  // whole multiples: no denominators, five minus signs
}

TEST_F(AxesTest, FractionsAreReduced)
{
  // The divisor is positive even for negative input, so the sign stays on the numerator: -6/4 has
  // divisor 2 and becomes -3/2. For 0/0 the divisor is 0, and the fraction has to be left alone.
  int Num = -6, Den = 4;
  TD3X::ReduceFraction(Num, Den);
  EXPECT_EQ(Num, -3);
  EXPECT_EQ(Den, 2);
  EXPECT_EQ(TD3X::Gcd(-12, 18), 6);
  EXPECT_EQ(TD3X::Gcd(0, 0), 0);
  Num = 0;
  Den = 0;
  TD3X::ReduceFraction(Num, Den);  // no division by zero
  EXPECT_EQ(Den, 0);
}

TEST_F(AxesTest, DegreeLabelsAreInDegrees)
{
  MakeSystem(AxeTypes::Degree);
  ShowMarks();
  // The spacing is the same pi/2 as for radians at this zoom, but each label is a single text with
  // its own minus sign, without separate parts.
  EXPECT_EQ(LabelTexts(*X),
            (QStringList{"-360°", "-270°", "-180°", "-90°", "90°", "180°", "270°", "360°"}));
}

TEST_F(AxesTest, NothingBeyondTheViewerWidth)
{
  // Marks stop 200 / 54 = 3.7 units from the origin on either side, although the axis itself runs
  // on to 6.7. The half tick at 3.5 fits and the whole step 4 does not.
  Services.GLSceneViewer1.SetSize(200, 600);  // 3.7 units at zoom 54
  MakeSystem(AxeTypes::Numeric);
  ShowMarks();
  EXPECT_EQ(LabelTexts(*X), (QStringList{"-3", "-2", "-1", "1", "2", "3"}));
  EXPECT_FLOAT_EQ(Ticks(*X).front().At, -3.5f);
  EXPECT_FLOAT_EQ(Ticks(*X).back().At, 3.5f);
}

TEST_F(AxesTest, ExtremeZoomsBuildABoundedNumberOfMarks)
{
  MakeSystem(AxeTypes::Numeric);
  ShowMarks();
  // Ends keep their screen length, so at 1e-6 a positive end of 6.7 * 54 / 1e-6 units would hold
  // about 176,000 steps of 2048. The cap has to hold whatever the step is. At the two large scales
  // no step qualifies and the earlier one is kept.
  for (float Scale : {1e-6f, 0.001f, 20000.0f, 1e9f}) {
    Zoom(Scale);
    // Two nodes per mark, hence twice the limit.
    EXPECT_LE(X->TickLines->NodeCount(), 2 * TD3X::MaxMarks) << Scale;
    EXPECT_LE(X->Labels.size(), TD3X::MaxMarks) << Scale;
  }
  // Steps that are not usable build nothing.
  X->BuildTicks(0);
  EXPECT_EQ(X->TickLines->NodeCount(), 0);
  // NaN compares false with every number, so a check for a step of zero or less would let it
  // through by itself.
  X->BuildTicks(std::nanf(""));
  EXPECT_EQ(X->TickLines->NodeCount(), 0);
}

// ---- Rebuilding as the zoom changes, and the grid

TEST_F(AxesTest, AZoomChangeBelowFivePercentKeepsTheLabels)
{
  MakeSystem(AxeTypes::Numeric);
  ShowMarks();
  EXPECT_FLOAT_EQ(Services.InitialPixelScale, 54);  // set by the z axis
  // The id of the label object shows whether labels were built anew. Their texts would not,
  // because the step is 1 at both zooms.
  const auto FirstLabel = [&] { return X->Labels.first()->SerialId(); };
  const auto Before = FirstLabel();
  Zoom(54 * 1.04f);
  // The five percent count from the scale last built for, not from the previous zoom. Going from
  // 1.04 to 1.06 is a change of under two percent, yet it rebuilds because 54 is still the
  // reference, so small zooms add up.
  EXPECT_EQ(FirstLabel(), Before);
  EXPECT_FLOAT_EQ(Services.InitialPixelScale, 54);
  Zoom(54 * 1.06f);
  EXPECT_NE(FirstLabel(), Before);
  EXPECT_FLOAT_EQ(Services.InitialPixelScale, 54 * 1.06f);
  // An initial scale of 0 always counts as a change.
  const auto Again = FirstLabel();
  Services.InitialPixelScale = 0;
  X->Rebuild(false);
  EXPECT_NE(FirstLabel(), Again);
}

TEST_F(AxesTest, TheGridFollowsTheSpacingOfTheZoom)
{
  // Has to come before MakeSystem: with decimal steps a hidden grid is not fed at all.
  Services.GLXYZGrid1->Visible = true;
  MakeSystem(AxeTypes::Numeric);
  const TGLXYZGrid& Grid = *Services.GLXYZGrid1;
  EXPECT_FLOAT_EQ(Grid.XSamplingScale.Step, 1);
  EXPECT_FLOAT_EQ(Grid.XSamplingScale.Min, -6.5f);
  EXPECT_FLOAT_EQ(Grid.XSamplingScale.Max, 6.7f);
  EXPECT_FLOAT_EQ(Grid.YSamplingScale.Step, 1);
  EXPECT_FLOAT_EQ(Grid.YSamplingScale.Min, -5.5f);
  EXPECT_FLOAT_EQ(Grid.YSamplingScale.Max, 5.5f);
  // Zooming out: steps of 3, and the ends keep their length on the screen.
  Zoom(30);
  EXPECT_FLOAT_EQ(Grid.XSamplingScale.Step, 3);
  EXPECT_FLOAT_EQ(Grid.YSamplingScale.Step, 3);
  // The ends are kept for zoom 54 and scaled by 54 / 30, so -6.5 becomes -11.7 and the x axis
  // covers the same pixels as before.
  EXPECT_FLOAT_EQ(Grid.XSamplingScale.Min, -6.5f * 54 / 30);
  EXPECT_FLOAT_EQ(Grid.XSamplingScale.Max, 6.7f * 54 / 30);
  EXPECT_FLOAT_EQ(Grid.YSamplingScale.Max, 5.5f * 54 / 30);
  // The z axis of a plane page feeds nothing.
  EXPECT_FLOAT_EQ(Grid.ZSamplingScale.Step, 1);
  EXPECT_FLOAT_EQ(Grid.ZSamplingScale.Min, -10);
}

TEST_F(AxesTest, AHiddenGridIsFedOnlyByThePiStep)
{
  MakeSystem(AxeTypes::Numeric);
  const TGLXYZGrid& Grid = *Services.GLXYZGrid1;
  EXPECT_FLOAT_EQ(Grid.XSamplingScale.Min, -10);
  EXPECT_FLOAT_EQ(Grid.YSamplingScale.Min, -10);
  Axe->AxeType = AxeTypes::Radian;
  // The pixel scale has not changed, so force is needed for the new type to take effect. The y
  // axis is not rebuilt, and its grid range stays at -10.
  X->Rebuild(true);
  EXPECT_FLOAT_EQ(Grid.XSamplingScale.Step, PiF / 2);  // snapping to multiples of pi/2
  EXPECT_FLOAT_EQ(Grid.XSamplingScale.Min, -6.5f);
  EXPECT_FLOAT_EQ(Grid.YSamplingScale.Min, -10);
}

TEST_F(AxesTest, SpacePagesFeedZInsteadOfY)
{
  Page.D2D3 = 3;
  Services.GLXYZGrid1->Visible = true;
  MakeSystem(AxeTypes::Numeric);
  Zoom(30);
  const TGLXYZGrid& Grid = *Services.GLXYZGrid1;
  EXPECT_FLOAT_EQ(Grid.ZSamplingScale.Step, 3);
  EXPECT_FLOAT_EQ(Grid.ZSamplingScale.Max, 5.5f * 54 / 30);
  // A y scale that was fed would read 3 here, as the z scale does.
  EXPECT_FLOAT_EQ(Grid.YSamplingScale.Step, 1);
}

// ---- Ends, dragging and visibility

TEST_F(AxesTest, EndsKeepTheirLengthOnTheScreen)
{
  MakeSystem(AxeTypes::Numeric);
  // Half of 54, so one stored unit reads as two: Point2 of 6.7 comes back as 13.4, and setting -4
  // stores -2. The conversion happens at each call, so no refresh is needed.
  Services.PixelScale = 27;
  EXPECT_EQ(X->GetPoint2(), VectorMake(13.4f, 0, 0));
  X->SetPoint1(VectorMake(-4, 0, 0));
  EXPECT_EQ(X->Point1, VectorMake(-2, 0, 0));
  // A pixel scale that is not a positive number never makes an end infinite.
  Services.PixelScale = 0;
  EXPECT_TRUE(std::isfinite(X->GetPoint2().X));
}

TEST_F(AxesTest, DraggingAnEndStopsShortOfTheOrigin)
{
  MakeSystem(AxeTypes::Numeric);
  // Turns a position on the x axis into whole pixels. One pixel is 1 / 54 = 0.0185 units, which is
  // why the dragged end is compared with a tolerance of 0.02.
  const auto PixelOf = [&](float XAt) {
    int PX = 0, PY = 0;
    Services.ModelToScreen(PointMake(XAt, 0, 0), PX, PY);
    return QPoint(PX, PY);
  };
  const QPoint Middle = PixelOf(3);
  EXPECT_FALSE(X->HitEnd(Middle.x(), Middle.y()));
  EXPECT_FALSE(X->DragPositiveEnd || X->DragNegativeEnd);

  const QPoint End = PixelOf(6.6f);
  // HitEnd also records which end was caught, and DragTo moves that end, so a miss here would make
  // the following checks meaningless. The point is 0.1 units, about 5 pixels, short of the end.
  ASSERT_TRUE(X->HitEnd(End.x(), End.y()));
  EXPECT_TRUE(X->DragPositiveEnd);
  EXPECT_FALSE(X->DragNegativeEnd);
  const QPoint Further = PixelOf(9);
  X->DragTo(Further.x(), Further.y());
  EXPECT_NEAR(X->Point2.X, 9, 0.02);
  const QPoint Origin = PixelOf(0);
  X->DragTo(Origin.x(), Origin.y());
  // The end is held at 0.3, on its own side of the origin, so an axis can neither shrink to
  // nothing nor turn round.
  EXPECT_FLOAT_EQ(X->Point2.X, 0.3f);
  EXPECT_FLOAT_EQ(X->GetPoint2().X, 0.3f);

  const QPoint Start = PixelOf(-6.4f);
  ASSERT_TRUE(X->HitEnd(Start.x(), Start.y()));
  EXPECT_TRUE(X->DragNegativeEnd);
  X->DragTo(Origin.x(), Origin.y());
  EXPECT_FLOAT_EQ(X->Point1.X, -0.3f);
}

TEST_F(AxesTest, TheTypeDecidesWhichAxesShow)
{
  MakeSystem(AxeTypes::NumberLine);
  EXPECT_TRUE(X->Visible);
  EXPECT_FALSE(Y->Visible);
  EXPECT_FALSE(Z->Visible);  // a plane page
  Axe->AxeType = AxeTypes::Numeric;
  Page.D2D3 = 3;
  // Visibility is worked out during recalculation from the type and the kind of page, so setting
  // those two fields does nothing until this call.
  Page.RecalcAll();
  EXPECT_TRUE(Y->Visible);
  EXPECT_TRUE(Z->Visible);
}

TEST_F(AxesTest, HidingAnAxisHidesItsHeadAndLabels)
{
  MakeSystem(AxeTypes::Numeric);
  ShowMarks();
  X->SetVisible(false);
  EXPECT_FALSE(X->ArrowCone->Visible);
  for (const TGLAbsoluteHUDText* Label : X->Labels)
    EXPECT_FALSE(Label->Visible);
  X->SetVisible(true);
  EXPECT_TRUE(X->ArrowCone->Visible);
  // The axis itself stays visible here; the refresh hides only the head because the scale is too
  // small.
  Zoom(3);
  EXPECT_FALSE(X->ArrowCone->Visible);  // below a pixel scale of 4
}

TEST_F(AxesTest, WorldAxesTakeFixedColours)
{
  MakeSystem(AxeTypes::Numeric);
  EXPECT_EQ(X->ArrowCone->Material.FrontProperties.Diffuse, ColorMake(1, 0, 0, 1));
  Axe->WorldAxe = true;
  // The flag is a plain field, and the colours change only when the axes are refreshed.
  Page.RefreshAll();
  EXPECT_EQ(X->ArrowCone->Material.FrontProperties.Diffuse, ColorMake(0, 0, 0, 1));
  EXPECT_EQ(X->MainLine->LineColor, ColorMake(0.3f, 0.3f, 0.3f, 1));
}

TEST_F(AxesTest, PolarGridHasTenCirclesAndTwentyFourSpokes)
{
  MakeSystem(AxeTypes::Polar);
  EXPECT_FALSE(Y->Visible);
  ASSERT_TRUE(Axe->PolarGrid->Visible);
  // Ten circles, one child each, followed by a single child that holds all the spokes.
  ASSERT_EQ(Axe->PolarGrid->Count(), 11);
  for (int R = 1; R <= 10; ++R) {
    const TGLLines* Circle = Axe->PolarGrid->Child(R - 1)->As<TGLLines>();
    // Sixty steps of 6 degrees, with the start repeated to close the circle, so node 15 lies at 90
    // degrees.
    ASSERT_EQ(Circle->NodeCount(), 61);
    EXPECT_EQ(Circle->SplineMode, TLineSplineMode::lsmCubicSpline);
    EXPECT_FLOAT_EQ(Circle->Node(0).X, float(R));
    EXPECT_NEAR(Circle->Node(15).Y, R, 1e-5);  // 90 degrees
    EXPECT_EQ(Circle->LineColor, ColorFromWin(0x808080));
  }
  const TGLLines* Spokes = Axe->PolarGrid->Child(10)->As<TGLLines>();
  EXPECT_EQ(Spokes->SplineMode, TLineSplineMode::lsmSegments);
  // Two nodes per spoke, the first at the origin, with 15 degrees between spokes. Spoke number 3,
  // counted from 0, uses nodes 6 and 7 and lies at 45 degrees.
  ASSERT_EQ(Spokes->NodeCount(), 48);
  EXPECT_EQ(Spokes->Node(6).AsPoint(), PointMake(0, 0, 0));
  EXPECT_NEAR(Spokes->Node(7).X, 10 * std::cos(PiF / 4), 1e-5);  // the fourth spoke, at 45 degrees
  EXPECT_NEAR(Spokes->Node(7).Y, 10 * std::sin(PiF / 4), 1e-5);
  Axe->AxeType = AxeTypes::Numeric;
  Axe->BuildPolarGrid();
  EXPECT_EQ(Axe->PolarGrid->Count(), 0);
}

TEST_F(AxesTest, DeletingTheOriginDeletesTheAxes)
{
  MakeSystem(AxeTypes::Radian);
  ShowMarks();
  Axe->SetSelected(true);
  // Only the origin is selected; the three axes must go because they depend on it.
  Page.DeleteSelected();
  EXPECT_EQ(Page.Count(), 0);
}

// ---- Stored keys

class AxesStoreTest : public AxesTest {
protected:
  // The page read back from Doc in place of what it held.
  void Load(TXmlDocument& Doc)
  {
    // Clearing makes the four pointers stale, so they are looked up again after the load. If the
    // load fails, the ASSERT leaves only this function and the old pointers must not be used. The
    // lookup for X has to match the exact class, since the y and z axes are also TD3X objects.
    Page.ClearAll();
    ASSERT_TRUE(Page.LoadFromXml(Doc, true));
    Axe = static_cast<TDAxe*>(Page.FindNthOfClass(&TDAxe::ClassInfo, 1));
    X = static_cast<TD3X*>(Page.LastOfClass(&TD3X::ClassInfo));
    Y = static_cast<TD3Y*>(Page.LastOfClass(&TD3Y::ClassInfo));
    Z = static_cast<TD3Z*>(Page.LastOfClass(&TD3Z::ClassInfo));
  }
  // Elements are numbered from 0 in page order, the same numbers the Axe key uses to name the
  // origin.
  static TXmlNode Element(const TXmlDocument& Doc, int I) { return Doc.Root().Children().at(I); }
};

TEST_F(AxesStoreTest, KeysRoundTrip)
{
  MakeSystem(AxeTypes::Polar);
  ShowMarks();
  Axe->WorldAxe = true;
  X->Point2 = VectorMake(9.25f, 0, 0);
  Y->LabUnit = 0.5f;
  // Zero must be written out, because a missing key is read as 1.
  Z->LabUnit = 0;
  TXmlDocument Doc;
  Page.SaveToXml(Doc);
  EXPECT_EQ(Element(Doc, 0).Name(), QStringLiteral("TDAxe"));
  EXPECT_EQ(Element(Doc, 0).AttributeByName("WorldAxe"), QStringLiteral("是"));
  EXPECT_EQ(Element(Doc, 0).AttributeByName("AxeType"), QStringLiteral("极坐标系"));
  const TXmlNode XElement = Element(Doc, 1);
  EXPECT_EQ(XElement.Name(), QStringLiteral("TD3X"));
  EXPECT_EQ(XElement.AttributeByName("Axe"), QStringLiteral("0"));
  EXPECT_EQ(XElement.AttributeByName("FVa_x"), QStringLiteral("-6.5"));
  EXPECT_EQ(XElement.AttributeByName("FVb_x"), QStringLiteral("9.25"));
  // An axis stores just the coordinate along itself; the other two are zero by definition.
  EXPECT_FALSE(XElement.HasAttribute("FVa_y"));
  EXPECT_FALSE(XElement.HasAttribute("LabUnit"));  // 1, what reading assumes
  EXPECT_EQ(Element(Doc, 2).AttributeByName("FVa_y"), QStringLiteral("-5.5"));
  EXPECT_EQ(Element(Doc, 2).AttributeByName("LabUnit"), QStringLiteral("0.5"));
  EXPECT_EQ(Element(Doc, 3).AttributeByName("LabUnit"), QStringLiteral("0"));

  Load(Doc);
  ASSERT_EQ(Page.Count(), 4);
  EXPECT_TRUE(Axe->WorldAxe);
  EXPECT_EQ(Axe->AxeType, AxeTypes::Polar);
  EXPECT_EQ(Axe->Text, QStringLiteral("O"));
  EXPECT_EQ(Axe->FontSize, 18);
  EXPECT_EQ(Axe->PolarGrid->Count(), 11);  // the grid of the type read
  for (TD3X* Axis : {X, static_cast<TD3X*>(Y), static_cast<TD3X*>(Z)}) {
    EXPECT_EQ(Axis->Axe, Axe);
    EXPECT_EQ(Axis->FontSize, 16);
    EXPECT_FALSE(Axis->ShowTicks);  // not stored
    EXPECT_FALSE(Axis->ShowTickValues);
    EXPECT_TRUE(Axis->Labels.isEmpty());
  }
  EXPECT_EQ(X->Point1, VectorMake(-6.5f, 0, 0));
  EXPECT_EQ(X->Point2, VectorMake(9.25f, 0, 0));
  EXPECT_EQ(Y->Point1, VectorMake(0, -5.5f, 0));
  EXPECT_EQ(Z->Point2, VectorMake(0, 0, 5.5f));
  EXPECT_FLOAT_EQ(X->LabUnit, 1);
  EXPECT_FLOAT_EQ(Y->LabUnit, 0.5f);
  EXPECT_FLOAT_EQ(Z->LabUnit, 0);
  EXPECT_EQ(Y->AxisLetter, QStringLiteral("y"));
  EXPECT_EQ(Z->AxisLetter, QStringLiteral("z"));
  EXPECT_EQ(X->Text, QStringLiteral("X轴"));
}

TEST_F(AxesStoreTest, MissingKeysTakeTheReadingDefaults)
{
  TXmlDocument Doc;
  ASSERT_TRUE(
      Doc.LoadFromBytes(QByteArray("<Vexlor><TDAxe/><TD3X Axe=\"0\"/><TD3Y Axe=\"0\"/><TD3Z Axe=\"0\"/></Vexlor>")));
  Load(Doc);
  ASSERT_EQ(Page.Count(), 4);
  EXPECT_TRUE(Axe->AxeType.isEmpty());
  EXPECT_FALSE(Axe->WorldAxe);
  EXPECT_EQ(X->Point1, VectorMake(-6.5f, 0, 0));
  EXPECT_EQ(X->Point2, VectorMake(6.7f, 0, 0));
  // Without keys the y and z axes read as 6.5 long each way, not the 5.5 of a new axis. The two
  // sets of defaults are separate, and making them equal would change how such documents load.
  EXPECT_EQ(Y->Point1, VectorMake(0, -6.5f, 0));
  EXPECT_EQ(Y->Point2, VectorMake(0, 6.5f, 0));
  EXPECT_EQ(Z->Point1, VectorMake(0, 0, -6.5f));
  EXPECT_FLOAT_EQ(X->LabUnit, 1);
}

TEST_F(AxesStoreTest, AnAxisWithoutItsSystemIsDropped)
{
  TXmlDocument Doc;
  ASSERT_TRUE(Doc.LoadFromBytes(QByteArray("<Vexlor><TDAxe/><TD3X Axe=\"1\"/><TD3X Axe=\"7\"/></Vexlor>")));
  Page.ClearAll();
  const TDocumentLoad Result = Page.LoadFromXml(Doc, true);
  // The first names itself, the second an element that is not there: neither can stand.
  EXPECT_EQ(Result.DroppedObjects, 2);
  ASSERT_EQ(Page.Count(), 1);
  EXPECT_TRUE(Page.Item(0)->IsClass(&TDAxe::ClassInfo));
}

}  // namespace
