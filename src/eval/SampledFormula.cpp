#include "eval/SampledFormula.h"

#include "eval/Eval.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

using TWide = unsigned __int128;

constexpr int SignificantDigits = 15;
constexpr std::uint64_t LowestFifteen = 100'000'000'000'000;    // 10^14
constexpr std::uint64_t BeyondFifteen = 1'000'000'000'000'000;  // 10^15
// Below this magnitude a result times 10^7 stays under 2^53.
constexpr double FastRoundTripBelow = 9e8;

constexpr double Pow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                            1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

constexpr std::uint64_t Pow5(int N)
{
  std::uint64_t R = 1;
  for (int I = 0; I < N; ++I)
    R *= 5;
  return R;
}

// What a value text of each form looks like while the formula is parsed, and where its digits
// stand in it: every text of a form meets the pieces around it as this one does.
struct TSample {
  const char* Text;
  std::size_t DigitsFrom;
  std::size_t DigitsTo;
};
constexpr TSample FormSamples[] = {{"1", 0, 1}, {"1E-7", 0, 4}, {"(-1)", 2, 3}};

// The 15-digit rounding (halves away from zero) of the positive finite A, exactly from its
// decimal digits: its value and the decimal exponent of its first digit.
double FifteenDigitsFromText(double A, int& Exponent)
{
  // Every float widened to double has fewer than 120 significant digits: these are exact.
  char Text[160];
  const auto Written = std::to_chars(Text, Text + sizeof Text, A, std::chars_format::scientific, 120);
  const char* E = std::find(Text, Written.ptr, 'e');
  std::from_chars(E + 1 + (E[1] == '+'), Written.ptr, Exponent);
  // "d.ddd...e-x": the first digit, the point, the rest.
  std::uint64_t N = static_cast<std::uint64_t>(Text[0] - '0');
  for (int I = 2; I < SignificantDigits + 1; ++I)
    N = N * 10 + static_cast<std::uint64_t>(Text[I] - '0');
  if (Text[SignificantDigits + 1] >= '5')
    ++N;
  // N * 10^Shift, read as the text would be.
  const int Shift = Exponent - (SignificantDigits - 1);
  if (N == BeyondFifteen)
    ++Exponent;
  char Number[64] = {};
  const auto Digits = std::to_chars(Number, Number + 24, N);
  Number[Digits.ptr - Number] = 'e';
  const auto End = std::to_chars(Digits.ptr + 1, Number + sizeof Number, Shift);
  double Result = 0;
  std::from_chars(Number, End.ptr, Result);
  return Result;
}

// The same for a positive normal float V from 1E-5 up to below 1E15, in integers: V = M * 2^E,
// and V * 10^P = M * 5^P * 2^(P+E) is exact in 128 bits for the P that puts 15 digits before the
// point.
bool FifteenDigitsFast(float V, double& Number, int& Exponent)
{
  const std::uint32_t Bits = std::bit_cast<std::uint32_t>(V);
  const int Biased = static_cast<int>(Bits >> 23);
  if (V < 1e-5f || V >= 1e15f || Biased == 0)
    return false;
  const TWide M = (Bits & 0x7FFFFF) | 0x800000;
  const int E = Biased - 150;
  // floor(log10 V), or one less; 1233 / 4096 is log10(2) from below.
  int K = ((Biased - 127) * 1233) >> 12;
  for (int Round = 0; Round < 3; ++Round) {
    const int P = SignificantDigits - 1 - K;
    if (P < 0 || P > 22)
      return false;
    const TWide T = M * Pow5(P);
    const int S = P + E;
    TWide Whole;
    bool Up = false;
    if (S >= 0) {
      Whole = T << S;
    } else {
      Whole = T >> -S;
      Up = ((T >> (-S - 1)) & 1) != 0;  // the first dropped bit: at least a half, halves away
    }
    if (Whole >= BeyondFifteen) {
      ++K;
      continue;
    }
    if (Whole < LowestFifteen) {
      --K;
      continue;
    }
    const std::uint64_t N = static_cast<std::uint64_t>(Whole) + (Up ? 1 : 0);
    // Both exact doubles: one correctly rounded division, as reading the text would round.
    Number = static_cast<double>(N) / Pow10[P];
    Exponent = K + (N == BeyondFifteen ? 1 : 0);
    return true;
  }
  return false;
}

}  // namespace

TSampledFormula::TForm TSampledFormula::ValueNumber(float V, double& Number)
{
  if (!std::isfinite(V))
    return NotFinite;
  if (V == 0) {
    Number = 0;
    return Fixed;
  }
  const float A = std::fabs(V);
  int Exponent = 0;
  if (!FifteenDigitsFast(A, Number, Exponent))
    Number = FifteenDigitsFromText(A, Exponent);
  if (V < 0)
    return Negative;
  return Exponent < -5 || Exponent >= SignificantDigits ? TSampledFormula::Exponent : Fixed;
}

