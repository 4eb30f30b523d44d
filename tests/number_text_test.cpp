// The probability reader, the integer reader and the result formatter, with both separators.
#include <gtest/gtest.h>

#include <limits>

#include "Binomial.h"

namespace {

TEST(FormatReal, GeneralFormatWithEitherSeparator) {
  struct Case {
    Real value;
    const char* comma;
  };
  const Case cases[] = {
      {0, "0"},
      {-0.0L, "0"},
      {1, "1"},
      {0.0025L, "0,0025"},
      {0.0001L, "0,0001"},
      {0.00009L, "9E-5"},
      {-0.00009L, "-9E-5"},
      {0.0000133200488759L, "1,33200488759E-5"},
      {1e20L, "1E20"},
      {1e15L, "1E15"},
      {999999999999999.0L, "999999999999999"},
      {123456789012345678.0L, "1,23456789012346E17"},
      {123456.789L, "123456,789"},
      {0.1L, "0,1"},
      {1.0L / 3, "0,333333333333333"},
      {2.0L / 3, "0,666666666666667"},
      {0.99999999999999999L, "1"},           // rounds to 15 digits first
      {0.000099999999999999999L, "0,0001"},  // and is then fixed
      {0.99609375L, "0,99609375"},
      {1.44184855141E-468L, "1,44184855141E-468"},
      {std::numeric_limits<Real>::denorm_min(), "3,64519953188247E-4951"},
      {std::numeric_limits<Real>::max(), "1,18973149535723E4932"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(km::FormatReal(c.value, ','), c.comma);
    std::string point = c.comma;
    for (char& ch : point)
      ch = ch == ',' ? '.' : ch;
    EXPECT_EQ(km::FormatReal(c.value, '.'), point);
  }
}

TEST(ReadProbability, OneDecimalNumberWithTheFirstCommaAsPoint) {
  struct Case {
    const char* text;
    Real value;
  };
  const Case cases[] = {
      {"0.001", 0.001L},
      {"0,001", 0.001L},
      {"1e-3", 0.001L},
      {"1E-3", 0.001L},
      {"0,5", 0.5L},
      {"  0,5", 0.5L},
      {"+0.5", 0.5L},
      {"-0.1", -0.1L},
      {"1.5", 1.5L},
      {".5", 0.5L},
      {"0", 0.0L},
      {"1,2e-2", 0.012L},
      // not a number
      {"1,2,3", -1},
      {"0.5,", -1},
      {"abc", -1},
      {"0.5x", -1},
      {"0.5 ", -1},
      {"", -1},
      {" ", -1},
      {"1e", -1},
      {"-", -1},
      {".", -1},
      {"inf", -1},
      {"nan", -1},
      {"0x1p-3", -1},
      {"--1", -1},
      {"+-1", -1},
      {"1.2.3", -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(km::ReadProbability(c.text), c.value) << '"' << c.text << '"';
  EXPECT_EQ(ByteErrorProb(km::ReadProbability("0,5")), 0.99609375L);
}

TEST(ReadInteger, DecimalOrHexadecimalInTheSigned32BitRange) {
  struct Case {
    const char* text;
    std::optional<std::int32_t> value;
  };
  const std::optional<std::int32_t> none;
  const Case cases[] = {
      {"12", 12},
      {"007", 7},
      {"  -7", -7},
      {"+5", 5},
      {"256", 256},
      {"$1F", 31},
      {"x1f", 31},
      {"X10", 16},
      {"0x10", 16},
      {"0XfF", 255},
      {"-$10", -16},
      {"0x0", 0},
      {"0", 0},
      {"2147483647", 2147483647},
      {"-2147483648", std::numeric_limits<std::int32_t>::min()},
      {"$7FFFFFFF", 2147483647},
      {"-$80000000", std::numeric_limits<std::int32_t>::min()},
      {"2147483648", none},
      {"-2147483649", none},
      {"$80000000", none},
      {"$FFFFFFFF", none},
      {"99999999999999999999", none},
      {"", none},
      {"  ", none},
      {"-", none},
      {"$", none},
      {"0x", none},
      {"-x", none},
      {"12a", none},
      {"1 2", none},
      {"12 ", none},
      {"$-1", none},
      {"00x1", none},
      {"$G", none},
      {"1.0", none},
      {"1e2", none},
      {"0x-1", none},
  };
  for (const Case& c : cases)
    EXPECT_EQ(km::ReadInteger(c.text), c.value) << '"' << c.text << '"';
}

}  // namespace
