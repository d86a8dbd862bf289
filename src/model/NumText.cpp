#include "model/NumText.h"

#include <QtGlobal>

#include <algorithm>
#include <bit>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string>

#include <errno.h>
#include <iconv.h>

namespace {

constexpr int GeneralDigits = 15;
constexpr int MaxFixedDecimals = 18;
constexpr double WholeFrom = 4503599627370496.0;  // 2^52: every double this large is whole

// NaN and the infinities, or an empty text for a finite V.
QString NonFiniteText(double V)
{
  if (std::isnan(V))
    return QStringLiteral("NAN");
  if (std::isinf(V))
    return V > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
  return {};
}

// Whether the positive finite A lies exactly halfway between two multiples of 10^K, the only
// case where rounding halves away from zero differs from the correctly rounded (half to even)
// digits of to_chars. With A = M * 2^E and M odd, 2A / 10^K is an odd integer exactly when
// E = K - 1 and, for K > 0, 5^K divides M.
bool IsHalfway(double A, int K)
{
  int Exp2 = 0;
  std::uint64_t M = static_cast<std::uint64_t>(std::ldexp(std::frexp(A, &Exp2), 53));
  const int Zeros = std::countr_zero(M);
  M >>= Zeros;
  if (Exp2 - 53 + Zeros != K - 1)
    return false;
  if (K <= 0)
    return true;
  if (K > 22)  // 5^23 exceeds every 53-bit M
    return false;
  std::uint64_t Five = 1;
  for (int I = 0; I < K; ++I)
    Five *= 5;
  return M % Five == 0;
}

// Adds one unit in the last place of a run of decimal digits that may hold a point.
void AddOneInLastPlace(std::string& Digits)
{
  for (auto It = Digits.rbegin(); It != Digits.rend(); ++It) {
    if (*It == '.')
      continue;
    if (*It != '9') {
      ++*It;
      return;
    }
    *It = '0';
  }
  Digits.insert(Digits.begin(), '1');
}

std::string ToChars(double A, std::chars_format Format, int Precision)
{
  char Buffer[400];  // the fixed form of DBL_MAX with 19 decimals fits
  const auto Result = std::to_chars(Buffer, Buffer + sizeof Buffer, A, Format, Precision);
  return std::string(Buffer, Result.ptr);
}

// The 15 significant digits of the positive finite A, halves away from zero, and the decimal
// exponent of the first.
void SignificantDigits(double A, std::string& Digits, int& Exponent)
{
  // "d.dddddddddddddde±x": to_chars rounds the exact value, halves to even.
  std::string Text = ToChars(A, std::chars_format::scientific, GeneralDigits - 1);
  const auto Split = Text.find('e');
  std::from_chars(Text.data() + Split + 1 + (Text[Split + 1] == '+'), Text.data() + Text.size(), Exponent);
  // If that rounding carried into a new leading digit it went up, so away from zero already,
  // and A is no halfway case at the place tested here.
  if (IsHalfway(A, Exponent - (GeneralDigits - 1))) {
    Text = ToChars(A, std::chars_format::scientific, GeneralDigits);  // exact, ends in 5
    Text.resize(Text.find('e') - 1);
    AddOneInLastPlace(Text);
  } else {
    Text.resize(Split);
  }
  Digits.clear();
  for (char C : Text)
    if (C != '.')
      Digits += C;
  if (Digits.size() > GeneralDigits) {  // 9.99...95 carried into 10.00...0
    Digits.resize(GeneralDigits);
    ++Exponent;
  }
}

// The ASCII text of S without the spaces at its ends (only the leading ones when Trailing is
// false) and without a sign in front; false when S holds a character beyond ASCII.
bool UnsignedAscii(const QString& S, bool Trailing, std::string& Out, bool& Negative)
{
  Out.clear();
  Out.reserve(S.size());
  for (QChar C : S) {
    if (C.unicode() > 0x7F)
      return false;
    Out += static_cast<char>(C.unicode());
  }
  Out.erase(0, Out.find_first_not_of(' '));
  if (Trailing)
    Out.erase(Out.find_last_not_of(' ') + 1);
  Negative = !Out.empty() && Out[0] == '-';
  if (!Out.empty() && (Out[0] == '+' || Out[0] == '-'))
    Out.erase(0, 1);
  return true;
}

bool IsDigit(char C)
{
  return C >= '0' && C <= '9';
}

}  // namespace

