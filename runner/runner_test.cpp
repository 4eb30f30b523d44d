// The trial runner's options and output, without running the program: what each command line
// asks for, which option an error names, the checks the statistics window makes, and the columns.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "NumberText.h"
#include "RunnerOptions.h"
#include "RunnerReport.h"
#include "TrialSetup.h"

namespace {

using namespace km::runner;

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string word; in >> word;)
    words.push_back(word);
  return words;
}

TRunnerCommand Parse(const std::string& line) {
  return ParseRunnerCommand(Words(line));
}

const std::string kBase = "--n 255 --t 16 --mode 1 --w 16 --frames 1000 ";

TEST(RunnerOptions, ReadsEveryOption) {
  const TRunnerCommand c = Parse(
      "--n=31 --t 3 --mode 4 --w 2 --p 0,01 --frames 2M --threads 3 --seed 18446744073709551615 "
      "--format json");
  ASSERT_EQ(c.Action, TRunnerAction::Run) << c.Error;
  const TRunnerOptions& o = c.Options;
  EXPECT_EQ(o.Params.TrialFrameLen, 31);
  EXPECT_EQ(o.Params.TrialCapacity, 3);
  EXPECT_EQ(o.Params.TrialMode, 4);
  EXPECT_EQ(o.Params.TrialDistortCount, 2);
  EXPECT_EQ(o.BitErrorProbs, std::vector<Real>{0.01L});
  EXPECT_EQ(o.Frames, 2000000u);
  EXPECT_EQ(o.Threads, 3);
  EXPECT_EQ(o.Seed, 18446744073709551615u);
  EXPECT_EQ(o.Format, TOutputFormat::Json);

  const TRunnerCommand defaults = Parse(kBase);
  ASSERT_EQ(defaults.Action, TRunnerAction::Run) << defaults.Error;
  EXPECT_EQ(defaults.Options.BitErrorProbs, std::vector<Real>{0});
  EXPECT_FALSE(defaults.Options.Threads);
  EXPECT_FALSE(defaults.Options.Seed);
  EXPECT_EQ(defaults.Options.Format, TOutputFormat::Table);
}

