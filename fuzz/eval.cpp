// Fuzz target: any bytes as a formula text. Every call must answer a finite value, and 0
// whenever it reports a failure.
#include "eval/Eval.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
  const std::string_view Text(reinterpret_cast<const char*>(Data), Size);
  float Value = -1;
  const bool Ok = EvalFormula(Text, Value);
  if (!std::isfinite(Value) || (!Ok && Value != 0))
    __builtin_trap();
  return 0;
}
