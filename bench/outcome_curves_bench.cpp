// The curves window's computation for n = 255, t = 16 over 200 values of p from 1E-6 to 0,5: the
// whole curve as the window's worker makes it (the model prepared, then the table), and the table
// alone from a prepared model, which is what the window redoes when only the p range changes.
#include <benchmark/benchmark.h>

#include <memory>

#include "OutcomeCurves.h"

namespace {

const std::vector<Real> kGrid = km::LogSpacedGrid(1e-6L, 0.5L, 200);

void BM_WholeCurve(benchmark::State& state) {
  for (auto _ : state) {
    const auto model = std::make_unique<TOutcomeModel>();
    model->Prepare(255, 16);
    benchmark::DoNotOptimize(km::ComputeCurveTable(*model, kGrid));
    benchmark::DoNotOptimize(km::DecoderErrorView(*model));
  }
}
BENCHMARK(BM_WholeCurve)->Unit(benchmark::kMillisecond);

void BM_CurveTableOfAPreparedModel(benchmark::State& state) {
  const auto model = std::make_unique<TOutcomeModel>();
  model->Prepare(255, 16);
  for (auto _ : state)
    benchmark::DoNotOptimize(km::ComputeCurveTable(*model, kGrid));
}
BENCHMARK(BM_CurveTableOfAPreparedModel)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
