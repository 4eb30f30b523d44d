// TBinomMath and TBinomRnd: the coefficient table, IntPower and its fault, the binomial
// probabilities against the literal loops, binomial draws and ByteErrorProb.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "Binomial.h"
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

TEST(ByteError, DocumentedValues) {
  EXPECT_EQ(ByteErrorProb(0), 0.0L);
  EXPECT_EQ(ByteErrorProb(1), 1.0L);
  EXPECT_EQ(ByteErrorProb(0.5L), 0.99609375L);
  EXPECT_NEAR(static_cast<double>(ByteErrorProb(0.1L)), 0.56953279, 1e-15);
  EXPECT_EQ(ByteErrorProb(1e-20L), 0.0L);  // 1 - p rounds to 1
  EXPECT_NEAR(static_cast<double>(ByteErrorProb(1e-10L) / 8e-10L), 1.0, 1e-9);
}

}  // namespace
