// The burst channel's draws: geometric counts of trials by both methods against (1 - p)^k, the
// distorted bytes of the frames of a block against every state sequence of a short block, and the
// byte times each frame of a block takes.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "BurstBlock.h"

namespace {

constexpr std::uint64_t kSeed = 20261215;

// |observed - expected| within five standard errors of a share of `draws` draws.
void ExpectShare(std::uint64_t count, std::uint64_t draws, double expected,
                 const std::string& what) {
  const double share = static_cast<double>(count) / static_cast<double>(draws);
  const double se = std::sqrt(expected * (1 - expected) / static_cast<double>(draws));
  EXPECT_LE(std::fabs(share - expected), 5 * se + 1e-12)
      << what << ": " << share << " against " << expected;
}

// p from 0.7 down to 0.2 is drawn trial by trial, below by inversion; the limits cut both.
TEST(GeometricDraw, TailsAreThoseOfTheGeometricLaw) {
  const struct {
    double p;
    std::uint32_t limit;
  } cases[] = {{0.7, 5}, {0.2, 40}, {0.125, 60}, {0.1, 60}, {0.01, 400}, {1e-4, 30000}};
  constexpr std::uint64_t kDraws = 400000;
  for (const auto& c : cases) {
    const TGeometricDraw draw(static_cast<Real>(c.p));
    TRandomSource random(kSeed);
    // P(G > k) at a quarter, half and three quarters of the limit and at the limit itself, where
    // the draw reports limit + 1.
    const std::uint32_t points[] = {c.limit / 4, c.limit / 2, 3 * c.limit / 4, c.limit};
    std::uint64_t beyond[4] = {};
    std::uint64_t sum = 0;
    for (std::uint64_t i = 0; i < kDraws; ++i) {
      const std::uint32_t g = draw.Next(random, c.limit);
      ASSERT_GE(g, 1u);
      ASSERT_LE(g, c.limit + 1);
      for (int k = 0; k < 4; ++k)
        beyond[k] += g > points[k];
      sum += g;
    }
    for (int k = 0; k < 4; ++k) {
      ExpectShare(beyond[k], kDraws, std::pow(1 - c.p, points[k]),
                  "p " + std::to_string(c.p) + ", G > " + std::to_string(points[k]));
    }
    // E min(G, limit + 1) = sum over k = 0..limit of (1 - p)^k, with variance below 1 / p^2.
    const double mean = (1 - std::pow(1 - c.p, c.limit + 1)) / c.p;
    EXPECT_NEAR(static_cast<double>(sum) / kDraws, mean, 5 / c.p / std::sqrt(kDraws))
        << "p " << c.p;
  }
}

TEST(GeometricDraw, CertainOutcomesDrawNothing) {
  const struct {
    Real p;
    std::uint32_t limit, expected;
  } cases[] = {{0, 10, 11}, {1, 10, 1}, {0.5L, 0, 1}, {1e-3L, 0, 1}, {1e-330L, 65025, 65026}};
  for (const auto& c : cases) {
    TRandomSource random(kSeed), untouched(kSeed);
    EXPECT_EQ(TGeometricDraw(c.p).Next(random, c.limit), c.expected) << static_cast<double>(c.p);
    EXPECT_EQ(random.Next64(), untouched.Next64()) << static_cast<double>(c.p);
  }
}

// P(u_0 = a, u_1 = b) for the two frames of a block of depth 2 with n bytes each, by every
// sequence of states over the block's 2n byte times and every pattern of distortions.
std::vector<double> JointCounts(const TBurstParams& p, int n) {
  const int times = 2 * n;
  const double b = static_cast<double>(p.B), g = static_cast<double>(p.G);
  const double e[2] = {static_cast<double>(p.Eg), static_cast<double>(p.Eb)};
  std::vector<double> joint(static_cast<std::size_t>((n + 1) * (n + 1)), 0.0);
  for (std::uint32_t seq = 0; seq < (1u << times); ++seq) {
    const auto state = [seq](int time) { return (seq >> time) & 1u; };  // 1 bad
    double r = state(0) ? b / (b + g) : g / (b + g);
    for (int k = 1; k < times; ++k)
      r *= state(k - 1) == 0 ? (state(k) ? b : 1 - b) : (state(k) ? 1 - g : g);
    for (std::uint32_t pattern = 0; pattern < (1u << times); ++pattern) {
      double q = r;
      for (int k = 0; k < times; ++k)
        q *= (pattern >> k) & 1u ? e[state(k)] : 1 - e[state(k)];
      // Frame 0 takes the even byte times, frame 1 the odd ones.
      const int u0 = std::popcount(pattern & 0x5555u), u1 = std::popcount(pattern & 0xAAAAu);
      joint[static_cast<std::size_t>(u0 * (n + 1) + u1)] += q;
    }
  }
  return joint;
}

// The two frames of a block share the chain: their counts are drawn jointly, not each on its own.
TEST(BurstBlock, TheFramesOfABlockFollowTheChainJointly) {
  const struct {
    TBurstParams params;
    int n;
  } cases[] = {
      {{0.3L, 0.2L, 0.1L, 0.7L, 2}, 3},     // trial by trial and by inversion
      {{0.05L, 0.08L, 0.02L, 0.1L, 2}, 4},  // by inversion throughout
      {{1, 1, 0, 1, 2}, 2},                 // the state flips at every byte time
  };
  constexpr std::uint64_t kBlocks = 300000;
  for (const auto& c : cases) {
    const std::vector<double> joint = JointCounts(c.params, c.n);
    TBurstBlock block(c.params, c.n);
    TRandomSource random(kSeed);
    std::vector<std::uint64_t> seen(joint.size(), 0);
    for (std::uint64_t i = 0; i < kBlocks; ++i) {
      block.Draw(random);
      ++seen[block.Positions(0).size() * static_cast<std::size_t>(c.n + 1) +
             block.Positions(1).size()];
    }
    for (std::size_t cell = 0; cell < joint.size(); ++cell) {
      ExpectShare(seen[cell], kBlocks, joint[cell],
                  "b " + std::to_string(static_cast<double>(c.params.B)) + ", u0 " +
                      std::to_string(cell / (c.n + 1)) + ", u1 " +
                      std::to_string(cell % (c.n + 1)));
    }
  }
}

// A state that flips at every byte time and distorts exactly in the bad state: frame j of a block
// of depth 3 takes the byte times j, j + 3, j + 6, ..., whose states alternate, so its positions
// are every other one, starting where j + 3i meets the bad parity.
TEST(BurstBlock, FrameJTakesEveryIthByteTimeFromJ) {
  constexpr int n = 9, depth = 3;
  TBurstBlock block({1, 1, 0, 1, depth}, n);
  TRandomSource random(kSeed);
  int badFirst = 0;
  for (int i = 0; i < 200; ++i) {
    block.Draw(random);
    // The parity of the bad byte times, from frame 0's first position.
    const std::uint32_t badParity = block.Positions(0).empty() || block.Positions(0)[0] != 0;
    badFirst += badParity == 0;
    for (int j = 0; j < depth; ++j) {
      std::vector<std::uint8_t> expected;
      for (int k = 0; k < n; ++k)
        if (static_cast<std::uint32_t>(j + k * depth) % 2 == badParity)
          expected.push_back(static_cast<std::uint8_t>(k));
      const auto positions = block.Positions(j);
      EXPECT_EQ(std::vector<std::uint8_t>(positions.begin(), positions.end()), expected)
          << "frame " << j;
    }
  }
  // The first byte time is bad half of the time, as the stationary state has it.
  EXPECT_GT(badFirst, 60);
  EXPECT_LT(badFirst, 140);
}

// With hardly any transitions every block stays in the state it starts in: all of it distorted or
// none, bad with the stationary probability b / (b + g).
TEST(BurstBlock, BlocksStartInTheStationaryState) {
  constexpr int n = 20, depth = 5;
  constexpr std::uint64_t kBlocks = 40000;
  TBurstBlock block({1e-30L, 4e-30L, 0, 1, depth}, n);
  TRandomSource random(kSeed);
  std::uint64_t bad = 0;
  for (std::uint64_t i = 0; i < kBlocks; ++i) {
    block.Draw(random);
    const std::size_t u = block.Positions(0).size();
    ASSERT_TRUE(u == 0 || u == n);
    for (int j = 1; j < depth; ++j)
      ASSERT_EQ(block.Positions(j).size(), u);
    bad += u == n;
  }
  ExpectShare(bad, kBlocks, 0.2, "blocks in the bad state");
}

TEST(BurstBlock, AnInvalidChannelDistortsNothing) {
  TRandomSource random(kSeed);
  for (const TBurstParams& params :
       {TBurstParams{0, 0, 0.5L, 0.5L, 4}, TBurstParams{0.1L, 0.1L, 0.5L, 0.5L, 256},
        TBurstParams{0.1L, 0.1L, 1.5L, 0.5L, 4}}) {
    TBurstBlock block(params, 15);
    block.Draw(random);
    EXPECT_EQ(block.Interleave(), 1);
    EXPECT_TRUE(block.Positions(0).empty());
  }
}

}  // namespace
