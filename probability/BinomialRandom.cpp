// TBinomRnd and ByteErrorProb.
#include "BinomialRandom.h"

Real ByteErrorProb(Real p) {
  // 1 - (1 - p)^8 = p (1 + r + ... + r^7) with r = 1 - p: every term is positive, so nothing
  // cancels, and below 1E-19, where 1 - p rounds to 1, the sum is 8 and the result 8p.
  const Real r = 1.0L - p;
  const Real lost = (1.0L - r) - p;  // r + lost is 1 - p exactly
  Real sum = 1.0L;                   // 1 + r + ... + r^k, by Horner's rule
  Real slope = 0.0L;                 // its derivative in r, which carries `lost` into the sum
  for (int k = 1; k < 8; ++k) {
    slope = sum + r * slope;
    sum = 1.0L + r * sum;
  }
  return p * (sum + slope * lost);
}

TBinomRnd::TBinomRnd() {
  Reseed();
}

TBinomRnd::TBinomRnd(TRandomSource& source) : Source(&source) {
  Reseed();
}

int TBinomRnd::RandomBinomial(int n, Real p) const {
  if (p < 0.0L || p > 1.0L || n < 0) return -1;
  if (p == 0.0L) return 0;
  if (p == 1.0L) return n;
  int count = 0;
  if (Source != nullptr) {
    for (int i = 0; i < n; ++i)
      count += Source->RandomReal() <= p;
  } else {
    for (int i = 0; i < n; ++i)
      count += RandomReal() <= p;
  }
  return count;
}
