// The codec program's decode pipeline: frames read, decoded and their records written, for clean
// RS(255,223) frames and frames with 8 errors, as raw frames and as hex lines. Bytes counted are
// those of the frames received.
#include <benchmark/benchmark.h>

#include <istream>
#include <ostream>
#include <random>
#include <streambuf>
#include <string>
#include <vector>

#include "BlockCodec.h"
#include "CodecOptions.h"
#include "CodecRun.h"
#include "FrameText.h"

namespace {

constexpr int kFrames = 16384;

// Takes every byte written and keeps none, as a fast pipe would.
class TDiscardBuffer : public std::streambuf {
 protected:
  std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
  int_type overflow(int_type c) override { return traits_type::not_eof(c); }
};

// Reads the frames from where they lie, as from a pipe's buffer, without a copy of them all.
class TMemoryBuffer : public std::streambuf {
 public:
  explicit TMemoryBuffer(std::string& data) {
    setg(data.data(), data.data(), data.data() + data.size());
  }
};

std::string ReceivedFrames(const km::codes::TCodeParameters& code, int errors, bool binary) {
  km::codes::TBlockCodec codec(code);
  std::mt19937 random(4321);
  std::vector<std::uint8_t> info(static_cast<std::size_t>(code.K));
  std::vector<std::uint8_t> block(static_cast<std::size_t>(code.N));
  std::string input;
  for (int f = 0; f < kFrames; ++f) {
    for (auto& byte : info)
      byte = static_cast<std::uint8_t>(random());
    codec.Encode(info, block);
    for (int e = 0; e < errors; ++e)
      block[random() % block.size()] ^= static_cast<std::uint8_t>(1 + random() % 255);
    if (binary) {
      input.append(reinterpret_cast<const char*>(block.data()), block.size());
    } else {
      km::codes::AppendFrameLine(input, block);
      input.push_back('\n');
    }
  }
  return input;
}

void DecodePipeline(benchmark::State& state, int errors, bool binary) {
  std::vector<std::string> args = {"decode", "--n", "255", "--k", "223"};
  if (binary) args.push_back("--binary");
  const auto command = km::codec::ParseCodecCommand(args);
  std::string input = ReceivedFrames(command.Options.Code, errors, binary);
  TDiscardBuffer discard;
  std::ostream out(&discard);
  std::ostream err(&discard);
  for (auto _ : state) {
    TMemoryBuffer frames(input);
    std::istream in(&frames);
    benchmark::DoNotOptimize(km::codec::RunCodec(command.Action, command.Options, in, out, err));
  }
  state.SetBytesProcessed(state.iterations() * kFrames * 255);
  state.SetItemsProcessed(state.iterations() * kFrames);
}

void BM_DecodeRawClean(benchmark::State& state) {
  DecodePipeline(state, 0, true);
}
void BM_DecodeRaw8Errors(benchmark::State& state) {
  DecodePipeline(state, 8, true);
}
void BM_DecodeHexClean(benchmark::State& state) {
  DecodePipeline(state, 0, false);
}
void BM_DecodeHex8Errors(benchmark::State& state) {
  DecodePipeline(state, 8, false);
}

BENCHMARK(BM_DecodeRawClean)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeRaw8Errors)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeHexClean)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeHex8Errors)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
