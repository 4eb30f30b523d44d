// Binomial tails by summation and by the saddle point, and the normal deviation of a tail.
#include "BinomialTail.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr Real kPi = 3.141592653589793238462643383279502884L;
constexpr Real kSqrt2 = 1.414213562373095048801688724209698079L;
constexpr Real kLogSqrt2Pi = 0.918938533204672741780329736405617640L;
// A sum stops when what is left of it is below this share of it.
constexpr Real kNegligible = 0x1p-68L;

// log(n!) - log(sqrt(2 pi n) (n / e)^n), the error of Stirling's formula, for n >= 1. From 30 on
// its series, whose first omitted term, 1 / (156 n^13), is below 10^-21 there.
Real StirlingError(Real n) {
  if (n < 30) return std::lgamma(n + 1) - (n + 0.5L) * std::log(n) + n - kLogSqrt2Pi;
  const Real r = 1 / n;
  const Real r2 = r * r;
  return r * (1 / 12.0L -
              r2 * (1 / 360.0L -
                    r2 * (1 / 1260.0L -
                          r2 * (1 / 1680.0L - r2 * (1 / 1188.0L - r2 * (691 / 360360.0L))))));
}

// x log(x / m) + m - x for x >= 0, m > 0: how far x lies from m in the exponent of a binomial
// term. Near m as a series in v = (x - m) / (x + m), whose terms are all positive, since the
// two terms of the formula nearly cancel there.
Real Deviance(Real x, Real m) {
  if (x == 0) return m;
  if (std::fabs(x - m) >= 0.1L * (x + m)) return x * std::log(x / m) + m - x;
  const Real v = (x - m) / (x + m);
  const Real v2 = v * v;
  Real sum = (x - m) * v;
  Real power = 2 * x * v;
  for (int j = 1;; ++j) {
    power *= v2;
    const Real next = sum + power / (2 * j + 1);
    if (next == sum) return sum;
    sum = next;
  }
}

// The binomial distribution of frames n with share s <= 1/2 and q = 1 - s, given apart so that a
// share near 1 keeps its complement exactly.
struct TBinomial {
  Real n, s, q;

  Real Mean() const { return n * s; }

  // P(X = k), through Stirling's series: no factorials, no powers of s and q.
  Real Term(Real k) const {
    if (k == 0) return std::exp(n * std::log1p(-s));
    if (k == n) return std::exp(n * std::log(s));
    const Real exponent = StirlingError(n) - StirlingError(k) - StirlingError(n - k) -
                          Deviance(k, n * s) - Deviance(n - k, n * q);
    return std::exp(exponent) * std::sqrt(n / (2 * kPi * k * (n - k)));
  }

  // P(X >= k) for k at or above the mean, or P(X <= k) for k below it: the terms from k outwards
  // until the rest is negligible. Each term is the one before times a ratio below 1 from the
  // mean on that falls the further out it goes, so the rest is at most term * ratio / (1 - ratio).
  Real SummedTail(Real k, bool upper) const {
    Real term = Term(k);
    Real sum = term;
    for (Real j = k; upper ? j < n : j > 0; upper ? ++j : --j) {
      const Real ratio = upper ? (n - j) * s / ((j + 1) * q) : j * q / ((n - j + 1) * s);
      term *= ratio;
      sum += term;
      if (term * ratio <= sum * (1 - ratio) * kNegligible) break;
    }
    return sum;
  }

  // P(X >= k) (upper) or P(X <= k), by the saddle point: with the edge e = k -+ 1/2,
  // u = (e - mean) / sigma and w = sign(u) sqrt(2 (D(e, ns) + D(n - e, nq))), D the deviance,
  // the tail is Q(w) + phi(w) (1 / u - 1 / w).
  Real SaddlePointTail(Real k, bool upper) const {
    const Real edge = upper ? k - 0.5L : k + 0.5L;
    const Real u = (upper ? edge - Mean() : Mean() - edge) / std::sqrt(n * s * q);
    if (u == 0) return 0.5L;
    const Real w =
        std::copysign(std::sqrt(2 * (Deviance(edge, n * s) + Deviance(n - edge, n * q))), u);
    const Real density = std::exp(-w * w / 2) / std::sqrt(2 * kPi);
    return std::erfc(w / kSqrt2) / 2 + density * (1 / u - 1 / w);
  }
};

}  // namespace

Real BinomialTwoSidedTail(std::uint64_t count, std::uint64_t frames, Real share) {
  if (frames == 0) return 1;
  if (count > frames) return 0;
  // std::clamp lets NaN through, and the sums would never reach their end with it.
  if (std::isnan(share)) return share;
  share = std::clamp(share, Real{0}, Real{1});
  // The count of the rarer outcome: the tails of a share and of its complement are the same.
  TBinomial binomial{static_cast<Real>(frames), share, 1 - share};
  Real k = static_cast<Real>(count);
  if (share > 0.5L) {
    binomial.s = 1 - share;  // exact
    binomial.q = share;
    k = binomial.n - k;
  }
  if (binomial.s == 0) return k == 0 ? 1 : 0;
  const bool upper = k >= binomial.Mean();
  Real near = 0;  // the tail on the count's side of the mean
  Real far = 1;   // the other one, where it may be the smaller
  if (binomial.n * binomial.s * binomial.q >= kSaddlePointVariance) {
    near = binomial.SaddlePointTail(k, upper);
    if (near >= 0.5L) far = binomial.SaddlePointTail(k, !upper);
  } else {
    near = binomial.SummedTail(k, upper);
    if (near >= 0.5L) far = 1 - near + binomial.Term(k);
  }
  const Real tail = std::min<Real>(1, 2 * std::min(near, far));
  return tail < kSmallestTail ? 0 : tail;
}

Real NormalDeviationWithTail(Real tail) {
  if (tail >= 1) return 0;
  // Solves log erfc(z / sqrt 2) = log tail. The logarithm of the normal tail is concave, so
  // Newton's method started right of the root comes down to it without overshooting; and since
  // 2 Q(z) <= exp(-z^2 / 2), the z where exp(-z^2 / 2) is the tail lies right of it.
  const Real target = std::log(tail);
  Real z = std::sqrt(-2 * target);
  for (int i = 0; i < 64; ++i) {
    const Real twoSided = std::erfc(z / kSqrt2);
    const Real density = 2 * std::exp(-z * z / 2) / std::sqrt(2 * kPi);
    const Real step = (std::log(twoSided) - target) * twoSided / density;
    if (!(step < 0)) break;
    z += step;
    if (-step <= z * 0x1p-62L) break;
  }
  return z;
}
