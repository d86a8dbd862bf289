// Numbers and text as documents, formulas and read-outs spell them.
//
// Every number is written and read with "." as the decimal point whatever the locale; nothing
// here goes through printf, strtod or a QLocale. Documents are code page 936 bytes.
#pragma once

#include <QByteArray>
#include <QString>

// ---- Writing numbers

// The general float text of documents and formulas. The value is rounded to 15 significant
// digits, halves away from zero (2.384185791015625E-7 gives 2.38418579101563E-7), and trailing
// zeros are dropped. Fixed notation when 0.00001 <= |rounded value| < 1E15 (0.1, 0.00001,
// 3.14159265358979, 999999999999999), exponent form otherwise: the digits with a point after the
// first, "E", "-" for a negative exponent only, no leading zeros (1E-7, -2.5E-10, 1.5E20, 1E15).
// Zero, also -0, gives "0"; NaN gives "NAN", the infinities "INF" and "-INF" (not readable by
// StrToFloat, so they must be kept out of documents by the caller).
// A float argument is widened first: FloatToStr(0.1f) is "0.100000001490116". Every float, and
// every double up to 1.79769313486231E308, reads back through StrToFloat; the few doubles above
// that round to a text beyond the double range.
QString FloatToStr(double V);

// The "%.Nf" form ("%f" is Decimals 2): fixed notation with exactly Decimals digits after the
// point (no point for 0), the exact value rounded halves away from zero (0.125 gives "0.13",
// 2.675, stored as 2.67499..., gives "2.67"). Decimals is clamped to 0..18. A result that reads
// as zero has no sign ("0.00" for -0.001). NaN and the infinities as in FloatToStr.
QString FormatF(double V, int Decimals = 2);

// The "%d" form.
QString FormatD(long long V);

// ---- Rounding

// Nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
// NaN and the infinities come back unchanged.
double RoundHalfEven(double V);

// RoundHalfEven as an int. NaN gives 0; values beyond the int range, the infinities included,
// give INT_MIN or INT_MAX.
int RoundToInt(double V);

// V rounded to Decimals digits after the point, halves to even: RoundHalfEven(V / 10^-Decimals)
// times 10^-Decimals in double (a negative Decimals rounds to tens, hundreds, ...). The quotient
// is rounded to double first, so 2.675 (stored as 2.67499...) gives 2.68 and 0.125 gives 0.12.
// Decimals is clamped to -308..308; a V that is already whole at that precision, NaN and the
// infinities come back unchanged.
double RoundToDecimals(double V, int Decimals);

// The read-out text: FloatToStr(RoundToDecimals(V, Decimals)), so 2.50 reads "2.5" and 3.00 "3".
QString FloatToStrRounded(double V, int Decimals);

// ---- Reading numbers (V is left unchanged when the text is refused)

// Accepts optional blanks (spaces), an optional sign, digits with at most one point (".5" and
// "5." count), an optional exponent ("E" or "e", an optional sign, digits) and optional blanks.
// Refuses everything else: commas, thousands separators, other white space, hexadecimal,
// "INF" and "NAN", and values beyond the double range. A value too small for a double reads as 0.
bool StrToFloat(const QString& S, double& V);
double StrToFloatDef(const QString& S, double Default);

// Accepts optional leading blanks (spaces), an optional sign and decimal digits, in the int
// range. Refuses everything else, trailing blanks included.
bool StrToInt(const QString& S, int& V);
int StrToIntDef(const QString& S, int Default);
// The message for a typed text that is not an integer.
QString NotAnIntegerText(const QString& Typed);

// ---- Code page 936

// Code page 936 is GBK with the euro sign at 0x80; documents that declare "GB2312" are read
// with it, as it is a superset. A character code page 936 lacks is written as "?".
QByteArray ToCP936(const QString& S);

// A byte sequence that is not code page 936 (an undefined or cut-off pair) reads as U+FFFD.
QString FromCP936(const QByteArray& B);

// The length of ToCP936(S) in bytes: ASCII counts one, a Chinese character two.
int CP936Length(const QString& S);
