// The trial generator's frame loop: edge cases with fixed seeds, agreement with the probability
// model, and a run read and stopped from another thread.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <thread>

#include "FrameSpaceMath.h"
#include "TrialLoop.h"

namespace {

constexpr std::uint64_t kSeed = 20261215;

struct Outcome {
  int frames, distorted, cleanRight, correctedRight, uncorrectable, correctedWrong, cleanWrong;
  Real avg;
};

// Checks the invariants every run keeps and returns the counters.
Outcome Summarize(const TTrialStatistics& s) {
  const Outcome o{s.CntFrames,        s.CntDistorted,      s.CntCleanRight, s.CntCorrectedRight,
                  s.CntUncorrectable, s.CntCorrectedWrong, s.CntCleanWrong, s.AvgDistortCount()};
  EXPECT_EQ(o.cleanRight + o.correctedRight + o.uncorrectable + o.correctedWrong + o.cleanWrong,
            o.frames);
  EXPECT_EQ(s.CntNoLocator + s.CntBadRootCount + s.CntRootsOutside + s.CntVerifyFailed,
            o.uncorrectable);
  return o;
}

class TrialLoop : public ::testing::Test {
 protected:
  std::unique_ptr<TMLXENGINE> engine = std::make_unique<TMLXENGINE>();
  TRandomSource random{kSeed};
  TTrialStatistics stats;
  std::atomic<bool> stop{false};

  static TTrialParameters Params(int n, int t, int mode, int w, int frames, Real p = 0) {
    TTrialParameters params;
    params.TrialFrameLen = n;
    params.TrialCapacity = t;
    params.TrialMode = mode;
    params.TrialDistortCount = w;
    params.TrialFrameCount = frames;
    params.TrialBitErrorProb = p;
    params.TrialByteErrorProb = ByteErrorProb(p);
    return params;
  }

