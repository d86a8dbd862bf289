// Teval: the state an evaluation leaves behind, the exponent tests, and the call's resources.
#include "eval/Eval.h"
#include "eval/SampledFormula.h"

#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <random>
#include <cstdlib>
#include <new>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Counts the allocations made through operator new while a test watches.
int Allocations = 0;
// Switched on just around the measured calls, because the test framework and the set-up code
// allocate too.
bool Watching = false;

}  // namespace

// Replaces the allocator for the whole test program, so allocations in the evaluator and the
// standard library count as well. Direct calls of malloc are not seen.
void* operator new(std::size_t Size)
{
  if (Watching)
    ++Allocations;
  // malloc(0) may return null, which would look like exhausted memory here, so an empty request
  // asks for one byte.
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
  // A value in exponent form ignores Decimals, and a syntax error (2PI) leaves a bare "0" without
  // decimals.
  const std::vector<TCase> Cases = {
    {"2/3", 7, "0.6666667"}, {"2/3", 0, "1"}, {"2/3", 2, "0.67"}, {"1E-8", 7, "0.0000000"},
    {"1/256", 7, "0.0039062"},   // a tie in the eighth decimal goes to the even neighbour
    {"COT(0)", 7, "99999999.0000000"}, {"-1.26E37", 7, "-1.3e+37"},
    {"2PI", 7, "0"},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Text);
    Teval Eval;
    // Has to be set before Evaluate, which writes ValueText.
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
  // Multiplying by 0 removes SQRT's own 999999 but leaves the flag set, so the sum shows what the
  // second function gives after an error: ARCTAN 99999, while SQR still computes 9. Without the
  // factor both add up, 999999 + 99999.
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
    // Starting from -1 shows that the failing call really writes the zero.
    float Value = -1;
    EXPECT_FALSE(EvalFormula(Case.Text, Value));
    EXPECT_EQ(Value, 0);
  }
}

TEST(Teval, SyntaxErrorLeavesZero)
{
  // One object serves both calls: the second must clear the flag the first one set, and must not
  // inherit its zero.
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
  // These two sort the fractional exponents of a negative base. 2/3 has the odd multiple 3 * 2/3 =
  // 2, which is even, so the power is positive; 0.3 has the even multiple 10 * 0.3 = 3, which is
  // odd, so there is no real power. The even multiples of 1/3 that are whole, such as 6 * 1/3 = 2,
  // are even, so it fails the second test.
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
  // The result is kept and checked after Watching is off, so that nothing the checks allocate is
  // counted.
  const bool Ok = EvalFormula("-2.5*SIN(1.25)+SQR(0.3)-LN(2)+(1.5^3-2*1.5)/(0.5+1E-3)", Value);
  Watching = false;
  EXPECT_TRUE(Ok);
  EXPECT_EQ(Allocations, 0);

  // The counter does see the copy of a text too long for the stack buffer.
  const std::string Long(TTextBuffer::StackSize, '1');
  // Reset after Long is built, to leave out its own block. A text of exactly StackSize characters
  // is already too long for the buffer. Without this half, a counter that never counted would
  // pass.
  Allocations = 0;
  Watching = true;
  EvalFormula(Long, Value);
  Watching = false;
  EXPECT_GT(Allocations, 0);
}

TEST(Teval, SampledProgramTakesNothingFromTheHeapPerSample)
{
  TSampledFormula Program;
  // Built before the count starts: only the work per sample has to do without the heap.
  Program.Build({"SIN(", ")*3+COS(2*", ")+LN(", "^2)+RANDOM(5)"}, {0, 0, 0});
  Allocations = 0;
  Watching = true;
  bool Success = false;
  float Result = 0;
  int Answered = 0;
  // From -100 in steps of 0.37 there are 541 samples below 100, the last near 99.8. The return
  // values are summed, so the total matches only if the samples are answered.
  for (float V = -100; V < 100; V += 0.37f)
    Answered += Program.Evaluate(V, Success, Result);
  Watching = false;
  EXPECT_EQ(Allocations, 0);
  EXPECT_EQ(Answered, 541);
}

