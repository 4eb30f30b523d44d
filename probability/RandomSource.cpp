// The process-wide generator and the seeding of both generators.
#include "RandomSource.h"

#include <atomic>
#include <chrono>

namespace {

// A 32-bit linear congruential step, its output scrambled by PCG's RXS-M-XS permutation. The
// permutation is a bijection, so the 2^32 states of one period give every 32-bit output once.
constexpr std::uint32_t Step(std::uint32_t state) {
  return state * 747796405u + 2891336453u;
}
constexpr std::uint32_t Output(std::uint32_t state) {
  const std::uint32_t word = ((state >> ((state >> 28) + 4)) ^ state) * 277803737u;
  return (word >> 22) ^ word;
}

std::atomic<std::uint32_t> shared_state{0x2545F491u};
std::atomic<std::uint64_t> seed_calls{0};

std::uint32_t Draw32() {
  std::uint32_t current = shared_state.load(std::memory_order_relaxed);
  std::uint32_t next = Step(current);
  while (!shared_state.compare_exchange_weak(current, next, std::memory_order_relaxed)) {
    next = Step(current);
  }
  return Output(next);
}

// SplitMix64: spreads a seed over 64 bits, and fills larger states from one seed.
std::uint64_t SplitMix64(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace

namespace km {

std::uint64_t ClockSeed() {
  using namespace std::chrono;
  std::uint64_t x = static_cast<std::uint64_t>(system_clock::now().time_since_epoch().count());
  x ^= static_cast<std::uint64_t>(steady_clock::now().time_since_epoch().count()) << 1;
  x += seed_calls.fetch_add(1, std::memory_order_relaxed) * 0xD1B54A32D192ED03ull;
  return SplitMix64(x);
}

}  // namespace km

void Reseed() {
  const std::uint64_t seed = km::ClockSeed();
  shared_state.store(static_cast<std::uint32_t>(seed ^ (seed >> 32)), std::memory_order_relaxed);
}

void Reseed(std::uint32_t state) {
  shared_state.store(state, std::memory_order_relaxed);
}

std::uint32_t RandomInt(std::uint32_t m) {
  if (m == 0) return 0;
  return km::UniformBelow(m, Draw32);
}

Real RandomReal() {
  return static_cast<Real>(Draw32()) * 0x1p-32L;
}

TRandomSource::TRandomSource() : TRandomSource(km::ClockSeed()) {}

TRandomSource::TRandomSource(std::uint64_t seed) {
  Reseed(seed);
}

void TRandomSource::Reseed(std::uint64_t seed) {
  for (auto& word : State)
    word = SplitMix64(seed);  // never all zero: SplitMix64 is a bijection
}

void TRandomSource::Reseed(std::uint64_t seed, std::uint64_t stream) {
  // The stream goes through SplitMix64 before it meets the seed, so that neighbouring streams of
  // one seed start far apart on the generator's orbit rather than one SplitMix64 step apart.
  Reseed(seed ^ SplitMix64(stream));
}
