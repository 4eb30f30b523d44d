// TGFCalc and TStack: the documented expressions, the limits of the fixed lists, and random
// expressions compared with the independent reference evaluator.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <string>

#include "CalcUnit.h"
#include "ReferenceCalc.h"
#include "engine_test_support.h"

namespace {

const std::string kDone(km::messages::kCalcDone);
const std::string kSyntax(km::messages::kCalcSyntax);
const std::string kOperand(km::messages::kCalcBadOperand);
const std::string kBrackets(km::messages::kCalcBrackets);
const std::string kBuffer(km::messages::kCalcBufferOverflow);
const std::string kDivZero(km::messages::kCalcDivideByZero);

struct Result {
  std::string msg;
  int value = -1;  // -1: the value was not written
  std::string text;
};

Result Eval(TGFCalc& calc, std::string expression) {
  Result r;
  std::uint8_t value = 0xA5;
  calc.Evaluate(expression, value, r.msg);
  if (r.msg == kDone) r.value = value;
  EXPECT_TRUE(r.msg == kDone || value == 0xA5) << "value written with " << r.msg;
  r.text = expression;
  return r;
}

class Calc : public ::testing::Test {
 protected:
  std::unique_ptr<TGFCalc> calc = std::make_unique<TGFCalc>();
  FaultRecorder faults;
};

TEST_F(Calc, DocumentedExpressions) {
  struct Case {
    const char* expression;
    int value;  // -1 with an error message
    const std::string& msg;
  };
  const Case cases[] = {
      {"(3*12+33^13)/56", 149, kDone},
      {"3+4", 7, kDone},
      {"3*4+5", 9, kDone},
      {"3+4*5", 23, kDone},
      {"2*(3+4)", 14, kDone},
      {"(((1)))", 1, kDone},
      {"2^8", 29, kDone},
      {"2^255", 1, kDone},
      {"2^0", 1, kDone},
      {"2^3^2", 64, kDone},
      {"(2^3)^2", 64, kDone},
      {"3^2^3", ReferenceCalc::Pow(ReferenceCalc::Pow(3, 2), 3), kDone},
      {"2^10*3", ReferenceCalc::Mul(ReferenceCalc::Pow(2, 10), 3), kDone},
      {"200/7/3", ReferenceCalc::Div(ReferenceCalc::Div(200, 7), 3), kDone},
      {"7/7", 1, kDone},
      {"0/5", 0, kDone},
      {"0^5", 0, kDone},
      {"5-5", 0, kDone},
      {"1 2", 12, kDone},
      {"  ( 3 + 4 ) * 5 ", ReferenceCalc::Mul(7, 5), kDone},
      {"00010", 10, kDone},
      {"0000000000000000255", 255, kDone},
      {"255*255", 226, kDone},
      {"5/0", -1, kDivZero},
      {"1+5/(3-3)", -1, kDivZero},
      {"256", -1, kOperand},
      {"99999999999", -1, kOperand},
      {"3+256*(", -1, kSyntax},  // the syntax check comes before the operands
      {"(3", -1, kBrackets},
      {"3)", -1, kBrackets},
      {"(1+2))*(3", -1, kBrackets},
      {"-3", -1, kSyntax},
      {"3-", -1, kSyntax},
      {"()", -1, kSyntax},
      {"3(4)", -1, kSyntax},
      {"(3)(4)", -1, kSyntax},
      {"(3)4", -1, kSyntax},
      {"2^(3)", -1, kSyntax},
      {"3*+4", -1, kSyntax},
      {"(+3)", -1, kSyntax},
      {"(3+)", -1, kSyntax},
      {"a", -1, kSyntax},
      {"3.5", -1, kSyntax},
      {"", -1, kSyntax},
      {"   ", -1, kSyntax},
  };
  for (const Case& c : cases) {
    const Result r = Eval(*calc, c.expression);
    EXPECT_EQ(r.msg, c.msg) << c.expression;
    EXPECT_EQ(r.value, c.value) << c.expression;
  }
  EXPECT_TRUE(faults.texts.empty());
}

TEST_F(Calc, ZeroToTheZeroRaisesTheLogOfZeroFaultAndGivesOne) {
  const Result r = Eval(*calc, "0^0");
  EXPECT_EQ(r.msg, kDone);
  EXPECT_EQ(r.value, 1);
  ASSERT_EQ(faults.texts.size(), 1u);
  EXPECT_EQ(faults.captions[0], km::messages::kFaultCaption);
  EXPECT_EQ(faults.texts[0], km::messages::kLogOfZero);
}

TEST_F(Calc, SpacesAreRemovedFromTheCallersText) {
  EXPECT_EQ(Eval(*calc, " 1 + ( 2 * 3 ) ").text, "1+(2*3)");
  EXPECT_EQ(Eval(*calc, " a b ").text, "ab");
  EXPECT_EQ(Eval(*calc, "   ").text, "");
}

TEST_F(Calc, RepeatedEvaluationsAgree) {
  for (int i = 0; i < 10000; ++i) {
    const Result r = Eval(*calc, "(3*12+33^13)/56");
    ASSERT_EQ(r.msg, kDone) << i;
    ASSERT_EQ(r.value, 149) << i;
    if (i % 1000 == 0) Eval(*calc, "((((1+2");  // a failure leaves nothing behind
  }
}

// The token list holds 4095 cells, the end token included: one more gives the buffer message.
TEST_F(Calc, TheTokenListLimit) {
  std::string sum = "1", nested = "1";
  for (int i = 0; i < 2046; ++i) {
    sum += "+1";
    nested = "(" + nested + ")";
  }
  // 4093 tokens and the end token.
  EXPECT_EQ(Eval(*calc, sum).msg, kDone);
  EXPECT_EQ(Eval(*calc, sum).value, 1);  // 2047 ones added up
  EXPECT_EQ(Eval(*calc, nested).value, 1);
  EXPECT_EQ(Eval(*calc, sum + "+").msg, kSyntax);
  EXPECT_EQ(Eval(*calc, sum + "+1").msg, kBuffer);
  EXPECT_EQ(Eval(*calc, "(" + nested + ")").msg, kBuffer);
  EXPECT_EQ(Eval(*calc, sum + "*1").msg, kBuffer);
  EXPECT_EQ(Eval(*calc, sum + "0").value, ReferenceCalc::Evaluate(sum + "0").value);
}

// Random well-formed expressions, and random strings of the calculator's characters, against the
// reference: the same value, or both a division by zero, or TGFCalc refuses what the reference
// refuses.
TEST_F(Calc, AgreesWithTheReferenceEvaluator) {
  const std::uint32_t seed = TestSeed();
  std::mt19937 rng(seed);
  const auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  const std::function<std::string(int)> expression = [&](int depth) -> std::string {
    std::string s;
    const int terms = 1 + pick(4);
    for (int i = 0; i < terms; ++i) {
      if (i) s += "+-*/^"[pick(5)];
      if (i && s.back() == '^') {
        s += std::to_string(pick(300));
      } else if (depth > 0 && pick(3) == 0) {
        s += "(" + expression(depth - 1) + ")";
      } else {
        s += std::to_string(pick(3) == 0 ? pick(4) : pick(260));
      }
    }
    return s;
  };
  const char alphabet[] = "0123456789+-*/^() ";
  int values = 0;
  for (int i = 0; i < 20000; ++i) {
    std::string text;
    if (i % 2 == 0) {
      text = expression(4);
    } else {
      for (int n = pick(12); n > 0; --n)
        text += alphabet[pick(sizeof alphabet - 1)];
    }
    const ReferenceCalc::Outcome expected = ReferenceCalc::Evaluate(text);
    const Result r = Eval(*calc, text);
    switch (expected.kind) {
      case ReferenceCalc::kValue:
        ++values;
        ASSERT_EQ(r.msg, kDone) << text << " seed " << seed;
        ASSERT_EQ(r.value, expected.value) << text << " seed " << seed;
        break;
      case ReferenceCalc::kDivByZero:
        ASSERT_EQ(r.msg, kDivZero) << text << " seed " << seed;
        break;
      case ReferenceCalc::kInvalid:
        ASSERT_TRUE(r.msg == kSyntax || r.msg == kOperand || r.msg == kBrackets)
            << text << " gives " << r.msg << " seed " << seed;
        break;
    }
  }
  EXPECT_GT(values, 5000) << "seed " << seed;
}

TEST(CalcStack, HoldsExactly4096CellsLastInFirstOut) {
  auto stack = std::make_unique<TStack>();
  std::uint16_t cell = 7;
  EXPECT_FALSE(stack->Pop(cell));
  EXPECT_FALSE(stack->Peek(cell));
  EXPECT_EQ(cell, 7);
  for (int i = 0; i < TStack::kCapacity; ++i)
    ASSERT_TRUE(stack->Push(static_cast<std::uint16_t>(i)));
  EXPECT_FALSE(stack->Push(9999));
  ASSERT_TRUE(stack->Peek(cell));
  EXPECT_EQ(cell, 4095);
  for (int i = TStack::kCapacity - 1; i >= 0; --i) {
    ASSERT_TRUE(stack->Pop(cell));
    ASSERT_EQ(cell, i);
  }
  EXPECT_FALSE(stack->Pop(cell));
}

}  // namespace