QString FloatToStr(double V)
{
  if (!std::isfinite(V))
    return NonFiniteText(V);
  if (V == 0)
    return QStringLiteral("0");
  std::string Digits;
  int Exponent = 0;
  SignificantDigits(std::fabs(V), Digits, Exponent);
  Digits.erase(Digits.find_last_not_of('0') + 1);

  std::string Out = V < 0 ? "-" : "";
  if (Exponent < -5 || Exponent >= GeneralDigits) {
    Out += Digits[0];
    if (Digits.size() > 1)
      Out += '.' + Digits.substr(1);
    Out += 'E' + std::to_string(Exponent);
  } else if (Exponent >= 0) {
    const std::size_t Whole = Exponent + 1;
    if (Digits.size() <= Whole) {
      Out += Digits + std::string(Whole - Digits.size(), '0');
    } else {
      Out += Digits.substr(0, Whole) + '.' + Digits.substr(Whole);
    }
  } else {
    Out += "0." + std::string(-Exponent - 1, '0') + Digits;
  }
  return QString::fromLatin1(Out);
}

QString FormatF(double V, int Decimals)
{
  if (!std::isfinite(V))
    return NonFiniteText(V);
  Decimals = std::clamp(Decimals, 0, MaxFixedDecimals);
  const double A = std::fabs(V);
  std::string Text;
  if (A != 0 && IsHalfway(A, -Decimals)) {
    Text = ToChars(A, std::chars_format::fixed, Decimals + 1);  // exact, ends in 5
    Text.pop_back();
    if (Text.back() == '.')
      Text.pop_back();
    AddOneInLastPlace(Text);
  } else {
    Text = ToChars(A, std::chars_format::fixed, Decimals);
  }
  if (V < 0 && Text.find_first_of("123456789") != std::string::npos)
    Text.insert(Text.begin(), '-');
  return QString::fromLatin1(Text);
}

QString FormatD(long long V)
{
  char Buffer[24];
  const auto Result = std::to_chars(Buffer, Buffer + sizeof Buffer, V);
  return QString::fromLatin1(Buffer, Result.ptr - Buffer);
}

double RoundHalfEven(double V)
{
  if (!std::isfinite(V))
    return V;
  const double Floor = std::floor(V);
  const double Rest = V - Floor;  // exact
  if (Rest < 0.5)
    return Floor;
  if (Rest > 0.5)
    return Floor + 1;
  return std::fmod(Floor, 2.0) == 0 ? Floor : Floor + 1;
}

int RoundToInt(double V)
{
  if (std::isnan(V))
    return 0;
  const double R = RoundHalfEven(V);
  if (R >= static_cast<double>(INT_MAX))
    return INT_MAX;
  if (R <= static_cast<double>(INT_MIN))
    return INT_MIN;
  return static_cast<int>(R);
}

double RoundToDecimals(double V, int Decimals)
{
  if (!std::isfinite(V))
    return V;
  const double Unit = std::pow(10.0, -std::clamp(Decimals, -308, 308));
  const double Scaled = V / Unit;
  if (!(std::fabs(Scaled) < WholeFrom))  // also an overflow to infinity
    return V;
  return RoundHalfEven(Scaled) * Unit;
}

QString FloatToStrRounded(double V, int Decimals)
{
  return FloatToStr(RoundToDecimals(V, Decimals));
}

bool StrToFloat(const QString& S, double& V)
{
  std::string T;
  bool Negative = false;
  if (!UnsignedAscii(S, true, T, Negative))
    return false;
  std::size_t I = 0;

  // Mantissa; Magnitude is the decimal exponent of its first non-zero digit, plus one.
  long long Magnitude = 0;
  bool AnyDigit = false, NonZero = false, Point = false;
  for (; I < T.size(); ++I) {
    const char C = T[I];
    if (C == '.' && !Point) {
      Point = true;
    } else if (IsDigit(C)) {
      AnyDigit = true;
      if (!NonZero && C != '0')
        NonZero = true;
      if (NonZero && !Point)
        ++Magnitude;
      else if (!NonZero && Point)
        --Magnitude;
    } else {
      break;
    }
  }
  if (!AnyDigit)
    return false;

  // Exponent, its value capped far beyond the double range.
  long long Exponent = 0;
  if (I < T.size() && (T[I] == 'E' || T[I] == 'e')) {
    ++I;
    const bool NegativeExponent = I < T.size() && T[I] == '-';
    if (I < T.size() && (T[I] == '+' || T[I] == '-'))
      ++I;
    if (I == T.size())
      return false;
    for (; I < T.size() && IsDigit(T[I]); ++I)
      Exponent = std::min(Exponent * 10 + (T[I] - '0'), 1000000LL);
    if (NegativeExponent)
      Exponent = -Exponent;
  }
  if (I != T.size())
    return false;

  double Value = 0;
  const auto Result = std::from_chars(T.data(), T.data() + T.size(), Value);
  if (Result.ptr != T.data() + T.size())
    return false;
  if (Result.ec == std::errc::result_out_of_range) {
    if (Magnitude + Exponent > 0)
      return false;  // beyond the double range
    Value = 0;
  } else if (Result.ec != std::errc()) {
    return false;
  }
  V = Negative ? -Value : Value;
  return true;
}

