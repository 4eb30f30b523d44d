// The curves window's computation for n = 255, t = 16 over 200 values of p from 1E-6 to 0,5: the
// whole curve as the window's worker makes it (the model prepared, then the table), and the table
// alone from a prepared model, which is what the window redoes when only the p range changes; then
// whole sets of the other channels and several sets over Eb/N0, as the window recomputes them.
#include <benchmark/benchmark.h>

#include <memory>

#include "CurveSets.h"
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

km::TCurveSet Code(int n, int t) {
  km::TCurveSet set;
  set.FrameLen = n;
  set.Capacity = t;
  return set;
}

// RS(255,223) with erasures at pe = 0,01: the errors-and-erasures model prepared, then 200 rows.
void BM_ErasureSet(benchmark::State& state) {
  km::TCurveSet set = Code(255, 16);
  set.Channel = km::TCurveChannel::Erasure;
  set.ErasureProb = 0.01L;
  for (auto _ : state)
    benchmark::DoNotOptimize(km::ComputeCurveSet(set, kGrid));
}
BENCHMARK(BM_ErasureSet)->Unit(benchmark::kMillisecond);

// RS(255,223) on the burst channel behind a depth of 8: the chain's count distribution at each of
// the 200 values of p.
void BM_BurstSet(benchmark::State& state) {
  km::TCurveSet set = Code(255, 16);
  set.Channel = km::TCurveChannel::Burst;
  set.Burst = {3e-4L, 0.1L, 0.5L, 8};
  for (auto _ : state)
    benchmark::DoNotOptimize(km::ComputeCurveSet(set, kGrid));
}
BENCHMARK(BM_BurstSet)->Unit(benchmark::kMillisecond);

// The README's chart: RS(255,223), RS(255,239) and RS(204,188) over Eb/N0 from 4 to 8 dB.
void BM_ThreeCodesOverEbN0(benchmark::State& state) {
  const std::vector<Real> dB = km::AxisGrid(km::TCurveAxis::EbN0, 4, 8, 200);
  for (auto _ : state)
    for (const km::TCurveSet& set : {Code(255, 16), Code(255, 8), Code(204, 8)})
      benchmark::DoNotOptimize(
          km::ComputeCurveSet(set, km::BitErrorsAt(set, km::TCurveAxis::EbN0, dB)));
}
BENCHMARK(BM_ThreeCodesOverEbN0)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
