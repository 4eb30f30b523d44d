// Encode and decode speed of the codec engine for the shapes the workbench and the trials use.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "RSEngine.h"

namespace {

struct Shape {
  int n, check, errors;
};

// A set of frames distorted in `errors` distinct positions, cycled through so that the branch
// predictor cannot learn one frame.
struct Workload {
  std::unique_ptr<TMLXENGINE> engine = std::make_unique<TMLXENGINE>();
  std::vector<TFrameBytes> received;
  TInfoBlock info{};
  std::string msg;

  explicit Workload(const Shape& s) {
    std::mt19937 rng(12345);
    for (int i = 0; i < s.n - s.check; ++i)
      info[i] = static_cast<std::uint8_t>(rng());
    TFrameBytes sent{};
    engine->Encode(s.n - s.check, info, s.check, sent, 1, msg);
    for (int f = 0; f < 64; ++f) {
      TFrameBytes frame = sent;
      std::vector<int> pos(s.n);
      for (int i = 0; i < s.n; ++i)
        pos[i] = i;
      std::shuffle(pos.begin(), pos.end(), rng);
      for (int e = 0; e < s.errors; ++e)
        frame[pos[e]] ^= static_cast<std::uint8_t>(1 + rng() % 255);
      received.push_back(frame);
    }
  }
};

void BM_Encode(benchmark::State& state) {
  const Shape s{static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), 0};
  Workload w(s);
  TFrameBytes frame{};
  for (auto _ : state) {
    w.engine->Encode(s.n - s.check, w.info, s.check, frame, 1, w.msg);
    benchmark::DoNotOptimize(frame);
  }
}

void BM_Decode(benchmark::State& state) {
  const Shape s{static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                static_cast<int>(state.range(2))};
  Workload w(s);
  TFrameBytes frame, errVec;
  std::size_t i = 0;
  int status = 0;
  for (auto _ : state) {
    frame = w.received[i++ & 63];
    status = w.engine->Decode(s.n, frame, s.check, errVec, 1, w.msg);
    benchmark::DoNotOptimize(frame);
    benchmark::DoNotOptimize(errVec);
  }
  if (status != (s.errors ? 200 : 203)) state.SkipWithError("unexpected decoder status");
}

}  // namespace

BENCHMARK(BM_Encode)->ArgNames({"n", "2t"})->Args({255, 32})->Args({255, 16})->Args({15, 4});
BENCHMARK(BM_Decode)
    ->ArgNames({"n", "2t", "errors"})
    ->Args({255, 32, 0})
    ->Args({255, 32, 16})
    ->Args({255, 16, 8})
    ->Args({15, 4, 2});

BENCHMARK_MAIN();
