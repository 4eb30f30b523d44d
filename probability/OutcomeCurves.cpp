// The curve table over p, the P_E(u) view, the estimates of simulated points and drawable runs.
#include "OutcomeCurves.h"

#include <algorithm>
#include <cmath>

#include "BinomialRandom.h"
#include "CurveAxes.h"

namespace km {
namespace {

// The trial generator's binomial mode: u ~ Binomial(n, q).
constexpr int kBinomialMode = 4;

// The two-sided 95% point of the standard normal distribution.
constexpr Real kZ95 = 1.95996398454005423552L;

// Where x stands: its logarithm on a logarithmic axis, itself on a linear one.
std::optional<double> Position(Real x, bool logarithmic) {
  if (logarithmic) return LogPosition(x);
  if (!std::isfinite(x)) return std::nullopt;
  return static_cast<double>(x);
}

}  // namespace

std::vector<Real> LogSpacedGrid(Real from, Real to, int count) {
  if (count < 2 || !(from > 0) || !(from < to) || !std::isfinite(to)) return {};
  std::vector<Real> grid(static_cast<std::size_t>(count));
  const Real logFrom = std::log(from);
  const Real step = (std::log(to) - logFrom) / (count - 1);
  for (int i = 0; i < count; ++i)
    grid[static_cast<std::size_t>(i)] = std::exp(logFrom + step * i);
  grid.front() = from;
  grid.back() = to;
  return grid;
}

// P(T > t) is the sum of the three outcomes of more than t distorted bytes rather than
// 1 - P(T <= t): the difference would cancel to nothing long before the curve leaves the axis.
// Where an outcome is all but certain, its share (a sum over u) and the sums formed here can round
// a few units of the last place above 1; every value is held at 1, so that no probability above 1
// reaches the table, the chart or the file.
TCurveRow CurveRowFromShares(Real p, const TOutcomeShares& shares) {
  TCurveRow row;
  row.P = p;
  row.Values[kImpossible] = shares.Uncorrectable;
  row.Values[kAdjacent] = shares.CorrectedWrong;
  row.Values[kMasking] = shares.CleanWrong;
  row.Values[kResidual] = shares.CorrectedWrong + shares.CleanWrong;
  row.Values[kBeyondCapacity] = shares.Uncorrectable + row.Values[kResidual];
  for (Real& value : row.Values)
    value = std::min(value, 1.0L);
  return row;
}

std::optional<TCurveTable> ComputeCurveTable(const TOutcomeModel& model, std::span<const Real> grid,
                                             const std::atomic<bool>* stop) {
  TCurveTable table;
  table.reserve(grid.size());
  for (const Real p : grid) {
    if (stop != nullptr && stop->load(std::memory_order_relaxed)) return std::nullopt;
    table.push_back(CurveRowFromShares(p, model.ForMode(kBinomialMode, 0, ByteProbOf(p))));
  }
  return table;
}

TDecoderErrorView DecoderErrorView(const TOutcomeModel& model) {
  TDecoderErrorView view;
  view.FirstU = model.Capacity() + 1;
  for (int u = view.FirstU; u <= model.FrameLen(); ++u)
    view.DecoderError.push_back(model.DecoderErrorGiven(u));
  view.WithinRadius = model.WithinRadiusShare();
  return view;
}

std::array<std::int64_t, kCurveCount> CurveHits(const TSimulatedCounts& counts) {
  std::array<std::int64_t, kCurveCount> hits{};
  hits[kImpossible] = counts.Uncorrectable;
  hits[kAdjacent] = counts.CorrectedWrong;
  hits[kMasking] = counts.CleanWrong;
  hits[kResidual] = counts.CorrectedWrong + counts.CleanWrong;
  hits[kBeyondCapacity] = counts.Uncorrectable + hits[kResidual];
  return hits;
}

TShareInterval WilsonInterval(std::int64_t hits, std::int64_t trials) {
  if (trials <= 0) return {};
  const Real n = static_cast<Real>(trials);
  const Real share = static_cast<Real>(hits) / n;
  const Real z2 = kZ95 * kZ95;
  const Real centre = (share + z2 / (2 * n)) / (1 + z2 / n);
  const Real half = kZ95 * std::sqrt(share * (1 - share) / n + z2 / (4 * n * n)) / (1 + z2 / n);
  // At the ends the interval touches 0 or 1 exactly; rounding must not move it off.
  return {share, hits == 0 ? 0 : std::max<Real>(0, centre - half),
          hits == trials ? 1 : std::min<Real>(1, centre + half)};
}

std::array<TPointEstimate, kCurveCount> PointEstimates(const TSimulatedCounts& counts) {
  if (counts.Stratified) return counts.Estimates;
  std::array<TPointEstimate, kCurveCount> estimates;
  const std::array<std::int64_t, kCurveCount> hits = CurveHits(counts);
  for (int k = 0; k < kCurveCount; ++k) {
    const TShareInterval interval = WilsonInterval(hits[k], counts.Frames);
    TPointEstimate& estimate = estimates[static_cast<std::size_t>(k)];
    estimate = {interval.Share, 0, interval.Low, interval.High, hits[k] > 0};
    if (counts.Frames > 0)
      estimate.StdError =
          std::sqrt(interval.Share * (1 - interval.Share) / static_cast<Real>(counts.Frames));
  }
  return estimates;
}

std::vector<std::vector<TPlotPoint>> PlotSegments(std::span<const Real> x, std::span<const Real> y,
                                                  bool logX) {
  std::vector<std::vector<TPlotPoint>> segments;
  bool inRun = false;
  for (std::size_t i = 0; i < x.size() && i < y.size(); ++i) {
    const std::optional<double> at = Position(x[i], logX);
    const std::optional<double> height = LogPosition(y[i]);
    if (!at || !height) {
      inRun = false;
      continue;
    }
    if (!inRun) segments.emplace_back();
    inRun = true;
    segments.back().push_back({at.value(), height.value()});
  }
  return segments;
}

}  // namespace km
