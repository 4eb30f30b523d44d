// Stratified simulation over the number u of distorted bytes, for a channel whose distribution of
// u is known exactly: how many frames each u gets, and how the counts of the frames with exactly u
// distorted bytes combine into the channel's shares, down to shares no direct run ever reaches.
//
// For an MDS code the decoder's verdict given u does not depend on which bytes were hit, so
//   share = sum over u of P(U = u) * (share among frames with exactly u distorted bytes).
#pragma once

#include <array>
#include <cstdint>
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
  // P(U = u) summed over the u beyond t left without frames: too light to matter next to the
  // others (below kNegligibleStratum of the weight beyond t), or more strata than frames.
  Real LeftOutWeight = 0;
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

// One counter of the combined estimate.
struct TStratifiedShare {
  Real Share = 0;     // sum of P(U = u) x_u / m_u over the strata that have frames
  Real StdError = 0;  // sqrt(sum of P(U = u)^2 s_u (1 - s_u) / m_u), s_u = x_u / m_u
  bool Seen = false;  // some frame showed it
  // About a 95% interval: Share -/+ 1.96 StdError, widened by what the strata beyond t that showed
  // the outcome in none (or all) of their frames may hide. Over such strata the share is below
  // ln(20) max(P(U = u) / m_u) with 95% confidence, since the chance of seeing nothing there is at
  // most exp(-sum m_u p_u) <= exp(-share min(m_u / P(U = u))). The strata beyond t left without
  // frames add their whole weight to Upper. The strata up to t are checks of the decoder: where
  // they show nothing, a right decoder gives nothing, and they widen nothing. An outcome no frame
  // showed has Share and StdError 0 and Upper its 95% upper bound.
  Real Lower = 0;
  Real Upper = 0;
};

class TStratifiedEstimate {
 public:
  TTrialCounts Counts;  // summed over the strata: Frames is the total simulated

  // The combined estimate of a counter. For Frames, the weight of the strata with frames; for
  // DistortSum and ErasedSum, the mean number of such bytes per frame; all exact, with no error.
  const TStratifiedShare& Of(std::uint64_t TTrialCounts::*counter) const;
  TStratifiedShare& Of(std::uint64_t TTrialCounts::*counter);

 private:
  std::array<TStratifiedShare, kTrialCountFields.size()> Shares{};
};

// `counts` holds the counts of each stratum of `strata`, in its order (a run cut short may have
// fewer frames than allotted, or none).
TStratifiedEstimate CombineStrata(const TStrata& strata, std::span<const TTrialCounts> counts);
