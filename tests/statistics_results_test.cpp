// A statistics run as it is saved and copied: the parameters each mode names, the CSV table with
// counts, shares and the model's judgement, and a stratified counter's texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "StatisticsResults.h"

using km::workbench::HasErasureCounters;
using km::workbench::RunParameters;
using km::workbench::StatisticsCsv;
using km::workbench::StratifiedCounterTexts;
using km::workbench::TStatisticsRun;

namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

// The line of the table that starts with `name`, or an empty text.
std::string LineOf(const std::string& csv, const std::string& name) {
  for (const std::string& line : Lines(csv))
    if (line.rfind(name + ',', 0) == 0) return line;
  return {};
}

std::string ParameterText(const TStatisticsRun& run) {
  std::string text;
  for (const auto& parameter : RunParameters(run))
    text += parameter.Name + '=' + parameter.Value + ' ';
  return text;
}

TStatisticsRun RunOfMode(int mode) {
  TStatisticsRun run;
  run.Params.TrialFrameLen = 31;
  run.Params.TrialCapacity = 4;
  run.Params.TrialDistortCount = 5;
  run.Params.TrialMode = mode;
  run.Params.TrialBitErrorProb = 0.005L;
  run.Params.TrialErasureCount = 3;
  run.Params.TrialErasureProb = 0.125L;
  run.Params.TrialBurst = {0.01L, 0.1L, 0, 0.5L, 4};
  run.Seed = 18446744073709551615ULL;
  run.FramesAsked = 1000;
  run.Threads = 2;
  run.Counts.Frames = 1000;
  return run;
}

TEST(RunParameters, EachModeNamesItsOwnParametersAndTheRunsRecord) {
  const std::string tail = "seed=18446744073709551615 frames_asked=1000 partial=false threads=2 ";
  const struct {
    int mode;
    bool ebn0;
    bool stratified;
    std::string text;
  } cases[] = {
      {1, false, false, "n=31 t=4 b=1 mode=1 w=5 stratified=false " + tail},
      {2, false, false, "n=31 t=4 b=1 mode=2 w=5 stratified=false " + tail},
      {3, false, false, "n=31 t=4 b=1 mode=3 w=5 stratified=false " + tail},
      {4, false, true, "n=31 t=4 b=1 mode=4 p=0.005 stratified=true " + tail},
      {4, true, false, "n=31 t=4 b=1 mode=4 p=0.005 ebn0=6.5 stratified=false " + tail},
      {5, false, false, "n=31 t=4 b=1 mode=5 w=5 f=3 stratified=false " + tail},
      {6, true, false, "n=31 t=4 b=1 mode=6 p=0.005 ebn0=6.5 pe=0.125 stratified=false " + tail},
      {7, false, true,
       "n=31 t=4 b=1 mode=7 ge_b=0.01 ge_g=0.1 ge_eg=0 ge_eb=0.5 interleave=4 stratified=true " +
           tail},
  };
  for (const auto& c : cases) {
    TStatisticsRun run = RunOfMode(c.mode);
    if (c.ebn0) run.EbN0Db = 6.5L;
    run.Stratified = c.stratified;
    EXPECT_EQ(ParameterText(run), c.text) << "mode " << c.mode;
  }
}

TEST(RunParameters, AStoppedRunIsPartial) {
  TStatisticsRun run = RunOfMode(1);
  run.Counts.Frames = 999;
  EXPECT_NE(ParameterText(run).find("frames_asked=1000 partial=true "), std::string::npos);
}

