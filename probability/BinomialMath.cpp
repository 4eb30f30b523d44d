// TBinomMath: the coefficient table, IntPower and the binomial probabilities.
#include "BinomialMath.h"

#include "EngineMessages.h"
#include "FaultNotifier.h"
#include "PowerTable.h"
#include "ProbabilityMessages.h"

Real TBinomMath::IntPower(Real x, int e) {
  if (x == 0.0L) {
    if (e < 0) km::RaiseFault(km::messages::kFaultCaption, km::messages::kMathDivideByZero);
    // Counting 0^0 as 1 lets BinomProb give exactly 1 for k = 0 at x = 0.
    return e == 0 ? 1.0L : 0.0L;
  }
  // Widened before negation, since the lowest int has no positive counterpart in int.
  const long long count = e < 0 ? -static_cast<long long>(e) : e;
  Real r = 1.0L;
  for (long long i = 0; i < count; ++i)
    r *= x;
  return e < 0 ? 1.0L / r : r;
}

TBinomMath::TBinomMath() {
  FCoefs.fill(0.0L);
  const auto at = [](int n, int k) { return static_cast<std::size_t>(n * (n + 1) / 2 + k); };
  FCoefs[at(0, 0)] = FCoefs[at(1, 0)] = FCoefs[at(1, 1)] = 1.0L;
  // Each row reads only the one before it, so n must increase. Entry (4, 2) at index 12 is the sum
  // of indices 7 and 8: 3 + 3 = 6.
  for (int n = 2; n <= kMaxN; ++n) {
    FCoefs[at(n, 0)] = FCoefs[at(n, n)] = 1.0L;
    for (int k = 1; k < n; ++k)
      FCoefs[at(n, k)] = FCoefs[at(n - 1, k - 1)] + FCoefs[at(n - 1, k)];
  }
}

Real TBinomMath::BinomProb(int n, int k, TByteProb x) const {
  if (!x.Valid() || n < 0 || n > kMaxN || k < 0 || k > n) return -1.0L;
  // The grouping fixes the rounding; BinomRangeProb multiplies in the same order so its terms
  // match.
  return (BinomCoef(n, k) * IntPower(x.Error, k)) * IntPower(x.Correct, n - k);
}

// The powers come from running tables, which give IntPower's values bit for bit at a cost of n
// multiplications instead of n per term.
Real TBinomMath::BinomRangeProb(int n, int kFrom, int kTo, TByteProb x) const {
  if (!x.Valid() || n < 0 || n > kMaxN || kTo < kFrom || kFrom < 0 || kFrom > n || kTo < 0 ||
      kTo > n) {
    return -1.0L;
  }
  // Left uninitialized: only entries 0..n are filled, and the check above keeps both k and n - k
  // within them.
  std::array<Real, kMaxN + 1> xPowers, restPowers;
  km::FillPowers(x.Error, n + 1, xPowers);
  km::FillPowers(x.Correct, n + 1, restPowers);
  Real sum = 0.0L;
  for (int k = kFrom; k <= kTo; ++k) {
    sum += (BinomCoef(n, k) * xPowers[static_cast<std::size_t>(k)]) *
           restPowers[static_cast<std::size_t>(n - k)];
  }
  return sum;
}
