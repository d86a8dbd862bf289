// Variables: the value through the controller window, the inverse a value button uses, the
// read-out, the stored keys and their read defaults, the place after the controller and the
// deletion with it, and a formula curve that resamples as the controller plays.
#include "kind_keys.h"
#include "round_trip.h"

#include "model/kinds/curves.h"
#include "model/kinds/variables.h"

#include <cmath>

namespace {

class VariablesTest : public KindPageFixture {
protected:
  VariablesTest() { Page.NewDocument(); }
  TDAminateCtrl* Ctrl = static_cast<TDAminateCtrl*>(Page.AddObject(new TDAminateCtrl()));

  TDVar* Var(const char* Name, float Min, float Max, float TMin, float TMax)
  {
    TDVar* V = TDVar::CreateWithCtrl(Ctrl, QString::fromUtf8(Name));
    V->MinValue = Min;
    V->MaxValue = Max;
    V->tMinValue = TMin;
    V->tMaxValue = TMax;
    return static_cast<TDVar*>(Page.AddObject(V));
  }
};

}  // namespace

TEST_F(VariablesTest, TheValueFollowsTheControllerWithinItsWindow)
{
  struct {
    float Min, Max, TMin, TMax;
    double Ctrl;
    float Value;
  } const Cases[] = {
      {1, 3, 0, 1, 0.5, 2},        {1, 3, 0, 1, 0, 1},          {1, 3, 0, 1, 1, 3},
      {0, 10, 0.2f, 0.6f, 0.1, 0}, {0, 10, 0.2f, 0.6f, 0.4, 5}, {0, 10, 0.2f, 0.6f, 0.8, 10},
      {5, 1, 0, 1, 0.25, 4},
      // A lower end above the upper one: every value is clamped to the upper end.
      {0, 10, 1, 0, 0.5, 10},      {0, 10, 1, 0, 0, 10},
      // A window of equal ends is a step to MaxValue.
      {0, 10, 0.5f, 0.5f, 0.2, 10}, {0, 10, 0.5f, 0.5f, 0.5, 10},
  };
  TDVar* V = Var("a", 0, 0, 0, 0);
  for (const auto& Case : Cases) {
    V->MinValue = Case.Min;
    V->MaxValue = Case.Max;
    V->tMinValue = Case.TMin;
    V->tMaxValue = Case.TMax;
    Ctrl->Value = Case.Ctrl;
    EXPECT_FLOAT_EQ(V->GetValue(), Case.Value) << Case.Min << ".." << Case.Max << " over " << Case.TMin << ".."
                                               << Case.TMax << " at " << Case.Ctrl;
  }
}

TEST_F(VariablesTest, TheInverseGivesTheControllerValueOfAVariableValue)
{
  TDVar* V = Var("a", 0, 10, 0.2f, 0.6f);
  EXPECT_FLOAT_EQ(V->InverseMap(5), 0.4f);
  EXPECT_FLOAT_EQ(V->InverseMap(10), 0.6f);
  EXPECT_FLOAT_EQ(V->InverseMap(0), 0.2f);
  // A range of equal ends answers the window's lower end.
  V->MaxValue = V->MinValue = 3;
  EXPECT_EQ(V->InverseMap(3), 0.2f);
  EXPECT_EQ(V->InverseMap(7), 0.2f);
}

TEST_F(VariablesTest, TheReadOutIsAlwaysTheNameAndTheValue)
{
  TDVar* V = Var("a", 1, 3, 0, 1);
  V->ShowVarName = false;
  V->Digit = 5;
  V->Unit = QStringLiteral("°");
  Ctrl->Value = 0.125;
  Page.RecalcAll();
  EXPECT_EQ(V->DisplayText, QStringLiteral("a=1.25"));
  EXPECT_EQ(V->Text, QStringLiteral("变量a"));
  V->Decimals = 0;
  V->Recalc();
  EXPECT_EQ(V->DisplayText, QStringLiteral("a=1"));
  EXPECT_TRUE(Page.MeasureList.contains(V));
}

