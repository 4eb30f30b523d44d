// The expression evaluator on a 250-character expression, the longest the calculator window
// takes. Target: at most 20 microseconds an evaluation.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "CalcUnit.h"

namespace {

std::string LongExpression() {
  const std::string piece = "(3*12+33^13)/56+";
  std::string s;
  while (s.size() + piece.size() + 3 <= 250)
    s += piece;
  s += "(7)";
  while (s.size() < 250)
    s.insert(0, " ");
  return s;
}

void BM_Evaluate250(benchmark::State& state) {
  const auto calc = std::make_unique<TGFCalc>();
  const std::string expression = LongExpression();
  std::string text, msg;
  text.reserve(expression.size());
  msg.reserve(64);
  std::uint8_t value = 0;
  for (auto _ : state) {
    text = expression;  // Evaluate strips the spaces of its argument
    calc->Evaluate(text, value, msg);
    benchmark::DoNotOptimize(value);
  }
  if (msg != km::messages::kCalcDone) state.SkipWithError("the expression did not evaluate");
}
BENCHMARK(BM_Evaluate250)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
