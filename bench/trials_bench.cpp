// Throughput of the trial generator's frame loop, in frames per second of processor time, on one
// core: the loop as the worker thread runs it, for a few typical parameter sets.
#include <benchmark/benchmark.h>

#include <memory>

#include "TrialLoop.h"

namespace {

void BM_TrialLoop(benchmark::State& state) {
  TTrialParameters params;
  params.TrialFrameLen = static_cast<int>(state.range(0));
  params.TrialCapacity = static_cast<int>(state.range(1));
  params.TrialMode = static_cast<int>(state.range(2));
  params.TrialDistortCount = static_cast<int>(state.range(3));
  params.TrialBitErrorProb = 0.01L;  // binomial mode only
  params.TrialByteErrorProb = ByteErrorProb(params.TrialBitErrorProb);
  params.TrialFrameCount = 20000;
  const auto path = static_cast<km::kernels::KernelPath>(state.range(4));
  if (!km::kernels::Supports(path)) {
    state.SkipWithError("this processor lacks these kernels");
    return;
  }
  auto engine = std::make_unique<TMLXENGINE>(path);
  TRandomSource random(7);
  TBinomRnd binomial(random);
  TTrialStatistics stats;
  const std::atomic<bool> stop{false};
  std::int64_t frames = 0;
  for (auto _ : state) {
    RunTrials(params, stop, stats, *engine, random, &binomial);
    frames += stats.CntFrames;
  }
  state.SetItemsProcessed(frames);
}

}  // namespace

// (n, t, mode, w, kernels: 0 portable, 1 AVX2, 2 GFNI)
BENCHMARK(BM_TrialLoop)
    ->ArgNames({"n", "t", "mode", "w", "path"})
    ->ArgsProduct({{255}, {16}, {1}, {16}, {0, 1, 2}})
    ->ArgsProduct({{255}, {16}, {4}, {0}, {0, 1, 2}})
    ->ArgsProduct({{255}, {1}, {1}, {1}, {0, 1, 2}})
    ->ArgsProduct({{15}, {2}, {1}, {2}, {0, 1, 2}})
    ->ArgsProduct({{3}, {1}, {1}, {1}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
