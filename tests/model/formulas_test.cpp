// Formula texts: names of measurements, "π" and implicit products replaced before evaluation, and
// the calculated value.
#include "fixed_measure.h"

#include "model/kinds/formulas.h"

namespace {

// The measurements added through the fixture supply the names that the static functions of
// TDCaculate look up, so each test sets its variables before it evaluates a text.
class FormulaTest : public MeasurePageFixture {
protected:
  TDCaculate* Calculation(const QString& Name, const QString& Formula)
  {
    return static_cast<TDCaculate*>(Page.AddObject(new TDCaculate(Name, Formula)));
  }
  float Evaluate(const QString& Text)
  {
    // The start value matches no expected result, so it would show if the function returned true
    // without writing. Texts that do not parse also return true, with a value of 0.
    float Value = -12345;
    EXPECT_TRUE(TDCaculate::EvaluateText(Text, Value)) << Text.toStdString();
    return Value;
  }
};

// A Value of 0 also marks a text that must not evaluate, such as an unknown name.
struct TFormulaCase {
  const char* Formula;
  float Value;
};

}  // namespace

TEST_F(FormulaTest, MeasurementNamesAndImplicitProducts)
{
  Measure("a", 2);
  Measure("b", 3);
  // With a = 2 and b = 3, "(a+b)(a-b)" becomes 5 * -1 = -5, and "-a^2" is -(2^2) = -4. "2^a^2"
  // gives 16 whichever power is taken first, so it does not settle the grouping. "2.5(2)" gives 0
  // because no sign is put between a decimal number and a parenthesis, although "1.5a" does count
  // as a product.
  const TFormulaCase Cases[] = {
      {"3a", 6},        {"a(1+1)", 4},   {"2(a)", 4},        {"(1)(2)", 2},     {"a^2", 4},
      {"-a", -2},       {"a+1", 3},      {"1.5a", 3},        {"(2)a", 4},       {"2a(3)", 12},
      {"2(3)", 6},      {"(1+1)(a)", 4}, {"a*b", 6},         {"ab", 0},         {"a + 1", 0},
      {"A+1", 0},       {"a2", 0},       {"2.5(2)", 0},      {"a/b*3", 2},      {"(a+b)(a-b)", -5},
      {"b^a", 9},       {"-a^2", -4},    {"2^a^2", 16},
  };
  for (const TFormulaCase& Case : Cases)
    EXPECT_FLOAT_EQ(Evaluate(Case.Formula), Case.Value) << Case.Formula;
}

TEST_F(FormulaTest, NegativeValuesGoInParentheses)
{
  Measure("a", -2);
  // Without the parentheses the text would be -2^2, and since the power binds before the minus,
  // that would give -4 instead of 4.
  EXPECT_EQ(TDCaculate::SubstituteNames("a^2", {}), "(-2)^2");
  const TFormulaCase Cases[] = {{"a^2", 4}, {"3a", -6}, {"-a", 2}, {"a(3)", -6}, {"1-a", 3}, {"2*a", -4}};
  for (const TFormulaCase& Case : Cases)
    EXPECT_FLOAT_EQ(Evaluate(Case.Formula), Case.Value) << Case.Formula;
}

TEST_F(FormulaTest, PiIsReplacedAsAName)
{
  EXPECT_FLOAT_EQ(Evaluate("2π"), 6.2831855f);
  EXPECT_FLOAT_EQ(Evaluate("π/2"), 1.5707964f);
  EXPECT_FLOAT_EQ(Evaluate("π2"), 0);  // not a whole name: a syntax error
  // Constants and measurement values alike are written with up to 15 significant digits.
  EXPECT_EQ(TDCaculate::SubstituteNames("π", {}), "3.14159265358979");
}

