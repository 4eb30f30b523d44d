// TOutcomeModel and TNearWordCount: the near-word count against brute force over small alphabets,
// the smallest code by hand, the binomial mixture against the probability calculator's values,
// the shares of every mode, and the stop request and progress record of Prepare.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <memory>
#include <thread>
#include <vector>

#include "Binomial.h"
#include "OutcomeModel.h"

namespace {

double Relative(Real actual, Real expected) {
  if (actual == expected) return 0;
  return static_cast<double>(fabsl(actual - expected) / fabsl(expected));
}

Real ShareSum(const TOutcomeShares& s) {
  return s.CleanRight + s.CorrectedRight + s.Uncorrectable + s.CorrectedWrong + s.CleanWrong;
}

// near[d][u]: how many words of weight u lie at distance d from a fixed word of weight w, found by
// visiting every word of length n. The fixed word's nonzero symbols vary, so that a count that
// held only for one symbol would show.
std::vector<std::vector<long long>> BruteForceHistogram(int alphabet, int n, int w) {
  std::vector<int> fixed(static_cast<std::size_t>(n), 0), word(static_cast<std::size_t>(n), 0);
  for (int k = 0; k < w; ++k)
    fixed[static_cast<std::size_t>(k)] = 1 + k % (alphabet - 1);
  std::vector<std::vector<long long>> near(static_cast<std::size_t>(n + 1),
                                           std::vector<long long>(static_cast<std::size_t>(n + 1)));
  for (;;) {
    int weight = 0, distance = 0;
    for (std::size_t k = 0; k < word.size(); ++k) {
      weight += word[k] != 0;
      distance += word[k] != fixed[k];
    }
    ++near[static_cast<std::size_t>(distance)][static_cast<std::size_t>(weight)];
    std::size_t k = 0;  // the next word, as an odometer
    while (k < word.size() && ++word[k] == alphabet)
      word[k++] = 0;
    if (k == word.size()) break;
  }
  return near;
}

TEST(NearWordCount, MatchesBruteForceOverSmallAlphabets) {
  const auto binom = std::make_unique<TBinomMath>();
  // Two symbols leave no room for a shared position that disagrees; three and more do.
  const struct { int alphabet, n; } cases[] = {{2, 10}, {3, 7}, {4, 7}, {5, 5}, {8, 4}, {256, 2}};
  for (const auto& c : cases) {
    for (int w = 0; w <= c.n; ++w) {
      const auto near = BruteForceHistogram(c.alphabet, c.n, w);
      for (int t = 0; t <= c.n + 1; ++t) {
        const TNearWordCount count(*binom, c.alphabet, c.n, t);
        for (int u = 0; u <= c.n; ++u) {
          long long expected = 0;
          for (int d = 1; d <= std::min(t, c.n); ++d)
            expected += near[static_cast<std::size_t>(d)][static_cast<std::size_t>(u)];
          // Every term is an integer below 2^64, so the count is exact.
          ASSERT_EQ(count.Count(w, u), static_cast<Real>(expected))
              << "alphabet " << c.alphabet << " n " << c.n << " w " << w << " u " << u << " t "
              << t;
        }
      }
    }
  }
}

TEST(NearWordCount, InvalidArgumentsCountNothing) {
  const auto binom = std::make_unique<TBinomMath>();
  const int invalid[][3] = {{1, 5, 1}, {257, 5, 1}, {4, -1, 1}, {4, 256, 1}, {4, 5, -1}};
  for (const auto& a : invalid)
    EXPECT_EQ(TNearWordCount(*binom, a[0], a[1], a[2]).Count(1, 1), 0.0L);
  const TNearWordCount count(*binom, 256, 5, 2);
  EXPECT_GT(count.Count(1, 1), 0.0L);
  EXPECT_EQ(count.Count(-1, 1), 0.0L);
  EXPECT_EQ(count.Count(6, 1), 0.0L);
  EXPECT_EQ(count.Count(1, -1), 0.0L);
  EXPECT_EQ(count.Count(1, 6), 0.0L);
}

class OutcomeModel : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    model = new TOutcomeModel;
    calculator = new TFrameSpaceMath;
  }
  static void TearDownTestSuite() {
    delete model;
    delete calculator;
  }
  static TOutcomeModel* model;
  static TFrameSpaceMath* calculator;
};
TOutcomeModel* OutcomeModel::model = nullptr;
TFrameSpaceMath* OutcomeModel::calculator = nullptr;

