// The numbers behind the curves window, without widgets: the outcome shares of the binomial
// channel over a logarithmic grid of the bit error probability p, the decoder error probability
// over the number of distorted bytes, simulated points with their estimates and Wilson intervals,
// and the runs of points a chart can draw.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "OutcomeModel.h"
#include "Real.h"

namespace km {

// The curves, in the order of the table's columns after p.
enum TCurve : int {
  kBeyondCapacity = 0,  // P(T > t): more than t bytes distorted
  kImpossible = 1,      // the decoder gives up (impossible correction)
  kAdjacent = 2,        // corrected to another valid frame
  kMasking = 3,         // the frame received is another valid frame
  kResidual = 4,        // a wrong frame delivered: adjacent correction or masking
};
inline constexpr int kCurveCount = 5;

struct TCurveRow {
  Real P = 0;
  std::array<Real, kCurveCount> Values{};
  bool operator==(const TCurveRow&) const = default;
};
using TCurveTable = std::vector<TCurveRow>;

// count >= 2 values from `from` to `to` (0 < from < to), equally spaced in log p, both ends exact;
// empty for anything else.
std::vector<Real> LogSpacedGrid(Real from, Real to, int count);

// The curves at p from the binomial mode's shares.
TCurveRow CurveRowFromShares(Real p, const TOutcomeShares& shares);

// One row per p of the grid from a prepared model; nothing when `stop` is set, which is looked at
// before every row.
std::optional<TCurveTable> ComputeCurveTable(const TOutcomeModel& model, std::span<const Real> grid,
                                             const std::atomic<bool>* stop = nullptr);

// P_E(u) for u = t + 1 .. n, and Q, which it approaches as u grows.
struct TDecoderErrorView {
  int FirstU = 0;  // t + 1
  std::vector<Real> DecoderError;
  Real WithinRadius = 0;
};
TDecoderErrorView DecoderErrorView(const TOutcomeModel& model);

// One curve's share at a simulated point: the share observed with its standard error and 95%
// interval, and whether any frame showed the outcome (at a stratified point, or the weights of its
// strata fix the share). An outcome no frame showed has a share of 0, and High is its 95% upper
// bound; its standard error is 0 at a direct point, that of the bound at a stratified one.
struct TPointEstimate {
  Real Share = 0;
  Real StdError = 0;
  Real Low = 0;
  Real High = 0;
  bool Seen = false;
  bool operator==(const TPointEstimate&) const = default;
};

// The counts of one simulated point.
struct TSimulatedCounts {
  Real P = 0;
  std::int64_t Frames = 0;
  std::int64_t CleanRight = 0;
  std::int64_t CorrectedRight = 0;
  std::int64_t Uncorrectable = 0;
  std::int64_t CorrectedWrong = 0;
  std::int64_t CleanWrong = 0;
  // Stopped before all its frames were counted: Frames is what was counted.
  bool Partial = false;
  // The seed the point ran with, which repeats it.
  std::uint64_t Seed = 0;
  // Frames with exactly u distorted bytes for every u that carries weight, combined with the
  // channel's exact P(U = u): the counts are summed over the strata, and Estimates hold each
  // curve's combined share, which the counts alone do not give.
  bool Stratified = false;
  std::array<TPointEstimate, kCurveCount> Estimates{};
  // Eb/N0 in dB where the point was asked for on that axis; P follows from it and the code rate.
  std::optional<Real> EbN0;
  bool operator==(const TSimulatedCounts&) const = default;
};

// The frames that count for each curve.
std::array<std::int64_t, kCurveCount> CurveHits(const TSimulatedCounts& counts);

// The observed share with its 95% Wilson score interval; all zero when there are no trials.
struct TShareInterval {
  Real Share = 0;
  Real Low = 0;
  Real High = 0;
};
TShareInterval WilsonInterval(std::int64_t hits, std::int64_t trials);

// Each curve's estimate at a point: a stratified point's own; for a direct one the observed share,
// its binomial standard error sqrt(s (1 - s) / frames) and the Wilson interval, whose upper end is
// the bound of an outcome no frame showed.
std::array<TPointEstimate, kCurveCount> PointEstimates(const TSimulatedCounts& counts);

// The points of a curve as a chart draws them, on a logarithmic axis of y and, with `logX`, of x
// (see LogPosition): a value that has no place there (0, on a logarithmic axis) leaves a gap. The
// points that can be drawn, in runs of consecutive indices.
struct TPlotPoint {
  double X = 0;
  double Y = 0;
};
std::vector<std::vector<TPlotPoint>> PlotSegments(std::span<const Real> x, std::span<const Real> y,
                                                  bool logX);

}  // namespace km
