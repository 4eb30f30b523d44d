// TBinomMath: the table of binomial coefficients up to n = 255 and the binomial probabilities.
#pragma once

#include <array>

#include "BinomialRandom.h"
#include "Real.h"

// Read-only after construction: one thread may create it and another use it. The table makes the
// object about half a megabyte; create it on the heap.
class TBinomMath : public TBinomRnd {
 public:
  static constexpr int kMaxN = 255;
  static constexpr int kCoefCount = (kMaxN + 1) * (kMaxN + 2) / 2;  // 32896

  TBinomMath();

  // C(n, k); 0 outside 0 <= k <= n <= 255.
  Real BinomCoef(int n, int k) const {
    if (n < 0 || n > kMaxN || k < 0 || k > n) return 0.0L;
    return FCoefs[static_cast<std::size_t>(n * (n + 1) / 2 + k)];
  }
  // x^e by repeated multiplication from 1.0, one factor at a time (no squaring), so that every
  // caller rounds alike; x^-e = 1 / x^e. A zero base with a negative exponent raises the
  // "Math engine: Run-time division by 0" fault and gives 0.
  static Real IntPower(Real x, int e);
  // P(exactly k of n), = (C(n, k) * x^k) * (1 - x)^(n - k); -1 for invalid arguments.
  Real BinomProb(int n, int k, TByteProb x) const;
  // P(kFrom..kTo of n): the terms of BinomProb added up in increasing k, none skipped; -1 for
  // invalid arguments.
  Real BinomRangeProb(int n, int kFrom, int kTo, TByteProb x) const;

 private:
  // Row after row: the entry of (n, k) is at n(n+1)/2 + k. Each inner entry is the sum of the two
  // above it, rounded once, so rows from 68 on carry the rounding of the 64-bit significand.
  std::array<Real, kCoefCount> FCoefs;
};
