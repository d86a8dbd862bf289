// The formula curve and calculation dialog driven through its state on a page of its own with
// headless services: what OK makes or changes in each mode, the checks in their order, the
// question about an ambiguous free variable, the types, examples, range helpers and tokens.
#include "ui/ui_support.h"

#include "model/HeadlessServices.h"
#include "model/History.h"
#include "model/NumText.h"
#include "model/kinds/curves.h"
#include "model/kinds/formulapanels.h"
#include "model/kinds/formulas.h"
#include "ui/dialogs/CurveDialog.h"

// Each test gets its own page, history and headless services, whose message log and scripted
// answers take the place of real boxes. ForCurve and ForCaculate build a fresh dialog state on
// that page; the test fills its boxes, calls Accept, then reads the page, the told texts and the
// undo count. Only one state lives at a time, so the next ForCurve or ForCaculate call ends the
// life of the state returned before it, and references to that one must not be used again.
class CurveDialogTest : public testing::Test {
protected:
  CurveDialogTest() { CurrentPage = &Page; }
  ~CurveDialogTest() override
  {
    // The objects go while CurrentPage still points at this page. The pointer is reset afterwards,
    // so it does not dangle once the Page member is destroyed.
    Page.ClearAll();
    CurrentPage = nullptr;
  }

  // A dialog in curve mode (Curve nil: creation) or calculation mode.
  TCurveDialogState& ForCurve(TD2Curve* Curve = nullptr)
  {
    State = std::make_unique<TCurveDialogState>(Page);
    State->Edited = Curve;
    State->EditMode = Curve != nullptr;
    State->PrepareCurve(Curve);
    return *State;
  }
  TCurveDialogState& ForCaculate(TDCaculate* Calc = nullptr)
  {
    State = std::make_unique<TCurveDialogState>(Page);
    State->Edited = Calc;
    State->EditMode = Calc != nullptr;
    State->PrepareCaculate(Calc);
    return *State;
  }
  // Puts a named measurement on the page, which is how the tests make a variable name taken or
  // known to formulas.
  TDMeasure* Measure(const QString& VarName)
  {
    auto* M = new TDMeasure();
    M->VarName = VarName;
    return static_cast<TDMeasure*>(Page.AddObject(M));
  }
  // Matches by InheritsFrom, so derived classes are found too: All<TD2Curve>() also returns a
  // TD2Edge. The order is that of the page.
  template <class T> QList<T*> All() const
  {
    QList<T*> Found;
    for (TShapeObj* Obj : Page.Objects())
      if (Obj->InheritsFrom(&T::ClassInfo))
        Found.append(static_cast<T*>(Obj));
    return Found;
  }
  // The texts of all messages since the log was last cleared. Comparing them with a one-element
  // list checks the wording and also that nothing else was said.
  QStringList Told() const
  {
    QStringList Texts;
    for (const auto& Asked : Services.AskedMessages)
      Texts.append(Asked.Text);
    return Texts;
  }
  // Advances the manual clock before reading the count, so that work waiting on that clock can run
  // first. The result is the total number of steps, not the number added since the last call.
  int Steps()
  {
    Services.ManualClock().Advance(1);
    return History.Count();
  }

  // Members are destroyed in reverse order: the state goes before the page it was built on, and
  // the services go last.
  THeadlessServices Services;
  TPage Page;
  THistory History;
  std::unique_ptr<TCurveDialogState> State;
};

