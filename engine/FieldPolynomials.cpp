// The primitive polynomials of degree 8, found once by the order of x.
#include "FieldPolynomials.h"

#include <numeric>

namespace km {
namespace {

// x generates the whole multiplicative group: its order is 255, not a proper divisor.
bool XIsPrimitive(unsigned polynomial) {
  unsigned v = 1;
  for (int i = 1; i <= 255; ++i) {
    v <<= 1;
    if (v & 0x100) v ^= polynomial;
    if (v == 1) return i == 255;
  }
  return false;
}

}  // namespace

const std::array<unsigned, 16>& PrimitivePolynomials() {
  static const std::array<unsigned, 16> list = [] {
    std::array<unsigned, 16> found{};
    int count = 0;
    for (unsigned p = 0x101; p < 0x200 && count < 16; p += 2) {
      if (XIsPrimitive(p)) found[count++] = p;
    }
    return found;
  }();
  return list;
}

bool IsPrimitivePolynomial(unsigned polynomial) {
  for (unsigned p : PrimitivePolynomials()) {
    if (p == polynomial) return true;
  }
  return false;
}

bool IsRootStep(int step) {
  return step >= 1 && step <= 254 && std::gcd(step, 255) == 1;
}

}  // namespace km
