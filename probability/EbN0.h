// The bit error probability of BPSK with hard decisions on an AWGN channel, from Eb/N0 in dB and
// the code rate, in 80-bit to its last bits far into the tail (1e-4000 and below stays nonzero).
#pragma once

#include "Real.h"

// Q(x) = P(N(0, 1) > x) = erfc(x / sqrt 2) / 2.
Real GaussTail(Real x);
// Eb/N0 as a ratio: 10^(dB / 10).
Real EbN0Ratio(Real dB);
// R = (n - 2t) / n; 0 unless 1 <= t and 2t < n.
Real CodeRate(int n, int t);
// p = Q(sqrt(2 R Eb/N0)) for 0 < R <= 1; NaN for another R or a NaN Eb/N0.
Real BpskBitErrorProb(Real ebn0Db, Real rate);
