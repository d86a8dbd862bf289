// Teval: the state an evaluation leaves behind, the exponent tests, and the call's resources.
#include "eval/Eval.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <new>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Counts the allocations made through operator new while a test watches.
int Allocations = 0;
bool Watching = false;

}  // namespace

void* operator new(std::size_t Size)
{
  if (Watching)
    ++Allocations;
  if (void* Block = std::malloc(Size ? Size : 1))
    return Block;
  throw std::bad_alloc();
}

// The replaced operator new takes its blocks from malloc.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* Block) noexcept { std::free(Block); }
void operator delete(void* Block, std::size_t) noexcept { std::free(Block); }
#pragma GCC diagnostic pop

namespace {

TEST(Teval, StartsEmpty)
{
  Teval Eval;
  EXPECT_EQ(Eval.Decimals, 0);
  EXPECT_EQ(Eval.Expression, "0");
  EXPECT_EQ(Eval.ValueText, "0");
  EXPECT_FALSE(Eval.MathError);
  EXPECT_FALSE(Eval.SyntaxError);
}

TEST(Teval, ValueTextHasTheSetDecimals)
{
  struct TCase {
    std::string_view Text;
    int Decimals;
    std::string_view ValueText;
  };
  const std::vector<TCase> Cases = {
    {"2/3", 7, "0.6666667"}, {"2/3", 0, "1"}, {"2/3", 2, "0.67"}, {"1E-8", 7, "0.0000000"},
    {"1/256", 7, "0.0039062"},   // a tie in the eighth decimal goes to the even neighbour
    {"COT(0)", 7, "99999999.0000000"}, {"-1.26E37", 7, "-1.3e+37"},
    {"2PI", 7, "0"},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Text);
    Teval Eval;
    Eval.Decimals = Case.Decimals;
    Eval.Evaluate(Case.Text);
    EXPECT_EQ(Eval.ValueText, Case.ValueText);
    EXPECT_EQ(Eval.Expression, Case.Text);
  }
}

// Once the flag is set, the guarded functions give their fixed values; the others go on.
TEST(Teval, ErrorValuesStayInside)
{
  struct TCase {
    std::string_view Text;
    double Value;
  };
  const std::vector<TCase> Cases = {
    {"ARCSIN(2)", 0}, {"ARCCOS(2)", 1e-6}, {"SQRT(-4)", 999999}, {"LN(0)", 1e-6}, {"LG(-1)", 1e-6},
    {"SQRT(-1)*0+ARCTAN(1)", 99999}, {"SQRT(-1)*0+ARCCOT(1)", 999999}, {"SQRT(-1)*0+ROUND(7)", 1e-6},
    {"SQRT(-1)*0+TRUNC(7)", 1e-6}, {"SQRT(-1)*0+SQR(3)", 9}, {"SQRT(-1)*0+SIN(0)", 0},
    {"SQRT(-1)+ARCTAN(1)", 999999 + 99999},
    {"(-4)^0.5", -4},    // the base stays as it was
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Text);
    Teval Eval;
    Eval.Decimals = 7;
    Eval.Evaluate(Case.Text);
    EXPECT_TRUE(Eval.MathError);
    EXPECT_FALSE(Eval.SyntaxError);
    EXPECT_EQ(Eval.Value, Case.Value);
    float Value = -1;
    EXPECT_FALSE(EvalFormula(Case.Text, Value));
    EXPECT_EQ(Value, 0);
  }
}

TEST(Teval, SyntaxErrorLeavesZero)
{
  Teval Eval;
  Eval.Evaluate("2+SIN");
  EXPECT_TRUE(Eval.SyntaxError);
  EXPECT_EQ(Eval.Value, 0);
  EXPECT_EQ(Eval.ValueText, "0");
  Eval.Evaluate("1+1");
  EXPECT_FALSE(Eval.SyntaxError);
  EXPECT_EQ(Eval.Value, 2);
}

TEST(Teval, ExponentTests)
{
  EXPECT_TRUE(Teval::IsInteger(-3));
  EXPECT_FALSE(Teval::IsInteger(2.5));
  EXPECT_TRUE(Teval::IsEven(-4));
  EXPECT_TRUE(Teval::IsEven(0));
  EXPECT_FALSE(Teval::IsEven(3));
  EXPECT_FALSE(Teval::IsEven(1.0 / 3));
  EXPECT_TRUE(Teval::IsOdd(-3));
  EXPECT_FALSE(Teval::IsOdd(2));
  EXPECT_FALSE(Teval::IsOdd(1.5));
  EXPECT_TRUE(Teval::HasOddMultipleEven(2.0 / 3));
  EXPECT_TRUE(Teval::HasOddMultipleEven(0));
  EXPECT_TRUE(Teval::HasOddMultipleEven(-4));
  EXPECT_FALSE(Teval::HasOddMultipleEven(1));
  EXPECT_FALSE(Teval::HasOddMultipleEven(0.5));
  EXPECT_TRUE(Teval::HasEvenMultipleOdd(0.5));
  EXPECT_TRUE(Teval::HasEvenMultipleOdd(-0.5));
  EXPECT_TRUE(Teval::HasEvenMultipleOdd(0.3));
  EXPECT_FALSE(Teval::HasEvenMultipleOdd(1.0 / 3));
  EXPECT_FALSE(Teval::HasEvenMultipleOdd(1.0 / 406));
}

TEST(Teval, TypicalCallTakesNothingFromTheHeap)
{
  float Value = 0;
  Allocations = 0;
  Watching = true;
  const bool Ok = EvalFormula("-2.5*SIN(1.25)+SQR(0.3)-LN(2)+(1.5^3-2*1.5)/(0.5+1E-3)", Value);
  Watching = false;
  EXPECT_TRUE(Ok);
  EXPECT_EQ(Allocations, 0);

  // The counter does see the copy of a text too long for the stack buffer.
  const std::string Long(TTextBuffer::StackSize, '1');
  Allocations = 0;
  Watching = true;
  EvalFormula(Long, Value);
  Watching = false;
  EXPECT_GT(Allocations, 0);
}

TEST(Teval, DecimalPointWhateverTheLocale)
{
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8") && !std::setlocale(LC_ALL, "fr_FR.UTF-8"))
    GTEST_SKIP() << "no locale with a decimal comma is installed";
  float Value = 0;
  const bool Ok = EvalFormula("1.5+2/3", Value);
  std::setlocale(LC_ALL, "C");
  EXPECT_TRUE(Ok);
  EXPECT_EQ(Value, 2.1666667f);
}

}  // namespace