TEST_F(FormulaTest, NamesThatArePrefixesOfOtherNames)
{
  // Either order of the list gives every name its own value.
  Measure("a", 2);
  Measure("ab", 5);
  Measure("abc", 7);
  Measure("x", 10);
  Measure("x1", 100);
  // The shorter names come first in the list, so a plain text replacement would turn "ab" into
  // "2b" before ab had its turn. Only whole names count: "abc-ab" is 7 - 5 = 2 and "ab(a)" is 5 *
  // 2 = 10.
  const TFormulaCase Cases[] = {
      {"ab+a", 7}, {"a+ab", 7}, {"abc-ab", 2}, {"2ab", 10}, {"ab(a)", 10}, {"x1-x", 90}, {"x+x1", 110},
  };
  for (const TFormulaCase& Case : Cases)
    EXPECT_FLOAT_EQ(Evaluate(Case.Formula), Case.Value) << Case.Formula;
}

TEST_F(FormulaTest, LaterNamesAreNotFoundInsideEarlierValues)
{
  // The value text of t is in exponent form; the measurement named E comes after it in the list.
  Measure("t", 1e-7f);
  Measure("E", 2);
  // The extra digits come from widening the float 1e-7 to double. The E in this text belongs to
  // the number, so the measurement E must not be put in there.
  EXPECT_EQ(TDCaculate::SubstituteNames("t", {}), "1.0000000116861E-7");
  EXPECT_FLOAT_EQ(Evaluate("t*10000000+E"), 3);
  EXPECT_FLOAT_EQ(Evaluate("3E"), 6);  // a product, as for every name after a number
  Measure("big", 1.5e20f);
  Measure("E20", 3);
  EXPECT_EQ(TDCaculate::SubstituteNames("big+E20", {}), "1.50000003006132E20+3");
  // The value text ends in E20, which is also a measurement's name. It has to stay a number,
  // giving 1.5e20 / 3 = 0.5e20.
  EXPECT_FLOAT_EQ(Evaluate("big/E20"), 0.5e20f);
}

TEST_F(FormulaTest, TheUsersOwnExponentLettersAreNamesOfMeasurements)
{
  // Only an "E" inside a value text put in earlier is a number's exponent; the user's own text
  // reads every name, capital or not.
  Measure("e", 3);
  Measure("E", 5);
  const TFormulaCase Cases[] = {
      {"2e+1", 7},   // 2*e+1, not 20
      {"2E-7", 3},   // 2*E-7
      {"2e", 6},
      {"1.5E+1", 8.5f},
  };
  for (const TFormulaCase& Case : Cases)
    EXPECT_FLOAT_EQ(Evaluate(Case.Formula), Case.Value) << Case.Formula;
  EXPECT_EQ(TDCaculate::SubstituteNames("2e+1", {}), "2*3+1");
  EXPECT_TRUE(TDCaculate::NameIsUsed("2E-7"));
  // The longer name wins over E, because a digit follows the E: the text reads 1 * 4 + 1 = 5.
  Measure("E20", 4);
  EXPECT_FLOAT_EQ(Evaluate("1E20+1"), 5);  // 1*E20+1
}

// The sign of a negative zero must not reach the formula, neither as -0 nor in parentheses.
TEST_F(FormulaTest, NegativeZeroReadsAsZero)
{
  Measure("a", -0.0f);
  EXPECT_EQ(TDCaculate::SubstituteNames("3-a", {}), "3-0");
  EXPECT_FLOAT_EQ(Evaluate("3-a"), 3);
}

TEST_F(FormulaTest, ExcludedNameIsLeftForTheCaller)
{
  FixedMeasure* X = Measure("x", 5);
  Measure("a", 2);
  // The excluded name stays in the text and its measurement is not even evaluated. A caller can
  // thus put in the other names once and then try many values of x on the result.
  const QString S = TDCaculate::SubstituteNames("a*x+x", "x");
  EXPECT_EQ(S, "2*x+x");
  EXPECT_EQ(X->Evaluations, 0);
  EXPECT_EQ(TDCaculate::ReplaceNameByValue(S, "x", 0.5), "2*0.5+0.5");
}

TEST_F(FormulaTest, MeasurementsAreEvaluatedAtEachSubstitution)
{
  FixedMeasure* A = Measure("a", 1);
  Measure("", 9);  // an empty name replaces nothing
  EXPECT_FLOAT_EQ(Evaluate("a"), 1);
  A->Value = 4;
  EXPECT_FLOAT_EQ(Evaluate("a"), 4);
  // Each evaluation asks the measurement exactly once: the value is neither kept from the first
  // call nor read twice.
  EXPECT_EQ(A->Evaluations, 2);
}