TEST_F(CurveDialogTest, OkInCreationModeAddsTheFormulaPanelThenTheCurveWithOneUndoStep)
{
  TCurveDialogState& S = ForCurve();
  EXPECT_EQ(S.Type, TCurveType::ExplicitX);
  EXPECT_EQ(S.Text(TCurveBox::SelfVar), "-5<x<5");
  S.SetText(TCurveBox::Y, QStringLiteral("x^2"));
  ASSERT_TRUE(S.Accept());
  // The panel comes first on the page, then its curve. The casts below give null if the order is
  // swapped, and the assertion after them stops the test before either pointer is used.
  ASSERT_EQ(Page.Count(), 2);
  auto* Panel = dynamic_cast<TDPanelFormu*>(Page.Item(0));
  auto* Curve = dynamic_cast<TD2Curve*>(Page.Item(1));
  ASSERT_TRUE(Panel && Curve);
  EXPECT_EQ(Curve->ClassName(), "TD2Curve");
  EXPECT_EQ(Curve->FormulaPanel(), Panel);
  EXPECT_EQ(Panel->Curve.get(), Curve);
  EXPECT_EQ(Curve->Expression, "x^2");
  EXPECT_EQ(Curve->funtype, CurveTypes::ExplicitX);
  EXPECT_EQ(Curve->SelfvarName, "x");
  // The range text is cut at its two "<" signs: "-5<x<5" gives the minimum "-5", the name "x" and
  // the maximum "5". The bounds are kept as text.
  EXPECT_EQ(Curve->xMinS, "-5");
  EXPECT_EQ(Curve->xMaxS, "5");
  EXPECT_TRUE(Curve->PointCountAuto);
  EXPECT_TRUE(Curve->Exist);
  EXPECT_EQ(Panel->HudText->Text, "y=x^2,  -5<x<5");
  EXPECT_TRUE(Told().isEmpty());
  // Two objects were added, yet the history holds a single step, so one undo covers both.
  EXPECT_EQ(Steps(), 1);
}

// Runs one creation per type. The range box is not set here, so each curve uses the range that
// SelectType filled in.
TEST_F(CurveDialogTest, EachTypeWritesItsFormulasAndItsFunType)
{
  struct TCase {
    TCurveType Type;
    QString X, Y, Z, Fxy;
    const char* Class;
    QString Expression, XExpression, ZExpression;
    int Dimension;
  };
  const TCase Cases[] = {
      // A stale z box is stored as it stands, except for the plane parametric type, which stores "0".
      {TCurveType::ExplicitX, "", "x^2", "stale", "", "TD2Curve", "x^2", "", "stale", 2},
      {TCurveType::ExplicitY, "", "y^2", "", "", "TD2Curve", "y^2", "", "", 2},
      {TCurveType::Polar, "", "θ/3", "", "", "TD2Curve", "θ/3", "", "", 2},
      {TCurveType::Parametric2D, "cos(θ)", "sin(θ)", "t", "", "TD2Curve", "sin(θ)", "cos(θ)", "0", 2},
      {TCurveType::Parametric3D, "cos(t)", "0.1t", "sin(t)", "", "TD2Curve", "0.1t", "cos(t)", "sin(t)", 3},
      // The implicit type takes its formula from its own box.
      {TCurveType::Implicit, "", "ignored", "", "x^2+y^2=4", "TD2Edge", "x^2+y^2=4", "", "", 2},
  };
  for (const TCase& C : Cases) {
    // Without this the curve of the previous case would still be on the page, and the count of one
    // below would fail.
    Page.ClearAll();
    TCurveDialogState& S = ForCurve();
    S.SelectType(C.Type);
    S.SetText(TCurveBox::X, C.X);
    S.SetText(TCurveBox::Y, C.Y);
    S.SetText(TCurveBox::Z, C.Z);
    S.SetText(TCurveBox::Fxy, C.Fxy);
    ASSERT_TRUE(S.Accept()) << int(C.Type);
    const QList<TD2Curve*> Made = All<TD2Curve>();
    ASSERT_EQ(Made.size(), 1);
    TD2Curve* Curve = Made.first();
    EXPECT_EQ(Curve->ClassName(), C.Class);
    // Only checks that the curve got the dialog's text; the text that belongs to each type is
    // checked in the next test.
    EXPECT_EQ(Curve->funtype, S.FunTypeText);
    EXPECT_EQ(Curve->Expression, C.Expression);
    EXPECT_EQ(Curve->xExpression, C.XExpression);
    EXPECT_EQ(Curve->zExpression, C.ZExpression);
    EXPECT_EQ(Curve->Dimension, C.Dimension);
  }
}

