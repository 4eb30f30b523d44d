// Counters against the model's expectations, and the texts shown for them.
#include <gtest/gtest.h>

#include <cmath>

#include "TrialTheory.h"

namespace {

TEST(TrialTheory, DeviationInStandardErrorsOfABinomialCount) {
  const struct {
    std::int64_t count, frames;
    Real share;
    Real expected, deviation;
    bool marked;
  } cases[] = {
      {500, 1000, 0.5L, 500, 0, false},
      {550, 1000, 0.5L, 500, 50 / std::sqrt(250.0L), false},  // 3.16 standard errors
      {580, 1000, 0.5L, 500, 80 / std::sqrt(250.0L), true},   // 5.06
      {420, 1000, 0.5L, 500, -80 / std::sqrt(250.0L), true},
      {0, 1000000, 1e-468L, 1e-462L, -std::sqrt(1e-462L), false},  // far below a double
      {0, 0, 0.3L, 0, 0, false},                                   // nothing counted yet
  };
  for (const auto& c : cases) {
    const TCounterExpectation e = CompareCounter(c.count, c.frames, c.share);
    EXPECT_NEAR(static_cast<double>(e.Expected / (c.expected == 0 ? 1 : c.expected)),
                c.expected == 0 ? 0 : 1, 1e-15)
        << c.count;
    EXPECT_NEAR(static_cast<double>(e.Deviation), static_cast<double>(c.deviation), 1e-12)
        << c.count;
    EXPECT_EQ(e.Marked, c.marked) << c.count;
  }
}

TEST(TrialTheory, ACountTheModelRulesOutIsInfinitelyFar) {
  // A share of exactly 0 or 1 has no spread: any other count contradicts the model outright.
  const TCounterExpectation impossible = CompareCounter(1, 1000, 0);
  EXPECT_TRUE(std::isinf(impossible.Deviation) && impossible.Deviation > 0);
  EXPECT_TRUE(impossible.Marked);
  const TCounterExpectation missing = CompareCounter(999, 1000, 1);
  EXPECT_TRUE(std::isinf(missing.Deviation) && missing.Deviation < 0);
  EXPECT_TRUE(missing.Marked);
  // A sum that rounded a hair past 1 is still certainty, and the count agreeing with it is exact.
  const TCounterExpectation certain = CompareCounter(1000, 1000, 1 + 1e-19L);
  EXPECT_EQ(certain.Deviation, 0);
  EXPECT_FALSE(certain.Marked);
}

TEST(TrialTheory, Texts) {
  EXPECT_EQ(ExpectedCountText(298876.26L, ','), "298876,3");
  EXPECT_EQ(ExpectedCountText(0.05L, ','), "0,1");
  EXPECT_EQ(ExpectedCountText(0.0123456L, ','), "1,23E-2");
  EXPECT_EQ(ExpectedCountText(1.234e-462L, '.'), "1.23E-462");
  EXPECT_EQ(ExpectedCountText(0, ','), "0");
  EXPECT_EQ(DeviationText(0.4321L, ','), "+0,43");
  EXPECT_EQ(DeviationText(-5.125001L, ','), "-5,13");
  EXPECT_EQ(DeviationText(-0.004L, ','), "0,00");
  EXPECT_EQ(DeviationText(std::numeric_limits<Real>::infinity(), ','), "+∞");
  EXPECT_EQ(DeviationText(-std::numeric_limits<Real>::infinity(), ','), "-∞");
}

}  // namespace