// n = 7, t = 1: 255 * 35 valid frames of weight 3. A word of weight 3 is one of them with
// probability 1 / 255^2; a word of weight 2 lies at distance 1 from the 3 that add one byte to it,
// so from 255 * 35 * 3 of the 21 * 255^2 such words.
TEST_F(OutcomeModel, TheSmallestCodeByHand) {
  ASSERT_TRUE(model->Prepare(7, 1));
  EXPECT_EQ(model->FrameLen(), 7);
  EXPECT_EQ(model->Capacity(), 1);
  for (int u = 0; u <= 2; ++u)
    EXPECT_EQ(model->MaskingGiven(u), 0.0L) << u;
  EXPECT_LT(Relative(model->MaskingGiven(3), 1.0L / 65025), 1e-18);
  EXPECT_EQ(model->AdjacentGiven(0), 0.0L);
  EXPECT_EQ(model->AdjacentGiven(1), 0.0L);
  EXPECT_LT(Relative(model->AdjacentGiven(2), 1.0L / 51), 1e-18);
  EXPECT_LT(Relative(model->DecoderErrorGiven(2), 1.0L / 51), 1e-18);
  EXPECT_LT(Relative(model->WithinRadiusShare(), (1.0L + 7 * 255) / 65536), 1e-18);
}

// Two computations of the same value whose terms are summed in different orders and rounded
// differently: 64 units of the 64-bit significand's rounding (64 * 2^-63, about 6.9e-18). The
// worst case of the table shows 29 (adjacent correction at n = 255, t = 127, some 10^4 terms on
// either side); the coefficient table itself carries up to 2 units at n = 255.
constexpr double kRounding = 64 * static_cast<double>(std::numeric_limits<Real>::epsilon());

// The calculator's values: P(T = 0), P(1 <= T <= t) and P(T >= 1) from the same binomial terms, bit
// for bit; masking and adjacent correction summed the other way round (over u outside, over the
// weight of the other frame inside). Impossible correction is a difference on both sides, each
// rounded to the scale of P(T > t), so it is held to that scale.
TEST_F(OutcomeModel, BinomialModeReproducesTheCalculator) {
  const struct {
    int n, t;
    Real p;
  } cases[] = {{3, 1, 0.3L},     {7, 1, 0.1L},      {15, 2, 0.01L},   {31, 7, 0.05L},
               {64, 10, 1e-5L},  {100, 3, 1e-12L},  {255, 1, 0.001L}, {255, 16, 0.001L},
               {255, 16, 0.5L},  {255, 60, 0.001L}, {255, 73, 0.5L},  {255, 73, 0.01L},
               {255, 73, 1e-6L}, {255, 127, 0.3L},  {200, 50, 0.1L}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "n " << c.n << " t " << c.t << " p " << static_cast<double>(c.p));
    ASSERT_TRUE(model->Prepare(c.n, c.t));
    const Real q = ByteErrorProb(c.p);
    const TOutcomeShares s = model->ForMode(4, 0, q);
    const Real beyond = calculator->BinomRangeProb(c.n, c.t + 1, c.n, q);
    const Real masking = calculator->MaskingProb(c.n, c.t, q);
    const Real adjacent = calculator->AdjacentProb(c.n, c.t, q);
    const Real impossible = (beyond - masking) - adjacent;
    EXPECT_EQ(s.CleanRight, calculator->BinomProb(c.n, 0, q));
    EXPECT_EQ(s.CorrectedRight, calculator->BinomRangeProb(c.n, 1, c.t, q));
    EXPECT_EQ(s.Distorted, calculator->BinomRangeProb(c.n, 1, c.n, q));
    EXPECT_LT(Relative(s.CleanWrong, masking), kRounding);
    EXPECT_LT(Relative(s.CorrectedWrong, adjacent), kRounding);
    EXPECT_LT(static_cast<double>(fabsl(s.Uncorrectable - impossible) / beyond), kRounding);
    EXPECT_LT(Relative(s.Uncorrectable + s.CorrectedWrong + s.CleanWrong, beyond), kRounding);
    EXPECT_LT(Relative(s.MeanDistorted, c.n * q), kRounding);
  }
}

