// Number texts, rounding and code page 936, also under a locale with a decimal comma.
#include "model/NumText.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QStandardPaths>

#include <cfloat>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

namespace {

// Checks the conversions between numbers and text, the rounding rules and the code page 936
// conversions against tables of inputs and exact results. The checks for FloatToStr, FormatF,
// StrToFloat and the round trip are plain functions, so that both the ordinary tests and the
// fixture with a German locale can run them. That fixture switches the C library and Qt to a
// decimal comma, making the locale first if needed, and puts both back afterwards. Its test passes
// only if the conversions ignore the locale.
constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

struct TFormatCase {
  double V;
  const char* Text;
};

// Used for both FormatF and FloatToStrRounded, which take the same arguments but round halves
// differently.
struct TFixedCase {
  double V;
  int Decimals;
  const char* Text;
};

template <typename T>
struct TReadCase {
  const char* Text;
  bool Ok;
  T V;  // when Ok
};

// A refused text leaves the target as it was.
template <typename T, std::size_t N>
void CheckReads(const TReadCase<T> (&Cases)[N], bool (*Read)(const QString&, T&))
{
  for (const auto& C : Cases) {
    // The starting value 42 shows whether a refused text touched the target. For "1,5" the answer
    // must be false and V must still be 42.
    T V = 42;
    EXPECT_EQ(Read(QString::fromLatin1(C.Text), V), C.Ok) << '"' << C.Text << '"';
    EXPECT_EQ(V, C.Ok ? C.V : 42) << '"' << C.Text << '"';
  }
}

// Expects at most 15 significant digits, no trailing zeros, and an exponent without plus sign or
// padding.
void CheckFloatToStr()
{
  // Rounding to 15 digits comes before the choice of form. 999999999999999 is still written out,
  // but 999999999999999.5 rounds up to 1E15 and takes the exponent. In the same way
  // 0.000009999999999999999 becomes 0.00001 and stays in plain form.
  const TFormatCase Cases[] = {
    {0.0, "0"},
    {-0.0, "0"},
    {1, "1"},
    {-1, "-1"},
    {100, "100"},
    {100000, "100000"},
    {1234.5, "1234.5"},
    {0.1, "0.1"},
    {0.3, "0.3"},  // 0.29999999999999998890 at 15 digits
    {0.1f, "0.100000001490116"},  // a float is widened, not shortened
    {M_PI, "3.14159265358979"},
    {1.0 / 3, "0.333333333333333"},
    {2.0 / 3, "0.666666666666667"},
    {-2.5, "-2.5"},
    // exponent form below 0.00001 and from 15 integer digits on
    {0.00001, "0.00001"},
    {0.0001234, "0.0001234"},
    {0.0000099999, "9.9999E-6"},
    {0.000009999999999999999, "0.00001"},  // rounds up to the limit
    {1e-7, "1E-7"},
    {-2.5e-10, "-2.5E-10"},
    {999999999999999.0, "999999999999999"},
    {999999999999999.5, "1E15"},  // carries into a new digit
    {1e15, "1E15"},
    {1.5e20, "1.5E20"},
    {-1e100, "-1E100"},
    {12345678901234567890.0, "1.23456789012346E19"},
    {DBL_MAX, "1.79769313486232E308"},
    {std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324"},
    // exact halves at the 15th digit go away from zero
    {123456789012344.5, "123456789012345"},
    {-123456789012344.5, "-123456789012345"},
    {2.384185791015625e-7, "2.38418579101563E-7"},  // 2^-22
    {NaN, "NAN"},
    {Inf, "INF"},
    {-Inf, "-INF"},
  };
  for (const auto& C : Cases)
    EXPECT_EQ(FloatToStr(C.V), QString::fromLatin1(C.Text)) << "value " << C.V;
}

// Expects a fixed number of decimals with halves going away from zero, judged on the stored binary
// value. 0.125 is exact and gives 0.13, while 2.675 is stored slightly lower and gives 2.67.
void CheckFormatF()
{
  // Decimals are held between 0 and 18, so -3 acts as 0 and 40 as 18. The sign is dropped when all
  // written digits are zero, as for -0.001 with two decimals.
  const TFixedCase Cases[] = {
    {1, 2, "1.00"},
    {-1.5, 2, "-1.50"},
    {1234567.891, 2, "1234567.89"},
    {0.125, 2, "0.13"},  // exact half: away from zero
    {-0.375, 2, "-0.38"},
    {2.675, 2, "2.67"},  // stored below the half
    {9.999, 2, "10.00"},
    {2.5, 0, "3"},
    {-2.5, 0, "-3"},
    {0.4, 0, "0"},
    {-0.001, 2, "0.00"},  // no sign on a zero text
    {-0.0, 2, "0.00"},
    {M_PI, 7, "3.1415927"},
    {2.0 / 3, 7, "0.6666667"},
    {1e-8, 7, "0.0000000"},
    {1e20, 2, "100000000000000000000.00"},
    {1, -3, "1"},
    {1, 40, "1.000000000000000000"},  // at most 18 decimals
    {NaN, 2, "NAN"},
    {-Inf, 2, "-INF"},
  };
  for (const auto& C : Cases)
    EXPECT_EQ(FormatF(C.V, C.Decimals), QString::fromLatin1(C.Text)) << C.V << " with " << C.Decimals;
  // Two decimals are the default.
  EXPECT_EQ(FormatF(1.5), "1.50");
}

void CheckStrToFloat()
{
  // Spaces around the number are accepted, tabs and line breaks are not. At least one digit is
  // needed before or after the point, and an exponent needs digits of its own. A result too large
  // for a double is refused, but one too small is accepted as 0.
  const TReadCase<double> Cases[] = {
    {"0", true, 0},
    {"1.5", true, 1.5},
    {"-1.5", true, -1.5},
    {"+1.5", true, 1.5},
    {"  1.5  ", true, 1.5},
    {".5", true, 0.5},
    {"5.", true, 5},
    {"5.e2", true, 500},
    {"00012.50", true, 12.5},
    {"1E5", true, 100000},
    {"1e-5", true, 0.00001},
    {"1.5E+20", true, 1.5e20},
    {"-0", true, 0},
    {"0.100000001490116", true, 0.100000001490116},
    {"1.7976931348623157E308", true, DBL_MAX},
    {"1e-400", true, 0},  // too small: 0
    {"0e99999", true, 0},
    {"", false, 0},
    {"   ", false, 0},
    {"1,5", false, 0},
    {"1.000,5", false, 0},
    {"1.2.3", false, 0},
    {".", false, 0},
    {"+", false, 0},
    {"-", false, 0},
    {"--1", false, 0},
    {"+-1", false, 0},
    {"1 5", false, 0},
    {"1e", false, 0},
    {"1e+", false, 0},
    {"e5", false, 0},
    {"1.5f", false, 0},
    {"\t1.5", false, 0},
    {"1.5\n", false, 0},
    {"0x10", false, 0},
    {"$10", false, 0},
    {"INF", false, 0},
    {"-inf", false, 0},
    {"NAN", false, 0},
    {"nan", false, 0},
    {"1e400", false, 0},  // beyond the double range
    {"-1e400", false, 0},
    {"1.79769313486232E308", false, 0},  // DBL_MAX written to 15 digits lies beyond it
    {"1e99999999999999999999", false, 0},
  };
  // The int and double tables share one checker; the type of the reader has to match the table.
  CheckReads(Cases, StrToFloat);
  double V = 42;
  // Unicode counts this as a decimal digit, so a reader relying on a general digit test would
  // accept it. It stands outside the table because the table texts are read as Latin-1.
  EXPECT_FALSE(StrToFloat(QStringLiteral("１"), V));  // full-width digit
  // The default is returned for a refused text, including a null QString.
  EXPECT_EQ(StrToFloatDef(QStringLiteral("abc"), 7), 7);
  EXPECT_EQ(StrToFloatDef(QString(), 0), 0);
  EXPECT_EQ(StrToFloatDef(QStringLiteral("2.25"), 0), 2.25);
}

// What is written reads back as the same double to the 15 digits written.
void CheckRoundTrip()
{
  // The fixed seed makes every run draw the same numbers, so a failure can be repeated.
  std::mt19937_64 Random(936);
  std::uniform_real_distribution<double> Mantissa(-10, 10);
  // Values stay below about 1E301. Close to DBL_MAX the 15 digit text can round up beyond the
  // double range, and StrToFloat would refuse it.
  std::uniform_int_distribution<int> Exponent(-300, 300);  // normal doubles: 15 digits identify them
  for (int I = 0; I < 20000; ++I) {
    const double X = Mantissa(Random) * std::pow(10.0, Exponent(Random));
    const QString Text = FloatToStr(X);
    double Y = NaN;
    ASSERT_TRUE(StrToFloat(Text, Y)) << Text.toStdString();
    // Cutting to 15 digits changes a number by at most half a unit in the last digit, which is
    // 5e-15 of its size when the leading digits are near 1. The rest of the bound covers the
    // rounding of the reading.
    EXPECT_LE(std::fabs(Y - X), std::fabs(X) * 6e-15) << Text.toStdString();
    // Writing the value once more must give the same text, so repeated saving does not make
    // numbers drift.
    EXPECT_EQ(FloatToStr(Y), Text);
  }
}

// Gathers the checks that are repeated under the other locale. FormatD is included because a
// locale could add group separators to -1234567.
void CheckAll()
{
  CheckFloatToStr();
  CheckFormatF();
  CheckStrToFloat();
  EXPECT_EQ(FloatToStrRounded(2.5, 2), "2.5");
  EXPECT_EQ(FormatD(-1234567), "-1234567");
}

}  // namespace

TEST(NumText, FloatToStr)
{
  CheckFloatToStr();
}

TEST(NumText, FormatF)
{
  CheckFormatF();
}

TEST(NumText, FormatD)
{
  EXPECT_EQ(FormatD(0), "0");
  EXPECT_EQ(FormatD(-5), "-5");
  // One above INT_MAX, so the argument has to be taken as 64 bits.
  EXPECT_EQ(FormatD(2147483648LL), "2147483648");
  // The smallest value has no positive counterpart, so writing the sign and then negating would
  // overflow.
  EXPECT_EQ(FormatD(LLONG_MIN), "-9223372036854775808");
}

TEST(NumText, RoundHalfEven)
{
  // Halves go to the even neighbour: 2.5 to 2, 3.5 to 4. Two entries defeat the shortcut of adding
  // 0.5 and cutting off: 0.49999999999999994 + 0.5 becomes 1 in double, and 4503599627370497 + 0.5
  // becomes 4503599627370498.
  const struct {
    double V, R;
  } Cases[] = {
    {2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {0.5, 0}, {1.5, 2}, {-0.5, 0},
    {2.4999999999999996, 2}, {0.49999999999999994, 0}, {2.6, 3}, {-2.6, -3}, {-0.4, 0},
    {4503599627370497.0, 4503599627370497.0}, {1e300, 1e300}, {Inf, Inf}, {-Inf, -Inf},
  };
  for (const auto& C : Cases)
    EXPECT_EQ(RoundHalfEven(C.V), C.R) << C.V;
  // NaN never equals itself, so it cannot stand in the table.
  EXPECT_TRUE(std::isnan(RoundHalfEven(NaN)));
}

TEST(NumText, RoundToInt)
{
  // Values are rounded first and then held to the int range. 2147483647.5 rounds to 2147483648 and
  // is cut to INT_MAX, while -2147483648.5 rounds to the even INT_MIN and just fits. Converting an
  // out-of-range double or NaN to int directly would be undefined in C++.
  const struct {
    double V;
    int R;
  } Cases[] = {
    {2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {2.6, 3}, {-0.4, 0},
    {2147483646.5, 2147483646}, {2147483647.4, INT_MAX}, {2147483647.5, INT_MAX},
    {-2147483648.5, INT_MIN}, {1e10, INT_MAX}, {-1e10, INT_MIN},
    {Inf, INT_MAX}, {-Inf, INT_MIN}, {NaN, 0},
  };
  for (const auto& C : Cases)
    EXPECT_EQ(RoundToInt(C.V), C.R) << C.V;
}

TEST(NumText, ReadOutRounding)
{
  // The value is rounded to a multiple of the decimal step and then written by the rules of
  // FloatToStr, so 2.5 with two decimals stays "2.5" and gets no padding. Negative decimals round
  // before the point: 1234.5678 with -2 is 12.345678 hundreds, which gives 1200.
  const TFixedCase Cases[] = {
    {2.5, 0, "2"},
    {3.5, 0, "4"},
    {2.5, 2, "2.5"},
    {2.5, 1, "2.5"},
    {3.0, 2, "3"},
    {0.125, 2, "0.12"},  // halves to even, unlike FormatF
    {0.375, 2, "0.38"},
    {2.675, 2, "2.68"},  // 2.67499... / 0.01 is 267.5 in double: a half, to even
    {-0.001, 2, "0"},
    {M_PI, 4, "3.1416"},
    {1234.5678, -2, "1200"},
    {1e300, 20, "1E300"},  // already whole at that precision
    {0.1f, 2, "0.1"},
    {1, 1000, "1"},  // decimals bounded: no overflow
    {1, -1000, "0"},
    {NaN, 2, "NAN"},
    {Inf, 2, "INF"},
  };
  for (const auto& C : Cases)
    EXPECT_EQ(FloatToStrRounded(C.V, C.Decimals), QString::fromLatin1(C.Text)) << C.V << " to " << C.Decimals;
  // The same rounding, with the number itself as the result.
  EXPECT_EQ(RoundToDecimals(2.5, 0), 2);
  EXPECT_EQ(RoundToDecimals(0.5, 2), 0.5);
}

TEST(NumText, StrToFloat)
{
  CheckStrToFloat();
}

TEST(NumText, WrittenFloatsReadBack)
{
  CheckRoundTrip();
}

TEST(NumText, StrToInt)
{
  // Leading spaces are accepted but trailing ones are not, unlike in StrToFloat. Numbers beyond
  // the int range are refused rather than cut to its limits.
  const TReadCase<int> Cases[] = {
    {"0", true, 0},
    {"42", true, 42},
    {"-42", true, -42},
    {"+42", true, 42},
    {"  42", true, 42},
    {"007", true, 7},
    {"-0", true, 0},
    {"2147483647", true, INT_MAX},
    {"-2147483648", true, INT_MIN},
    {"-16777211", true, -16777211},
    {"2147483648", false, 0},
    {"-2147483649", false, 0},
    {"99999999999999999999999", false, 0},
    {"42 ", false, 0},  // trailing blanks are refused
    {"", false, 0},
    {" ", false, 0},
    {"-", false, 0},
    {"- 1", false, 0},
    {"+-1", false, 0},
    {"4.2", false, 0},
    {"1e3", false, 0},
    {"1,000", false, 0},
    {"12-", false, 0},
    {"0x10", false, 0},
    {"$10", false, 0},
    {"\t42", false, 0},
  };
  CheckReads(Cases, StrToInt);
  EXPECT_EQ(StrToIntDef(QStringLiteral("x"), -1), -1);
  EXPECT_EQ(StrToIntDef(QStringLiteral("12"), -1), 12);
  int V = 42;
  EXPECT_FALSE(StrToInt(QStringLiteral("٣"), V));  // a digit, but not ASCII
}

TEST(NumText, CP936)
{
  // Both directions are checked from the same pair of text and bytes. The length is counted in
  // bytes, so the two characters of the first Chinese entry count as 4.
  const struct {
    const char16_t* Text;
    QByteArray Bytes;
  } Cases[] = {
    {u"", ""},
    {u"abc", "abc"},
    {u"中文", "\xD6\xD0\xCE\xC4"},
    {u"€", "\x80"},  // the one non-ASCII single byte
    {u"αβγθφω", "\xA6\xC1\xA6\xC2\xA6\xC3\xA6\xC8\xA6\xD5\xA6\xD8"},
    {u"≤∞°π", "\xA1\xDC\xA1\xDE\xA1\xE3\xA6\xD0"},
    {u"·—", "\xA1\xA4\xA1\xAA"},  // where code page 936 and GB2312 differ
    {u"é", "\xA8\xA6"},
  };
  for (const auto& C : Cases) {
    const QString Text = QString::fromUtf16(C.Text);
    EXPECT_EQ(ToCP936(Text), C.Bytes) << Text.toStdString();
    EXPECT_EQ(FromCP936(C.Bytes), Text) << Text.toStdString();
    EXPECT_EQ(CP936Length(Text), C.Bytes.size()) << Text.toStdString();
  }
}

TEST(NumText, CP936Unrepresentable)
{
  // The emoji takes two UTF-16 units but is one character, so it gives one question mark and not
  // two.
  EXPECT_EQ(ToCP936(QString::fromUtf16(u"a😀b")), "a?b");
  EXPECT_EQ(ToCP936(QString::fromUtf16(u"中한文")), "\xD6\xD0?\xCE\xC4");
  EXPECT_EQ(ToCP936(QString(QChar(0xD800)) + "x"), "?x");  // a lone surrogate
  EXPECT_EQ(CP936Length(QString::fromUtf16(u"😀")), 1);

  const QString Bad(QChar(0xFFFD));
  // The literal is split because "b" is a hex digit and would otherwise be read as part of the
  // escape.
  EXPECT_EQ(FromCP936("a\xFF" "b"), "a" + Bad + "b");
  EXPECT_EQ(FromCP936("a\xD6"), "a" + Bad);  // cut-off pair
  // 0x20 cannot follow a lead byte. Only the lead byte is replaced; the space is kept and the next
  // pair is decoded normally.
  EXPECT_EQ(FromCP936("\x81\x20\xD6\xD0"), Bad + " " + QString::fromUtf16(u"中"));
}

TEST(NumText, CP936LengthDecidesTheHundredByteRule)
{
  const QString Fifty(50, QChar(0x4E2D));  // 中
  // Fifty characters of two bytes come to exactly 100, and one more letter makes 101. Counting
  // characters would give 50 and 51.
  EXPECT_EQ(CP936Length(Fifty), 100);
  EXPECT_EQ(CP936Length(Fifty + "a"), 101);
  EXPECT_EQ(CP936Length(QString(100, 'a')), 100);
  const QString Long = QString(5000, QChar(0x6587)) + "x";  // beyond one conversion buffer
  // 5000 characters of two bytes and one single byte make 10001. Converting there and back shows
  // that no pair is lost where a buffer ends.
  EXPECT_EQ(CP936Length(Long), 10001);
  EXPECT_EQ(FromCP936(ToCP936(Long)), Long);
}

// ---- The same under a locale that writes "1,5"

namespace {

// Makes the C library and Qt use German number conventions; if de_DE is not installed it is
// generated once into the test output folder (no root needed). Answers why when it cannot.
class TCommaLocale : public testing::Test {
protected:
  void SetUp() override
  {
    // Calling setlocale with a null pointer only asks for the current setting. The answer is
    // copied because later calls may overwrite the C library's string. Both settings are saved
    // before the test can be skipped, since TearDown runs then as well.
    SavedC = std::setlocale(LC_ALL, nullptr);
    SavedQt = QLocale();
    std::string Why;
    if (!Use(Why))
      GTEST_SKIP() << "No locale with a decimal comma: " << Why;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Proves that both libraries really use a comma now; otherwise the test could pass without
    // testing anything.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    ASSERT_EQ(QLocale().decimalPoint(), ",");
  }

  void TearDown() override
  {
    std::setlocale(LC_ALL, SavedC.c_str());
    QLocale::setDefault(SavedQt);
  }

private:
  // Tries two spellings of the same locale. A failed attempt leaves the current locale as it was.
  static bool TrySet()
  {
    return std::setlocale(LC_ALL, "de_DE.UTF-8") || std::setlocale(LC_ALL, "de_DE.utf8");
  }

  // Switches the C library to the German locale, preferring an installed one, then one built by an
  // earlier run, then a new build. On failure Why holds the reason for the skip message.
  static bool Use(std::string& Why)
  {
    if (TrySet())
      return true;
    const QString Root = QStringLiteral(VEXLOR_TEST_OUTPUT_DIR "/locale");
    const QString Target = Root + "/de_DE.UTF-8";
    // The LC_NUMERIC entry marks a finished build in the target folder.
    if (!QFileInfo::exists(Target + "/LC_NUMERIC")) {
      const QString Localedef = QStandardPaths::findExecutable("localedef");
      if (Localedef.isEmpty()) {
        Why = "de_DE.UTF-8 is not installed and localedef is missing";
        return false;
      }
      // Built beside the target and moved into place, so parallel runs do not meet.
      const QString Part = Root + "/part-" + QString::number(QCoreApplication::applicationPid());
      // The process id in the name gives each running test program a folder of its own to build
      // in.
      QDir().mkpath(Part);
      QProcess::execute(Localedef, {"-i", "de_DE", "-f", "UTF-8", Part + "/de_DE.UTF-8"});
      // If another process has put its build there first, this rename fails and that build is
      // used. The outcome of building and moving is judged only by the TrySet below.
      QDir().rename(Part + "/de_DE.UTF-8", Target);
      QDir(Part).removeRecursively();
    }
    // The C library looks in LOCPATH while loading a locale. It is needed for this one call and
    // removed straight after, so child processes do not inherit it.
    setenv("LOCPATH", Root.toLocal8Bit().constData(), 1);
    const bool Ok = TrySet();
    unsetenv("LOCPATH");
    if (!Ok)
      Why = "de_DE.UTF-8 is not installed and could not be generated (install the locales package)";
    return Ok;
  }

  std::string SavedC;
  QLocale SavedQt;
};

}  // namespace

TEST_F(TCommaLocale, NumbersKeepThePoint)
{
  // Uses the same tables as the ordinary tests, with not one expected text changed.
  CheckAll();
  CheckRoundTrip();
  double V = 0;
  // Even where the locale writes a comma, a comma is refused and the point is read.
  EXPECT_FALSE(StrToFloat(QStringLiteral("1,5"), V));
  EXPECT_TRUE(StrToFloat(QStringLiteral("1.5"), V));
  EXPECT_EQ(V, 1.5);
}
