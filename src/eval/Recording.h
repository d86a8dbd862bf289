// The program a parse writes while Teval::Recording is set. Only the evaluator and
// TSampledFormula, which compiles and runs such programs, include this header.
//
// A program is the formula in postfix order, the order in which the parser computes: a step's
// operands are on the stack before it. Values between steps are doubles, as in the parser.
#pragma once

#include <cstddef>
#include <vector>

enum class TOpCode : unsigned char {
  Constant,  // push Constant
  Slot,      // push the number of variable Index's value text
  Negate,    // the unary minus of a signed factor
  Add, Subtract, Multiply, Divide,  // in long double, rounded to double
  Power,     // Teval::PowerValue
  Function,  // Teval::FunctionValue of name Index
  Drop,      // the factor read after PI, E or X
};

struct TOp {
  TOpCode Code;
  unsigned char Index;
  double Constant;
};

// The characters of a variable's number in a text: [Start, End).
struct TSlotSpan {
  std::size_t Start;
  std::size_t End;
  int Variable;
};

struct TRecording {
  // Given in the text handed to EvalFormula; the parse moves them into its normalised text.
  std::vector<TSlotSpan> Slots;
  std::vector<TOp> Ops;
  // A syntax error was found: nothing computed after it can show (no function, no power), so
  // the program ends there.
  bool Stopped = false;
  // A number run took in part of a slot's characters (a digit before it, an exponent after it):
  // its value depends on the value text, not only on the slot's number.
  bool Straddles = false;

  void Emit(TOpCode Code, unsigned char Index = 0, double Constant = 0)
  {
    if (!Stopped)
      Ops.push_back({Code, Index, Constant});
  }
  // The variable whose slot is exactly [Start, End); -1 when the run touches no slot (and
  // Straddles set when it touches one in part).
  int SlotOf(std::size_t Start, std::size_t End)
  {
    for (const TSlotSpan& Slot : Slots) {
      if (Slot.Start == Start && Slot.End == End)
        return Slot.Variable;
      if (Start < Slot.End && Slot.Start < End)
        Straddles = true;
    }
    return -1;
  }
};
