// The parallel trial run: counts that depend on the seed alone, readings that keep every sum
// identity while the workers count, and a stop that ends every worker between frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <thread>

#include "FrameSpaceMath.h"
#include "TrialRun.h"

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
  plan.ChunkFrames = 1000;  // many chunks, the last one short
  return plan;
}

TTrialPlan ErasurePlan(int n, int t, int w, int f, std::uint64_t frames) {
  TTrialPlan plan = Plan(n, t, kFixedErasures, w, frames);
  plan.Params.TrialErasureCount = f;
  return plan;
}

TTrialPlan RandomErasurePlan(int n, int t, Real p, Real pe, std::uint64_t frames) {
  TTrialPlan plan = Plan(n, t, kRandomErasures, 0, frames, p);
  plan.Params.TrialErasureProb = pe;
  return plan;
}

TTrialPlan BurstPlan(int n, int t, const TBurstParams& burst, std::uint64_t frames) {
  TTrialPlan plan = Plan(n, t, kBurstChannel, 0, frames);
  plan.Params.TrialBurst = burst;
  return plan;
}

// The identities every reading keeps; `w` > 0: every frame has exactly w distorted bytes.
void ExpectWhole(const TTrialCounts& c, int w = 0) {
  EXPECT_EQ(c.CleanRight + c.CorrectedRight + c.Uncorrectable + c.CorrectedWrong + c.CleanWrong,
            c.Frames);
  EXPECT_EQ(c.NoLocator + c.BadRootCount + c.RootsOutside + c.VerifyFailed + c.TooManyErasures,
            c.Uncorrectable);
  EXPECT_LE(c.Distorted, c.Frames);
  if (w > 0) {
    EXPECT_EQ(c.DistortSum, static_cast<std::uint64_t>(w) * c.Frames);
    EXPECT_EQ(c.Distorted, c.Frames);
  }
}

TTrialSnapshot RunToEnd(const TTrialPlan& plan) {
  TTrialRun run(plan);
  run.Start();
  run.Wait();
  return run.Read();
}

// A wide lock, so that a reader that did not check the sequence number would often take words of
// two publications: every publication writes one value into every word.
TEST(Seqlock, AReadingNeverMixesTwoPublications) {
  TSeqlock<64> lock;
  std::atomic<bool> done{false};
  std::thread writer([&] {
    for (std::uint64_t k = 1; k <= 1000000; ++k) {
      TSeqlock<64>::TWords words;
      words.fill(k);
      lock.Publish(words);
    }
    done = true;
  });
  std::uint64_t mixed = 0, readings = 0, last = 0;
  while (!done) {
    const auto words = lock.Read();
    mixed += std::count(words.begin(), words.end(), words[0]) != 64;
    EXPECT_GE(words[0], last);
    last = words[0];
    ++readings;
  }
  writer.join();
  EXPECT_EQ(mixed, 0u) << "of " << readings << " readings";
  EXPECT_EQ(lock.Read()[63], 1000000u);
}

