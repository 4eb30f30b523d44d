// The burst channel's frames against the exact model: 10^6 frames (10^5 under a sanitizer) of
// mode 7 for two small codes at depths 1 to 255, every predicted counter and the mean number of
// distorted bytes within five standard errors of the model mixed over the channel's counts. The
// frames of a block share the chain, so their counts are not independent: the standard errors
// come from the spread of the blocks' totals, blocks being independent. A chain whose two states
// distort alike is mode 4. The seed is fixed, so a pass is a pass for good.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "FrameTrial.h"
#include "ModeModel.h"
#include "OutcomeModel.h"
#include "TrialRun.h"

namespace {

constexpr std::uint64_t kSeed = 20261215;
#ifdef KM_SANITIZED_BUILD
constexpr int kFrames = 100000;
#else
constexpr int kFrames = 1000000;
#endif

// The counters a frame adds to, per block, and their sums and sums of squares over the blocks.
enum TColumn {
  kCleanRight,
  kCorrectedRight,
  kUncorrectable,
  kCorrectedWrong,
  kCleanWrong,
  kDistorted,
  kDistortSum,
  kColumns
};

struct TBlockMoments {
  std::array<double, kColumns> Sum{}, Squares{};
  std::uint64_t Blocks = 0;

  void Add(const std::array<double, kColumns>& block) {
    for (int i = 0; i < kColumns; ++i) {
      Sum[i] += block[i];
      Squares[i] += block[i] * block[i];
    }
    ++Blocks;
  }
  // The mean per frame of a column and its standard error, from the variance of the blocks'
  // totals; never below that of independent frames with the expected share `floorShare`.
  double Mean(int column, int depth) const { return Sum[column] / Blocks / depth; }
  double StdError(int column, int depth, double floorShare) const {
    const double mean = Sum[column] / Blocks;
    const double variance = (Squares[column] - Blocks * mean * mean) / (Blocks - 1);
    const double frames = static_cast<double>(Blocks) * depth;
    return std::max(std::sqrt(std::max(variance, 0.0) / Blocks) / depth,
                    std::sqrt(floorShare * (1 - floorShare) / frames));
  }
};

TEST(BurstSimulation, ModeSevenMatchesTheModel) {
  const struct {
    int n, t;
    TBurstParams burst;
  } cases[] = {
      // With t = 1 masking shows a few times; t = 2 corrects wrongly hundreds of times.
      {7, 1, {0.05L, 0.25L, 0.02L, 0.5L, 1}},
      {7, 1, {0.05L, 0.25L, 0.02L, 0.5L, 5}},
      {15, 2, {0.02L, 0.2L, 0.01L, 0.7L, 4}},
      // Bursts of 20 byte times on average: a frame's bytes, 255 byte times apart, see nearly
      // independent states, while neighbouring frames of a block see nearly the same ones.
      {15, 2, {0.002L, 0.05L, 0.005L, 0.4L, 255}},
  };
  const auto model = std::make_unique<TOutcomeModel>();
  const auto engine = std::make_unique<TMLXENGINE>();
  for (const auto& c : cases) {
    const int depth = c.burst.Interleave;
    SCOPED_TRACE("n " + std::to_string(c.n) + " t " + std::to_string(c.t) + " depth " +
                 std::to_string(depth));
    ASSERT_TRUE(model->Prepare(c.n, c.t));
    TTrialParameters params;
    params.TrialFrameLen = c.n;
    params.TrialCapacity = c.t;
    params.TrialMode = kBurstChannel;
    params.TrialBurst = c.burst;
    TFrameTrial trial(params, *engine);
    TRandomSource random(kSeed);
    TBlockMoments moments;
    for (int b = 0; b < kFrames / depth; ++b) {
      std::array<double, kColumns> block{};
      for (int j = 0; j < depth; ++j) {
        const TFrameResult frame = trial.Next(random, nullptr);
        block[kDistorted] += frame.Distorted > 0;
        block[kDistortSum] += frame.Distorted;
        switch (frame.Outcome) {
          case TFrameOutcome::CleanRight:
            ++block[kCleanRight];
            break;
          case TFrameOutcome::CorrectedRight:
            ++block[kCorrectedRight];
            break;
          case TFrameOutcome::CorrectedWrong:
            ++block[kCorrectedWrong];
            break;
          case TFrameOutcome::CleanWrong:
            ++block[kCleanWrong];
            break;
          default:
            ++block[kUncorrectable];
        }
      }
      moments.Add(block);
    }

    const TOutcomeShares s = ExpectedShares(*model, params);
    const struct {
      TColumn column;
      Real expected;
      const char* what;
    } checks[] = {{kCleanRight, s.CleanRight, "clean and right"},
                  {kCorrectedRight, s.CorrectedRight, "corrected and right"},
                  {kUncorrectable, s.Uncorrectable, "uncorrectable"},
                  {kCorrectedWrong, s.CorrectedWrong, "adjacent correction"},
                  {kCleanWrong, s.CleanWrong, "masking"},
                  {kDistorted, s.Distorted, "distorted"},
                  {kDistortSum, s.MeanDistorted, "mean distorted bytes"}};
    for (const auto& check : checks) {
      const double expected = static_cast<double>(check.expected);
      const double floorShare = check.column == kDistortSum ? 0 : expected;
      const double se = moments.StdError(check.column, depth, floorShare);
      EXPECT_LT(std::fabs(moments.Mean(check.column, depth) - expected), 5 * se)
          << check.what << ": " << moments.Mean(check.column, depth) << " against " << expected
          << ", standard error " << se;
    }
  }
}

// Both states distort each byte with q: the state no longer matters, the frames are independent,
// and the counts are mode 4's with q.
TEST(BurstSimulation, AChainThatDistortsAlikeInBothStatesIsModeFour) {
  constexpr int n = 15, t = 2;
  constexpr Real q = 0.12L;
  TTrialPlan plan;
  plan.Params.TrialFrameLen = n;
  plan.Params.TrialCapacity = t;
  plan.Params.TrialMode = kBurstChannel;
  plan.Params.TrialBurst = {0.1L, 0.3L, q, q, 3};
  plan.Frames = kFrames;
  plan.Seed = kSeed;
  plan.Workers = 2;
  TTrialRun run(plan);
  run.Start();
  run.Wait();
  const TTrialCounts c = run.Read().Counts;
  ASSERT_EQ(c.Frames, plan.Frames);

  const auto model = std::make_unique<TOutcomeModel>();
  ASSERT_TRUE(model->Prepare(n, t));
  const TOutcomeShares s = model->ForMode(kBinomialCount, 0, q);
  const double frames = static_cast<double>(c.Frames);
  const auto expectNear = [&](std::uint64_t count, Real share, const char* what) {
    const double expected = static_cast<double>(share);
    const double se = std::sqrt(expected * (1 - expected) / frames);
    EXPECT_LT(std::fabs(static_cast<double>(count) / frames - expected), 5 * se)
        << what << ": " << count << " counted, " << expected * frames << " expected";
  };
  expectNear(c.CleanRight, s.CleanRight, "clean and right");
  expectNear(c.CorrectedRight, s.CorrectedRight, "corrected and right");
  expectNear(c.Uncorrectable, s.Uncorrectable, "uncorrectable");
  expectNear(c.CorrectedWrong, s.CorrectedWrong, "adjacent correction");
  expectNear(c.Distorted, s.Distorted, "distorted");
  // The count of a frame is binomial: variance n q (1 - q).
  EXPECT_NEAR(static_cast<double>(c.AvgDistorted()), n * static_cast<double>(q),
              5 * std::sqrt(n * 0.12 * 0.88 / frames));
}

}  // namespace
