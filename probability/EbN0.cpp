// GaussTail and the BPSK bit error probability.
//
// erfc falls like exp(-z^2), so an argument rounded by a relative e changes it by about 2 z^2 e:
// 1e-16 at the bottom of the double range. Both functions therefore form their argument z with
// its rounding error dz (from fma and the split constant 1/sqrt 2 = h + l) and correct the value
// to first order, erfc(z + dz) = erfc(z) - 2/sqrt(pi) exp(-z^2) dz, which leaves erfcl's own few
// units of the last place.
#include "EbN0.h"

#include <cmath>
#include <limits>

namespace {

constexpr Real kInvSqrt2High = 0.707106781186547524400844362104849039L;  // rounded to 64 bits
constexpr Real kInvSqrt2Low = 1.895032558893257079655062e-20L;  // 1/sqrt 2 - high, at 300 bits
constexpr Real kTwoOverSqrtPi = 1.128379167095512573896158903121545172L;

// erfc(z + dz) / 2 for a dz far below z's last place.
Real HalfErfc(Real z, Real dz) {
  return (std::erfc(z) - kTwoOverSqrtPi * std::exp(-z * z) * dz) / 2.0L;
}

}  // namespace

Real GaussTail(Real x) {
  if (std::isinf(x)) return x > 0.0L ? 0.0L : 1.0L;
  const Real z = x * kInvSqrt2High;
  const Real dz = std::fma(x, kInvSqrt2High, -z) + x * kInvSqrt2Low;
  return HalfErfc(z, dz);
}

Real EbN0Ratio(Real dB) {
  return std::pow(10.0L, dB / 10.0L);
}

Real CodeRate(int n, int t) {
  if (t < 1 || 2 * t >= n) return 0.0L;
  return static_cast<Real>(n - 2 * t) / static_cast<Real>(n);
}

Real BpskBitErrorProb(Real ebn0Db, Real rate) {
  if (!(rate > 0.0L && rate <= 1.0L) || std::isnan(ebn0Db)) {
    return std::numeric_limits<Real>::quiet_NaN();
  }
  // x^2 / 2 = R Eb/N0 = y, so that Q(x) = erfc(sqrt y) / 2.
  const Real ratio = EbN0Ratio(ebn0Db);
  const Real y = rate * ratio;
  if (y == 0.0L) return 0.5L;
  if (std::isinf(y)) return 0.0L;
  const Real z = std::sqrt(y);
  const Real dz = (std::fma(-z, z, y) + std::fma(rate, ratio, -y)) / (2.0L * z);
  return HalfErfc(z, dz);
}