// A single state walks through all types, so each case also checks that nothing is left over from
// the type before it.
TEST_F(CurveDialogTest, TheTypeItemsSetTheLabelTheRangeAndTheFunType)
{
  struct TCase {
    TCurveType Type;
    const char* LabelY;
    const char* Range;
    QString FunType;
    TCurveDialogState::TKind Kind;
    TCurveBox Focus;
    bool X, Y, Z, Fxy;
  };
  using K = TCurveDialogState::TKind;
  const TCase Cases[] = {
      {TCurveType::ExplicitX, "y=", "-5<x<5", CurveTypes::ExplicitX, K::Curve, TCurveBox::Y, false, true, false, false},
      {TCurveType::ExplicitY, "x=", "-5<y<5", CurveTypes::ExplicitY, K::Curve, TCurveBox::Y, false, true, false, false},
      {TCurveType::Polar, "ρ=", "-2π<θ<2π", CurveTypes::Polar, K::Curve, TCurveBox::Y, false, true, false, false},
      {TCurveType::Parametric2D, "y=", "0<θ<2π", CurveTypes::Parametric2D, K::Curve, TCurveBox::X, true, true, false,
       false},
      {TCurveType::Parametric3D, "y=", "0<t<10", CurveTypes::Parametric3D, K::Curve, TCurveBox::X, true, true, true,
       false},
      // The implicit item leaves the y label as it was.
      {TCurveType::Implicit, "ρ=", "-10<x<10", CurveTypes::Implicit, K::Edge, TCurveBox::Fxy, false, false, false,
       true},
  };
  TCurveDialogState& S = ForCurve();
  // A new dialog already stands on ExplicitX with "y=" and "-5<x<5". Starting from Polar makes the
  // first case really change the label and the range.
  S.SelectType(TCurveType::Polar);
  for (const TCase& C : Cases) {
    // The implicit type keeps the label it finds. The case before it leaves "y=", so Polar is
    // chosen again to give a known "ρ=" that must survive.
    if (C.Type == TCurveType::Implicit)
      S.SelectType(TCurveType::Polar);
    S.SelectType(C.Type);
    EXPECT_EQ(S.LabelY, QString::fromUtf8(C.LabelY)) << int(C.Type);
    EXPECT_EQ(S.Text(TCurveBox::SelfVar), QString::fromUtf8(C.Range)) << int(C.Type);
    EXPECT_EQ(S.FunTypeText, C.FunType);
    EXPECT_EQ(S.EditKind, C.Kind);
    EXPECT_EQ(S.CurrentEdit, C.Focus);
    // The extra parentheses keep the commas inside the braces from being read as separators of the
    // macro's arguments.
    EXPECT_EQ((std::array{S.ShowsX(), S.ShowsY(), S.ShowsZ(), S.ShowsFxy()}), (std::array{C.X, C.Y, C.Z, C.Fxy}));
  }
}

// The same example number gives different formulas for different types, so each call follows a
// SelectType or relies on the type a new dialog starts with.
TEST_F(CurveDialogTest, TheExamplesFillTheRangeAndTheFormulasOfTheCheckedType)
{
  TCurveDialogState& S = ForCurve();
  S.Example(2);
  EXPECT_EQ(S.Text(TCurveBox::SelfVar), "0<x<6");
  EXPECT_EQ(S.Text(TCurveBox::Y), "sqrt(x)");
  S.SelectType(TCurveType::Parametric3D);
  S.Example(1);
  EXPECT_EQ(S.Text(TCurveBox::SelfVar), "-10π<t<10π");
  EXPECT_EQ(S.Text(TCurveBox::X), "2*cos(t/2)");
  EXPECT_EQ(S.Text(TCurveBox::Y), "0.2t");
  EXPECT_EQ(S.Text(TCurveBox::Z), "2*sin(t/2)");
  S.SelectType(TCurveType::Implicit);
  S.Example(2);
  EXPECT_EQ(S.Text(TCurveBox::Fxy), "x^2/16-y^2/9=1");
  EXPECT_EQ(S.Text(TCurveBox::Y), "0.2t");  // nothing else changes
  // "三角" and "数值".
  S.SelectType(TCurveType::Parametric3D);
  // Choosing the type again has reset the range to "0<t<10", so the text expected next can only
  // come from this call.
  S.Trigonometric();
  EXPECT_EQ(S.Text(TCurveBox::SelfVar), "-2π<t<2π");
  // The numeric range brings x back as the free variable, although the checked type has t in its
  // own range.
  S.Numeric();
  EXPECT_EQ(S.Text(TCurveBox::SelfVar), "-5<x<5");
}

