// Power and logarithm tables of each of the 16 fields, built once and shared by every search:
// the transform of a frame and the screening of trial decodings read nothing else.
#pragma once

#include <array>
#include <cstdint>

namespace km::codes {

inline constexpr int kFieldOrder = 255;
// The logarithm given to 0: every entry of the power table from there on is 0, so a zero
// coefficient adds nothing to a sum of powers without a branch.
inline constexpr int kZeroLog = 2 * kFieldOrder;

struct TFieldPowers {
  // alpha^i at i and i + 255 (a sum of two logarithms needs no reduction), 0 from kZeroLog on,
  // far enough for the sum of two logarithms of 0.
  std::array<std::uint8_t, 2 * kZeroLog + 1> Power{};
  std::array<std::uint16_t, 256> Log{};

  std::uint8_t Multiply(std::uint8_t a, std::uint8_t b) const { return Power[Log[a] + Log[b]]; }
  // a / b for b != 0.
  std::uint8_t Divide(std::uint8_t a, std::uint8_t b) const {
    return Power[Log[a] + kFieldOrder - Log[b]];
  }
};

// The tables of GF(2^8) modulo one of PrimitivePolynomials().
const TFieldPowers& FieldPowers(unsigned polynomial);

}  // namespace km::codes
