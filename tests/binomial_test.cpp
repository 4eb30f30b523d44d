// TBinomMath and TBinomRnd: the coefficient table, IntPower and its fault, the binomial
// probabilities against the literal loops, binomial draws, ByteErrorProb and its complement, and
// the digits of the binomial terms at the smallest and the largest p.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "Binomial.h"
#include "CountDistribution.h"
#include "FrameSpaceMath.h"
#include "NumberText.h"
#include "ReferenceProbability.h"
#include "engine_test_support.h"

namespace {

class Binomial : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    math = new TBinomMath;
    literal = new LiteralProbability;
  }
  static void TearDownTestSuite() {
    delete math;
    delete literal;
  }
  static TBinomMath* math;
  static LiteralProbability* literal;
};
TBinomMath* Binomial::math = nullptr;
LiteralProbability* Binomial::literal = nullptr;

TEST_F(Binomial, Coefficients) {
  struct Case {
    int n, k;
    Real value;
  };
  const Case cases[] = {
      {0, 0, 1},  {255, 0, 1}, {255, 255, 1},
      {7, 3, 35}, {256, 0, 0}, {5, 6, 0},
      {5, -1, 0}, {-1, 0, 0},  {67, 33, 14226520737620288370.0L},  // the largest row that is exact
  };
  for (const Case& c : cases)
    EXPECT_EQ(math->BinomCoef(c.n, c.k), c.value) << c.n << "," << c.k;
  EXPECT_NEAR(static_cast<double>(math->BinomCoef(255, 127) / 2.884e75L), 1.0, 1e-3);
  for (int n = 0; n <= 255; ++n) {
    for (int k = 0; k <= n; ++k) {
      ASSERT_TRUE(SameBits(math->BinomCoef(n, k), literal->Coef(n, k))) << n << "," << k;
    }
  }
}

TEST_F(Binomial, IntPower) {
  FaultRecorder faults;
  EXPECT_EQ(TBinomMath::IntPower(0, 0), 1.0L);
  EXPECT_EQ(TBinomMath::IntPower(0, 5), 0.0L);
  EXPECT_EQ(TBinomMath::IntPower(2, -2), 0.25L);
  EXPECT_EQ(TBinomMath::IntPower(-2, 3), -8.0L);
  EXPECT_EQ(TBinomMath::IntPower(1.5L, 3), 3.375L);
  EXPECT_EQ(TBinomMath::IntPower(256, 253), std::ldexp(1.0L, 8 * 253));  // beyond a double
  EXPECT_TRUE(faults.texts.empty());

  EXPECT_EQ(TBinomMath::IntPower(0, -1), 0.0L);
  ASSERT_EQ(faults.texts.size(), 1u);
  EXPECT_EQ(faults.captions[0], "Error");
  EXPECT_EQ(faults.texts[0],
            "Math engine: Run-time division by 0\r\n\r\nAll following results may be invalid");
}

TEST_F(Binomial, InvalidArgumentsGiveMinusOne) {
  struct Case {
    int n, kFrom, kTo;
    Real x;
  };
  const Case rangeCases[] = {{10, 5, 4, 0.5L},   {256, 0, 0, 0.5L}, {-1, 0, 0, 0.5L},
                             {10, -1, 3, 0.5L},  {10, 0, 11, 0.5L}, {10, 11, 11, 0.5L},
                             {10, 0, 10, -0.1L}, {10, 0, 10, 1.1L}};
  for (const Case& c : rangeCases) {
    EXPECT_EQ(math->BinomRangeProb(c.n, c.kFrom, c.kTo, c.x), -1.0L) << c.n << " " << c.kFrom;
    if (c.kFrom == c.kTo) {
      EXPECT_EQ(math->BinomProb(c.n, c.kFrom, c.x), -1.0L) << c.n;
    }
  }
  EXPECT_EQ(math->BinomProb(256, 0, 0.5L), -1.0L);
  EXPECT_EQ(math->BinomProb(5, 0, 1.5L), -1.0L);
}

