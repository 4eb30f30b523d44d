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
TTrialCounts RunToEnd(int n, int t, int mode, int w, std::uint64_t frames, Real p = 0) {
  TTrialRun run(Plan(n, t, mode, w, frames, p));
  run.Start();
  run.Wait();
  const TTrialCounts c = run.Read().Counts;
  EXPECT_EQ(c.Frames, frames);
  EXPECT_EQ(c.CleanRight + c.CorrectedRight + c.Uncorrectable + c.CorrectedWrong + c.CleanWrong,
            c.Frames);
  EXPECT_EQ(c.NoLocator + c.BadRootCount + c.RootsOutside + c.VerifyFailed, c.Uncorrectable);
  return c;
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
