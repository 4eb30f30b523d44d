// Encode and decode speed of the codec engine for the shapes the workbench and the trials use.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "RSEngine.h"

#ifdef KM_HAVE_LIBFEC
extern "C" {
#include <fec.h>
}
#endif

namespace {

struct Shape {
  int n, check, errors;
  int erasures = 0;
  // The code's field, root step and first root.
  unsigned polynomial = 0x11D;
  int step = 1;
  int b = 1;
};

// A set of frames with `errors` unerased bytes in error and `erasures` other bytes erased (each
// one wrong, as a lost byte almost always is), cycled through so that the branch predictor cannot
// learn one frame.
struct Workload {
  std::unique_ptr<TMLXENGINE> engine;
  std::vector<TFrameBytes> received;
  std::vector<std::vector<int>> erased;
  TInfoBlock info{};
  TFrameBytes sent{};
  std::string msg;

  Workload(const Shape& s, km::kernels::KernelPath path)
      : engine(std::make_unique<TMLXENGINE>(path)) {
    engine->SetCodeField(s.polynomial, s.step);
    std::mt19937 rng(12345);
    for (int i = 0; i < s.n - s.check; ++i)
      info[i] = static_cast<std::uint8_t>(rng());
    engine->Encode(s.n - s.check, info, s.check, sent, static_cast<std::uint8_t>(s.b), msg);
    for (int f = 0; f < 64; ++f) {
      TFrameBytes frame = sent;
      std::vector<int> pos(s.n);
      for (int i = 0; i < s.n; ++i)
        pos[i] = i;
      std::shuffle(pos.begin(), pos.end(), rng);
      for (int e = 0; e < s.errors + s.erasures; ++e)
        frame[pos[e]] ^= static_cast<std::uint8_t>(1 + rng() % 255);
      received.push_back(frame);
      erased.emplace_back(pos.begin() + s.errors, pos.begin() + s.errors + s.erasures);
    }
  }
};

// The last argument picks the kernels: 0 portable, 1 AVX2, 2 GFNI, 3 AVX-512.
km::kernels::KernelPath PathOf(benchmark::State& state, int arg) {
  return static_cast<km::kernels::KernelPath>(state.range(arg));
}

bool Unsupported(benchmark::State& state, km::kernels::KernelPath path) {
  if (km::kernels::Supports(path)) return false;
  state.SkipWithError("this processor lacks these kernels");
  return true;
}

void BM_Encode(benchmark::State& state) {
  const Shape s{static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), 0};
  const auto path = PathOf(state, 2);
  if (Unsupported(state, path)) return;
  Workload w(s, path);
  TFrameBytes frame{};
  for (auto _ : state) {
    w.engine->Encode(s.n - s.check, w.info, s.check, frame, 1, w.msg);
    benchmark::DoNotOptimize(frame);
  }
}

