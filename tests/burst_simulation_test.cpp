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
#include "TrialTheory.h"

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

namespace {

constexpr TBurstParams kLongBursts{0.002L, 0.05L, 0.005L, 0.4L, 1};  // bursts of 20 byte times

TTrialPlan BurstPlan(int n, int t, TBurstParams burst, int depth, std::uint64_t frames) {
  TTrialPlan plan;
  plan.Params.TrialFrameLen = n;
  plan.Params.TrialCapacity = t;
  plan.Params.TrialMode = kBurstChannel;
  plan.Params.TrialBurst = burst;
  plan.Params.TrialBurst.Interleave = depth;
  plan.Frames = frames;
  plan.Seed = kSeed;
  plan.Workers = 2;
  return plan;
}

TTrialCounts RunToEnd(const TTrialPlan& plan) {
  TTrialRun run(plan);
  run.Start();
  run.Wait();
  return run.Read().Counts;
}

std::uint64_t TTrialCounts::*const kPredicted[] = {
    &TTrialCounts::Distorted,     &TTrialCounts::CleanRight,     &TTrialCounts::CorrectedRight,
    &TTrialCounts::Uncorrectable, &TTrialCounts::CorrectedWrong, &TTrialCounts::CleanWrong,
    &TTrialCounts::DistortSum};

Real Predicted(const TOutcomeShares& s, int i) {
  const Real shares[] = {s.Distorted,      s.CleanRight, s.CorrectedRight, s.Uncorrectable,
                         s.CorrectedWrong, s.CleanWrong, s.MeanDistorted};
  return shares[i];
}

// The block sums a run keeps, against those of the blocks' frames drawn one by one from the
// chunks' streams: chunks of 994 frames (142 blocks of 7), the last block of the run cut to 1.
TEST(BurstSimulation, TheBlockSumsAreThoseOfTheBlocksFrames) {
  TTrialPlan plan = BurstPlan(15, 2, {0.05L, 0.2L, 0.01L, 0.6L, 1}, 7, 2500);
  plan.ChunkFrames = 1000;
  plan.Workers = 1;
  const TTrialCounts counts = RunToEnd(plan);

  const auto engine = std::make_unique<TMLXENGINE>();
  TFrameTrial trial(plan.Params, *engine);
  TRandomSource random(plan.Seed);
  std::array<double, 7> squares{}, cross{}, totals{};
  double blocks = 0, frameSquares = 0, frames = 0;
  const auto close = [&] {
    for (int i = 0; i < 7; ++i) {
      squares[i] += totals[i] * totals[i];
      cross[i] += frames * totals[i];
    }
    frameSquares += frames * frames;
    totals.fill(0);
    frames = 0;
  };
  for (std::uint64_t chunk = 0; chunk * 994 < plan.Frames; ++chunk) {
    random.Reseed(plan.Seed, chunk);
    trial.RestartBlock();
    for (std::uint64_t i = chunk * 994; i < std::min<std::uint64_t>(plan.Frames, chunk * 994 + 994);
         ++i) {
      const TFrameResult frame = trial.Next(random, nullptr);
      if (frame.BlockFrame == 0) {
        if (blocks > 0) close();
        ++blocks;
      }
      TTrialCounts one;
      one.Count(frame);
      for (int j = 0; j < 7; ++j)
        totals[j] += static_cast<double>(one.*kPredicted[j]);
      ++frames;
    }
  }
  close();
  EXPECT_EQ(blocks, 358);
  EXPECT_EQ(counts.Blocks, 358u);
  EXPECT_EQ(counts.BlockFrameSquares, frameSquares);
  for (int j = 0; j < 7; ++j) {
    const TBlockSums sums = BlockSumsOf(counts, kPredicted[j]);
    EXPECT_EQ(sums.Squares, squares[j]) << "kind " << j;
    EXPECT_EQ(sums.Cross, cross[j]) << "kind " << j;
    EXPECT_EQ(sums.Blocks, 358);
    EXPECT_EQ(sums.FrameSquares, frameSquares);
  }
  EXPECT_FALSE(HasBlockSums(&TTrialCounts::NoLocator));
  EXPECT_EQ(BlockSumsOf(counts, &TTrialCounts::NoLocator).Squares, 0);
}

// A chain that stays in a bad state distorting every byte: each block of 255 frames of 255 bytes
// holds 65025 distorted bytes, whose square is close to 2^32; three blocks and one cut to 10 frames
// take the sums past it, where their high words begin.
TEST(BurstSimulation, BlockSumsOfDistortedBytesPassTwoToThe32Exactly) {
  TTrialPlan plan = BurstPlan(255, 16, {1, 0, 1, 1, 1}, 255, 3 * 255 + 10);
  plan.Workers = 1;
  const TTrialCounts counts = RunToEnd(plan);
  ASSERT_EQ(counts.DistortSum, 255u * counts.Frames);
  const TBlockSums bytes = BlockSumsOf(counts, &TTrialCounts::DistortSum);
  EXPECT_EQ(bytes.Blocks, 4);
  EXPECT_EQ(bytes.FrameSquares, 3 * 255 * 255 + 10 * 10);
  EXPECT_EQ(bytes.Squares, 3 * 65025.0L * 65025 + 2550.0L * 2550);
  EXPECT_EQ(bytes.Cross, 3 * 255 * 65025.0L + 10 * 2550);
  EXPECT_GT(counts.DistortSquaresHigh, 0u);
  EXPECT_LT(counts.DistortSquaresLow, std::uint64_t{1} << 32);
  const TBlockSums frames = BlockSumsOf(counts, &TTrialCounts::Uncorrectable);
  EXPECT_EQ(frames.Squares, bytes.FrameSquares);  // every frame of every block
  EXPECT_EQ(frames.Cross, bytes.FrameSquares);
}

#ifdef KM_SANITIZED_BUILD
constexpr int kSeeds = 6;
constexpr std::uint64_t kRunFrames = 30000;
#else
constexpr int kSeeds = 40;
constexpr std::uint64_t kRunFrames = 100000;
#endif

// Long bursts at depths 4 and 64: no counter of an honest run is marked when the blocks judge it,
// over many seeds, where the binomial tail of independent frames marks some.
TEST(BurstSimulation, HonestRunsAreNeverMarkedOnBlocks) {
  const auto model = std::make_unique<TOutcomeModel>();
  ASSERT_TRUE(model->Prepare(15, 2));
  int binomialMarks = 0, inStandardErrors = 0, readings = 0;
  for (int depth : {4, 64}) {
    TTrialPlan plan = BurstPlan(15, 2, kLongBursts, depth, kRunFrames);
    const TOutcomeShares s = ExpectedShares(*model, plan.Params);
    for (int seed = 1; seed <= kSeeds; ++seed) {
      plan.Seed = kSeed + static_cast<std::uint64_t>(seed);
      const TTrialCounts counts = RunToEnd(plan);
      for (int i = 0; i < 7; ++i) {
        const TCounterExpectation e =
            CompareRunCounter(counts, kPredicted[i], Predicted(s, i), plan.Params);
        EXPECT_FALSE(e.Marked) << "depth " << depth << " seed " << plan.Seed << " kind " << i
                               << ": " << counts.*kPredicted[i] << " against "
                               << static_cast<double>(e.Expected) << ", deviation "
                               << static_cast<double>(e.Deviation);
        inStandardErrors += e.InStandardErrors;
        ++readings;
        if (i < 6) {
          binomialMarks += CompareCounter(static_cast<std::int64_t>(counts.*kPredicted[i]),
                                          static_cast<std::int64_t>(counts.Frames), Predicted(s, i))
                               .Marked;
        }
      }
    }
  }
  EXPECT_GT(inStandardErrors, readings / 2) << "the batch means judge the frequent counters";
  if (kSeeds >= 40) {
    EXPECT_GT(binomialMarks, 0) << "the binomial tail would have cried wolf";
  }
}

// The same runs against expectations a tenth off, judged in standard errors, and against a share
// of 1e-9 for adjacent corrections that come some 14 times in 300,000 frames at depth 4, judged
// by the bounds.
TEST(BurstSimulation, AWrongExpectationIsMarkedOnBlocks) {
  const auto model = std::make_unique<TOutcomeModel>();
  ASSERT_TRUE(model->Prepare(15, 2));
  TTrialPlan plan = BurstPlan(15, 2, kLongBursts, 64, 300000);
  TOutcomeShares s = ExpectedShares(*model, plan.Params);
  TTrialCounts counts = RunToEnd(plan);
  for (const auto& [field, share] :
       {std::pair{&TTrialCounts::CorrectedRight, s.CorrectedRight * 1.1L},
        std::pair{&TTrialCounts::Distorted, s.Distorted * 0.9L},
        std::pair{&TTrialCounts::DistortSum, s.MeanDistorted * 1.1L}}) {
    const TCounterExpectation e = CompareRunCounter(counts, field, share, plan.Params);
    EXPECT_TRUE(e.Marked && e.InStandardErrors) << static_cast<double>(e.Deviation);
  }

  plan = BurstPlan(15, 2, kLongBursts, 4, 300000);
  counts = RunToEnd(plan);
  ASSERT_GE(counts.CorrectedWrong, 8u);
  const TCounterExpectation e =
      CompareRunCounter(counts, &TTrialCounts::CorrectedWrong, 1e-9L, plan.Params);
  EXPECT_TRUE(e.Marked);
  EXPECT_FALSE(e.InStandardErrors);
}

}  // namespace
