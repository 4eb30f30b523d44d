// An independent evaluator for the calculator's expressions: recursive descent over the grammar,
// field arithmetic bit by bit. The tests and the fuzz target compare TGFCalc with it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

// expression := term (('+' | '-') term)*
// term       := factor (('*' | '/') factor)*
// factor     := primary ('^' numeral)*
// primary    := numeral | '(' expression ')'
// with numerals 0..255 (leading zeros allowed) and spaces ignored.
class ReferenceCalc {
 public:
  enum Kind { kValue, kDivByZero, kInvalid };
  struct Outcome {
    Kind kind = kInvalid;
    std::uint8_t value = 0;
    int tokens = 0;  // numerals and symbols, plus one for the end of the expression
  };

  static Outcome Evaluate(std::string_view text) {
    ReferenceCalc calc;
    for (char c : text) {
      if (c != ' ') calc.text_.push_back(c);
    }
    Outcome out;
    const std::uint8_t v = calc.Expression();
    if (!calc.ok_ || calc.pos_ != calc.text_.size()) return out;
    out.tokens = calc.tokens_ + 1;
    out.kind = calc.divByZero_ ? kDivByZero : kValue;
    out.value = v;
    return out;
  }

  // Carry-less product reduced by x^8 + x^4 + x^3 + x^2 + 1.
  static std::uint8_t Mul(std::uint8_t a, std::uint8_t b) {
    unsigned p = 0;
    for (int bit = 0; bit < 8; ++bit) {
      if (b & (1u << bit)) p ^= static_cast<unsigned>(a) << bit;
    }
    for (int bit = 15; bit >= 8; --bit) {
      if (p & (1u << bit)) p ^= 0x11Du << (bit - 8);
    }
    return static_cast<std::uint8_t>(p);
  }
  // The q with q * b = a, by search; b must not be 0.
  static std::uint8_t Div(std::uint8_t a, std::uint8_t b) {
    for (unsigned q = 0; q < 256; ++q) {
      if (Mul(static_cast<std::uint8_t>(q), b) == a) return static_cast<std::uint8_t>(q);
    }
    return 0;
  }
  // a multiplied together e times, starting from 1 (so 0^0 = 1).
  static std::uint8_t Pow(std::uint8_t a, int e) {
    std::uint8_t r = 1;
    for (int i = 0; i < e; ++i)
      r = Mul(r, a);
    return r;
  }

 private:
  bool Peek(char c) const { return pos_ < text_.size() && text_[pos_] == c; }

  std::uint8_t Expression() {
    std::uint8_t v = Term();
    while (ok_ && (Peek('+') || Peek('-'))) {
      ++pos_;
      ++tokens_;
      v ^= Term();
    }
    return v;
  }
  std::uint8_t Term() {
    std::uint8_t v = Factor();
    while (ok_ && (Peek('*') || Peek('/'))) {
      const bool divide = Peek('/');
      ++pos_;
      ++tokens_;
      const std::uint8_t y = Factor();
      if (!divide) {
        v = Mul(v, y);
      } else if (y == 0) {
        divByZero_ = true;
      } else {
        v = Div(v, y);
      }
    }
    return v;
  }
  std::uint8_t Factor() {
    std::uint8_t v = Primary();
    while (ok_ && Peek('^')) {
      ++pos_;
      ++tokens_;
      v = Pow(v, Numeral());
    }
    return v;
  }
  std::uint8_t Primary() {
    if (Peek('(')) {
      ++pos_;
      ++tokens_;
      const std::uint8_t v = Expression();
      if (!Peek(')')) ok_ = false;
      ++pos_;
      ++tokens_;
      return v;
    }
    return static_cast<std::uint8_t>(Numeral());
  }
  int Numeral() {
    const std::size_t start = pos_;
    long value = 0;
    while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') {
      value = std::min(value * 10 + (text_[pos_++] - '0'), 1000L);
    }
    if (pos_ == start || value > 255) ok_ = false;
    ++tokens_;
    return static_cast<int>(value);
  }

  std::string text_;
  std::size_t pos_ = 0;
  int tokens_ = 0;
  bool ok_ = true;
  bool divByZero_ = false;
};