TEST(FormulaText, PositionTests)
{
  // The index is that of the opening parenthesis. Only a whole number counts: in "2.5(x)" the
  // digits follow a decimal point, and in "x2(x)" they belong to a name.
  EXPECT_TRUE(TDCaculate::PrecededByNumber("2(x)", 1));
  EXPECT_TRUE(TDCaculate::PrecededByNumber("1+12(x)", 4));
  EXPECT_FALSE(TDCaculate::PrecededByNumber("2.5(x)", 3));
  EXPECT_FALSE(TDCaculate::PrecededByNumber("x2(x)", 2));
  EXPECT_FALSE(TDCaculate::PrecededByNumber("(x)", 0));

  EXPECT_TRUE(TDCaculate::FollowsNumber("2x", "x", 1));
  EXPECT_TRUE(TDCaculate::FollowsNumber("1.5x+1", "x", 3));
  EXPECT_TRUE(TDCaculate::FollowsNumber("(2)x", "x", 3));
  EXPECT_FALSE(TDCaculate::FollowsNumber("(a+b)x", "x", 5));
  EXPECT_FALSE(TDCaculate::FollowsNumber("2xy", "x", 1));
  EXPECT_FALSE(TDCaculate::FollowsNumber("x", "x", 0));
  // An E with a sign and a digit after it, and a number before it, is read as an exponent. In
  // "2E-a" a letter follows the sign, so there E is a name after a number.
  EXPECT_FALSE(TDCaculate::FollowsNumber("1E-7", "E", 1));
  EXPECT_FALSE(TDCaculate::FollowsNumber("2.5E+3", "E", 3));
  EXPECT_TRUE(TDCaculate::FollowsNumber("2E-a", "E", 1));

  EXPECT_TRUE(TDCaculate::FollowedByParen("x(2)", "x", 0));
  EXPECT_TRUE(TDCaculate::FollowedByParen("1+x(2)", "x", 2));
  // A number directly before the name makes this false even though a parenthesis follows.
  EXPECT_FALSE(TDCaculate::FollowedByParen("2x(2)", "x", 1));
  EXPECT_FALSE(TDCaculate::FollowedByParen("x", "x", 0));

  EXPECT_TRUE(TDCaculate::IsWholeName("x", "x", 0));
  EXPECT_TRUE(TDCaculate::IsWholeName("(x)^2", "x", 1));
  EXPECT_TRUE(TDCaculate::IsWholeName("3x", "x", 1));
  // What follows decides more strictly than what precedes: a digit may stand before a name, but a
  // space or a decimal point after it rules it out.
  EXPECT_FALSE(TDCaculate::IsWholeName("x y", "x", 0));
  EXPECT_FALSE(TDCaculate::IsWholeName("ax", "x", 1));
  EXPECT_FALSE(TDCaculate::IsWholeName("x.5", "x", 0));
}

TEST(FormulaText, ReplaceNameByTextInsertsTheSigns)
{
  // The sign between parentheses is added even though q does not occur in the text. An empty name,
  // as in the last check, leaves the text completely untouched.
  EXPECT_EQ(TDCaculate::ReplaceNameByText("(1)(2)", "q", "9"), "(1)*(2)");
  EXPECT_EQ(TDCaculate::ReplaceNameByText("2(x)", "q", "9"), "2*(x)");
  EXPECT_EQ(TDCaculate::ReplaceNameByText("2q", "q", "9"), "2*9");
  EXPECT_EQ(TDCaculate::ReplaceNameByText("q(1)", "q", "9"), "9*(1)");
  EXPECT_EQ(TDCaculate::ReplaceNameByText("qq+q", "q", "9"), "qq+9");
  EXPECT_EQ(TDCaculate::ReplaceNameByText("q+q", "q", "(-1)"), "(-1)+(-1)");
  // The replacement is not searched again.
  EXPECT_EQ(TDCaculate::ReplaceNameByText("q", "q", "q+q"), "q+q");
  EXPECT_EQ(TDCaculate::ReplaceNameByText("2(q)", "", "9"), "2(q)");
}

