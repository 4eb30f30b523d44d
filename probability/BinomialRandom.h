// TBinomRnd, which draws binomially distributed counts, ByteErrorProb and its complement.
#pragma once

#include "RandomSource.h"
#include "Real.h"

// The probability that a byte is distorted when each of its 8 bits is distorted independently
// with probability p: 1 - (1 - p)^8, to the nearest extended value for every p in [0, 1] (0, 0.5
// and 1 exactly), down to 8p for the smallest p.
Real ByteErrorProb(Real p);
// Its complement (1 - p)^8, to the nearest extended value computed directly from p, not as
// 1 - ByteErrorProb(p): near p = 1 the complement is far below the spacing of the values next to
// 1 (at p = 0.9 it is 1E-8, and 1 - x from the rounded x keeps 11 of its digits).
Real ByteCorrectProb(Real p);

// A byte's error probability x beside its complement 1 - x, each to its own precision: every
// formula that needs 1 - x takes it from here. A value x alone converts with 1 - x as computed,
// right where x is exact or below 1/2 (nothing cancels there); from a bit error probability,
// ByteProbOf carries both.
struct TByteProb {
  Real Error = 0;    // x
  Real Correct = 1;  // 1 - x
  // A bare x converts, its complement computed as 1 - x.
  constexpr TByteProb(Real x = 0) : Error(x), Correct(1 - x) {}
  constexpr TByteProb(Real x, Real complement) : Error(x), Correct(complement) {}
  // x within [0, 1]: false for a NaN too.
  constexpr bool Valid() const { return Error >= 0 && Error <= 1; }
};
// {ByteErrorProb(p), ByteCorrectProb(p)}.
TByteProb ByteProbOf(Real p);

// Draws how many of n bytes are distorted when each is distorted with probability p. Every
// object reseeds the process-wide generator when it is created. By default it draws from that
// generator; a long run hands it a TRandomSource of its own, which it then draws from instead.
class TBinomRnd {
 public:
  TBinomRnd();
  explicit TBinomRnd(TRandomSource& source);

  // The count 0..n; -1 when p lies outside [0, 1] or n < 0. p = 0 and p = 1 give 0 and n without
  // drawing; otherwise exactly n reals are drawn and the count is of those <= p.
  int RandomBinomial(int n, Real p) const;

 private:
  TRandomSource* Source = nullptr;  // none: the process-wide generator
};