TEST_F(CurveDialogTest, TheRangeHelpersDropEveryEqualsSignAndNeedTwoLessThanSigns)
{
  TCurveDialogState& S = ForCurve();
  S.SetText(TCurveBox::SelfVar, QStringLiteral("-5<=x<=5"));
  // Reading the name also cleans the box: "-5<=x<=5" has lost both equals signs when the text is
  // checked on the next line.
  EXPECT_EQ(S.FreeVariableName(), "x");
  EXPECT_EQ(S.Text(TCurveBox::SelfVar), "-5<x<5");
  S.SetText(TCurveBox::SelfVar, QStringLiteral("-a<t*2<b+1"));
  // Whatever stands between the two "<" signs is returned as it is, even an expression:
  // "-a<t*2<b+1" splits into "-a", "t*2" and "b+1".
  EXPECT_EQ(S.FreeVariableName(), "t*2");
  EXPECT_EQ(S.RangeMinText(), "-a");
  EXPECT_EQ(S.RangeMaxText(), "b+1");
  // One "<": no free variable, and OK stores none.
  S.SetText(TCurveBox::SelfVar, QStringLiteral("-5<x"));
  EXPECT_EQ(S.FreeVariableName(), "");
  S.SetText(TCurveBox::Y, QStringLiteral("2"));
  // Only an empty range box is refused. "-5<x" is not empty, so the curve is made, with an empty
  // variable name.
  ASSERT_TRUE(S.Accept());
  EXPECT_EQ(All<TD2Curve>().first()->SelfvarName, "");
}

// Each case starts from a new explicit curve dialog and spoils one thing, filling in whatever else
// is needed so that the expected message is the one told.
TEST_F(CurveDialogTest, EachFailingCheckTellsItsMessageAndMakesNothing)
{
  struct TCase {
    const char* What;
    std::function<void(TCurveDialogState&)> Set;
    QString Message;
  };
  const TCase Cases[] = {
      {"no y", [](TCurveDialogState&) {}, CurveDialogTexts::NoFormula},
      {"no x of a plane parametric curve",
       [](TCurveDialogState& S) {
         S.SelectType(TCurveType::Parametric2D);
         S.SetText(TCurveBox::Y, "sin(θ)");
       },
       CurveDialogTexts::NoFormula},
      {"no z of a space curve",
       [](TCurveDialogState& S) {
         S.SelectType(TCurveType::Parametric3D);
         S.SetText(TCurveBox::X, "t");
         S.SetText(TCurveBox::Y, "t");
       },
       CurveDialogTexts::NoFormula},
      {"no implicit formula, a y formula does not count",
       [](TCurveDialogState& S) {
         S.SelectType(TCurveType::Implicit);
         S.SetText(TCurveBox::Y, "x");
       },
       CurveDialogTexts::NoFormula},
      {"no range",
       [](TCurveDialogState& S) {
         S.SetText(TCurveBox::Y, "x");
         S.SetText(TCurveBox::SelfVar, "");
       },
       CurveDialogTexts::NoRange},
      {"no sample count",
       [](TCurveDialogState& S) {
         S.SetText(TCurveBox::Y, "x");
         S.PointCountAuto = false;
         S.PointCountText.clear();
       },
       CurveDialogTexts::NoPointCount},
      {"a sample count that is no whole number",
       [](TCurveDialogState& S) {
         S.SetText(TCurveBox::Y, "x");
         S.PointCountAuto = false;
         S.PointCountText = "5o0";
       },
       NotAnIntegerText("5o0")},
  };
  for (const TCase& C : Cases) {
    // The services outlive the single dialogs, so messages of the previous case would otherwise be
    // counted with this one.
    Services.AskedMessages.clear();
    TCurveDialogState& S = ForCurve();
    C.Set(S);
    EXPECT_FALSE(S.Accept()) << C.What;
    EXPECT_EQ(Told(), QStringList{C.Message}) << C.What;
    // Nothing may stay behind after a refusal, not even the formula panel, which is added before
    // the curve. This is also why the page needs no clearing between the cases.
    EXPECT_EQ(Page.Count(), 0) << C.What;
  }
  // The table compares the message with the result of the same function, so the wording itself has
  // to be checked once against a literal.
  EXPECT_EQ(NotAnIntegerText("5o0"), QStringLiteral("“5o0”不是有效的整数"));
  // A count that is typed is used as it stands.
  TCurveDialogState& S = ForCurve();
  S.SetText(TCurveBox::Y, "x");
  S.PointCountAuto = false;
  S.PointCountText = "700";
  ASSERT_TRUE(S.Accept());
  EXPECT_EQ(All<TD2Curve>().first()->PointCount, 700);
  EXPECT_FALSE(All<TD2Curve>().first()->PointCountAuto);
}

