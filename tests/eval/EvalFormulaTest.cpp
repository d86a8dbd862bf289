// EvalFormula: what a caller sees, one table per behaviour.
#include "eval/Eval.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

using namespace std::string_view_literals;

namespace {

// One row: the text, the expected return value and the expected number. Ok is true for syntax
// errors as well, so true with 0 can mean either a real zero or a text that could not be read.
struct TCase {
  std::string_view Text;
  bool Ok;
  float Value;
};

// Checks return value and number separately, and goes on after a failing row. The comparison is
// exact, so a row must hold the very single that comes back, such as 0.6666667f for 2/3.
void ExpectCases(const std::vector<TCase>& Cases)
{
  for (const TCase& Case : Cases) {
    // Some rows hold texts of over 100000 characters; the trace shows the first 60 so that a
    // failure stays readable.
    SCOPED_TRACE(testing::Message() << '"' << Case.Text.substr(0, 60) << (Case.Text.size() > 60 ? "...\"" : "\""));
    // A number no row expects: if a call left Value untouched, rows expecting 0 would fail too.
    float Value = -12345;
    EXPECT_EQ(EvalFormula(Case.Text, Value), Case.Ok);
    EXPECT_EQ(Value, Case.Value);
  }
}

// Joins Count copies of Piece; a count of zero or less gives an empty string.
std::string Repeated(std::string_view Piece, int Count)
{
  std::string Result;
  for (int I = 0; I < Count; ++I)
    Result += Piece;
  return Result;
}

TEST(EvalFormula, OperatorsAssociateToTheLeft)
{
  // The grouping shows in the numbers: 2^3^2 is (2^3)^2 = 64, where grouping from the right would
  // give 2^9 = 512. Likewise 10-4-3 is 3 and not 9.
  ExpectCases({
    {"2^3^2", true, 64},
    {"2+3*4", true, 14},
    {"8/2/2", true, 2},
    {"10-4-3", true, 3},
    {"(2+3)*4", true, 20},
    {"2*3^2", true, 18},
  });
}

TEST(EvalFormula, UnaryMinusBindsTighterThanPowerExceptAtTheFront)
{
  // The minus belongs to the 2 in (-2^2), giving 4, but at the very front it is subtracted from
  // zero after the power, giving -4. A negative factor needs parentheses, as 3*(-2) has; 2*-3 is a
  // syntax error in the next table.
  ExpectCases({
    {"-2^2", true, -4},    // read as 0-2^2
    {"(-2^2)", true, 4},
    {" -2^2", true, 4},    // the blank hides the leading minus
    {"(-2)^3", true, -8},
    {"-3", true, -3},
    {"3*(-2)", true, -6},
  });
}

TEST(EvalFormula, SyntaxErrorsGiveZeroWithSuccess)
{
  // The row with the zero byte needs the sv suffix, which takes the length from the literal; a
  // view made from a plain character pointer would end after the 1.
  ExpectCases({
    {"2*-3", true, 0}, {"2^-1", true, 0}, {"2.", true, 0}, {"-.5", true, 0}, {"2(3)", true, 0},
    {")(", true, 0}, {"(1+2", true, 0}, {"()", true, 0}, {"SIN", true, 0}, {"2+SIN", true, 0},
    {"2*.5", true, 0}, {"2PI", true, 0}, {"1.2.3", true, 0}, {"2E", true, 0}, {"1E5.5", true, 0},
    {"", true, 0}, {"+", true, 0}, {" \t+\n", true, 0}, {"   ", true, 0}, {"-", true, 0},
    {"1+", true, 0}, {"(", true, 0}, {"1)", true, 0}, {"(1))+(2", true, 0}, {"(1+)", true, 0},
    {"SIN+1", true, 0}, {"SIN)", true, 0}, {"(SIN)", true, 0}, {"++3", true, 0},
    {"FOO", true, 0}, {"SINH1", true, 0}, {"a + b", true, 0}, {"1\t", true, 0},
    {"1\0+2"sv, true, 0}, {"1E5E3", true, 0}, {"2EX", true, 0}, {"PI$", true, 0}, {"(.)", true, 0},
  });
}

TEST(EvalFormula, NumbersAndNormalisation)
{
  // Blanks between digits vanish, so "1 2" is 12, and a comma counts as a decimal point. 1E-5
  // survives while 1E-8 comes back as 0, in line with a result held to seven decimals.
  ExpectCases({
    {".5", true, 0.5f}, {"+3", true, 3}, {"+.5", true, 0.5f}, {"1,5+1", true, 2.5f},
    {"1E5", true, 100000}, {"1e5", true, 100000}, {"1E+2", true, 100}, {"1.E2", true, 100},
    {"1E-5", true, 0.00001f}, {"1E-8", true, 0}, {"2/3", true, 0.6666667f}, {"(.5)", true, 0.5f},
    {"007", true, 7}, {"1 2", true, 12}, {"12 345,5", true, 12345.5f}, {"1E-999", true, 0},
    {"2 * 3", true, 6},
  });
}

TEST(EvalFormula, EveryName)
{
  // A function without parentheses takes just the next operand: SIN2^2 is sin(2) squared, 0.8268,
  // not sin(4). ROUND sends ties to the even neighbour, 2.5 to 2 and 3.5 to 4. Constants accept an
  // operand and ignore it, so PI2 is PI. COT(0) yields 99999999, whose nearest single is
  // 100000000.
  ExpectCases({
    {"ARCTAN(1)", true, 0.7853982f}, {"ARCTAN1", true, 0.7853982f},
    {"ARCCOT(0)", true, 1.5707963f}, {"ARCCOT(1E-17)", true, 1.5707963f},
    {"ARCCOT(1)", true, 0.7853982f}, {"ARCCOT(-1)", true, -0.7853982f},
    {"ARCSIN(0.5)", true, 0.5235988f}, {"ARCSIN(-1)", true, -1.5707963f},
    {"ROUND(2.5)", true, 2}, {"ROUND(-2.5)", true, -2}, {"ROUND(3.5)", true, 4}, {"ROUND(2.6)", true, 3},
    {"TRUNC(-2.7)", true, -2}, {"TRUNC(2.7)", true, 2},
    {"ARCCOS(0.5)", true, 1.0471976f}, {"ARCCOS(1)", true, 0},
    {"SQRT(16)", true, 4}, {"SQRT(0)", true, 0}, {"SQRT4", true, 2},
    {"SQR(3)", true, 9}, {"SQR(-0.5)", true, 0.25f}, {"SQR4", true, 16},
    {"ABS(-2.5)", true, 2.5f},
    {"EXP(1)", true, 2.7182818f}, {"EXP0", true, 1},
    {"SIGN(-3)", true, -1}, {"SIGN(0)", true, 0}, {"SIGN(4)", true, 1},
    {"LN(E)", true, 1}, {"LN(1)", true, 0},
    {"LG(1000)", true, 3}, {"LG(0.01)", true, -2},
    {"TAN(1)", true, 1.5574077f}, {"TAN(PI/4)", true, 1},
    {"CSC(0)", true, 100000000}, {"CSC(PI/2)", true, 1},
    {"COT(0)", true, 100000000}, {"COT(PI/4)", true, 1},
    {"SEC(0)", true, 1}, {"SEC(PI/3)", true, 2},
    {"COS(0)", true, 1}, {"COS(PI)", true, -1},
    {"RANDOM(0)", true, 0}, {"RANDOM(1)", true, 0}, {"RANDOM(0.4)", true, 0},
    {"PI", true, 3.1415927f}, {"PI2", true, 3.1415927f}, {"PIE", true, 3.1415927f},
    {"PI(5)", true, 3.1415927f}, {"PI/2", true, 1.5707963f},
    {"E", true, 2.7182818f}, {"E2", true, 2.7182818f},
    {"X", true, 0}, {"X+1", true, 1}, {"X5", true, 0},
    {"SIN(PI/2)", true, 1}, {"SIN2", true, 0.9092974f}, {"SINX", true, 0}, {"SIN2^2", true, 0.8268218f},
    {"SINSIN0", true, 0}, {"sin(pi/2)", true, 1}, {"Sqrt(Abs(-9))", true, 3},
  });
}

TEST(EvalFormula, RandomStaysBelowItsCount)
{
  // If the five values are equally likely, a given one stays unseen through 500 draws with
  // probability 0.8^500, less than 10^-48, so a gap in Seen points to the generator and not to
  // chance.
  bool Seen[5] = {};
  for (int I = 0; I < 500; ++I) {
    float Value = -1;
    ASSERT_TRUE(EvalFormula("RANDOM(5)", Value));
    // These have to be ASSERTs: Value becomes an index into Seen below, and a draw outside 0 to 4
    // would write past the array.
    ASSERT_GE(Value, 0);
    ASSERT_LE(Value, 4);
    // The cast drops any fraction, so equality holds for whole numbers only.
    ASSERT_EQ(Value, static_cast<int>(Value));
    Seen[static_cast<int>(Value)] = true;
  }
  for (bool Hit : Seen)
    EXPECT_TRUE(Hit);
}

TEST(EvalFormula, MathematicalErrorsGiveZeroWithFailure)
{
  // When a text has both kinds of error, the one met first decides: SQRT(-4)+2PI fails,
  // 2PI+SQRT(-4) succeeds with zero.
  ExpectCases({
    {"SQRT(-4)", false, 0}, {"LN(0)", false, 0}, {"LN(-1)", false, 0}, {"LG(-1)", false, 0},
    {"LG(0)", false, 0}, {"ARCSIN(2)", false, 0}, {"ARCSIN(-1.5)", false, 0}, {"ARCCOS(2)", false, 0},
    {"(-4)^0.5", false, 0}, {"(-4)^(-0.5)", false, 0},
    // The flag stays set and no error value comes through, whatever follows.
    {"SQRT(-1)*0+ARCTAN(1)", false, 0}, {"SQRT(-1)*0+SQR(3)", false, 0}, {"LN(0)-LN(0)", false, 0},
    {"SQRT(-4)+2PI", false, 0},
    // A syntax error before it stops the evaluation first.
    {"2PI+SQRT(-4)", true, 0},
  });
}

TEST(EvalFormula, PowerRules)
{
  // (-8)^(2/3) is the cube root of 8, squared: 4. 2^40+1 does not fit in 32 bits, yet must still
  // be seen as odd. 1.0000001^2000000000 is about e^200, far above the largest single, hence the
  // failure.
  ExpectCases({
    // Base not negative.
    {"0^0", true, 1}, {"0^2", true, 0}, {"0^0.5", true, 0}, {"2^10", true, 1024}, {"2^0.5", true, 1.4142136f},
    {"4^(-1)", true, 0.25f}, {"2^(-2)", true, 0.25f}, {"2^100", true, 1.2676506e30f},
    // Negative base, even/odd exponent: positive result.
    {"(-8)^(2/3)", true, 4}, {"(-3)^2", true, 9}, {"(-3)^0", true, 1}, {"(-2)^(-2)", true, 0.25f},
    {"(-8)^(4/3)", true, 16},
    // Negative base, odd/even exponent: no real power.
    {"(-8)^(3/2)", false, 0}, {"(-1)^(1/4)", false, 0}, {"(-8)^0.3", false, 0},
    // Negative base, odd integer exponent.
    {"(-2)^3", true, -8}, {"(-2)^(-1)", true, -0.5f}, {"(-1)^2147483647", true, -1},
    {"(-1)^(2^40+1)", true, -1},
    // Negative base, anything else: the odd root.
    {"(-8)^(1/3)", true, -2}, {"(-8)^(5/3)", true, -32}, {"(-8)^0.2", true, -1.5157166f},
    {"(-2)^(1/406)", true, -1.0017087f},
    // Huge integral exponents are quick.
    {"1^2147483647", true, 1}, {"0.5^2147483647", true, 0}, {"1.0000001^2000000000", false, 0},
    {"(-0.5)^2147483647", true, 0},
  });
}

TEST(EvalFormula, ResultsThatAreNotFiniteSinglesAreErrors)
{
  // 1E38*10 is an ordinary double but exceeds the largest single, about 3.4E38, so it fails
  // although no step was infinite.
  ExpectCases({
    {"1/0", false, 0}, {"-1/0", false, 0}, {"0/0", false, 0}, {"EXP(1000)", false, 0}, {"0^(-1)", false, 0},
    {"2^1000", false, 0}, {"1E999", false, 0}, {"1E38*10", false, 0}, {"SIGN(0/0)", false, 0},
    // A value text in exponent form keeps two digits.
    {"1.26E37", true, 1.3e37f}, {"-1.26E37", true, -1.3e37f}, {"3.4E38", true, 3.4e38f},
    // Only the result counts: an infinite step on the way may give a finite value.
    {"ARCTAN(1/0)", true, 1.5707963f}, {"1/(1/0)", true, 0},
  });
}

TEST(EvalFormula, DeepNestingIsASyntaxError)
{
  // One level below MaxNesting is the last depth that evaluates; TooDeep adds a single pair of
  // parentheses and must already give zero.
  const int Deepest = Teval::MaxNesting - 1;
  const std::string Deep = std::string(Deepest, '(') + "1" + std::string(Deepest, ')');
  const std::string TooDeep = std::string(Deepest + 1, '(') + "1" + std::string(Deepest + 1, ')');
  const std::string Huge = std::string(100000, '(') + "1" + std::string(100000, ')');
  // Nesting needs no parentheses: a chain of names has to be stopped as well, even one of
  // constants, although a short one such as PIE is accepted.
  const std::string Functions = Repeated("SIN", 100000) + "0";
  const std::string Constants = Repeated("PI", 100000);
  ExpectCases({
    {Deep, true, 1}, {TooDeep, true, 0}, {Huge, true, 0}, {Functions, true, 0}, {Constants, true, 0},
  });
}

TEST(EvalFormula, LongTextsGiveTheSameResults)
{
  // 1 and 1999 times "+1" make 3999 characters with the sum 2000. The assertion below stops the
  // test if StackSize ever grows past that, since the long-text path would then go untested.
  const std::string Ones = "1" + Repeated("+1", 1999);
  ASSERT_GT(Ones.size(), TTextBuffer::StackSize);
  const std::string Padded = std::string(3000, ' ') + "-2^2";
  // Two rows view temporary strings, which live until this whole call ends. A table stored in a
  // variable first would be left with dangling views.
  ExpectCases({
    {Ones, true, 2000}, {"-(" + Ones + ")", true, -2000}, {Padded, true, 4}, {Ones + "+", true, 0},
  });
}

}  // namespace
