// The trial generator's counters beside the exact model: the count each outcome should reach by
// now and how far the counter is from it, in standard errors of a binomial count.
#pragma once

#include <cstdint>
#include <string>

#include "Real.h"

// With a right decoder and a right model a counter lies this far from its expectation practically
// never (about once in 1.7 million readings of one counter), so the window marks it.
inline constexpr Real kMarkedDeviation = 5;

struct TCounterExpectation {
  Real Expected = 0;   // share * frames
  Real Deviation = 0;  // (count - expected) / sqrt(frames * share * (1 - share))
  bool Marked = false;
};

// A share the model rules out (0 or 1) with a count that contradicts it gives an infinite,
// marked deviation; a count it predicts exactly, 0. No frames yet: all zero.
TCounterExpectation CompareCounter(std::int64_t count, std::int64_t frames, Real share);

// One decimal from 0.05 on (298876,3); below that three significant digits (1,23E-24, over the
// whole extended range); 0 for 0.
std::string ExpectedCountText(Real expected, char separator);
// Signed with two decimals (+0,43, -5,12), 0,00 without a sign; an infinite deviation as +∞ or
// -∞.
std::string DeviationText(Real deviation, char separator);
