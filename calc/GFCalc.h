// TGFCalc: evaluates an arithmetic expression over GF(2^8), such as (3*12+33^13)/56, to one byte.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "CalcStack.h"
#include "GaloisField.h"

// Grammar: numerals 0..255, the operators + - * / ^ and brackets. + and - are both the field's
// addition (xor); ^ takes a numeral as a whole-number exponent. ^ binds tighter than * and /, which
// bind tighter than + and -, all grouping from the left: 2^3^2 is (2^3)^2. There is no unary sign
// and no implicit multiplication. Evaluation runs in fixed arrays: nothing is allocated but the
// message.
class TGFCalc : public TGALOIS {
 public:
  // Removes the spaces from `expression` in place, then evaluates it. `msg` always ends as one of
  // the seven messages of CalcMessages.h; `value` is written only with "Готово". 0^0 raises the
  // field's logarithm-of-zero fault and then gives 1.
  void Evaluate(std::string& expression, std::uint8_t& value, std::string& msg);

  static constexpr int kListSize = 4096;  // cells of the token list and of the postfix list

 private:
  enum Status { kOk, kSyntax, kBadOperand, kBrackets, kBufferOverflow, kStackOverflow, kDivByZero };

  Status CheckSyntax(const std::string& expression) const;
  Status Tokenize(const std::string& expression, int& count);
  Status ToPostfix(int count, int& length);
  Status Compute(int length, std::uint8_t& value);
  bool Apply(std::uint16_t op, std::uint8_t x, std::uint8_t y, std::uint8_t& r) const;

  TStack WorkStack;
  // Cells 0..4095: the token list in reading order; cells 4096..8191: the postfix list.
  std::array<std::uint16_t, 2 * kListSize> Cells{};
};
