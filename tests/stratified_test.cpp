// Stratified simulation: the allotment of frames to the numbers of distorted bytes, the combined
// estimate of hand-made counts, and stratified runs against direct runs where both reach, against
// the exact model everywhere (the binomial and the burst channel, down to shares no direct run
// reaches), with an upper bound for what no frame showed; the counts repeat on any number of
// workers and processes, and a stop bounds what it left unsimulated.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <thread>

#include "CountDistribution.h"
#include "ModeModel.h"
#include "OutcomeModel.h"
#include "StratifiedRun.h"
#include "TrialRun.h"

namespace {

constexpr std::uint64_t kSeed = 20261215;
#ifdef KM_SANITIZED_BUILD
// Ten to forty times slower under a sanitizer, which looks for memory and thread faults that a
// tenth of the frames finds as well.
constexpr std::uint64_t kScale = 10;
#else
constexpr std::uint64_t kScale = 1;
#endif

TTrialParameters Binomial(int n, int t, Real p) {
  TTrialParameters params;
  params.TrialFrameLen = n;
  params.TrialCapacity = t;
  params.TrialMode = kBinomialCount;
  params.TrialBitErrorProb = p;
  return params;
}

TTrialParameters Burst(int n, int t, const TBurstParams& burst) {
  TTrialParameters params = Binomial(n, t, 0);
  params.TrialMode = kBurstChannel;
  params.TrialBurst = burst;
  return params;
}

std::unique_ptr<TOutcomeModel> Model(int n, int t) {
  auto model = std::make_unique<TOutcomeModel>();
  EXPECT_TRUE(model->Prepare(n, t));
  return model;
}

TStratifiedEstimate RunStratified(const TTrialParameters& params, std::uint64_t frames,
                                  int workers = 2) {
  TStratifiedPlan plan;
  plan.Params = params;
  plan.Frames = frames;
  plan.Seed = kSeed;
  plan.Workers = workers;
  const auto model = Model(params.TrialFrameLen, params.TrialCapacity);
  TStratifiedRun run(plan, *model);
  run.Start();
  run.Wait();
  EXPECT_TRUE(run.Finished());
  EXPECT_EQ(run.FramesDone(), frames);
  return run.Estimate();
}

std::string Describe(const TTrialParameters& p) {
  std::string text = "n " + std::to_string(p.TrialFrameLen) + " t " +
                     std::to_string(p.TrialCapacity) + " mode " + std::to_string(p.TrialMode);
  if (p.TrialMode == kBinomialCount)
    text += " p " + std::to_string(static_cast<double>(p.TrialBitErrorProb));
  if (p.TrialMode == kBurstChannel) text += " depth " + std::to_string(p.TrialBurst.Interleave);
  return text;
}

// Two strata beyond t = 1 and one check stratum, a stratum beyond t that a stop left without
// frames (weight 0.009), and a light one left out (0.001). The expected figures are computed with
// Python's decimal at 40 digits from the definitions: share = sum w x / m over the measured
// strata plus w times the share the strata fix over the others, se = sqrt(sum w^2 v) with
// v = s (1 - s) / m, or (ln(20) / (1.959963984540054 m))^2 where a stratum beyond t showed the
// outcome in none or all of its frames; the 95% interval share -/+ 1.959963984540054 se, and the
// weight without frames (0.009 + 0.001) added upwards to what may occur there. Distorted, clean
// and corrected frames are fixed by the weights and stay exact, the stratum without frames and
// the one left out included.
TEST(Strata, CombineHandMadeCounts) {
  TStrata strata;
  strata.Capacity = 1;
  strata.Strata = {{0, 0.5L, 100}, {2, 0.3L, 1000}, {3, 0.19L, 500}, {4, 0.009L, 400}};
  strata.LeftOut = {{5, 0.001L, 0}};
  const TTrialCounts counts[] = {
      {.Frames = 100, .CleanRight = 100},
      {.Frames = 1000,
       .Distorted = 1000,
       .Uncorrectable = 990,
       .CorrectedWrong = 10,
       .NoLocator = 600,
       .BadRootCount = 390,
       .DistortSum = 2000},
      {.Frames = 500, .Distorted = 500, .Uncorrectable = 500, .NoLocator = 500, .DistortSum = 1500},
      {},
  };
  const TStratifiedEstimate e = CombineStrata(strata, counts);
  EXPECT_EQ(e.Counts.Frames, 1600u);
  EXPECT_EQ(e.Counts.Uncorrectable, 1490u);
  EXPECT_NEAR(static_cast<double>(e.UnreachedWeight), 0.01, 1e-17);
  EXPECT_EQ(strata.LeftOutWeight(), 0.001L);
  const struct {
    std::uint64_t TTrialCounts::*counter;
    bool seen, exact;
    Real share, se, lower, upper, unmeasured;
    const char* what;
  } cases[] = {
      {&TTrialCounts::Uncorrectable, true, false, 0.487L, 0.001108308224520697049830379L,
       0.4848277557961699015688383L, 0.4991722442038300984311617L, 0.01L, "uncorrectable"},
      {&TTrialCounts::CorrectedWrong, true, false, 0.003L, 0.001108308224520697049830379L,
       0.0008277557961699015688382588L, 0.01517224420383009843116174L, 0.01L,
       "adjacent correction"},
      {&TTrialCounts::NoLocator, true, false, 0.37L, 0.004683732178566599021391481L,
       0.3608200536167781397716053L, 0.3891799463832218602283947L, 0.01L, "no locator"},
      {&TTrialCounts::BadRootCount, true, false, 0.117L, 0.004663512315898846194592100L,
       0.1078596838193792812928217L, 0.1361403161806207187071783L, 0.01L, "bad root count"},
      // No frame showed it: never a share of 0 with an error of 0.
      {&TTrialCounts::CleanWrong, false, false, 0, 0.0007400033926637973437009356L, 0,
       0.01145037999805849458083936L, 0.01L, "masking"},
      {&TTrialCounts::CleanRight, true, true, 0.5L, 0, 0.5L, 0.5L, 0, "clean"},
      {&TTrialCounts::Distorted, true, true, 0.5L, 0, 0.5L, 0.5L, 0, "distorted"},
      {&TTrialCounts::CorrectedRight, false, true, 0, 0, 0, 0, 0, "corrected"},
      // Exact: the weight with frames, and the mean of u over every stratum.
      {&TTrialCounts::Frames, true, true, 0.99L, 0, 0.99L, 0.99L, 0, "frames"},
      {&TTrialCounts::DistortSum, true, true, 1.211L, 0, 1.211L, 1.211L, 0, "mean distorted bytes"},
  };
  for (const auto& c : cases) {
    const TStratifiedShare& s = e.Of(c.counter);
    EXPECT_EQ(s.Seen, c.seen) << c.what;
    EXPECT_EQ(s.Exact, c.exact) << c.what;
    for (const auto& [actual, expected, name] :
         {std::tuple{s.Share, c.share, "share"}, std::tuple{s.StdError, c.se, "se"},
          std::tuple{s.Lower, c.lower, "lower"}, std::tuple{s.Upper, c.upper, "upper"},
          std::tuple{s.Unmeasured, c.unmeasured, "unmeasured"}}) {
      EXPECT_NEAR(static_cast<double>(actual), static_cast<double>(expected),
                  1e-15 * static_cast<double>(expected))
          << c.what << " " << name;
    }
    // What the strata left unmeasured forbids a deviation; an exact share has none either.
    EXPECT_FALSE(SupportsDeviation(s)) << c.what;
  }
}

TEST(Strata, AllotmentCoversEveryStratumThatMatters) {
  const struct {
    TTrialParameters params;
    std::uint64_t frames;
  } cases[] = {
      {Binomial(15, 2, 0.02L), 1000000},
      {Binomial(255, 16, 1e-4L), 1000000},
      {Burst(255, 16, {0.001L, 0.05L, 0.001L, 0.3L, 8}), 300000},
      {Burst(31, 4, {0.01L, 0.1L, 0.01L, 0.6L, 1}), 20000},
      {Binomial(255, 16, 0.05L), 1000},  // fewer frames than floors for all the strata
      {Binomial(255, 16, 0.05L), 50},    // fewer frames than strata: some get none
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Describe(c.params) + ", " + std::to_string(c.frames) + " frames");
    const int n = c.params.TrialFrameLen, t = c.params.TrialCapacity;
    const auto model = Model(n, t);
    const TCountDistribution count = ExactCountDistribution(c.params);
    const TStrata strata = AllotStrata(*model, count, c.frames);
    EXPECT_EQ(strata.Capacity, t);

    Real beyond = 0;
    for (int u = t + 1; u <= n; ++u)
      beyond += count.Prob(u);
    std::uint64_t total = 0, checks = 0;
    std::size_t next = 0, nextLeftOut = 0;
    Real leftOut = 0;
    for (int u = 0; u <= n; ++u) {
      const bool present = next < strata.Strata.size() && strata.Strata[next].Distorted == u;
      if (!present) {
        // Every u with weight is a stratum or left out, so that the estimate knows its weight.
        if (count.Prob(u) > 0) {
          ASSERT_LT(nextLeftOut, strata.LeftOut.size()) << "u " << u;
          const TStratum& left = strata.LeftOut[nextLeftOut++];
          EXPECT_EQ(left.Distorted, u);
          EXPECT_EQ(left.Weight, count.Prob(u));
          EXPECT_EQ(left.Frames, 0u);
        }
        // With a frame for each, only weightless strata and light ones beyond t are missing.
        if (u <= t && c.frames >= 1000) {
          EXPECT_EQ(count.Prob(u), 0) << "u " << u;
        }
        if (u > t) leftOut += count.Prob(u);
        continue;
      }
      const TStratum& s = strata.Strata[next++];
      EXPECT_EQ(s.Weight, count.Prob(u));
      EXPECT_GT(s.Frames, 0u) << "u " << u;
      total += s.Frames;
      if (u <= t) checks += s.Frames;
      if (u > t) {
        EXPECT_GE(s.Weight, kNegligibleStratum * beyond) << "u " << u;
      }
    }
    EXPECT_EQ(total, c.frames);
    EXPECT_EQ(nextLeftOut, strata.LeftOut.size());
    EXPECT_NEAR(static_cast<double>(strata.LeftOutWeight()), static_cast<double>(leftOut),
                1e-15 * static_cast<double>(beyond));
    if (c.frames >= 100000) {
      EXPECT_LT(strata.LeftOutWeight(), 256 * kNegligibleStratum * beyond);
      // The check strata get a small share, and every one of them at least the floor.
      EXPECT_LE(checks, c.frames / 32 + static_cast<std::uint64_t>(t + 1) * kStratumFloor);
      for (const TStratum& s : strata.Strata)
        EXPECT_GE(s.Frames, kStratumFloor) << "u " << s.Distorted;
    }
  }
}