void BM_Decode(benchmark::State& state) {
  const Shape s{static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                static_cast<int>(state.range(2))};
  const auto path = PathOf(state, 3);
  if (Unsupported(state, path)) return;
  Workload w(s, path);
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

void BM_DecodeErasures(benchmark::State& state) {
  const Shape s{static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                static_cast<int>(state.range(2)), static_cast<int>(state.range(3))};
  const auto path = PathOf(state, 4);
  if (Unsupported(state, path)) return;
  Workload w(s, path);
  TFrameBytes frame, errVec;
  std::size_t i = 0;
  int status = 0;
  for (auto _ : state) {
    frame = w.received[i & 63];
    status = w.engine->Decode(s.n, frame, s.check, errVec, 1, w.msg, w.erased[i & 63]);
    ++i;
    benchmark::DoNotOptimize(frame);
    benchmark::DoNotOptimize(errVec);
  }
  if (status != 200) state.SkipWithError("unexpected decoder status");
}

// The decoder's stages up to one of them, so that each stage's cost is the difference between two
// rows: 1 syndromes, 2 erasure locator and modified syndromes, 3 error and errata locators, 4 root
// search, 5 error values, 6 verification; 7 is the whole Decode, whose difference to 6 is the
// fixed cost of a call (argument checks, message, copies).
class StageProbe : public TMLXENGINE {
 public:
  using TMLXENGINE::TMLXENGINE;
  int Run(const TFrameBytes& frame, int n, int check, std::span<const int> erasures,
          int lastStage) {
    return RunStages(frame, n, check, 1, erasures, static_cast<Stage>(lastStage));
  }
};

void BM_DecodeStages(benchmark::State& state) {
  const Shape s{static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                static_cast<int>(state.range(2)), static_cast<int>(state.range(3))};
  const int lastStage = static_cast<int>(state.range(4));
  const auto path = PathOf(state, 5);
  if (Unsupported(state, path)) return;
  Workload w(s, path);
  StageProbe probe(path);
  TFrameBytes frame, errVec;
  std::size_t i = 0;
  for (auto _ : state) {
    const std::vector<int>& erasures = w.erased[i & 63];
    frame = w.received[i++ & 63];
    if (lastStage == 7) {
      benchmark::DoNotOptimize(probe.Decode(s.n, frame, s.check, errVec, 1, w.msg, erasures));
    } else {
      benchmark::DoNotOptimize(probe.Run(frame, s.n, s.check, erasures, lastStage));
    }
    benchmark::DoNotOptimize(frame);
  }
}

// One operation of one code on one path, for the grid that places the crossover between the
// kernel paths: 0 encode, 1 decode of a clean frame, 2 decode of t errors, 3 decode of t erasures
// and t / 2 errors (each erased byte wrong). Path -1 is the default engine, which picks the path
// per code.
void BM_PathChoice(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const int check = static_cast<int>(state.range(1));
  const int op = static_cast<int>(state.range(2));
  const int pathArg = static_cast<int>(state.range(3));
  if (check >= n) {
    state.SkipWithError("no information bytes");
    return;
  }
  const auto path = pathArg < 0 ? km::kernels::KernelPath::kPortable
                                : static_cast<km::kernels::KernelPath>(pathArg);
  if (Unsupported(state, path)) return;
  const int t = check / 2;
  const Shape s{n, check, op == 2 ? t : (op == 3 ? t / 2 : 0), op == 3 ? t : 0};
  Workload w(s, path);
  if (pathArg < 0) w.engine = std::make_unique<TMLXENGINE>();
  TFrameBytes frame{}, errVec;
  std::size_t i = 0;
  int status = 0;
  if (op == 0) {
    for (auto _ : state) {
      status = w.engine->Encode(n - check, w.info, check, frame, 1);
      benchmark::DoNotOptimize(frame);
    }
  } else {
    for (auto _ : state) {
      frame = w.received[i & 63];
      status = w.engine->Decode(n, frame, check, errVec, 1, w.msg, w.erased[i & 63]);
      ++i;
      benchmark::DoNotOptimize(frame);
      benchmark::DoNotOptimize(errVec);
    }
  }
  const int expected = op == 0 ? 100 : (op == 1 || s.errors + s.erasures == 0 ? 203 : 200);
  if (status != expected) state.SkipWithError("unexpected status");
}

// The same codes over the default field and over others, side by side: 0 encode, 1 decode of
// the shape's errors. Every field runs the same kernels, so each pair should match.
void BM_CodeField(benchmark::State& state) {
  static const Shape kCodes[] = {
      {255, 32, 16, 0, 0x11D, 1, 1}, {255, 32, 16, 0, 0x187, 11, 112},  // CCSDS RS(255,223)
      {255, 16, 8, 0, 0x11D, 1, 1},  {255, 16, 8, 0, 0x12D, 1, 1},
      {15, 4, 2, 0, 0x11D, 1, 1},    {15, 4, 2, 0, 0x12D, 1, 1}};
  const Shape& s = kCodes[state.range(0)];
  const bool encode = state.range(1) == 0;
  const auto path = PathOf(state, 2);
  if (Unsupported(state, path)) return;
  state.SetLabel((s.polynomial == 0x11D   ? "0x11D"
                  : s.polynomial == 0x187 ? "0x187"
                                          : "0x12D") +
                 std::string(" s=") + std::to_string(s.step));
  Workload w(s, path);
  const auto b = static_cast<std::uint8_t>(s.b);
  TFrameBytes frame{}, errVec;
  std::size_t i = 0;
  int status = 0;
  if (encode) {
    for (auto _ : state) {
      status = w.engine->Encode(s.n - s.check, w.info, s.check, frame, b, w.msg);
      benchmark::DoNotOptimize(frame);
    }
  } else {
    for (auto _ : state) {
      frame = w.received[i++ & 63];
      status = w.engine->Decode(s.n, frame, s.check, errVec, b, w.msg);
      benchmark::DoNotOptimize(frame);
      benchmark::DoNotOptimize(errVec);
    }
  }
  if (status != (encode ? 100 : 200)) state.SkipWithError("unexpected status");
}

#ifdef KM_HAVE_LIBFEC
// Phil Karn's libfec on the engine's frames, for comparison: the same code (generator roots
// alpha^1.., field 0x11D), shortened codes through libfec's padding.
class Libfec {
 public:
  Libfec(int n, int check) : rs_(init_rs_char(8, 0x11D, 1, 1, check, 255 - n)) {}
  ~Libfec() { free_rs_char(rs_); }
  Libfec(const Libfec&) = delete;
  Libfec& operator=(const Libfec&) = delete;
  void* get() const { return rs_; }

 private:
  void* rs_;
};

void BM_LibfecEncode(benchmark::State& state) {
  const Shape s{static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), 0};
  Workload w(s, km::kernels::KernelPath::kPortable);
  Libfec rs(s.n, s.check);
  const int k = s.n - s.check;
  TFrameBytes frame{};
  std::copy_n(w.info.begin(), k, frame.begin());
  for (auto _ : state) {
    encode_rs_char(rs.get(), frame.data(), frame.data() + k);
    benchmark::DoNotOptimize(frame);
  }
  if (!std::equal(frame.begin(), frame.begin() + s.n, w.sent.begin()))
    state.SkipWithError("libfec's codeword differs from the engine's");
}

