// The curves window's numbers: the p grid, the table's columns against the probability
// calculator and never above 1, the P_E(u) view, Wilson intervals, the gaps of the drawable runs,
// the axes' ranges and labels, the CSV round trip, the simulated points against the table and
// stopped from another thread, the slider's frame counts and the list of p values.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <memory>
#include <thread>
#include <vector>

#include "CurveAxes.h"
#include "CurveCsv.h"
#include "CurveSimulation.h"
#include "FrameSpaceMath.h"
#include "OutcomeCurves.h"

using namespace km;

namespace {

double Relative(Real actual, Real expected) {
  return static_cast<double>(fabsl(actual - expected) / fabsl(expected));
}

std::unique_ptr<TOutcomeModel> Prepared(int n, int t) {
  auto model = std::make_unique<TOutcomeModel>();
  EXPECT_TRUE(model->Prepare(n, t));
  return model;
}

// A direct point with its counts: clean right, corrected right, uncorrectable, corrected wrong
// and clean wrong.
TSimulatedCounts Point(Real p, std::int64_t frames, std::array<std::int64_t, 5> counts,
                       bool partial, std::uint64_t seed) {
  TSimulatedCounts point;
  point.P = p;
  point.Frames = frames;
  point.CleanRight = counts[0];
  point.CorrectedRight = counts[1];
  point.Uncorrectable = counts[2];
  point.CorrectedWrong = counts[3];
  point.CleanWrong = counts[4];
  point.Partial = partial;
  point.Seed = seed;
  return point;
}

// One binomial set over p, as the window had before it held several.
TCurveSheet BinomialSheet(int n, int t, TCurveTable table, std::vector<TSimulatedCounts> points) {
  TCurveSet set;
  set.FrameLen = n;
  set.Capacity = t;
  return {TCurveAxis::BitError, {}, {{set, std::move(table), std::move(points)}}};
}

TEST(LogSpacedGrid, EndsExactAndEqualRatios) {
  const std::vector<Real> grid = LogSpacedGrid(1e-6L, 0.5L, 200);
  ASSERT_EQ(grid.size(), 200u);
  EXPECT_EQ(grid.front(), 1e-6L);
  EXPECT_EQ(grid.back(), 0.5L);
  const Real ratio = grid[1] / grid[0];
  for (std::size_t i = 1; i < grid.size(); ++i)
    EXPECT_LT(Relative(grid[i] / grid[i - 1], ratio), 1e-15) << i;
}

TEST(LogSpacedGrid, RefusesWhatIsNoRange) {
  const struct {
    Real from, to;
    int count;
  } cases[] = {
      {1e-6L, 0.5L, 1}, {0, 0.5L, 10}, {-1, 0.5L, 10}, {0.5L, 0.5L, 10}, {0.5L, 1e-6L, 10}};
  for (const auto& c : cases)
    EXPECT_TRUE(LogSpacedGrid(c.from, c.to, c.count).empty()) << c.from << " " << c.to;
}

// Every column against the probability calculator's own formulas for the binomial channel.
TEST(CurveTable, ColumnsAgreeWithTheProbabilityCalculator) {
  const auto math = std::make_unique<TFrameSpaceMath>();
  const int codes[][2] = {{7, 1}, {15, 2}, {31, 4}, {255, 16}};
  for (const auto& code : codes) {
    const int n = code[0], t = code[1];
    const auto model = Prepared(n, t);
    const std::vector<Real> grid = LogSpacedGrid(1e-4L, 0.5L, 5);
    const std::optional<TCurveTable> table = ComputeCurveTable(*model, grid);
    ASSERT_TRUE(table.has_value());
    ASSERT_EQ(table->size(), grid.size());
    for (const TCurveRow& row : *table) {
      const Real q = ByteErrorProb(row.P);
      const Real beyond = math->BinomRangeProb(n, t + 1, n, q);
      const Real masking = math->MaskingProb(n, t, q);
      const Real adjacent = math->AdjacentProb(n, t, q);
      const auto where = testing::Message() << n << "," << t << " p=" << row.P;
      EXPECT_LT(Relative(row.Values[kBeyondCapacity], beyond), 1e-12) << where;
      EXPECT_LT(Relative(row.Values[kMasking], masking), 1e-12) << where;
      EXPECT_LT(Relative(row.Values[kAdjacent], adjacent), 1e-12) << where;
      EXPECT_LT(Relative(row.Values[kImpossible], beyond - masking - adjacent), 1e-12) << where;
      EXPECT_LT(Relative(row.Values[kResidual], masking + adjacent), 1e-12) << where;
    }
  }
}

// Where P(T <= t) rounds to 1, P(T > t) still has its value.
TEST(CurveTable, SmallValuesKeepTheirPrecision) {
  const auto math = std::make_unique<TBinomMath>();
  const auto model = Prepared(255, 16);
  const Real p = 1e-6L;
  const std::optional<TCurveTable> table = ComputeCurveTable(*model, std::vector<Real>{p});
  ASSERT_TRUE(table.has_value());
  const Real beyond = math->BinomRangeProb(255, 17, 255, ByteErrorProb(p));
  ASSERT_GT(beyond, 0);
  ASSERT_LT(beyond, 1e-60L);
  EXPECT_LT(Relative((*table)[0].Values[kBeyondCapacity], beyond), 1e-12);
}

// Where P(T > t) is all but certain its parts can sum to a few units of the last place above 1
// (n = 31, t = 4 gave 1.0000000000000000002 at p = 0.468), and at n = 255, t = 127 the share of
// impossible correction itself did. Every column of the default grid and of a fine one over the
// upper p stays at most 1.
TEST(CurveTable, NoProbabilityAboveOne) {
  const auto math = std::make_unique<TBinomMath>();
  const int codes[][2] = {{31, 4}, {15, 2}, {255, 16}, {255, 127}, {101, 50}};
  for (const auto& code : codes) {
    const auto model = Prepared(code[0], code[1]);
    std::vector<Real> grid = LogSpacedGrid(1e-6L, 0.5L, 200);
    const std::vector<Real> upper = LogSpacedGrid(0.3L, 1, 2000);
    grid.insert(grid.end(), upper.begin(), upper.end());
    grid.push_back(0.468L);
    const std::optional<TCurveTable> table = ComputeCurveTable(*model, grid);
    ASSERT_TRUE(table.has_value());
    int atOne = 0;
    for (const TCurveRow& row : *table) {
      for (int k = 0; k < kCurveCount; ++k)
        ASSERT_LE(row.Values[k], 1) << code[0] << "," << code[1] << " p=" << row.P << " " << k;
      atOne += row.Values[kBeyondCapacity] == 1 ? 1 : 0;
    }
    // The cap takes off rounding only: P(T > t) is 1 only where the calculator's sum of the
    // binomial terms is 1 to the last bits.
    for (const TCurveRow& row : *table) {
      if (row.Values[kBeyondCapacity] != 1) continue;
      EXPECT_GT(math->BinomRangeProb(code[0], code[1] + 1, code[0], ByteErrorProb(row.P)),
                1 - 1e-17L)
          << code[0] << "," << code[1] << " p=" << row.P;
    }
    EXPECT_GT(atOne, 0) << code[0] << "," << code[1];
  }
}

TEST(CurveTable, StopsWhenAsked) {
  const auto model = Prepared(15, 2);
  const std::atomic<bool> stop{true};
  EXPECT_FALSE(ComputeCurveTable(*model, LogSpacedGrid(1e-6L, 0.5L, 10), &stop).has_value());
}

TEST(DecoderErrorView, CoversEveryUncorrectableCountAndApproachesQ) {
  const auto model = Prepared(31, 4);
  const TDecoderErrorView view = DecoderErrorView(*model);
  EXPECT_EQ(view.FirstU, 5);
  ASSERT_EQ(view.DecoderError.size(), 27u);
  for (int u = 5; u <= 31; ++u)
    EXPECT_EQ(view.DecoderError[u - 5], model->DecoderErrorGiven(u)) << u;
  EXPECT_EQ(view.WithinRadius, model->WithinRadiusShare());
  EXPECT_LT(Relative(view.DecoderError.back(), view.WithinRadius), 0.05);
}

TEST(WilsonInterval, TextbookValues) {
  const struct {
    std::int64_t hits, trials;
    double low, high;
  } cases[] = {{0, 10, 0.0, 0.277533},
               {5, 10, 0.236593, 0.763407},
               {10, 10, 0.722467, 1.0},
               {1, 1000, 0.000177, 0.005643},
               {0, 0, 0.0, 0.0}};
  for (const auto& c : cases) {
    const TShareInterval interval = WilsonInterval(c.hits, c.trials);
    EXPECT_NEAR(static_cast<double>(interval.Low), c.low, 1e-6) << c.hits << "/" << c.trials;
    EXPECT_NEAR(static_cast<double>(interval.High), c.high, 1e-6) << c.hits << "/" << c.trials;
    if (c.trials > 0) {
      EXPECT_EQ(interval.Share, static_cast<Real>(c.hits) / c.trials);
    }
  }
}

// On a logarithmic axis a value stands at its decimal logarithm, which a double holds for every
// 80-bit value: 1e-400 and the smallest subnormal have their place, 0 and NaN leave gaps. A linear
// x stands where it is.
TEST(PlotSegments, ZerosLeaveGapsAndTinyValuesTheirLogarithms) {
  const Real smallest = std::numeric_limits<Real>::denorm_min();
  const std::vector<Real> x = {1e-6L, 1e-5L, 1e-4L, 1e-3L, 1e-2L, 0.1L, 0.5L, 1};
  const std::vector<Real> y = {0.5L,     0,  1e-20L, 1e-400L,
                               smallest, -1, 0.25L,  std::numeric_limits<Real>::quiet_NaN()};
  const auto segments = PlotSegments(x, y, true);
  ASSERT_EQ(segments.size(), 3u);
  ASSERT_EQ(segments[0].size(), 1u);
  EXPECT_NEAR(segments[0][0].X, -6, 1e-15);
  EXPECT_NEAR(segments[0][0].Y, std::log10(0.5), 1e-15);
  ASSERT_EQ(segments[1].size(), 3u);
  EXPECT_NEAR(segments[1][0].Y, -20, 1e-14);
  EXPECT_NEAR(segments[1][1].Y, -400, 1e-12);
  // 2^-16445, the smallest positive 80-bit value.
  EXPECT_NEAR(segments[1][2].Y, -16445 * std::log10(2.0), 1e-10);
  ASSERT_EQ(segments[2].size(), 1u);
  EXPECT_NEAR(segments[2][0].X, std::log10(0.5), 1e-15);
  EXPECT_TRUE(PlotSegments(x, std::vector<Real>(8, 0), true).empty());
  const auto linear =
      PlotSegments(std::vector<Real>{3, 4}, std::vector<Real>{1e-14L, 1e-13L}, false);
  ASSERT_EQ(linear.size(), 1u);
  EXPECT_EQ(linear[0][1].X, 4.0);
  EXPECT_NEAR(linear[0][1].Y, -13, 1e-14);
}

// Labels at the multiples of an axis's step between its ends, ends included.
int Labels(const TDecadeAxis& axis) {
  return static_cast<int>(std::floor(axis.High / axis.Step) - std::ceil(axis.Low / axis.Step)) + 1;
}

// P_E(u) at n = 255, t = 16 spans less than a decade (9.5e-15 to 2.6e-14), at t = 127 it lies
// near 1e-229, the p range may be a fraction of a decade or hundreds of them, and nothing drawn
// lies above 1: each axis has at least two labels and at most eleven, and holds its positions.
TEST(CurveAxes, DecadeAxesHoldTheirPositionsAndTwoLabels) {
  const struct {
    double low, high;
    bool exact;
  } cases[] = {{-14.02, -13.59, false}, {-5.5, -5.2, false},        {-6, std::log10(0.5), true},
               {-300, -299, true},      {-299.7, -299.3, true},     {-2, std::log10(0.05), true},
               {-58.3, 0, false},       {-4951, 0, false},          {0, 0, false},
               {-229.1, -228.8, false}, {std::log10(0.3), 0, true}, {-1000, -999, true},
               {-0.9, -0.89, true},     {-700.2, -0.1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.low << " " << c.high << " " << c.exact);
    const TDecadeAxis axis = DecadeAxis(c.low, c.high, c.exact, 0);
    EXPECT_LE(axis.High, 0);
    EXPECT_LE(axis.Low, c.low);
    EXPECT_GE(axis.High, std::min(c.high, 0.0));
    EXPECT_GE(Labels(axis), 2);
    EXPECT_LE(Labels(axis), 11);
  }
  // Exact ends when two labels fall between them; otherwise whole decades, the bottom labelled.
  const TDecadeAxis p = DecadeAxis(-6, std::log10(0.5), true, 0);
  EXPECT_EQ(p.Low, -6);
  EXPECT_EQ(p.High, std::log10(0.5));
  const TDecadeAxis narrow = DecadeAxis(-2, std::log10(0.05), true, 0);
  EXPECT_EQ(narrow.Low, -2);
  EXPECT_EQ(narrow.High, -1);
  const TDecadeAxis wide = DecadeAxis(-58.3, -0.1, false, 0);
  EXPECT_EQ(wide.Step, 10);
  EXPECT_EQ(wide.Low, -60);
  EXPECT_EQ(wide.High, 0);
  EXPECT_EQ(DecadeAxis(-759.2, -0.1, false, 0).Step, 100);
  EXPECT_EQ(DecadeAxis(-759.2, -0.1, false, 0).Low, -800);
  EXPECT_EQ(DecadeAxis(-4951, 0, false, 0).Step, 500);
}

TEST(CurveAxes, LogPositionOfEveryPositiveValue) {
  EXPECT_EQ(LogPosition(1), 0.0);
  EXPECT_NEAR(*LogPosition(1e-4000L), -4000, 1e-11);
  EXPECT_FALSE(LogPosition(0).has_value());
  EXPECT_FALSE(LogPosition(-1e-9L).has_value());
  EXPECT_FALSE(LogPosition(std::numeric_limits<Real>::infinity()).has_value());
}

// Labels at the multiples of the step between t + 1 and n, the u axis of every code: at n = 3 and
// 4 a step of 5 left none.
TEST(CurveAxes, LinearStepsLeaveTwoToElevenLabelsForEveryCode) {
  EXPECT_EQ(LinearTickInterval(2, 3), 1);
  EXPECT_EQ(LinearTickInterval(5, 31), 5);
  EXPECT_EQ(LinearTickInterval(17, 255), 25);
  for (int n = 3; n <= 255; ++n)
    for (int t = 1; 2 * t + 1 <= n; ++t) {
      const int step = LinearTickInterval(t + 1, n);
      int labels = 0;
      for (int u = t + 1; u <= n; ++u)
        labels += u % step == 0 ? 1 : 0;
      ASSERT_GE(labels, 2) << n << "," << t;
      ASSERT_LE(labels, 11) << n << "," << t;
    }
}

TEST(CurveCsv, RoundTripsEveryBit) {
  const auto model = Prepared(255, 16);
  const std::optional<TCurveTable> table =
      ComputeCurveTable(*model, LogSpacedGrid(1e-6L, 0.5L, 40));
  ASSERT_TRUE(table.has_value());
  TCurveSheet sheet = BinomialSheet(255, 16, *table, {});
  TCurveSheetSet& only = sheet.Sets[0];
  only.Table.push_back({0.5L, {1e-4000L, 0, 1, std::numeric_limits<Real>::denorm_min(), 0.1L}});
  only.Points.push_back(Point(0.01L, 100000, {90000, 9000, 900, 90, 10}, false, 7));
  only.Points.push_back(Point(1e-300L, 3, {3, 0, 0, 0, 0}, true, 18446744073709551615u));
  const std::string curves = CurveTableCsv(sheet);
  const std::string points = CurvePointsCsv(sheet);
  EXPECT_EQ(curves.substr(0, curves.find('\n')),
            "p,P(T>t),impossible_correction,adjacent_correction,masking,residual_error,n,t,"
            "channel,p_from,p_to,axis");
  EXPECT_EQ((curves + points).find(' '), std::string::npos);
  const std::optional<TCurveSheet> read = ReadCurveTableCsv(curves, points);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(*read, sheet);
}

// The fields of each line of a CSV text, as a reader that takes the first line for the header and
// every other for a row under it splits them (no field of ours is quoted).
std::vector<std::vector<std::string>> CsvLines(const std::string& text) {
  std::vector<std::vector<std::string>> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    std::vector<std::string> fields;
    for (std::size_t at = start;;) {
      const std::size_t comma = text.find(',', at);
      if (comma == std::string::npos || comma > end) {
        fields.push_back(text.substr(at, end - at));
        break;
      }
      fields.push_back(text.substr(at, comma - at));
      at = comma + 1;
    }
    lines.push_back(fields);
    start = end + 1;
  }
  return lines;
}