// Where a direct run sees hundreds of adjacent corrections (RS(15, t = 2) at p = 0.02: about
// 6 in 10^4 frames), the stratified estimate of every counter agrees with the direct share.
TEST(StratifiedRun, AgreesWithDirectSimulationWhereBothReach) {
  const TTrialParameters cases[] = {
      Binomial(15, 2, 0.02L),
      // Depth 1: one frame a block, so that the direct run's frames are independent.
      Burst(15, 2, {0.05L, 0.2L, 0.02L, 0.6L, 1}),
  };
  const std::uint64_t frames = 1000000 / kScale;
  for (const TTrialParameters& params : cases) {
    SCOPED_TRACE(Describe(params));
    TTrialPlan plan;
    plan.Params = params;
    plan.Frames = frames;
    plan.Seed = kSeed + 1;
    plan.Workers = 2;
    TTrialRun direct(plan);
    direct.Start();
    direct.Wait();
    const TTrialCounts d = direct.Read().Counts;
    ASSERT_EQ(d.Frames, frames);
    const TStratifiedEstimate s = RunStratified(params, frames);
    if (kScale == 1) {
      EXPECT_GT(d.CorrectedWrong, 200u);
    }

    for (const auto counter : kTrialCountFields) {
      if (!IsFrameCounter(counter)) continue;
      const double share = static_cast<double>(d.*counter) / frames;
      const double directSe = std::sqrt(share * (1 - share) / frames);
      const TStratifiedShare& st = s.Of(counter);
      const double se = std::hypot(directSe, static_cast<double>(st.StdError));
      EXPECT_LE(std::fabs(static_cast<double>(st.Share) - share), 5 * se)
          << "field "
          << (std::find(kTrialCountFields.begin(), kTrialCountFields.end(), counter) -
              kTrialCountFields.begin())
          << ": " << d.*counter << " of " << frames << " directly, "
          << static_cast<double>(st.Share) << " stratified";
    }
  }
}

