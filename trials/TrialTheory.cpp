// Counters against expectations, and the texts the statistics window and the runner show for them.
#include "TrialTheory.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "BinomialTail.h"

namespace {

std::string WithSeparator(std::string text, char separator) {
  std::replace(text.begin(), text.end(), '.', separator);
  return text;
}

// 1.23E-24 rather than printf's 1.23E-024 style: no leading zeros in the exponent.
std::string WithoutExponentZeros(std::string text) {
  const std::size_t e = text.find('E');
  if (e == std::string::npos) return text;
  const std::size_t digits = e + 2;
  while (digits + 1 < text.size() && text[digits] == '0')
    text.erase(digits, 1);
  return text;
}

}  // namespace

TCounterExpectation CompareCounter(std::int64_t count, std::int64_t frames, Real share) {
  TCounterExpectation result;
  if (frames <= 0) return result;
  // The model's shares come out of sums that may round a hair past 0 or 1.
  share = std::clamp(share, Real{0}, Real{1});
  const Real n = static_cast<Real>(frames);
  result.Expected = n * share;
  const Real difference = static_cast<Real>(count) - result.Expected;
  const Real variance = n * share * (1 - share);
  result.TailProbability = BinomialTwoSidedTail(static_cast<std::uint64_t>(count),
                                                static_cast<std::uint64_t>(frames), share);
  result.Marked = result.TailProbability < kMarkedTail;
  if (result.TailProbability > 0) {
    result.InStandardErrors = variance >= kNormalVariance;
    if (!result.InStandardErrors) return result;
    const Real z = NormalDeviationWithTail(result.TailProbability);
    if (z > 0) result.Deviation = std::copysign(z, difference);
  } else {
    result.InStandardErrors = true;
    result.Deviation = variance > 0
                           ? difference / std::sqrt(variance)
                           : std::copysign(std::numeric_limits<Real>::infinity(), difference);
  }
  return result;
}

namespace {

constexpr Real kSqrt2 = 1.414213562373095048801688724209698079L;

// P(Binomial(trials, p) >= k) where it lies below 1/2; 1 at or below the mean, where the tail is
// never small.
Real UpperBinomialTail(Real k, Real trials, Real p) {
  if (k <= 0 || p >= 1) return 1;
  if (k > trials || p <= 0) return 0;
  if (k <= trials * p) return 1;
  // Above the mean the lower tail is at least 1/2, so a two-sided tail below 1 is twice the upper.
  const Real twoSided =
      BinomialTwoSidedTail(static_cast<std::uint64_t>(k), static_cast<std::uint64_t>(trials), p);
  return twoSided < 1 ? twoSided / 2 : 1;
}

// Bernstein: independent terms at most `range` above their means, with variances summing to at
// most `variance`, exceed their expected sum by u >= 0 with probability at most this.
Real BernsteinTail(Real u, Real variance, Real range) {
  const Real scale = 2 * (variance + range * u / 3);
  return u > 0 && scale > 0 ? std::exp(-u * u / scale) : Real{1};
}

// Maurer: independent nonnegative terms whose squares have expectations summing to at most
// `squares` fall short of their expected sum by u >= 0 with probability at most this.
Real MaurerTail(Real u, Real squares) {
  return u > 0 && squares > 0 ? std::exp(-u * u / (2 * squares)) : Real{1};
}

}  // namespace