// P_E(u) climbs towards Q from below and reaches it to the rounding well before u = n.
TEST_F(OutcomeModel, DecoderErrorApproachesTheShareWithinRadius) {
  for (auto [n, t] : {std::pair{31, 3}, {63, 5}, {255, 16}}) {
    SCOPED_TRACE(testing::Message() << "n " << n << " t " << t);
    ASSERT_TRUE(model->Prepare(n, t));
    const Real q = model->WithinRadiusShare();
    EXPECT_EQ(model->DecoderErrorGiven(t), 0.0L);
    EXPECT_LT(model->DecoderErrorGiven(t + 1), 0.7L * q);
    double gap = Relative(model->DecoderErrorGiven(t + 1), q);
    for (int u = t + 2; u <= n; ++u) {
      const double next = Relative(model->DecoderErrorGiven(u), q);
      EXPECT_TRUE(next < gap || next < kRounding) << u << ": " << next << " after " << gap;
      gap = next;
    }
    EXPECT_LT(gap, kRounding);
  }
}

// Every u and every mode: the five shares add up to 1, a wrong outcome needs more than t
// distorted bytes, and the distorted share and mean are those of the mode's count.
TEST_F(OutcomeModel, SharesOfEveryModeAddUpToOne) {
  for (auto [n, t] : {std::pair{7, 1}, {31, 5}, {255, 16}, {255, 127}}) {
    SCOPED_TRACE(testing::Message() << "n " << n << " t " << t);
    ASSERT_TRUE(model->Prepare(n, t));
    for (int u = 0; u <= n; ++u) {
      const TOutcomeShares s = model->Given(u);
      EXPECT_LT(fabsl(ShareSum(s) - 1), 4 * std::numeric_limits<Real>::epsilon()) << u;
      EXPECT_GE(s.Uncorrectable, 0.0L) << u;
      EXPECT_EQ(s.Distorted, u > 0 ? 1 : 0);
      EXPECT_EQ(s.MeanDistorted, u);
      if (u <= t) {
        EXPECT_EQ(s.Uncorrectable + s.CorrectedWrong + s.CleanWrong, 0.0L) << u;
      }
    }
    for (int w : {0, 1, t, t + 1, n / 2, n}) {
      const Real count = n - w + 1;
      const TOutcomeShares modes[] = {model->ForMode(1, w, 0), model->ForMode(2, w, 0),
                                      model->ForMode(3, w, 0)};
      const Real distorted[] = {w > 0 ? 1.0L : 0.0L, 1.0L - 1.0L / (w + 1),
                                w > 0 ? 1.0L : 1.0L - 1.0L / count};
      const Real mean[] = {static_cast<Real>(w), w / 2.0L, (n + w) / 2.0L};
      for (int m = 0; m < 3; ++m) {
        SCOPED_TRACE(testing::Message() << "mode " << m + 1 << " w " << w);
        EXPECT_LT(fabsl(ShareSum(modes[m]) - 1), kRounding);
        EXPECT_LT(fabsl(modes[m].Distorted - distorted[m]), kRounding);
        EXPECT_LT(Relative(modes[m].MeanDistorted, mean[m]), kRounding);
      }
      const TOutcomeShares fixed = model->ForMode(1, w, 0), given = model->Given(w);
      EXPECT_EQ(fixed.CorrectedWrong, given.CorrectedWrong);
      EXPECT_EQ(fixed.Uncorrectable, given.Uncorrectable);
    }
    for (Real q : {0.0L, 1e-9L, 0.3L, 1.0L})
      EXPECT_LT(fabsl(ShareSum(model->ForMode(4, 0, q)) - 1), kRounding);
  }
}

bool AllZero(const TOutcomeShares& s) {
  return s.CleanRight == 0 && s.CorrectedRight == 0 && s.Uncorrectable == 0 &&
         s.CorrectedWrong == 0 && s.CleanWrong == 0 && s.Distorted == 0 && s.MeanDistorted == 0;
}

