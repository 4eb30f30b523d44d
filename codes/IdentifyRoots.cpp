// Evaluating a frame at all 255 powers of alpha: a discrete Fourier transform, done term by term
// through logarithms so that every field costs the same few table reads per term and power.
#include "IdentifyRoots.h"

#include <array>

#include "FieldPolynomials.h"

namespace km::codes {
namespace {

inline constexpr int kOrder = 255;
// The logarithm given to a zero coefficient: every entry of the power table from there on is 0,
// so a zero term adds nothing without a branch in the inner loop.
inline constexpr int kZeroLog = 2 * kOrder;

struct TFieldPowers {
  // alpha^i at i and i + 255 (a sum of two logarithms needs no reduction), 0 from kZeroLog on.
  std::array<std::uint8_t, kZeroLog + kOrder> Power{};
  std::array<std::uint16_t, 256> Log{};
};

TFieldPowers BuildPowers(unsigned polynomial) {
  TFieldPowers field;
  unsigned v = 1;
  for (int i = 0; i < kOrder; ++i) {
    field.Power[i] = field.Power[i + kOrder] = static_cast<std::uint8_t>(v);
    field.Log[v] = static_cast<std::uint16_t>(i);
    v <<= 1;
    if (v & 0x100) v ^= polynomial;
  }
  field.Log[0] = kZeroLog;
  return field;
}

const TFieldPowers& FieldPowers(unsigned polynomial) {
  static const auto fields = [] {
    std::array<TFieldPowers, 16> built;
    for (int f = 0; f < 16; ++f)
      built[f] = BuildPowers(km::PrimitivePolynomials()[f]);
    return built;
  }();
  const auto& polynomials = km::PrimitivePolynomials();
  int f = 0;
  while (polynomials[f] != polynomial)
    ++f;
  return fields[f];
}

// ExponentProducts()[e][j] = e j mod 255: the exponent of (alpha^e)^j, the same in every field.
using TExponentProducts = std::array<std::array<std::uint8_t, 256>, kOrder>;
const TExponentProducts& ExponentProducts() {
  static const auto products = [] {
    TExponentProducts built{};
    for (int e = 0; e < kOrder; ++e) {
      for (int j = 0; j < kOrder; ++j)
        built[e][j] = static_cast<std::uint8_t>(e * j % kOrder);
    }
    return built;
  }();
  return products;
}

}  // namespace

TRootExponents FrameRoots(unsigned polynomial, std::span<const std::uint8_t> frame) {
  const TFieldPowers& field = FieldPowers(polynomial);
  const TExponentProducts& products = ExponentProducts();
  const int n = static_cast<int>(frame.size());
  // logs[j]: the logarithm of the coefficient of x^j.
  std::array<std::uint16_t, kOrder> logs;
  for (int j = 0; j < n; ++j)
    logs[j] = field.Log[frame[n - 1 - j]];
  TRootExponents roots;
  for (int e = 0; e < kOrder; ++e) {
    // r(alpha^e) = sum_j alpha^(log c_j + e j)
    const std::uint8_t* exponents = products[e].data();
    std::uint8_t value = 0;
    for (int j = 0; j < n; ++j)
      value ^= field.Power[logs[j] + exponents[j]];
    roots[e] = value == 0;
  }
  return roots;
}

void FindRootRuns(const TRootExponents& roots, int step, int minLength,
                  std::vector<TRootRun>& runs) {
  runs.clear();
  // isRoot[k]: beta^k = alpha^(step k) is a root.
  std::array<bool, kOrder> isRoot;
  int exponent = 0;
  int gap = -1;
  for (int k = 0; k < kOrder; ++k) {
    isRoot[k] = roots[exponent];
    if (!isRoot[k]) gap = k;
    exponent += step;
    if (exponent >= kOrder) exponent -= kOrder;
  }
  if (gap < 0) return;
  // Starting just after a power that is no root, every run ends inside the one lap.
  int length = 0;
  for (int i = 1; i <= kOrder; ++i) {
    const int k = (gap + i) % kOrder;
    if (isRoot[k]) {
      ++length;
      continue;
    }
    if (length >= minLength) runs.push_back({(k - length + kOrder) % kOrder, length});
    length = 0;
  }
}

TRootExponents RunExponents(int step, int first, int length) {
  TRootExponents exponents;
  int exponent = step * first % kOrder;
  for (int i = 0; i < length; ++i) {
    exponents[exponent] = true;
    exponent = (exponent + step) % kOrder;
  }
  return exponents;
}

int MirroredFirstRoot(int first, int length) {
  return (kOrder - (first + length - 1) % kOrder) % kOrder;
}

}  // namespace km::codes
