// TErasureModel: the exact shares of the outcomes of errors-and-erasures decoding, for e errors and
// f erasures in a frame and for the two erasure modes of the trial generator (fixed counts, and
// every byte erased or distorted at random).
#pragma once

#include <array>
#include <atomic>
#include <memory>
#include <vector>

#include "FrameSpaceMath.h"
#include "OutcomeModel.h"
#include "Real.h"

// The shares of TOutcomeShares, with "distorted" meaning that the received frame differs from the
// sent one (an erased byte may keep its value), and the erasure counters besides.
struct TErasureShares : TOutcomeShares {
  Real Erased = 0;           // at least one byte erased
  Real MeanErased = 0;       // expected number of erased bytes per frame
  Real TooManyErasures = 0;  // more than 2t erasures: refused, and counted uncorrectable too
};

// The code: a frame of n symbols (3 <= n <= 255) correcting t (t >= 1, 2t + 1 <= n), an MDS code
// of minimum distance 2t + 1 over `alphabet` symbols (256 for the workbench; a smaller alphabet
// lets a test enumerate every received word of a small code).
//
// The channel: f erased positions and e error positions, all distinct and drawn uniformly; an
// error adds a value drawn uniformly from the alphabet's nonzero values; an erased symbol is
// replaced by a value drawn uniformly from the whole alphabet, so it keeps its value with
// probability 1/alphabet.
//
// The decoder refuses more than 2t erasures. Otherwise it takes a received frame that is a valid
// frame as it is, and else decodes within radius r = floor((2t - f) / 2) on the unerased
// positions: the code punctured there is an MDS code of length N = n - f and distance
// d' = 2t + 1 - f, to which it is a bounded-distance decoder. So, given (e, f):
//   - the sent frame comes back iff e <= r;
//   - with e > r a wrong frame comes back iff the error word on the unerased positions is a word
//     of the punctured code (probability P'_M(e) = A'_e / (C(N, e) (alphabet-1)^e)) or lies
//     within 1..r of one (P'_A(e) = sum_w A'_w Count'(w, e) / (C(N, e) (alphabet-1)^e));
//   - that valid frame is the received one, so the frame was accepted without correction, iff
//     the f erased symbols match it: they are uniform and independent of the rest, so with
//     probability alphabet^-f;
//   - at f = 2t the punctured code holds every word: any error gives a wrong frame.
// Every share is formed from positive terms (no difference of nearly equal values), so shares far
// below the range of a double keep their precision.
//
// Prepare is the long step; the rest reads its tables. One thread at a time, as TOutcomeModel.
class TErasureModel {
 public:
  // The stop flag is optional, owned by the caller and asked once per number of erasures. The
  // model's own TFrameSpaceMath reseeds the process-wide generator, as every TBinomRnd does.
  explicit TErasureModel(int alphabet = 256, const std::atomic<bool>* stopFlag = nullptr);
  ~TErasureModel();
  TErasureModel(const TErasureModel&) = delete;
  TErasureModel& operator=(const TErasureModel&) = delete;

  // The tables of the punctured codes for every f = 0..2t. False, and the model left unprepared,
  // for an invalid code or alphabet, or when a stop is requested.
  bool Prepare(int n, int t);
  // The code of the last successful Prepare; 0 and 0 while unprepared.
  int FrameLen() const { return FN; }
  int Capacity() const { return FT; }

  // Exactly e errors and f erasures; all zero for e < 0, f < 0, e + f > n and while unprepared.
  // f > 2t is refused whatever the errors.
  TErasureShares Given(int e, int f) const;
  // The parts of the wrong-frame probability given (e, f) with f <= 2t (0 otherwise): the error
  // word on the unerased positions is a word of the punctured code (P'_M), or lies within 1..r of
  // one (P'_A).
  Real PuncturedMaskingGiven(int e, int f) const;
  Real PuncturedAdjacentGiven(int e, int f) const;

  // The trial generator's erasure modes: mode 5 exactly w errors and f erasures (x and pe unused);
  // mode 6 every symbol erased with probability pe, and an unerased one distorted with
  // probability x (w and f unused), so that f ~ Binomial(n, pe) and e | f ~ Binomial(n - f, x).
  // All zero for another mode, invalid arguments and while unprepared. At f = 0 mode 5 gives
  // TOutcomeModel's mode 1 with w, and at pe = 0 mode 6 its mode 4 with x, bit for bit.
  TErasureShares ForMode(int mode, int w, int f, TByteProb x, Real pe) const;

 private:
  // The start of the row of f in the punctured tables; row f holds e = 0..n - f.
  static std::size_t Row(int n, int f);
  TErasureShares Mixture(TByteProb x, Real pe) const;

  int FAlphabet;
  const std::atomic<bool>* FStopFlag;
  std::unique_ptr<TFrameSpaceMath> FMath;
  int FN = 0;
  int FT = 0;
  std::vector<Real> FMasking;                       // P'_M(e) of every f = 0..2t, row after row
  std::vector<Real> FAdjacent;                      // P'_A(e), likewise
  std::array<Real, TBinomMath::kMaxN + 1> FKeep{};  // alphabet^-f: no erased symbol changed
  Real FChanged = 0;  // (alphabet - 1) / alphabet: an erased symbol changed
};
