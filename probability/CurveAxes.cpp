// Axis positions in decades and label steps for the curves window.
#include "CurveAxes.h"

#include <algorithm>
#include <cmath>

namespace km {
namespace {

constexpr int kMostLabels = 10;

// The multiples of step strictly between low and high.
int LabelsInside(double low, double high, int step) {
  const double first = std::floor(low / step) + 1;
  const double last = std::ceil(high / step) - 1;
  return static_cast<int>(std::max(0.0, last - first + 1));
}

// The smallest round number of decades between labels that leaves at most kMostLabels steps.
int DecadeStep(double decades) {
  for (int scale = 1;; scale *= 10)
    for (const int step : {1, 2, 5})
      if (decades <= kMostLabels * step * scale) return step * scale;
}

}  // namespace

std::optional<double> LogPosition(Real value) {
  if (!(value > 0) || !std::isfinite(value)) return std::nullopt;
  return static_cast<double>(std::log10(value));
}

TDecadeAxis DecadeAxis(double low, double high, bool exact, int topDecade) {
  const double top = std::min(std::ceil(high), static_cast<double>(topDecade));
  double bottom = std::min(std::floor(low), top - 1);
  const int step = DecadeStep(top - bottom);
  if (exact && high <= topDecade && LabelsInside(low, high, step) >= 2) return {low, high, step};
  bottom = std::floor(bottom / step) * step;
  return {bottom, top, step};
}

int LinearTickInterval(int first, int last) {
  for (const int step : {1, 2, 5, 10, 25, 50})
    if (last - first <= kMostLabels * step) return step;
  return 100;
}

double LinearStep(double low, double high) {
  const double span = high - low;
  double scale = std::pow(10.0, std::floor(std::log10(span / kMostLabels)));
  for (;; scale *= 10)
    for (const double step : {1.0, 2.0, 5.0})
      if (span <= kMostLabels * step * scale * (1 + 1e-12)) return step * scale;
}

}  // namespace km
