// The process-wide generator and TRandomSource: ranges, unbiased integers, replay from a seed and
// draws from two threads at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <thread>
#include <vector>

#include "Binomial.h"
#include "engine_test_support.h"

namespace {

// m = 3 * 2^30 is where a biased reduction shows most: taking the draw modulo m makes the
// results below 2^30 twice as likely, and multiply-and-shift without rejection makes the
// multiples of 3 twice as likely. Both halves of the check expect one third.
template <class Draw>
void ExpectUnbiasedForThreeQuarters(Draw draw, std::uint32_t seed) {
  constexpr std::uint32_t m = 3u << 30;
  constexpr int draws = 300000;
  int below = 0, multiples = 0;
  for (int i = 0; i < draws; ++i) {
    const std::uint32_t v = draw(m);
    ASSERT_LT(v, m) << "seed " << seed;
    below += v < (1u << 30);
    multiples += v % 3 == 0;
  }
  // Five standard deviations of a binomial count with p = 1/3.
  const double tolerance = 5.0 * std::sqrt(draws * (1.0 / 3) * (2.0 / 3));
  EXPECT_NEAR(below, draws / 3.0, tolerance) << "seed " << seed;
  EXPECT_NEAR(multiples, draws / 3.0, tolerance) << "seed " << seed;
}

TEST(SharedRandom, IntegersAreUnbiasedForANonPowerOfTwo) {
  const std::uint32_t seed = TestSeed();
  Reseed(seed);
  ExpectUnbiasedForThreeQuarters([](std::uint32_t m) { return RandomInt(m); }, seed);
}

TEST(SharedRandom, SmallRangesAreCoveredEvenly) {
  const std::uint32_t seed = TestSeed();
  Reseed(seed);
  EXPECT_EQ(RandomInt(0), 0u);
  EXPECT_EQ(RandomInt(1), 0u);
  std::vector<int> counts(7);
  for (int i = 0; i < 70000; ++i)
    ++counts.at(RandomInt(7));
  for (int c : counts)
    EXPECT_NEAR(c, 10000, 500) << "seed " << seed;
}

TEST(SharedRandom, RealsAreMultiplesOfTwoToTheMinus32InTheUnitInterval) {
  const std::uint32_t seed = TestSeed();
  Reseed(seed);
  Real sum = 0;
  for (int i = 0; i < 100000; ++i) {
    const Real r = RandomReal();
    ASSERT_GE(r, 0.0L);
    ASSERT_LT(r, 1.0L);
    ASSERT_EQ(r * 0x1p32L, std::floor(r * 0x1p32L)) << "seed " << seed;
    sum += r;
  }
  EXPECT_NEAR(static_cast<double>(sum / 100000), 0.5, 0.005) << "seed " << seed;
}

TEST(SharedRandom, AStateReplaysAndTheClockSeedsDiffer) {
  Reseed(12345u);
  const std::uint32_t a = RandomInt(0xFFFFFFFFu), b = RandomInt(0xFFFFFFFFu);
  Reseed(12345u);
  EXPECT_EQ(RandomInt(0xFFFFFFFFu), a);
  EXPECT_EQ(RandomInt(0xFFFFFFFFu), b);

  Reseed();
  const Real first = RandomReal();
  Reseed();
  EXPECT_NE(RandomReal(), first);
}

// Two threads draw at once. Each draw advances the state once, so together they must receive
// exactly the values that one thread would draw from the same state: a lost update would repeat
// a value and miss another.
TEST(SharedRandom, TwoThreadsShareTheSequenceWithoutLosingADraw) {
  const std::uint32_t seed = TestSeed();
  constexpr int perThread = 50000;
  Reseed(seed);
  std::vector<Real> a(perThread), b(perThread);
  std::thread ta([&] { std::generate(a.begin(), a.end(), RandomReal); });
  std::thread tb([&] { std::generate(b.begin(), b.end(), RandomReal); });
  ta.join();
  tb.join();

  Reseed(seed);
  std::vector<Real> expected(2 * perThread);
  std::generate(expected.begin(), expected.end(), RandomReal);
  std::vector<Real> drawn(a);
  drawn.insert(drawn.end(), b.begin(), b.end());
  std::sort(drawn.begin(), drawn.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_TRUE(drawn == expected) << "seed " << seed;
}

TEST(OwnRandom, IntegersAreUnbiasedAndASeedReplays) {
  const std::uint32_t seed = TestSeed();
  TRandomSource source(seed);
  ExpectUnbiasedForThreeQuarters([&](std::uint32_t m) { return source.RandomInt(m); }, seed);

  TRandomSource x(seed), y(seed), other(seed + 1u);
  int same = 0;
  for (int i = 0; i < 1000; ++i) {
    const std::uint64_t v = x.Next64();
    EXPECT_EQ(y.Next64(), v);
    same += other.Next64() == v;
  }
  EXPECT_EQ(same, 0);
}

// The streams of one seed replay, differ from each other and from the seed's own generator; a
// stream of a neighbouring seed differs too.
TEST(OwnRandom, StreamsOfASeedReplayAndDiffer) {
  const std::uint64_t seed = TestSeed();
  const auto firstDraws = [](TRandomSource source) {
    std::vector<std::uint64_t> draws(8);
    for (auto& d : draws)
      d = source.Next64();
    return draws;
  };
  const auto stream = [&](std::uint64_t s, std::uint64_t index) {
    TRandomSource source;
    source.Reseed(s, index);
    return firstDraws(source);
  };
  EXPECT_EQ(stream(seed, 5), stream(seed, 5));
  std::vector<std::vector<std::uint64_t>> seen{firstDraws(TRandomSource(seed)),
                                               stream(seed + 1, 0)};
  for (std::uint64_t index : {0, 1, 2, 3, 1000, 1001})
    seen.push_back(stream(seed, index));
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end()) << "seed " << seed;
}

// The own generator's reals use all 64 bits: some must fall between multiples of 2^-32, which
// matters for byte error probabilities below 2^-32.
TEST(OwnRandom, RealsUseTheFullSignificand) {
  const std::uint32_t seed = TestSeed();
  TRandomSource source(seed);
  int fine = 0;
  for (int i = 0; i < 1000; ++i) {
    const Real r = source.RandomReal();
    ASSERT_GE(r, 0.0L);
    ASSERT_LT(r, 1.0L);
    fine += r * 0x1p32L != std::floor(r * 0x1p32L);
  }
  EXPECT_GT(fine, 990) << "seed " << seed;
}

}  // namespace