// The model's share within five standard errors of the estimate's 95% interval (which holds the
// weight of the strata not measured); an outcome no frame showed has its upper bound above the
// model's share. A share known exactly by the weights alone is exact to rounding.
void ExpectAgrees(const TStratifiedShare& s, Real model, const char* what) {
  const Real rounding = 1e-15L * model;
  if (!s.Seen) {
    EXPECT_EQ(s.Share, 0) << what;
    EXPECT_GT(s.StdError + s.Unmeasured, 0) << what << ": never a share of 0 with an error of 0";
    EXPECT_GT(s.Upper, 0) << what;
    EXPECT_LE(model, s.Upper + rounding) << what;
    return;
  }
  const Real widening = (5 - 1.959963984540054L) * s.StdError;
  EXPECT_GE(model, s.Lower - widening - rounding)
      << what << ": " << static_cast<double>(s.Share) << " +- " << static_cast<double>(s.StdError)
      << ", model " << static_cast<double>(model);
  EXPECT_LE(model, s.Upper + widening + rounding)
      << what << ": " << static_cast<double>(s.Share) << " +- " << static_cast<double>(s.StdError)
      << ", model " << static_cast<double>(model);
}

TEST(StratifiedRun, AgreesWithTheExactModel) {
  const struct {
    TTrialParameters params;
    std::uint64_t frames;
  } cases[] = {
      {Binomial(15, 2, 0.02L), 400000},
      {Binomial(15, 2, 1e-3L), 400000},  // adjacent correction 1 in 10^7 frames
      {Binomial(15, 2, 1e-6L), 400000},  // giving up 4 in 10^13
      {Binomial(31, 4, 1e-4L), 200000},
      {Burst(15, 2, {0.01L, 0.1L, 0.005L, 0.6L, 4}), 400000},
      {Burst(31, 4, {0.001L, 0.05L, 1e-4L, 0.5L, 8}), 200000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Describe(c.params));
    const TStratifiedEstimate s = RunStratified(c.params, c.frames / kScale);
    const auto model = Model(c.params.TrialFrameLen, c.params.TrialCapacity);
    const TOutcomeShares m = ExpectedShares(*model, c.params);
    ExpectAgrees(s.Of(&TTrialCounts::CleanRight), m.CleanRight, "clean and right");
    ExpectAgrees(s.Of(&TTrialCounts::CorrectedRight), m.CorrectedRight, "corrected and right");
    ExpectAgrees(s.Of(&TTrialCounts::Uncorrectable), m.Uncorrectable, "uncorrectable");
    ExpectAgrees(s.Of(&TTrialCounts::CorrectedWrong), m.CorrectedWrong, "adjacent correction");
    ExpectAgrees(s.Of(&TTrialCounts::CleanWrong), m.CleanWrong, "masking");
    ExpectAgrees(s.Of(&TTrialCounts::Distorted), m.Distorted, "distorted");
    EXPECT_NEAR(static_cast<double>(s.Of(&TTrialCounts::DistortSum).Share),
                static_cast<double>(m.MeanDistorted), 1e-12 * static_cast<double>(m.MeanDistorted));
  }
}