// What a spreadsheet shows: two files, each one table with the code, the channel and the axis on
// every row; the table with the range, the points with their counts and intervals (a partial point
// marked 1).
TEST(CurveCsv, RowsSayWhatTheyHold) {
  TCurveSheet sheet = BinomialSheet(31, 4, {{1e-6L, {0.5L, 0.25L, 0.125L, 0.0625L, 0.1875L}}}, {});
  sheet.Sets[0].Table.push_back({0.5L, {1, 0.75L, 0.125L, 0.0625L, 0.1875L}});
  sheet.Sets[0].Points.push_back(Point(0.01L, 1000, {990, 0, 10, 0, 0}, true, 5));
  const std::string table = CurveTableCsv(sheet);
  EXPECT_EQ(table.substr(table.find('\n') + 1),
            "1e-06,0.5,0.25,0.125,0.0625,0.1875,31,4,binomial,1e-06,0.5,p\n"
            "0.5,1,0.75,0.125,0.0625,0.1875,31,4,binomial,1e-06,0.5,p\n");
  const std::string points = CurvePointsCsv(sheet);
  const std::string header =
      "simulated_p,frames,partial,seed,clean_right,corrected_right,uncorrectable,corrected_wrong,"
      "clean_wrong,P(T>t)_share,P(T>t)_low,P(T>t)_high,impossible_correction_share,"
      "impossible_correction_low,impossible_correction_high,adjacent_correction_share,"
      "adjacent_correction_low,adjacent_correction_high,masking_share,masking_low,masking_high,"
      "residual_error_share,residual_error_low,residual_error_high,n,t,channel,axis\n";
  EXPECT_EQ(points.substr(0, header.size()), header);
  // 10 of 1000 frames: the share 0.01 in 0.0054..0.0183 (Wilson, 95%).
  EXPECT_EQ(points.substr(header.size(), 27), "0.01,1000,1,5,990,0,10,0,0,");
  EXPECT_EQ(points.substr(points.size() - 17), ",31,4,binomial,p\n");
  for (const std::string& text : {table, points}) {
    const std::vector<std::vector<std::string>> lines = CsvLines(text);
    ASSERT_EQ(lines.size(), 3u - (text == points ? 1u : 0u)) << text;
    for (const std::vector<std::string>& line : lines)
      EXPECT_EQ(line.size(), lines.front().size()) << text;
  }
  // No point, no rows: the header alone.
  sheet.Sets[0].Points.clear();
  EXPECT_EQ(CurvePointsCsv(sheet), header);
}

