// Fuzz target for the expression evaluator: arbitrary bytes as the expression. Every outcome must
// be one of the seven messages, the spaces must be gone from the text, and a value must agree with
// the independent reference evaluator, which must also accept whatever fits the lists.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "CalcUnit.h"
#include "FaultNotifier.h"
#include "ReferenceCalc.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static auto calc = std::make_unique<TGFCalc>();
  static const km::ScopedFaultHandler quiet([](std::string_view, std::string_view) {});
  namespace m = km::messages;

  const std::string input(reinterpret_cast<const char*>(data), size);
  std::string expression = input;
  std::uint8_t value = 0xA5;
  std::string msg = "stale";
  calc->Evaluate(expression, value, msg);

  std::string stripped = input;
  std::erase(stripped, ' ');
  Require(expression == stripped);
  Require(msg == m::kCalcDone || msg == m::kCalcSyntax || msg == m::kCalcBadOperand ||
          msg == m::kCalcBrackets || msg == m::kCalcBufferOverflow ||
          msg == m::kCalcStackOverflow || msg == m::kCalcDivideByZero);
  Require(msg == m::kCalcDone || value == 0xA5);

  const ReferenceCalc::Outcome expected = ReferenceCalc::Evaluate(input);
  if (msg == m::kCalcDone) {
    Require(expected.kind == ReferenceCalc::kValue && expected.value == value);
  }
  if (msg == m::kCalcDivideByZero) Require(expected.kind == ReferenceCalc::kDivByZero);
  if (expected.kind != ReferenceCalc::kInvalid && expected.tokens < TGFCalc::kListSize) {
    Require(msg == (expected.kind == ReferenceCalc::kValue ? m::kCalcDone : m::kCalcDivideByZero));
  }
  return 0;
}
