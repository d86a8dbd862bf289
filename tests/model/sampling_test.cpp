// The sampled road of formulas against the text road: for a corpus of formulas and many values of
// their variables, TOpenFormula and TSampledFormula answer bit for bit what putting the value
// texts in and calling EvalFormula answers (success, value, and the draws from the generator);
// the value's number and the last round trip agree with the texts they stand for.
#include "eval/Eval.h"
#include "eval/SampledFormula.h"
#include "model/NumText.h"
#include "model/kinds/formulas.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

// The text road with the generator seeded first, and the generator's next draw.
struct TAnswer {
  bool Ok = false;
  float Value = 0;
  int NextDraw = 0;
  bool operator==(const TAnswer& O) const
  {
    return Ok == O.Ok && std::bit_cast<std::uint32_t>(Value) == std::bit_cast<std::uint32_t>(O.Value) &&
           NextDraw == O.NextDraw;
  }
};

std::ostream& operator<<(std::ostream& Out, const TAnswer& A)
{
  return Out << (A.Ok ? "ok " : "failed ") << A.Value << " (bits " << std::hex
             << std::bit_cast<std::uint32_t>(A.Value) << std::dec << "), next draw " << A.NextDraw;
}

constexpr unsigned Seed = 2718;

TAnswer TextRoad(const QString& Text)
{
  std::srand(Seed);
  TAnswer A;
  const QByteArray Bytes = Text.toUtf8();
  A.Ok = EvalFormula(std::string_view(Bytes.constData(), static_cast<std::size_t>(Bytes.size())), A.Value);
  A.NextDraw = std::rand();
  return A;
}

TAnswer OpenRoad(TOpenFormula& Open, const float* Values)
{
  std::srand(Seed);
  TAnswer A;
  A.Ok = Open.Evaluate(Values, A.Value);
  A.NextDraw = std::rand();
  return A;
}

const QString MarkX = QStringLiteral("@x");
const QString MarkY = QStringLiteral("@y");

// Values with every form of value text: fixed, exponent form, negative, both zeros, the ends of
// the single range, halves at the 15th digit, and the positions of an explicit pass around 0.
std::vector<float> SampleValues()
{
  std::vector<float> V = {
    0.0f, -0.0f, 1, -1, 0.5f, -0.5f, 2, -2, 3, -3, -8, 0.1f, -0.1f, 1.0f / 3, 2.0f / 3, 3.14159265f, -3.14159265f,
    1e-7f, -1e-7f, 1.5e-7f, 1e-5f, 9.99999e-6f, 0.00001001f, 12345.678f, -12345.678f, 1e8f, 123456789.0f,
    1e15f, 9.99999e14f, -1e20f, 1e30f, 3.4e38f, -3.4e38f, std::numeric_limits<float>::max(),
    std::numeric_limits<float>::denorm_min(), 1e-40f, -1e-40f, 2.384185791015625e-7f, 0.00390625f,
    1.0e36f, 2.5e37f, 1e-30f, 40, 41, 100, 1e6f, 0.999999f, 1.000001f, 16777216.0f, 16777217.0f,
  };
  const float Low = -10, Step = 0.05f;
  for (int I = 190; I <= 210; ++I)
    V.push_back(static_cast<float>(Low + static_cast<double>(I) * Step));
  return V;
}

struct TRow {
  const char* Formula;   // with "@x" (and "@y") where the values go
  bool TextRoadSometimes;  // some form of value text joins the characters beside its slot
};

