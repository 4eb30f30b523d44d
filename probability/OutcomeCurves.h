// The numbers behind the curves window, without widgets: the outcome shares of the binomial
// channel over a logarithmic grid of the bit error probability p, the decoder error probability
// over the number of distorted bytes, the Wilson intervals of simulated shares, the runs of points
// a chart can draw, and the table as CSV text.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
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

// The CSV header of the table: p, one name per curve, then the code and the channel that every
// row repeats, so that a row read alone still says what it holds.
inline constexpr std::array<std::string_view, kCurveCount + 1> kCurveColumnNames = {
    "p", "P(T>t)", "impossible_correction", "adjacent_correction", "masking", "residual_error"};
inline constexpr std::array<std::string_view, 5> kCurveCodeColumnNames = {"n", "t", "channel",
                                                                          "p_from", "p_to"};
// The channel of the table: bits distorted independently with probability p, so that the number
// of distorted bytes is binomial.
inline constexpr std::string_view kBinomialChannel = "binomial";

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

// The counts of one simulated point of the binomial mode.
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

// The points of a curve as a chart draws them, on a logarithmic axis of y and, with `logX`, of x
// (see LogPosition): a value that has no place there (0, on a logarithmic axis) leaves a gap. The
// points that can be drawn, in runs of consecutive indices.
struct TPlotPoint {
  double X = 0;
  double Y = 0;
};
std::vector<std::vector<TPlotPoint>> PlotSegments(std::span<const Real> x, std::span<const Real> y,
                                                  bool logX);

// What the table's CSV holds: the code, the table over p and the simulated points of that code.
struct TCurveSheet {
  int FrameLen = 0;
  int Capacity = 0;
  TCurveTable Table;
  std::vector<TSimulatedCounts> Points;
  bool operator==(const TCurveSheet&) const = default;
};

// Two sections that a spreadsheet reads as they stand. The table: its header row, then one row per
// p with the curves, n, t, the channel and the ends of the p range. Then an empty line and the
// simulated points: their header row, then one row per point with its p, frames, whether it is
// partial, its seed, the five counts, each curve's share with its 95% Wilson interval, n, t and
// the channel. Every real in the fewest digits that read back to the same 80-bit value; a point
// as the decimal separator, whatever the locale.
std::string CurveTableCsv(const TCurveSheet& sheet);
// The sheet of CurveTableCsv's text; nothing when a header or a row is not of that form, or the
// rows disagree on the code. n and t are read from the rows (both 0 when there are none).
std::optional<TCurveSheet> ReadCurveTableCsv(std::string_view text);

}  // namespace km