bool TSampledFormula::RoundTripSingle(double Value, float& Single)
{
  const double A = std::fabs(Value);
  if (!(A < FastRoundTripBelow))
    return SingleOfResult(Value, Single);
  // A = M * 2^E; A * 10^7 = M * 5^7 * 2^(E+7), rounded to a whole number halves to even as
  // the fixed text is.
  const std::uint64_t Bits = std::bit_cast<std::uint64_t>(A);
  const int Biased = static_cast<int>(Bits >> 52);
  const TWide M = (Bits & 0xFFFFFFFFFFFFF) | (Biased != 0 ? 0x10000000000000ULL : 0);
  const int S = (Biased != 0 ? Biased : 1) - 1075 + 7;
  const TWide T = M * Pow5(7);
  TWide N;
  if (S >= 0) {
    N = T << S;
  } else if (-S > 80) {
    N = 0;  // T is below 2^70: less than a half
  } else {
    N = T >> -S;
    const TWide Rest = T & ((TWide(1) << -S) - 1);
    const TWide Half = TWide(1) << (-S - 1);
    if (Rest > Half || (Rest == Half && (N & 1) != 0))
      ++N;
  }
  Single = static_cast<float>(std::copysign(static_cast<double>(static_cast<std::uint64_t>(N)) / 1e7, Value));
  return true;
}

void TSampledFormula::Build(const std::vector<std::string>& Pieces, const std::vector<int>& Variables)
{
  VariableCount = 0;
  for (int V : Variables)
    VariableCount = std::max(VariableCount, std::clamp(V, 0, MaxVariables - 1) + 1);
  int Combinations = 1;
  for (int I = 0; I < VariableCount; ++I)
    Combinations *= 3;
  Programs.assign(static_cast<std::size_t>(Combinations), {});
  std::size_t Deepest = 1;
  for (int C = 0; C < Combinations; ++C) {
    Compile(Pieces, Variables, C, Programs[static_cast<std::size_t>(C)]);
    std::size_t Depth = 0;
    for (const TOp& Op : Programs[static_cast<std::size_t>(C)].Ops) {
      if (Op.Code == TOpCode::Constant || Op.Code == TOpCode::Slot)
        Deepest = std::max(Deepest, ++Depth);
      else if (Op.Code != TOpCode::Negate && Op.Code != TOpCode::Function)
        --Depth;
    }
  }
  Stack.assign(Deepest, 0);
}

void TSampledFormula::Compile(const std::vector<std::string>& Pieces, const std::vector<int>& Variables,
                              int Combination, TProgram& Program)
{
  TRecording Recording;
  std::string Text;
  for (std::size_t I = 0; I < Pieces.size(); ++I) {
    Text += Pieces[I];
    if (I >= Variables.size())
      continue;
    const int Variable = std::clamp(Variables[I], 0, MaxVariables - 1);
    int Form = Combination;
    for (int V = 0; V < Variable; ++V)
      Form /= 3;
    const TSample& Sample = FormSamples[Form % 3];
    Recording.Slots.push_back({Text.size() + Sample.DigitsFrom, Text.size() + Sample.DigitsTo, Variable});
    Text += Sample.Text;
  }
  Teval Eval;
  Eval.Recording = &Recording;
  float Ignored = 0;
  EvalFormula(Text, Ignored, Eval);
  Program.TextRoad = Recording.Straddles;
  Program.SyntaxError = Eval.SyntaxError;
  Program.Ops = std::move(Recording.Ops);
}

bool TSampledFormula::TakesTextRoadSometimes() const
{
  return std::any_of(Programs.begin(), Programs.end(), [](const TProgram& P) { return P.TextRoad; });
}

bool TSampledFormula::Evaluate(const float* Values, bool& Success, float& Result)
{
  double Numbers[MaxVariables];
  int Combination = 0;
  for (int V = VariableCount - 1; V >= 0; --V) {
    const TForm Form = ValueNumber(Values[V], Numbers[V]);
    if (Form == NotFinite)
      return false;
    Combination = Combination * 3 + Form;
  }
  if (Programs.empty())
    return false;
  const TProgram& Program = Programs[static_cast<std::size_t>(Combination)];
  if (Program.TextRoad)
    return false;

  double* Top = Stack.data();  // the next free place
  bool MathError = false;
  for (const TOp& Op : Program.Ops) {
    switch (Op.Code) {
    case TOpCode::Constant: *Top++ = Op.Constant; break;
    case TOpCode::Slot:     *Top++ = Numbers[Op.Index]; break;
    case TOpCode::Negate:   Top[-1] = -Top[-1]; break;
    case TOpCode::Add:      --Top; Top[-1] = static_cast<double>(static_cast<long double>(Top[-1]) + Top[0]); break;
    case TOpCode::Subtract: --Top; Top[-1] = static_cast<double>(static_cast<long double>(Top[-1]) - Top[0]); break;
    case TOpCode::Multiply: --Top; Top[-1] = static_cast<double>(static_cast<long double>(Top[-1]) * Top[0]); break;
    case TOpCode::Divide:   --Top; Top[-1] = static_cast<double>(static_cast<long double>(Top[-1]) / Top[0]); break;
    case TOpCode::Power:    --Top; Top[-1] = Teval::PowerValue(Top[-1], Top[0], MathError); break;
    case TOpCode::Function: Top[-1] = Teval::FunctionValue(Op.Index, Top[-1], MathError); break;
    case TOpCode::Drop:     --Top; break;
    }
  }
  Result = 0;
  if (MathError) {
    Success = false;
    return true;
  }
  if (Program.SyntaxError) {
    Success = true;
    return true;
  }
  Success = RoundTripSingle(Top[-1], Result);
  return true;
}
