// TFrameSpaceMath: weight distributions, distance probabilities, masking and adjacent correction.
//
// The loops are those of the model, term by term and in the same order, but every integer power
// comes from a running table (see PowerTable.h), which gives IntPower's value bit for bit. That
// turns some 10^8 multiplications of the worst case (n = 255, t = 73) into a few million.
#include "FrameSpaceMath.h"

#include <array>

#include "PowerTable.h"

namespace {

constexpr int kMaxN = TBinomMath::kMaxN;

std::size_t At(int i) {
  return static_cast<std::size_t>(i);
}

// The powers that one (n, x) needs: exponents of x reach w + b <= 2n.
struct PowerTables {
  std::array<Real, 2 * kMaxN + 1> x;   // x^e
  std::array<Real, kMaxN + 1> same;    // (1 - x/255)^e: a distorted byte that still matches c'
  std::array<Real, kMaxN + 1> clean;   // (1 - x)^e
  std::array<Real, kMaxN + 1> inv255;  // 1 / 255^e, each the quotient IntPower's caller forms
  std::array<Real, kMaxN + 1> pow256;  // 256^e

  PowerTables(int n, TByteProb xValue) {
    km::FillPowers(xValue.Error, 2 * n + 1, x);
    km::FillPowers(1.0L - xValue.Error / 255.0L, n + 1, same);
    km::FillPowers(xValue.Correct, n + 1, clean);
    km::FillPowers(255.0L, n + 1, inv255);
    for (int e = 0; e <= n; ++e)
      inv255[At(e)] = 1.0L / inv255[At(e)];
    km::FillPowers(256.0L, n + 1, pow256);
  }
};

// An MDS code of length n and minimum distance d over q symbols, powers[e] = q^e:
// s = sum over j = 0..w-d of (-1)^j (q^(w-d+1-j) - 1) C(w, j); the count is C(n, w) * s.
Real MdsWeight(const TBinomMath& m, const std::array<Real, kMaxN + 1>& powers, int n, int d,
               int w) {
  if (w == 0) return 1.0L;
  if (w < d) return 0.0L;
  Real s = 0.0L;
  for (int j = 0; j <= w - d; ++j) {
    const Real term = (powers[At(w - d + 1 - j)] - 1.0L) * m.BinomCoef(w, j);
    if (j % 2 == 0) {
      s += term;
    } else {
      s -= term;
    }
  }
  return m.BinomCoef(n, w) * s;
}

Real Weight(const TBinomMath& m, const PowerTables& p, int n, int t, int w) {
  return MdsWeight(m, p.pow256, n, 2 * t + 1, w);
}

// i counts the positions among the w where the received byte differs from c'; the other b - i
// differences lie among the n - w positions where c' agrees with the sent frame.
Real Distance(const TBinomMath& m, const PowerTables& p, int n, int w, int b) {
  Real s = 0.0L;
  for (int i = 0; i <= b; ++i) {
    if (i > w || b - i > n - w) continue;
    Real term = p.x[At(w + b - 2 * i)];
    term *= p.same[At(i)];
    term *= p.clean[At(n - w - b + i)];
    term *= p.inv255[At(w - i)];
    term *= m.BinomCoef(w, i);
    term *= m.BinomCoef(n - w, b - i);
    s += term;
  }
  return s;
}

bool InvalidCode(int n, int t, TByteProb x) {
  return !x.Valid() || n < 3 || n > kMaxN || t < 1 || n < 2 * t + 1;
}

}  // namespace

TFrameSpaceMath::TFrameSpaceMath(const std::atomic<bool>* stopFlag, TMathProgress* progress)
    : FStopFlag(stopFlag), FProgress(progress) {}

bool TFrameSpaceMath::ReportProgress(int n, int t, int w, int b) const {
  if (FStepHook) FStepHook();
  if (FProgress == nullptr) return false;
  FProgress->FrameSize.store(n, std::memory_order_relaxed);
  FProgress->Capacity.store(t, std::memory_order_relaxed);
  FProgress->Weight.store(w, std::memory_order_relaxed);
  FProgress->Radius.store(b, std::memory_order_relaxed);
  return true;
}

Real TFrameSpaceMath::WeightDistribution(int n, int t, int w) const {
  if (n < 0 || n > kMaxN || t < 0 || n < 2 * t + 1 || w < 0 || w > n) return 0.0L;
  return Weight(*this, PowerTables(n, 0.0L), n, t, w);
}

bool TFrameSpaceMath::MdsWeights(int alphabet, int n, int d,
                                 std::array<Real, kMaxN + 1>& weights) const {
  if (alphabet < 2 || alphabet > 256 || n < 1 || n > kMaxN || d < 1 || d > n) return false;
  std::array<Real, kMaxN + 1> powers{};
  km::FillPowers(static_cast<Real>(alphabet), n + 1, powers);
  weights.fill(0.0L);
  for (int w = 0; w <= n; ++w)
    weights[At(w)] = MdsWeight(*this, powers, n, d, w);
  return true;
}

Real TFrameSpaceMath::DistanceProb(int n, int w, int b, TByteProb x) const {
  if (!x.Valid() || n < 0 || n > kMaxN || w < 0 || w > n || b < 0 || b > n) return 0.0L;
  return Distance(*this, PowerTables(n, x), n, w, b);
}

Real TFrameSpaceMath::MaskingProb(int n, int t, TByteProb x) const {
  if (InvalidCode(n, t, x)) return -1.0L;
  const PowerTables p(n, x);
  Real sum = 0.0L;
  for (int w = 2 * t + 1; w <= n; ++w) {
    sum += Distance(*this, p, n, w, 0) * Weight(*this, p, n, t, w);
    if (StopRequested()) return -1.0L;
  }
  return sum;
}

Real TFrameSpaceMath::AdjacentProb(int n, int t, TByteProb x) const {
  if (InvalidCode(n, t, x)) return -1.0L;
  const PowerTables p(n, x);
  ReportProgress(n, t, 2 * t, 0);
  Real sum = 0.0L;
  bool stopped = false;
  for (int w = 2 * t + 1; w <= n && !stopped; ++w) {
    ReportProgress(n, t, w - 1, 0);
    Real inner = 0.0L;
    for (int b = 1; b <= t; ++b) {
      inner += Distance(*this, p, n, w, b);
      ReportProgress(n, t, w - 1, b);
      if (StopRequested()) {
        stopped = true;
        break;
      }
    }
    sum += Weight(*this, p, n, t, w) * inner;
    ReportProgress(n, t, w, t);
  }
  ReportProgress(n, t, n, t);
  return stopped ? -1.0L : sum;
}