// RS(255,223) at p = 1e-4 gives up on about 4 frames in 10^27 and errs far more rarely still: the
// errors are bounded, and giving up is estimated to a few parts in 10^4.
TEST(StratifiedRun, AnOutcomeNoFrameShowedGetsAnUpperBound) {
  const TTrialParameters params = Binomial(255, 16, 1e-4L);
  const TStratifiedEstimate s = RunStratified(params, 200000 / kScale);
  const auto model = Model(255, 16);
  const TOutcomeShares m = ExpectedShares(*model, params);
  const TStratifiedShare& giveUp = s.Of(&TTrialCounts::Uncorrectable);
  ExpectAgrees(giveUp, m.Uncorrectable, "uncorrectable");
  // Every frame beyond t gives up here, yet the share is measured, not exact: never +-0.
  EXPECT_GT(giveUp.StdError, 0);
  EXPECT_FALSE(giveUp.Exact);
  EXPECT_GT(giveUp.Lower, 0.99L * m.Uncorrectable);
  EXPECT_LT(giveUp.Upper, 1.01L * m.Uncorrectable);
  for (const auto& [counter, share, what] :
       {std::tuple{&TTrialCounts::CorrectedWrong, m.CorrectedWrong, "adjacent correction"},
        std::tuple{&TTrialCounts::CleanWrong, m.CleanWrong, "masking"},
        std::tuple{&TTrialCounts::RootsOutside, Real{0}, "roots outside"}}) {
    const TStratifiedShare& unseen = s.Of(counter);
    EXPECT_FALSE(unseen.Seen) << what;
    ExpectAgrees(unseen, share, what);
    // Far below giving up: the bound says something.
    EXPECT_LT(unseen.Upper, 1e-3L * giveUp.Share) << what;
  }
}

