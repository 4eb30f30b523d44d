// TBurstChannel: the stepped transition matrix and the forward recursion over (state, count).
#include "BurstChannel.h"

#include <limits>

namespace {

std::size_t At(int i) {
  return static_cast<std::size_t>(i);
}

bool IsProbability(Real p) {
  return p >= 0.0L && p <= 1.0L;  // false for NaN
}

using TMatrix = std::array<std::array<Real, 2>, 2>;

// A product of two stochastic matrices: every entry a sum of non-negative products, so even an
// entry as small as b^I keeps its precision (the closed form b (1 - (1 - b - g)^I) / (b + g)
// would lose it to the difference). Each row is scaled back to the sum 1, so that its rounding
// does not pile up over the powers and the n steps of a frame.
TMatrix Multiply(const TMatrix& a, const TMatrix& b) {
  TMatrix c{};
  for (int i = 0; i < 2; ++i) {
    for (int j = 0; j < 2; ++j)
      c[At(i)][At(j)] = a[At(i)][0] * b[0][At(j)] + a[At(i)][1] * b[1][At(j)];
    const Real sum = c[At(i)][0] + c[At(i)][1];
    c[At(i)][0] /= sum;
    c[At(i)][1] /= sum;
  }
  return c;
}

// m^power by squaring: at most 16 products.
TMatrix Power(TMatrix m, int power) {
  TMatrix result = {{{1.0L, 0.0L}, {0.0L, 1.0L}}};
  for (; power > 0; power >>= 1) {
    if (power & 1) result = Multiply(result, m);
    m = Multiply(m, m);
  }
  return result;
}

}  // namespace

TBurstChannel::TBurstChannel(const TBurstParams& params) : FParams(params) {
  FValid = IsProbability(params.B) && IsProbability(params.G) && IsProbability(params.Eg) &&
           IsProbability(params.Eb) && (params.B > 0.0L || params.G > 0.0L) &&
           params.Interleave >= 1 && params.Interleave <= kMaxInterleave;
  if (!FValid) return;
  FBad = params.B / (params.B + params.G);
  FStep = Power({{{1.0L - params.B, params.B}, {params.G, 1.0L - params.G}}}, params.Interleave);
}

Real TBurstChannel::MeanBurstLength() const {
  if (!FValid) return 0.0L;
  return FParams.G > 0.0L ? 1.0L / FParams.G : std::numeric_limits<Real>::infinity();
}

Real TBurstChannel::MeanByteErrorRate() const {
  if (!FValid) return 0.0L;
  return (1.0L - FBad) * FParams.Eg + FBad * FParams.Eb;
}

bool TBurstChannel::CountProbs(int n, TCountProbs& probs) const {
  probs.fill(0.0L);
  if (!FValid || n < 1 || n > TBinomMath::kMaxN) return false;
  const Real hit[2] = {FParams.Eg, FParams.Eb};
  const Real miss[2] = {1.0L - FParams.Eg, 1.0L - FParams.Eb};
  // byState[s][u]: the bytes so far hold u distorted ones, and the last of them saw state s.
  std::array<TCountProbs, 2> byState{};
  const Real start[2] = {1.0L - FBad, FBad};
  for (int s = 0; s < 2; ++s) {
    byState[At(s)][0] = start[s] * miss[s];
    byState[At(s)][1] = start[s] * hit[s];
  }
  for (int k = 1; k < n; ++k) {
    // k bytes so far: the state of byte k, then whether byte k is distorted.
    std::array<TCountProbs, 2> reached{};
    for (int s = 0; s < 2; ++s) {
      for (int u = 0; u <= k; ++u) {
        reached[At(s)][At(u)] =
            byState[0][At(u)] * FStep[0][At(s)] + byState[1][At(u)] * FStep[1][At(s)];
      }
    }
    for (int s = 0; s < 2; ++s) {
      byState[At(s)][0] = reached[At(s)][0] * miss[s];
      for (int u = 1; u <= k + 1; ++u)
        byState[At(s)][At(u)] =
            reached[At(s)][At(u)] * miss[s] + reached[At(s)][At(u - 1)] * hit[s];
    }
  }
  for (int u = 0; u <= n; ++u)
    probs[At(u)] = byState[0][At(u)] + byState[1][At(u)];
  return true;
}
