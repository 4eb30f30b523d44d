// TCountDistribution and MixOverCount.
#include "CountDistribution.h"

#include "PowerTable.h"

namespace {

std::size_t At(int i) {
  return static_cast<std::size_t>(i);
}

}  // namespace

TCountDistribution TCountDistribution::Binomial(const TBinomMath& binom, int n, TByteProb x) {
  TCountDistribution d;
  if (n < 1 || n > TBinomMath::kMaxN || !x.Valid()) return d;
  TCountProbs hit{}, miss{};
  km::FillPowers(x.Error, n + 1, hit);
  km::FillPowers(x.Correct, n + 1, miss);
  for (int u = 0; u <= n; ++u)
    d.FProbs[At(u)] = (binom.BinomCoef(n, u) * hit[At(u)]) * miss[At(n - u)];
  d.FN = n;
  return d;
}

TCountDistribution TCountDistribution::Burst(int n, const TBurstParams& params) {
  TCountDistribution d;
  if (TBurstChannel(params).CountProbs(n, d.FProbs)) d.FN = n;
  return d;
}

Real TCountDistribution::Prob(int u) const {
  return u < 0 || u > FN ? 0.0L : FProbs[At(u)];
}

TOutcomeShares MixOverCount(const TOutcomeModel& model, const TCountDistribution& count) {
  TOutcomeShares mix;
  const int n = model.FrameLen();
  if (n == 0 || count.FrameLen() != n) return mix;
  for (int u = 0; u <= n; ++u) {
    const Real weight = count.Prob(u);
    if (weight == 0.0L) continue;
    const TOutcomeShares part = model.Given(u);
    mix.CleanRight += weight * part.CleanRight;
    mix.CorrectedRight += weight * part.CorrectedRight;
    mix.Uncorrectable += weight * part.Uncorrectable;
    mix.CorrectedWrong += weight * part.CorrectedWrong;
    mix.CleanWrong += weight * part.CleanWrong;
    mix.Distorted += weight * part.Distorted;
    mix.MeanDistorted += weight * part.MeanDistorted;
  }
  return mix;
}