TEST(CurveCsv, RefusesWhatItDidNotWrite) {
  TCurveSheet sheet = BinomialSheet(7, 1, {{0.1L, {0.5L, 0.25L, 0.125L, 0.0625L, 0.1875L}}}, {});
  sheet.Sets[0].Points.push_back(Point(0.01L, 1000, {990, 0, 10, 0, 0}, false, 5));
  const std::string table = CurveTableCsv(sheet);
  const std::string points = CurvePointsCsv(sheet);
  ASSERT_TRUE(ReadCurveTableCsv(table, points).has_value());
  const auto replaced = [](std::string text, std::string_view from, std::string_view to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
  };
  // Each a table and its points.
  const std::pair<std::string, std::string> rejected[] = {
      {"", ""},
      {"p,x\n", ""},
      {"p,x,axis\n", ""},
      {replaced(table, ",axis\n", "\n"), ""},             // no axis
      {replaced(table, ",0.1,p\n", ",0.1,ebn0\n"), ""},   // another axis than the header's
      {replaced(table, "0.1875,7,1", "0.1875,x,1"), ""},  // n no number
      {replaced(table, "0.1875,7,1,binomial", "0.1875,7,1,erasure"), ""},
      {replaced(table, ",0.1,p\n", ",0.1,p,\n"), ""},   // a field too many
      {replaced(table, ",0.1,0.1,", ",0.1,0.2,"), ""},  // p_to not the last p
      {replaced(table, "0.1875,7,1", "0.1875x,7,1"), ""},
      {table + "\n" + points, ""},                                  // the points after the table
      {table, table},                                               // the table for the points
      {table, replaced(points, "0.01,1000,0,5", "0.01,1000,2,5")},  // partial neither 0 nor 1
      {table, replaced(points, "0.01,1000,0,5,990", "0.01,1000,0,5,991")},  // counts, frames
      {table, replaced(points, ",0,0,0.01,0.0054", ",0,0,0.011,0.0054")},   // share, counts
      {table, replaced(points, ",binomial,p\n", ",binomial,ebn0\n")},       // another axis
      {table, replaced(points, ",binomial,p\n", ",binomial\n")},            // no axis
      {table, replaced(points, ",7,1,binomial", ",7,2,binomial")},  // another code than the table's
  };
  for (const auto& [rejectedTable, rejectedPoints] : rejected)
    EXPECT_FALSE(ReadCurveTableCsv(rejectedTable, rejectedPoints).has_value())
        << rejectedTable << rejectedPoints;
  EXPECT_EQ(ReadCurveTableCsv(CurveTableCsv({})), TCurveSheet{});
  EXPECT_EQ(ReadCurveTableCsv(CurveTableCsv({}), CurvePointsCsv({})), TCurveSheet{});
}

