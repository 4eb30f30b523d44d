// The probability model written literally, loop for loop: every power multiplied afresh from 1.0,
// nothing shared between terms. Slow (some 10^8 multiplications at n = 255, t = 73); the fast
// library must give the same bits.
#pragma once

#include <cstring>
#include <vector>

#include "Real.h"

class LiteralProbability {
 public:
  LiteralProbability() : coefs_(32896, 0.0L) {
    coefs_[At(0, 0)] = coefs_[At(1, 0)] = coefs_[At(1, 1)] = 1.0L;
    for (int n = 2; n <= 255; ++n) {
      coefs_[At(n, 0)] = coefs_[At(n, n)] = 1.0L;
      for (int k = 1; k <= n - 1; ++k)
        coefs_[At(n, k)] = coefs_[At(n - 1, k - 1)] + coefs_[At(n - 1, k)];
    }
  }

  Real Coef(int n, int k) const {
    if (n < 0 || n > 255 || k < 0 || k > n) return 0.0L;
    return coefs_[At(n, k)];
  }

  static Real Power(Real x, int e) {
    if (x == 0.0L) return e == 0 ? 1.0L : 0.0L;
    Real r = 1.0L;
    for (int i = 0; i < (e < 0 ? -e : e); ++i)
      r = r * x;
    return e < 0 ? 1.0L / r : r;
  }

  Real RangeProb(int n, int kFrom, int kTo, Real x) const {
    Real sum = 0.0L;
    for (int k = kFrom; k <= kTo; ++k)
      sum = sum + (Coef(n, k) * Power(x, k)) * Power(1.0L - x, n - k);
    return sum;
  }

  Real Weight(int n, int t, int w) const {
    if (w == 0) return 1.0L;
    if (w <= 2 * t) return 0.0L;
    Real s = 0.0L;
    for (int j = 0; j <= w - 2 * t - 1; ++j) {
      const Real term = (Power(256.0L, w - 2 * t - j) - 1.0L) * Coef(w, j);
      s = j % 2 == 0 ? s + term : s - term;
    }
    return Coef(n, w) * s;
  }

  Real Distance(int n, int w, int b, Real x) const {
    Real s = 0.0L;
    for (int i = 0; i <= b; ++i) {
      if (i > w || b - i > n - w) continue;
      Real term = Power(x, w + b - 2 * i);
      term = term * Power(1.0L - x / 255.0L, i);
      term = term * Power(1.0L - x, n - w - b + i);
      term = term * (1.0L / Power(255.0L, w - i));
      term = term * Coef(w, i);
      term = term * Coef(n - w, b - i);
      s = s + term;
    }
    return s;
  }

  Real Masking(int n, int t, Real x) const {
    Real sum = 0.0L;
    for (int w = 2 * t + 1; w <= n; ++w)
      sum = sum + Distance(n, w, 0, x) * Weight(n, t, w);
    return sum;
  }

  Real Adjacent(int n, int t, Real x) const {
    Real sum = 0.0L;
    for (int w = 2 * t + 1; w <= n; ++w) {
      Real inner = 0.0L;
      for (int b = 1; b <= t; ++b)
        inner = inner + Distance(n, w, b, x);
      sum = sum + Weight(n, t, w) * inner;
    }
    return sum;
  }

 private:
  static std::size_t At(int n, int k) { return static_cast<std::size_t>(n * (n + 1) / 2 + k); }
  std::vector<Real> coefs_;
};

// The 80 bits of an extended value (the rest of its storage is padding).
inline bool SameBits(Real a, Real b) {
  return std::memcmp(&a, &b, 10) == 0;
}