TEST(StatisticsCsv, OneTableOfTheParametersThenTheCountersWithTheModelsJudgement) {
  TStatisticsRun run = RunOfMode(4);
  run.Counts.Frames = 100;
  run.Counts.CleanRight = 20;
  run.Counts.CorrectedRight = 30;
  run.Counts.Uncorrectable = 50;
  run.Counts.Distorted = 80;
  run.Counts.DistortSum = 250;
  run.Counts.NoLocator = 50;
  run.FramesPerCpuSecond = 12345;
  run.FramesPerWallSecond = 2500.5;
  TErasureShares expected;
  expected.CleanRight = 0.25L;
  expected.CorrectedRight = 0.25L;
  expected.Uncorrectable = 0.5L;  // 50 of 100 is its median: a two-sided tail of 1, deviation 0
  expected.Distorted = 0.75L;
  expected.MeanDistorted = 2.5L;
  run.Expected = expected;
  const std::string csv = StatisticsCsv(run);
  const std::vector<std::string> lines = Lines(csv);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "name,value,share,expected,deviation,tail_probability,std_error,upper");
  // Every line has the header's eight cells.
  for (const std::string& line : lines)
    EXPECT_EQ(std::count(line.begin(), line.end(), ','), 7) << line;
  EXPECT_EQ(lines[1], "n,31,,,,,,");
  EXPECT_EQ(LineOf(csv, "p"), "p,0.005,,,,,,");
  EXPECT_EQ(LineOf(csv, "frames"), "frames,100,,,,,,");
  EXPECT_EQ(LineOf(csv, "frames_asked"), "frames_asked,1000,,,,,,");
  EXPECT_EQ(LineOf(csv, "partial"), "partial,true,,,,,,");
  EXPECT_EQ(LineOf(csv, "uncorrectable"), "uncorrectable,50,0.5,0.5,0,1,,");
  // An outcome the model rules out, which no frame showed: a tail of 1, no deviation.
  EXPECT_EQ(LineOf(csv, "clean_wrong"), "clean_wrong,0,0,0,,1,,");
  EXPECT_EQ(LineOf(csv, "no_locator"), "no_locator,50,0.5,,,,,");
  EXPECT_EQ(LineOf(csv, "avg_distorted"), "avg_distorted,2.5,,2.5,,,,");
  EXPECT_EQ(LineOf(csv, "frames_per_cpu_second"), "frames_per_cpu_second,12345,,,,,,");
  EXPECT_EQ(LineOf(csv, "frames_per_wall_second"), "frames_per_wall_second,2500.5,,,,,,");
  // 20 of 100 against 25: the exact two-sided binomial tail 0.2977, a normal deviation of -1.04.
  const std::string cleanRight = LineOf(csv, "clean_right");
  ASSERT_EQ(cleanRight.rfind("clean_right,20,0.2,0.25,-1.04", 0), 0u) << cleanRight;
  // Modes without erasures leave their counters out.
  EXPECT_EQ(LineOf(csv, "erased"), "");
  EXPECT_EQ(LineOf(csv, "too_many_erasures"), "");
  // The order: parameters, the decoder's counters, distortion, the causes of giving up.
  const auto at = [&lines](const std::string& name) {
    for (std::size_t k = 0; k < lines.size(); ++k)
      if (lines[k].rfind(name + ',', 0) == 0) return k;
    return lines.size();
  };
  EXPECT_LT(at("threads"), at("clean_right"));
  EXPECT_LT(at("clean_wrong"), at("frames"));
  EXPECT_LT(at("avg_distorted"), at("no_locator"));
  EXPECT_EQ(at("verify_failed"), lines.size() - 1);
}

TEST(StatisticsCsv, TheErasureModesAddTheirCounters) {
  for (const int mode : {1, 2, 3, 4, 5, 6, 7})
    EXPECT_EQ(HasErasureCounters(mode), mode == 5 || mode == 6) << mode;
  TStatisticsRun run = RunOfMode(5);
  run.Counts.Frames = 8;
  run.Counts.Erased = 8;
  run.Counts.ErasedSum = 24;
  run.Counts.TooManyErasures = 2;
  const std::string csv = StatisticsCsv(run);
  EXPECT_EQ(LineOf(csv, "erased"), "erased,8,1,,,,,");
  EXPECT_EQ(LineOf(csv, "avg_erased"), "avg_erased,3,,,,,,");
  EXPECT_EQ(LineOf(csv, "too_many_erasures"), "too_many_erasures,2,0.25,,,,,");
  EXPECT_EQ(Lines(csv).back(), LineOf(csv, "too_many_erasures"));
}

