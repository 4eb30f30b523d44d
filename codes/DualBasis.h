// Berlekamp's dual basis: the representation CCSDS sends its symbols in. A byte z in the dual
// basis holds the traces Tr(z gamma^k), k = 0..7, bit 7 first, of the element z, for the basis
// {1, gamma, ..., gamma^7}; CCSDS fixes gamma = alpha^117 over 0x187, and every other field here
// takes gamma = alpha^DualBasisExponent(polynomial).
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace km::codes {

int DualBasisExponent(unsigned polynomial);

class TDualBasis {
 public:
  explicit TDualBasis(unsigned polynomial);
  std::uint8_t ToDual(std::uint8_t conventional) const { return toDual_[conventional]; }
  std::uint8_t FromDual(std::uint8_t dual) const { return fromDual_[dual]; }
  void ToDual(std::span<std::uint8_t> bytes) const;
  void FromDual(std::span<std::uint8_t> bytes) const;

 private:
  std::array<std::uint8_t, 256> toDual_{};
  std::array<std::uint8_t, 256> fromDual_{};
};

}  // namespace km::codes
