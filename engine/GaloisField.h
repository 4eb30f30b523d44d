// TGALOIS: arithmetic in GF(2^8) modulo a primitive polynomial (0x11D, x^8 + x^4 + x^3 + x^2 + 1,
// unless set otherwise) with alpha = x = 2, through a power table and a logarithm table that every
// object builds for itself.
#pragma once

#include <cstdint>

#include "EngineTypes.h"

class TGALOIS {
 public:
  TGALOIS();

  // Rebuilds the tables over `polynomial` (alpha = x). False, with nothing changed, unless it is
  // one of the primitive polynomials of FieldPolynomials.h.
  bool SetPolynomial(unsigned polynomial);
  unsigned GetPolynomial() const { return Polynomial; }

  void GetPowerTable(TFieldTable& out) const { out = PowerTable; }
  void GetLogTable(TFieldTable& out) const { out = LogTable; }

  // alpha^e; e = 255 gives 1 like e = 0.
  std::uint8_t Exp(std::uint8_t e) const { return PowerTable[e]; }
  // The logarithm of a nonzero a. For a = 0 the log-of-zero fault is raised and 255 returned.
  std::uint8_t Log(std::uint8_t a) const;
  static std::uint8_t Add(std::uint8_t a, std::uint8_t b) {
    return static_cast<std::uint8_t>(a ^ b);
  }
  std::uint8_t Mul(std::uint8_t a, std::uint8_t b) const {
    if (a == 0 || b == 0) return 0;
    unsigned sum = LogTable[a] + LogTable[b];  // 0..508: one subtraction reduces it
    if (sum >= 255) sum -= 255;
    return PowerTable[sum];
  }
  // a / b. For b = 0 the divide-by-zero fault is raised and 0 returned, whatever a is.
  std::uint8_t Div(std::uint8_t a, std::uint8_t b) const;
  std::uint8_t Inv(std::uint8_t a) const { return Div(1, a); }
  // Exponent arithmetic modulo 255 (an exponent of 255 stands for the same element as 0).
  static std::uint16_t MulExp(std::uint8_t e1, std::uint8_t e2);
  static std::uint16_t NegExp(std::uint8_t e);

 protected:
  // The tables over `polynomial` (primitive) with the powers of alpha^rootStep (a root step) in
  // place of alpha's: Exp, Log and the tables then speak of that element, Mul and Div are
  // unchanged.
  void BuildTables(unsigned polynomial, int rootStep);

  unsigned Polynomial = 0x11D;
  TFieldTable PowerTable;  // alpha^i for i = 0..254; entry 255 is 1
  TFieldTable LogTable;    // log of each nonzero element; entries 0 and 1 are 0
};
