// TCountDistribution: the distribution of the number of distorted bytes in one frame for the
// channels that give it exactly (independent bytes, and the burst channel behind its
// interleaver), and the outcome shares of TOutcomeModel mixed over it.
#pragma once

#include "BinomialMath.h"
#include "BurstChannel.h"
#include "OutcomeModel.h"
#include "Real.h"

class TCountDistribution {
 public:
  // Nothing: FrameLen 0, every probability 0.
  TCountDistribution() = default;

  // Every byte distorted independently with probability x: the probability calculator's terms
  // (C(n, u) x^u) (1 - x)^(n - u), bit for bit. Nothing for n outside 1..255 or x outside [0, 1].
  static TCountDistribution Binomial(const TBinomMath& binom, int n, TByteProb x);
  // The burst channel (TBurstChannel::CountProbs). Nothing for an invalid channel or n.
  static TCountDistribution Burst(int n, const TBurstParams& params);

  // n of a valid distribution; 0 for nothing.
  int FrameLen() const { return FN; }
  // P(U = u); 0 for u outside 0..n.
  Real Prob(int u) const;
  const TCountProbs& Probs() const { return FProbs; }

 private:
  int FN = 0;
  TCountProbs FProbs{};
};

// The sum over u of P(U = u) model.Given(u), in increasing u and skipping the u of probability 0,
// as TOutcomeModel::ForMode mixes: the binomial distribution gives mode 4's shares bit for bit.
// All zero when the model is unprepared or the distribution's n is not the model's.
TOutcomeShares MixOverCount(const TOutcomeModel& model, const TCountDistribution& count);