double StrToFloatDef(const QString& S, double Default)
{
  double V = Default;
  StrToFloat(S, V);
  return V;
}

QString NotAnIntegerText(const QString& Typed) { return QStringLiteral("“%1”不是有效的整数").arg(Typed); }

bool StrToInt(const QString& S, int& V)
{
  std::string T;
  bool Negative = false;
  if (!UnsignedAscii(S, false, T, Negative) || T.empty())
    return false;
  long long Value = 0;
  for (char C : T) {
    if (!IsDigit(C))
      return false;
    Value = Value * 10 + (C - '0');
    if (Value > -static_cast<long long>(INT_MIN))
      return false;
  }
  if (Negative)
    Value = -Value;
  if (Value > INT_MAX)
    return false;
  V = static_cast<int>(Value);
  return true;
}

int StrToIntDef(const QString& S, int Default)
{
  int V = Default;
  StrToInt(S, V);
  return V;
}

// ---- Code page 936 through iconv

namespace {

// One converter per direction and thread, opened on first use.
class TConverter {
public:
  TConverter(const char* To, const char* From) : Cd(iconv_open(To, From))
  {
    if (!Valid())
      qWarning("Cannot convert from %s to %s; text beyond ASCII is lost", From, To);
  }
  ~TConverter()
  {
    if (Valid())
      iconv_close(Cd);
  }
  TConverter(const TConverter&) = delete;
  TConverter& operator=(const TConverter&) = delete;

  bool Valid() const { return Cd != reinterpret_cast<iconv_t>(-1); }

  // Converts In; every input sequence that cannot be converted (its length given by BadLength)
  // is replaced by Replacement. Without a converter only ASCII passes.
  QByteArray Convert(const QByteArray& In, const QByteArray& Replacement,
                     std::size_t (*BadLength)(unsigned char Lead)) const
  {
    QByteArray Out;
    Out.reserve(In.size() * 3 / 2 + 4);
    char Buffer[4096];
    char* Src = const_cast<char*>(In.constData());
    std::size_t SrcLeft = In.size();
    if (Valid())
      iconv(Cd, nullptr, nullptr, nullptr, nullptr);
    while (SrcLeft > 0) {
      char* Dst = Buffer;
      std::size_t DstLeft = sizeof Buffer;
      int Error = 0;
      if (Valid()) {
        if (iconv(Cd, &Src, &SrcLeft, &Dst, &DstLeft) == static_cast<std::size_t>(-1))
          Error = errno;
      } else {
        while (SrcLeft > 0 && DstLeft > 0 && static_cast<unsigned char>(*Src) < 0x80) {
          *Dst++ = *Src++;
          --SrcLeft;
          --DstLeft;
        }
        Error = SrcLeft > 0 && DstLeft > 0 ? EILSEQ : 0;
      }
      Out.append(Buffer, Dst - Buffer);
      if (Error == EILSEQ || Error == EINVAL) {
        Out.append(Replacement);
        const std::size_t Skip =
          Error == EINVAL ? SrcLeft : std::min(SrcLeft, BadLength(static_cast<unsigned char>(*Src)));
        Src += Skip;
        SrcLeft -= Skip;
      }
    }
    return Out;
  }

private:
  iconv_t Cd;
};

// The length of the UTF-8 sequence that starts with Lead.
std::size_t Utf8Length(unsigned char Lead)
{
  return Lead >= 0xF0 ? 4 : Lead >= 0xE0 ? 3 : Lead >= 0xC0 ? 2 : 1;
}

std::size_t OneByte(unsigned char)
{
  return 1;
}

bool IsAscii(const QString& S)
{
  return std::all_of(S.begin(), S.end(), [](QChar C) { return C.unicode() < 0x80; });
}

}  // namespace

QByteArray ToCP936(const QString& S)
{
  if (IsAscii(S))
    return S.toLatin1();
  thread_local const TConverter Encoder("CP936", "UTF-8");
  return Encoder.Convert(S.toUtf8(), QByteArrayLiteral("?"), Utf8Length);
}

QString FromCP936(const QByteArray& B)
{
  if (std::all_of(B.begin(), B.end(), [](char C) { return static_cast<unsigned char>(C) < 0x80; }))
    return QString::fromLatin1(B);
  thread_local const TConverter Decoder("UTF-8", "CP936");
  return QString::fromUtf8(Decoder.Convert(B, QByteArrayLiteral("\xEF\xBF\xBD"), OneByte));
}

int CP936Length(const QString& S)
{
  return IsAscii(S) ? static_cast<int>(S.size()) : static_cast<int>(ToCP936(S).size());
}
