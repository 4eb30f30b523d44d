// TErasureModel: the punctured codes' tables and the shares of the erasure modes.
//
// Prepare repeats TOutcomeModel's work for each punctured code: f = 0 is the code itself, term for
// term, which is why mode 5 at f = 0 and mode 6 at pe = 0 give modes 1 and 4 to the last bit.
#include "ErasureModel.h"

#include <algorithm>

#include "PowerTable.h"

namespace {

constexpr int kMaxN = TBinomMath::kMaxN;

std::size_t At(int i) {
  return static_cast<std::size_t>(i);
}

void AddScaled(TErasureShares& sum, Real weight, const TErasureShares& part) {
  sum.CleanRight += weight * part.CleanRight;
  sum.CorrectedRight += weight * part.CorrectedRight;
  sum.Uncorrectable += weight * part.Uncorrectable;
  sum.CorrectedWrong += weight * part.CorrectedWrong;
  sum.CleanWrong += weight * part.CleanWrong;
  sum.Distorted += weight * part.Distorted;
  sum.MeanDistorted += weight * part.MeanDistorted;
  sum.Erased += weight * part.Erased;
  sum.MeanErased += weight * part.MeanErased;
  sum.TooManyErasures += weight * part.TooManyErasures;
}

bool IsProbability(Real p) {
  return p >= 0.0L && p <= 1.0L;  // false for NaN
}

}  // namespace

TErasureModel::TErasureModel(int alphabet, const std::atomic<bool>* stopFlag)
    : FAlphabet(alphabet), FMath(std::make_unique<TFrameSpaceMath>(stopFlag)) {}

TErasureModel::~TErasureModel() = default;

std::size_t TErasureModel::Row(int n, int f) {
  // Rows 0..f-1 hold n + 1, n, ..., n - f + 2 entries.
  return At(f * (n + 1) - f * (f - 1) / 2);
}

bool TErasureModel::Prepare(int n, int t) {
  FN = FT = 0;
  FMasking.clear();
  FAdjacent.clear();
  if (FAlphabet < 2 || FAlphabet > 256 || n < 3 || n > kMaxN || t < 1 || 2 * t + 1 > n) {
    return false;
  }
  const TFrameSpaceMath& m = *FMath;
  const std::size_t size = Row(n, 2 * t + 1);
  std::vector<Real> masking(size, 0.0L), adjacent(size, 0.0L);
  std::array<Real, kMaxN + 1> other{};  // (alphabet - 1)^e
  km::FillPowers(static_cast<Real>(FAlphabet - 1), n + 1, other);
  km::FillPowers(static_cast<Real>(FAlphabet), n + 1, FKeep);
  for (int f = 0; f <= n; ++f)
    FKeep[At(f)] = 1.0L / FKeep[At(f)];
  FChanged = static_cast<Real>(FAlphabet - 1) / static_cast<Real>(FAlphabet);

  for (int f = 0; f <= 2 * t; ++f) {
    if (m.StopRequested()) return false;
    const int len = n - f, distance = 2 * t + 1 - f, radius = (2 * t - f) / 2;
    const std::size_t row = Row(n, f);
    if (distance == 1) {
      // Every word of the unerased positions is a valid frame's: any error lands on another one.
      std::fill(masking.begin() + static_cast<std::ptrdiff_t>(row + 1),
                masking.begin() + static_cast<std::ptrdiff_t>(row + At(len + 1)), 1.0L);
      continue;
    }
    std::array<Real, kMaxN + 1> weights{};  // A'_w of the other valid frames
    m.MdsWeights(FAlphabet, len, distance, weights);
    weights[0] = 0.0L;
    const TNearWordCount near(m, FAlphabet, len, radius);
    std::array<Real, kMaxN + 1> nearby{};  // the sum over w of A'_w Count'(w, e)
    for (int w = distance; w <= len; ++w) {
      for (int u = w - radius; u <= std::min(len, w + radius); ++u)
        nearby[At(u)] += weights[At(w)] * near.Count(w, u);
    }
    for (int e = 0; e <= len; ++e) {
      const Real words = m.BinomCoef(len, e) * other[At(e)];  // all error words of weight e
      masking[row + At(e)] = weights[At(e)] / words;
      adjacent[row + At(e)] = nearby[At(e)] / words;
    }
  }
  FMasking = std::move(masking);
  FAdjacent = std::move(adjacent);
  FN = n;
  FT = t;
  return true;
}