void BM_LibfecDecode(benchmark::State& state) {
  const Shape s{static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                static_cast<int>(state.range(2)), static_cast<int>(state.range(3))};
  Workload w(s, km::kernels::KernelPath::kPortable);
  Libfec rs(s.n, s.check);
  TFrameBytes frame{};
  int positions[256];  // libfec writes the corrected positions over the erasures
  const auto decode = [&](std::size_t f) {
    const std::vector<int>& erasures = w.erased[f];
    frame = w.received[f];
    std::copy(erasures.begin(), erasures.end(), positions);
    return decode_rs_char(rs.get(), frame.data(), positions, static_cast<int>(erasures.size()));
  };
  for (std::size_t f = 0; f < w.received.size(); ++f) {
    decode(f);
    if (!std::equal(frame.begin(), frame.begin() + s.n, w.sent.begin())) {
      state.SkipWithError("libfec decoded to another codeword");
      return;
    }
  }
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(decode(i++ & 63));
    benchmark::DoNotOptimize(frame);
  }
}
#endif

}  // namespace

BENCHMARK(BM_Encode)
    ->ArgNames({"n", "2t", "path"})
    ->ArgsProduct({{255}, {32, 16}, {0, 1, 2, 3}})
    ->ArgsProduct({{15}, {4}, {0, 1, 2, 3}});
BENCHMARK(BM_Decode)
    ->ArgNames({"n", "2t", "errors", "path"})
    ->ArgsProduct({{255}, {32}, {0, 16}, {0, 1, 2, 3}})
    ->ArgsProduct({{255}, {16}, {8}, {0, 1, 2, 3}})
    ->ArgsProduct({{15}, {4}, {2}, {0, 1, 2, 3}})
    ->ArgsProduct({{255}, {146}, {73}, {0, 1, 2, 3}});
BENCHMARK(BM_DecodeErasures)
    ->ArgNames({"n", "2t", "errors", "erasures", "path"})
    ->ArgsProduct({{255}, {32}, {0}, {32}, {0, 1, 2, 3}})
    ->ArgsProduct({{255}, {32}, {10}, {12}, {0, 1, 2, 3}})
    ->ArgsProduct({{15}, {4}, {1}, {2}, {0, 1, 2, 3}});
BENCHMARK(BM_DecodeStages)
    ->ArgNames({"n", "2t", "errors", "erasures", "stage", "path"})
    ->ArgsProduct({{255}, {32}, {16}, {0}, {1, 3, 4, 5, 6, 7}, {0, 1, 2, 3}})
    ->ArgsProduct({{255}, {16}, {8}, {0}, {1, 3, 4, 5, 6, 7}, {0, 1, 2, 3}})
    ->ArgsProduct({{15}, {4}, {2}, {0}, {1, 3, 4, 5, 6, 7}, {0, 1, 2, 3}})
    ->ArgsProduct({{255}, {146}, {73}, {0}, {1, 3, 4, 5, 6, 7}, {0, 1, 2, 3}})
    ->ArgsProduct({{255}, {32}, {0}, {32}, {1, 2, 3, 4, 5, 6, 7}, {0, 1, 2, 3}})
    ->ArgsProduct({{255}, {32}, {10}, {12}, {1, 2, 3, 4, 5, 6, 7}, {0, 1, 2, 3}})
    ->ArgsProduct({{15}, {4}, {1}, {2}, {1, 2, 3, 4, 5, 6, 7}, {0, 1, 2, 3}});

// (n, 2t, operation, path): the crossover between the paths by frame and check length.
BENCHMARK(BM_PathChoice)
    ->ArgNames({"n", "2t", "op", "path"})
    ->ArgsProduct({{7, 15, 31, 63, 127, 255}, {2, 4, 8, 16, 32}, {0, 1, 2, 3}, {-1, 1, 2, 3}});

// (code, operation, path): pairs of codes of one shape over two fields.
BENCHMARK(BM_CodeField)
    ->ArgNames({"code", "op", "path"})
    ->ArgsProduct({{0, 1, 2, 3, 4, 5}, {0, 1}, {0, 1, 2, 3}});

#ifdef KM_HAVE_LIBFEC
BENCHMARK(BM_LibfecEncode)->ArgNames({"n", "2t"})->Args({255, 32})->Args({255, 16})->Args({15, 4});
BENCHMARK(BM_LibfecDecode)
    ->ArgNames({"n", "2t", "errors", "erasures"})
    ->Args({255, 32, 16, 0})
    ->Args({255, 16, 8, 0})
    ->Args({15, 4, 2, 0})
    ->Args({255, 146, 73, 0})
    ->Args({255, 32, 0, 32})
    ->Args({255, 32, 10, 12})
    ->Args({15, 4, 1, 2});
#endif

BENCHMARK_MAIN();
