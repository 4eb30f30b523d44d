// The probability calculator's heaviest run (n = 255, t = 73, p = 0.5): the six binomial values,
// masking and adjacent correction. Target: at most 0.2 s on one core. And the binomial tail that
// judges the statistics window's counters.
#include <benchmark/benchmark.h>

#include <memory>

#include "Binomial.h"
#include "BinomialTail.h"

namespace {

void CalculatorRun(benchmark::State& state, const TFrameSpaceMath& math, int n, int t, Real p) {
  for (auto _ : state) {
    const Real x = ByteErrorProb(p);
    benchmark::DoNotOptimize(math.BinomRangeProb(n, 1, n, x));
    benchmark::DoNotOptimize(math.BinomProb(n, 0, x));
    benchmark::DoNotOptimize(math.BinomRangeProb(n, 1, t, x));
    benchmark::DoNotOptimize(math.BinomRangeProb(n, 0, t, x));
    benchmark::DoNotOptimize(math.BinomRangeProb(n, t + 1, n, x));
    benchmark::DoNotOptimize(math.BinomRangeProb(n, 2 * t + 1, n, x));
    const Real above = math.BinomRangeProb(n, t + 1, n, x);
    const Real masking = math.MaskingProb(n, t, x);
    const Real adjacent = math.AdjacentProb(n, t, x);
    benchmark::DoNotOptimize((above - masking) - adjacent);
  }
}

void BM_HeaviestRun(benchmark::State& state) {
  const auto math = std::make_unique<TFrameSpaceMath>();
  CalculatorRun(state, *math, 255, 73, 0.5L);
}
BENCHMARK(BM_HeaviestRun)->Unit(benchmark::kMillisecond);

void BM_WorkedRun(benchmark::State& state) {
  const auto math = std::make_unique<TFrameSpaceMath>();
  CalculatorRun(state, *math, 255, 60, 0.001L);
}
BENCHMARK(BM_WorkedRun)->Unit(benchmark::kMillisecond);

// Creating the object builds the coefficient table of 32896 entries.
void BM_CreateMathObject(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(std::make_unique<TFrameSpaceMath>());
}
BENCHMARK(BM_CreateMathObject)->Unit(benchmark::kMicrosecond);

void BM_RandomBinomial(benchmark::State& state) {
  TRandomSource source(1);
  const TBinomRnd rnd(source);
  for (auto _ : state)
    benchmark::DoNotOptimize(rnd.RandomBinomial(255, 0.01L));
}
BENCHMARK(BM_RandomBinomial);

// The tail of one counter, as the statistics window computes it for six counters every 20 ms:
// the longest sum (a variance just below the saddle point's, the count at the mean), the saddle
// point (10^9 frames of share 1/2, 5.2 standard errors out) and a rare counter (one in 10^6
// frames against 0.027). Target: six of the slowest in well under a millisecond.
void BM_BinomialTail(benchmark::State& state, std::uint64_t count, std::uint64_t frames,
                     Real share) {
  for (auto _ : state)
    benchmark::DoNotOptimize(BinomialTwoSidedTail(count, frames, share));
}
BENCHMARK_CAPTURE(BM_BinomialTail, longest_sum, 99999, 199999, 0.5L)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BinomialTail, saddle_point, 500082219, 1000000000, 0.5L)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BinomialTail, rare_counter, 1, 1000000, 2.7e-8L)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
