// What a trial run counts in each distortion mode: edge cases with fixed seeds, agreement with the
// probability model, a frame the encoder refuses, and the speed figure of the workers' time.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <thread>

#include "FrameSpaceMath.h"
#include "TrialRun.h"
#include "TrialSetup.h"

namespace {

constexpr std::uint64_t kSeed = 20261215;

TTrialPlan Plan(int n, int t, int mode, int w, std::uint64_t frames, Real p = 0) {
  TTrialPlan plan;
  plan.Params.TrialFrameLen = n;
  plan.Params.TrialCapacity = t;
  plan.Params.TrialMode = mode;
  plan.Params.TrialDistortCount = w;
  plan.Params.TrialBitErrorProb = p;
  plan.Frames = frames;
  plan.Seed = kSeed;
  plan.Workers = 2;
  return plan;
}

// Runs to the end, checks the identities every run keeps and returns the counts.
TTrialCounts RunToEnd(const TTrialPlan& plan) {
  TTrialRun run(plan);
  run.Start();
  run.Wait();
  const TTrialCounts c = run.Read().Counts;
  EXPECT_EQ(c.Frames, plan.Frames);
  EXPECT_EQ(c.CleanRight + c.CorrectedRight + c.Uncorrectable + c.CorrectedWrong + c.CleanWrong,
            c.Frames);
  EXPECT_EQ(c.NoLocator + c.BadRootCount + c.RootsOutside + c.VerifyFailed + c.TooManyErasures,
            c.Uncorrectable);
  return c;
}

TTrialCounts RunToEnd(int n, int t, int mode, int w, std::uint64_t frames, Real p = 0) {
  return RunToEnd(Plan(n, t, mode, w, frames, p));
}

TEST(TrialModes, NoDistortion) {
  for (int mode : {1, 2}) {
    const TTrialCounts c = RunToEnd(20, 3, mode, 0, 500);
    EXPECT_EQ(c.Distorted, 0u) << "mode " << mode;
    EXPECT_EQ(c.CleanRight, 500u);
    EXPECT_EQ(c.AvgDistorted(), 0);
  }
  const TTrialCounts c = RunToEnd(20, 3, 4, 5, 500, 0);  // p = 0 gives q = 0
  EXPECT_EQ(c.Distorted, 0u);
  EXPECT_EQ(c.CleanRight, 500u);
}

TEST(TrialModes, UpToCapacityEveryFrameIsCorrected) {
  const struct {
    int n, t, w, frames;
  } cases[] = {{3, 1, 1, 2000},    {15, 2, 1, 2000},    {15, 2, 2, 2000},
               {255, 16, 16, 300}, {255, 127, 127, 20}, {200, 50, 37, 100}};
  for (const auto& c : cases) {
    SCOPED_TRACE("n " + std::to_string(c.n) + " t " + std::to_string(c.t) + " w " +
                 std::to_string(c.w));
    const TTrialCounts o = RunToEnd(c.n, c.t, 1, c.w, static_cast<std::uint64_t>(c.frames));
    EXPECT_EQ(o.Distorted, static_cast<std::uint64_t>(c.frames));
    EXPECT_EQ(o.CorrectedRight, static_cast<std::uint64_t>(c.frames));
    EXPECT_EQ(o.AvgDistorted(), c.w);
  }
}

TEST(TrialModes, EveryByteDistorted) {
  TTrialCounts c = RunToEnd(31, 4, 3, 31, 400);  // uniform over w..n with w = n
  EXPECT_EQ(c.Distorted, 400u);
  EXPECT_EQ(c.AvgDistorted(), 31);
  EXPECT_EQ(c.CorrectedRight + c.CleanRight, 0u);

  c = RunToEnd(31, 4, 4, 0, 400, 1);  // p = 1 gives q = 1
  EXPECT_EQ(c.Distorted, 400u);
  EXPECT_EQ(c.AvgDistorted(), 31);
}

TEST(TrialModes, UniformCountsStayInTheirRanges) {
  // Mode 2 over 0..w, mode 3 over w..n: the means sit in the middle of the ranges.
  TTrialCounts c = RunToEnd(40, 5, 2, 10, 20000);
  EXPECT_NEAR(static_cast<double>(c.AvgDistorted()), 5.0, 0.15);
  EXPECT_GT(c.CleanRight, 0u);
  c = RunToEnd(40, 5, 3, 30, 20000);
  EXPECT_NEAR(static_cast<double>(c.AvgDistorted()), 35.0, 0.15);
}

TEST(TrialModes, BinomialModeAgreesWithTheProbabilityModel) {
  // Shares of the outcomes against P(T > t), masking and adjacent correction, within five
  // standard errors of the sampled share.
  const struct {
    int n, t;
    Real p;
  } cases[] = {{7, 1, 0.1L}, {15, 2, 0.05L}};
  for (const auto& c : cases) {
    SCOPED_TRACE("n " + std::to_string(c.n) + " t " + std::to_string(c.t));
    constexpr int kFrames = 100000;
    const TTrialCounts o = RunToEnd(c.n, c.t, 4, 0, kFrames, c.p);
    const Real q = ByteErrorProb(c.p);
    auto model = std::make_unique<TFrameSpaceMath>();
    const Real beyond = model->BinomRangeProb(c.n, c.t + 1, c.n, q);
    const Real masking = model->MaskingProb(c.n, c.t, q);
    const Real adjacent = model->AdjacentProb(c.n, c.t, q);
    const auto expectShare = [&](std::uint64_t count, Real probability, const char* what) {
      const double share = static_cast<double>(count) / kFrames;
      const double pr = static_cast<double>(probability);
      const double se = std::sqrt(pr * (1 - pr) / kFrames) + 1.0 / kFrames;
      EXPECT_NEAR(share, pr, 5 * se) << what;
    };
    expectShare(o.Uncorrectable + o.CorrectedWrong + o.CleanWrong, beyond, "P(T > t)");
    expectShare(o.CleanWrong, masking, "masking");
    expectShare(o.CorrectedWrong, adjacent, "adjacent correction");
    EXPECT_NEAR(static_cast<double>(o.AvgDistorted()), c.n * static_cast<double>(q), 0.05);
  }
}

// Without erasures the erasure modes are modes 1 and 4, draw for draw: the same seed gives the
// same counts, also where the byte error probability makes every byte certain.
TEST(TrialModes, ErasureModesWithoutErasuresAreModesOneAndFour) {
  for (int w : {0, 1, 2, 3, 15}) {
    TTrialPlan fixed = Plan(15, 2, kFixedCount, w, 20000);
    const TTrialCounts expected = RunToEnd(fixed);
    fixed.Params.TrialMode = kFixedErasures;
    EXPECT_EQ(RunToEnd(fixed), expected) << "w " << w;
  }
  for (Real p : {0.0L, 0.001L, 0.02L, 0.3L, 1.0L}) {
    TTrialPlan binomial = Plan(31, 3, kBinomialCount, 0, 20000, p);
    const TTrialCounts expected = RunToEnd(binomial);
    binomial.Params.TrialMode = kRandomErasures;
    EXPECT_EQ(RunToEnd(binomial), expected) << "p " << static_cast<double>(p);
  }
}

// Every byte erased: more erasures than check bytes in every frame, each refused as it came.
TEST(TrialModes, EveryByteErased) {
  TTrialPlan plan = Plan(15, 2, kRandomErasures, 0, 3000, 0.1L);
  plan.Params.TrialErasureProb = 1;
  const TTrialCounts c = RunToEnd(plan);
  EXPECT_EQ(c.Erased, 3000u);
  EXPECT_EQ(c.AvgErased(), 15);
  EXPECT_EQ(c.TooManyErasures, 3000u);
  EXPECT_EQ(c.Uncorrectable, 3000u);
  // A byte keeps its value once in 256, and a frame all its 15 bytes practically never.
  EXPECT_EQ(c.Distorted, 3000u);
  EXPECT_NEAR(static_cast<double>(c.AvgDistorted()), 15 * 255 / 256.0, 0.01);
}

TEST(TrialModes, AFrameThatCannotBeEncodedIsStillDecodedAndCounted) {
  // n = 2t leaves no information byte: the encoder refuses, the all-zero frame goes through.
  const TTrialCounts c = RunToEnd(4, 2, 1, 0, 50);
  EXPECT_EQ(c.CleanRight, 50u);
}

// The statistics window's speed: nothing while the workers have used less than a second of
// user-mode time, then frames per second of it, never more than the frames counted.
TEST(TrialModes, SpeedAppearsOnceTheWorkerHasUsedASecond) {
  TTrialPlan plan = Plan(255, 16, 1, 16, 1000000000);
  plan.Workers = 1;
  TTrialRun run(plan);
  run.Start();
  std::uint64_t framesWhileZero = 0;
  TTrialSnapshot s = run.Read();
  while (FramesPerSecondFor(static_cast<std::int32_t>(s.TimedFrames),
                            static_cast<std::int64_t>(s.UserMicros), 0) == 0) {
    framesWhileZero = s.Counts.Frames;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    s = run.Read();
  }
  run.Stop();
  run.Wait();
  EXPECT_GT(framesWhileZero, 0u) << "0 while less than a second was used";
  EXPECT_GE(s.UserMicros, 1000000u);
  const std::int32_t speed = FramesPerSecondFor(static_cast<std::int32_t>(s.TimedFrames),
                                                static_cast<std::int64_t>(s.UserMicros), 0);
  EXPECT_GT(speed, 0);
  EXPECT_LE(static_cast<std::uint64_t>(speed), s.Counts.Frames);
}

}  // namespace