class CurveSimulationTest : public ::testing::Test {
 protected:
  TCurveSimulation simulation;

  // Binomial points of the code (n, t) that run direct: the curves drawn are those that direct
  // frames show often enough here.
  static std::vector<TCurvePointRequest> Direct(int n, int t, const std::vector<Real>& ps) {
    std::vector<TCurvePointRequest> requests;
    for (const Real p : ps) {
      TCurvePointRequest request;
      request.Channel.FrameLen = n;
      request.Channel.Capacity = t;
      request.Curves = {true, false, false, false, false};
      request.P = p;
      requests.push_back(request);
    }
    return requests;
  }
  static TCurveSimulation::TPointDone Into(std::vector<TSimulatedCounts>& points) {
    return [&points](int, const TSimulatedCounts& c) { points.push_back(c); };
  }
};

// Every simulated share lies within 5 standard errors of its curve (the seed is fixed).
TEST_F(CurveSimulationTest, PointsAgreeWithTheirCurves) {
  const TCurveSimulationSetup setup{40000, 20261215, 2};
  const std::vector<Real> ps = {0.01L, 0.04L, 0.1L};
  std::vector<TSimulatedCounts> points;
  const std::atomic<bool> stop{false};
  EXPECT_EQ(simulation.Run(setup, Direct(15, 2, ps), stop, Into(points)), 3);
  EXPECT_EQ(simulation.FramesDone(), 3 * 40000);
  const auto model = Prepared(15, 2);
  const TCurveTable table = *ComputeCurveTable(*model, ps);
  ASSERT_EQ(points.size(), 3u);
  for (std::size_t i = 0; i < points.size(); ++i) {
    const TSimulatedCounts& c = points[i];
    EXPECT_EQ(c.P, ps[i]);
    EXPECT_EQ(c.Frames, 40000);
    EXPECT_FALSE(c.Stratified);
    EXPECT_EQ(c.CleanRight + c.CorrectedRight + c.Uncorrectable + c.CorrectedWrong + c.CleanWrong,
              c.Frames);
    const auto hits = CurveHits(c);
    for (int k = 0; k < kCurveCount; ++k) {
      const Real share = table[i].Values[k];
      const Real expected = share * c.Frames;
      const Real sigma = std::sqrt(c.Frames * share * (1 - share));
      EXPECT_LE(fabsl(hits[k] - expected), 5 * sigma + 1) << "p=" << c.P << " curve " << k;
    }
  }
}

