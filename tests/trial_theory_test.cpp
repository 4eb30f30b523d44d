// Counters against the model's expectations: the exact tail of each count, the colour, and the
// texts shown for them.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <tuple>

#include "BinomialRandom.h"
#include "BinomialTail.h"
#include "OutcomeModel.h"
#include "TrialTheory.h"

namespace {

double Relative(Real actual, Real exact) {
  return static_cast<double>(fabsl(actual - exact) / exact);
}

// Where the normal approximation holds, the deviation is the normal one with the count's exact
// tail: close to (count - expected) / sigma, and beyond 5 exactly when the tail is below 2 Q(5).
// Tails summed in Python's fractions, the deviations from mpmath's root of
// log erfc(z / sqrt(2)) = log tail at 50 digits.
TEST(TrialTheory, DeviationInStandardErrorsHasTheCountsExactTail) {
  const struct {
    std::int64_t count, frames;
    Real share;
    Real tail, deviation;
    bool marked;
  } cases[] = {
      {500, 1000, 0.5L, 1, 0, false},
      {550, 1000, 0.5L, 0.001730536084976317608246747L, 3.132959008625555492264L, false},  // 3.16
      {580, 1000, 0.5L, 4.697109263264240354367153e-7L, 5.038289375354339159428L, true},   // 5.06
      {420, 1000, 0.5L, 4.697109263264240354367153e-7L, -5.038289375354339159428L, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    const TCounterExpectation e = CompareCounter(c.count, c.frames, c.share);
    EXPECT_EQ(e.Expected, 500);
    EXPECT_TRUE(e.InStandardErrors);
    EXPECT_LT(Relative(e.TailProbability, c.tail), 1e-17);
    EXPECT_NEAR(static_cast<double>(e.Deviation), static_cast<double>(c.deviation), 1e-14);
    EXPECT_EQ(e.Marked, c.marked);
  }
  const TCounterExpectation none = CompareCounter(0, 0, 0.3L);  // nothing counted yet
  EXPECT_EQ(none.Expected, 0);
  EXPECT_EQ(none.TailProbability, 1);
  EXPECT_FALSE(none.Marked);
}

// The two honest runs that used to turn red, with the model's shares of their codes:
// n = 31, t = 4, p = 0.005: one adjacent correction in 10^6 frames against an expected 0.0272,
// +5.90 standard errors, yet one run in 37 gets it; n = 255, t = 16, p = 0.01: one clean frame
// against an expected 0.00125, +28.29 on two counters. Exact tails 2 (1 - (1 - s)^N) (and
// 2 (1 - d^N) for the distorted frames) in mpmath at 50 digits of the extended shares below.
TEST(TrialTheory, RareCountsAreJudgedByTheirTailAndShownAsProbabilities) {
  TOutcomeModel model;
  ASSERT_TRUE(model.Prepare(31, 4));
  const Real adjacent = model.ForMode(4, 0, ByteErrorProb(0.005L)).CorrectedWrong;
  ASSERT_TRUE(model.Prepare(255, 16));
  const TOutcomeShares rs255 = model.ForMode(4, 0, ByteErrorProb(0.01L));
  const struct {
    const char* what;
    Real share, modelShare;
    std::int64_t count;
    Real tail;
    const char* text;
  } cases[] = {
      {"adjacent correction", 2.7171347031173244381074806e-08L, adjacent, 1,
       0.0536110542117429169341806L, "P = 0,054"},
      {"clean frame", 1.2468005322495905708299313e-09L, rs255.CleanRight, 1,
       0.002492047200338495708394137L, "P = 0,0025"},
      {"distorted frames", 9.9999999875319947416742530e-01L, rs255.Distorted, 999999,
       0.002492047187520455450055564L, "P = 0,0025"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_LT(Relative(c.modelShare, c.share), 1e-18);
    const TCounterExpectation e = CompareCounter(c.count, 1000000, c.share);
    EXPECT_LT(Relative(e.TailProbability, c.tail), 1e-15);
    EXPECT_FALSE(e.Marked);
    EXPECT_FALSE(e.InStandardErrors);
    EXPECT_EQ(CounterDeviationText(e, ','), c.text);
  }
  EXPECT_NEAR(static_cast<double>(adjacent * 1000000), 0.0272, 5e-5);
  EXPECT_NEAR(static_cast<double>(rs255.CleanRight * 1000000), 0.00125, 5e-6);

  // Five adjacent corrections where 0.0272 are expected: 2 P(X >= 5) = 2.4E-10, marked.
  const TCounterExpectation five = CompareCounter(5, 1000000, 2.7171347031173244381074806e-08L);
  EXPECT_LT(Relative(five.TailProbability, 2.413069605453074254576373e-10L), 1e-15);
  EXPECT_TRUE(five.Marked);
  EXPECT_EQ(CounterDeviationText(five, ','), "P = 2,4E-10");
}

TEST(TrialTheory, ACountTheModelRulesOutIsInfinitelyFar) {
  // A share of exactly 0 or 1 has no spread: any other count contradicts the model outright.
  const TCounterExpectation impossible = CompareCounter(1, 1000, 0);
  EXPECT_TRUE(std::isinf(impossible.Deviation) && impossible.Deviation > 0);
  EXPECT_TRUE(impossible.Marked && impossible.InStandardErrors);
  EXPECT_EQ(impossible.TailProbability, 0);
  const TCounterExpectation missing = CompareCounter(999, 1000, 1);
  EXPECT_TRUE(std::isinf(missing.Deviation) && missing.Deviation < 0);
  EXPECT_TRUE(missing.Marked);
  // A sum that rounded a hair past 1 is still certainty, and the count agreeing with it is exact.
  const TCounterExpectation certain = CompareCounter(1000, 1000, 1 + 1e-19L);
  EXPECT_EQ(certain.TailProbability, 1);
  EXPECT_FALSE(certain.Marked);
  EXPECT_EQ(CounterDeviationText(certain, ','), "P = 1");
}

// A tail below the extended range: the plain quotient, far beyond 5, in standard errors whether
// or not the normal approximation holds.
TEST(TrialTheory, ATailBelowTheExtendedRangeShowsThePlainDeviation) {
  const TCounterExpectation normal = CompareCounter(1000000, 1000000, 0.5L);
  EXPECT_TRUE(normal.InStandardErrors && normal.Marked);
  EXPECT_NEAR(static_cast<double>(normal.Deviation), 1000.0, 1e-12);
  const TCounterExpectation rare = CompareCounter(3000, 1000000, 1e-9L);  // 0.001 expected
  EXPECT_TRUE(rare.InStandardErrors && rare.Marked);
  EXPECT_NEAR(static_cast<double>(rare.Deviation), (3000 - 0.001) / std::sqrt(0.001 * (1 - 1e-9)),
              1e-9);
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
  EXPECT_EQ(TailProbabilityText(1, ','), "P = 1");
  EXPECT_EQ(TailProbabilityText(0.31L, ','), "P = 0,31");
  EXPECT_EQ(TailProbabilityText(0.0012345L, '.'), "P = 0.0012");
  EXPECT_EQ(TailProbabilityText(kMarkedTail, ','), "P = 5,7E-7");
  EXPECT_EQ(TailProbabilityText(1.2e-4900L, ','), "P = 1,2E-4900");
}

// Blocks of 4 frames, 1000 of them, with block sums that show the kind in many blocks and lack it
// in many: the batch means. z = (count - 2800) / sqrt(S - 1.4 C + 0.49 M) and its tail
// erfc(|z| / sqrt(2)) in mpmath at 50 digits.
TEST(TrialTheory, ManyBlocksShowingACounterGiveTheBatchMeans) {
  const struct {
    std::uint64_t count;
    TBlockSums sums;
    Real deviation, tail;
    bool marked;
  } cases[] = {
      {3000,
       {1000, 16000, 10000, 12000},
       6.201736729460422809512779L,
       5.584344005945317626213598e-10L,
       true},
      {2750,
       {1000, 16000, 9000, 11000},
       -1.317615691736824721666206L,
       0.1876323299948842931886594L,
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    const TCounterExpectation e = CompareBlockCounter(c.count, 4000, 0.7L, 4, 1, c.sums);
    EXPECT_NEAR(static_cast<double>(e.Expected), 2800, 1e-12);
    EXPECT_TRUE(e.InStandardErrors);
    EXPECT_NEAR(static_cast<double>(e.Deviation), static_cast<double>(c.deviation), 1e-15);
    EXPECT_LT(Relative(e.TailProbability, c.tail), 1e-15);
    EXPECT_EQ(e.Marked, c.marked);
  }
}

// Too few blocks showing the kind (count^2 / sum of squares below kTrustedBlocks): the tail
// probability of the bounds, each evaluated in mpmath at 50 digits. Five frames in 10,000 blocks of
// 4 against a share of 1e-6: two blocks at least, P(Binomial(10000, 4e-6) >= 2), below Bernstein's
// 0.16. None against an expected 2000: Maurer's exp(-2000^2 / (2 4 2000)). 900 distorted bytes of
// frames of 15, depth 8, against a mean of 0.5: Bernstein's exp(-400^2 / (2 (120 500 + 120 400 /
// 3))), the blocks' bound being 1.
TEST(TrialTheory, FewBlocksShowingACounterGiveTheTailOfBounds) {
  const struct {
    std::uint64_t count, frames;
    Real mean;
    int depth;
    Real perFrame;
    TBlockSums sums;
    Real tail;
    bool marked;
  } cases[] = {
      {5, 40000, 1e-6L, 4, 1, {10000, 160000, 7, 20}, 0.001557818985124592071884402L, false},
      {0, 40000, 0.05L, 4, 1, {10000, 160000, 0, 0}, 5.338380431082552786990558e-109L, true},
      {900, 1000, 0.5L, 8, 15, {125, 8000, 10000, 7200}, 0.6980361418626399221392421L, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    const TCounterExpectation e =
        CompareBlockCounter(c.count, c.frames, c.mean, c.depth, c.perFrame, c.sums);
    EXPECT_FALSE(e.InStandardErrors);
    EXPECT_LT(Relative(e.TailProbability, c.tail), 1e-15);
    EXPECT_EQ(e.Marked, c.marked);
  }
  // What the model rules out, and nothing counted yet, as for independent frames.
  const TCounterExpectation ruledOut = CompareBlockCounter(3, 1000, 0, 4, 1, {250, 4000, 9, 12});
  EXPECT_TRUE(ruledOut.Marked && ruledOut.InStandardErrors);
  EXPECT_EQ(ruledOut.TailProbability, 0);
  EXPECT_EQ(ruledOut.Deviation, std::numeric_limits<Real>::infinity());
  const TCounterExpectation none = CompareBlockCounter(0, 0, 0.3L, 4, 1, {});
  EXPECT_EQ(none.TailProbability, 1);
  EXPECT_FALSE(none.Marked);
}

// The burst channel is judged on blocks behind an interleaver only: at depth 1 its frames are
// independent, as in every other mode, and the binomial tail is exact.
TEST(TrialTheory, OnlyTheInterleavedBurstChannelIsJudgedOnBlocks) {
  TTrialCounts counts;
  counts.Frames = 4000;
  counts.CleanRight = 3000;
  counts.Blocks = 1000;
  counts.BlockFrameSquares = 16000;
  counts.CleanRightSquares = 10000;
  counts.CleanRightCross = 12000;
  const TCounterExpectation binomial = CompareCounter(3000, 4000, 0.7L);
  TTrialParameters params;
  for (const auto& [mode, depth, blocks] :
       {std::tuple{kBurstChannel, 4, true}, std::tuple{kBurstChannel, 1, false},
        std::tuple{kBinomialCount, 4, false}}) {
    params.TrialMode = mode;
    params.TrialBurst.Interleave = depth;
    EXPECT_EQ(JudgedOnBlocks(params), blocks);
    const TCounterExpectation e =
        CompareRunCounter(counts, &TTrialCounts::CleanRight, 0.7L, params);
    const TCounterExpectation expected =
        blocks ? CompareBlockCounter(3000, 4000, 0.7L, 4, 1, {1000, 16000, 10000, 12000})
               : binomial;
    EXPECT_EQ(e.Deviation, expected.Deviation) << "mode " << mode << " depth " << depth;
    EXPECT_EQ(e.TailProbability, expected.TailProbability);
  }
  EXPECT_NE(binomial.Deviation,
            CompareBlockCounter(3000, 4000, 0.7L, 4, 1, {1000, 16000, 10000, 12000}).Deviation);
}

// The colour's line is 5 standard errors on both scales.
TEST(TrialTheory, TheMarkedTailIsThatOfFiveStandardErrors) {
  EXPECT_NEAR(static_cast<double>(NormalDeviationWithTail(kMarkedTail)), 5.0, 1e-15);
}

}  // namespace