TEST_F(CurveDialogTest, AFreeVariableNamedLikeAMeasurementIsAskedAbout)
{
  // The range of a new dialog is "-5<x<5", so a measurement named x is enough to make the free
  // variable ambiguous.
  Measure(QStringLiteral("x"));
  TCurveDialogState& S = ForCurve();
  S.SetText(TCurveBox::Y, QStringLiteral("x^2"));
  // The answer has to be queued before Accept, because the question is asked and answered inside
  // that call.
  Services.ScriptedAnswers.enqueue(TMessageAnswer::Cancel);
  EXPECT_FALSE(S.Accept());
  ASSERT_EQ(Services.AskedMessages.size(), 1);
  EXPECT_EQ(Services.AskedMessages[0].Text, "自变量名“x”已作为变量名存在，此处将不引用变量值，是否继续？");
  EXPECT_EQ(Services.AskedMessages[0].Caption, "变量名有歧义");
  EXPECT_EQ(Services.AskedMessages[0].Buttons, TMessageButtons::OKCancel);
  EXPECT_TRUE(All<TD2Curve>().isEmpty());
  Services.ScriptedAnswers.enqueue(TMessageAnswer::OK);
  // The same state is accepted a second time: a cancelled question leaves the boxes as they were,
  // and the user can go on from there.
  EXPECT_TRUE(S.Accept());
  EXPECT_EQ(All<TD2Curve>().size(), 1);
}

TEST_F(CurveDialogTest, EditModeFillsFromTheCurveAndUpdatesIt)
{
  TCurveDialogState& New = ForCurve();
  New.SelectType(TCurveType::Polar);
  New.SetText(TCurveBox::Y, QStringLiteral("θ/3"));
  // Differs from the polar default "-2π<θ<2π", so finding it again in edit mode shows that it was
  // read from the curve and not set by the type.
  New.SetText(TCurveBox::SelfVar, QStringLiteral("0<θ<6π"));
  New.ShowAsValue = true;
  New.ShowFanWei = false;
  ASSERT_TRUE(New.Accept());
  TD2Curve* Curve = All<TD2Curve>().first();
  // Called for the clock alone, so that the step of the creation is already part of the count
  // taken next.
  Steps();
  const int Before = History.Count();

  // This call destroys the state behind New; only the curve, which the page holds, is used from
  // here on.
  TCurveDialogState& S = ForCurve(Curve);
  EXPECT_EQ(S.Type, TCurveType::Polar);
  EXPECT_EQ(S.LabelY, "ρ=");
  EXPECT_EQ(S.Text(TCurveBox::Y), "θ/3");
  EXPECT_EQ(S.Text(TCurveBox::SelfVar), "0<θ<6π");
  EXPECT_TRUE(S.ShowAsValue);
  EXPECT_FALSE(S.ShowFanWei);
  EXPECT_TRUE(S.TypeMenuEnabled);
  S.SetText(TCurveBox::Y, QStringLiteral("θ/2"));
  ASSERT_TRUE(S.Accept());
  // Still the one panel and the one curve: editing changes the existing objects and adds none.
  EXPECT_EQ(Page.Count(), 2);
  EXPECT_EQ(Curve->Expression, "θ/2");
  EXPECT_EQ(Steps(), Before + 1);

  // An implicit curve keeps its type.
  TD2Edge* Edge = static_cast<TD2Edge*>(Page.AddObject(TD2Edge::CreateWithExpression(QStringLiteral("x^2+y^2=1"))));
  // Set by hand, since this edge was put on the page directly and did not go through Accept, which
  // writes the type for curves made in the dialog.
  Edge->funtype = CurveTypes::Implicit;
  TCurveDialogState& E = ForCurve(Edge);
  EXPECT_FALSE(E.TypeMenuEnabled);
  EXPECT_EQ(E.Type, TCurveType::Implicit);
  EXPECT_EQ(E.EditKind, TCurveDialogState::TKind::Edge);
  EXPECT_EQ(E.Text(TCurveBox::Fxy), "x^2+y^2=1");
}