// A setup's points depend on its seed, not on the number of workers.
TEST_F(CurveSimulationTest, ASeedRepeatsThePointsOnAnyNumberOfWorkers) {
  const std::vector<Real> ps = {0.02L, 0.05L};
  std::vector<TSimulatedCounts> runs[2];
  const std::atomic<bool> stop{false};
  for (int workers : {1, 3}) {
    TCurveSimulation one;
    one.Run({3000, 77, workers}, Direct(15, 2, ps), stop, Into(runs[workers / 3]));
  }
  ASSERT_EQ(runs[0].size(), 2u);
  ASSERT_EQ(runs[1].size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(runs[0][i].CleanRight, runs[1][i].CleanRight);
    EXPECT_EQ(runs[0][i].CorrectedRight, runs[1][i].CorrectedRight);
    EXPECT_EQ(runs[0][i].Uncorrectable, runs[1][i].Uncorrectable);
    EXPECT_EQ(runs[0][i].CorrectedWrong, runs[1][i].CorrectedWrong);
  }
  // Two points of one setup are two different samples.
  EXPECT_NE(runs[0][0].CorrectedRight, runs[0][1].CorrectedRight);
}

// Stopped from another thread in its first point, a long run hands on that point marked partial
// with the frames it counted, and no whole point; the progress read meanwhile never goes back.
TEST_F(CurveSimulationTest, StopKeepsThePartialPointAndProgressNeverGoesBack) {
  const TCurveSimulationSetup setup{100000000, 1, 2};
  const std::vector<Real> ps = {0.01L, 0.02L};
  std::atomic<bool> stop{false};
  int whole = -1;
  std::vector<TSimulatedCounts> points;
  std::thread worker(
      [&] { whole = simulation.Run(setup, Direct(255, 16, ps), stop, Into(points)); });
  std::int64_t last = 0;
  while (last < 200) {
    const std::int64_t now = simulation.FramesDone();
    EXPECT_GE(now, last);
    last = now;
    std::this_thread::yield();
  }
  stop = true;
  worker.join();
  EXPECT_EQ(whole, 0);
  ASSERT_EQ(points.size(), 1u);
  const TSimulatedCounts& partial = points[0];
  EXPECT_TRUE(partial.Partial);
  EXPECT_EQ(partial.P, 0.01L);
  EXPECT_EQ(partial.Seed, setup.Seed);
  EXPECT_GE(partial.Frames, last);
  EXPECT_LT(partial.Frames, setup.FramesPerPoint);
  EXPECT_EQ(partial.Frames, simulation.FramesDone());
  EXPECT_EQ(partial.CleanRight + partial.CorrectedRight + partial.Uncorrectable +
                partial.CorrectedWrong + partial.CleanWrong,
            partial.Frames);
}

