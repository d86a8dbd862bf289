// Fuzz target: any formula text and values of up to two variables through both roads. The
// sampled program, wherever it answers, must give bit for bit what the text road gives (the
// value texts put in, then EvalFormula): the same success, the same single, the same draws
// from the generator.
//
// Input: one byte (its lowest bit: one or two variables), four bytes per variable (the
// single's bits, any: NaN, infinities, subnormals), then the formula, where "@" is the place
// of variable 0 and, with two variables, "#" that of variable 1.
#include "eval/Eval.h"
#include "eval/SampledFormula.h"
#include "model/NumText.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The value text the formula machinery puts in for V.
std::string ValueText(float V)
{
  const std::string S = FloatToStr(V).toStdString();
  return S.front() == '-' ? '(' + S + ')' : S;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
  if (Size < 1)
    return 0;
  const int Count = (Data[0] & 1) + 1;
  if (Size < 1 + 4 * static_cast<std::size_t>(Count))
    return 0;
  float Values[2] = {};
  std::memcpy(Values, Data + 1, 4 * static_cast<std::size_t>(Count));
  const char* Text = reinterpret_cast<const char*>(Data + 1 + 4 * Count);
  const std::size_t Length = Size - 1 - 4 * static_cast<std::size_t>(Count);

  std::vector<std::string> Pieces(1);
  std::vector<int> Variables;
  std::string Joined;
  for (std::size_t I = 0; I < Length; ++I) {
    const int Variable = Text[I] == '@' ? 0 : Text[I] == '#' && Count == 2 ? 1 : -1;
    if (Variable < 0) {
      Pieces.back() += Text[I];
      Joined += Text[I];
      continue;
    }
    Variables.push_back(Variable);
    Pieces.emplace_back();
    Joined += ValueText(Values[Variable]);
  }

  TSampledFormula Program;
  Program.Build(Pieces, Variables);
  std::srand(1);
  bool Success = false;
  float Result = -1;
  if (!Program.Evaluate(Values, Success, Result))
    return 0;  // the text road answers these values itself
  const int ProgramDraw = std::rand();

  std::srand(1);
  float Expected = -1;
  const bool ExpectedSuccess = EvalFormula(Joined, Expected);
  if (Success != ExpectedSuccess || std::bit_cast<std::uint32_t>(Result) != std::bit_cast<std::uint32_t>(Expected) ||
      ProgramDraw != std::rand())
    __builtin_trap();
  return 0;
}
