// TBinomRnd, which draws binomially distributed counts, and ByteErrorProb.
#pragma once

#include "RandomSource.h"
#include "Real.h"

// The probability that a byte is distorted when each of its 8 bits is distorted independently
// with probability p: 1 - (1 - p)^8, to the nearest extended value for every p in [0, 1] (0, 0.5
// and 1 exactly), down to 8p for the smallest p.
Real ByteErrorProb(Real p);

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