TEST_F(CurveDialogTest, ANewCurveLeavesThePageInItsMode)
{
  // The page is in space mode while the curve is a plane one. The curve gets its dimension from
  // its type, 2 here, and the page keeps its own mode.
  Page.D2D3 = 3;
  TCurveDialogState& S = ForCurve();
  S.SetText(TCurveBox::Y, QStringLiteral("x"));
  ASSERT_TRUE(S.Accept());
  EXPECT_EQ(Page.D2D3, 3);
  EXPECT_EQ(All<TD2Curve>().first()->Dimension, 2);
  // A check that fails changes nothing either.
  Page.D2D3 = 2;
  TCurveDialogState& Space = ForCurve();
  Space.SelectType(TCurveType::Parametric3D);
  // Refused because the formula boxes are still empty. Choosing a space type must not have
  // switched the page to 3 on the way.
  EXPECT_FALSE(Space.Accept());
  EXPECT_EQ(Page.D2D3, 2);
}

TEST_F(CurveDialogTest, CalculationModeCreatesAndEditsACalculatedValue)
{
  Measure(QStringLiteral("a"));
  struct TCase {
    QString Name, Formula, Message;
  };
  const TCase Refused[] = {
      {"π", "1", CurveDialogTexts::ConstantName},
      {"e", "1", CurveDialogTexts::ConstantName},
      {"a", "1", CurveDialogTexts::NameUsed},
      {"s", "", CurveDialogTexts::NoFormula},
  };
  // The measurement a makes that name taken. The last row has a free name and no formula, so that
  // only the formula can be at fault.
  for (const TCase& C : Refused) {
    Services.AskedMessages.clear();
    TCurveDialogState& S = ForCaculate();
    EXPECT_EQ(S.CurrentEdit, TCurveBox::VarName);
    S.SetText(TCurveBox::VarName, C.Name);
    S.SetText(TCurveBox::Formu, C.Formula);
    EXPECT_FALSE(S.Accept());
    EXPECT_EQ(Told(), QStringList{C.Message});
  }
  EXPECT_EQ(CurveDialogTexts::ConstantName, QStringLiteral("不允许用常量名\"π\"、\"e\"作为变量名"));
  EXPECT_TRUE(All<TDCaculate>().isEmpty());

  TCurveDialogState& S = ForCaculate();
  S.SetText(TCurveBox::VarName, QStringLiteral("s"));
  S.SetText(TCurveBox::Formu, QStringLiteral("1+2"));
  ASSERT_TRUE(S.Accept());
  ASSERT_EQ(All<TDCaculate>().size(), 1);
  TDCaculate* Calc = All<TDCaculate>().first();
  EXPECT_EQ(Calc->VarName, "s");
  // The text joins the name, the formula as typed and its value: "s", "1+2" and 3.
  EXPECT_EQ(Calc->DisplayText, "s=1+2=3");

  // Editing: its own name passes; the formula and the flag are written.
  TCurveDialogState& E = ForCaculate(Calc);
  EXPECT_EQ(E.Text(TCurveBox::VarName), "s");
  EXPECT_EQ(E.Text(TCurveBox::Formu), "1+2");
  EXPECT_TRUE(E.ShowFormula);
  E.SetText(TCurveBox::Formu, QStringLiteral("2*a"));
  E.ShowFormula = false;
  ASSERT_TRUE(E.Accept());
  EXPECT_EQ(Calc->Formu, "2*a");
  EXPECT_FALSE(Calc->ShowFormula);
  // The count stays at one, so the edit was written into the existing calculation and no second
  // one was made.
  EXPECT_EQ(All<TDCaculate>().size(), 1);

  // An empty name is not refused.
  TCurveDialogState& Blank = ForCaculate();
  Blank.SetText(TCurveBox::Formu, QStringLiteral("4"));
  EXPECT_TRUE(Blank.Accept());
  EXPECT_EQ(All<TDCaculate>().size(), 2);
}