TEST(StratifiedRun, CountsDependOnTheSeedAloneNotOnWorkersOrProcesses) {
  for (const TTrialParameters& params :
       {Binomial(15, 2, 0.05L), Burst(31, 4, {0.01L, 0.1L, 0.01L, 0.5L, 3})}) {
    SCOPED_TRACE(Describe(params));
    const auto model = Model(params.TrialFrameLen, params.TrialCapacity);
    TStratifiedPlan plan;
    plan.Params = params;
    plan.Frames = 23457;
    plan.Seed = kSeed;
    plan.ChunkFrames = 500;  // many chunks, some strata of one short chunk
    const auto run = [&](int workers, int process, int processes) {
      plan.Workers = workers;
      plan.Process = process;
      plan.Processes = processes;
      TStratifiedRun r(plan, *model);
      r.Start();
      r.Wait();
      EXPECT_EQ(r.FramesDone(), r.FramesOfThisProcess());
      return std::pair{r.StratumCounts(), r.FramesOfThisProcess()};
    };
    const auto [single, frames] = run(1, 0, 1);
    EXPECT_EQ(frames, plan.Frames);
    for (int workers : {2, 3})
      EXPECT_EQ(run(workers, 0, 1).first, single) << workers << " workers";
    // Two processes of two workers each, their counts summed stratum by stratum.
    auto [sum, firstFrames] = run(2, 0, 2);
    const auto [second, secondFrames] = run(2, 1, 2);
    for (std::size_t s = 0; s < sum.size(); ++s)
      sum[s] += second[s];
    EXPECT_EQ(sum, single);
    EXPECT_EQ(firstFrames + secondFrames, plan.Frames);
    EXPECT_GT(secondFrames, 0u);

    plan.Seed += 1;
    EXPECT_NE(run(2, 0, 1).first, single) << "another seed";
    plan.Seed -= 1;
  }
}

// The strata are run in increasing u, so a run stopped early has left the strata beyond t without
// frames: whatever they hold is bounded by their weight.
TEST(StratifiedRun, AStopLeavesTheUnsimulatedWeightInTheBound) {
  const TTrialParameters params = Binomial(255, 16, 0.01L);
  const auto model = Model(255, 16);
  TStratifiedPlan plan;
  plan.Params = params;
  plan.Frames = 1000000000;
  plan.Seed = kSeed;
  plan.Workers = 2;
  plan.ChunkFrames = 1000;
  TStratifiedRun run(plan, *model);
  run.Start();
  while (run.FramesDone() < 3000)
    std::this_thread::yield();
  EXPECT_FALSE(run.Finished());
  run.Stop();
  ASSERT_TRUE(run.WaitFor(std::chrono::seconds(30)));
  EXPECT_TRUE(run.Finished());
  const TStratifiedEstimate e = run.Estimate();
  EXPECT_EQ(e.Counts.Frames, run.FramesDone());
  EXPECT_LT(e.Counts.Frames, run.FramesOfThisProcess());
  Real unsimulated = run.Strata().LeftOutWeight();
  const auto counts = run.StratumCounts();
  for (std::size_t s = 0; s < counts.size(); ++s) {
    if (counts[s].Frames == 0 && run.Strata().Strata[s].Distorted > 16)
      unsimulated += run.Strata().Strata[s].Weight;
  }
  EXPECT_GT(unsimulated, 0.5L);
  EXPECT_GE(e.Of(&TTrialCounts::Uncorrectable).Upper, unsimulated);
  // What the weights fix stays exact; giving up is bounded, not compared with the model.
  const TOutcomeShares m = ExpectedShares(*model, params);
  const TStratifiedShare& distorted = e.Of(&TTrialCounts::Distorted);
  EXPECT_TRUE(distorted.Exact);
  EXPECT_NEAR(static_cast<double>(distorted.Share), static_cast<double>(m.Distorted),
              1e-15 * static_cast<double>(m.Distorted));
  const TStratifiedShare& giveUp = e.Of(&TTrialCounts::Uncorrectable);
  EXPECT_FALSE(SupportsDeviation(giveUp));
  EXPECT_GE(giveUp.Upper, m.Uncorrectable);
  EXPECT_LE(giveUp.Share, m.Uncorrectable);
}