TEST(TrialRun, CountsDependOnTheSeedAloneNotOnWorkersOrProcesses) {
  const struct {
    const char* name;
    TTrialPlan plan;
  } cases[] = {
      {"n 15, t 2, uniform to 6", Plan(15, 2, 2, 6, 12345)},
      {"n 15, t 2, binomial", Plan(15, 2, 4, 0, 12345, 0.05L)},
      {"n 60, t 4, uniform from 50", Plan(60, 4, 3, 50, 3100)},
      {"fewer frames than a chunk", Plan(7, 1, 1, 2, 300)},
      {"n 15, t 2, 3 errors and 2 erasures", ErasurePlan(15, 2, 3, 2, 12345)},
      {"n 31, t 4, erasures and errors at random", RandomErasurePlan(31, 4, 0.01L, 0.1L, 6789)},
      // Chunks of 999 frames, the last block cut to 1 frame of 3.
      {"n 15, t 2, bursts, depth 3", BurstPlan(15, 2, {0.05L, 0.2L, 0.01L, 0.6L, 3}, 12346)},
      // Chunks of three blocks of 255 frames, the last block cut to 115.
      {"n 31, t 4, bursts, depth 255", BurstPlan(31, 4, {0.002L, 0.05L, 0, 0.3L, 255}, 7000)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TTrialPlan plan = c.plan;
    plan.Workers = 1;
    const TTrialSnapshot single = RunToEnd(plan);
    EXPECT_TRUE(single.Finished);
    EXPECT_EQ(single.Counts.Frames, plan.Frames);
    ExpectWhole(single.Counts);
    for (int workers : {2, 3, 5}) {
      plan.Workers = workers;
      EXPECT_EQ(RunToEnd(plan).Counts, single.Counts) << workers << " workers";
    }
    // Two and three processes of two workers each, summed as rank 0 sums them.
    plan.Workers = 2;
    for (plan.Processes = 2; plan.Processes <= 3; ++plan.Processes) {
      TTrialCounts sum;
      std::uint64_t planned = 0;
      for (plan.Process = 0; plan.Process < plan.Processes; ++plan.Process) {
        TTrialRun run(plan);
        planned += run.FramesOfThisProcess();
        run.Start();
        run.Wait();
        EXPECT_EQ(run.Read().Counts.Frames, run.FramesOfThisProcess());
        sum += run.Read().Counts;
      }
      EXPECT_EQ(planned, plan.Frames) << plan.Processes << " processes";
      EXPECT_EQ(sum, single.Counts) << plan.Processes << " processes";
    }
  }
}

TEST(TrialRun, BurstChunksHoldWholeBlocks) {
  const struct {
    int mode, depth;
    std::uint64_t chunk, expected;
  } cases[] = {{7, 3, 1000, 999},  {7, 5, 2, 5},       {7, 255, 65536, 65535},
               {7, 1, 1000, 1000}, {4, 3, 1000, 1000}, {1, 255, 7, 7}};
  for (const auto& c : cases) {
    TTrialPlan plan = BurstPlan(15, 2, {0.1L, 0.1L, 0, 1, c.depth}, 10000);
    plan.Params.TrialMode = c.mode;
    plan.ChunkFrames = c.chunk;
    EXPECT_EQ(TTrialRun(plan).Plan().ChunkFrames, c.expected)
        << "mode " << c.mode << " depth " << c.depth << " chunk " << c.chunk;
  }
}

// A chain that hardly ever moves, distorting every byte in the bad state and none in the good:
// each block is distorted whole or not at all. Chunks of 1000 frames would cut a block of 7 at
// every chunk's end; whole blocks leave the distorted frames a multiple of 7, but for the last
// block of a run of 7 * 5000 + 3 frames, cut to its first 3. A few seeds, so that a cut block
// cannot hide behind a sum that happens to fit.
TEST(TrialRun, ABurstBlockIsNeverCutButAtTheRunsEnd) {
  TTrialPlan plan = BurstPlan(15, 2, {1e-30L, 1e-30L, 0, 1, 7}, 7 * 5000 + 3);
  plan.Workers = 2;
  for (int seed = 0; seed < 6; ++seed) {
    plan.Seed = kSeed + static_cast<std::uint64_t>(seed);
    const TTrialCounts c = RunToEnd(plan).Counts;
    EXPECT_EQ(c.Frames, plan.Frames);
    EXPECT_EQ(c.DistortSum, 15 * c.Distorted);
    EXPECT_GT(c.Distorted, 7000u);
    EXPECT_LT(c.Distorted, 28000u);
    EXPECT_TRUE(c.Distorted % 7 == 0 || c.Distorted % 7 == 3)
        << c.Distorted << " distorted frames, seed " << plan.Seed;
  }
}

TEST(TrialRun, AnotherSeedGivesOtherCounts) {
  TTrialPlan plan = Plan(15, 2, 4, 0, 5000, 0.05L);
  const TTrialCounts first = RunToEnd(plan).Counts;
  plan.Seed += 1;
  EXPECT_NE(RunToEnd(plan).Counts, first);
}

// Every reading taken while three workers count keeps the identities, summed over the workers;
// with w = 3 beyond t = 2 every verdict and cause turns up, and the distortion sum is 3 per frame
// of the same reading.
TEST(TrialRun, EveryReadingDuringARunKeepsEverySumIdentity) {
  TTrialPlan plan = Plan(15, 2, 1, 3, 1000000000);
  plan.Workers = 3;
  TTrialRun run(plan);
  run.Start();
  // However the workers and the reader share the cores, the reader reads many times while the
  // run goes on (it is far from its end).
  std::uint64_t readings = 0, lastFrames = 0;
  while (lastFrames < 60000 || readings < 1000) {
    const TTrialSnapshot s = run.Read();
    ExpectWhole(s.Counts, 3);
    EXPECT_GE(s.Counts.Frames, lastFrames);
    EXPECT_LE(s.TimedFrames, s.Counts.Frames);
    EXPECT_EQ(s.Counts.AvgDistorted(), s.Counts.Frames > 0 ? 3 : 0);
    lastFrames = s.Counts.Frames;
    ++readings;
    if (HasFailure()) break;
  }
  run.Stop();
  run.Wait();
  const TTrialSnapshot end = run.Read();
  ExpectWhole(end.Counts, 3);
  EXPECT_TRUE(end.Finished);
  EXPECT_GT(end.Counts.CorrectedWrong, 0u);
  EXPECT_GT(end.Counts.NoLocator + end.Counts.BadRootCount + end.Counts.RootsOutside, 0u);
}

TEST(TrialRun, StopEndsEveryWorkerBetweenFrames) {
  TTrialPlan plan = Plan(255, 16, 2, 40, 1000000000);
  plan.Workers = 4;
  TTrialRun run(plan);
  run.Start();
  // Read as the statistics window does until enough frames have passed, then stop.
  for (TTrialSnapshot s = run.Read(); s.Counts.Frames < 2000; s = run.Read()) {
    EXPECT_GE(s.Counts.AvgDistorted(), 0);
    EXPECT_LE(s.Counts.AvgDistorted(), 40);
    std::this_thread::yield();
  }
  EXPECT_FALSE(run.Read().Finished);
  run.Stop();
  EXPECT_TRUE(run.WaitFor(std::chrono::seconds(30)));
  const TTrialSnapshot end = run.Read();
  EXPECT_TRUE(end.Finished);
  ExpectWhole(end.Counts);
  EXPECT_GE(end.Counts.Frames, 2000u);
  EXPECT_LT(end.Counts.Frames, plan.Frames);
  EXPECT_EQ(end.TimedFrames, end.Counts.Frames);  // each worker timed its last frame
  EXPECT_GT(end.CpuMicros, 0u);                   // 2000 frames of processor time at least
  EXPECT_GT(end.WallMicros, 0u);
  EXPECT_EQ(run.Read().Counts, end.Counts) << "nothing counted after the end";
}

// A run stopped part-way keeps its whole chunks; a run of the same plan that skips them, on other
// numbers of workers and processes, adds the rest, and the two make the counts of a run never
// stopped, in every mode (the burst channel's block sums included).
TEST(TrialRun, AResumedRunEndsWithTheCountsOfOneNeverStopped) {
  for (TTrialPlan plan :
       {Plan(15, 2, 4, 0, 200000, 0.02L), BurstPlan(15, 2, {0.05L, 0.2L, 0.01L, 0.6L, 3}, 200001),
        RandomErasurePlan(31, 4, 0.01L, 0.1L, 100000)}) {
    SCOPED_TRACE(plan.Params.TrialMode);
    plan.Workers = 2;
    const TTrialCounts whole = RunToEnd(plan).Counts;

    TTrialRun first(plan);
    first.Start();
    while (first.Read().Counts.Frames < 30000)
      std::this_thread::yield();
    first.Stop();
    first.Wait();
    const TFinishedChunks finished = first.Finished();
    ASSERT_FALSE(finished.Chunks.empty());
    EXPECT_TRUE(std::is_sorted(finished.Chunks.begin(), finished.Chunks.end()));
    EXPECT_LE(finished.Counts.Frames, first.Read().Counts.Frames);
    ExpectWhole(finished.Counts);

    plan.SkippedChunks = finished.Chunks;
    plan.Workers = 3;
    plan.Processes = 2;
    TTrialCounts sum = finished.Counts;
    std::uint64_t planned = finished.Counts.Frames;
    for (plan.Process = 0; plan.Process < plan.Processes; ++plan.Process) {
      TTrialRun rest(plan);
      planned += rest.FramesOfThisProcess();
      rest.Start();
      rest.Wait();
      EXPECT_EQ(rest.Read().Counts, rest.Finished().Counts);
      sum += rest.Read().Counts;
    }
    EXPECT_EQ(planned, plan.Frames);
    EXPECT_EQ(sum, whole);
  }
}

// Blocks of 255 frames of 255 bytes nearly all distorted: a block's square of distorted bytes is
// near 2^32, so the low word of that sum carries in nearly every block. The chunks' counts, each
// the difference of a worker's counts, still add up to the whole run's block sums.
TEST(TrialRun, WholeChunksKeepTheBlockSumsThatCarry) {
  TTrialPlan plan = BurstPlan(255, 16, {0.5L, 0.01L, 0.9L, 1, 255}, 4 * 65280);
  plan.ChunkFrames = 65536;  // 256 blocks each
  plan.Workers = 2;
  TTrialRun run(plan);
  run.Start();
  run.Wait();
  const TTrialCounts whole = run.Read().Counts;
  const TFinishedChunks finished = run.Finished();
  ASSERT_EQ(finished.Chunks, (std::vector<std::uint64_t>{0, 1, 2, 3}));
  EXPECT_GT(whole.DistortSquaresHigh, 1000u);  // about one carry in every block
  for (const auto field : {&TTrialCounts::Frames, &TTrialCounts::DistortSum,
                           &TTrialCounts::Uncorrectable, &TTrialCounts::UncorrectableSquares})
    EXPECT_EQ(finished.Counts.*field, whole.*field);
  const TBlockSums kept = BlockSumsOf(finished.Counts, &TTrialCounts::DistortSum);
  const TBlockSums counted = BlockSumsOf(whole, &TTrialCounts::DistortSum);
  EXPECT_EQ(kept.Squares, counted.Squares);
  EXPECT_EQ(kept.Cross, counted.Cross);
}

TEST(TrialRun, StopBeforeStartCountsNothing) {
  TTrialRun run(Plan(15, 2, 1, 2, 100000));
  run.Stop();
  run.Start();
  run.Wait();
  EXPECT_EQ(run.Read().Counts, TTrialCounts{});
  EXPECT_TRUE(run.Read().Finished);
}

TEST(TrialRun, ProcessSharesCoverTheFramesOnce) {
  const struct {
    std::uint64_t frames, chunk;
    int processes;
  } cases[] = {{10, 3, 1}, {10, 3, 2}, {10, 3, 4}, {10, 3, 7}, {9, 3, 2}, {1, 65536, 3}};
  for (const auto& c : cases) {
    TTrialPlan plan = Plan(7, 1, 1, 1, c.frames);
    plan.ChunkFrames = c.chunk;
    plan.Processes = c.processes;
    std::uint64_t sum = 0;
    for (plan.Process = 0; plan.Process < c.processes; ++plan.Process)
      sum += TTrialRun(plan).FramesOfThisProcess();
    EXPECT_EQ(sum, c.frames) << c.frames << " frames, chunks of " << c.chunk << ", " << c.processes
                             << " processes";
  }
}

// Short chunks put many streams into one run: their shares still agree with the exact
// probabilities within five standard errors.
TEST(TrialRun, ChunkStreamsAgreeWithTheProbabilityModel) {
  constexpr int n = 15, t = 2;
  constexpr Real p = 0.05L;
  constexpr std::uint64_t kFrames = 100000;
  TTrialPlan plan = Plan(n, t, 4, 0, kFrames, p);
  plan.ChunkFrames = 256;
  plan.Workers = 2;
  const TTrialCounts c = RunToEnd(plan).Counts;
  const Real q = ByteErrorProb(p);
  auto model = std::make_unique<TFrameSpaceMath>();
  const auto expectShare = [&](std::uint64_t count, Real probability, const char* what) {
    const double share = static_cast<double>(count) / kFrames;
    const double pr = static_cast<double>(probability);
    const double se = std::sqrt(pr * (1 - pr) / kFrames) + 1.0 / kFrames;
    EXPECT_NEAR(share, pr, 5 * se) << what;
  };
  expectShare(c.Uncorrectable + c.CorrectedWrong + c.CleanWrong,
              model->BinomRangeProb(n, t + 1, n, q), "P(T > t)");
  expectShare(c.CorrectedWrong, model->AdjacentProb(n, t, q), "adjacent correction");
  EXPECT_NEAR(static_cast<double>(c.AvgDistorted()), n * static_cast<double>(q), 0.05);
}

}  // namespace