TEST_F(Binomial, ProbabilitiesAddUpAndMatchTheLiteralLoopsBitForBit) {
  const Real xs[] = {0.0L, 1e-9L, 0.001L, 0.0079L, 0.1L, 0.5L, 0.99L, 1.0L};
  const int ns[] = {0, 1, 3, 7, 15, 64, 128, 255};
  for (int n : ns) {
    EXPECT_EQ(math->BinomProb(n, 0, 0.0L), 1.0L) << n;
    EXPECT_EQ(math->BinomProb(n, n, 1.0L), 1.0L) << n;
    for (Real x : xs) {
      EXPECT_NEAR(static_cast<double>(math->BinomRangeProb(n, 0, n, x)), 1.0, 1e-15)
          << n << " " << static_cast<double>(x);
      const int ranges[][2] = {{0, n}, {1, n}, {0, n / 3}, {n / 3, n}, {n / 2, n / 2}};
      for (const auto& r : ranges) {
        if (r[0] > r[1]) continue;  // n = 0 has no k = 1
        EXPECT_TRUE(
            SameBits(math->BinomRangeProb(n, r[0], r[1], x), literal->RangeProb(n, r[0], r[1], x)))
            << n << " " << r[0] << ".." << r[1] << " x " << static_cast<double>(x);
      }
      EXPECT_TRUE(SameBits(math->BinomProb(n, n / 2, x), literal->RangeProb(n, n / 2, n / 2, x)));
    }
  }
}

TEST(BinomialDraw, DocumentedCasesAndHowOftenTheGeneratorAdvances) {
  TBinomRnd rnd;
  const std::uint32_t state = 4242u;
  struct Case {
    int n;
    Real p;
    int result, draws;
  };
  const Case cases[] = {{0, 0.5L, 0, 0},   {20, 0.0L, 0, 0},  {20, 1.0L, 20, 0},
                        {20, 1.5L, -1, 0}, {-1, 0.5L, -1, 0}, {20, -0.1L, -1, 0}};
  for (const Case& c : cases) {
    Reseed(state);
    EXPECT_EQ(rnd.RandomBinomial(c.n, c.p), c.result) << c.n << " " << static_cast<double>(c.p);
    Reseed(state);
    Real first = RandomReal();
    Reseed(state);
    rnd.RandomBinomial(c.n, c.p);
    EXPECT_EQ(RandomReal(), first) << "drew for " << c.n << " " << static_cast<double>(c.p);
  }

  Reseed(state);
  const int count = rnd.RandomBinomial(20, 0.3L);
  const Real after = RandomReal();
  Reseed(state);
  int expected = 0;
  for (int i = 0; i < 20; ++i)
    expected += RandomReal() <= 0.3L;
  EXPECT_EQ(count, expected);
  EXPECT_EQ(RandomReal(), after);  // exactly 20 draws
}

TEST(BinomialDraw, AnOwnSourceIsDrawnFromAndTheCountsHaveTheBinomialMean) {
  const std::uint32_t seed = TestSeed();
  TRandomSource source(seed), replay(seed);
  const TBinomRnd rnd(source);
  long total = 0;
  for (int i = 0; i < 2000; ++i) {
    const int count = rnd.RandomBinomial(255, 0.1L);
    int expected = 0;
    for (int d = 0; d < 255; ++d)
      expected += replay.RandomReal() <= 0.1L;
    ASSERT_EQ(count, expected) << "seed " << seed;
    total += count;
  }
  // The mean of 2000 counts: 25.5, with a standard deviation of 0.107.
  EXPECT_NEAR(static_cast<double>(total) / 2000, 25.5, 0.55) << "seed " << seed;
}

// How many units in the last place of the 64-bit significand `actual` lies from `exact`.
double UlpsFrom(Real actual, Real exact) {
  return static_cast<double>(fabsl(actual - exact) / std::ldexp(1.0L, std::ilogb(exact) - 63));
}

