// Reading the measured points that a user overlays on the curves.
#include "MeasuredPoints.h"

#include <algorithm>
#include <cctype>

#include "CurveSets.h"

namespace km {
namespace {

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
    text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
    text.remove_suffix(1);
  return text;
}

// The fields of a line; a field in double quotes may hold the separator, and "" stands for one
// quote inside it.
std::vector<std::string> Fields(std::string_view line, char separator) {
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '"') {
      if (quoted && i + 1 < line.size() && line[i + 1] == '"') {
        fields.back() += '"';
        ++i;
      } else {
        quoted = !quoted;
      }
    } else if (c == separator && !quoted) {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  for (std::string& field : fields)
    field = std::string(Trimmed(field));
  return fields;
}

std::string Lowered(std::string_view text) {
  std::string lowered(text);
  for (char& c : lowered)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lowered;
}

// A signed decimal number, with a decimal point or comma.
std::optional<Real> Number(std::string_view field) {
  return ReadDecibels(field);
}

}  // namespace

TMeasuredReading ReadMeasuredPoints(std::string_view text) {
  TMeasuredReading reading;
  const auto fail = [&reading](TMeasuredProblem problem, int line, std::string column) {
    reading.Points.clear();
    reading.Problem = problem;
    reading.Line = line;
    reading.Column = std::move(column);
    return reading;
  };
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  // The lines worth reading, each with its number.
  std::vector<std::pair<int, std::string_view>> lines;
  for (int number = 1; !text.empty(); ++number) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (Trimmed(line).empty() || Trimmed(line).front() == '#') continue;
    lines.emplace_back(number, line);
  }
  if (lines.empty()) return fail(TMeasuredProblem::NoHeader, 1, {});
  const std::string_view headerLine = lines.front().second;
  char separator = ',';
  for (const char candidate : {'\t', ';', ','})
    if (headerLine.find(candidate) != std::string_view::npos) {
      separator = candidate;
      break;
    }
  const std::vector<std::string> header = Fields(headerLine, separator);
  // The index of each column read, or the header's size when it is not there.
  const auto column = [&header](std::initializer_list<std::string_view> names) {
    for (std::size_t i = 0; i < header.size(); ++i)
      for (const std::string_view name : names)
        if (Lowered(header[i]) == name) return i;
    return header.size();
  };
  const std::size_t p = column({"p"});
  const std::size_t ebn0 = column({"ebn0", "eb/n0"});
  const std::size_t share = column({"share"});
  const std::size_t low = column({"low"});
  const std::size_t high = column({"high"});
  const std::size_t none = header.size();
  const int headerNumber = lines.front().first;
  if (p == none && ebn0 == none) return fail(TMeasuredProblem::NoAxis, headerNumber, {});
  if (share == none) return fail(TMeasuredProblem::NoShare, headerNumber, {});
  if ((low == none) != (high == none))
    return fail(TMeasuredProblem::OneBound, headerNumber, low == none ? "low" : "high");
  reading.HasP = p != none;
  reading.HasEbN0 = ebn0 != none;
  for (auto line = std::next(lines.begin()); line != lines.end(); ++line) {
    const int number = line->first;
    const std::vector<std::string> fields = Fields(line->second, separator);
    if (fields.size() != header.size()) return fail(TMeasuredProblem::Ragged, number, {});
    // Reads the column at `index` into `value`; false when it is no number.
    const auto read = [&fields](std::size_t index, std::optional<Real>& value) {
      value = Number(fields[index]);
      return value.has_value();
    };
    TMeasuredPoint point;
    std::optional<Real> value;
    for (const std::size_t index : {p, ebn0, share, low, high}) {
      if (index == none) continue;
      if (!read(index, value)) return fail(TMeasuredProblem::NotANumber, number, header[index]);
      if (index == p) point.P = value;
      if (index == ebn0) point.EbN0 = value;
      if (index == share) point.Share = *value;
      if (index == low) point.Low = value;
      if (index == high) point.High = value;
    }
    const auto inUnit = [](Real x) { return x >= 0 && x <= 1; };
    if (point.P && !(*point.P > 0 && *point.P <= 1))
      return fail(TMeasuredProblem::OutOfRange, number, header[p]);
    if (!inUnit(point.Share)) return fail(TMeasuredProblem::OutOfRange, number, header[share]);
    if (point.Low && (!inUnit(*point.Low) || *point.Low > point.Share))
      return fail(TMeasuredProblem::OutOfRange, number, header[low]);
    if (point.High && (!inUnit(*point.High) || *point.High < point.Share))
      return fail(TMeasuredProblem::OutOfRange, number, header[high]);
    reading.Points.push_back(point);
  }
  if (reading.Points.empty()) return fail(TMeasuredProblem::NoRows, headerNumber, {});
  return reading;
}

}  // namespace km