// A stop before the first frame leaves nothing to hand on.
TEST_F(CurveSimulationTest, StoppedBeforeAnyFrameHandsOnNothing) {
  const std::atomic<bool> stop{true};
  std::vector<TSimulatedCounts> points;
  simulation.Run({100000000, 1, 1}, Direct(255, 16, {0.01L}), stop, Into(points));
  for (const TSimulatedCounts& point : points)
    EXPECT_GT(point.Frames, 0);
}

TEST(SimulationProgress, PointUnderWayAndItsFrames) {
  const struct {
    std::int64_t done;
    int point;
    std::int64_t ofPoint;
  } cases[] = {{0, 0, 0}, {999, 0, 999}, {1000, 1, 0}, {2500, 2, 500}, {4000, 3, 1000}};
  for (const auto& c : cases) {
    const TSimulationProgress progress = ProgressAt(c.done, 1000, 4);
    EXPECT_EQ(progress.Point, c.point) << c.done;
    EXPECT_EQ(progress.FramesOfPoint, c.ofPoint) << c.done;
  }
}

// More frames to the right; the middle stays at 10^5.
TEST(FramesPerPoint, GrowToTheRight) {
  EXPECT_EQ(FramesPerPointAt(kFramesPerPointLowest), 1000);
  EXPECT_EQ(FramesPerPointAt(4), 100000);
  EXPECT_EQ(FramesPerPointAt(kFramesPerPointHighest), 10000000);
}

