// How far out a count lies under a binomial distribution: the exact two-sided tail probability of
// the count, and the deviation of a normal distribution with the same tail.
#pragma once

#include <cstdint>

#include "Real.h"

// Below this variance frames * share * (1 - share) the tail is summed term by term from the
// count outwards (at most some 3,000 terms); from it on, the saddle-point formula takes over.
inline constexpr Real kSaddlePointVariance = 100000;

// For X ~ Binomial(frames, share): min(1, 2 min(P(X <= count), P(X >= count))).
//
// Below kSaddlePointVariance the terms are summed, each term from the one before, starting from
// P(X = count) computed through Stirling's series and the deviance x log(x / m) + m - x (so that
// nothing cancels for counts up to 10^15): within 10^-17 relative, and about 10^-19 ln(1 / tail)
// far out (2E-15 at 1E-1979). From it on, the saddle-point formula of Lugannani and Rice with
// Daniels' continuity correction, whose relative error stays below 10^-2 / variance: 10^-7 where
// it takes over, 10^-14 at 10^9 frames of share 1/2. A window refreshing six counters every
// 20 ms spends at most some 100 µs on them either way.
//
// 1 for no frames; 0 where the share rules the count out (0 with a count, 1 with a frame not
// counted), and where the tail lies below kSmallestTail. A share that is no number has no tail:
// NaN.
Real BinomialTwoSidedTail(std::uint64_t count, std::uint64_t frames, Real share);

// Tails below this carry fewer than the extended format's 64 significant bits: they count as 0.
inline constexpr Real kSmallestTail = 0x1p-16318L;

// The z >= 0 of a normal distribution with the same two-sided tail, 2 Q(z) = tail, for a tail in
// [kSmallestTail, 1]: 0 for 1, 5 for 5.733E-7, about 150 for kSmallestTail.
Real NormalDeviationWithTail(Real tail);
