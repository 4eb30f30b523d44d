// The curve table over p, the P_E(u) view, Wilson intervals, drawable runs and the CSV form.
#include "OutcomeCurves.h"

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <limits>

#include "BinomialRandom.h"
#include "CurveAxes.h"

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

template <class Integer>
std::optional<Integer> ParseInteger(std::string_view field) {
  Integer value = 0;
  const char* end = field.data() + field.size();
  const auto result = std::from_chars(field.data(), end, value);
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

// The lines of a text, without their line ends; a last line end starts no line.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
  }
  return lines;
}

// A CSV line under construction.
class TRow {
 public:
  TRow& operator<<(std::string_view field) {
    Separate();
    Text += field;
    return *this;
  }
  TRow& operator<<(Real value) {
    Separate();
    AppendReal(Text, value);
    return *this;
  }
  TRow& operator<<(std::int64_t value) { return *this << std::string_view(std::to_string(value)); }
  TRow& operator<<(std::uint64_t value) { return *this << std::string_view(std::to_string(value)); }
  TRow& operator<<(int value) { return *this << static_cast<std::int64_t>(value); }
  std::string Text;

 private:
  void Separate() {
    if (Started) Text += ',';
    Started = true;
  }
  bool Started = false;
};

// The counts of a point, in the order of their columns.
constexpr std::array<std::string_view, 5> kCountColumnNames = {
    "clean_right", "corrected_right", "uncorrectable", "corrected_wrong", "clean_wrong"};
std::array<std::int64_t TSimulatedCounts::*, 5> CountFields() {
  return {&TSimulatedCounts::CleanRight, &TSimulatedCounts::CorrectedRight,
          &TSimulatedCounts::Uncorrectable, &TSimulatedCounts::CorrectedWrong,
          &TSimulatedCounts::CleanWrong};
}

std::string TableHeader() {
  TRow row;
  for (std::string_view name : kCurveColumnNames)
    row << name;
  for (std::string_view name : kCurveCodeColumnNames)
    row << name;
  return row.Text;
}

std::string PointHeader() {
  TRow row;
  row << "simulated_p"
      << "frames"
      << "partial"
      << "seed";
  for (std::string_view name : kCountColumnNames)
    row << name;
  for (int k = 0; k < kCurveCount; ++k) {
    const std::string curve(kCurveColumnNames[static_cast<std::size_t>(k + 1)]);
    row << curve + "_share" << curve + "_low" << curve + "_high";
  }
  row << "n"
      << "t"
      << "channel";
  return row.Text;
}

// Reads one row's fields in order; every read after the first failure fails too.
class TFieldReader {
 public:
  explicit TFieldReader(std::string_view line) : FFields(Fields(line)) {}
  std::optional<Real> ReadReal() { return Next() ? ParseReal(FFields[FAt - 1]) : std::nullopt; }
  template <class Integer>
  std::optional<Integer> ReadInteger() {
    return Next() ? ParseInteger<Integer>(FFields[FAt - 1]) : std::nullopt;
  }
  bool Expect(std::string_view text) { return Next() && FFields[FAt - 1] == text; }
  bool AtEnd() const { return FAt == FFields.size(); }

 private:
  bool Next() {
    if (FAt >= FFields.size()) return false;
    ++FAt;
    return true;
  }
  std::vector<std::string_view> FFields;
  std::size_t FAt = 0;
};

// n and t of a row: the first row sets them, every other must repeat them.
bool SameCode(TFieldReader& fields, std::optional<int>& n, std::optional<int>& t) {
  const std::optional<int> rowN = fields.ReadInteger<int>();
  const std::optional<int> rowT = fields.ReadInteger<int>();
  if (!rowN || !rowT || (n && (*n != *rowN || *t != *rowT))) return false;
  n = rowN;
  t = rowT;
  return fields.Expect(kBinomialChannel);
}