// The window's decimal comma and a comma between values are told apart: a comma followed by a blank
// separates, any other is decimal; numbers joined by a bare comma are refused as such.
TEST(SimulationPoints, SeparatorsAndDecimalCommas) {
  using TProblem = TSimulationPoints::TProblem;
  const struct {
    const char* text;
    TProblem problem;
    std::vector<Real> values;
    const char* item;
  } cases[] = {
      {"0,005; 0,01; 0,02; 0,05", TProblem::None, {0.005L, 0.01L, 0.02L, 0.05L}, ""},
      {"0.005; 0.01; 0.02; 0.05", TProblem::None, {0.005L, 0.01L, 0.02L, 0.05L}, ""},
      {"0.005, 0,01 0.02", TProblem::None, {0.005L, 0.01L, 0.02L}, ""},
      {"0.01, 0.02", TProblem::None, {0.01L, 0.02L}, ""},
      {"0,01, 0,02", TProblem::None, {0.01L, 0.02L}, ""},
      {"0.01;0.02", TProblem::None, {0.01L, 0.02L}, ""},
      {" 1E-3\t2e-3 ;; 1 ", TProblem::None, {1e-3L, 2e-3L, 1}, ""},
      {"0,5", TProblem::None, {0.5L}, ""},
      {"0.01,0.02", TProblem::Separator, {}, "0.01,0.02"},
      {"0,01,0,02", TProblem::Separator, {}, "0,01,0,02"},
      {"0,01; 1E-3,2E-3", TProblem::Separator, {}, "1E-3,2E-3"},
      {"0,01,", TProblem::Separator, {}, "0,01,"},
      {"0,01; 1,5", TProblem::Range, {}, "1,5"},
      {"-0,1", TProblem::Range, {}, "-0,1"},
      {"0", TProblem::Range, {}, "0"},
      {"0,01; abc,d", TProblem::Range, {}, "abc,d"},
      {"", TProblem::Empty, {}, ""},
      {" ; ", TProblem::Empty, {}, ""},
  };
  for (const auto& c : cases) {
    const TSimulationPoints points = ReadSimulationPoints(c.text);
    EXPECT_EQ(points.Problem, c.problem) << c.text;
    EXPECT_EQ(points.Values, c.values) << c.text;
    EXPECT_EQ(points.Item, c.item) << c.text;
  }
}

}  // namespace
