// The rows of the trial runner in its three formats.
#include "RunnerReport.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <ostream>

#include "RunnerTexts.h"
#include "TrialSetup.h"
#include "TrialTheory.h"

namespace km::runner {
namespace {

struct TCounter {
  texts::TCounterName Name;
  std::uint64_t TTrialCounts::*Member;
  Real TOutcomeShares::*Expected;  // null where the model has no share of its own
};

// Every counter after the frame count, in the order of the columns and of the table.
constexpr TCounter kCounters[] = {
    {texts::kDistorted, &TTrialCounts::Distorted, &TOutcomeShares::Distorted},
    {texts::kCleanRight, &TTrialCounts::CleanRight, &TOutcomeShares::CleanRight},
    {texts::kCorrectedRight, &TTrialCounts::CorrectedRight, &TOutcomeShares::CorrectedRight},
    {texts::kUncorrectable, &TTrialCounts::Uncorrectable, &TOutcomeShares::Uncorrectable},
    {texts::kCorrectedWrong, &TTrialCounts::CorrectedWrong, &TOutcomeShares::CorrectedWrong},
    {texts::kCleanWrong, &TTrialCounts::CleanWrong, &TOutcomeShares::CleanWrong},
    {texts::kNoLocator, &TTrialCounts::NoLocator, nullptr},
    {texts::kBadRootCount, &TTrialCounts::BadRootCount, nullptr},
    {texts::kRootsOutside, &TTrialCounts::RootsOutside, nullptr},
    {texts::kVerifyFailed, &TTrialCounts::VerifyFailed, nullptr},
};

// printf into a string, for the table's and the progress line's formats.
template <class... Args>
std::string Printed(const char* format, Args... args) {
  std::string text(std::snprintf(nullptr, 0, format, args...), '\0');
  std::snprintf(text.data(), text.size() + 1, format, args...);
  return text;
}

double Share(std::uint64_t count, std::uint64_t frames) {
  return frames > 0 ? static_cast<double>(count) / static_cast<double>(frames) : 0.0;
}

template <class T>
std::string ShortestOf(T value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return {buffer, result.ptr};
}

// Padded on the left to `width` characters, counting a character of several UTF-8 bytes (∞) once.
std::string RightAligned(const std::string& text, std::size_t width) {
  const auto characters = static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
  return std::string(width > characters ? width - characters : 0, ' ') + text;
}

template <class T>
std::string Integer(T value) {
  return std::to_string(value);
}

TCounterExpectation Expectation(const TReportRow& row, const TCounter& counter) {
  return CompareCounter(static_cast<std::int64_t>(row.Counts.*counter.Member),
                        static_cast<std::int64_t>(row.Counts.Frames),
                        (*row.Expected).*counter.Expected);
}

std::vector<TReportColumn> BuildColumns() {
  using H = const TRunHeading&;
  using R = const TReportRow&;
  std::vector<TReportColumn> columns = {
      {"n", [](H h, R) { return Integer(h.Params.TrialFrameLen); }},
      {"t", [](H h, R) { return Integer(h.Params.TrialCapacity); }},
      {"mode", [](H h, R) { return Integer(h.Params.TrialMode); }},
      {"w", [](H h, R) { return Integer(h.Params.TrialDistortCount); }},
      {"p", [](H, R r) { return ShortestText(static_cast<double>(r.BitErrorProb)); }},
      {"seed", [](H h, R) { return Integer(h.Seed); }},
      {"frames", [](H, R r) { return Integer(r.Counts.Frames); }},
  };
  for (const TCounter& counter : kCounters) {
    columns.push_back({std::string(counter.Name.column),
                       [member = counter.Member](H, R r) { return Integer(r.Counts.*member); }});
  }
  columns.push_back({"avg_distorted", [](H, R r) {
                       return ShortestText(static_cast<double>(r.Counts.AvgDistorted()));
                     }});
  for (const TCounter& counter : kCounters) {
    columns.push_back({std::string(counter.Name.column).append(texts::kShareSuffix),
                       [member = counter.Member](H, R r) {
                         return ShortestText(Share(r.Counts.*member, r.Counts.Frames));
                       }});
  }
  columns.push_back({"partial", [](H, R r) { return std::string(r.Partial ? "true" : "false"); }});
  columns.push_back({"threads", [](H h, R) { return Integer(h.Threads); }});
  columns.push_back({"processes", [](H h, R) { return Integer(h.Processes); }});
  columns.push_back({"wall_seconds", [](H, R r) { return ShortestText(r.WallSeconds); }});
  columns.push_back(
      {"frames_per_wall_second", [](H, R r) { return ShortestText(r.FramesPerWallSecond); }});
  columns.push_back(
      {"frames_per_cpu_second", [](H, R r) { return ShortestText(r.FramesPerCpuSecond); }});
  for (const TCounter& counter : kCounters) {
    if (counter.Expected == nullptr) continue;
    const std::string name(counter.Name.column);
    columns.push_back({name + std::string(texts::kExpectedSuffix), [counter](H, R r) {
                         if (!r.Expected) return std::string(texts::kNoValueText);
                         return ShortestText((*r.Expected).*counter.Expected);
                       }});
    columns.push_back({name + std::string(texts::kDeviationSuffix), [counter](H, R r) {
                         if (!r.Expected) return std::string(texts::kNoValueText);
                         const TCounterExpectation e = Expectation(r, counter);
                         if (!e.InStandardErrors) return std::string(texts::kNoValueText);
                         return ShortestText(static_cast<double>(e.Deviation));
                       }});
  }
  columns.push_back({std::string(texts::kAvgExpectedColumn), [](H, R r) {
                       if (!r.Expected) return std::string(texts::kNoValueText);
                       return ShortestText(r.Expected->MeanDistorted);
                     }});
  for (const TCounter& counter : kCounters) {
    if (counter.Expected == nullptr) continue;
    columns.push_back(
        {std::string(counter.Name.column).append(texts::kTailSuffix), [counter](H, R r) {
           if (!r.Expected) return std::string(texts::kNoValueText);
           return ShortestText(Expectation(r, counter).TailProbability);
         }});
  }
  return columns;
}

}  // namespace

const std::vector<TReportColumn>& ReportColumns() {
  static const std::vector<TReportColumn> columns = BuildColumns();
  return columns;
}

std::string ShortestText(double value) {
  return ShortestOf(value);
}

std::string ShortestText(Real value) {
  return ShortestOf(value);
}

TReportWriter::TReportWriter(TOutputFormat format, const TRunHeading& heading, std::ostream& out)
    : Format(format), Heading(heading), Out(out) {}

void TReportWriter::Begin() {
  const auto& columns = ReportColumns();
  switch (Format) {
    case TOutputFormat::Csv:
      for (std::size_t i = 0; i < columns.size(); ++i)
        Out << (i > 0 ? "," : "") << columns[i].Name;
      Out << '\n';
      break;
    case TOutputFormat::Json:
      Out << "[";
      break;
    case TOutputFormat::Table: {
      const TTrialParameters& p = Heading.Params;
      Out << Printed(texts::kTableHeading, p.TrialFrameLen, p.TrialCapacity, p.TrialMode,
                     std::string(texts::kModeNames[p.TrialMode]).c_str(), p.TrialDistortCount,
                     static_cast<unsigned long long>(Heading.Seed),
                     static_cast<unsigned long long>(Heading.Frames), Heading.Threads,
                     Heading.Processes);
      break;
    }
  }
  Out.flush();
}

void TReportWriter::Row(const TReportRow& row) {
  const auto& columns = ReportColumns();
  switch (Format) {
    case TOutputFormat::Csv:
      for (std::size_t i = 0; i < columns.size(); ++i)
        Out << (i > 0 ? "," : "") << columns[i].Value(Heading, row);
      Out << '\n';
      break;
    case TOutputFormat::Json:
      Out << (Rows > 0 ? ",\n " : "\n ") << "{";
      for (std::size_t i = 0; i < columns.size(); ++i)
        Out << (i > 0 ? ", " : "") << '"' << columns[i].Name
            << "\": " << columns[i].Value(Heading, row);
      Out << "}";
      break;
    case TOutputFormat::Table:
      TableRow(row);
      break;
  }
  ++Rows;
  Out.flush();
}

void TReportWriter::TableRow(const TReportRow& row) {
  const TTrialCounts& c = row.Counts;
  Out << Printed(texts::kTableRowHeading,
                 ShortestText(static_cast<double>(row.BitErrorProb)).c_str(),
                 static_cast<unsigned long long>(c.Frames), row.WallSeconds,
                 row.FramesPerWallSecond, row.FramesPerCpuSecond);
  if (row.Partial) Out << texts::kTablePartial;
  Out << Printed(texts::kTableColumnHeads, "", texts::kCountHead, texts::kShareHead,
                 row.Expected ? texts::kExpectedHead : "",
                 row.Expected ? texts::kDeviationHead : "");
  for (const TCounter& counter : kCounters) {
    const std::uint64_t count = c.*counter.Member;
    const std::string label(counter.Name.label);
    if (row.Expected && counter.Expected != nullptr) {
      Out << Printed(texts::kTableCountExpected, label.c_str(),
                     static_cast<unsigned long long>(count), Share(count, c.Frames),
                     (*row.Expected).*counter.Expected,
                     RightAligned(CounterDeviationText(Expectation(row, counter), '.'),
                                  texts::kTableDeviationWidth)
                         .c_str());
    } else {
      Out << Printed(texts::kTableCount, label.c_str(), static_cast<unsigned long long>(count),
                     Share(count, c.Frames));
    }
  }
  if (row.Expected) {
    Out << Printed(texts::kTableAverageExpected, texts::kAverageLabel,
                   static_cast<double>(c.AvgDistorted()), "", row.Expected->MeanDistorted);
  } else {
    Out << Printed(texts::kTableAverage, texts::kAverageLabel,
                   static_cast<double>(c.AvgDistorted()));
  }
}

void TReportWriter::End() {
  if (Format == TOutputFormat::Json) Out << (Rows > 0 ? "\n]\n" : "]\n");
  Out.flush();
}

std::string ProgressLine(int row, int rows, std::uint64_t done, std::uint64_t total,
                         double framesPerSecond) {
  const double share =
      total > 0 ? 100.0 * static_cast<double>(done) / static_cast<double>(total) : 0;
  std::string line = Printed(texts::kProgress, row, rows, static_cast<unsigned long long>(done),
                             static_cast<unsigned long long>(total), share, framesPerSecond);
  const std::string left = TimeLeftText(done, total, framesPerSecond);
  if (!left.empty()) line += Printed(texts::kProgressLeft, left.c_str());
  return line;
}

}  // namespace km::runner
