#include "eval/Eval.h"

#include "eval/Recording.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <numbers>
#include <system_error>

namespace {

constexpr int EndMark = -1;
constexpr double Pole = 99999999;     // tangent and friends where the divisor is exactly 0
constexpr double LargeFixed = 1e36;   // from here on the value text has exponent form

// Every operand and every intermediate result is held in double precision.
inline double Rounded(long double Value) { return static_cast<double>(Value); }

bool IsDigit(int C) { return C >= '0' && C <= '9'; }

// The seven characters no two of which may stand side by side; the point counts as one.
bool InOpSet(char C)
{
  switch (C) {
  case '*': case '+': case ',': case '-': case '.': case '/': case '^':
    return true;
  default:
    return false;
  }
}

// Letters to upper case, "," to ".", blanks dropped, a leading "." gets a "0" before it, then
// one leading "+" goes. Out has room for Text.size() + 1 characters; answers the length.
// Shift is what those two rules add to the place of every later character (1, 0 or -1).
std::size_t Normalise(std::string_view Text, char* Out, int& Shift)
{
  Shift = 0;
  char* Start = Out + 1;  // room for the "0" before a leading point
  char* End = Start;
  for (char C : Text) {
    if (C == ' ')
      continue;
    if (C >= 'a' && C <= 'z')
      C = static_cast<char>(C - 'a' + 'A');
    else if (C == ',')
      C = '.';
    *End++ = C;
  }
  if (End != Start && *Start == '.') {
    *--Start = '0';
    Shift = 1;
  }
  if (End != Start && *Start == '+') {
    ++Start;
    Shift = -1;
  }
  const std::size_t Length = static_cast<std::size_t>(End - Start);
  std::memmove(Out, Start, Length);
  return Length;
}

// The checks made before parsing: no two operators side by side, no operator before ")",
// parentheses balanced and never closed before they open, no operator or "(" at the end.
bool PassesPreChecks(const char* S, std::size_t L)
{
  std::size_t Open = 0;
  std::size_t Close = 0;
  for (std::size_t J = 0; J + 1 < L; ++J) {
    if (S[J] == '(')
      ++Open;
    else if (S[J] == ')' && ++Close > Open)
      return false;
    if (InOpSet(S[J]) && (InOpSet(S[J + 1]) || S[J + 1] == ')'))
      return false;
  }
  const char Last = S[L - 1];
  if (Last == ')')
    ++Close;
  return Open == Close && !InOpSet(Last) && Last != '(';
}

// A run of digits and points, optionally "E", a sign or digit, and digits: well-formed when
// the mantissa has digits and at most one point and the exponent has digits.
bool IsWellFormedNumber(std::string_view Run)
{
  std::size_t I = 0;
  int Digits = 0;
  int Points = 0;
  for (; I < Run.size() && Run[I] != 'E'; ++I)
    Run[I] == '.' ? ++Points : ++Digits;
  if (Digits == 0 || Points > 1)
    return false;
  if (I == Run.size())
    return true;
  ++I;
  if (I < Run.size() && (Run[I] == '+' || Run[I] == '-'))
    ++I;
  if (I == Run.size())
    return false;
  for (; I < Run.size(); ++I)
    if (!IsDigit(Run[I]))
      return false;
  return true;
}

// For a well-formed number that is out of double range: whether it is too large (rather than
// too small), from the place of its first significant digit and its exponent.
bool IsOverflow(std::string_view Run)
{
  const std::size_t ExponentAt = std::min(Run.find('E'), Run.size());
  const std::string_view Mantissa = Run.substr(0, ExponentAt);
  const std::size_t Point = std::min(Mantissa.find('.'), Mantissa.size());
  const std::size_t First = Mantissa.find_first_of("123456789");
  if (First == std::string_view::npos)
    return false;
  long long Magnitude = First < Point ? static_cast<long long>(Point - First) - 1
                                      : -static_cast<long long>(First - Point);
  long long Exponent = 0;
  bool Negative = false;
  for (std::size_t I = ExponentAt + 1; I < Run.size(); ++I) {
    if (Run[I] == '-')
      Negative = true;
    else if (IsDigit(Run[I]))
      Exponent = std::min(Exponent * 10 + (Run[I] - '0'), 1'000'000'000LL);
  }
  Magnitude += Negative ? -Exponent : Exponent;
  return Magnitude >= 0;
}

// Base^Exponent for a non-negative integral exponent, by repeated squaring.
long double IntegralPower(long double Base, std::uint64_t Exponent)
{
  long double Result = 1;
  while (Exponent != 0) {
    if (Exponent & 1)
      Result *= Base;
    Exponent >>= 1;
    if (Exponent != 0)
      Base *= Base;
  }
  return Result;
}

// The power of a base that is not negative: 1 for the exponent 0 (also for the base 0), 0 for
// the base 0 and a positive exponent, an integral exponent up to the largest 32-bit integer by
// multiplication, otherwise exp(Exponent * ln Base).
double PowerOfNonNegative(double Base, double Exponent)
{
  if (Exponent == 0)
    return 1;
  if (Base == 0 && Exponent > 0)
    return 0;
  if (Teval::IsInteger(Exponent) && std::fabs(Exponent) <= std::numeric_limits<std::int32_t>::max()) {
    const long double Result = IntegralPower(Base, static_cast<std::uint64_t>(std::fabs(Exponent)));
    return Rounded(Exponent < 0 ? 1 / Result : Result);
  }
  return Rounded(std::exp(static_cast<long double>(Exponent) * std::log(static_cast<long double>(Base))));
}

// The sine and cosine of a double A, within a few units of a long double of the library's
// values, without the library's range reduction, which costs three times the rest. The argument
// is reduced by pieces of pi/2 (the first two short enough that n times them is exact), the sine
// or cosine of the rest is a polynomial. Arguments beyond 1E6 and those within 2^-20 of a
// multiple of pi/2 are left to the library (Valid false).
class TFastSinCos {
public:
  explicit TFastSinCos(long double A)
  {
    constexpr long double TwoOverPi = 0xa2f9836e4e44152ap-64L;
    constexpr long double Piece1 = 0xc90fdaa200000000p-63L;  // 32 bits
    constexpr long double Piece2 = 0x85a308d300000000p-97L;  // 32 bits
    constexpr long double Piece3 = 0x98cc51701b839a25p-132L;
    if (!(std::fabs(A) < 1e6L))
      return;
    // The nearest whole number by the shifter 1.5 * 2^63, whose unit is 1: the sum's last
    // mantissa bits are N's quadrant, with no call and no change of the control word.
    static_assert(std::numeric_limits<long double>::digits == 64);
    constexpr long double Shifter = 0x1.8p63L;
    const long double Shifted = A * TwoOverPi + Shifter;
    const long double N = Shifted - Shifter;
    std::memcpy(&Quadrant, &Shifted, sizeof Quadrant);
    Y = ((A - N * Piece1) - N * Piece2) - N * Piece3;
    Valid = std::fabs(Y) >= 0x1p-20L;
    Z = Y * Y;
    Z2 = Z * Z;
    Z4 = Z2 * Z2;
  }

  bool Valid = false;
  long double Sin() const { return Part(Quadrant); }
  long double Cos() const { return Part(Quadrant + 1); }

private:
  // sin A or cos A as the sine or cosine of Y with a sign, by the quadrant Q.
  long double Part(std::uint64_t Q) const
  {
    const long double Magnitude = (Q & 1) != 0 ? 1 + Z * Poly(CosTerms) : Y + Y * Z * Poly(SinTerms);
    return (Q & 2) != 0 ? -Magnitude : Magnitude;
  }
  // sin Y = Y + Y Z P(Z) and cos Y = 1 + Z Q(Z), Z = Y^2, with P and Q of degree 7 fitted on
  // |Y| <= pi/4 (their error is below 1E-22 of the value), by Estrin's scheme: short chains
  // instead of one long one.
  long double Poly(const long double (&C)[8]) const
  {
    return (C[0] + C[1] * Z) + Z2 * (C[2] + C[3] * Z) + Z4 * ((C[4] + C[5] * Z) + Z2 * (C[6] + C[7] * Z));
  }
  static constexpr long double SinTerms[8] = {
    -0xaaaaaaaaaaaaaaabp-66L, 0x8888888888888887p-70L,  -0xd00d00d00d00c526p-76L, 0xb8ef1d2ab616430ep-82L,
    -0xd7322b3f3990c786p-89L, 0xb0922fda83b48a1dp-96L,  -0xd73e29e67e33c9a9p-104L, 0xc9215e42a2148ceep-112L};
  static constexpr long double CosTerms[8] = {
    -0x8000000000000000p-64L, 0xaaaaaaaaaaaaaaa5p-68L,  -0xb60b60b60b609c2bp-73L, 0xd00d00d00cace884p-79L,
    -0x93f27dbb3f5c300dp-85L, 0x8f76c698a3701a98p-92L,  -0xc9c9ea2a9ebc4cffp-100L, 0xd5850212c927b9b0p-108L};

  std::uint64_t Quadrant = 0;  // its lowest two bits
  long double Y = 0, Z = 0, Z2 = 0, Z4 = 0;
};

// D := Rounded(R) when R lies so far from the middle between two doubles that any value within
// Tolerance times |R| of it rounds to the same double; false otherwise.
bool RoundsSafely(long double R, long double Tolerance, double& D)
{
  D = Rounded(R);
  const long double Off = std::fabs(R - D);
  const std::uint64_t Bits = std::bit_cast<std::uint64_t>(D);
  const int Biased = static_cast<int>((Bits >> 52) & 0x7FF);
  if (Biased <= 54 || Biased == 0x7FF)
    return false;
  // Half a unit of D on the side of R: half as much below a power of two.
  long double Half = std::bit_cast<double>(static_cast<std::uint64_t>(Biased - 53) << 52);
  if ((Bits & 0xFFFFFFFFFFFFF) == 0 && std::fabs(R) < std::fabs(static_cast<long double>(D)))
    Half /= 2;
  return Half - Off > std::fabs(R) * Tolerance;
}

// The trigonometric functions of the name table, as the long double library's values give them
// rounded to double: poles where the divisor is exactly 0. Where the polynomials' value rounds
// safely, that is the same double, so the library is called only for the few others. The
// tolerances are over five times the largest difference from the library's value found over
// millions of arguments: 2.9 units of 2^-64 of the value for a sine or cosine, 6 for a quotient.
double Trigonometric(Teval::TName Name, long double A)
{
  const bool OverCos = Name == Teval::Tan || Name == Teval::Sec;
  const bool OverSin = Name == Teval::Cot || Name == Teval::Csc;
  // R from a sine and a cosine; false at a pole, where the divisor is exactly 0.
  const auto Compute = [&](auto Sin, auto Cos, long double& R) {
    const long double Dividend =
        Name == Teval::Sin || Name == Teval::Tan ? Sin() : Name == Teval::Cos || Name == Teval::Cot ? Cos() : 1;
    if (!OverCos && !OverSin) {
      R = Dividend;
      return true;
    }
    const long double Divisor = OverCos ? Cos() : Sin();
    R = Divisor == 0 ? 0 : Dividend / Divisor;
    return Divisor != 0;
  };
  long double R = 0;
  const TFastSinCos Fast(A);
  double D = 0;
  if (Fast.Valid && Compute([&] { return Fast.Sin(); }, [&] { return Fast.Cos(); }, R) &&
      RoundsSafely(R, OverCos || OverSin ? 0x1p-59L : 0x1p-60L, D))
    return D;
  return Compute([&] { return std::sin(A); }, [&] { return std::cos(A); }, R) ? Rounded(R) : Pole;
}

// A pseudo-random integer in 0..Count-1 from the program's one generator (std::rand).
long double RandomBelow(long double Count)
{
  if (std::isnan(Count))
    return Count;
  if (!(Count >= 1))
    return 0;
  const long double Unit = static_cast<long double>(std::rand()) / (static_cast<long double>(RAND_MAX) + 1);
  return std::floor(Unit * Count);
}

// The value text read back as a single; false, with Single left alone, when it is not finite.
bool ReadSingle(std::string_view Text, float& Single)
{
  double Read = 0;
  std::from_chars(Text.data(), Text.data() + Text.size(), Read);
  const float Result = static_cast<float>(Read);
  if (!std::isfinite(Result))
    return false;
  Single = Result;
  return true;
}

}  // namespace


char* TTextBuffer::Reserve(std::size_t Size)
{
  if (Size <= StackSize)
    return Stack;
  Heap.resize(Size);
  return Heap.data();
}

Teval::Teval()
  : Expression("0"), ValueText("0")
{
}

bool Teval::IsInteger(double X) { return X == std::trunc(X); }

bool Teval::IsEven(double X)
{
  const double Half = X / 2;
  return Half == std::trunc(Half);
}

bool Teval::IsOdd(double X) { return IsInteger(X) && !IsEven(X); }

bool Teval::HasOddMultipleEven(double E)
{
  for (int I = 1; I <= 100; ++I)
    if (IsEven(Rounded(static_cast<long double>(2 * I + 1) * E)))
      return true;
  return false;
}

bool Teval::HasEvenMultipleOdd(double E)
{
  for (int I = 1; I <= 100; ++I)
    if (IsOdd(Rounded(static_cast<long double>(2 * I) * E)))
      return true;
  return false;
}

void Teval::Evaluate(std::string_view Expr)
{
  Expression = Expr;
  SyntaxError = false;
  MathError = false;
  const auto First = std::find_if(Expr.begin(), Expr.end(), [](char C) { return static_cast<unsigned char>(C) > ' '; });
  const auto Last = std::find_if(Expr.rbegin(), Expr.rend(), [](char C) { return static_cast<unsigned char>(C) > ' '; });
  const std::size_t Inner = First == Expr.end() ? 0 : static_cast<std::size_t>(Last.base() - First);
  if (Inner == 0 || (Inner == 1 && *First == '+'))
    SyntaxError = true;
  else
    Value = Parse(Expr);
  if (SyntaxError) {
    Value = 0;
    ValueText = "0";
  } else {
    WriteValueText();
  }
}

std::size_t Teval::WriteValue(double Value, int Decimals, char* Out)
{
  char* const End = Out + 64;
  const auto Written = std::fabs(Value) >= LargeFixed
      ? std::to_chars(Out, End, Value, std::chars_format::scientific, 1)
      : std::to_chars(Out, End, Value, std::chars_format::fixed, std::clamp(Decimals, 0, MaxDecimals));
  return static_cast<std::size_t>(Written.ptr - Out);
}

void Teval::WriteValueText()
{
  static_assert(sizeof ValueChars >= 64);
  ValueText = std::string_view(ValueChars, WriteValue(Value, Decimals, ValueChars));
}

double Teval::Parse(std::string_view Expr)
{
  char* Buffer = Normalised.Reserve(Expr.size() + 1);
  int Shift = 0;
  Length = Normalise(Expr, Buffer, Shift);
  Text = Buffer;
  if (Recording) {
    // A slot holds no blank: it moves by the blanks before it and the leading rules.
    for (TSlotSpan& Slot : Recording->Slots) {
      const auto Blanks = std::count(Expr.begin(), Expr.begin() + static_cast<std::ptrdiff_t>(Slot.Start), ' ');
      Slot.Start = Slot.Start - static_cast<std::size_t>(Blanks) + static_cast<std::size_t>(Shift);
      Slot.End = Slot.End - static_cast<std::size_t>(Blanks) + static_cast<std::size_t>(Shift);
    }
  }
  Depth = 0;
  if (Length == 0 || !PassesPreChecks(Text, Length)) {
    SyntaxError = true;
    return 0;
  }
  Pos = 0;
  Ch = static_cast<unsigned char>(Text[0]);
  Top();
  return SyntaxError ? 0 : Value;
}

void Teval::Top()
{
  Value = Sum();
  if (Pos < Length)
    FailSyntax();
}

int Teval::NextChar()
{
  if (Pos < Length)
    ++Pos;
  Ch = Pos < Length ? static_cast<unsigned char>(Text[Pos]) : EndMark;
  return Ch;
}

void Teval::FailSyntax()
{
  if (Recording)
    Recording->Stopped = true;
  SyntaxError = true;
  Pos = Length;
  Ch = EndMark;
}

bool Teval::AtOperatorOrClose() const
{
  switch (Ch) {
  case '+': case '-': case '*': case '/': case '^': case ')': case EndMark:
    return true;
  default:
    return false;
  }
}

double Teval::Sum()
{
  double Result = Term();
  while (Ch == '+' || Ch == '-') {
    const bool Add = Ch == '+';
    NextChar();
    const long double Right = Term();
    Result = Rounded(Add ? Result + Right : Result - Right);
    if (Recording)
      Recording->Emit(Add ? TOpCode::Add : TOpCode::Subtract);
  }
  return Result;
}

double Teval::Term()
{
  double Result = Power();
  while (Ch == '*' || Ch == '/') {
    const bool Multiply = Ch == '*';
    NextChar();
    const long double Right = Power();
    Result = Rounded(Multiply ? Result * Right : Result / Right);
    if (Recording)
      Recording->Emit(Multiply ? TOpCode::Multiply : TOpCode::Divide);
  }
  return Result;
}

double Teval::Power()
{
  double Result = SignedFactor();
  while (Ch == '^') {
    NextChar();
    const double Exponent = SignedFactor();
    if (SyntaxError)
      return 0;
    Result = PowerValue(Result, Exponent, MathError);
    if (Recording)
      Recording->Emit(TOpCode::Power);
  }
  return Result;
}

double Teval::PowerValue(double Base, double Exponent, bool& MathError)
{
  if (!(Base < 0))
    return PowerOfNonNegative(Base, Exponent);
  if (HasOddMultipleEven(Exponent))
    return PowerOfNonNegative(-Base, Exponent);
  if (HasEvenMultipleOdd(Exponent)) {
    MathError = true;
    return Base;
  }
  if (std::fabs(Exponent) >= 1 && std::fabs(Exponent) < 0x1p63 && IsInteger(Exponent)) {
    // An odd integer (every even one has an odd multiple that is even).
    const long double Magnitude = IntegralPower(Base, static_cast<std::uint64_t>(std::fabs(Exponent)));
    return Rounded(Exponent < 0 ? 1 / Magnitude : Magnitude);
  }
  return -PowerOfNonNegative(-Base, Exponent);
}

double Teval::SignedFactor()
{
  if (Ch != '-')
    return Factor();
  NextChar();
  const double Result = -Factor();
  if (Recording)
    Recording->Emit(TOpCode::Negate);
  return Result;
}

double Teval::Factor()
{
  if (++Depth > MaxNesting) {
    FailSyntax();
    return 0;
  }
  double Result;
  if (IsDigit(Ch) || Ch == '.')
    Result = Number();
  else if (Ch == '(')
    Result = Parenthesis();
  else
    Result = NameOrFunction();
  --Depth;
  return Result;
}

double Teval::Number()
{
  const std::size_t Start = Pos;
  while (IsDigit(Ch) || Ch == '.')
    NextChar();
  if (Ch == 'E') {
    NextChar();
    NextChar();
    while (IsDigit(Ch) || Ch == '.')
      NextChar();
  }
  const std::string_view Run(Text + Start, Pos - Start);
  // A run that takes in part of a slot has a value, or a form, that depends on the value text.
  const int Variable = Recording ? Recording->SlotOf(Start, Pos) : -1;
  if (!IsWellFormedNumber(Run)) {
    FailSyntax();
    return 0;
  }
  double Result = 0;
  const auto Read = std::from_chars(Run.data(), Run.data() + Run.size(), Result);
  if (Read.ec == std::errc::result_out_of_range)
    Result = IsOverflow(Run) ? std::numeric_limits<double>::infinity() : 0.0;
  if (Recording) {
    if (Variable >= 0)
      Recording->Emit(TOpCode::Slot, static_cast<unsigned char>(Variable));
    else
      Recording->Emit(TOpCode::Constant, 0, Result);
  }
  return Result;
}

double Teval::Parenthesis()
{
  NextChar();
  const double Result = Sum();
  if (Ch != ')') {
    FailSyntax();
    return 0;
  }
  NextChar();
  return Result;
}

double Teval::NameOrFunction()
{
  struct TNameEntry {
    std::string_view Text;
    TName Name;
  };
  static constexpr TNameEntry Names[] = {
    {"ARCTAN", ArcTan}, {"ARCCOT", ArcCot}, {"ARCSIN", ArcSin}, {"ROUND", Round}, {"TRUNC", Trunc},
    {"ARCCOS", ArcCos}, {"SQRT", Sqrt}, {"SQR", Sqr}, {"ABS", Abs}, {"EXP", Exp}, {"SIGN", Sign},
    {"LN", Ln}, {"LG", Lg}, {"TAN", Tan}, {"CSC", Csc}, {"COT", Cot}, {"SEC", Sec}, {"COS", Cos},
    {"RANDOM", Random}, {"PI", PiName}, {"E", EName}, {"X", XName}, {"SIN", Sin},
  };
  if (Pos >= Length) {
    FailSyntax();
    return 0;
  }
  const std::string_view Rest(Text + Pos, Length - Pos);
  const TNameEntry* Found = std::find_if(std::begin(Names), std::end(Names),
                                         [&](const TNameEntry& Entry) {
                                           return Rest.front() == Entry.Text.front() && Rest.starts_with(Entry.Text);
                                         });
  if (Found == std::end(Names)) {
    FailSyntax();
    return 0;
  }
  Pos += Found->Text.size() - 1;
  NextChar();

  if (Found->Name == PiName || Found->Name == EName || Found->Name == XName) {
    if (!AtOperatorOrClose()) {
      Factor();
      if (Recording)
        Recording->Emit(TOpCode::Drop);
    }
    const double Result = Found->Name == PiName ? std::numbers::pi : Found->Name == EName ? std::numbers::e : Rounded(X);
    if (Recording)
      Recording->Emit(TOpCode::Constant, 0, Result);
    return Result;
  }
  if (AtOperatorOrClose()) {
    FailSyntax();
    return 0;
  }
  const double Argument = Factor();
  if (SyntaxError)
    return 0;
  const double Result = Function(Found->Name, Argument);
  if (Recording)
    Recording->Emit(TOpCode::Function, Found->Name);
  return Result;
}

double Teval::Function(TName Name, double Argument)
{
  // A parse that records a program computes nothing that shows: the generator stays as it is.
  if (Recording && Name == Random)
    return 0;
  return FunctionValue(Name, Argument, MathError);
}

// A function's value. The first rows test a domain; once MathError is set (here or earlier in
// the same text) they answer a fixed value instead.
double Teval::FunctionValue(int AName, double Argument, bool& MathError)
{
  const TName Name = static_cast<TName>(AName);
  const long double A = Argument;
  const auto Guarded = [&MathError](bool InDomain, double ErrorValue, auto Compute) -> double {
    if (!InDomain)
      MathError = true;
    return MathError ? ErrorValue : Rounded(Compute());
  };
  switch (Name) {
  case ArcTan: return Guarded(true, 99999, [&] { return std::atan(A); });
  case ArcCot:
    return Guarded(true, 999999, [&] {
      return std::fabs(Argument) <= 1e-16 ? std::numbers::pi_v<long double> / 2 : std::atan(1 / A);
    });
  case ArcSin: return Guarded(A >= -1 && A <= 1, 0, [&] { return std::asin(A); });
  // rint rounds as nearbyint does (halves to even) and costs a tenth: the inexact flag it may
  // raise is masked throughout.
  case Round:  return Guarded(true, 1e-6, [&] { return std::rint(A); });
  case Trunc:  return Guarded(true, 1e-6, [&] { return std::trunc(A); });
  case ArcCos: return Guarded(A >= -1 && A <= 1, 1e-6, [&] { return std::acos(A); });
  case Sqrt:   return Guarded(A >= 0, 999999, [&] { return std::sqrt(A); });
  case Ln:     return Guarded(A > 0, 1e-6, [&] { return std::log(A); });
  case Lg:     return Guarded(A > 0, 1e-6, [&] { return std::log10(A); });
  case Sqr:    return Rounded(A * A);
  case Abs:    return Rounded(std::fabs(A));
  case Exp:    return Rounded(std::exp(A));
  case Sign:   return std::isnan(Argument) ? Argument : A > 0 ? 1 : A < 0 ? -1 : 0;
  case Tan: case Csc: case Cot: case Sec: case Cos: case Sin:
    return Trigonometric(Name, A);
  case Random: return Rounded(RandomBelow(std::rint(A)));
  case PiName: case EName: case XName: break;
  }
  return 0;
}

bool EvalFormula(std::string_view Text, float& Value)
{
  Teval Eval;
  return EvalFormula(Text, Value, Eval);
}

bool EvalFormula(std::string_view Text, float& Value, Teval& Eval)
{
  Eval.Decimals = 7;
  // A leading minus is read as a subtraction from 0, so that -2^2 is -(2^2).
  TTextBuffer Prefixed;
  if (!Text.empty() && Text.front() == '-') {
    char* Buffer = Prefixed.Reserve(Text.size() + 1);
    Buffer[0] = '0';
    std::memcpy(Buffer + 1, Text.data(), Text.size());
    if (Eval.Recording)
      for (TSlotSpan& Slot : Eval.Recording->Slots)
        ++Slot.Start, ++Slot.End;
    Eval.Evaluate(std::string_view(Buffer, Text.size() + 1));
  } else {
    Eval.Evaluate(Text);
  }
  Value = 0;
  if (Eval.MathError || !std::isfinite(Eval.Value))
    return false;
  return ReadSingle(Eval.ValueText, Value);
}

bool SingleOfResult(double Value, float& Single)
{
  Single = 0;
  if (!std::isfinite(Value))
    return false;
  char Text[64];
  return ReadSingle(std::string_view(Text, Teval::WriteValue(Value, 7, Text)), Single);
}
