// The curves window's numbers: the p grid, the table's columns against the probability
// calculator, the P_E(u) view, Wilson intervals, the gaps of the drawable runs, the CSV round
// trip, and the simulated points against the table and stopped from another thread.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <memory>
#include <thread>
#include <vector>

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

TEST(PlotSegments, ValuesADoubleCannotHoldLeaveGaps) {
  const Real tiny = std::numeric_limits<double>::denorm_min();
  const std::vector<Real> x = {1, 2, 3, 4, 5, 6, 7, 8};
  const std::vector<Real> y = {0.5L, 0,        1e-20L, 1e-400L,
                               tiny, tiny / 4, 0.25L,  std::numeric_limits<Real>::quiet_NaN()};
  const auto segments = PlotSegments(x, y);
  ASSERT_EQ(segments.size(), 4u);
  ASSERT_EQ(segments[0].size(), 1u);
  EXPECT_EQ(segments[0][0].X, 1.0);
  ASSERT_EQ(segments[1].size(), 1u);
  EXPECT_EQ(segments[1][0].Y, 1e-20);
  ASSERT_EQ(segments[2].size(), 1u);
  EXPECT_EQ(segments[2][0].X, 5.0);
  EXPECT_EQ(segments[2][0].Y, std::numeric_limits<double>::denorm_min());
  ASSERT_EQ(segments[3].size(), 1u);
  EXPECT_EQ(segments[3][0].Y, 0.25);
  EXPECT_TRUE(PlotSegments(x, std::vector<Real>(8, 0)).empty());
}

TEST(CurveCsv, RoundTripsEveryBit) {
  const auto model = Prepared(255, 16);
  const std::optional<TCurveTable> table =
      ComputeCurveTable(*model, LogSpacedGrid(1e-6L, 0.5L, 40));
  ASSERT_TRUE(table.has_value());
  TCurveTable extreme = *table;
  extreme.push_back({0.125L, {1e-4000L, 0, 1, std::numeric_limits<Real>::denorm_min(), 0.1L}});
  const std::string text = CurveTableCsv(extreme);
  EXPECT_EQ(text.substr(0, text.find('\n')),
            "p,P(T>t),impossible_correction,adjacent_correction,masking,residual_error");
  EXPECT_EQ(text.find(' '), std::string::npos);
  const std::optional<TCurveTable> read = ReadCurveTableCsv(text);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(*read, extreme);
}

TEST(CurveCsv, RefusesWhatItDidNotWrite) {
  const std::string header = CurveTableCsv({});
  const std::string rejected[] = {
      "",
      "p,x\n",
      header + "0.1,1,2,3,4\n",
      header + "0.1,1,2,3,4,5,6\n",
      header + "0.1,1,2,3,4,\n",
      header + "0.1,1,2,3,4,5x\n",
  };
  for (const std::string& text : rejected)
    EXPECT_FALSE(ReadCurveTableCsv(text).has_value()) << text;
  EXPECT_EQ(ReadCurveTableCsv(header), TCurveTable{});
}

class CurveSimulationTest : public ::testing::Test {
 protected:
  TCurveSimulation simulation;
};

// Every simulated share lies within 5 standard errors of its curve (the seed is fixed).
TEST_F(CurveSimulationTest, PointsAgreeWithTheirCurves) {
  const TCurveSimulationSetup setup{15, 2, 40000, 20261215, 2};
  const std::vector<Real> ps = {0.01L, 0.04L, 0.1L};
  std::vector<TSimulatedCounts> points;
  const std::atomic<bool> stop{false};
  EXPECT_EQ(simulation.Run(setup, ps, stop,
                           [&points](const TSimulatedCounts& c) { points.push_back(c); }),
            3);
  EXPECT_EQ(simulation.FramesDone(), 3 * 40000);
  const auto model = Prepared(15, 2);
  const TCurveTable table = *ComputeCurveTable(*model, ps);
  ASSERT_EQ(points.size(), 3u);
  for (std::size_t i = 0; i < points.size(); ++i) {
    const TSimulatedCounts& c = points[i];
    EXPECT_EQ(c.P, ps[i]);
    EXPECT_EQ(c.Frames, 40000);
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
    one.Run({15, 2, 3000, 77, workers}, ps, stop,
            [&](const TSimulatedCounts& c) { runs[workers / 3].push_back(c); });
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

// Stopped from another thread in its first point, a long run hands on nothing; the progress read
// meanwhile never goes back.
TEST_F(CurveSimulationTest, StopsBetweenFramesAndReportsProgress) {
  const TCurveSimulationSetup setup{255, 16, 100000000, 1, 2};
  const std::vector<Real> ps = {0.01L, 0.02L};
  std::atomic<bool> stop{false};
  int handedOn = -1;
  std::thread worker(
      [&] { handedOn = simulation.Run(setup, ps, stop, [](const TSimulatedCounts&) {}); });
  std::int64_t last = 0;
  while (last < 200) {
    const std::int64_t now = simulation.FramesDone();
    EXPECT_GE(now, last);
    last = now;
    std::this_thread::yield();
  }
  stop = true;
  worker.join();
  EXPECT_EQ(handedOn, 0);
  EXPECT_LT(simulation.FramesDone(), setup.FramesPerPoint);
}

}  // namespace
