// The outcome model on one core. Targets: Prepare and the shares of a mode for n = 255, t = 127
// under 0.5 s; a curve of 200 error probabilities of the binomial mode for n = 255, t = 16, as a
// window draws it.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "Binomial.h"
#include "OutcomeModel.h"

namespace {

// Prepare for the code, then all the shares of the mode given by the benchmark's arguments
// (n, t, mode, w; mode 4 at p = 0.01).
void BM_PrepareAndMode(benchmark::State& state) {
  const auto model = std::make_unique<TOutcomeModel>();
  const int n = static_cast<int>(state.range(0)), t = static_cast<int>(state.range(1));
  const int mode = static_cast<int>(state.range(2)), w = static_cast<int>(state.range(3));
  const Real q = ByteErrorProb(0.01L);
  for (auto _ : state) {
    if (!model->Prepare(n, t)) state.SkipWithError("invalid code");
    benchmark::DoNotOptimize(model->ForMode(mode, w, q));
  }
}
BENCHMARK(BM_PrepareAndMode)
    ->ArgNames({"n", "t", "mode", "w"})
    ->Args({255, 127, 1, 200})
    ->Args({255, 127, 2, 255})
    ->Args({255, 127, 3, 0})
    ->Args({255, 127, 4, 0})
    ->Args({255, 73, 4, 0})
    ->Args({255, 16, 4, 0})
    ->Unit(benchmark::kMillisecond);

// One Prepare and the binomial mode at 200 values of p, log-spaced from 1e-6 to 0.5.
void BM_BinomialCurve(benchmark::State& state) {
  const auto model = std::make_unique<TOutcomeModel>();
  constexpr int kPoints = 200;
  for (auto _ : state) {
    if (!model->Prepare(255, 16)) state.SkipWithError("invalid code");
    for (int i = 0; i < kPoints; ++i) {
      const Real p = 1e-6L * powl(0.5L / 1e-6L, static_cast<Real>(i) / (kPoints - 1));
      benchmark::DoNotOptimize(model->ForMode(4, 0, ByteErrorProb(p)));
    }
  }
}
BENCHMARK(BM_BinomialCurve)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