// Every name of the name table, the five rules of powers, domain errors, syntax errors around
// and inside the slot, the error value rules, large and small results, RANDOM, blanks and case.
const TRow Corpus[] = {
  {"ARCTAN(@x)", false}, {"ARCCOT(@x)", false}, {"ARCSIN(@x)", false}, {"ROUND(@x)", false},
  {"TRUNC(@x)", false}, {"ARCCOS(@x)", false}, {"SQRT(@x)", false}, {"SQR(@x)", false}, {"ABS(@x)", false},
  {"EXP(@x)", false}, {"SIGN(@x)", false}, {"LN(@x)", false}, {"LG(@x)", false}, {"TAN(@x)", false},
  {"CSC(@x)", false}, {"COT(@x)", false}, {"SEC(@x)", false}, {"COS(@x)", false}, {"RANDOM(@x)", false},
  {"PI@x", false}, {"E@x", false}, {"X@x", false}, {"SIN(@x)", false}, {"sin(@x)*3+cos(2*@x)", false},
  {"SIN@x", false}, {"SQRT@x^2", false}, {"ARCTAN@x+ARCCOT@x", false}, {"@x+X", false}, {"PI*@x", false},
  // Powers: a base that is not negative, even/odd, odd/even, odd integers, odd roots.
  {"@x^2", false}, {"@x^3", false}, {"@x^0", false}, {"@x^0.5", false}, {"@x^(1/3)", false},
  {"@x^(2/3)", false}, {"@x^(5/3)", false}, {"@x^(-1)", false}, {"@x^(-2)", false}, {"@x^1.5", false},
  {"@x^0.3", false}, {"(-8)^@x", false}, {"2^@x", false}, {"0^@x", false}, {"@x^@x", false},
  {"(-2)^(@x*2)", false}, {"@x^2^3", false}, {"@x^1E10", false}, {"@x^2147483648", false},
  // Domain errors and the error values that follow them; a syntax error after an error.
  {"LN(@x)+ARCTAN(1)", false}, {"SQRT(@x-1)*2", false}, {"ARCSIN(@x*2)", false}, {"LN(-1)+@x", false},
  {"LN(@x)+2A", false}, {"2A+LN(@x)", false}, {"SQRT(@x)+RANDOM(5)", false}, {"LN(-1)+RANDOM(@x)", false},
  {"ARCCOS(@x)+ROUND(0.5)+TRUNC(1)", false},
  // Syntax errors: around the slot, inside it, before and after it.
  {"@x*-3", false}, {"@x(", false}, {")(@x", false}, {"@x+", false}, {"SIN", false}, {"(@x", false},
  {"@x)", false}, {"@x@x", true}, {"2@x", true}, {"@x2", true}, {"@x.5", true}, {"1.@x", true},
  {"@xE5", true}, {"@xE", true}, {"2E@x", true}, {"1E@x", true}, {"@x,5", true}, {"@x 5", true},
  {"@x(2)", false}, {"(2)@x", false}, {"PI(@x)", false}, {"E(@x)+1", false}, {"SIN(@x))", false},
  {"FOO(@x)", false}, {"@x^-1", false},
  // The front of the text: a leading minus, a blank before it, a leading "+" and ".".
  {"-@x^2", false}, {" -@x^2", false}, {"- @x", false}, {"+@x", false}, {".@x", true}, {"+.@x", true},
  {"@x", false}, {" @x ", false}, {"", false}, {"+", false},
  // Large and small results, poles, the exponent form of results from 1E36.
  {"@x*1E300", false}, {"@x/1E-300", false}, {"1E38*@x*10", false}, {"@x*1E30", false}, {"@x^40", false},
  {"EXP(@x*100)", false}, {"1/@x", false}, {"0/@x", false}, {"@x/1E8", false}, {"@x*1E-9", false},
  {"(@x)*1E35", false}, {"@x-@x", false}, {"1E-999+@x", false}, {"1E999*@x", false},
};