TEST_F(VariablesTest, KeysAndTheirReadDefaults)
{
  TDVar* V = Var("a", -2, 4.5f, -1, 0);
  V->Decimals = 4;
  QString Element;
  auto Back = ReadBack<TDVar>(*V, &Element);
  EXPECT_TRUE(Element.contains(QStringLiteral("tMaxValue=\"0\""))) << Element.toStdString();
  EXPECT_EQ(Back->tMaxValue, 0);
  EXPECT_EQ(Back->tMinValue, -1);
  EXPECT_EQ(Back->MinValue, -2);
  EXPECT_EQ(Back->MaxValue, 4.5f);
  EXPECT_EQ(Back->VarName, QStringLiteral("a"));
  EXPECT_EQ(Back->AminateCtrl, Ctrl);
  EXPECT_EQ(Back->Decimals, 2);

  V->tMaxValue = 1;
  V->tMinValue = V->MinValue = V->MaxValue = 0;
  EXPECT_FALSE(WrittenElement(*V).contains(QStringLiteral("Value=")));
  auto Bare = ReadElement<TDVar>(DocumentOf("<TDVar/>"));
  EXPECT_EQ(Bare->tMaxValue, 1);
  EXPECT_EQ(Bare->tMinValue, 0);
  EXPECT_EQ(Bare->MaxValue, 0);
  EXPECT_EQ(Bare->AminateCtrl, nullptr);
  // Without a controller it reads as the controller at 0: a number, not an error.
  EXPECT_TRUE(std::isfinite(Bare->GetValue()));
}

TEST_F(VariablesTest, AVariableFollowsItsControllerInThePageAndGoesWithIt)
{
  Page.AddObject(TDPoint::CreateAt(QStringLiteral("A"), 0, 0, 0, {}));
  TDVar* A = Var("a", 0, 1, 0, 1);
  Ctrl->UpdateAppearance();
  TDVar* B = Var("b", 0, 1, 0, 1);
  EXPECT_EQ(A->Index, Ctrl->Index + 1);
  EXPECT_EQ(B->Index, Ctrl->Index + 2);
  Ctrl->UpdateAppearance();
  EXPECT_EQ(B->Top, Ctrl->Top + 28 - 12);

  Ctrl->SetSelected(true);
  Page.DeleteSelected();
  EXPECT_FALSE(Page.Has(A));
  EXPECT_FALSE(Page.Has(B));
  EXPECT_TRUE(Page.MeasureList.isEmpty());
}

TEST_F(VariablesTest, AFormulaCurveResamplesAsTheControllerPlays)
{
  Var("a", 1, 3, 0, 1);
  TD2Curve* Curve = TD2Curve::CreateWithExpression(QStringLiteral("a*x"));
  Curve->funtype = CurveTypes::ExplicitX;
  Curve->SelfvarName = QStringLiteral("x");
  Curve->xMinS = QStringLiteral("0");
  Curve->xMaxS = QStringLiteral("1");
  Curve->PointCountAuto = true;
  Page.AddObject(Curve);
  Curve->UpdateLines();
  Page.RecalcAll();
  EXPECT_FLOAT_EQ(Curve->Samples.last().Y, 1);

  Services.GLCadencer1->OnProgress = [this](double DeltaTime, double) { AdvanceFrame(Page, DeltaTime); };
  Ctrl->Playing = true;
  Ctrl->Recalc();
  for (int I = 0; I < 4; ++I)
    Services.ManualClock().Advance(0.125);  // a quarter of a sweep of 2 seconds
  EXPECT_EQ(Ctrl->Value, 0.25);
  EXPECT_FLOAT_EQ(Curve->Samples.last().Y, 1.5f);
}

TEST_F(VariablesTest, SaveReloadAndUndoKeepTheVariable)
{
  THistory History;
  Var("a", 1, 3, 0.25f, 0.75f);
  Ctrl->Value = 0.5;
  const TRoundTrip Texts = SaveReloadAndUndo(Page, Services, History);
  EXPECT_EQ(Texts.Reloaded, Texts.Saved);
  EXPECT_EQ(Texts.Undone, Texts.Saved);
  ASSERT_EQ(Page.MeasureList.size(), 1);
  EXPECT_EQ(Page.MeasureAt<TDVar>(0)->DisplayText, QStringLiteral("a=2"));
}
