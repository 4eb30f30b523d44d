// Running tables of integer powers: every entry exactly what IntPower gives for its exponent.
#pragma once

#include <array>
#include <cstddef>

#include "Real.h"

namespace km {

// table[e] = IntPower(x, e) for e = 0..count-1, bit for bit. IntPower multiplies from 1.0 one
// factor at a time, so the power of e is the power of e-1 times x: one running product gives
// them all. A zero base follows IntPower's own rule (0^0 = 1, then 0), whatever its sign.
template <std::size_t N>
void FillPowers(Real x, int count, std::array<Real, N>& table) {
  table[0] = 1.0L;
  for (std::size_t e = 1; e < static_cast<std::size_t>(count); ++e) {
    table[e] = x == 0.0L ? 0.0L : table[e - 1] * x;
  }
}

}  // namespace km
