// The 16 fields' tables, built on first use.
#include "IdentifyField.h"

#include <algorithm>

#include "FieldPolynomials.h"

namespace km::codes {
namespace {

// Tabulates the powers of alpha and their logarithms by repeated doubling. FieldPowers fills the
// tables of all 16 fields on its first call, and later calls only look up a polynomial's position
// in the list.
TFieldPowers BuildPowers(unsigned polynomial) {
  TFieldPowers field;
  unsigned v = 1;
  for (int i = 0; i < kFieldOrder; ++i) {
    field.Power[i] = field.Power[i + kFieldOrder] = static_cast<std::uint8_t>(v);
    field.Log[v] = static_cast<std::uint16_t>(i);
    v <<= 1;
    // With 0x11D, 0x80 doubles to 0x100 and reduces to 0x1D, keeping v a valid index.
    if (v & 0x100) v ^= polynomial;
  }
  field.Log[0] = kZeroLog;
  return field;
}

}  // namespace

const TFieldPowers& FieldPowers(unsigned polynomial) {
  const auto& polynomials = km::PrimitivePolynomials();
  static const auto fields = [&] {
    std::array<TFieldPowers, 16> built;
    for (std::size_t f = 0; f < built.size(); ++f)
      built[f] = BuildPowers(polynomials[f]);
    return built;
  }();
  return fields[std::find(polynomials.begin(), polynomials.end(), polynomial) -
                polynomials.begin()];
}

}  // namespace km::codes