std::optional<TSimulatedCounts> ReadPoint(std::string_view line, std::optional<int>& n,
                                          std::optional<int>& t) {
  TFieldReader fields(line);
  TSimulatedCounts point;
  const std::optional<Real> p = fields.ReadReal();
  const auto frames = fields.ReadInteger<std::int64_t>();
  const auto partial = fields.ReadInteger<int>();
  const auto seed = fields.ReadInteger<std::uint64_t>();
  if (!p || !frames || !partial || *partial < 0 || *partial > 1 || !seed) return std::nullopt;
  point.P = *p;
  point.Frames = *frames;
  point.Partial = *partial == 1;
  point.Seed = *seed;
  std::int64_t counted = 0;
  for (std::int64_t TSimulatedCounts::*count : CountFields()) {
    const auto value = fields.ReadInteger<std::int64_t>();
    if (!value || *value < 0) return std::nullopt;
    point.*count = *value;
    counted += *value;
  }
  // Every frame has exactly one outcome.
  if (counted != point.Frames) return std::nullopt;
  // The shares and intervals follow from the counts; they must be the ones written.
  for (const std::int64_t hits : CurveHits(point)) {
    const TShareInterval interval = WilsonInterval(hits, point.Frames);
    for (const Real expected : {interval.Share, interval.Low, interval.High})
      if (fields.ReadReal() != expected) return std::nullopt;
  }
  if (!SameCode(fields, n, t) || !fields.AtEnd()) return std::nullopt;
  return point;
}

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

std::string CurveTableCsv(const TCurveSheet& sheet) {
  std::string text = TableHeader() + '\n';
  for (const TCurveRow& row : sheet.Table) {
    TRow line;
    line << row.P;
    for (const Real value : row.Values)
      line << value;
    line << sheet.FrameLen << sheet.Capacity << kBinomialChannel << sheet.Table.front().P
         << sheet.Table.back().P;
    text += line.Text + '\n';
  }
  text += '\n' + PointHeader() + '\n';
  for (const TSimulatedCounts& point : sheet.Points) {
    TRow line;
    line << point.P << point.Frames << (point.Partial ? 1 : 0) << point.Seed;
    for (std::int64_t TSimulatedCounts::*count : CountFields())
      line << point.*count;
    for (const std::int64_t hits : CurveHits(point)) {
      const TShareInterval interval = WilsonInterval(hits, point.Frames);
      line << interval.Share << interval.Low << interval.High;
    }
    line << sheet.FrameLen << sheet.Capacity << kBinomialChannel;
    text += line.Text + '\n';
  }
  return text;
}

std::optional<TCurveSheet> ReadCurveTableCsv(std::string_view text) {
  const std::vector<std::string_view> lines = Lines(text);
  const auto blank = std::find(lines.begin(), lines.end(), std::string_view());
  if (lines.empty() || lines.front() != TableHeader() || blank == lines.end() ||
      std::next(blank) == lines.end() || *std::next(blank) != PointHeader())
    return std::nullopt;
  TCurveSheet sheet;
  std::optional<int> n, t;
  std::optional<Real> from, to;
  for (auto line = std::next(lines.begin()); line != blank; ++line) {
    TFieldReader fields(*line);
    TCurveRow row;
    const std::optional<Real> p = fields.ReadReal();
    if (!p) return std::nullopt;
    row.P = *p;
    for (Real& value : row.Values) {
      const std::optional<Real> read = fields.ReadReal();
      if (!read) return std::nullopt;
      value = *read;
    }
    if (!SameCode(fields, n, t)) return std::nullopt;
    const std::optional<Real> rowFrom = fields.ReadReal();
    const std::optional<Real> rowTo = fields.ReadReal();
    if (!rowFrom || !rowTo || !fields.AtEnd() || (from && (*from != *rowFrom || *to != *rowTo)))
      return std::nullopt;
    from = rowFrom;
    to = rowTo;
    sheet.Table.push_back(row);
  }
  if (from && (*from != sheet.Table.front().P || *to != sheet.Table.back().P)) return std::nullopt;
  for (auto line = std::next(blank, 2); line != lines.end(); ++line) {
    const std::optional<TSimulatedCounts> point = ReadPoint(*line, n, t);
    if (!point) return std::nullopt;
    sheet.Points.push_back(*point);
  }
  sheet.FrameLen = n.value_or(0);
  sheet.Capacity = t.value_or(0);
  return sheet;
}

}  // namespace km
