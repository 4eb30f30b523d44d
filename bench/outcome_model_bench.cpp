// The outcome models on one core. Targets: Prepare and the shares of a mode for n = 255, t = 127
// under 0.5 s; a curve of 200 error probabilities of the binomial mode for n = 255, t = 16, as a
// window draws it; the erasure model's Prepare and modes; the burst channel's count and shares.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "Binomial.h"
#include "CountDistribution.h"
#include "ErasureModel.h"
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

// The erasure model: Prepare for the code (every punctured code f = 0..2t), then the shares of the
// random erasure mode at p = 0.01, pe = 0.01 and of fixed counts (w, f) = (t / 2, t).
void BM_ErasurePrepareAndModes(benchmark::State& state) {
  const auto model = std::make_unique<TErasureModel>();
  const int n = static_cast<int>(state.range(0)), t = static_cast<int>(state.range(1));
  const Real x = ByteErrorProb(0.01L);
  for (auto _ : state) {
    if (!model->Prepare(n, t)) state.SkipWithError("invalid code");
    benchmark::DoNotOptimize(model->ForMode(6, 0, 0, x, 0.01L));
    benchmark::DoNotOptimize(model->ForMode(5, t / 2, t, 0, 0));
  }
}
BENCHMARK(BM_ErasurePrepareAndModes)
    ->ArgNames({"n", "t"})
    ->Args({255, 16})
    ->Args({255, 73})
    ->Args({255, 127})
    ->Unit(benchmark::kMillisecond);

// The random erasure mode at one point of a curve, the model prepared (n = 255 and t).
void BM_ErasureRandomMode(benchmark::State& state) {
  const auto model = std::make_unique<TErasureModel>();
  const int t = static_cast<int>(state.range(0));
  if (!model->Prepare(255, t)) state.SkipWithError("invalid code");
  const Real x = ByteErrorProb(0.01L);
  for (auto _ : state)
    benchmark::DoNotOptimize(model->ForMode(6, 0, 0, x, 0.01L));
}
BENCHMARK(BM_ErasureRandomMode)->ArgName("t")->Arg(16)->Arg(127)->Unit(benchmark::kMicrosecond);

// The burst channel's count distribution for n = 255 at interleaving depth I, and mode 7's shares
// over it, the model prepared for t = 16.
void BM_BurstCountAndShares(benchmark::State& state) {
  const auto model = std::make_unique<TOutcomeModel>();
  if (!model->Prepare(255, 16)) state.SkipWithError("invalid code");
  const TBurstParams params{1e-3L, 0.05L, 1e-4L, 0.3L, static_cast<int>(state.range(0))};
  for (auto _ : state)
    benchmark::DoNotOptimize(MixOverCount(*model, TCountDistribution::Burst(255, params)));
}
BENCHMARK(BM_BurstCountAndShares)->ArgName("I")->Arg(1)->Arg(255)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
