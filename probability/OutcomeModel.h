// TOutcomeModel: the exact shares of the trial generator's outcomes, for a given number of
// distorted bytes and for each distortion mode; TNearWordCount, the count of words near a fixed
// word on which its adjacent-correction term rests.
#pragma once

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "BinomialMath.h"
#include "FrameSpaceMath.h"
#include "Real.h"

// Expected shares of the trial generator's outcomes; the first five sum to 1.
struct TOutcomeShares {
  Real CleanRight = 0;      // no byte distorted
  Real CorrectedRight = 0;  // 1..t distorted, corrected back to the sent frame
  Real Uncorrectable = 0;   // the decoder gives up (statuses 204..207)
  Real CorrectedWrong = 0;  // adjacent correction: corrected towards another valid frame
  Real CleanWrong = 0;      // masking: the received frame is another valid frame
  Real Distorted = 0;       // at least one byte distorted
  Real MeanDistorted = 0;   // expected number of distorted bytes per frame
};

// Words of length n over an alphabet of `alphabet` symbols, one of them zero; the weight of a word
// is its number of nonzero symbols. Count(w, u) is the number of words of weight u at distance
// 1..t from a fixed word x of weight w: it does not depend on which x.
//
// A word y of weight u shares i positions of its support with that of x, and agrees with x on j
// of them; it differs from x at the w - i positions only x fills, at the u - i only y fills and at
// the i - j shared ones where the two nonzero symbols differ: distance w + u - i - j. There are
//   C(w, i) C(n - w, u - i) (alphabet - 1)^(u - i) C(i, j) (alphabet - 2)^(i - j)
// such words. The sum over j depends on i and s = w + u - i alone; it is tabled once for every
// (i, s) with s - t <= i <= s, from running sums in about (n + 1)(t + 1) additions, so that an
// object per radius costs little, and Count costs at most t / 2 + 1 terms.
class TNearWordCount {
 public:
  // 2 <= alphabet <= 256, 0 <= n <= 255, t >= 0; other arguments give a count of 0 throughout.
  // `binom` must outlive the object.
  TNearWordCount(const TBinomMath& binom, int alphabet, int n, int t);

  // 0 for w or u outside 0..n.
  Real Count(int w, int u) const;

 private:
  // The sum over j of C(i, j) (alphabet - 2)^(i - j) with 1 <= s - j <= t, 0 <= j <= i.
  Real SharedSum(int i, int s) const {
    return FShared[static_cast<std::size_t>(i * (FT + 1) + s - i)];
  }

  const TBinomMath& FBinom;
  int FN = -1;
  int FT = 0;
  std::array<Real, TBinomMath::kMaxN + 1> FOther{};  // (alphabet - 1)^e
  std::vector<Real> FShared;                         // (n + 1) rows of t + 1, s - i = 0..t
};

// The code: a frame of n bytes (3 <= n <= 255) correcting t bytes (t >= 1, 2t + 1 <= n) with
// minimum distance 2t + 1 and the weight distribution of an MDS code over 256 symbols. A frame is
// distorted at u distinct positions drawn uniformly, each XORed with a value drawn uniformly from
// 1..255, as the trial generator does; the decoder corrects up to t bytes and gives up beyond
// (statuses 204..207) unless the channel frame is, or lies within t of, another valid frame.
//
// Prepare is the long step (a stop flag and a progress record, as TFrameSpaceMath's); the rest
// reads its tables. One thread at a time: the object may be prepared on a worker and handed to
// another thread once the worker is done with it.
class TOutcomeModel {
 public:
  // Both are optional and owned by the caller, and must outlive the object. The model's own
  // TFrameSpaceMath reseeds the process-wide generator, as every TBinomRnd does when created.
  explicit TOutcomeModel(const std::atomic<bool>* stopFlag = nullptr,
                         TMathProgress* progress = nullptr);
  ~TOutcomeModel();
  TOutcomeModel(const TOutcomeModel&) = delete;
  TOutcomeModel& operator=(const TOutcomeModel&) = delete;

  // The per-u tables of one code. False, and the model left unprepared, for an invalid code or
  // when a stop is requested (asked once per weight of the other valid frame). Progress is
  // reported per weight as TFrameSpaceMath::AdjacentProb does, and ends at (n, t, n, t).
  bool Prepare(int n, int t);
  // The code of the last successful Prepare; 0 and 0 while unprepared.
  int FrameLen() const { return FN; }
  int Capacity() const { return FT; }

  // For exactly u distorted bytes; 0 for u outside 0..n and while unprepared.
  // P_M(u) = A_u / (C(n, u) 255^u): the channel frame is another valid frame.
  Real MaskingGiven(int u) const;
  // P_A(u): the channel frame lies at distance 1..t from another valid frame.
  Real AdjacentGiven(int u) const;
  // P_E(u) = P_M(u) + P_A(u), the decoder error probability.
  Real DecoderErrorGiven(int u) const;
  // Q = 256^k V(n, t) / 256^n: the share of all words within t of some valid frame, which P_E(u)
  // approaches as u grows. 0 while unprepared.
  Real WithinRadiusShare() const { return FWithinRadius; }

  // Exactly u distorted bytes. All zero for u outside 0..n and while unprepared.
  TOutcomeShares Given(int u) const;
  // The trial generator's modes, as mixtures over u: mode 1 u = w; 2 u uniform over 0..w; 3 u
  // uniform over w..n; 4 u ~ Binomial(n, q), q the byte error probability (w unused). All zero
  // for another mode, w outside 0..n in modes 1..3, q outside [0, 1] in mode 4, and while
  // unprepared. Mode 4 adds its terms as the probability calculator does, so that its shares
  // agree with the calculator's P(T = 0), P(1 <= T <= t), masking, adjacent and impossible
  // correction.
  TOutcomeShares ForMode(int mode, int w, TByteProb q) const;

  // Called on the computing thread at every progress report of Prepare (see TFrameSpaceMath).
  void SetStepHook(std::function<void()> hook);

 private:
  // The probability of each u under a mode; false for invalid arguments.
  bool MixtureWeights(int mode, int w, TByteProb q,
                      std::array<Real, TBinomMath::kMaxN + 1>& weights) const;

  std::unique_ptr<TFrameSpaceMath> FMath;
  int FN = 0;
  int FT = 0;
  std::array<Real, TBinomMath::kMaxN + 1> FMasking{};
  std::array<Real, TBinomMath::kMaxN + 1> FAdjacent{};
  Real FWithinRadius = 0;
};