TEST_F(OutcomeModel, InvalidArgumentsGiveNothing) {
  const auto fresh = std::make_unique<TOutcomeModel>();
  EXPECT_EQ(fresh->FrameLen(), 0);
  EXPECT_TRUE(AllZero(fresh->Given(0)));
  EXPECT_TRUE(AllZero(fresh->ForMode(1, 0, 0)));
  EXPECT_EQ(fresh->WithinRadiusShare(), 0.0L);

  ASSERT_TRUE(model->Prepare(15, 2));
  const int invalidCodes[][2] = {{2, 1}, {256, 1}, {15, 0}, {15, 8}, {4, 2}, {-1, 1}};
  for (const auto& c : invalidCodes) {
    EXPECT_FALSE(model->Prepare(c[0], c[1])) << c[0] << " " << c[1];
    // A failed Prepare leaves nothing of the previous code behind.
    EXPECT_EQ(model->FrameLen(), 0);
    EXPECT_EQ(model->Capacity(), 0);
    EXPECT_EQ(model->MaskingGiven(5), 0.0L);
    EXPECT_EQ(model->AdjacentGiven(3), 0.0L);
    EXPECT_TRUE(AllZero(model->ForMode(4, 0, 0.5L)));
  }

  ASSERT_TRUE(model->Prepare(15, 2));
  EXPECT_TRUE(AllZero(model->Given(-1)));
  EXPECT_TRUE(AllZero(model->Given(16)));
  EXPECT_EQ(model->DecoderErrorGiven(16), 0.0L);
  const Real nan = std::numeric_limits<Real>::quiet_NaN();
  const struct {
    int mode, w;
    Real q;
  } invalidModes[] = {{0, 1, 0},  {5, 1, 0},     {1, -1, 0},   {2, 16, 0},
                      {3, -1, 0}, {4, 0, -0.1L}, {4, 0, 1.5L}, {4, 0, nan}};
  for (const auto& m : invalidModes)
    EXPECT_TRUE(AllZero(model->ForMode(m.mode, m.w, m.q))) << m.mode << " " << m.w;
}

TEST(OutcomeModelStop, AStopLeavesTheModelUnpreparedAndTheProgressAtItsEnd) {
  std::atomic<bool> stop{true};
  TMathProgress progress;
  const auto model = std::make_unique<TOutcomeModel>(&stop, &progress);
  EXPECT_FALSE(model->Prepare(15, 2));
  EXPECT_EQ(model->FrameLen(), 0);
  EXPECT_EQ(progress.FrameSize.load(), 15);
  EXPECT_EQ(progress.Capacity.load(), 2);
  EXPECT_EQ(progress.Weight.load(), 15);
  EXPECT_EQ(progress.Radius.load(), 2);

  // One report before the first weight, two per weight (5..15), the closing one; a stop asked
  // at the third report ends the run after the first weight.
  stop = false;
  int steps = 0;
  model->SetStepHook([&steps] { ++steps; });
  EXPECT_TRUE(model->Prepare(15, 2));
  EXPECT_EQ(steps, 1 + 2 * 11 + 1);
  steps = 0;
  model->SetStepHook([&] {
    if (++steps == 3) stop = true;
  });
  EXPECT_FALSE(model->Prepare(15, 2));
  EXPECT_EQ(steps, 4);
  EXPECT_TRUE(AllZero(model->Given(3)));
}

// The windows' arrangement: Prepare on a worker while another thread polls the progress, then the
// results read once the worker is joined. ThreadSanitizer checks the sharing.
TEST(OutcomeModelStop, AWorkerPreparesWhileItsProgressIsPolled) {
  const std::atomic<bool> stop{false};
  TMathProgress progress;
  const auto model = std::make_unique<TOutcomeModel>(&stop, &progress);
  std::atomic<bool> done{false};
  bool prepared = false;
  std::thread worker([&] {
    prepared = model->Prepare(255, 60);
    done = true;
  });
  int lastWeight = 0;
  while (!done.load()) {
    const int weight = progress.Weight.load();
    EXPECT_GE(weight, lastWeight);
    lastWeight = weight;
    std::this_thread::yield();
  }
  worker.join();
  EXPECT_TRUE(prepared);
  EXPECT_EQ(progress.Weight.load(), 255);
  EXPECT_GT(model->AdjacentGiven(61), 0.0L);
}

}  // namespace
