// TBinomRnd and ByteErrorProb.
#include "BinomialRandom.h"

Real ByteErrorProb(Real p) {
  Real r = 1.0L - p;
  r *= r;  // (1-p)^2
  r *= r;  // (1-p)^4
  r *= r;  // (1-p)^8
  return 1.0L - r;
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