TCounterExpectation CompareBlockCounter(std::uint64_t count, std::uint64_t frames, Real mean,
                                        int depth, Real perFrame, const TBlockSums& sums) {
  TCounterExpectation result;
  if (frames == 0) return result;
  mean = std::clamp(mean, Real{0}, perFrame);
  const Real n = static_cast<Real>(frames);
  const Real x = static_cast<Real>(count);
  const Real full = perFrame * n;  // the most the frames can hold
  result.Expected = n * mean;
  const Real difference = x - result.Expected;
  if ((mean == 0 && x > 0) || (mean == perFrame && x < full)) {
    result.TailProbability = 0;
    result.Marked = result.InStandardErrors = true;
    result.Deviation = std::copysign(std::numeric_limits<Real>::infinity(), difference);
    return result;
  }
  if (mean == 0 || mean == perFrame) return result;  // exactly as the model has it

  // The complement: what the blocks' frames could have held of the kind and did not.
  const Real y = full - x;
  const Real squaresY =
      perFrame * perFrame * sums.FrameSquares - 2 * perFrame * sums.Cross + sums.Squares;
  const Real showing = sums.Squares > 0 ? x * x / sums.Squares : 0;
  const Real lacking = squaresY > 0 ? y * y / squaresY : 0;
  const Real variance = sums.Squares - 2 * mean * sums.Cross + mean * mean * sums.FrameSquares;
  if (std::min(showing, lacking) >= kTrustedBlocks && variance > 0) {
    result.InStandardErrors = true;
    result.Deviation = difference / std::sqrt(variance);
    result.TailProbability = std::erfc(std::fabs(result.Deviation) / kSqrt2);
    result.Marked = result.TailProbability < kMarkedTail;
    return result;
  }

  const Real cap = perFrame * static_cast<Real>(std::max(depth, 1));
  const Real blocks = sums.Blocks > 0 ? sums.Blocks : n;  // never more blocks than frames
  const Real expectedY = full - result.Expected;
  // A block's total X_b lies in [0, cap], so E X_b^2 <= cap E X_b: the squares of the blocks'
  // totals sum to at most cap E in expectation, those of the complement to cap E_Y.
  Real upper = 1, lower = 1;
  if (difference > 0) {
    upper =
        std::min({UpperBinomialTail(std::ceil(x / cap), blocks, std::min(Real{1}, depth * mean)),
                  BernsteinTail(difference, cap * result.Expected, cap),
                  MaurerTail(difference, cap * expectedY)});
  } else if (difference < 0) {
    lower = std::min({MaurerTail(-difference, cap * result.Expected),
                      UpperBinomialTail(std::ceil(y / cap), blocks,
                                        std::min(Real{1}, depth * (perFrame - mean))),
                      BernsteinTail(-difference, cap * expectedY, cap)});
  }
  result.TailProbability = std::min(Real{1}, 2 * std::min(upper, lower));
  result.Marked = result.TailProbability < kMarkedTail;
  return result;
}

bool JudgedOnBlocks(const TTrialParameters& params) {
  return params.TrialMode == kBurstChannel && params.TrialBurst.Interleave > 1;
}

TCounterExpectation CompareRunCounter(const TTrialCounts& counts,
                                      std::uint64_t TTrialCounts::*field, Real share,
                                      const TTrialParameters& params) {
  const bool bytes = field == &TTrialCounts::DistortSum;
  if (JudgedOnBlocks(params)) {
    TBlockSums sums = BlockSumsOf(counts, field);
    sums.Blocks = static_cast<Real>(counts.Blocks);
    sums.FrameSquares = static_cast<Real>(counts.BlockFrameSquares);
    return CompareBlockCounter(counts.*field, counts.Frames, share, params.TrialBurst.Interleave,
                               bytes ? params.TrialFrameLen : 1, sums);
  }
  if (bytes) {
    TCounterExpectation result;
    result.Expected = static_cast<Real>(counts.Frames) * share;
    return result;
  }
  return CompareCounter(static_cast<std::int64_t>(counts.*field),
                        static_cast<std::int64_t>(counts.Frames), share);
}

std::string ExpectedCountText(Real expected, char separator) {
  if (expected == 0) return "0";
  char text[48];
  if (expected >= 0.05L) {
    std::snprintf(text, sizeof text, "%.1Lf", expected);
    return WithSeparator(text, separator);
  }
  std::snprintf(text, sizeof text, "%.2LE", expected);
  return WithSeparator(WithoutExponentZeros(text), separator);
}

std::string DeviationText(Real deviation, char separator) {
  if (std::isinf(deviation)) return deviation > 0 ? "+∞" : "-∞";
  // A sign on a deviation that shows as zero would only say which way the rounding went.
  if (std::fabs(deviation) < 0.005L) deviation = 0;
  char text[48];
  std::snprintf(text, sizeof text, deviation == 0 ? "%.2Lf" : "%+.2Lf", deviation);
  return WithSeparator(text, separator);
}

std::string TailProbabilityText(Real tail, char separator) {
  char text[48];
  if (tail >= 0.001L)
    std::snprintf(text, sizeof text, "%.2Lg", tail);
  else
    std::snprintf(text, sizeof text, "%.1LE", tail);
  return "P = " + WithSeparator(WithoutExponentZeros(text), separator);
}

std::string CounterDeviationText(const TCounterExpectation& expectation, char separator) {
  return expectation.InStandardErrors ? DeviationText(expectation.Deviation, separator)
                                      : TailProbabilityText(expectation.TailProbability, separator);
}

std::optional<TCounterExpectation> CompareStratifiedShare(const TStratifiedShare& estimate,
                                                          Real share, std::uint64_t frames) {
  if (!SupportsDeviation(estimate)) return {};
  TCounterExpectation result;
  result.Expected = share * static_cast<Real>(frames);
  result.InStandardErrors = true;
  result.Deviation = (estimate.Share - share) / estimate.StdError;
  result.TailProbability = std::erfc(std::fabs(result.Deviation) / kSqrt2);
  result.Marked = result.TailProbability < kMarkedTail;
  return result;
}
