// TBurstChannel and TCountDistribution: the distribution of distorted bytes per frame against every
// state sequence of the chain and against exact rationals, the memoryless channels that are
// binomial, the edges of the parameters, and the outcome shares mixed over the distribution.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "Binomial.h"
#include "BurstChannel.h"
#include "CountDistribution.h"
#include "OutcomeModel.h"

namespace {

constexpr Real kEps = std::numeric_limits<Real>::epsilon();

double Relative(Real actual, Real expected) {
  if (actual == expected) return 0;
  return static_cast<double>(fabsl(actual - expected) / fabsl(expected));
}

// P(U = u) for frame j of a block, by every sequence of states over the byte times 0..j+(n-1)I
// of the block, the first drawn from the stationary distribution, each next by one step of the
// chain, and every pattern of distortions of the frame's bytes j, j + I, ...
std::vector<Real> EverySequence(const TBurstParams& p, int n, int j) {
  const int times = j + (n - 1) * p.Interleave + 1;
  const Real bad = p.B / (p.B + p.G);
  std::vector<Real> probs(static_cast<std::size_t>(n + 1), 0.0L);
  for (std::uint32_t seq = 0; seq < (1u << times); ++seq) {
    const auto state = [seq](int time) { return (seq >> time) & 1u; };  // 1 bad
    Real sequence = state(0) ? bad : 1 - bad;
    for (int k = 1; k < times; ++k) {
      if (state(k - 1) == 0) {
        sequence *= state(k) ? p.B : 1 - p.B;
      } else {
        sequence *= state(k) ? 1 - p.G : p.G;
      }
    }
    if (sequence == 0) continue;
    for (std::uint32_t pattern = 0; pattern < (1u << n); ++pattern) {
      Real r = sequence;
      for (int i = 0; i < n; ++i) {
        const Real e = state(j + i * p.Interleave) ? p.Eb : p.Eg;
        r *= (pattern >> i) & 1u ? e : 1 - e;
      }
      probs[static_cast<std::size_t>(std::popcount(pattern))] += r;
    }
  }
  return probs;
}

// Every frame of a block, on chains with and without memory, with tiny transition and
// distortion probabilities among them (b = 1e-25, g = 1e-22: the closed form of the stepped
// matrix, b (1 - (1 - b - g)^I) / (b + g), would lose most of its digits to the difference).
TEST(BurstChannel, EveryStateSequenceOfShortFrames) {
  const struct {
    TBurstParams p;
    int n;
  } cases[] = {
      {{0.125L, 0.375L, 0.0625L, 0.75L, 1}, 8}, {{0.01L, 0.2L, 0.001L, 0.5L, 3}, 4},
      {{0.3L, 0.05L, 0.0L, 1.0L, 2}, 6},        {{1e-25L, 1e-22L, 1e-30L, 1.0L, 4}, 4},
      {{0.2L, 1e-3L, 1e-200L, 0.3L, 2}, 5},     {{0.9L, 0.8L, 0.2L, 0.01L, 3}, 4},
  };
  for (const auto& c : cases) {
    const TBurstChannel channel(c.p);
    ASSERT_TRUE(channel.Valid());
    TCountProbs probs{};
    ASSERT_TRUE(channel.CountProbs(c.n, probs));
    for (int j = 0; j < c.p.Interleave; ++j) {
      SCOPED_TRACE(testing::Message() << "b " << static_cast<double>(c.p.B) << " I "
                                      << c.p.Interleave << " n " << c.n << " frame " << j);
      const std::vector<Real> expected = EverySequence(c.p, c.n, j);
      for (int u = 0; u <= c.n; ++u)
        EXPECT_LT(Relative(probs[u], expected[u]), 1e-16) << "u " << u;
      for (int u = c.n + 1; u <= TBinomMath::kMaxN; ++u)
        EXPECT_EQ(probs[u], 0.0L) << "u " << u;
    }
  }
}

// Exact rationals: the same enumeration in Python's fractions (b = 1/10, g = 3/10, eg = 1/100,
// eb = 7/10, I = 2, n = 5, frame 1 of the block; b = 1/1000, g = 1/20, eg = 1/10000, eb = 1/2,
// I = 3, n = 4), printed to 21 digits with mpmath.
TEST(BurstChannel, ExactRationals) {
  const struct {
    TBurstParams p;
    int n;
    Real expected[6];
  } cases[] = {
      {{0.1L, 0.3L, 0.01L, 0.7L, 2},
       5,
       {0.450875583507797568L, 0.29966389801858656L, 0.16120685374751808L, 0.06578662337595072L,
        0.01927268239221024L, 0.003194358957936832L}},
      {{0.001L, 0.05L, 0.0001L, 0.5L, 3},
       4,
       {0.977389923459098316308L, 0.0107646019945274654903L, 0.00746599031103717486272L,
        0.00360667642069508661121L, 0.000772807814641956727843L}},
  };
  for (const auto& c : cases) {
    TCountProbs probs{};
    ASSERT_TRUE(TBurstChannel(c.p).CountProbs(c.n, probs));
    for (int u = 0; u <= c.n; ++u)
      EXPECT_LT(Relative(probs[u], c.expected[u]), 1e-17) << "n " << c.n << " u " << u;
  }
}

// Without memory the count is binomial: equal distortion in both states; b + g = 1, where the
// next state does not depend on this one; a deep interleaver on a fast chain (the memory left is
// (1 - b - g)^I = 2^-255 of it); one state never entered or never left.
TEST(BurstChannel, MemorylessChannelsAreBinomial) {
  const auto binom = std::make_unique<TBinomMath>();
  const struct {
    TBurstParams p;
    Real x;
  } cases[] = {
      {{0.01L, 0.1L, 0.02L, 0.02L, 1}, 0.02L},
      {{0.25L, 0.75L, 0.01L, 0.5L, 1}, 0.75L * 0.01L + 0.25L * 0.5L},
      {{0.2L, 0.3L, 0.001L, 0.2L, 255}, 0.6L * 0.001L + 0.4L * 0.2L},
      {{0.0L, 0.3L, 0.001L, 0.9L, 7}, 0.001L},
      {{0.4L, 0.0L, 0.001L, 0.9L, 7}, 0.9L},
  };
  for (const auto& c : cases) {
    const TBurstChannel channel(c.p);
    EXPECT_LT(Relative(channel.MeanByteErrorRate(), c.x), 4 * kEps);
    for (int n : {1, 15, 255}) {
      SCOPED_TRACE(testing::Message() << "b " << static_cast<double>(c.p.B) << " g "
                                      << static_cast<double>(c.p.G) << " n " << n);
      TCountProbs probs{};
      ASSERT_TRUE(channel.CountProbs(n, probs));
      for (int u = 0; u <= n; ++u) {
        // 255 steps of the recursion against one product: some hundreds of roundings apart.
        EXPECT_LT(Relative(probs[u], binom->BinomProb(n, u, c.x)), 1e-15) << "u " << u;
      }
    }
  }
}

// The chain's figures, and the counts of a chain that alternates or never moves.
TEST(BurstChannel, ChainFiguresAndDeterministicChains) {
  const TBurstChannel bursty({0.001L, 0.1L, 1e-4L, 0.3L, 1});
  EXPECT_LT(Relative(bursty.BadShare(), 0.001L / 0.101L), 2 * kEps);
  EXPECT_LT(Relative(bursty.MeanBurstLength(), 10.0L), 2 * kEps);
  EXPECT_LT(Relative(bursty.MeanByteErrorRate(), (0.1L * 1e-4L + 0.001L * 0.3L) / 0.101L),
            4 * kEps);
  EXPECT_EQ(TBurstChannel({0.1L, 0.0L, 0.0L, 0.5L, 1}).MeanBurstLength(),
            std::numeric_limits<Real>::infinity());

  // Every byte time the state flips; the bad state distorts every byte, the good one none.
  // Neighbours one byte time apart see both states (half the frame distorted); two apart, the
  // same state (all or nothing).
  TCountProbs probs{};
  ASSERT_TRUE(TBurstChannel({1.0L, 1.0L, 0.0L, 1.0L, 1}).CountProbs(6, probs));
  for (int u = 0; u <= 6; ++u)
    EXPECT_EQ(probs[u], u == 3 ? 1.0L : 0.0L) << u;
  ASSERT_TRUE(TBurstChannel({1.0L, 1.0L, 0.0L, 1.0L, 2}).CountProbs(6, probs));
  for (int u = 0; u <= 6; ++u)
    EXPECT_EQ(probs[u], u == 0 || u == 6 ? 0.5L : 0.0L) << u;
  const TBurstChannel flips({1.0L, 1.0L, 0.0L, 1.0L, 3});
  EXPECT_EQ(flips.StepGoodToBad(), 1.0L);
  EXPECT_EQ(flips.StepBadToGood(), 1.0L);
}

// The mean of the count is n times the mean byte error rate, and the probabilities add up to 1.
TEST(BurstChannel, MeanCountIsTheMeanRateTimesTheFrame) {
  const TBurstParams params[] = {{0.001L, 0.1L, 1e-4L, 0.3L, 1},
                                 {0.001L, 0.1L, 1e-4L, 0.3L, 16},
                                 {1e-6L, 1e-3L, 0.0L, 0.5L, 255},
                                 {0.5L, 0.5L, 0.1L, 0.2L, 2}};
  for (const auto& p : params) {
    const TBurstChannel channel(p);
    TCountProbs probs{};
    ASSERT_TRUE(channel.CountProbs(255, probs));
    Real sum = 0, mean = 0;
    for (int u = 0; u <= 255; ++u) {
      sum += probs[u];
      mean += u * probs[u];
    }
    EXPECT_LT(fabsl(sum - 1), 1e-16L) << p.Interleave;
    EXPECT_LT(Relative(mean, 255 * channel.MeanByteErrorRate()), 1e-16) << p.Interleave;
  }
}

TEST(BurstChannel, InvalidChannelsAndFrames) {
  const Real nan = std::numeric_limits<Real>::quiet_NaN();
  const TBurstParams invalid[] = {
      {0.0L, 0.0L, 0.1L, 0.1L, 1}, {-0.1L, 0.1L, 0.1L, 0.1L, 1},  {0.1L, 1.1L, 0.1L, 0.1L, 1},
      {0.1L, 0.1L, 1.5L, 0.1L, 1}, {0.1L, 0.1L, 0.1L, -1e-9L, 1}, {nan, 0.1L, 0.1L, 0.1L, 1},
      {0.1L, 0.1L, 0.1L, nan, 1},  {0.1L, 0.1L, 0.1L, 0.1L, 0},   {0.1L, 0.1L, 0.1L, 0.1L, 256},
  };
  TCountProbs probs{};
  for (const auto& p : invalid) {
    const TBurstChannel channel(p);
    EXPECT_FALSE(channel.Valid());
    probs.fill(1.0L);
    EXPECT_FALSE(channel.CountProbs(15, probs));
    EXPECT_EQ(probs[0], 0.0L);
    EXPECT_EQ(TCountDistribution::Burst(15, p).FrameLen(), 0);
  }
  const TBurstChannel valid({0.1L, 0.1L, 0.1L, 0.1L, 255});
  EXPECT_TRUE(valid.Valid());
  EXPECT_FALSE(valid.CountProbs(0, probs));
  EXPECT_FALSE(valid.CountProbs(256, probs));
}

// The one interface for both channels whose count is known, and the outcome shares over it: the
// binomial count gives the model's binomial mode to the last bit; the burst count's shares add up
// to 1 and carry its mean.
TEST(CountDistribution, BinomialAndBurstCountsMixedWithTheModel) {
  const auto binom = std::make_unique<TBinomMath>();
  const auto model = std::make_unique<TOutcomeModel>();
  for (auto [n, t] : {std::pair{15, 2}, {255, 16}}) {
    ASSERT_TRUE(model->Prepare(n, t));
    for (Real x : {0.0L, 1e-6L, 0.05L, 1.0L}) {
      const TCountDistribution count = TCountDistribution::Binomial(*binom, n, x);
      ASSERT_EQ(count.FrameLen(), n);
      for (int u = 0; u <= n; ++u)
        EXPECT_EQ(count.Prob(u), binom->BinomProb(n, u, x));
      const TOutcomeShares mixed = MixOverCount(*model, count), mode = model->ForMode(4, 0, x);
      EXPECT_EQ(mixed.CleanRight, mode.CleanRight);
      EXPECT_EQ(mixed.CorrectedRight, mode.CorrectedRight);
      EXPECT_EQ(mixed.Uncorrectable, mode.Uncorrectable);
      EXPECT_EQ(mixed.CorrectedWrong, mode.CorrectedWrong);
      EXPECT_EQ(mixed.CleanWrong, mode.CleanWrong);
      EXPECT_EQ(mixed.Distorted, mode.Distorted);
      EXPECT_EQ(mixed.MeanDistorted, mode.MeanDistorted);
    }
    for (int depth : {1, 2, 4, 8}) {
      const TBurstParams p{1e-3L, 0.05L, 1e-4L, 0.3L, depth};
      const TOutcomeShares s = MixOverCount(*model, TCountDistribution::Burst(n, p));
      EXPECT_LT(fabsl(s.CleanRight + s.CorrectedRight + s.Uncorrectable + s.CorrectedWrong +
                      s.CleanWrong - 1),
                1e-16L);
      EXPECT_LT(Relative(s.MeanDistorted, n * TBurstChannel(p).MeanByteErrorRate()), 1e-16);
    }
  }
  // Deeper interleaving spreads a burst over more frames: fewer frames with more than t bytes.
  ASSERT_TRUE(model->Prepare(255, 16));
  Real previous = 1;
  for (int depth : {1, 2, 4, 8, 16}) {
    const TBurstParams p{1e-3L, 0.05L, 1e-4L, 0.3L, depth};
    const Real failed = MixOverCount(*model, TCountDistribution::Burst(255, p)).Uncorrectable;
    EXPECT_LT(failed, previous) << depth;
    previous = failed;
  }
  EXPECT_EQ(MixOverCount(*model, TCountDistribution::Binomial(*binom, 15, 0.1L)).CleanRight, 0);
  EXPECT_EQ(TCountDistribution::Binomial(*binom, 15, 1.5L).FrameLen(), 0);
  EXPECT_EQ(TCountDistribution::Binomial(*binom, 0, 0.5L).FrameLen(), 0);
  EXPECT_EQ(TCountDistribution().Prob(0), 0);
}

}  // namespace