TEST(ByteError, DocumentedValues) {
  EXPECT_EQ(ByteErrorProb(0), 0.0L);
  EXPECT_EQ(ByteErrorProb(1), 1.0L);
  EXPECT_EQ(ByteErrorProb(0.5L), 0.99609375L);
  EXPECT_NEAR(static_cast<double>(ByteErrorProb(0.1L)), 0.56953279, 1e-15);
  EXPECT_NEAR(static_cast<double>(ByteErrorProb(1e-10L) / 8e-10L), 1.0, 1e-9);
}

// 1 - (1 - p)^8 cancels: below about 1E-19, 1 - p rounds to 1 and it gave 0, and at 1E-6 it
// lost five of the nineteen digits. The exact values are of the extended p that each literal
// rounds to (printed with %La), in Python's fractions: 1 - (1 - p)**8, shown to 30 digits. The
// result is the nearest extended value: within half a unit in the last place.
TEST(ByteError, RoundedCorrectlyDownToTheSmallestP) {
  const struct {
    Real p, exact;
  } cases[] = {
      {1e-6L, 7.999972000055999930290056875274e-6L},
      {1e-20L, 7.999999999999999999993311665801e-20L},
      {1e-100L, 7.999999999999999999826758293293e-100L},
      {0.1L, 5.695327900000000000051857053807e-1L},
      {0.083L, 5.000176363116693528762496233829e-1L},
      {0.3L, 9.423519900000000000071430968779e-1L},
      {0.9L, 9.999999899999999999999999826528e-1L},
      {1.176e-19L, 9.407999999999999996293916464673e-19L},
      {2.9e-21L, 2.320000000000000000020447552558e-20L},
      // The smallest p the probability reader takes (smaller texts are out of range): 2^-16382.
      {km::ReadProbability("3.3621031431120935063e-4932"), 2.689682514489674805010142253857e-4931L},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<double>(c.p));
    EXPECT_LE(UlpsFrom(ByteErrorProb(c.p), c.exact), 0.5);
  }
  EXPECT_EQ(km::ReadProbability("3.3621031431120935063e-4932"), std::numeric_limits<Real>::min());
  EXPECT_EQ(km::ReadProbability("3e-4932"), -1.0L);
}

// (1 - p)^8 straight from p: where 1 - ByteErrorProb(p) kept 11 digits at p = 0.9 and none at
// 0.99. Exact: (1 - p)**8 of the extended p each literal rounds to, in Python's fractions, shown
// to 31 digits; the nearest extended value, within half a unit in the last place.
TEST(ByteError, ComplementRoundedCorrectly) {
  const struct {
    Real p, exact;
  } cases[] = {
      {0.9L, 1.000000000000000001734723475977e-8L},
      {0.99L, 9.999999999999999930611060960928e-17L},
      {1 - 0x1p-20L, 6.842277657836020854119773355908e-49L},
      {0.3L, 5.764800999999999999285690312212e-2L},
      {0.1L, 4.304672099999999999948142946193e-1L},
      {1e-6L, 9.999920000279999440000697099431e-1L},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<double>(c.p));
    EXPECT_LE(UlpsFrom(ByteCorrectProb(c.p), c.exact), 0.5);
    const TByteProb both = ByteProbOf(c.p);
    EXPECT_EQ(both.Error, ByteErrorProb(c.p));
    EXPECT_EQ(both.Correct, ByteCorrectProb(c.p));
  }
  EXPECT_EQ(ByteCorrectProb(0), 1.0L);
  EXPECT_EQ(ByteCorrectProb(1), 0.0L);
  EXPECT_EQ(ByteCorrectProb(0.5L), 0x1p-8L);
}