TEST(RunnerOptions, FrameCountsAndSweeps) {
  const struct {
    std::string args;
    std::uint64_t frames;
    std::vector<Real> probs;
  } cases[] = {
      {"--frames 7 --p 0.5", 7, {0.5L}},
      {"--frames 3k --p 1", 3000, {1}},
      {"--frames 1000000G --p 0", 1000000000000000, {0}},
      {"--frames 1000000000000000 --sweep 0.01,0.02,1e-3", 1000000000000000, {0.01L, 0.02L, 1e-3L}},
      {"--frames 1 --sweep 0,01;0,02", 1, {0.01L, 0.02L}},
      {"--frames 1 --sweep 0.25", 1, {0.25L}},
      {"--frames 1 --sweep-log 0.001:0.1:3", 1, {0.001L, 0.01L, 0.1L}},
      {"--frames 1 --sweep-log 0,5:0,5:1", 1, {0.5L}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    const TRunnerCommand command = Parse("--n 15 --t 2 --mode 4 " + c.args);
    ASSERT_EQ(command.Action, TRunnerAction::Run) << command.Error;
    EXPECT_EQ(command.Options.Frames, c.frames);
    ASSERT_EQ(command.Options.BitErrorProbs.size(), c.probs.size());
    for (std::size_t i = 0; i < c.probs.size(); ++i)
      EXPECT_NEAR(static_cast<double>(command.Options.BitErrorProbs[i]),
                  static_cast<double>(c.probs[i]), 1e-15);
  }
}

TEST(RunnerOptions, AnErrorNamesTheOptionAndWhatItTakes) {
  const struct {
    std::string args;
    std::string named, allowed;
  } cases[] = {
      {"--n 2 --t 1 --mode 1 --frames 1", "--n 2", "3..255"},
      {"--n 256 --t 1 --mode 1 --frames 1", "--n 256", "3..255"},
      {"--n x --t 1 --mode 1 --frames 1", "--n x", "3..255"},
      {"--n 15 --t 7,5 --mode 1 --frames 1", "--t 7,5", "1..127"},
      {"--n 15 --t 8 --mode 1 --frames 1", "--t 8", "1..7 for --n 15"},
      {"--n 15 --t 0 --mode 1 --frames 1", "--t 0", "1..127"},
      {"--n 15 --t 2 --mode 5 --frames 1", "--mode 5", "1..4"},
      {"--n 15 --t 2 --mode 1 --w 16 --frames 1", "--w 16", "0..15 for --n 15"},
      {"--n 15 --t 2 --mode 1 --w -1 --frames 1", "--w -1", "0..255"},
      {"--n 15 --t 2 --mode 4 --p 1.5 --frames 1", "--p 1.5", "0..1"},
      {"--n 15 --t 2 --mode 4 --p x --frames 1", "--p x", "0..1"},
      {"--n 15 --t 2 --mode 4 --frames 1", "--mode 4", "--p, --sweep or --sweep-log"},
      {"--n 15 --t 2 --mode 1 --p 0.01 --frames 1", "--p 0.01", "only by --mode 4"},
      {"--n 15 --t 2 --mode 2 --w 3 --sweep 0.1,0.2 --frames 1", "--sweep 0.1,0.2", "--mode 4"},
      {"--n 15 --t 2 --mode 3 --sweep-log 0.1:0.2:3 --frames 1", "--sweep-log", "--mode 4"},
      {"--n 15 --t 2 --mode 4 --p 0.1 --sweep 0.2 --frames 1", "--sweep", "one of them"},
      {"--n 15 --t 2 --mode 4 --sweep 0.1,,0.2 --frames 1", "--sweep", "0..1"},
      {"--n 15 --t 2 --mode 4 --sweep-log 0:0.1:3 --frames 1", "--sweep-log 0:0.1:3", "0 < FROM"},
      {"--n 15 --t 2 --mode 4 --sweep-log 0.1:0.2 --frames 1", "--sweep-log 0.1:0.2", "COUNT"},
      {"--n 15 --t 2 --mode 4 --sweep-log 0.1:0.2:0 --frames 1", "--sweep-log", "1..1000"},
      {"--n 15 --t 2 --mode 1 --frames 0", "--frames 0", "1..10^15"},
      {"--n 15 --t 2 --mode 1 --frames 1000001G", "--frames 1000001G", "1..10^15"},
      {"--n 15 --t 2 --mode 1 --frames 1000000000000001", "--frames", "1..10^15"},
      {"--n 15 --t 2 --mode 1 --frames 5T", "--frames 5T", "k, M or G"},
      {"--n 15 --t 2 --mode 1 --frames 1 --threads 0", "--threads 0", "1..1024"},
      {"--n 15 --t 2 --mode 1 --frames 1 --seed 18446744073709551616", "--seed", "0..2^64-1"},
      {"--n 15 --t 2 --mode 1 --frames 1 --format xml", "--format xml", "table, csv or json"},
      {"--n 15 --t 2 --mode 1", "--frames", "1..10^15"},
      {"--t 2 --mode 1 --frames 1", "--n", "3..255"},
      {"--n 15 --t 2 --mode 1 --frames", "--frames", "needs a value"},
      {"--n 15 --t 2 --mode 1 --frames 1 --bogus 3", "--bogus", "--help"},
      {"--n 15 --t 2 --mode 1 --frames 1 stray", "stray", "--"},
      {"--help --bogus", "--bogus", "--help"},
      {"--version=1", "--version", "no value"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    const TRunnerCommand command = Parse(c.args);
    ASSERT_EQ(command.Action, TRunnerAction::Error);
    EXPECT_EQ(command.Error.rfind("kestrum-mirolex-trials: " + c.named, 0), 0u) << command.Error;
    EXPECT_NE(command.Error.find(c.allowed), std::string::npos) << command.Error;
    EXPECT_EQ(command.Error.find('\n'), std::string::npos);
  }
}

TEST(RunnerOptions, HelpAndVersionNeedNothingElse) {
  EXPECT_EQ(Parse("--help").Action, TRunnerAction::Help);
  EXPECT_EQ(Parse("--version --help").Action, TRunnerAction::Version);
  EXPECT_EQ(Parse("--n 15 --help").Action, TRunnerAction::Help);
}

// The runner refuses exactly what the statistics window's Start refuses, for the values the
// window's controls can hold (n 3..255, t 1..127, w 0..255, mode 1..4, p in mode 4).
TEST(RunnerOptions, RefusesWhatTheWindowRefuses) {
  const struct {
    int n, t, mode, w;
    const char* p;
  } cases[] = {{3, 1, 1, 0, "0"},     {3, 2, 1, 0, "0"},       {4, 2, 1, 0, "0"},
               {5, 2, 1, 5, "0"},     {5, 2, 2, 6, "0"},       {255, 127, 3, 255, "0"},
               {255, 127, 1, 0, "0"}, {200, 100, 1, 0, "0"},   {15, 2, 4, 0, "0,5"},
               {15, 2, 4, 0, "1"},    {15, 2, 4, 0, "1.0001"}, {15, 2, 4, 0, "-0.1"},
               {15, 2, 4, 16, "0.1"}, {15, 2, 4, 0, "1e-30"}};
  for (const auto& c : cases) {
    TTrialParameters window;
    window.TrialFrameLen = c.n;
    window.TrialCapacity = c.t;
    window.TrialMode = c.mode;
    window.TrialDistortCount = c.w;
    window.TrialBitErrorProb = km::ReadProbability(c.p);
    const bool windowAccepts = CheckTrialParameters(window).empty();
    std::ostringstream args;
    args << "--n " << c.n << " --t " << c.t << " --mode " << c.mode << " --w " << c.w
         << " --frames 1" << (c.mode == 4 ? std::string(" --p ") + c.p : "");
    const TRunnerCommand command = Parse(args.str());
    EXPECT_EQ(command.Action == TRunnerAction::Run, windowAccepts)
        << args.str() << ": " << command.Error;
  }
}

TEST(LogSweep, EndsExactlyAndStepsByOneRatio) {
  const std::vector<Real> v = LogSweep(1e-6L, 1e-2L, 5);
  ASSERT_EQ(v.size(), 5u);
  EXPECT_EQ(v.front(), 1e-6L);
  EXPECT_EQ(v.back(), 1e-2L);
  for (std::size_t i = 1; i < v.size(); ++i)
    EXPECT_NEAR(static_cast<double>(v[i] / v[i - 1]), 10.0, 1e-12);
  EXPECT_EQ(LogSweep(0.1L, 0.001L, 3)[1], 0.01L);  // downwards too
}

TReportRow SampleRow() {
  TReportRow row;
  row.BitErrorProb = 0.01L;
  row.Counts = {.Frames = 8,
                .Distorted = 6,
                .CleanRight = 2,
                .CorrectedRight = 3,
                .Uncorrectable = 2,
                .CorrectedWrong = 1,
                .CleanWrong = 0,
                .NoLocator = 1,
                .BadRootCount = 1,
                .RootsOutside = 0,
                .VerifyFailed = 0,
                .DistortSum = 20};
  row.Partial = true;
  return row;
}

const TRunHeading kHeading{[] {
                             TTrialParameters p;
                             p.TrialFrameLen = 15;
                             p.TrialCapacity = 2;
                             p.TrialMode = 4;
                             p.TrialDistortCount = 0;
                             return p;
                           }(),
                           42, 8, 2, 1};

std::string Written(TOutputFormat format, const TReportRow& row = SampleRow()) {
  std::ostringstream out;
  TReportWriter writer(format, kHeading, out);
  writer.Begin();
  writer.Row(row);
  writer.End();
  return out.str();
}

// The value of one CSV column in the single row of `csv`.
std::string CsvValue(const std::string& csv, const std::string& column) {
  std::istringstream lines(csv);
  std::string header, values;
  std::getline(lines, header);
  std::getline(lines, values);
  std::istringstream names(header), cells(values);
  std::string name, cell;
  while (std::getline(names, name, ',') && std::getline(cells, cell, ','))
    if (name == column) return cell;
  return "missing";
}

TEST(RunnerReport, CsvBeginsWithTheFixedColumnsAndGivesEveryCounter) {
  const std::string csv = Written(TOutputFormat::Csv);
  const std::string fixed =
      "n,t,mode,w,p,seed,frames,distorted,clean_right,corrected_right,uncorrectable,"
      "corrected_wrong,clean_wrong,no_locator,bad_root_count,roots_outside,verify_failed,"
      "avg_distorted,";
  EXPECT_EQ(csv.rfind(fixed, 0), 0u) << csv;
  EXPECT_NE(csv.find("\n15,2,4,0,0.01,42,8,6,2,3,2,1,0,1,1,0,0,2.5,0.75,0.25,0.375,0.25,0.125,0,"
                     "0.125,0.125,0,0,true,"),
            std::string::npos)
      << csv;
  EXPECT_NE(csv.find(",distorted_share,"), std::string::npos);
  EXPECT_NE(csv.find(",partial,"), std::string::npos);
}

TEST(RunnerReport, JsonAndTableCarryTheSameFigures) {
  const std::string json = Written(TOutputFormat::Json);
  EXPECT_EQ(json.front(), '[');
  EXPECT_NE(json.find("\"clean_wrong\": 0, \"no_locator\": 1,"), std::string::npos) << json;
  EXPECT_NE(json.find("\"partial\": true"), std::string::npos);
  EXPECT_EQ(json.substr(json.size() - 4), "}\n]\n");

  const std::string table = Written(TOutputFormat::Table);
  EXPECT_NE(table.find("seed 42"), std::string::npos) << table;
  EXPECT_NE(table.find("PARTIAL"), std::string::npos);
  EXPECT_NE(table.find("2.500000"), std::string::npos);
  EXPECT_NE(table.find("0.375"), std::string::npos);
}

// With the model's shares a row carries, beside each count it predicts, the expected share (in
// full, far below a double), the deviation in standard errors where the normal approximation
// holds, and at the end of the row the count's exact two-sided tail probability; without the
// shares, null. Eight frames are too few for standard errors anywhere.
TEST(RunnerReport, ExpectationsStandBesideThePredictedCounts) {
  TReportRow row = SampleRow();
  EXPECT_EQ(CsvValue(Written(TOutputFormat::Csv, row), "clean_wrong_expected_share"), "null");
  EXPECT_EQ(CsvValue(Written(TOutputFormat::Csv, row), "clean_wrong_tail_probability"), "null");
  row.Expected = TOutcomeShares{.CleanRight = 0.25L,
                                .CorrectedRight = 0.5L,
                                .Uncorrectable = 0.25L,
                                .CorrectedWrong = 0,
                                .CleanWrong = 1e-468L,
                                .Distorted = 0.75L,
                                .MeanDistorted = 2.25L};
  const std::string csv = Written(TOutputFormat::Csv, row);
  EXPECT_EQ(CsvValue(csv, "clean_wrong_expected_share"), "1e-468");
  EXPECT_EQ(CsvValue(csv, "distorted_expected_share"), "0.75");
  EXPECT_EQ(CsvValue(csv, "distorted_deviation"), "null");
  EXPECT_EQ(CsvValue(csv, "distorted_tail_probability"), "1");  // 6 of 8 frames, as expected
  // 3 of 8 against 4 expected: 2 P(X <= 3) = 2 (1 + 8 + 28 + 56) / 256.
  EXPECT_EQ(CsvValue(csv, "corrected_right_deviation"), "null");
  EXPECT_NEAR(std::stold(CsvValue(csv, "corrected_right_tail_probability")), 0.7265625L, 1e-18L);
  EXPECT_EQ(CsvValue(csv, "corrected_wrong_deviation"), "inf");  // one where none can be
  EXPECT_EQ(CsvValue(csv, "corrected_wrong_tail_probability"), "0");
  EXPECT_EQ(CsvValue(csv, "avg_distorted_expected"), "2.25");
  EXPECT_EQ(CsvValue(csv, "no_locator_expected_share"), "missing");
  EXPECT_EQ(CsvValue(csv, "no_locator_tail_probability"), "missing");

  const std::string table = Written(TOutputFormat::Table, row);
  EXPECT_NE(table.find("expected"), std::string::npos) << table;
  EXPECT_NE(table.find("1e-468"), std::string::npos) << table;
  EXPECT_NE(table.find(" 0.5      P = 0.73\n"), std::string::npos) << table;
  EXPECT_NE(table.find(" 0            +∞\n"), std::string::npos) << table;
}

// From a variance of 9 on: the normal deviation with the count's exact tail, 550 of 1000 at 1/2
// being 3.13 of them (the quotient says 3.16; tail 1.7305360849763176E-3 in exact fractions),
// and no sign on a deviation that is none.
TEST(RunnerReport, DeviationsInStandardErrorsWhereTheNormalApproximationHolds) {
  TReportRow row = SampleRow();
  row.Counts = {.Frames = 1000,
                .Distorted = 1000,
                .CleanRight = 0,
                .CorrectedRight = 550,
                .Uncorrectable = 450,
                .DistortSum = 2000};
  row.Expected = TOutcomeShares{.CleanRight = 0,
                                .CorrectedRight = 0.5L,
                                .Uncorrectable = 0.5L,
                                .Distorted = 1,
                                .MeanDistorted = 2};
  const std::string csv = Written(TOutputFormat::Csv, row);
  EXPECT_NEAR(std::stod(CsvValue(csv, "corrected_right_deviation")), 3.132959008625555, 1e-14);
  EXPECT_NEAR(std::stod(CsvValue(csv, "corrected_right_tail_probability")), 1.7305360849763176e-3,
              1e-18);
  EXPECT_NEAR(std::stod(CsvValue(csv, "uncorrectable_deviation")), -3.132959008625555, 1e-14);
  const std::string table = Written(TOutputFormat::Table, row);
  EXPECT_NE(table.find("        +3.13\n"), std::string::npos) << table;
  EXPECT_NE(table.find("        -3.13\n"), std::string::npos) << table;

  // 500 of 1000 against 500.0001: the plain quotient printed "-0.00".
  row.Counts.CorrectedRight = 500;
  row.Counts.Uncorrectable = 500;
  row.Expected->Uncorrectable = 0.5000001L;
  const std::string even = Written(TOutputFormat::Table, row);
  EXPECT_EQ(even.find("-0.00"), std::string::npos) << even;
  EXPECT_EQ(CsvValue(Written(TOutputFormat::Csv, row), "uncorrectable_deviation"), "0");
}

// The columns added last stay last, after every column that came before them.
TEST(RunnerReport, TheTailProbabilitiesAreTheLastColumns) {
  const auto& columns = ReportColumns();
  const char* const last[] = {"distorted_tail_probability",       "clean_right_tail_probability",
                              "corrected_right_tail_probability", "uncorrectable_tail_probability",
                              "corrected_wrong_tail_probability", "clean_wrong_tail_probability"};
  ASSERT_GE(columns.size(), 6u);
  for (std::size_t i = 0; i < 6; ++i)
    EXPECT_EQ(columns[columns.size() - 6 + i].Name, last[i]);
  EXPECT_EQ(columns[columns.size() - 7].Name, "avg_distorted_expected");
}

TEST(RunnerReport, ProgressLineShowsShareSpeedAndTimeLeft) {
  EXPECT_EQ(ProgressLine(2, 3, 250, 1000, 50),
            "p 2/3: 250 of 1000 frames (25.0%), 50 frames/s, "
            "0:00:15 left");
  EXPECT_EQ(ProgressLine(1, 1, 0, 10, 0), "p 1/1: 0 of 10 frames (0.0%), 0 frames/s");
  // 300,000 frames to go at a million a second: not "0:00:00 left".
  EXPECT_EQ(ProgressLine(1, 1, 700000, 1000000, 1e6),
            "p 1/1: 700000 of 1000000 frames (70.0%), 1000000 frames/s, <0:00:01 left");
}

}  // namespace