TEST(FormulaText, ValueTexts)
{
  EXPECT_EQ(TDCaculate::ReplaceNameByValue("a", "a", 0.1), "0.1");
  // Exponents are written with a capital E, without a plus sign or leading zeros.
  EXPECT_EQ(TDCaculate::ReplaceNameByValue("a", "a", 1e-7), "1E-7");
  EXPECT_EQ(TDCaculate::ReplaceNameByValue("a", "a", 1.5e20), "1.5E20");
  EXPECT_EQ(TDCaculate::ReplaceNameByValue("a", "a", -2.5), "(-2.5)");
  EXPECT_EQ(TDCaculate::ReplaceNameByValue("a", "a", -0.0), "0");
}

TEST(FormulaText, ReplaceAllByValueReplacesEveryOccurrence)
{
  // This replacement is purely textual and adds no multiplication sign, so "2@x" turns into
  // 20.1..., with the 2 joined to the value.
  EXPECT_EQ(TDCaculate::ReplaceAllByValue("@x^2+2@x", "@x", 0.1f), "0.100000001490116^2+20.100000001490116");
  EXPECT_EQ(TDCaculate::ReplaceAllByValue("@x@x", "@x", -1), "(-1)(-1)");
  EXPECT_EQ(TDCaculate::ReplaceAllByValue("@x", "", 1), "@x");
}

TEST(FormulaText, ContainsName)
{
  EXPECT_TRUE(TDCaculate::ContainsName("a+b", "b"));
  // The search goes on after a match that is not a whole name: the a in "ab" is passed over and
  // the one in "2a" is found.
  EXPECT_TRUE(TDCaculate::ContainsName("ab+2a", "a"));
  EXPECT_FALSE(TDCaculate::ContainsName("ab", "a"));
  EXPECT_FALSE(TDCaculate::ContainsName("1E-7", "E"));
  EXPECT_FALSE(TDCaculate::ContainsName("", "a"));
  EXPECT_FALSE(TDCaculate::ContainsName("a", ""));
}

TEST_F(FormulaTest, NameIsUsedLooksAtEveryMeasurement)
{
  Measure("a", 1);
  TDCaculate* C = Calculation("c", "2");
  EXPECT_TRUE(TDCaculate::NameIsUsed("a+1"));
  // Calculations on the page count as measurements too, so c is found by its name.
  EXPECT_TRUE(TDCaculate::NameIsUsed("c*2"));
  EXPECT_FALSE(TDCaculate::NameIsUsed("b+ca"));
  C->UpdateAppearance();
  EXPECT_FALSE(C->FollowsVariables);
}

TEST_F(FormulaTest, CalculationReadOut)
{
  Measure("a", 2);
  TDCaculate* C = Calculation("c", "a/3");
  EXPECT_TRUE(C->ShowFormula);
  EXPECT_TRUE(C->FollowsVariables);
  C->UpdateAppearance();
  // The read-out is name, formula and value, here 0.6667 rounded to two decimals; LastValue keeps
  // the unrounded number.
  EXPECT_EQ(C->DisplayText, "c=a/3=0.67");
  EXPECT_EQ(C->Text, "变量c");
  EXPECT_FLOAT_EQ(C->LastValue, 0.6666667f);
  EXPECT_TRUE(C->FollowsVariables);
  C->ShowVarName = false;
  C->ShowFormula = false;
  C->Digit = 0;
  C->UpdateAppearance();
  EXPECT_EQ(C->DisplayText, "1");
  // No unit, whatever the measurement base holds.
  C->Unit = "°";
  C->Digit = 3;
  C->UpdateAppearance();
  EXPECT_EQ(C->DisplayText, "0.667");
}

// The first formula cannot be parsed and the second is the root of -4. Both give 0, and the
// read-out still shows the formula.
TEST_F(FormulaTest, CalculationsThatDoNotEvaluateGiveZero)
{
  // Its own name is not replaced, so the formula is a syntax error.
  TDCaculate* Own = Calculation("c", "c+1");
  TDCaculate* Bad = Calculation("d", "sqrt(0-4)");
  EXPECT_FLOAT_EQ(Own->GetValue(), 0);
  EXPECT_FLOAT_EQ(Bad->GetValue(), 0);
  Own->UpdateAppearance();
  EXPECT_EQ(Own->DisplayText, "c=c+1=0");
}

