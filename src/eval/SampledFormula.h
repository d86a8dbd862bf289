// A formula parsed once and evaluated for many values of its variables: the road of every
// sampler of formulas (explicit, parametric, polar and implicit curves). Samplers reach it
// through TOpenFormula (model/kinds/formulas.h), which also keeps the text road for the formulas
// this cannot take.
//
// The text road of one sample puts each variable's value text between the pieces of the
// formula and hands the result to EvalFormula. The value text of a single V is the text of the
// formula machinery: V widened to double, 15 significant digits, halves away from zero, trailing
// zeros dropped, exponent form below 0.00001 and from 1E15 ("1E-7", "1.5E20"), "0" for both
// zeros, "(-...)" when negative. Evaluate gives, bit for bit, that road's success flag and
// value, without writing or parsing any text: the number the value text would read as goes
// straight into the slots of a program that the parser wrote once while reading the formula
// (the same steps in long double rounded to double, the same error rules, RANDOM drawing from
// the same generator in the same order, the same 7-decimal round trip into a single).
//
// The three forms of value text (fixed, exponent form, negative in parentheses) can meet the
// pieces around them differently, so there is one program per form of each variable, all
// made by Build. Where a value's characters would join the text next to it into one number
// (a digit or an "E" right before or after the slot), its value depends on more than the number
// and no program stands for that form; Evaluate then says so and the caller takes the text
// road for that sample. It does the same for a value that is not finite.
//
// Not here: finding the variables in a formula and the implicit multiplication signs
// (TDCaculate's text machinery), the sample positions (the samplers).
#pragma once

#include "eval/Recording.h"

#include <string>
#include <vector>

class TSampledFormula {
public:
  // At most this many variables; each one triples the programs Build makes.
  static constexpr int MaxVariables = 4;

  // The formula as text pieces and the variable (0 .. MaxVariables-1) whose value goes after
  // each piece but the last: Pieces[0], value of Variables[0], Pieces[1], ... Variables has one
  // entry less than Pieces. Parses the formula once per combination of forms; allocates.
  void Build(const std::vector<std::string>& Pieces, const std::vector<int>& Variables);

  // For the values of variables 0, 1, ...: true with EvalFormula's result and value; false when
  // the text road must answer these values. Allocates nothing.
  bool Evaluate(const float* Values, bool& Success, float& Result);
  bool Evaluate(float Value, bool& Success, float& Result) { return Evaluate(&Value, Success, Result); }

  // Whether some form of value text makes the text road answer (tests and benchmarks).
  bool TakesTextRoadSometimes() const;

  // The forms of value text.
  enum TForm : unsigned char { Fixed, Exponent, Negative, NotFinite };
  // The form of V's value text and the number its digits read as (the magnitude: "(-2.5)" reads
  // 2.5). NotFinite leaves Number alone.
  static TForm ValueNumber(float V, double& Number);
  // SingleOfResult, without text for every value below 9E8 in magnitude.
  static bool RoundTripSingle(double Value, float& Single);

private:
  struct TProgram {
    std::vector<TOp> Ops;
    bool TextRoad = false;     // a slot's characters join the text around them
    bool SyntaxError = false;  // the formula ends in a syntax error after Ops
  };
  void Compile(const std::vector<std::string>& Pieces, const std::vector<int>& Variables, int Combination,
               TProgram& Program);

  int VariableCount = 0;
  std::vector<TProgram> Programs;  // by combination: sum of form(v) * 3^v
  std::vector<double> Stack;       // room for the deepest program
};
