// The trial generator's counters beside the exact model: the count each outcome should reach by
// now, how likely a count at least as far from it is, and how that is shown.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Real.h"
#include "Strata.h"
#include "TrialCounts.h"
#include "TrialTypes.h"

// The two-sided tail of a normal distribution beyond 5 standard errors, 2 Q(5) (mpmath, 30
// digits: erfc(5 / sqrt(2))). With a right decoder and a right model a counter's tail falls below
// it practically never (about once in 1.7 million readings of one counter), so the window marks
// such a counter.
inline constexpr Real kMarkedTail = 5.73303143758387823347504665750e-7L;

// From this variance frames * share * (1 - share) on, a count is near enough to normal to be
// shown in standard errors: three of them fit between the expectation and both 0 and the frame
// count, and the skewness |1 - 2 share| / sigma is at most 1/3. Below it a deviation in standard
// errors would mislead (one count against an expected 0.0272 is 5.9 of them, yet comes in one run
// of 37), so the tail probability itself is shown.
inline constexpr Real kNormalVariance = 9;

// What CompareCounter finds for a count of independent frames; CompareBlockCounter fills it in
// the same way from the blocks (see there).
struct TCounterExpectation {
  Real Expected = 0;  // share * frames
  // min(1, 2 min(P(X <= count), P(X >= count))) for X ~ Binomial(frames, share); 0 where the
  // model rules the count out, and where the tail lies below the extended range.
  Real TailProbability = 1;
  // Where InStandardErrors: the deviation of a normal distribution with the same tail, signed as
  // count - expected, which is (count - expected) / sqrt(frames * share * (1 - share)) to within
  // the normal approximation; that quotient itself where the tail lies below the extended range
  // (far beyond 5 either way); an infinite one where the model rules the count out. 0 elsewhere.
  Real Deviation = 0;
  bool InStandardErrors = false;  // else the tail probability is what the counter shows
  bool Marked = false;            // TailProbability < kMarkedTail
};

// No frames yet: nothing expected, a tail of 1, shown as a probability.
TCounterExpectation CompareCounter(std::int64_t count, std::int64_t frames, Real share);

// Where the frames come in blocks that share their channel (the burst channel behind an
// interleaver of depth above 1), the frames' counts are not independent, and the binomial tail
// understates their spread by a factor that grows with the depth and the bursts' length. The
// blocks are independent, and a counter is judged on them.
//
// From this many blocks showing the kind, and as many lacking it in some frame, their spread is
// estimated well enough to show the deviation in standard errors. The squared deviations of the
// blocks that carry the variation estimate it as a sum of some k terms, and the deviation divided
// by its root then behaves as Student's t with about k degrees of freedom, whose tail beyond 5 is
// 2.5e-6 with 100 (7.4e-6 with 50, 2.3e-5 with 30; mpmath): a few times the normal's 5.7e-7 that
// the mark stands for, where fewer blocks would make it tens of times. Fewer blocks showing the
// kind also leave the chance of one long burst that none of them saw too large to ignore. At
// least count^2 / (sum of X_b^2) blocks show it (Cauchy-Schwarz).
inline constexpr Real kTrustedBlocks = 100;

// The count of a kind that each frame has at most `perFrame` of (1 for a counter of frames, n for
// distorted bytes), whose mean per frame the model gives as `mean`, over frames in blocks of at
// most `depth` frames, with their block sums. Where kTrustedBlocks blocks show the kind and as
// many lack it, the batch means: the deviation (count - expected) / sqrt(V) with V = sum over the
// blocks of (X_b - m_b mean)^2, which the model's mean makes an unbiased estimate of the count's
// variance; its normal two-sided tail; marked beyond 5 standard errors. Elsewhere the tail
// probability of bounds that hold for any chain, since a block holds at most perFrame * depth of
// the kind, contains some with probability at most depth * mean, and the blocks are independent:
//   P(X >= k) <= P(Binomial(blocks, min(1, depth * mean)) >= ceil(k / (perFrame * depth))),
// Bernstein's inequality for the blocks' totals, and for a count below its expectation Maurer's
// for sums of nonnegative terms, P(X <= E - u) <= exp(-u^2 / (2 perFrame depth E)); and the same
// for the complement; marked below kMarkedTail. Where the model rules the count out, as
// CompareCounter.
TCounterExpectation CompareBlockCounter(std::uint64_t count, std::uint64_t frames, Real mean,
                                        int depth, Real perFrame, const TBlockSums& sums);

// True where a run's counters are judged on its blocks: mode 7 with a depth above 1.
bool JudgedOnBlocks(const TTrialParameters& params);

// A counter of a run against the share of frames the model expects: by CompareBlockCounter where
// JudgedOnBlocks (a counter without block sums, such as a cause of giving up, by its bounds
// alone), by CompareCounter elsewhere. DistortSum, against the mean number of distorted bytes
// per frame, is judged only on blocks; elsewhere it gets nothing but its expectation.
TCounterExpectation CompareRunCounter(const TTrialCounts& counts,
                                      std::uint64_t TTrialCounts::*field, Real share,
                                      const TTrialParameters& params);

// A stratified run's combined estimate of a counter against the share the model expects: the
// deviation of the estimate in its standard errors, with the normal tail; Expected is the share
// times the run's frames. Nothing for an estimate that cannot support one (SupportsDeviation): an
// outcome no frame showed has its upper bound instead, an exact share has no error, and one that
// strata without frames may hide is a lower estimate whose upper bound holds their weight. The
// runner and the statistics window judge by it alike.
std::optional<TCounterExpectation> CompareStratifiedShare(const TStratifiedShare& estimate,
                                                          Real share, std::uint64_t frames);

// One decimal from 0.05 on (298876,3); below that three significant digits (1,23E-24, over the
// whole extended range); 0 for 0.
std::string ExpectedCountText(Real expected, char separator);
// Signed with two decimals (+0,43, -5,12), 0,00 without a sign; an infinite deviation as +∞ or
// -∞.
std::string DeviationText(Real deviation, char separator);
// The tail probability with two significant digits: P = 1, P = 0,054, P = 0,0012, P = 5,7E-7.
std::string TailProbabilityText(Real tail, char separator);
// What a counter shows beside its expectation: DeviationText or TailProbabilityText.
std::string CounterDeviationText(const TCounterExpectation& expectation, char separator);
