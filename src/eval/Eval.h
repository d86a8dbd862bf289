// The formula evaluator: one plain numeric expression text to one single-precision value.
//
// Callers have already replaced variables, measurement names and the free variable by number
// texts, so a formula holds numbers, the operators + - * / ^, parentheses, the built-in
// function names and the constants PI, E and X (letter case does not matter, blanks are
// dropped, "," reads as "."). Nothing is kept between calls and nothing is taken from the heap
// for a text shorter than TTextBuffer::StackSize characters; a longer one takes a heap copy.
//
// A formula evaluated for many values of a variable is parsed once instead: TSampledFormula
// (eval/SampledFormula.h) runs the program this parser records, with the same answers.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

struct TRecording;

// The one entry point. Answers false, with Value = 0, after a mathematical error (an argument
// outside a function's domain, a negative base raised to a power that has no real value) or a
// result that is not a finite single. A text that is not a well-formed expression answers true
// with Value = 0: callers draw and show it as 0.
bool EvalFormula(std::string_view Text, float& Value);

// EvalFormula's last step: Value written with 7 decimals (two significant digits in exponent
// form from 1E36 on), read back and stored as a single; false when either is not finite.
bool SingleOfResult(double Value, float& Single);

// A character buffer on the stack that moves to the heap only for long texts.
class TTextBuffer {
public:
  static constexpr std::size_t StackSize = 1024;

  TTextBuffer() = default;
  TTextBuffer(const TTextBuffer&) = delete;
  TTextBuffer& operator=(const TTextBuffer&) = delete;

  // Room for Size characters; earlier contents are not kept.
  char* Reserve(std::size_t Size);

private:
  char Stack[StackSize];
  std::string Heap;
};

// The state of one evaluation. Made fresh for every text; not copyable because ValueText and
// Expression view buffers of their own evaluator and of the caller.
class Teval {
public:
  // Factors nested deeper than this (parentheses, function arguments) make a syntax error.
  static constexpr int MaxNesting = 200;
  // Decimals above this are written as this many.
  static constexpr int MaxDecimals = 17;

  // The names a factor may start with, compared in this order by prefix.
  enum TName : unsigned char {
    ArcTan, ArcCot, ArcSin, Round, Trunc, ArcCos, Sqrt, Sqr, Abs, Exp, Sign, Ln, Lg,
    Tan, Csc, Cot, Sec, Cos, Random, PiName, EName, XName, Sin
  };

  Teval();
  Teval(const Teval&) = delete;
  Teval& operator=(const Teval&) = delete;

  // Evaluates Expr and fills Value, ValueText, SyntaxError and MathError. Expr must outlive the
  // evaluator (Expression views it).
  void Evaluate(std::string_view Expr);
  // Normalises, checks and parses Expr; the value, or 0 with SyntaxError set.
  double Parse(std::string_view Expr);

  // Tests on a power's exponent. Int truncates towards zero.
  static bool IsInteger(double X);
  static bool IsEven(double X);
  static bool IsOdd(double X);
  // Some i in 1..100 makes (2i+1)*E even: E is even/odd, a power of a negative base with a
  // positive result.
  static bool HasOddMultipleEven(double E);
  // Some i in 1..100 makes 2i*E odd: E is odd/even, no real power of a negative base.
  static bool HasEvenMultipleOdd(double E);

  // The steps every evaluation takes, shared with TSampledFormula's programs: the function of
  // the name table numbered Name (a TName) and the power Base^Exponent. Either may set MathError
  // and never clears it; a set MathError makes the guarded functions answer their error value.
  static double FunctionValue(int Name, double Argument, bool& MathError);
  static double PowerValue(double Base, double Exponent, bool& MathError);
  // The text of Value that EvalFormula reads back: Decimals digits after the point, exponent
  // form with two significant digits from 1E36 on. Out has room for 64 characters.
  static std::size_t WriteValue(double Value, int Decimals, char* Out);

  int Decimals = 0;               // digits after the point in ValueText
  std::string_view Expression;    // the text last handed to Evaluate
  double Value = 0;               // the last result; 0 after a syntax error
  std::string_view ValueText;     // Value with Decimals digits after the point
  bool SyntaxError = false;
  bool MathError = false;         // stays set until the next Evaluate
  long double X = 0;              // the value of the name X
  // While set, the parse also writes its program there (TSampledFormula's compiler) and RANDOM
  // leaves the program's one generator alone.
  TRecording* Recording = nullptr;

private:
  void Top();
  double Sum();
  double Term();
  double Power();
  double SignedFactor();
  double Factor();
  double Number();
  double Parenthesis();
  double NameOrFunction();
  double Function(TName Name, double Argument);
  int NextChar();
  bool AtOperatorOrClose() const;
  void FailSyntax();
  void WriteValueText();

  const char* Text = nullptr;  // the normalised text
  std::size_t Length = 0;
  std::size_t Pos = 0;         // index of the current character
  int Ch = 0;                  // the current character, or EndMark past the last one
  int Depth = 0;               // factors being read
  TTextBuffer Normalised;
  char ValueChars[64];
};

// EvalFormula on the caller's evaluator, which must be fresh (a recording one, say).
bool EvalFormula(std::string_view Text, float& Value, Teval& Eval);