// n = 50, t = 24 at large p, where (1 - x) is far below the spacing of the values next to x:
// P(T = 0) was 9.9999999997411E-401 at p = 0.9 for 1.0E-400. Exact: the extended p each literal
// rounds to, x = 1 - (1 - p)**8 and comb(50, k) x**k (1 - x)**(50 - k) in Python's fractions;
// masking sum over w >= 49 of A_w (x / 255)**w (1 - x)**(50 - w), A_w the weights of the MDS code
// over 256 symbols. Shown to 25 digits. The calculator, the count distribution of the strata and
// the masking probability all hold them to a few units in the 19th digit.
TEST_F(Binomial, LargeBitErrorProbabilitiesKeepTheirDigits) {
  const struct {
    Real p;
    Real t0, t1, t24, within, upTo, beyond, far, masking;
  } cases[] = {
      {0.9L, 1.000000000000000086736174e-400L, 4.999999950000000425007247e-391L,
       1.215486308646249515129558e-194L, 1.215486319450572455444801e-194L,
       1.215486319450572455444801e-194L, 1.0L, 9.999999999998775000392000e-1L,
       2.486002462794685441363722e-116L},
      {0.99L, 9.999999999999996530553048e-801L, 4.999999999999997799970994e-783L,
       1.215486600362996863544713e-402L, 1.215486600362996971587966e-402L,
       1.215486600362996971587966e-402L, 1.0L, 1.0L, 2.486002174562997911350034e-116L},
      {1 - 0x1p-20L, 5.754859009520130347530183e-2409L, 4.205367932511084363734860e-2359L,
       6.309111654642652516740690e-1239L, 6.309111654642652516740690e-1239L,
       6.309111654642652516740690e-1239L, 1.0L, 1.0L, 2.486002174562995029028672e-116L},
  };
  const auto frameSpace = std::make_unique<TFrameSpaceMath>();
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<double>(c.p));
    const TByteProb x = ByteProbOf(c.p);
    const TCountDistribution count = TCountDistribution::Binomial(*math, 50, x);
    for (const auto& [value, exact, what] :
         {std::tuple{math->BinomProb(50, 0, x), c.t0, "P(T = 0)"},
          std::tuple{math->BinomProb(50, 1, x), c.t1, "P(T = 1)"},
          std::tuple{math->BinomProb(50, 24, x), c.t24, "P(T = t)"},
          std::tuple{math->BinomRangeProb(50, 1, 24, x), c.within, "P(1 <= T <= t)"},
          std::tuple{math->BinomRangeProb(50, 0, 24, x), c.upTo, "P(T <= t)"},
          std::tuple{math->BinomRangeProb(50, 25, 50, x), c.beyond, "P(T > t)"},
          std::tuple{math->BinomRangeProb(50, 49, 50, x), c.far, "P(T > 2t)"},
          std::tuple{count.Prob(0), c.t0, "strata: P(U = 0)"},
          std::tuple{count.Prob(24), c.t24, "strata: P(U = t)"},
          std::tuple{frameSpace->MaskingProb(50, 24, x), c.masking, "masking"}}) {
      EXPECT_LT(static_cast<double>(fabsl(value - exact) / exact), 1e-17) << what << ": " << value;
    }
  }
}

// The calculator's values for n = 31, t = 4 at bit error probabilities where the byte error
// probability used to cancel to 0 or lose digits. Exact: the same p, x = 1 - (1 - p)**8 and the
// sums of comb(31, k) x**k (1 - x)**(31 - k) in Python's fractions, shown to 30 digits.
TEST_F(Binomial, TinyBitErrorProbabilitiesKeepTheirDigits) {
  const struct {
    Real p;
    int from;
    Real exact;
  } cases[] = {
      {1e-20L, 1, 2.479999999999999997021926616398e-18L},      // P(T > 0), shown as 0 before
      {1.176e-19L, 5, 1.252299016674779466934117477964e-85L},  // P(T > t), 33% low before
      {2.9e-21L, 5, 1.141987684430315519476285971943e-93L},    // P(T > t), 0 before
      {1e-100L, 5, 5.567643647999999999397157445052e-491L},    // P(T > t)
      {1e-6L, 1, 2.479693745113421783855453964035e-4L},        // P(T > 0)
      {1e-6L, 5, 5.566581259859362033776632825119e-21L},       // P(T > t)
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<double>(c.p) << " from " << c.from);
    const Real value = math->BinomRangeProb(31, c.from, 31, ByteErrorProb(c.p));
    EXPECT_LT(static_cast<double>(fabsl(value - c.exact) / c.exact), 1e-17);
  }
}

}  // namespace
