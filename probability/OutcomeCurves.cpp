// The curve table over p, the P_E(u) view, Wilson intervals, drawable runs and the CSV form.
#include "OutcomeCurves.h"

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "BinomialRandom.h"

namespace km {
namespace {

// The trial generator's binomial mode: u ~ Binomial(n, q).
constexpr int kBinomialMode = 4;

// The two-sided 95% point of the standard normal distribution.
constexpr Real kZ95 = 1.95996398454005423552L;

void AppendReal(std::string& out, Real value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

// from_chars refuses the subnormal 80-bit values that AppendReal writes; strtold in the C locale
// reads them.
std::optional<Real> ParseSubnormal(const std::string& field) {
  static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
  char* end = nullptr;
  const Real value = strtold_l(field.c_str(), &end, cLocale);
  if (end != field.c_str() + field.size() || !std::isfinite(value) ||
      fabsl(value) >= std::numeric_limits<Real>::min())
    return std::nullopt;
  return value;
}

std::optional<Real> ParseReal(std::string_view field) {
  Real value = 0;
  const char* end = field.data() + field.size();
  const auto result = std::from_chars(field.data(), end, value);
  if (result.ec == std::errc::result_out_of_range && result.ptr == end)
    return ParseSubnormal(std::string(field));
  if (result.ec != std::errc() || result.ptr != end) return std::nullopt;
  return value;
}

// The fields of one line split at commas.
std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  for (std::size_t start = 0;;) {
    const std::size_t comma = line.find(',', start);
    fields.push_back(line.substr(start, comma - start));
    if (comma == std::string_view::npos) return fields;
    start = comma + 1;
  }
}

std::string HeaderLine() {
  std::string line;
  for (std::string_view name : kCurveColumnNames) {
    if (!line.empty()) line += ',';
    line += name;
  }
  return line;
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
TCurveRow CurveRowFromShares(Real p, const TOutcomeShares& shares) {
  TCurveRow row;
  row.P = p;
  row.Values[kImpossible] = shares.Uncorrectable;
  row.Values[kAdjacent] = shares.CorrectedWrong;
  row.Values[kMasking] = shares.CleanWrong;
  row.Values[kResidual] = shares.CorrectedWrong + shares.CleanWrong;
  row.Values[kBeyondCapacity] = shares.Uncorrectable + row.Values[kResidual];
  return row;
}

std::optional<TCurveTable> ComputeCurveTable(const TOutcomeModel& model, std::span<const Real> grid,
                                             const std::atomic<bool>* stop) {
  TCurveTable table;
  table.reserve(grid.size());
  for (const Real p : grid) {
    if (stop != nullptr && stop->load(std::memory_order_relaxed)) return std::nullopt;
    table.push_back(CurveRowFromShares(p, model.ForMode(kBinomialMode, 0, ByteErrorProb(p))));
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

bool Drawable(Real value) {
  return std::isfinite(value) && value >= std::numeric_limits<double>::denorm_min();
}

std::vector<std::vector<TPlotPoint>> PlotSegments(std::span<const Real> x,
                                                  std::span<const Real> y) {
  std::vector<std::vector<TPlotPoint>> segments;
  bool inRun = false;
  for (std::size_t i = 0; i < x.size() && i < y.size(); ++i) {
    if (!Drawable(y[i])) {
      inRun = false;
      continue;
    }
    if (!inRun) segments.emplace_back();
    inRun = true;
    segments.back().push_back({static_cast<double>(x[i]), static_cast<double>(y[i])});
  }
  return segments;
}

std::string CurveTableCsv(const TCurveTable& table) {
  std::string text = HeaderLine();
  text += '\n';
  for (const TCurveRow& row : table) {
    AppendReal(text, row.P);
    for (const Real value : row.Values) {
      text += ',';
      AppendReal(text, value);
    }
    text += '\n';
  }
  return text;
}

std::optional<TCurveTable> ReadCurveTableCsv(std::string_view text) {
  TCurveTable table;
  bool header = true;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (header) {
      if (line != HeaderLine()) return std::nullopt;
      header = false;
      continue;
    }
    const std::vector<std::string_view> fields = Fields(line);
    if (fields.size() != kCurveColumnNames.size()) return std::nullopt;
    TCurveRow row;
    for (std::size_t k = 0; k < fields.size(); ++k) {
      const std::optional<Real> value = ParseReal(fields[k]);
      if (!value) return std::nullopt;
      (k == 0 ? row.P : row.Values[k - 1]) = *value;
    }
    table.push_back(row);
  }
  if (header) return std::nullopt;
  return table;
}

}  // namespace km
