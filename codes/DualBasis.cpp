// The dual basis tables, built from traces in the field itself rather than from a published
// matrix, so that every field gets them the same way; CCSDS's matrix is the test.
#include "DualBasis.h"

namespace km::codes {
namespace {

// Multiplication modulo the field polynomial, shift and add: the tables are built once.
std::uint8_t Multiply(std::uint8_t a, std::uint8_t b, unsigned polynomial) {
  unsigned product = 0;
  unsigned shifted = a;
  for (unsigned bits = b; bits != 0; bits >>= 1) {
    if (bits & 1u) product ^= shifted;
    shifted <<= 1;
    if (shifted & 0x100u) shifted ^= polynomial;
  }
  return static_cast<std::uint8_t>(product);
}

// Tr(z) = z + z^2 + z^4 + ... + z^128, which is 0 or 1.
int Trace(std::uint8_t z, unsigned polynomial) {
  std::uint8_t sum = 0;
  std::uint8_t power = z;
  for (int i = 0; i < 8; ++i) {
    sum ^= power;
    power = Multiply(power, power, polynomial);
  }
  return sum & 1;
}

}  // namespace

// CCSDS 131.0-B chooses alpha^117 so that the transformation is its published matrix; nothing
// singles out any other element for the other fields, and alpha itself is the simplest.
int DualBasisExponent(unsigned polynomial) {
  return polynomial == 0x187 ? 117 : 1;
}

TDualBasis::TDualBasis(unsigned polynomial) {
  std::uint8_t gamma = 1;
  for (int i = 0; i < DualBasisExponent(polynomial); ++i)
    gamma = Multiply(gamma, 2, polynomial);
  std::array<std::uint8_t, 8> basis{};  // gamma^k
  basis[0] = 1;
  for (int k = 1; k < 8; ++k)
    basis[k] = Multiply(basis[k - 1], gamma, polynomial);
  for (int z = 0; z < 256; ++z) {
    unsigned dual = 0;
    for (int k = 0; k < 8; ++k) {
      const std::uint8_t product = Multiply(static_cast<std::uint8_t>(z), basis[k], polynomial);
      dual |= static_cast<unsigned>(Trace(product, polynomial)) << (7 - k);
    }
    toDual_[z] = static_cast<std::uint8_t>(dual);
    fromDual_[dual] = static_cast<std::uint8_t>(z);
  }
}

void TDualBasis::ToDual(std::span<std::uint8_t> bytes) const {
  for (std::uint8_t& byte : bytes)
    byte = toDual_[byte];
}

void TDualBasis::FromDual(std::span<std::uint8_t> bytes) const {
  for (std::uint8_t& byte : bytes)
    byte = fromDual_[byte];
}

}  // namespace km::codes
