// How long "which code is this?" takes for one frame of 255 bytes: a codeword (the roots alone
// answer), a codeword with two errors and random bytes (both also run the trial decodings).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "BlockCodec.h"
#include "Identify.h"

namespace {

// A codeword of RS(255,223) over 0x11D with b = 1: what the search costs does not depend on the
// code, and the default field is the one every engine has.
std::vector<std::uint8_t> Codeword() {
  km::codes::TCodeParameters code;
  code.N = 255;
  code.K = 223;
  km::codes::TBlockCodec codec(code);
  std::mt19937 rng(1);
  std::vector<std::uint8_t> info(code.K);
  for (auto& byte : info)
    byte = static_cast<std::uint8_t>(rng());
  std::vector<std::uint8_t> frame(code.N);
  codec.Encode(info, frame);
  return frame;
}

void Identify(benchmark::State& state, std::vector<std::uint8_t> frame) {
  const std::vector<std::vector<std::uint8_t>> frames{std::move(frame)};
  for (auto _ : state)
    benchmark::DoNotOptimize(km::codes::IdentifyCode(frames));
}

void BM_IdentifyCodeword(benchmark::State& state) {
  Identify(state, Codeword());
}
BENCHMARK(BM_IdentifyCodeword)->Unit(benchmark::kMillisecond);

void BM_IdentifyTwoErrors(benchmark::State& state) {
  std::vector<std::uint8_t> frame = Codeword();
  frame[3] ^= 0x5A;
  frame[100] ^= 0x01;
  Identify(state, frame);
}
BENCHMARK(BM_IdentifyTwoErrors)->Unit(benchmark::kMillisecond);

void BM_IdentifyRandomBytes(benchmark::State& state) {
  std::mt19937 rng(3);
  std::vector<std::uint8_t> frame(255);
  for (auto& byte : frame)
    byte = static_cast<std::uint8_t>(rng());
  Identify(state, frame);
}
BENCHMARK(BM_IdentifyRandomBytes)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