// A run stopped after its first k strata has their counts and none of the others': the counts of
// each stratum depend on the seed alone, so they are cut from a whole run's. Whatever the cut,
// every interval holds the exact model's share (within five standard errors, as ExpectAgrees
// allows), the counters the weights fix stay exact, and no deviation is supported while the strata
// beyond t that an outcome may hold are missing.
TEST(StratifiedRun, AStopAfterAnyStratumClaimsNothingItDidNotMeasure) {
  const TTrialParameters channels[] = {
      Binomial(31, 4, 0.005L),
      Burst(31, 4, {0.01L, 0.1L, 0.01L, 0.6L, 1}),
  };
  for (const TTrialParameters& params : channels) {
    const auto model = Model(params.TrialFrameLen, params.TrialCapacity);
    const TOutcomeShares m = ExpectedShares(*model, params);
    TStratifiedPlan plan;
    plan.Params = params;
    plan.Frames = 40000 / kScale;
    plan.Seed = kSeed;
    plan.Workers = 2;
    TStratifiedRun run(plan, *model);
    run.Start();
    run.Wait();
    const TStrata& strata = run.Strata();
    const std::vector<TTrialCounts> whole = run.StratumCounts();
    ASSERT_GT(strata.Strata.size(), 7u);
    ASSERT_EQ(strata.Strata[5].Distorted, 5);  // u = 0..4 are the checks of t = 4
    // After u = 0 alone, after the checks, after the first stratum beyond t, and whole.
    for (const std::size_t reached :
         {std::size_t{1}, std::size_t{5}, std::size_t{6}, whole.size()}) {
      SCOPED_TRACE(Describe(params) + ", " + std::to_string(reached) + " strata reached");
      std::vector<TTrialCounts> cut(whole.begin(),
                                    whole.begin() + static_cast<std::ptrdiff_t>(reached));
      cut.resize(whole.size());
      const TStratifiedEstimate e = CombineStrata(strata, cut);
      Real unreached = 0, unreachedBeyond = strata.LeftOutWeight();
      for (const TStratum& left : strata.LeftOut)
        unreached += left.Weight;
      for (std::size_t s = reached; s < strata.Strata.size(); ++s) {
        unreached += strata.Strata[s].Weight;
        if (strata.Strata[s].Distorted > 4) unreachedBeyond += strata.Strata[s].Weight;
      }
      EXPECT_NEAR(static_cast<double>(e.UnreachedWeight), static_cast<double>(unreached),
                  1e-15 * static_cast<double>(unreached) + 1e-300);

      // Fixed by the weights: exact whatever was reached.
      for (const auto& [counter, exact, what] :
           {std::tuple{&TTrialCounts::Distorted, m.Distorted, "distorted"},
            std::tuple{&TTrialCounts::CleanRight, m.CleanRight, "clean and right"},
            std::tuple{&TTrialCounts::CorrectedRight, m.CorrectedRight, "corrected and right"}}) {
        const TStratifiedShare& s = e.Of(counter);
        EXPECT_TRUE(s.Exact) << what;
        EXPECT_EQ(s.StdError, 0) << what;
        EXPECT_NEAR(static_cast<double>(s.Share), static_cast<double>(exact),
                    1e-15 * static_cast<double>(exact))
            << what;
        EXPECT_EQ(s.Lower, s.Share) << what;
        EXPECT_EQ(s.Upper, s.Share) << what;
      }
      EXPECT_NEAR(static_cast<double>(e.Of(&TTrialCounts::DistortSum).Share),
                  static_cast<double>(m.MeanDistorted),
                  1e-15 * static_cast<double>(m.MeanDistorted));

      // Possible beyond t only: estimated over what was measured, the rest in the upper bound.
      for (const auto& [counter, exact, what] :
           {std::tuple{&TTrialCounts::Uncorrectable, m.Uncorrectable, "uncorrectable"},
            std::tuple{&TTrialCounts::CorrectedWrong, m.CorrectedWrong, "adjacent correction"},
            std::tuple{&TTrialCounts::CleanWrong, m.CleanWrong, "masking"}}) {
        const TStratifiedShare& s = e.Of(counter);
        ExpectAgrees(s, exact, what);
        EXPECT_FALSE(s.Exact) << what;
        EXPECT_GT(s.StdError + s.Unmeasured, 0) << what << ": never a share known to +-0";
        EXPECT_NEAR(static_cast<double>(s.Unmeasured), static_cast<double>(unreachedBeyond),
                    1e-15 * static_cast<double>(unreached) + 1e-300)
            << what;
        if (reached < whole.size()) {
          EXPECT_FALSE(SupportsDeviation(s)) << what;
        }
        if (reached <= 5) {
          EXPECT_EQ(s.Share, 0) << what;
          EXPECT_GE(s.Upper, exact) << what;
        }
      }
      if (reached == whole.size()) {
        EXPECT_TRUE(SupportsDeviation(e.Of(&TTrialCounts::Uncorrectable)));
      }
    }
  }
}

