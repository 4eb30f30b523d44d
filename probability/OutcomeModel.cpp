// TNearWordCount and TOutcomeModel.
//
// Prepare spends its time on the adjacent term: the sum over the weights w of the other valid
// frames of A_w times the count of words of weight u near one of them. Only |w - u| <= t counts,
// and TNearWordCount's table of shared-support sums leaves at most t / 2 + 1 terms per (w, u), so
// even n = 255 costs a few hundred thousand terms besides the table itself.
#include "OutcomeModel.h"

#include <algorithm>

#include "PowerTable.h"

namespace {

constexpr int kMaxN = TBinomMath::kMaxN;
constexpr int kSymbols = 256;

std::size_t At(int i) {
  return static_cast<std::size_t>(i);
}

void AddScaled(TOutcomeShares& sum, Real weight, const TOutcomeShares& part) {
  sum.CleanRight += weight * part.CleanRight;
  sum.CorrectedRight += weight * part.CorrectedRight;
  sum.Uncorrectable += weight * part.Uncorrectable;
  sum.CorrectedWrong += weight * part.CorrectedWrong;
  sum.CleanWrong += weight * part.CleanWrong;
  sum.Distorted += weight * part.Distorted;
  sum.MeanDistorted += weight * part.MeanDistorted;
}

}  // namespace

TNearWordCount::TNearWordCount(const TBinomMath& binom, int alphabet, int n, int t)
    : FBinom(binom) {
  if (alphabet < 2 || alphabet > kSymbols || n < 0 || n > kMaxN || t < 0) return;
  FN = n;
  FT = std::min(t, n);  // no two words of length n lie further apart
  km::FillPowers(static_cast<Real>(alphabet - 1), n + 1, FOther);
  std::array<Real, kMaxN + 1> differ{};  // (alphabet - 2)^e: both nonzero, yet different
  km::FillPowers(static_cast<Real>(alphabet - 2), n + 1, differ);
  FShared.assign(At((n + 1) * (FT + 1)), 0.0L);
  // With m = i - j shared positions whose symbols differ, the entry of s = i + k adds the terms
  // C(i, m) (alphabet - 2)^m of m = (k == 0 ? 1 : 0) .. min(i, t - k), in increasing m, which adds
  // the small ones first. Two running sums over m, from 0 and from 1, give every entry of row i.
  std::array<Real, kMaxN + 1> fromZero{}, fromOne{};
  for (int i = 0; i <= n; ++i) {
    Real all = 0.0L, someDiffer = 0.0L;
    for (int m = 0; m <= std::min(i, FT); ++m) {
      const Real term = binom.BinomCoef(i, i - m) * differ[At(m)];
      all += term;
      if (m > 0) someDiffer += term;
      fromZero[At(m)] = all;
      fromOne[At(m)] = someDiffer;
    }
    for (int k = 0; k <= FT; ++k) {
      const int last = std::min(i, FT - k);
      FShared[At(i * (FT + 1) + k)] = k == 0 ? fromOne[At(last)] : fromZero[At(last)];
    }
  }
}

Real TNearWordCount::Count(int w, int u) const {
  if (FN < 0 || w < 0 || w > FN || u < 0 || u > FN) return 0.0L;
  // i <= min(w, u) fits the supports; u - i <= n - w the rest of y; w + u - 2i <= t the distance
  // that j = i leaves.
  const int iLow = std::max({0, u - (FN - w), (w + u - FT + 1) / 2});
  const int iHigh = std::min(w, u);
  Real sum = 0.0L;
  for (int i = iLow; i <= iHigh; ++i) {
    sum += FBinom.BinomCoef(w, i) * FBinom.BinomCoef(FN - w, u - i) * FOther[At(u - i)] *
           SharedSum(i, w + u - i);
  }
  return sum;
}

TOutcomeModel::TOutcomeModel(const std::atomic<bool>* stopFlag, TMathProgress* progress)
    : FMath(std::make_unique<TFrameSpaceMath>(stopFlag, progress)) {}

TOutcomeModel::~TOutcomeModel() = default;

void TOutcomeModel::SetStepHook(std::function<void()> hook) {
  FMath->SetStepHook(std::move(hook));
}

