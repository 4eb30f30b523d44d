// The erasure modes' frames against the exact erasure model: runs of modes 5 and 6 for two small
// codes, every counter the model predicts judged by its exact binomial tail as the statistics
// window judges it (never marked), and the mean numbers of distorted and erased bytes within five
// standard errors. The seed is fixed, so a pass is a pass for good.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "ModeModel.h"
#include "TrialRun.h"
#include "TrialTheory.h"

namespace {

constexpr std::uint64_t kSeed = 20261215;
#ifdef KM_SANITIZED_BUILD
constexpr std::uint64_t kFrames = 50000;
#else
constexpr std::uint64_t kFrames = 500000;
#endif

TTrialCounts RunToEnd(const TTrialParameters& params) {
  TTrialPlan plan;
  plan.Params = params;
  plan.Frames = kFrames;
  plan.Seed = kSeed;
  plan.Workers = 2;
  TTrialRun run(plan);
  run.Start();
  run.Wait();
  return run.Read().Counts;
}

// Every counter the model predicts, by the statistics window's rule; the means of distorted and
// erased bytes against their standard errors, from the variances of one frame's counts.
void ExpectAgrees(const TTrialCounts& c, const TErasureShares& s, double distortVariance,
                  double eraseVariance) {
  ASSERT_EQ(c.Frames, kFrames);
  EXPECT_EQ(c.NoLocator + c.BadRootCount + c.RootsOutside + c.VerifyFailed + c.TooManyErasures,
            c.Uncorrectable);
  const struct {
    std::uint64_t count;
    Real share;
    const char* what;
  } counters[] = {{c.CleanRight, s.CleanRight, "clean and right"},
                  {c.CorrectedRight, s.CorrectedRight, "corrected and right"},
                  {c.Uncorrectable, s.Uncorrectable, "uncorrectable"},
                  {c.CorrectedWrong, s.CorrectedWrong, "corrected wrongly"},
                  {c.CleanWrong, s.CleanWrong, "masking"},
                  {c.Distorted, s.Distorted, "distorted"},
                  {c.Erased, s.Erased, "erased"},
                  {c.TooManyErasures, s.TooManyErasures, "too many erasures"}};
  for (const auto& counter : counters) {
    const TCounterExpectation e =
        CompareCounter(static_cast<std::int64_t>(counter.count),
                       static_cast<std::int64_t>(c.Frames), counter.share);
    EXPECT_FALSE(e.Marked) << counter.what << ": " << counter.count << " against "
                           << static_cast<double>(e.Expected) << ", tail "
                           << static_cast<double>(e.TailProbability);
  }
  const double frames = static_cast<double>(c.Frames);
  EXPECT_LE(std::fabs(static_cast<double>(c.AvgDistorted() - s.MeanDistorted)),
            5 * std::sqrt(distortVariance / frames) + 1e-12)
      << "mean distorted bytes";
  EXPECT_LE(std::fabs(static_cast<double>(c.AvgErased() - s.MeanErased)),
            5 * std::sqrt(eraseVariance / frames) + 1e-12)
      << "mean erased bytes";
}

TEST(ErasureSimulation, ModeFiveMatchesTheModel) {
  const struct {
    int n, t, w, f;
  } cases[] = {
      // One erasure leaves radius 0 and distance 2: two errors land on another frame once in 255,
      // and the erased byte agrees with it once in 256 of those (masking).
      {7, 1, 2, 1},
      // f = 2t: nothing is left to detect with, so any error gives another frame.
      {7, 1, 0, 2},
      {7, 1, 1, 2},
      {7, 1, 1, 3},   // more erasures than check bytes: refused
      {15, 2, 1, 2},  // 2e + f = 2t: always corrected
      {15, 2, 2, 1},  // radius 1, distance 4: no other frame near, never corrected
      {15, 2, 3, 2},  // radius 1, distance 3: corrected wrongly in one frame of 20
      {15, 2, 1, 4},
      {15, 2, 2, 5},
  };
  const auto model = std::make_unique<TErasureModel>();
  for (const auto& c : cases) {
    SCOPED_TRACE("n " + std::to_string(c.n) + " t " + std::to_string(c.t) + " w " +
                 std::to_string(c.w) + " f " + std::to_string(c.f));
    ASSERT_TRUE(model->Prepare(c.n, c.t));
    TTrialParameters params;
    params.TrialFrameLen = c.n;
    params.TrialCapacity = c.t;
    params.TrialMode = kFixedErasures;
    params.TrialDistortCount = c.w;
    params.TrialErasureCount = c.f;
    const TErasureShares s = ExpectedShares(TModeModels{nullptr, model.get()}, params);
    ASSERT_EQ(s.MeanErased, c.f);
    const TTrialCounts counts = RunToEnd(params);
    // w errors and as many erased bytes as change, each with probability 255/256.
    ExpectAgrees(counts, s, c.f * 255.0 / 65536, 0);
    EXPECT_EQ(counts.ErasedSum, static_cast<std::uint64_t>(c.f) * kFrames);
  }
}

TEST(ErasureSimulation, ModeSixMatchesTheModel) {
  const struct {
    int n, t;
    Real p, pe;
  } cases[] = {
      {7, 1, 0.02L, 0.05L},
      {15, 2, 0.01L, 0.1L},
      {15, 2, 0.005L, 0.25L},  // more than 2t erasures in almost a third of the frames
      {15, 2, 0.05L, 0.02L},   // mostly errors
  };
  const auto model = std::make_unique<TErasureModel>();
  for (const auto& c : cases) {
    SCOPED_TRACE("n " + std::to_string(c.n) + " t " + std::to_string(c.t) + " p " +
                 std::to_string(static_cast<double>(c.p)) + " pe " +
                 std::to_string(static_cast<double>(c.pe)));
    ASSERT_TRUE(model->Prepare(c.n, c.t));
    TTrialParameters params;
    params.TrialFrameLen = c.n;
    params.TrialCapacity = c.t;
    params.TrialMode = kRandomErasures;
    params.TrialBitErrorProb = c.p;
    params.TrialErasureProb = c.pe;
    const TErasureShares s = ExpectedShares(TModeModels{nullptr, model.get()}, params);
    const TTrialCounts counts = RunToEnd(params);
    // Every byte independently: distorted with r, erased with pe.
    const double pe = static_cast<double>(c.pe);
    const double r = (1 - pe) * static_cast<double>(ByteErrorProb(c.p)) + pe * 255 / 256;
    ExpectAgrees(counts, s, c.n * r * (1 - r), c.n * pe * (1 - pe));
  }
}

}  // namespace