TEST(SampledFormula, CorpusAnswersAsTheTextRoad)
{
  const std::vector<float> Values = SampleValues();
  for (const TRow& Row : Corpus) {
    const QString Formula = QString::fromUtf8(Row.Formula);
    TOpenFormula Open;
    Open.BuildMarked(Formula, {MarkX});
    for (float V : Values) {
      SCOPED_TRACE(testing::Message() << Row.Formula << " at " << V);
      ASSERT_EQ(OpenRoad(Open, &V), TextRoad(TDCaculate::ReplaceAllByValue(Formula, MarkX, V)));
    }
    // Which formulas the program stands for: every one whose slot stays a number of its own.
    TSampledFormula Program;
    std::vector<std::string> Pieces;
    for (const QString& Piece : Formula.split(MarkX))
      Pieces.push_back(Piece.toStdString());
    Program.Build(Pieces, std::vector<int>(Pieces.size() - 1, 0));
    EXPECT_EQ(Program.TakesTextRoadSometimes(), Row.TextRoadSometimes) << Row.Formula;
  }
}

// Parenthesised factors nest at most 200 deep: a negative value's parentheses add two levels,
// any other value one, so the limit falls at a different place for each form.
TEST(SampledFormula, NestingLimitByFormOfTheValue)
{
  for (int Depth : {197, 198, 199, 200}) {
    const QString Formula = QString(Depth, u'(') + MarkX + QString(Depth, u')');
    TOpenFormula Open;
    Open.BuildMarked(Formula, {MarkX});
    for (float V : {2.5f, -2.5f, 1e-7f}) {
      SCOPED_TRACE(testing::Message() << Depth << " deep at " << V);
      EXPECT_EQ(OpenRoad(Open, &V), TextRoad(TDCaculate::ReplaceAllByValue(Formula, MarkX, V)));
    }
  }
}

// Two variables as implicit curves put them in: "@x" first, then "@y".
TEST(SampledFormula, TwoVariablesOneAfterTheOther)
{
  const std::vector<float> Values = {0, -0.0f, 1.5f, -2, 1e-7f, -3e20f, 0.1f};
  for (const char* F : {"@x^2+@y^2-4", "SIN(@x)*COS(@y)", "@x@y", "@y/@x", "LN(@x*@y)", "(@x-1)^2/(@y+1)"}) {
    const QString Formula = QString::fromUtf8(F);
    TOpenFormula Open;
    Open.BuildMarked(Formula, {MarkX, MarkY});
    for (float X : Values)
      for (float Y : Values) {
        SCOPED_TRACE(testing::Message() << F << " at " << X << ", " << Y);
        const float XY[] = {X, Y};
        const QString Text =
            TDCaculate::ReplaceAllByValue(TDCaculate::ReplaceAllByValue(Formula, MarkX, X), MarkY, Y);
        ASSERT_EQ(OpenRoad(Open, XY), TextRoad(Text));
      }
  }
  // A later marker that a value text could complete ("@" then the digits of the earlier value)
  // keeps the text road.
  TOpenFormula Open;
  Open.BuildMarked(QStringLiteral("@@x1+@1"), {MarkX, QStringLiteral("@1")});
  EXPECT_TRUE(Open.AlwaysTakesTextRoad());
  const float XY[] = {1, 7};
  EXPECT_EQ(OpenRoad(Open, XY),
            TextRoad(TDCaculate::ReplaceAllByValue(TDCaculate::ReplaceAllByValue(QStringLiteral("@@x1+@1"), MarkX, 1),
                                                   QStringLiteral("@1"), 7)));
}

// Whole names as parametric and polar curves put them in, with the implicit signs; after ")"
// the text road is kept.
TEST(SampledFormula, WholeNamesAsReplaceNameByValue)
{
  const std::vector<float> Values = SampleValues();
  const QString T = QStringLiteral("t");
  for (const char* F : {"2t", "t(1+t)", "(t)(2)", "t^t", "3.5t", "t2", "2(t)", "tt", "SIN(t)t", "(2+t)t", "(t)t",
                        "-t", "t", "2+COS(5t)", "3*SIN(2t)", "1E-7t", "(-2)t"}) {
    const QString Formula = QString::fromUtf8(F);
    TOpenFormula Open;
    Open.BuildWholeName(Formula, T);
    EXPECT_EQ(Open.AlwaysTakesTextRoad(), Formula.contains(QStringLiteral(")t"))) << F;
    for (float V : Values) {
      SCOPED_TRACE(testing::Message() << F << " at " << V);
      ASSERT_EQ(OpenRoad(Open, &V), TextRoad(TDCaculate::ReplaceNameByValue(Formula, T, V)));
    }
  }
}

