// The outcome model against the trial generator's runs: 10^6 frames (10^5 under a sanitizer)
// of each of the modes 1 to 3 for two small codes, every counter within five standard errors of
// its expected count. With t = 1 masking (about 1 / 65536 per frame) shows a dozen times; t = 2
// takes the decoder through its two-error paths, with adjacent correction over a thousand times
// and masking (1 / 2^32) expected to show none. The seed is fixed, so a pass is a pass for good.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "OutcomeModel.h"
#include "TrialRun.h"

namespace {

constexpr std::uint64_t kSeed = 20261215;
#ifdef KM_SANITIZED_BUILD
// The frame loop runs ten to forty times slower under a sanitizer, which looks for memory and
// thread faults that a tenth of the frames finds as well.
constexpr std::uint64_t kFrames = 100000;
#else
constexpr std::uint64_t kFrames = 1000000;
#endif
constexpr double kMaxDeviation = 5;  // standard errors

// A count of kFrames draws with the given share: its deviation in standard errors. A share of 0
// or 1 admits no deviation at all.
void ExpectNear(std::uint64_t count, Real share, const char* what) {
  const double expected = static_cast<double>(kFrames) * static_cast<double>(share);
  const double variance = expected * (1 - static_cast<double>(share));
  if (variance == 0) {
    EXPECT_EQ(static_cast<double>(count), expected) << what;
    return;
  }
  const double z = (static_cast<double>(count) - expected) / std::sqrt(variance);
  EXPECT_LT(std::fabs(z), kMaxDeviation)
      << what << ": " << count << " counted, " << expected << " expected";
}

// The variance of the number of distorted bytes per frame in modes 1 to 3: none, then that of a
// uniform count over w + 1 or n - w + 1 values.
double CountVariance(int n, int mode, int w) {
  const double values = mode == kUniformToW ? w + 1 : mode == kUniformFromW ? n - w + 1 : 1;
  return (values * values - 1) / 12;
}

TEST(OutcomeSimulation, ModesOneToThreeMatchTheModel) {
  const struct {
    int n, t, mode, w;
  } cases[] = {
      // Beyond the radius only; the whole range; from the radius on.
      {7, 1, kFixedCount, 3},  {7, 1, kUniformToW, 7},   {7, 1, kUniformFromW, 1},
      {15, 2, kFixedCount, 4}, {15, 2, kUniformToW, 15}, {15, 2, kUniformFromW, 2},
  };
  const auto model = std::make_unique<TOutcomeModel>();
  for (const auto& c : cases) {
    SCOPED_TRACE("n " + std::to_string(c.n) + " t " + std::to_string(c.t) + " mode " +
                 std::to_string(c.mode) + " w " + std::to_string(c.w));
    ASSERT_TRUE(model->Prepare(c.n, c.t));
    TTrialPlan plan;
    plan.Params.TrialFrameLen = c.n;
    plan.Params.TrialCapacity = c.t;
    plan.Params.TrialMode = c.mode;
    plan.Params.TrialDistortCount = c.w;
    plan.Frames = kFrames;
    plan.Seed = kSeed;
    plan.Workers = 2;
    TTrialRun run(plan);
    run.Start();
    run.Wait();
    const TTrialCounts counts = run.Read().Counts;
    ASSERT_EQ(counts.Frames, kFrames);

    const TOutcomeShares s = model->ForMode(c.mode, c.w, 0);
    ExpectNear(counts.CleanRight, s.CleanRight, "clean and right");
    ExpectNear(counts.CorrectedRight, s.CorrectedRight, "corrected and right");
    ExpectNear(counts.Uncorrectable, s.Uncorrectable, "uncorrectable");
    ExpectNear(counts.CorrectedWrong, s.CorrectedWrong, "adjacent correction");
    ExpectNear(counts.CleanWrong, s.CleanWrong, "masking");
    ExpectNear(counts.Distorted, s.Distorted, "distorted");
    const double meanError =
        std::sqrt(CountVariance(c.n, c.mode, c.w) / static_cast<double>(kFrames));
    EXPECT_LE(std::fabs(static_cast<double>(counts.AvgDistorted() - s.MeanDistorted)),
              kMaxDeviation * meanError + 1e-12);
  }
}

}  // namespace