// A stratified run: the estimate, not the counts' own share, with its standard error and bound.
TEST(StatisticsCsv, AStratifiedRunGivesItsEstimates) {
  TStatisticsRun run = RunOfMode(4);
  run.Stratified = true;
  run.Counts.Frames = 64;
  run.Counts.Uncorrectable = 32;
  TStratifiedEstimate estimate;
  estimate.Counts = run.Counts;
  estimate.Of(&TTrialCounts::Uncorrectable) = {
      .Share = 0.5L, .StdError = 0.03125L, .Seen = true, .Lower = 0.4375L, .Upper = 0.5625L};
  estimate.Of(&TTrialCounts::CleanWrong) = {.Seen = false, .Upper = 3e-6L};
  estimate.Of(&TTrialCounts::DistortSum).Share = 1.5L;
  run.Estimate = estimate;
  TErasureShares expected;
  expected.Uncorrectable = 0.4375L;
  run.Expected = expected;
  const std::string csv = StatisticsCsv(run);
  // (0.5 - 0.4375) / 0.03125 = 2 standard errors; two-sided normal tail erfc(sqrt 2).
  const std::string uncorrectable = LineOf(csv, "uncorrectable");
  EXPECT_EQ(uncorrectable.rfind("uncorrectable,32,0.5,0.4375,2,0.0455002638963", 0), 0u)
      << uncorrectable;
  EXPECT_EQ(uncorrectable.substr(uncorrectable.size() - 15), ",0.03125,0.5625");
  EXPECT_EQ(LineOf(csv, "clean_wrong"), "clean_wrong,0,,0,,,,3e-06");
  EXPECT_EQ(LineOf(csv, "avg_distorted"), "avg_distorted,1.5,,0,,,,");
}

TEST(StratifiedCounterTexts, EstimateWithItsErrorOrItsBoundTheModelAndTheDeviation) {
  const struct {
    const char* name;
    TStratifiedShare estimate;
    std::optional<Real> expected;
    const char* value;
    const char* stdError;
    const char* expectedText;
    const char* deviation;
    bool marked;
  } cases[] = {
      {"two standard errors",
       {.Share = 0.5L, .StdError = 0.03125L, .Seen = true, .Upper = 1},
       0.4375L,
       "0,5",
       "± 0,031",
       "0,4375",
       "+2,00",
       false},
      {"small shares",
       {.Share = 0.0067824L, .StdError = 1.234e-5L, .Seen = true, .Upper = 1},
       0.0067831L,
       "0,006782",
       "± 1,2E-5",
       "0,006783",
       "-0,06",
       false},
      // Six standard errors: a tail of 2.0e-9, beyond the marking line.
      {"marked",
       {.Share = 0.25L, .StdError = 0.0078125L, .Seen = true, .Upper = 1},
       0.203125L,
       "0,25",
       "± 0,0078",
       "0,2031",
       "+6,00",
       true},
      {"no frame showed it",
       {.Seen = false, .Upper = 3e-6L},
       1e-7L,
       "≤ 3E-6",
       "",
       "1E-7",
       "",
       false},
      // The share the strata fix: no error, no deviation, even where it differs in the last digit.
      {"exact",
       {.Share = 0.711514L, .Seen = true, .Lower = 0.711514L, .Upper = 0.711514L, .Exact = true},
       0.7115141L,
       "0,7115",
       "",
       "0,7115",
       "",
       false},
      // A run stopped before the strata beyond its first: the share measured is a lower estimate,
      // its bound holds the weight not reached, and no deviation is claimed (it would be -95).
      {"strata not reached",
       {.Share = 0.0056204L,
        .StdError = 1.2e-5L,
        .Seen = true,
        .Lower = 0.0055969L,
        .Upper = 0.0068060L,
        .Unmeasured = 0.0011620L},
       0.0067824L,
       "≥ 0,00562",
       "± 1,2E-5; ≤ 0,0068",
       "0,006782",
       "",
       false},
      {"no model",
       {.Share = 0.5L, .StdError = 0.03125L, .Seen = true, .Upper = 1},
       std::nullopt,
       "0,5",
       "± 0,031",
       "",
       "",
       false},
  };
  for (const auto& c : cases) {
    const auto texts = StratifiedCounterTexts(c.estimate, c.expected, ',');
    EXPECT_EQ(texts.Value, c.value) << c.name;
    EXPECT_EQ(texts.StdError, c.stdError) << c.name;
    EXPECT_EQ(texts.Expected, c.expectedText) << c.name;
    EXPECT_EQ(texts.Deviation, c.deviation) << c.name;
    EXPECT_EQ(texts.Marked, c.marked) << c.name;
  }
}

}  // namespace
