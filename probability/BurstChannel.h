// TBurstChannel: the Gilbert-Elliott channel at byte level behind a byte interleaver: its
// stationary bad share, mean burst length and mean byte error rate, and the distribution of the
// number of distorted bytes in one frame.
#pragma once

#include <array>

#include "BinomialMath.h"
#include "Real.h"

// The probabilities of the number u = 0..n of distorted bytes in a frame of n bytes (0 beyond n).
using TCountProbs = std::array<Real, TBinomMath::kMaxN + 1>;

// Two states, good and bad. In each byte time the byte is distorted with probability Eg in the
// good state and Eb in the bad one; then the state moves good -> bad with probability B and
// bad -> good with probability G. A frame takes every Interleave-th byte time of its block.
struct TBurstParams {
  Real B = 0;
  Real G = 0;
  Real Eg = 0;
  Real Eb = 0;
  int Interleave = 1;
};

class TBurstChannel {
 public:
  static constexpr int kMaxInterleave = 255;

  explicit TBurstChannel(const TBurstParams& params);

  // Every probability in [0, 1], not both B and G zero (the chain would have no stationary state),
  // and 1 <= Interleave <= 255.
  bool Valid() const { return FValid; }
  // B / (B + G): the share of byte times in the bad state, where every block starts.
  Real BadShare() const { return FBad; }
  // 1 / G byte times; infinite when G = 0 (the chain never leaves the bad state).
  Real MeanBurstLength() const;
  // The long-run share of distorted bytes: (1 - BadShare) Eg + BadShare Eb.
  Real MeanByteErrorRate() const;
  // From one byte of a frame to its next, Interleave byte times later: the probability of moving
  // good -> bad and bad -> good.
  Real StepGoodToBad() const { return FStep[0][1]; }
  Real StepBadToGood() const { return FStep[1][0]; }

  // P(U = u) for a frame of n bytes (1 <= n <= 255): the first byte sees the stationary state
  // (a block starts there and the chain stays there), each next byte the state Interleave byte
  // times later. A forward recursion over (state, count) whose every step adds products of
  // non-negative terms, so that tiny probabilities keep their precision. False, and all zero,
  // for an invalid channel or n.
  bool CountProbs(int n, TCountProbs& probs) const;

 private:
  TBurstParams FParams;
  bool FValid = false;
  Real FBad = 0;
  // The transition matrix to the power Interleave: [from][to], 0 good and 1 bad.
  std::array<std::array<Real, 2>, 2> FStep{};
};
