// The fields a code can be built over: GF(2^8) modulo one of the 16 primitive polynomials of
// degree 8, alpha = x, and the root steps s (beta = alpha^s) that keep beta primitive.
#pragma once

#include <array>

namespace km {

inline constexpr unsigned kDefaultFieldPolynomial = 0x11D;

// The 16 primitive polynomials, ascending, each written with its x^8 bit (0x11D, 0x12B, ...).
const std::array<unsigned, 16>& PrimitivePolynomials();
bool IsPrimitivePolynomial(unsigned polynomial);
// 1 <= step <= 254 with gcd(step, 255) = 1.
bool IsRootStep(int step);

}  // namespace km
