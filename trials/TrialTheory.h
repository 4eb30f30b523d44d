// The trial generator's counters beside the exact model: the count each outcome should reach by
// now, how likely a count at least as far from it is, and how that is shown.
#pragma once

#include <cstdint>
#include <string>

#include "Real.h"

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
