// The trial runner's output: one row per value of p, as a readable table, CSV or JSON, written
// as each row is done so that a long sweep shows its first rows early.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "OutcomeModel.h"
#include "RunnerOptions.h"
#include "TrialCounts.h"

namespace km::runner {

// What every row shares.
struct TRunHeading {
  TTrialParameters Params;  // n, t, w, mode
  std::uint64_t Seed = 0;
  std::uint64_t Frames = 0;  // asked for per row
  int Threads = 1;           // per process
  int Processes = 1;
};

struct TReportRow {
  Real BitErrorProb = 0;
  TTrialCounts Counts;
  bool Partial = false;  // stopped before Frames
  double WallSeconds = 0;
  double FramesPerWallSecond = 0;
  double FramesPerCpuSecond = 0;
  // The exact model's shares for the row's code and channel; without them the expectation
  // columns read null and the table leaves them out.
  std::optional<TOutcomeShares> Expected;
};

// One column of CSV and one key of JSON, with its text for a row: a number, or true or false.
// A new column is one more entry of ReportColumns().
struct TReportColumn {
  std::string Name;
  std::function<std::string(const TRunHeading&, const TReportRow&)> Value;
};
const std::vector<TReportColumn>& ReportColumns();

class TReportWriter {
 public:
  TReportWriter(TOutputFormat format, const TRunHeading& heading, std::ostream& out);
  void Begin();
  void Row(const TReportRow& row);
  void End();

 private:
  void TableRow(const TReportRow& row);

  TOutputFormat Format;
  TRunHeading Heading;
  std::ostream& Out;
  int Rows = 0;
};

// The shortest text that reads back as the same double, with a point: 0.01, 1e-07, 19.5.
std::string ShortestText(double value);
// The same for the extended real, whose expected shares go far below a double: 1.2e-468.
std::string ShortestText(Real value);

// The progress line: row (1-based) of rows, frames done of the row's total, the share done, the
// speed and the time left; no newline.
std::string ProgressLine(int row, int rows, std::uint64_t done, std::uint64_t total,
                         double framesPerSecond);

}  // namespace km::runner
