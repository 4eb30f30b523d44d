// Mode 8, the soft channel with soft decoders: the hard decoder against the binomial law of the
// wrong hard decisions, direct and stratified; counts that depend on the seed alone; decoders that
// see the same noise; strata that fix no soft decoder's verdict.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "OutcomeModel.h"
#include "SoftDecoders.h"
#include "StratifiedRun.h"
#include "TrialMessages.h"
#include "TrialRun.h"
#include "TrialSetup.h"

namespace {

constexpr std::uint64_t kSeed = 20261218;

km::soft::TSoftDecoderSpec Decoder(const std::string& text) {
  std::string error;
  const auto decoder = km::soft::ParseSoftDecoder(text, error);
  EXPECT_TRUE(decoder.has_value()) << text << ": " << error;
  return decoder.value_or(km::soft::TSoftDecoderSpec{});
}

TTrialParameters SoftParams(int n, int t, double ebn0Db, std::vector<std::string> decoders) {
  TTrialParameters params;
  params.TrialFrameLen = n;
  params.TrialCapacity = t;
  params.TrialMode = kSoftChannel;
  params.TrialEbN0Db = ebn0Db;
  params.TrialSoftDecoders.clear();
  for (const std::string& text : decoders)
    params.TrialSoftDecoders.push_back(Decoder(text));
  return params;
}

TTrialPlan Plan(const TTrialParameters& params, std::uint64_t frames, int workers = 2) {
  TTrialPlan plan;
  plan.Params = params;
  plan.Frames = frames;
  plan.Seed = kSeed;
  plan.Workers = workers;
  plan.ChunkFrames = 250;  // many chunks, the last one short
  return plan;
}

TTrialCounts CountRun(const TTrialPlan& plan) {
  TTrialRun run(plan);
  run.Start();
  run.Wait();
  return run.Read().Counts;
}

TStratifiedPlan StratifiedPlan(const TTrialParameters& params, std::uint64_t frames,
                               int workers = 2, int decoder = 0) {
  TStratifiedPlan plan;
  plan.Params = params;
  plan.Frames = frames;
  plan.Seed = kSeed;
  plan.Workers = workers;
  plan.ChunkFrames = 200;
  plan.SoftDecoder = decoder;
  return plan;
}

// The law of the wrong hard decisions, computed here from the textbook formulas: a bit is wrong
// with p = Q(sqrt(2 R Eb/N0)), R = (n - 2t) / n, a byte with q = 1 - (1 - p)^8, and the n bytes
// independently.
struct TBinomialLaw {
  std::vector<double> Prob;  // P(U = u), u = 0..n
  double Q = 0;
  double Beyond(int t) const {
    double sum = 0;
    for (std::size_t u = static_cast<std::size_t>(t) + 1; u < Prob.size(); ++u)
      sum += Prob[u];
    return sum;
  }
};

TBinomialLaw LawOf(int n, int t, double ebn0Db) {
  const double rate = static_cast<double>(n - 2 * t) / n;
  const double p = 0.5 * std::erfc(std::sqrt(rate * std::pow(10.0, ebn0Db / 10)));
  TBinomialLaw law;
  law.Q = 1 - std::pow(1 - p, 8);
  for (int u = 0; u <= n; ++u) {
    const double ways =
        std::exp(std::lgamma(n + 1.0) - std::lgamma(u + 1.0) - std::lgamma(n - u + 1.0));
    law.Prob.push_back(ways * std::pow(law.Q, u) * std::pow(1 - law.Q, n - u));
  }
  return law;
}

void ExpectShareNear(std::uint64_t count, std::uint64_t frames, double share, const char* what) {
  const double m = static_cast<double>(frames);
  const double se = std::sqrt(share * (1 - share) / m);
  EXPECT_LE(std::fabs(static_cast<double>(count) / m - share), 5 * se + 1e-12)
      << what << ": " << count << " of " << frames << ", expected share " << share;
}

TEST(SoftTrial, HardDecoderFollowsTheBinomialLawOfWrongHardDecisions) {
  constexpr int n = 15, t = 2;
  constexpr std::uint64_t frames = 20000;
  for (const double ebn0 : {1.0, 4.0, 6.5}) {
    SCOPED_TRACE(ebn0);
    const TBinomialLaw law = LawOf(n, t, ebn0);
    const TTrialCounts c = CountRun(Plan(SoftParams(n, t, ebn0, {"hard"}), frames));
    ASSERT_EQ(c.Frames, frames);
    double correctable = 0;
    for (int u = 1; u <= t; ++u)
      correctable += law.Prob[static_cast<std::size_t>(u)];
    ExpectShareNear(c.Distorted, frames, 1 - law.Prob[0], "distorted");
    ExpectShareNear(c.CleanRight, frames, law.Prob[0], "clean, right");
    ExpectShareNear(c.CorrectedRight, frames, correctable, "corrected, right");
    // Beyond t a bounded-distance decoder never delivers the codeword sent.
    ExpectShareNear(c.Uncorrectable + c.CorrectedWrong + c.CleanWrong, frames, law.Beyond(t),
                    "not right");
    const double meanBytes = n * law.Q;
    const double bytesSe = std::sqrt(n * law.Q * (1 - law.Q) / frames);
    EXPECT_NEAR(static_cast<double>(c.DistortSum) / frames, meanBytes, 5 * bytesSe);
    EXPECT_EQ(c.NoLocator + c.BadRootCount + c.RootsOutside + c.VerifyFailed, 0u);
  }
}

TEST(SoftTrial, StratifiedHardDecoderReachesTheBinomialLawFarIntoTheTail) {
  constexpr int n = 15, t = 2;
  constexpr double ebn0 = 11;  // P(U > t) about 1e-9, out of reach of a direct run of this size
  const TBinomialLaw law = LawOf(n, t, ebn0);
  TOutcomeModel model;
  ASSERT_TRUE(model.Prepare(n, t));
  TStratifiedRun run(StratifiedPlan(SoftParams(n, t, ebn0, {"hard"}), 4000), model);
  run.Start();
  run.Wait();
  const TStratifiedEstimate e = run.Estimate();
  ASSERT_EQ(e.Counts.Frames, 4000u);
  const double beyond = law.Beyond(t);
  ASSERT_LT(beyond, 1e-8);
  EXPECT_NEAR(static_cast<double>(e.Of(&TTrialCounts::Distorted).Share), 1 - law.Prob[0],
              1e-9 * (1 - law.Prob[0]));
  const TStratifiedShare& clean = e.Of(&TTrialCounts::CleanRight);
  EXPECT_LE(std::fabs(static_cast<double>(clean.Share) - law.Prob[0]),
            5 * static_cast<double>(clean.StdError) + 1e-12);
  // Every frame beyond t fails one way or another, whichever way the strata split them.
  const double failed = static_cast<double>(e.Of(&TTrialCounts::Uncorrectable).Share +
                                            e.Of(&TTrialCounts::CorrectedWrong).Share +
                                            e.Of(&TTrialCounts::CleanWrong).Share);
  EXPECT_NEAR(failed, beyond, 1e-6 * beyond + static_cast<double>(run.Strata().LeftOutWeight()));
  EXPECT_GT(e.Of(&TTrialCounts::Uncorrectable).Share, 0);
  // The hard decoder corrects every frame up to t, as in mode 4: those strata add no error, so
  // the share of its failures is known as well as the strata beyond t tell it.
  EXPECT_TRUE(e.Of(&TTrialCounts::CorrectedRight).Exact ||
              e.Of(&TTrialCounts::CorrectedRight).StdError < 1e-3 * beyond);
  EXPECT_LT(e.Of(&TTrialCounts::Uncorrectable).StdError, beyond);

  // A soft decoder's strata up to t are measured, not taken as right.
  TStratifiedRun soft(StratifiedPlan(SoftParams(n, t, ebn0, {"gmd"}), 4000), model);
  soft.Start();
  soft.Wait();
  const TStratifiedEstimate g = soft.Estimate();
  EXPECT_FALSE(g.Of(&TTrialCounts::CorrectedWrong).Exact);
  EXPECT_GT(g.Of(&TTrialCounts::CorrectedRight).StdError, 0);
}

TEST(SoftTrial, CountsDependOnTheSeedAloneNotOnWorkersOrProcesses) {
  const TTrialParameters params = SoftParams(15, 2, 3, {"chase:4"});
  const TTrialCounts one = CountRun(Plan(params, 3000, 1));
  EXPECT_EQ(one.Frames, 3000u);
  EXPECT_GT(one.Uncorrectable + one.CorrectedWrong, 0u);
  EXPECT_EQ(CountRun(Plan(params, 3000, 3)), one);
  // Two processes' shares of the chunks, each taken by its workers in whatever order they come.
  TTrialCounts shared;
  for (int process = 0; process < 2; ++process) {
    TTrialPlan plan = Plan(params, 3000, 2);
    plan.Process = process;
    plan.Processes = 2;
    shared += CountRun(plan);
  }
  EXPECT_EQ(shared, one);

  TOutcomeModel model;
  ASSERT_TRUE(model.Prepare(15, 2));
  std::vector<std::vector<TTrialCounts>> strata;
  for (const int workers : {1, 3}) {
    TStratifiedRun run(StratifiedPlan(params, 2000, workers), model);
    run.Start();
    run.Wait();
    strata.push_back(run.StratumCounts());
  }
  EXPECT_EQ(strata[0], strata[1]);
}

TEST(SoftTrial, DecodersGivenTogetherSeeTheSameNoise) {
  const TTrialParameters alone = SoftParams(15, 2, 3, {"hard"});
  const TTrialParameters together = SoftParams(15, 2, 3, {"chase:4", "hard"});
  TTrialPlan hardOfTwo = Plan(together, 3000);
  hardOfTwo.SoftDecoder = 1;
  const TTrialCounts hard = CountRun(Plan(alone, 3000));
  EXPECT_EQ(CountRun(hardOfTwo), hard);
  const TTrialCounts chase = CountRun(Plan(together, 3000));
  // The same frames, so the same wrong hard decisions; the decoders differ in what they make of
  // them, and the paired difference is the decoders' alone.
  EXPECT_EQ(chase.Distorted, hard.Distorted);
  EXPECT_EQ(chase.DistortSum, hard.DistortSum);
  EXPECT_GT(chase.CorrectedRight, hard.CorrectedRight);
  EXPECT_GT(chase.Decodings, hard.Decodings);

  TOutcomeModel model;
  ASSERT_TRUE(model.Prepare(15, 2));
  TStratifiedRun single(StratifiedPlan(alone, 1500), model);
  TStratifiedRun paired(StratifiedPlan(together, 1500, 2, 1), model);
  single.Start();
  paired.Start();
  single.Wait();
  paired.Wait();
  EXPECT_EQ(paired.StratumCounts(), single.StratumCounts());
}

TEST(SoftTrial, ARunRefusesADecoderItDoesNotHaveBeforeAnyThreadStarts) {
  TTrialPlan plan = Plan(SoftParams(15, 2, 3, {"hard"}), 100);
  plan.SoftDecoder = 1;
  TTrialRun run(plan);
  EXPECT_THROW(run.Start(), std::invalid_argument);
}

// Of three strata (t = 1), the u = 1 stratum showing no wrong codeword: a hard decoder's strata
// make that exact, a soft decoder's only bound it; and an unmeasured u = 0 stratum fixes a hard
// decoder's clean share, not a soft decoder's.
TEST(SoftTrial, StrataFixNoVerdictOfASoftDecoder) {
  TStrata strata;
  strata.Capacity = 1;
  strata.Strata = {{0, 0.5L, 10}, {1, 0.3L, 10}, {2, 0.2L, 10}};
  std::vector<TTrialCounts> counts(3);
  counts[1].Frames = 10;
  counts[1].Distorted = 10;
  counts[1].CorrectedRight = 10;
  counts[2].Frames = 10;
  counts[2].Distorted = 10;
  counts[2].CorrectedWrong = 4;
  counts[2].Uncorrectable = 6;

  const TStratifiedEstimate hard = CombineStrata(strata, counts);
  strata.SoftDecisions = true;
  const TStratifiedEstimate soft = CombineStrata(strata, counts);

  const TStratifiedShare& hardWrong = hard.Of(&TTrialCounts::CorrectedWrong);
  const TStratifiedShare& softWrong = soft.Of(&TTrialCounts::CorrectedWrong);
  EXPECT_NEAR(static_cast<double>(hardWrong.Share), 0.2 * 0.4, 1e-15);
  EXPECT_NEAR(static_cast<double>(softWrong.Share), 0.2 * 0.4, 1e-15);
  // Only the u = 2 stratum varies for the hard decoder; u = 1 adds its rule-of-three bound.
  const double u2 = 0.2 * 0.2 * 0.4 * 0.6 / 10;
  const double u1 = std::pow(0.3 * std::log(20.0) / (1.9599639845400542 * 10), 2);
  EXPECT_NEAR(static_cast<double>(hardWrong.StdError), std::sqrt(u2), 1e-12);
  EXPECT_NEAR(static_cast<double>(softWrong.StdError), std::sqrt(u2 + u1), 1e-12);
  // u = 0 had no frames: the weight the hard decoder's clean share takes as right is unmeasured
  // for a soft one.
  EXPECT_TRUE(hard.Of(&TTrialCounts::CleanRight).Exact);
  EXPECT_NEAR(static_cast<double>(hard.Of(&TTrialCounts::CleanRight).Share), 0.5, 1e-15);
  EXPECT_NEAR(static_cast<double>(soft.Of(&TTrialCounts::CleanRight).Unmeasured), 0.5, 1e-15);
  // What u decides stays fixed for both.
  EXPECT_TRUE(soft.Of(&TTrialCounts::Distorted).Exact);
  EXPECT_EQ(soft.Of(&TTrialCounts::NoLocator).Share, 0);
}

// The window's checks of mode 8: Eb/N0 a number (of any sign), at least one decoder; mode 8's
// fields belong to it alone.
TEST(SoftTrial, TheWindowsChecksOfTheSoftChannel) {
  namespace msg = km::trial_messages;
  const struct {
    int mode;
    Real ebn0;
    int decoders;
    std::string_view expected;
  } cases[] = {
      {8, 4, 1, {}},
      {8, -3, 2, {}},
      {8, std::numeric_limits<Real>::quiet_NaN(), 1, msg::kEbN0NotNumber},
      {8, std::numeric_limits<Real>::infinity(), 1, msg::kEbN0NotNumber},
      {8, 4, 0, msg::kNoSoftDecoder},
      {1, std::numeric_limits<Real>::quiet_NaN(), 0, {}},
  };
  for (const auto& c : cases) {
    TTrialParameters params = SoftParams(15, 2, 0, std::vector<std::string>(c.decoders, "hard"));
    params.TrialMode = c.mode;
    params.TrialEbN0Db = c.ebn0;
    EXPECT_EQ(CheckTrialParameters(params), c.expected)
        << "mode " << c.mode << " Eb/N0 " << static_cast<double>(c.ebn0) << " decoders "
        << c.decoders;
  }
}

}  // namespace
