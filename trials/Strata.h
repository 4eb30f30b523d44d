// Stratified simulation over the number u of distorted bytes, for a channel whose distribution of
// u is known exactly: how many frames each u gets, and how the counts of the frames with exactly u
// distorted bytes combine into the channel's shares, down to shares no direct run ever reaches.
//
// For an MDS code the decoder's verdict given u does not depend on which bytes were hit, so
//   share = sum over u of P(U = u) * (share among frames with exactly u distorted bytes).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "CountDistribution.h"
#include "OutcomeModel.h"
#include "Real.h"
#include "TrialCounts.h"

struct TStratum {
  int Distorted = 0;         // u: every frame of the stratum has exactly u distorted bytes
  Real Weight = 0;           // P(U = u) on the channel
  std::uint64_t Frames = 0;  // allotted
};

struct TStrata {
  int Capacity = 0;              // t of the code
  std::vector<TStratum> Strata;  // increasing u, each with a weight and frames
  // The u with weight left without frames (Frames 0), in increasing u: beyond t those too light to
  // matter next to the others (below kNegligibleStratum of the weight beyond t), and any u when
  // there are more strata than frames.
  std::vector<TStratum> LeftOut;
  // P(U = u) summed over the u beyond t left out.
  Real LeftOutWeight() const;
  // The strata of a soft decoder (mode 8), u its wrong hard decisions: it may deliver another
  // codeword, or none, at any u, so the strata fix no verdict's share (SoftStratumShares). Mode
  // 8's hard decoder is bounded-distance, and its strata are those of mode 4.
  bool SoftDecisions = false;
};

// Every u up to t shares this part of the frames equally: a right decoder corrects every such
// frame, and these frames are there to show it if it does not.
inline constexpr Real kCheckShare = 1.0L / 32;
// At least this many frames for every stratum simulated, when the frames suffice for all.
inline constexpr std::uint64_t kStratumFloor = 64;
// A u beyond t whose P(U = u) is below this part of P(U > t) gets no frames.
inline constexpr Real kNegligibleStratum = 1e-20L;

// Allots `frames` (all of them, exactly) to the u that carry weight. The u beyond t take what the
// check strata leave: half in proportion to P(U = u), which is best for the share of giving up and
// its causes (whose split the model does not give) and for the bounds of unseen outcomes; half in
// proportion to P(U = u) sqrt(P_E(u) (1 - P_E(u))), Neyman's allotment for the decoder's errors
// and for giving up, whose standard deviation given u is that one (P_E from the model). So each of
// these estimates gets at least half the frames of its own best allotment, and at most twice its
// least variance. Nothing when the model's code is not the distribution's or frames is 0.
TStrata AllotStrata(const TOutcomeModel& model, const TCountDistribution& count,
                    std::uint64_t frames);

// What the strata fix of a counter by themselves: its share among the frames of exactly u
// distorted bytes at u = 0, at 1 <= u <= t and beyond t (0 or 1), or nothing where only frames
// can tell. A frame of u >= 1 bytes is distorted and never clean, and for a decoder of radius t,
// which corrects every frame within it and so never delivers the frame sent from beyond it:
//   distorted 0, 1, 1; clean and right 1, 0, 0; corrected and right 0, 1, 0;
//   giving up, its causes, adjacent correction, masking 0, 0, frames; the erasure counters 0.
// The strata up to t are checks of that decoder: a stratum whose frames show otherwise is
// estimated from them.
struct TStratumShares {
  std::optional<Real> Clean;
  std::optional<Real> Correctable;
  std::optional<Real> Beyond;
  std::optional<Real> At(int distorted, int capacity) const;
};
// Of a counter of frames (kFrameCounterFields); nothing fixed for any other field.
TStratumShares FixedStratumShares(std::uint64_t TTrialCounts::*counter);
// The same for a soft decoder, which delivers the codeword sent, another or none at any u: the
// strata fix only what u itself decides. Distorted 0, 1, 1; clean and right (the hard decisions
// already right) frames, 0, 0; corrected and right 0, frames, frames; the engine's causes of
// giving up and the erasure counters 0 (SoftTrial.h); every other verdict frames throughout.
TStratumShares SoftStratumShares(std::uint64_t TTrialCounts::*counter);