bool TOutcomeModel::Prepare(int n, int t) {
  FN = FT = 0;
  FMasking.fill(0.0L);
  FAdjacent.fill(0.0L);
  FWithinRadius = 0.0L;
  if (n < 3 || n > kMaxN || t < 1 || 2 * t + 1 > n) return false;

  const TFrameSpaceMath& m = *FMath;
  const TNearWordCount near(m, kSymbols, n, t);
  std::array<Real, kMaxN + 1> weights{};  // A_w of the other valid frames
  std::array<Real, kMaxN + 1> nearby{};   // the sum over w of A_w Count(w, u)
  m.ReportProgress(n, t, 2 * t, 0);
  bool stopped = false;
  for (int w = 2 * t + 1; w <= n && !stopped; ++w) {
    m.ReportProgress(n, t, w - 1, 0);
    weights[At(w)] = m.WeightDistribution(n, t, w);
    for (int u = w - t; u <= std::min(n, w + t); ++u)
      nearby[At(u)] += weights[At(w)] * near.Count(w, u);
    m.ReportProgress(n, t, w, t);
    stopped = m.StopRequested();
  }
  m.ReportProgress(n, t, n, t);
  if (stopped) return false;

  std::array<Real, kMaxN + 1> pow255{};
  km::FillPowers(static_cast<Real>(kSymbols - 1), n + 1, pow255);
  for (int u = 0; u <= n; ++u) {
    const Real words = m.BinomCoef(n, u) * pow255[At(u)];  // all words of weight u
    FMasking[At(u)] = weights[At(u)] / words;
    FAdjacent[At(u)] = nearby[At(u)] / words;
  }
  Real ball = 0.0L;  // V(n, t)
  for (int d = 0; d <= t; ++d)
    ball += m.BinomCoef(n, d) * pow255[At(d)];
  std::array<Real, 2 * kMaxN + 1> pow256{};
  km::FillPowers(static_cast<Real>(kSymbols), 2 * t + 1, pow256);
  FWithinRadius = ball / pow256[At(2 * t)];
  FN = n;
  FT = t;
  return true;
}

Real TOutcomeModel::MaskingGiven(int u) const {
  return FN == 0 || u < 0 || u > FN ? 0.0L : FMasking[At(u)];
}

Real TOutcomeModel::AdjacentGiven(int u) const {
  return FN == 0 || u < 0 || u > FN ? 0.0L : FAdjacent[At(u)];
}

Real TOutcomeModel::DecoderErrorGiven(int u) const {
  return MaskingGiven(u) + AdjacentGiven(u);
}

TOutcomeShares TOutcomeModel::Given(int u) const {
  TOutcomeShares s;
  if (FN == 0 || u < 0 || u > FN) return s;
  s.Distorted = u > 0 ? 1.0L : 0.0L;
  s.MeanDistorted = u;
  if (u == 0) {
    s.CleanRight = 1.0L;
  } else if (u <= FT) {
    s.CorrectedRight = 1.0L;
  } else {
    s.CleanWrong = FMasking[At(u)];
    s.CorrectedWrong = FAdjacent[At(u)];
    s.Uncorrectable = (1.0L - s.CleanWrong) - s.CorrectedWrong;  // as the calculator subtracts
  }
  return s;
}

bool TOutcomeModel::MixtureWeights(int mode, int w, TByteProb q,
                                   std::array<Real, TBinomMath::kMaxN + 1>& weights) const {
  weights.fill(0.0L);
  if (FN == 0) return false;
  const bool countValid = w >= 0 && w <= FN;
  switch (mode) {
    case 1:
      if (!countValid) return false;
      weights[At(w)] = 1.0L;
      return true;
    case 2:
      if (!countValid) return false;
      std::fill_n(weights.begin(), w + 1, 1.0L / static_cast<Real>(w + 1));
      return true;
    case 3:
      if (!countValid) return false;
      std::fill_n(weights.begin() + w, FN - w + 1, 1.0L / static_cast<Real>(FN - w + 1));
      return true;
    case 4: {
      if (!q.Valid()) return false;
      // The calculator's binomial terms, (C(n, u) q^u) (1 - q)^(n - u), bit for bit.
      std::array<Real, kMaxN + 1> hit{}, miss{};
      km::FillPowers(q.Error, FN + 1, hit);
      km::FillPowers(q.Correct, FN + 1, miss);
      for (int u = 0; u <= FN; ++u)
        weights[At(u)] = (FMath->BinomCoef(FN, u) * hit[At(u)]) * miss[At(FN - u)];
      return true;
    }
    default:
      return false;
  }
}

TOutcomeShares TOutcomeModel::ForMode(int mode, int w, TByteProb q) const {
  std::array<Real, kMaxN + 1> weights{};
  TOutcomeShares mix;
  if (!MixtureWeights(mode, w, q, weights)) return mix;
  // In increasing u, as the calculator adds its binomial terms.
  for (int u = 0; u <= FN; ++u) {
    if (weights[At(u)] != 0.0L) AddScaled(mix, weights[At(u)], Given(u));
  }
  return mix;
}