// A letter is accepted if it is the free variable, a measurement's name or a constant such as π;
// other letters are refused with a message and leave the box unchanged. The range box is the
// exception.
TEST_F(CurveDialogTest, TokensGoToTheCurrentBoxByTheDialogsRules)
{
  Measure(QStringLiteral("β"));
  TCurveDialogState& S = ForCurve();
  S.SelectType(TCurveType::Parametric2D);  // free variable θ, the x box current
  EXPECT_TRUE(S.TokenClick(QStringLiteral("θ")));
  EXPECT_TRUE(S.TokenClick(QStringLiteral("^")));
  EXPECT_TRUE(S.TokenClick(QStringLiteral("β")));  // a measurement
  EXPECT_FALSE(S.TokenClick(QStringLiteral("α")));
  EXPECT_EQ(S.Text(TCurveBox::X), "θ^β");
  // A single message for four clicks: the three accepted tokens were silent.
  EXPECT_EQ(Told(), QStringList{FormulaTokens::Undefined});
  // In the range box any letter goes in.
  S.CurrentEdit = TCurveBox::SelfVar;
  // The range box holds "0<θ<2π"; with the caret at 0 the token lands in front of it, which gives
  // "α0<θ<2π".
  S.Box(TCurveBox::SelfVar).Caret = 0;
  EXPECT_TRUE(S.TokenClick(QStringLiteral("α")));
  EXPECT_EQ(S.Text(TCurveBox::SelfVar), "α0<θ<2π");

  // Calculation mode: no free variable; the formula may not name the calculation itself.
  TCurveDialogState& C = ForCaculate();
  EXPECT_TRUE(C.TokenClick(QStringLiteral("t")));  // into the name box
  C.CurrentEdit = TCurveBox::Formu;
  // The message about α is still in the log and would spoil the comparison below.
  Services.AskedMessages.clear();
  // The name box now holds "t", so the same token that was accepted there would make the formula
  // refer to its own result.
  EXPECT_FALSE(C.TokenClick(QStringLiteral("t")));
  EXPECT_EQ(Told(), QStringList{CurveDialogTexts::SelfReference});
  EXPECT_TRUE(C.TokenClick(QStringLiteral("π")));
  EXPECT_EQ(C.Text(TCurveBox::Formu), "π");
}

TEST_F(CurveDialogTest, AFormulaCurveItsPanelAndACalculationOpenTheDialogInEditMode)
{
  TCurveDialogState& S = ForCurve();
  S.SetText(TCurveBox::Y, QStringLiteral("x^3"));
  ASSERT_TRUE(S.Accept());
  TD2Curve* Curve = All<TD2Curve>().first();
  auto* Calc = static_cast<TDCaculate*>(Page.AddObject(new TDCaculate(QStringLiteral("c"), QStringLiteral("2"))));
  struct TCase {
    TShapeObj* Obj;
    // The object the dialog should end up editing. It differs from Obj only for the panel, which
    // leads to its curve.
    TShapeObj* Edited;
    QString Caption;
  };
  for (const TCase& C : {TCase{Curve, Curve, "自定义曲线"}, TCase{Curve->FormulaPanel(), Curve, "自定义曲线"},
                         TCase{Calc, Calc, "计算"}}) {
    ASSERT_TRUE(TCustom_2DCurveForm::EditObject(C.Obj, nullptr, Page));
    // A guarded pointer: it becomes null when the form is deleted, which the last check of the
    // loop relies on.
    QPointer<TCustom_2DCurveForm> Form = TCustom_2DCurveForm::Current();
    ASSERT_FALSE(Form.isNull());
    EXPECT_TRUE(Form->Curve().EditMode);
    EXPECT_EQ(Form->Curve().Edited.get(), C.Edited);
    EXPECT_EQ(Form->windowTitle(), C.Caption);
    Form->close();
    // No event loop runs here, so the deferred deletion of the closed form is delivered by hand.
    // Otherwise the old form would still exist when the next case opens its own.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(Form.isNull());
  }
  // Any other object opens nothing.
  EXPECT_FALSE(TCustom_2DCurveForm::EditObject(Page.AddObject(new TDMeasure()), nullptr, Page));
  EXPECT_FALSE(TCustom_2DCurveForm::EditObject(nullptr, nullptr, Page));
  EXPECT_EQ(TCustom_2DCurveForm::Current(), nullptr);
}
