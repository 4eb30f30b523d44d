// Frames per second of processor time of the batch decoder, beside the single-frame decoder's on
// the same frames and path: RS(255,223) with 16 errors, RS(255,239) with 8, RS(15,11) with 2, and
// RS(255,223) frames far past the radius.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "BatchDecoder.h"

namespace {

constexpr int kFrames = 256;

// kFrames frames of one codeword, each with `errors` bytes changed (all of them random when
// errors exceeds n), cycled through so that no frame repeats within a batch.
std::vector<TFrameBytes> Received(int n, int check, int errors) {
  TMLXENGINE encoder(km::kernels::KernelPath::kPortable);
  std::mt19937 rng(12345);
  TInfoBlock info{};
  for (int i = 0; i < n - check; ++i)
    info[i] = static_cast<std::uint8_t>(rng());
  TFrameBytes sent{};
  encoder.Encode(n - check, info, check, sent, 1);
  std::vector<TFrameBytes> frames;
  for (int f = 0; f < kFrames; ++f) {
    TFrameBytes frame = sent;
    std::vector<int> pos(n);
    for (int i = 0; i < n; ++i)
      pos[i] = i;
    std::shuffle(pos.begin(), pos.end(), rng);
    for (int e = 0; e < std::min(errors, n); ++e)
      frame[pos[e]] ^= static_cast<std::uint8_t>(1 + rng() % 255);
    frames.push_back(frame);
  }
  return frames;
}

bool Unsupported(benchmark::State& state, km::kernels::KernelPath path) {
  if (km::kernels::Supports(path)) return false;
  state.SkipWithError("this processor lacks these kernels");
  return true;
}

// Arguments: n, 2t, errors, path (0 portable, 1 AVX2, 2 GFNI, 3 AVX-512).
void BM_BatchDecode(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const int check = static_cast<int>(state.range(1));
  const auto path = static_cast<km::kernels::KernelPath>(state.range(3));
  if (Unsupported(state, path)) return;
  const std::vector<TFrameBytes> received = Received(n, check, static_cast<int>(state.range(2)));
  TBatchDecoder decoder(path);
  decoder.SetCode(0x11D, 1, n, check, 1);
  const int lanes = decoder.Capacity();
  std::vector<TFrameBytes> frames(lanes);
  std::vector<TFrameBytes*> pointers;
  for (auto& f : frames)
    pointers.push_back(&f);
  std::vector<int> statuses(lanes);
  std::size_t next = 0;
  for (auto _ : state) {
    for (int l = 0; l < lanes; ++l)
      frames[l] = received[next++ % kFrames];
    decoder.Decode(pointers, statuses);
    benchmark::DoNotOptimize(frames.data());
    benchmark::DoNotOptimize(statuses.data());
  }
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * lanes,
                                                  benchmark::Counter::kIsRate);
}

void BM_SingleDecode(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const int check = static_cast<int>(state.range(1));
  const auto path = static_cast<km::kernels::KernelPath>(state.range(3));
  if (Unsupported(state, path)) return;
  const std::vector<TFrameBytes> received = Received(n, check, static_cast<int>(state.range(2)));
  TMLXENGINE engine(path);
  TFrameBytes frame;
  std::size_t next = 0;
  for (auto _ : state) {
    frame = received[next++ % kFrames];
    benchmark::DoNotOptimize(engine.Decode(n, frame, check, 1));
    benchmark::DoNotOptimize(frame);
  }
  state.counters["frames/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_BatchDecode)
    ->ArgNames({"n", "2t", "errors", "path"})
    ->ArgsProduct({{255}, {32}, {16, 0, 300}, {0, 1, 2, 3}})
    ->ArgsProduct({{255}, {16}, {8}, {0, 1, 2, 3}})
    ->ArgsProduct({{15}, {4}, {2, 0, 20}, {0, 1, 2, 3}});
BENCHMARK(BM_SingleDecode)
    ->ArgNames({"n", "2t", "errors", "path"})
    ->ArgsProduct({{255}, {32}, {16, 0, 300}, {0, 1, 2, 3}})
    ->ArgsProduct({{255}, {16}, {8}, {0, 1, 2, 3}})
    ->ArgsProduct({{15}, {4}, {2, 0, 20}, {0, 1, 2, 3}});

BENCHMARK_MAIN();