// The number a value's text reads as, and its form, against the text itself.
TEST(SampledFormula, ValueNumberReadsAsTheValueText)
{
  std::vector<float> Values = SampleValues();
  for (int E = -149; E <= 127; ++E) {
    Values.push_back(std::ldexp(1.0f, E));
    Values.push_back(std::nextafter(std::ldexp(1.0f, E), 0.0f));
  }
  for (float P : {1e-5f, 1e15f, 1e14f, 1e-4f, 1.0f, 10.0f, 1e7f})
    for (int I = -3; I <= 3; ++I)
      Values.push_back(std::nextafter(P, I < 0 ? 0.0f : 1e30f) * (I == 0 ? 1 : 1));
  std::mt19937 Random(42);
  for (int I = 0; I < 200000; ++I)
    Values.push_back(std::bit_cast<float>(static_cast<std::uint32_t>(Random())));
  std::uniform_real_distribution<float> Near(-1000, 1000);
  for (int I = 0; I < 100000; ++I)
    Values.push_back(Near(Random));

  for (float V : Values) {
    double Number = -1;
    const auto Form = TSampledFormula::ValueNumber(V, Number);
    const QString Text = FloatToStr(V);
    if (!std::isfinite(V)) {
      ASSERT_EQ(Form, TSampledFormula::NotFinite);
      continue;
    }
    SCOPED_TRACE(Text.toStdString());
    const auto Expected = Text.startsWith(u'-')            ? TSampledFormula::Negative
                          : Text.contains(u'E') ? TSampledFormula::Exponent
                                                           : TSampledFormula::Fixed;
    ASSERT_EQ(Form, Expected);
    const std::string Digits = Text.mid(Text.startsWith(u'-') ? 1 : 0).toStdString();
    double Read = -1;
    std::from_chars(Digits.data(), Digits.data() + Digits.size(), Read);
    ASSERT_EQ(std::bit_cast<std::uint64_t>(Number), std::bit_cast<std::uint64_t>(Read));
  }
}

// The round trip into a single without text, against the text: halves at the 8th decimal go to
// the even neighbour, as the fixed text rounds them.
TEST(SampledFormula, RoundTripSingleAsTheText)
{
  std::vector<double> Values = {0.0, -0.0, 0.00390625, -0.00390625, 3 * 0.00390625, 0.5e-7, 1e-8, -1e-8, 5e-8, 1.5e-7,
                                2.0 / 3, 8.99999999e8, 9e8, 9.00000001e8, 1e36, 9.99e35, 2.5e37, 3.5e38, 1e300,
                                std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::max(),
                                std::numeric_limits<double>::infinity(), std::nan("")};
  for (int J = 8; J <= 40; ++J)
    for (int Odd = 1; Odd < 40; Odd += 2)
      Values.push_back(std::ldexp(static_cast<double>(Odd), -J));
  std::mt19937_64 Random(7);
  std::uniform_real_distribution<double> Scale(-30, 40);
  for (int I = 0; I < 300000; ++I) {
    const double V = std::bit_cast<double>(Random());
    int Exponent = 0;
    Values.push_back(std::isfinite(V) ? std::ldexp(std::frexp(V, &Exponent), static_cast<int>(Scale(Random))) : V);
  }
  for (double V : Values) {
    SCOPED_TRACE(testing::Message() << V);
    float Fast = -1, Text = -1;
    const bool FastOk = TSampledFormula::RoundTripSingle(V, Fast);
    ASSERT_EQ(FastOk, SingleOfResult(V, Text));
    if (FastOk) {
      ASSERT_EQ(std::bit_cast<std::uint32_t>(Fast), std::bit_cast<std::uint32_t>(Text));
    }
  }
}

}  // namespace
