// Evaluating a frame at all 255 powers of alpha: a discrete Fourier transform, done term by term
// through logarithms so that every field costs the same few table reads per term and power.
#include "IdentifyRoots.h"

#include <array>

#include "IdentifyField.h"

namespace km::codes {
namespace {

// ExponentProducts()[e][j] = e j mod 255: the exponent of (alpha^e)^j, the same in every field.
using TExponentProducts = std::array<std::array<std::uint8_t, 256>, kFieldOrder>;
const TExponentProducts& ExponentProducts() {
  static const auto products = [] {
    TExponentProducts built{};
    for (int e = 0; e < kFieldOrder; ++e) {
      for (int j = 0; j < kFieldOrder; ++j)
        built[e][j] = static_cast<std::uint8_t>(e * j % kFieldOrder);
    }
    return built;
  }();
  return products;
}

}  // namespace

TFrameSpectrum FrameSpectrum(unsigned polynomial, std::span<const std::uint8_t> frame) {
  const TFieldPowers& field = FieldPowers(polynomial);
  const TExponentProducts& products = ExponentProducts();
  const int n = static_cast<int>(frame.size());
  // logs[j]: the logarithm of the coefficient of x^j.
  std::array<std::uint16_t, kFieldOrder> logs;
  for (int j = 0; j < n; ++j)
    logs[j] = field.Log[frame[n - 1 - j]];
  TFrameSpectrum spectrum;
  for (int e = 0; e < kFieldOrder; ++e) {
    // r(alpha^e) = sum_j alpha^(log c_j + e j)
    const std::uint8_t* exponents = products[e].data();
    std::uint8_t value = 0;
    for (int j = 0; j < n; ++j)
      value ^= field.Power[logs[j] + exponents[j]];
    spectrum[e] = value;
  }
  return spectrum;
}

TRootExponents RootsOf(const TFrameSpectrum& spectrum) {
  TRootExponents roots;
  for (int e = 0; e < kFieldOrder; ++e)
    roots[e] = spectrum[e] == 0;
  return roots;
}

void FindRootRuns(const TRootExponents& roots, int step, int minLength,
                  std::vector<TRootRun>& runs) {
  runs.clear();
  // isRoot[k]: beta^k = alpha^(step k) is a root.
  std::array<bool, kFieldOrder> isRoot;
  int exponent = 0;
  int gap = -1;
  for (int k = 0; k < kFieldOrder; ++k) {
    isRoot[k] = roots[exponent];
    if (!isRoot[k]) gap = k;
    exponent += step;
    if (exponent >= kFieldOrder) exponent -= kFieldOrder;
  }
  if (gap < 0) return;
  // Starting just after a power that is no root, every run ends inside the one lap.
  int length = 0;
  for (int i = 1; i <= kFieldOrder; ++i) {
    const int k = (gap + i) % kFieldOrder;
    if (isRoot[k]) {
      ++length;
      continue;
    }
    if (length >= minLength) runs.push_back({(k - length + kFieldOrder) % kFieldOrder, length});
    length = 0;
  }
}

TRootExponents RunExponents(int step, int first, int length) {
  TRootExponents exponents;
  int exponent = step * first % kFieldOrder;
  for (int i = 0; i < length; ++i) {
    exponents[exponent] = true;
    exponent = (exponent + step) % kFieldOrder;
  }
  return exponents;
}

}  // namespace km::codes
