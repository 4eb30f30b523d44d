// TGALOIS: the tables, every product and quotient, and the two fault notifications.
#include <gtest/gtest.h>

#include "engine_test_support.h"

namespace {

// Carry-less multiplication reduced by 0x11D, bit by bit: the field's definition.
std::uint8_t SlowMul(std::uint8_t a, std::uint8_t b) {
  unsigned product = 0;
  // Each set bit of b adds a copy of a shifted by that bit. Addition is XOR, so nothing carries
  // and the product stays below bit 15.
  for (int bit = 0; bit < 8; ++bit) {
    if (b & (1u << bit)) product ^= static_cast<unsigned>(a) << bit;
  }
  // The loop must run downwards, because clearing a high bit can set lower ones that still need
  // reducing. For 0x80 * 2 the product is 0x100, and one XOR with 0x11D leaves 0x1D.
  for (int bit = 15; bit >= 8; --bit) {
    if (product & (1u << bit)) product ^= 0x11Du << (bit - 8);
  }
  return static_cast<std::uint8_t>(product);
}

TEST(Field, TablesHoldTheDocumentedValues) {
  TGALOIS f;
  TFieldTable power, log;
  f.GetPowerTable(power);
  f.GetLogTable(log);
  EXPECT_EQ(Hex(power, 17), "01 02 04 08 10 20 40 80 1D 3A 74 E8 CD 87 13 26 4C");
  EXPECT_EQ(power[254], 0x8E);
  EXPECT_EQ(power[255], 1);
  // The table holds 0 for zero as well as for 1, so it cannot tell the two apart; Log(0) in the
  // last test returns 255 instead.
  EXPECT_EQ(log[0], 0);
  EXPECT_EQ(log[1], 0);
  EXPECT_EQ(log[2], 1);
  EXPECT_EQ(log[3], 25);
  EXPECT_EQ(log[0x1D], 8);
  EXPECT_EQ(log[0xFF], 175);
  std::array<int, 256> seen{};
  // Exponent 255 is left out because it repeats exponent 0. The 255 exponents here must reach each
  // nonzero value exactly once.
  for (int i = 0; i <= 254; ++i) {
    ++seen[power[i]];
    EXPECT_EQ(log[power[i]], i);
  }
  EXPECT_EQ(seen[0], 0);
  for (int a = 1; a < 256; ++a) EXPECT_EQ(seen[a], 1) << a;
}

TEST(Field, EveryProductAndQuotientMatchesBitwiseArithmetic) {
  TGALOIS f;
  FaultRecorder faults;
  for (int a = 0; a < 256; ++a) {
    for (int b = 0; b < 256; ++b) {
      const auto x = static_cast<std::uint8_t>(a), y = static_cast<std::uint8_t>(b);
      const std::uint8_t p = f.Mul(x, y);
      ASSERT_EQ(p, SlowMul(x, y)) << a << " * " << b;
      // A zero divisor would raise a notification and spoil the check below that none came. The
      // quotient is judged by multiplying it back with SlowMul.
      if (b != 0) {
        const std::uint8_t q = f.Div(x, y);
        ASSERT_EQ(SlowMul(q, y), x) << a << " / " << b;
      }
    }
  }
  EXPECT_TRUE(faults.texts.empty());
}

TEST(Field, EdgeValues) {
  TGALOIS f;
  FaultRecorder faults;
  EXPECT_EQ(f.Mul(0x80, 2), 0x1D);
  EXPECT_EQ(f.Mul(3, 7), 0x09);
  EXPECT_EQ(f.Div(1, 2), 0x8E);
  EXPECT_EQ(f.Inv(2), 0x8E);
  EXPECT_EQ(f.Div(0, 5), 0);
  EXPECT_EQ(f.Log(1), 0);
  EXPECT_EQ(f.Exp(255), 1);
  EXPECT_EQ(f.Exp(0), 1);
  // Exponents count modulo 255: 254 stands for -1, whose square is 1, and 17 * 15 = 255 comes back
  // as 0.
  EXPECT_EQ(TGALOIS::MulExp(254, 254), 1);
  EXPECT_EQ(TGALOIS::MulExp(255, 1), 0);
  EXPECT_EQ(TGALOIS::MulExp(17, 15), 0);
  EXPECT_EQ(TGALOIS::MulExp(255, 255), 0);
  EXPECT_EQ(TGALOIS::NegExp(0), 0);
  EXPECT_EQ(TGALOIS::NegExp(1), 254);
  EXPECT_EQ(TGALOIS::NegExp(255), 0);
  for (int a = 0; a < 256; ++a) {
    EXPECT_EQ(TGALOIS::Add(static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(a)), 0);
    // Steps of 17 reach both ends, since 255 = 15 * 17.
    for (int e = 0; e < 256; e += 17) {
      EXPECT_EQ(TGALOIS::MulExp(static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(e)), (a * e) % 255);
    }
  }
  EXPECT_TRUE(faults.texts.empty());
}

TEST(Field, FaultsAreReportedOnceAndTheOperationGoesOn) {
  TGALOIS f;
  const std::string logOfZero =
      "GALOIS engine: Run-time GF(256) Log of 0\r\n\r\nAll following results may be invalid";
  const std::string divideByZero =
      "GALOIS engine: Run-time GF(256) Divide by 0\r\n\r\nAll following results may be invalid";
  struct Case {
    const char* name;
    std::uint8_t (*op)(const TGALOIS&);
    std::uint8_t value;
    const std::string* text;
  };
  // Div(0,0) has to report as well, although Div(0,5) quietly gives 0.
  const Case cases[] = {
      {"Log(0)", [](const TGALOIS& g) { return g.Log(0); }, 255, &logOfZero},
      {"Div(5,0)", [](const TGALOIS& g) { return g.Div(5, 0); }, 0, &divideByZero},
      {"Div(0,0)", [](const TGALOIS& g) { return g.Div(0, 0); }, 0, &divideByZero},
      {"Inv(0)", [](const TGALOIS& g) { return g.Inv(0); }, 0, &divideByZero},
  };
  for (const Case& c : cases) {
    // A fresh recorder ties the count of one to this case, while the field object is shared and
    // must keep working after earlier faults.
    FaultRecorder faults;
    EXPECT_EQ(c.op(f), c.value) << c.name;
    ASSERT_EQ(faults.texts.size(), 1u) << c.name;
    EXPECT_EQ(faults.captions[0], "Error") << c.name;
    EXPECT_EQ(faults.texts[0], *c.text) << c.name;
  }
}

}  // namespace
