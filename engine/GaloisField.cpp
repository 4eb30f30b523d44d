// TGALOIS: table construction and the operations that can raise a field fault.
#include "GaloisField.h"

#include "EngineMessages.h"
#include "FaultNotifier.h"
#include "FieldPolynomials.h"

// Builds the power and logarithm tables of the field and does the arithmetic that needs more than
// a lookup. SetPolynomial admits only primitive polynomials before BuildTables overwrites
// anything, and a zero operand that has no result goes to RaiseFault before a fixed value is
// returned.
TGALOIS::TGALOIS() {
  SetPolynomial(km::kDefaultFieldPolynomial);
}

bool TGALOIS::SetPolynomial(unsigned polynomial) {
  if (!km::IsPrimitivePolynomial(polynomial)) return false;
  BuildTables(polynomial, 1);
  return true;
}

void TGALOIS::BuildTables(unsigned polynomial, int rootStep) {
  Polynomial = polynomial;
  // x^rootStep, reduced: the element whose powers the tables hold.
  unsigned step = 1;
  for (int i = 0; i < rootStep; ++i) {
    step <<= 1;
    if (step & 0x100) step ^= polynomial;
  }
  PowerTable[0] = 1;
  PowerTable[255] = 1;
  // A placeholder, since zero has no logarithm: Log, Mul and Div test for zero before they read
  // the table.
  LogTable[0] = 0;
  LogTable[1] = 0;
  // The element is primitive, so these 254 powers and 1 reach each nonzero byte once and no
  // logarithm keeps an old value.
  for (unsigned i = 1; i <= 254; ++i) {
    // The product of the previous power by x^rootStep, bit by bit.
    unsigned v = 0, a = PowerTable[i - 1];
    for (int bit = 0; bit < 8; ++bit) {
      if (step & (1u << bit)) v ^= a;
      a <<= 1;
      if (a & 0x100) a ^= polynomial;
    }
    PowerTable[i] = static_cast<std::uint8_t>(v);
    LogTable[v] = static_cast<std::uint8_t>(i);
  }
}

std::uint8_t TGALOIS::Log(std::uint8_t a) const {
  if (a == 0) {
    km::RaiseFault(km::messages::kFaultCaption, km::messages::kLogOfZero);
    return 255;
  }
  return LogTable[a];
}

std::uint8_t TGALOIS::Div(std::uint8_t a, std::uint8_t b) const {
  if (b == 0) {
    km::RaiseFault(km::messages::kFaultCaption, km::messages::kDivideByZero);
    return 0;
  }
  if (a == 0) return 0;
  // Adding 255 keeps the unsigned difference positive: logarithms 3 and 5 give 253, while 5 and 3
  // give 257, reduced to 2.
  unsigned diff = LogTable[a] + 255u - LogTable[b];  // 1..509
  if (diff >= 255) diff -= 255;
  return PowerTable[diff];
}

std::uint16_t TGALOIS::MulExp(std::uint8_t e1, std::uint8_t e2) {
  unsigned p = static_cast<unsigned>(e1) * e2;
  // For 254 * 254 = 64516 the fold gives 252 + 4 = 256, and the loop leaves 1.
  p = (p >> 8) + (p & 0xFF);  // 256 = 1 (mod 255)
  while (p >= 255)
    p -= 255;
  return static_cast<std::uint16_t>(p);
}

std::uint16_t TGALOIS::NegExp(std::uint8_t e) {
  unsigned v = 255u - e;
  // Only e = 0 gets here with 255, which becomes 0.
  while (v >= 255)
    v -= 255;
  return static_cast<std::uint16_t>(v);
}
