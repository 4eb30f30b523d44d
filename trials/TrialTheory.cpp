// Counters against expectations, and the texts the statistics window shows for them.
#include "TrialTheory.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

std::string WithSeparator(std::string text, char separator) {
  std::replace(text.begin(), text.end(), '.', separator);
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
  if (variance > 0) {
    result.Deviation = difference / std::sqrt(variance);
  } else if (difference != 0) {
    result.Deviation = std::copysign(std::numeric_limits<Real>::infinity(), difference);
  }
  result.Marked = std::fabs(result.Deviation) > kMarkedDeviation;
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
  // 1.23E-24 rather than printf's 1.23E-024 style: no leading zeros in the exponent.
  std::string s = text;
  const std::size_t e = s.find('E');
  std::size_t digits = e + 2;
  while (digits + 1 < s.size() && s[digits] == '0')
    s.erase(digits, 1);
  return WithSeparator(s, separator);
}

std::string DeviationText(Real deviation, char separator) {
  if (std::isinf(deviation)) return deviation > 0 ? "+∞" : "-∞";
  // A sign on a deviation that shows as zero would only say which way the rounding went.
  if (std::fabs(deviation) < 0.005L) deviation = 0;
  char text[48];
  std::snprintf(text, sizeof text, deviation == 0 ? "%.2Lf" : "%+.2Lf", deviation);
  return WithSeparator(text, separator);
}
