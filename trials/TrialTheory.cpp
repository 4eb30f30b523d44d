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
