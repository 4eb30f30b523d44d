// The random numbers of the program: the process-wide generator (Reseed, RandomInt, RandomReal),
// shared by every thread, and TRandomSource, a generator that a long run owns by itself.
#pragma once

#include <array>
#include <cstdint>

#include "Real.h"

// The process-wide generator has a 32-bit state. Every draw reads and replaces that state in one
// atomic step, so two threads drawing at once each get their own values and never corrupt it.

// Sets the state from the clock; two calls made close together still give different states.
void Reseed();
// Sets the state itself, for runs that must be replayed.
void Reseed(std::uint32_t state);
// A uniform integer in [0, m); 0 when m is 0.
std::uint32_t RandomInt(std::uint32_t m);
// A uniform value in [0, 1), a multiple of 2^-32.
Real RandomReal();

namespace km {

// A seed that differs from run to run and from call to call: both clocks and a call counter.
std::uint64_t ClockSeed();

// Lemire's multiply-and-reject: the high half of draw * m, with the few low halves that would
// favour some results drawn again, so that every result in [0, m) is equally likely.
template <class Draw32>
std::uint32_t UniformBelow(std::uint32_t m, Draw32&& draw) {
  std::uint64_t product = std::uint64_t{draw()} * m;
  auto low = static_cast<std::uint32_t>(product);
  if (low < m) {
    const std::uint32_t threshold = (0u - m) % m;  // 2^32 mod m
    while (low < threshold) {
      product = std::uint64_t{draw()} * m;
      low = static_cast<std::uint32_t>(product);
    }
  }
  return static_cast<std::uint32_t>(product >> 32);
}

}  // namespace km

// A generator owned by one thread, for runs that draw far more numbers than the 2^32 period of the
// process-wide one (a trial run draws some 3*10^11). xoshiro256**: 256 bits of state, period
// 2^256 - 1, 64 random bits a draw. Not shared: one object, one thread.
class TRandomSource {
 public:
  // Seeded from the clock.
  TRandomSource();
  // A fixed seed, for runs that must be replayed.
  explicit TRandomSource(std::uint64_t seed);

  void Reseed(std::uint64_t seed);
  // Stream `stream` of a seed: a state that depends only on the pair, so that the pieces of a run
  // replay alike whichever thread or process draws them.
  void Reseed(std::uint64_t seed, std::uint64_t stream);

  std::uint64_t Next64() {
    const std::uint64_t result = Rotl(State[1] * 5, 7) * 9;
    const std::uint64_t t = State[1] << 17;
    State[2] ^= State[0];
    State[3] ^= State[1];
    State[1] ^= State[2];
    State[0] ^= State[3];
    State[2] ^= t;
    State[3] = Rotl(State[3], 45);
    return result;
  }
  // A uniform integer in [0, m); 0 when m is 0.
  std::uint32_t RandomInt(std::uint32_t m) {
    return m == 0
               ? 0
               : km::UniformBelow(m, [this] { return static_cast<std::uint32_t>(Next64() >> 32); });
  }
  // A uniform value in [0, 1), a multiple of 2^-64: the 64-bit significand holds every draw
  // exactly.
  Real RandomReal() { return static_cast<Real>(Next64()) * 0x1p-64L; }

 private:
  static std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
  std::array<std::uint64_t, 4> State;
};
