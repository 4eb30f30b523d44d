// TGENPOL: the generator polynomial and the polynomial helpers.
#include <gtest/gtest.h>

#include "engine_test_support.h"

namespace {

// Exposes RootBase, which only the engine reads.
struct InspectableGenPol : TGENPOL {
  std::uint8_t FirstRootBase() const { return RootBase; }
};

TEST(GeneratorPolynomial, ConstructionGivesXPlusAlpha) {
  TGENPOL g;
  TPolynom poly;
  g.GetGenPoly(poly);
  EXPECT_EQ(poly, PolyOf({2, 1}));
  EXPECT_EQ(g.GetGenDegree(), 1);
  EXPECT_EQ(g.PolyEval(2, 2, poly), 0);
}

TEST(GeneratorPolynomial, FourCheckBytesForSeveralFirstRoots) {
  const struct {
    int b, rootBase;
    TPolynom poly;
  } cases[] = {
      {0, 0x8E, PolyOf({0x40, 0x78, 0x36, 0x0F, 0x01})},
      {1, 0x01, PolyOf({0x74, 0xE7, 0xD8, 0x1E, 0x01})},
      {2, 0x02, PolyOf({0x13, 0x6B, 0x47, 0x3C, 0x01})},
  };
  for (const auto& c : cases) {
    InspectableGenPol g;
    EXPECT_TRUE(g.SetFirstRoot(static_cast<std::uint8_t>(c.b)));
    EXPECT_TRUE(g.BuildGenPoly(4));
    EXPECT_EQ(g.FirstRootBase(), c.rootBase) << "b = " << c.b;
    TPolynom poly;
    g.GetGenPoly(poly);
    EXPECT_EQ(poly, c.poly) << "b = " << c.b;
    EXPECT_EQ(g.GetGenDegree(), 4);
  }
}

TEST(GeneratorPolynomial, RootsAreConsecutivePowersFromAlphaB) {
  InspectableGenPol g;
  for (int b : {0, 1, 7, 200, 254, 255}) {
    for (int count : {1, 5, 32, 254}) {
      g.SetFirstRoot(static_cast<std::uint8_t>(b));
      g.BuildGenPoly(count);
      TPolynom poly;
      g.GetGenPoly(poly);
      ASSERT_EQ(g.PolyDegree(poly), count);
      ASSERT_EQ(poly[count], 1);
      for (int j = 0; j < count; ++j) {
        const auto root = g.Exp(static_cast<std::uint8_t>((b + j) % 255));
        ASSERT_EQ(g.PolyEval(root, count + 1, poly), 0) << "b " << b << " count " << count << " j " << j;
      }
      // b = 255 stands for the same first root as b = 0.
      if (b == 255) {
        InspectableGenPol zero;
        zero.SetFirstRoot(0);
        EXPECT_EQ(g.FirstRootBase(), zero.FirstRootBase());
      }
    }
  }
}

TEST(GeneratorPolynomial, Helpers) {
  TGENPOL g;
  EXPECT_EQ(g.PolyEval(2, 2, PolyOf({1, 1})), 3);
  EXPECT_EQ(g.PolyEval(77, 0, PolyOf({9, 9})), 0);
  EXPECT_EQ(g.PolyEval(0, 5, PolyOf({9, 8, 7})), 9);
  EXPECT_EQ(g.PolyEval(77, 1, PolyOf({9, 8, 7})), 9);

  EXPECT_EQ(g.PolyDegree(PolyOf({})), -1);
  EXPECT_EQ(g.PolyDegree(PolyOf({5})), 0);
  TPolynom top{};
  top[254] = 1;
  EXPECT_EQ(g.PolyDegree(top), 254);

  std::array<std::uint8_t, 4> a{0xA, 0xB, 0xC, 0xD};
  EXPECT_EQ(g.ShiftUp(3, a), 0xC);
  EXPECT_EQ(a, (std::array<std::uint8_t, 4>{0, 0xA, 0xB, 0xD}));

  std::array<std::uint8_t, 4> z{1, 2, 3, 4};
  EXPECT_TRUE(g.ZeroBytes(2, z));
  EXPECT_EQ(z, (std::array<std::uint8_t, 4>{0, 0, 3, 4}));
  EXPECT_TRUE(g.ZeroBytes(-1, z));
  EXPECT_EQ(z, (std::array<std::uint8_t, 4>{0, 0, 3, 4}));
}

TEST(GeneratorPolynomial, LongestGenerator) {
  TGENPOL g;
  g.SetFirstRoot(1);
  g.BuildGenPoly(254);
  TPolynom poly;
  g.GetGenPoly(poly);
  EXPECT_EQ(poly[254], 1);
  EXPECT_EQ(g.GetGenDegree(), 254);
}

TEST(GeneratorPolynomial, RemainderMakesAMultipleOfG) {
  // Info x^g + R(x) must vanish at every root of g.
  TGENPOL g;
  std::mt19937 rng(TestSeed());
  for (int count : {1, 4, 10, 33}) {
    for (int k : {1, 3, 40, 255 - count}) {
      SCOPED_TRACE("count " + std::to_string(count) + " k " + std::to_string(k));
      g.SetFirstRoot(static_cast<std::uint8_t>(rng() % 255));
      g.BuildGenPoly(count);
      TInfoBlock info{};
      for (int i = 0; i < k; ++i) info[i] = static_cast<std::uint8_t>(rng());
      TPolynom r;
      g.CalcRemainder(k, info, r);
      TFrameBytes code{};  // ascending powers
      for (int i = 0; i < count; ++i) code[i] = r[i];
      for (int i = 0; i < k; ++i) code[count + i] = info[k - 1 - i];
      TPolynom poly;
      g.GetGenPoly(poly);
      for (int x = 1; x < 256; ++x) {
        if (g.PolyEval(static_cast<std::uint8_t>(x), count + 1, poly) == 0) {
          ASSERT_EQ(g.PolyEval(static_cast<std::uint8_t>(x), count + k, code), 0) << "root " << x;
        }
      }
    }
  }
}

}  // namespace
