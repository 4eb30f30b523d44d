// TBinomRnd, ByteErrorProb and ByteCorrectProb.
#include "BinomialRandom.h"

namespace {

// A number held as the unevaluated sum Hi + Lo, |Lo| at most half a unit in the last place of
// Hi: twice the extended format's 64 significant bits, so that a short computation in it is
// rounded once, at the end. Sums and products by the error-free transformations of Knuth and
// Dekker, which hold in round-to-nearest without overflow.
struct TDoubleReal {
  Real Hi = 0;
  Real Lo = 0;
};

TDoubleReal QuickTwoSum(Real a, Real b) {  // |a| >= |b|
  const Real sum = a + b;
  return {sum, b - (sum - a)};
}

TDoubleReal TwoSum(Real a, Real b) {
  const Real sum = a + b;
  const Real bPart = sum - a;
  return {sum, (a - (sum - bPart)) + (b - bPart)};
}

// a = Hi + Lo with 32 significant bits in each.
TDoubleReal Split(Real a) {
  const Real scaled = 4294967297.0L * a;  // 2^32 + 1
  const Real hi = scaled - (scaled - a);
  return {hi, a - hi};
}

TDoubleReal TwoProduct(Real a, Real b) {
  const Real product = a * b;
  const TDoubleReal x = Split(a);
  const TDoubleReal y = Split(b);
  return {product, ((x.Hi * y.Hi - product) + x.Hi * y.Lo + x.Lo * y.Hi) + x.Lo * y.Lo};
}

TDoubleReal Times(TDoubleReal a, TDoubleReal b) {
  const TDoubleReal product = TwoProduct(a.Hi, b.Hi);
  return QuickTwoSum(product.Hi, product.Lo + (a.Hi * b.Lo + a.Lo * b.Hi));
}

TDoubleReal OnePlus(TDoubleReal a) {
  const TDoubleReal sum = TwoSum(1, a.Hi);
  return QuickTwoSum(sum.Hi, sum.Lo + a.Lo);
}

}  // namespace

Real ByteErrorProb(Real p) {
  // 1 - (1 - p)^8 = p (1 + r + ... + r^7) with r = 1 - p: every term is positive, so nothing
  // cancels, and below 1E-19, where 1 - p rounds to 1, the sum is 8 and the result 8p. Held to
  // twice the precision, 1 - p exactly as r + lost, the result is rounded correctly: never
  // further from 1 - (1 - p)^8 than the plain formula, and exact where that is representable.
  const Real r = 1.0L - p;
  const TDoubleReal oneLessP{r, (1.0L - r) - p};
  TDoubleReal sum{1, 0};  // 1 + r + ... + r^k, by Horner's rule
  for (int k = 1; k < 8; ++k)
    sum = OnePlus(Times(oneLessP, sum));
  const TDoubleReal result = Times({p, 0}, sum);
  return result.Hi + result.Lo;
}

Real ByteCorrectProb(Real p) {
  // (1 - p)^8 by squaring three times, with 1 - p exactly as r + lost and every product held to
  // twice the precision, rounded once at the end. For p >= 1/2, 1 - p is exact already.
  const Real r = 1.0L - p;
  TDoubleReal power{r, (1.0L - r) - p};
  for (int k = 0; k < 3; ++k)
    power = Times(power, power);
  return power.Hi + power.Lo;
}

TByteProb ByteProbOf(Real p) {
  return {ByteErrorProb(p), ByteCorrectProb(p)};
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