  Outcome Run(int n, int t, int mode, int w, int frames, Real p = 0) {
    const TTrialParameters params = Params(n, t, mode, w, frames, p);
    TBinomRnd binomial(random);
    RunTrials(params, stop, stats, *engine, random, &binomial);
    return Summarize(stats);
  }
};

TEST_F(TrialLoop, NoDistortion) {
  for (int mode : {1, 2}) {
    const Outcome o = Run(20, 3, mode, 0, 500);
    EXPECT_EQ(o.frames, 500) << "mode " << mode;
    EXPECT_EQ(o.distorted, 0);
    EXPECT_EQ(o.cleanRight, 500);
    EXPECT_EQ(o.avg, 0);
  }
  const Outcome o = Run(20, 3, 4, 5, 500, 0);  // p = 0 gives q = 0
  EXPECT_EQ(o.distorted, 0);
  EXPECT_EQ(o.cleanRight, 500);
}

TEST_F(TrialLoop, UpToCapacityEveryFrameIsCorrected) {
  const struct {
    int n, t, w, frames;
  } cases[] = {{3, 1, 1, 2000},    {15, 2, 1, 2000},    {15, 2, 2, 2000},
               {255, 16, 16, 300}, {255, 127, 127, 20}, {200, 50, 37, 100}};
  for (const auto& c : cases) {
    SCOPED_TRACE("n " + std::to_string(c.n) + " t " + std::to_string(c.t) + " w " +
                 std::to_string(c.w));
    const Outcome o = Run(c.n, c.t, 1, c.w, c.frames);
    EXPECT_EQ(o.frames, c.frames);
    EXPECT_EQ(o.distorted, c.frames);
    EXPECT_EQ(o.correctedRight, c.frames);
    EXPECT_EQ(o.avg, c.w);
  }
}

TEST_F(TrialLoop, EveryByteDistorted) {
  Outcome o = Run(31, 4, 3, 31, 400);  // uniform over w..n with w = n
  EXPECT_EQ(o.distorted, 400);
  EXPECT_EQ(o.avg, 31);
  EXPECT_EQ(o.correctedRight + o.cleanRight, 0);

  o = Run(31, 4, 4, 0, 400, 1);  // p = 1 gives q = 1
  EXPECT_EQ(o.distorted, 400);
  EXPECT_EQ(o.avg, 31);
}

TEST_F(TrialLoop, UniformCountsStayInTheirRanges) {
  // Mode 2 over 0..w, mode 3 over w..n: the means sit in the middle of the ranges.
  Outcome o = Run(40, 5, 2, 10, 20000);
  EXPECT_NEAR(static_cast<double>(o.avg), 5.0, 0.15);
  EXPECT_GT(o.cleanRight, 0);
  o = Run(40, 5, 3, 30, 20000);
  EXPECT_NEAR(static_cast<double>(o.avg), 35.0, 0.15);
}

TEST_F(TrialLoop, BinomialModeAgreesWithTheProbabilityModel) {
  // Shares of the outcomes against P(T > t), masking and adjacent correction, within five
  // standard errors of the sampled share.
  const struct {
    int n, t;
    Real p;
  } cases[] = {{7, 1, 0.1L}, {15, 2, 0.05L}};
  for (const auto& c : cases) {
    SCOPED_TRACE("n " + std::to_string(c.n) + " t " + std::to_string(c.t));
    constexpr int kFrames = 100000;
    const Outcome o = Run(c.n, c.t, 4, 0, kFrames, c.p);
    const Real q = ByteErrorProb(c.p);
    auto model = std::make_unique<TFrameSpaceMath>();
    const Real beyond = model->BinomRangeProb(c.n, c.t + 1, c.n, q);
    const Real masking = model->MaskingProb(c.n, c.t, q);
    const Real adjacent = model->AdjacentProb(c.n, c.t, q);
    const auto expectShare = [&](int count, Real probability, const char* what) {
      const double share = static_cast<double>(count) / kFrames;
      const double pr = static_cast<double>(probability);
      const double se = std::sqrt(pr * (1 - pr) / kFrames) + 1.0 / kFrames;
      EXPECT_NEAR(share, pr, 5 * se) << what;
    };
    expectShare(o.uncorrectable + o.correctedWrong + o.cleanWrong, beyond, "P(T > t)");
    expectShare(o.cleanWrong, masking, "masking");
    expectShare(o.correctedWrong, adjacent, "adjacent correction");
    EXPECT_NEAR(static_cast<double>(o.avg), c.n * static_cast<double>(q), 0.05);
  }
}

TEST_F(TrialLoop, StopEndsTheRunBetweenFramesWhileAnotherThreadReads) {
  const TTrialParameters params = Params(255, 16, 2, 40, 1000000000);
  std::atomic<bool> done{false};
  std::thread worker([&] {
    RunTrials(params, stop, stats, *engine, random, nullptr);
    done = true;
  });
  // Read as the statistics window does until enough frames have passed, then stop.
  Real lastAvg = 0;
  while (stats.CntFrames.load() < 2000) {
    const Real avg = stats.AvgDistortCount();
    EXPECT_GE(avg, 0);
    EXPECT_LE(avg, 40);
    lastAvg = avg;
    std::this_thread::yield();
  }
  stop = true;
  worker.join();
  EXPECT_TRUE(done);
  const Outcome o = Summarize(stats);
  EXPECT_GE(o.frames, 2000);
  EXPECT_LT(o.frames, 1000000000);
  EXPECT_GE(lastAvg, 0);
}

// With exactly w bytes distorted in every frame, any mean that mixes the sum of one moment with
// the frame count of another is off w.
TEST_F(TrialLoop, EveryReadingOfTheMeanCoversWholeFramesOfOneMoment) {
  const TTrialParameters params = Params(255, 16, 1, 16, 1000000000);
  std::thread worker([&] { RunTrials(params, stop, stats, *engine, random, nullptr); });
  int readings = 0;
  int mixed = 0;
  while (stats.CntFrames.load() < 20000) {
    const Real avg = stats.AvgDistortCount();
    if (avg != 0 && avg != 16) ++mixed;
    ++readings;
  }
  stop = true;
  worker.join();
  EXPECT_EQ(mixed, 0) << "of " << readings << " readings";
  EXPECT_EQ(stats.AvgDistortCount(), 16);
}

TEST_F(TrialLoop, SpeedAppearsOnceTheWorkerHasUsedASecond) {
  const TTrialParameters params = Params(255, 16, 1, 16, 1000000000);
  std::thread worker([&] { RunTrials(params, stop, stats, *engine, random, nullptr); });
  std::int32_t framesWhileZero = 0;
  while (stats.FramesPerSecond.load() == 0) {
    framesWhileZero = stats.CntFrames.load();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  stop = true;
  worker.join();
  EXPECT_GT(framesWhileZero, 0) << "0 while less than a second was used";
  // At least a second of processor time has gone into the frames counted.
  EXPECT_GT(stats.FramesPerSecond.load(), 0);
  EXPECT_LE(stats.FramesPerSecond.load(), stats.CntFrames.load());
}

TEST_F(TrialLoop, AFrameThatCannotBeEncodedIsStillDecodedAndCounted) {
  // n = 2t leaves no information byte: the encoder refuses, the all-zero frame goes through.
  const Outcome o = Run(4, 2, 1, 0, 50);
  EXPECT_EQ(o.frames, 50);
  EXPECT_EQ(o.cleanRight, 50);
}

TEST_F(TrialLoop, StopBeforeTheFirstFrame) {
  stop = true;
  const Outcome o = Run(15, 2, 1, 2, 1000);
  EXPECT_EQ(o.frames, 0);
}

}  // namespace