// One counter of the combined estimate: the channel's share of the counter's frames.
//
// Over the strata that have frames, a stratum contributes P(U = u) x_u / m_u (x_u of its m_u
// frames showed the outcome); a stratum whose share is fixed (TStratumShares) contributes
// P(U = u) times that share, measured or not, and no error where its frames agree. The strata
// that no frame measured (left out, or not reached by a run cut short) where the outcome may occur
// contribute nothing to Share: their weight is Unmeasured, and the channel's share lies up to that
// much above the share of the measured strata. So a run cut short gives a lower estimate of such a
// counter, its interval widened upwards by what it did not measure, while the counters the strata
// fix stay exact.
struct TStratifiedShare {
  Real Share = 0;  // as above
  // sqrt(sum of P(U = u)^2 v_u) over the measured strata not fixed by construction, with
  // v_u = s_u (1 - s_u) / m_u, s_u = x_u / m_u; where a stratum showed the outcome in none or all
  // of its frames, v_u is that of the rule of three instead, (ln(20) / (1.96 m_u))^2, so that the
  // stratum alone reaches its 95% bound of ln(20) / m_u and never counts as exact. So StdError is
  // 0 only where the strata fix the share (Exact).
  Real StdError = 0;
  bool Seen = false;  // some frame showed it
  // About a 95% interval: Share -/+ 1.96 StdError within [0, 1], and Unmeasured added to Upper.
  // An outcome no frame showed has Share 0 and Upper its 95% upper bound.
  Real Lower = 0;
  Real Upper = 0;
  // The weight of the strata no frame measured where the outcome may occur: 0 when every such
  // stratum has frames; the strata left out (TStrata::LeftOut) count here.
  Real Unmeasured = 0;
  // The strata fix the share wherever they carry weight, and every measured stratum agreed:
  // Share is the channel's share (to rounding), StdError 0, Lower = Upper = Share.
  bool Exact = false;
};

// A deviation of the estimate from an exact share is (Share - exact) / StdError: it means
// something when some frame showed the outcome, the estimate has an error, and the weight it did
// not measure is too light to move it by a hundredth of that error.
inline constexpr Real kNegligibleUnmeasured = 0.01L;
bool MissesStrata(const TStratifiedShare& share);
bool SupportsDeviation(const TStratifiedShare& share);

class TStratifiedEstimate {
 public:
  TTrialCounts Counts;  // summed over the strata: Frames is the total simulated
  // P(U = u) summed over the u that no frame was counted for: the strata left out and those a
  // run cut short did not reach. 0 when every u with weight has frames.
  Real UnreachedWeight = 0;

  // The combined estimate of a counter of frames, as above. For Frames, the weight of the strata
  // with frames; for DistortSum, the mean number of distorted bytes per frame of the channel
  // (every frame of a stratum has u), for ErasedSum 0; exact, with no error. Any other field:
  // sum of P(U = u) x_u / m_u over the strata with frames.
  const TStratifiedShare& Of(std::uint64_t TTrialCounts::*counter) const;
  TStratifiedShare& Of(std::uint64_t TTrialCounts::*counter);

 private:
  std::array<TStratifiedShare, kTrialCountFields.size()> Shares{};
};

// `counts` holds the counts of each stratum of `strata`, in its order (a run cut short may have
// fewer frames than allotted, or none, and a missing entry counts as none).
TStratifiedEstimate CombineStrata(const TStrata& strata, std::span<const TTrialCounts> counts);
// One counter's combined estimate, with the shares the strata fix of it given: for a sum of
// outcomes counted in `counter` (the curves window's).
TStratifiedShare CombineShare(const TStrata& strata, std::span<const TTrialCounts> counts,
                              std::uint64_t TTrialCounts::*counter, const TStratumShares& fixed);