Real TErasureModel::PuncturedMaskingGiven(int e, int f) const {
  if (FN == 0 || e < 0 || f < 0 || f > 2 * FT || e + f > FN) return 0.0L;
  return FMasking[Row(FN, f) + At(e)];
}

Real TErasureModel::PuncturedAdjacentGiven(int e, int f) const {
  if (FN == 0 || e < 0 || f < 0 || f > 2 * FT || e + f > FN) return 0.0L;
  return FAdjacent[Row(FN, f) + At(e)];
}

TErasureShares TErasureModel::Given(int e, int f) const {
  TErasureShares s;
  if (FN == 0 || e < 0 || f < 0 || e + f > FN) return s;
  const Real keep = FKeep[At(f)];
  s.Erased = f > 0 ? 1.0L : 0.0L;
  s.MeanErased = f;
  s.Distorted = e > 0 ? 1.0L : 1.0L - keep;
  s.MeanDistorted = e + f * FChanged;
  if (f > 2 * FT) {
    s.Uncorrectable = 1.0L;
    s.TooManyErasures = 1.0L;
    return s;
  }
  if (e == 0) {
    s.CleanRight = keep;
    s.CorrectedRight = 1.0L - keep;
  } else if (e <= (2 * FT - f) / 2) {
    s.CorrectedRight = 1.0L;
  } else {
    const Real masking = FMasking[Row(FN, f) + At(e)], adjacent = FAdjacent[Row(FN, f) + At(e)];
    s.CleanWrong = keep * masking;
    s.CorrectedWrong = (1.0L - keep) * masking + adjacent;
    s.Uncorrectable = (1.0L - masking) - adjacent;  // as TOutcomeModel subtracts
  }
  return s;
}

TErasureShares TErasureModel::Mixture(TByteProb x, Real pe) const {
  std::array<Real, kMaxN + 1> erased{}, kept{}, hit{}, clean{};
  km::FillPowers(pe, FN + 1, erased);
  km::FillPowers(1.0L - pe, FN + 1, kept);
  km::FillPowers(x.Error, FN + 1, hit);
  km::FillPowers(x.Correct, FN + 1, clean);
  const TFrameSpaceMath& m = *FMath;
  TErasureShares mix;
  // In increasing f and e, with the binomial terms grouped as the probability calculator groups
  // them, so that pe = 0 leaves exactly the terms of the binomial mode.
  for (int f = 0; f <= FN; ++f) {
    const Real pf = (m.BinomCoef(FN, f) * erased[At(f)]) * kept[At(FN - f)];
    if (pf == 0.0L) continue;
    const int len = FN - f;
    if (f > 2 * FT) {
      // Refused whatever the errors: only the distortion depends on them.
      TErasureShares refused;
      refused.Uncorrectable = refused.TooManyErasures = refused.Erased = 1.0L;
      refused.MeanErased = f;
      refused.Distorted = 1.0L - clean[At(len)] * FKeep[At(f)];
      refused.MeanDistorted = len * x.Error + f * FChanged;
      AddScaled(mix, pf, refused);
      continue;
    }
    for (int e = 0; e <= len; ++e) {
      const Real weight = pf * ((m.BinomCoef(len, e) * hit[At(e)]) * clean[At(len - e)]);
      if (weight != 0.0L) AddScaled(mix, weight, Given(e, f));
    }
  }
  return mix;
}

TErasureShares TErasureModel::ForMode(int mode, int w, int f, TByteProb x, Real pe) const {
  if (FN == 0) return {};
  switch (mode) {
    case 5:
      if (f < 0 || f > FN || w < 0 || w > FN - f) return {};
      return Given(w, f);
    case 6:
      if (!x.Valid() || !IsProbability(pe)) return {};
      return Mixture(x, pe);
    default:
      return {};
  }
}