// The expected shares of the runner, the statistics window and the strata carry the complement
// of the byte error probability at large p: n = 50, t = 24, the exact values of
// LargeBitErrorProbabilitiesKeepTheirDigits (probability_test), P(T = 0) and P(1 <= T <= t).
TEST(ModeModel, LargeBitErrorProbabilitiesKeepTheirDigits) {
  const auto model = Model(50, 24);
  const struct {
    Real p, clean, corrected;
  } cases[] = {
      {0.9L, 1.000000000000000086736174e-400L, 1.215486319450572455444801e-194L},
      {0.99L, 9.999999999999996530553048e-801L, 1.215486600362996971587966e-402L},
      {1 - 0x1p-20L, 5.754859009520130347530183e-2409L, 6.309111654642652516740690e-1239L},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<double>(c.p));
    const TTrialParameters params = Binomial(50, 24, c.p);
    const TOutcomeShares shares = ExpectedShares(*model, params);
    for (const auto& [value, exact, what] :
         {std::tuple{shares.CleanRight, c.clean, "clean and right"},
          std::tuple{shares.CorrectedRight, c.corrected, "corrected and right"},
          std::tuple{ExactCountDistribution(params).Prob(0), c.clean, "P(U = 0)"}}) {
      EXPECT_LT(static_cast<double>(fabsl(value - exact) / exact), 1e-17) << what << ": " << value;
    }
  }
}

TEST(ModeModel, ExpectedSharesOfEveryMode) {
  const auto model = Model(15, 2);
  TTrialParameters params = Binomial(15, 2, 0.03L);
  const auto same = [](const TOutcomeShares& a, const TOutcomeShares& b) {
    return a.CleanRight == b.CleanRight && a.CorrectedRight == b.CorrectedRight &&
           a.Uncorrectable == b.Uncorrectable && a.CorrectedWrong == b.CorrectedWrong &&
           a.CleanWrong == b.CleanWrong && a.Distorted == b.Distorted &&
           a.MeanDistorted == b.MeanDistorted;
  };
  EXPECT_TRUE(same(ExpectedShares(*model, params),
                   model->ForMode(kBinomialCount, 0, ByteErrorProb(0.03L))));
  params.TrialMode = kUniformToW;
  params.TrialDistortCount = 6;
  EXPECT_TRUE(same(ExpectedShares(*model, params), model->ForMode(kUniformToW, 6, 0)));
  EXPECT_EQ(ExactCountDistribution(params).FrameLen(), 0);

  params = Burst(15, 2, {0.01L, 0.1L, 0.005L, 0.6L, 4});
  EXPECT_TRUE(same(ExpectedShares(*model, params),
                   MixOverCount(*model, TCountDistribution::Burst(15, params.TrialBurst))));
  EXPECT_GT(ExpectedShares(*model, params).Uncorrectable, 0);
  params.TrialCapacity = 3;  // not the model's code
  EXPECT_TRUE(same(ExpectedShares(*model, params), TOutcomeShares{}));
}

}  // namespace