TEST_F(FormulaTest, ALaterCalculationLendsItsPreviousValue)
{
  Measure("a", 3);
  TDCaculate* First = Calculation("p", "q+1");
  TDCaculate* Second = Calculation("q", "a*2");
  // p is computed before q has a value, so it takes 0 and shows 0 + 1 = 1. Only the second pass
  // sees q = 6 and gives 7.
  Page.RecalcAll();
  EXPECT_EQ(First->DisplayText, "p=q+1=1");
  EXPECT_EQ(Second->DisplayText, "q=a*2=6");
  Page.RecalcAll();
  EXPECT_EQ(First->DisplayText, "p=q+1=7");
}

TEST_F(FormulaTest, CalculationsThatLeadBackToThemselvesGiveZero)
{
  // Lending each other the previous pass's value, a and b would grow with every recalculation.
  TDCaculate* A = Calculation("a", "b+1");
  TDCaculate* B = Calculation("b", "c*2");
  TDCaculate* C = Calculation("c", "a-1");
  TDCaculate* User = Calculation("u", "b+5");
  TDCaculate* Twin = Calculation("u", "u+1");  // names its own name only: no way back to it
  // Lending from a start of 0 would show a = 0 + 1 = 1, so the expected 0 proves that the loop a,
  // b, c is recognised. u only reads from the loop and still computes 0 + 5.
  for (int Pass = 0; Pass < 3; ++Pass)
    Page.RecalcAll();
  EXPECT_TRUE(A->DependsOnItself());
  EXPECT_FALSE(User->DependsOnItself());
  EXPECT_FALSE(Twin->DependsOnItself());
  EXPECT_EQ(A->DisplayText, "a=b+1=0");
  EXPECT_EQ(B->DisplayText, "b=c*2=0");
  EXPECT_EQ(C->DisplayText, "c=a-1=0");
  EXPECT_EQ(User->DisplayText, "u=b+5=5");
}

TEST_F(FormulaTest, ACalculationWithoutNamesIsNotRefreshedByRecalc)
{
  TDCaculate* C = Calculation("c", "1+1");
  C->UpdateAppearance();
  EXPECT_FALSE(C->FollowsVariables);
  // Recalculation passes over a calculation whose FollowsVariables is false, so the new formula
  // stays unseen until UpdateAppearance is called.
  C->Formu = "5";
  Page.RecalcAll();
  EXPECT_EQ(C->DisplayText, "c=1+1=2");
}

TEST_F(FormulaTest, SavedCalculationReadsBackWithoutItsFormulaShown)
{
  Measure("a", 2);
  TDCaculate* C = Calculation("c", "a*3");
  C->Digit = 1;
  C->UpdateAppearance();
  TXmlDocument Xml;
  Xml.CreateRoot("Vexlor");
  C->SaveToXml(Xml);
  EXPECT_EQ(C->XmlNode.AttributeByName("Formu"), "a*3");
  EXPECT_EQ(C->XmlNode.AttributeByName("VarName"), "c");

  // The page's factory makes a calculation through the measurement's constructor.
  auto* Loaded = static_cast<TDCaculate*>(ShapeClasses::Find(u"TDCaculate")->Create());
  // The new object reads from the very node the first one wrote. Its flags differ from those of
  // the constructor that takes a name and formula: ShowFormula starts false, and FollowsVariables
  // turns true only once UpdateAppearance finds the name a.
  Loaded->XmlNode = C->XmlNode;
  Loaded->LoadFromXml(Xml);
  Page.AddObject(Loaded);
  EXPECT_FALSE(Loaded->ShowFormula);
  EXPECT_FALSE(Loaded->FollowsVariables);
  EXPECT_EQ(Loaded->Formu, "a*3");
  EXPECT_EQ(Loaded->Digit, 1);
  Loaded->UpdateAppearance();
  EXPECT_EQ(Loaded->DisplayText, "c=6");
  EXPECT_TRUE(Loaded->FollowsVariables);
}