// The trigonometric functions of the name table are the long double library's values (and
// their quotients) rounded to double, bit for bit, whatever way they are computed.
TEST(Teval, TrigonometricFunctionsAsTheLongDoubleLibrary)
{
  std::vector<double> Arguments = {0.0, -0.0, 1e-300, 1e-7, 0x1p-20, 0.5, 1, 2, 3, 100, 1e5, 999999.99, 1e6, 1e7,
                                   1e300, -1e6, std::numeric_limits<double>::infinity(), std::nan(""),
                                   std::numeric_limits<double>::denorm_min()};
  // A fixed seed repeats the same arguments in each run, so a failure can be reproduced.
  std::mt19937_64 Random(11);
  for (double Range : {1.0, 4.0, 10.0, 400.0, 1e4, 1.1e6}) {
    std::uniform_real_distribution<double> Uniform(-Range, Range);
    for (int I = 0; I < 100000; ++I)
      Arguments.push_back(Uniform(Random));
  }
  // Near the multiples of pi/2, where the reduced argument is small.
  for (int N = -2000; N <= 2000; ++N)
    for (double Off : {0.0, 1e-12, -1e-9, 1e-6, 2e-6, -3e-5, 1e-3})
      Arguments.push_back(N * std::numbers::pi / 2 + Off);
  // The samples of a pass.
  for (int I = 0; I <= 12000; ++I)
    Arguments.push_back(static_cast<float>(-216 + I * static_cast<double>(0.05f)));
  // Divides in long double and rounds once at the end. Rounding sine and cosine to double first
  // would round twice and could change the last bit. A zero divisor gives 99999999 instead of an
  // infinity.
  const auto Library = [](int Name, long double A) -> double {
    const long double S = std::sin(A);
    const long double C = std::cos(A);
    switch (Name) {
    case Teval::Sin: return static_cast<double>(S);
    case Teval::Cos: return static_cast<double>(C);
    case Teval::Tan: return C == 0 ? 99999999 : static_cast<double>(S / C);
    case Teval::Cot: return S == 0 ? 99999999 : static_cast<double>(C / S);
    case Teval::Sec: return C == 0 ? 99999999 : static_cast<double>(1 / C);
    default: return S == 0 ? 99999999 : static_cast<double>(1 / S);
    }
  };
  for (double A : Arguments) {
    for (int Name : {Teval::Sin, Teval::Cos, Teval::Tan, Teval::Cot, Teval::Sec, Teval::Csc}) {
      bool MathError = false;
      const double Ours = Teval::FunctionValue(Name, A, MathError);
      // Comparing bits tells -0.0 from 0.0, which == would not, and lets a NaN match an identical
      // NaN, which == would refuse.
      ASSERT_EQ(std::bit_cast<std::uint64_t>(Ours), std::bit_cast<std::uint64_t>(Library(Name, A)))
          << "function " << Name << " of " << A;
      // Holds for infinity, NaN and zero divisors too: none of them counts as a mathematical error
      // here.
      ASSERT_FALSE(MathError);
    }
  }
}

TEST(Teval, DecimalPointWhateverTheLocale)
{
  // setlocale returns null and changes nothing when a locale is missing, so the second name is
  // tried before skipping. A conversion that followed a comma locale, as strtod does, would stop
  // at the point and read 1.5 as 1.
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8") && !std::setlocale(LC_ALL, "fr_FR.UTF-8"))
    GTEST_SKIP() << "no locale with a decimal comma is installed";
  float Value = 0;
  const bool Ok = EvalFormula("1.5+2/3", Value);
  // The locale belongs to the whole process, so it is put back before any check and before later
  // tests run.
  std::setlocale(LC_ALL, "C");
  EXPECT_TRUE(Ok);
  EXPECT_EQ(Value, 2.1666667f);
}

}  // namespace
