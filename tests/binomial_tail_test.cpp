// The two-sided tail of a binomial count and the normal deviation with the same tail, against
// exact sums.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "BinomialTail.h"

namespace {

struct TTailCase {
  std::uint64_t count, frames;
  Real share;
  Real exact;  // min(1, 2 min(P(X <= count), P(X >= count)))
};

double Relative(Real actual, Real exact) {
  return static_cast<double>(fabsl(actual - exact) / exact);
}

// Every term summed in Python's fractions (shares that the extended format holds exactly), shown
// to 25 digits.
TEST(BinomialTail, SmallCountsAgainstExactFractions) {
  const TTailCase cases[] = {
      {3, 10, 0.5L, 3.4375000000000000000000000e-1L},
      {0, 10, 0.5L, 1.9531250000000000000000000e-3L},
      {10, 10, 0.5L, 1.9531250000000000000000000e-3L},
      {1, 64, 0x1p-10L, 1.2123124807637563620879914e-1L},
      {0, 64, 0x1p-10L, 1.0000000000000000000000000e+0L},
      {5, 64, 0x1p-10L, 1.2909087572467937907077171e-8L},
      {64, 64, 0x1p-10L, 4.3836186980168060795053862e-193L},
      {30, 200, 0.25L, 8.3002382501407931718724658e-4L},
      {50, 200, 0.25L, 1.0000000000000000000000000e+0L},
      {80, 200, 0.25L, 4.4503767495570073125936429e-6L},
      {190, 200, 0.9375L, 5.7866424667292416797967902e-1L},
      {170, 200, 0.9375L, 1.6511166735685771255124517e-5L},
      {200, 200, 0.9375L, 4.9577574476674522774846068e-6L},
      {199, 200, 1 - 0x1p-20L, 3.8143353095164824253136788e-4L},
      {1, 200, 0x1p-20L, 3.8143353095164824253136788e-4L},
      {2, 200, 0x1p-20L, 3.6193332679956665794381669e-8L},
  };
  for (const TTailCase& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.count << " of " << c.frames << " at " << static_cast<double>(c.share));
    EXPECT_LT(Relative(BinomialTwoSidedTail(c.count, c.frames, c.share), c.exact), 1e-17);
  }
}

// Up to 10^15 frames. Exact: the terms from the count outwards, each from the one before, in
// mpmath at 45 digits until the rest was below 10^-35 of the sum, the first one from log-gamma;
// shown to 25 digits. Variances below kSaddlePointVariance are summed here too, to 10^-15;
// beyond it the saddle point's error falls as 1 / variance.
TEST(BinomialTail, HugeFrameCountsAgainstHighPrecisionSums) {
  const TTailCase cases[] = {
      {7500, 1000000, 0x1p-7L, 3.629264364326427991758973e-4L},
      {8279, 1000000, 0x1p-7L, 1.572999085472766781937606e-7L},
      {7813, 1000000, 0x1p-7L, 9.985131612401271601390024e-1L},
      {9500, 1000000, 0x1p-7L, 1.097595273261099255292568e-76L},
      {1000, 1000000000000000, 0x1p-40L, 3.254525682210980115106157e-3L},
      {800, 1000000000000000, 0x1p-40L, 2.291076137462035072789276e-4L},
      {1100, 1000000000000000, 0x1p-40L, 1.037782572396886954674788e-9L},
      {500082219, 1000000000, 0.5L, 1.99337288216588711864629e-7L},
      {499999900, 1000000000, 0.5L, 9.949789994210608056731006e-1L},
      {502000000, 1000000000, 0.5L, 2.731932674185594035747162e-3477L},
      {750100000, 1000000000, 0.75L, 2.808996526258475153459369e-13L},
      {749920000, 1000000000, 0.75L, 5.153575905044404024572906e-9L},
      {953859606, 1000000000000000, 0x1p-20L, 1.975678425128013153746969e-9L},
      {953584316, 1000000000000000, 0x1p-20L, 3.563799387505663762100491e-3L},
      {126720, 1000000, 0.125L, 2.10859275242569317814159e-7L},
      {105158, 1000000, 0.125L, 7.742960120988968177345806e-823L},
      {125400, 1000000, 0.125L, 2.271236643330971844530553e-1L},
  };
  for (const TTailCase& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.count << " of " << c.frames << " at " << static_cast<double>(c.share));
    const Real variance = static_cast<Real>(c.frames) * c.share * (1 - c.share);
    EXPECT_LT(Relative(BinomialTwoSidedTail(c.count, c.frames, c.share), c.exact),
              variance < kSaddlePointVariance ? 1e-15 : 1e-2 / static_cast<double>(variance));
  }
}

TEST(BinomialTail, EdgesOfTheModel) {
  EXPECT_EQ(BinomialTwoSidedTail(0, 0, 0.3L), 1);  // nothing counted yet
  EXPECT_EQ(BinomialTwoSidedTail(0, 1000, 0), 1);
  EXPECT_EQ(BinomialTwoSidedTail(1, 1000, 0), 0);  // a count the model rules out
  EXPECT_EQ(BinomialTwoSidedTail(1000, 1000, 1), 1);
  EXPECT_EQ(BinomialTwoSidedTail(999, 1000, 1), 0);
  EXPECT_EQ(BinomialTwoSidedTail(1000, 1000, 1 + 1e-19L), 1);  // a share a hair past 1
  // 2 * 0.5^20000 = 2^-19999 lies below the extended range: 0 rather than digits of noise.
  EXPECT_EQ(BinomialTwoSidedTail(20000, 20000, 0.5L), 0);
  EXPECT_LT(Relative(BinomialTwoSidedTail(16317, 16317, 0.5L), 0x1p-16316L), 1e-15);
  // A share that is no number ends at once rather than summing forever.
  EXPECT_TRUE(std::isnan(BinomialTwoSidedTail(3, 1000, std::numeric_limits<Real>::quiet_NaN())));
  EXPECT_TRUE(std::isnan(BinomialTwoSidedTail(3, 10000000, std::nanl(""))));
}

// The roots of erfc(z / sqrt(2)) = tail, from mpmath's findroot at 40 digits, shown to 22.
TEST(BinomialTail, NormalDeviationWithTheSameTail) {
  const struct {
    Real tail, z;
  } cases[] = {
      {1, 0},
      {0.9L, 0.1256613468550740342376L},
      {0.5L, 0.6744897501960817432022L},
      {0.0027L, 2.999976992703393127558L},
      {5.73303143758387823347504665750e-7L, 5},
      {1e-15L, 8.026858882534540892422L},
      {1e-300L, 37.06578788077213039324L},
      {1e-4000L, 135.684960040422567245L},
      {kSmallestTail, 150.3697892482485003372L},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<double>(c.tail));
    EXPECT_NEAR(static_cast<double>(NormalDeviationWithTail(c.tail)), static_cast<double>(c.z),
                1e-15 * (1 + static_cast<double>(c.z)));
  }
}

}  // namespace
