// A Reed-Solomon code over GF(2^8) as the standards describe it: the field polynomial, the root
// step and first root of the generator, the lengths, the basis the bytes travel in, the check
// bytes left unsent and the interleaving depth. No Qt: the windows, the codec program and the
// runner all read codes through this.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "CodeTexts.h"

namespace km::codes {

inline constexpr unsigned kDefaultPolynomial = 0x11D;

struct TCodeParameters {
  unsigned Polynomial = kDefaultPolynomial;  // x^8 + ..., bit 8 set, primitive
  int RootStep = 1;                          // "prim" s: the roots are beta^b.. with beta = alpha^s
  int FirstRoot = 1;                         // "fcr" b, 0..254
  // Bytes per codeword as sent and information bytes; n - k check bytes are sent. The mother
  // code has n - k + Punctured check bytes, n + Punctured <= 255 (shorter: virtual fill).
  int N = 255;
  int K = 223;
  // Check bytes of the mother code that are computed but not sent: the last ones of the check
  // block. The decoder gets them back as erasures.
  int Punctured = 0;
  // Bytes in Berlekamp's dual basis at the frame's edges (CCSDS) instead of the polynomial basis.
  bool DualBasis = false;
  // Codewords per block, sent symbol by symbol: byte i of codeword c is block byte i * I + c.
  int Interleave = 1;

  int CheckLen() const { return N - K + Punctured; }  // the mother code's 2t
  int SentCheckLen() const { return N - K; }
  int BlockLen() const { return N * Interleave; }
  int BlockInfoLen() const { return K * Interleave; }
  bool operator==(const TCodeParameters&) const = default;
};

// The interleaving depths a block may have.
bool IsInterleaveDepth(int depth);  // 1..8 and 16

// What makes a code unusable: a text of CodeTexts.h and the values for its %1 and %2 (a
// polynomial in hex without its 0x, every other value in decimal). A window translates
// Text.Russian and fills in the arguments; a command line prints EnglishText.
struct TCodeProblem {
  texts::TCodeText Text;
  std::vector<std::string> Arguments;
  bool operator==(const TCodeProblem& other) const {
    return Text.Russian == other.Text.Russian && Arguments == other.Arguments;
  }
};

// The first problem of the code, checked in the order of its fields; none when it is usable.
std::optional<TCodeProblem> CheckCode(const TCodeParameters& code);
std::string RussianText(const TCodeProblem& problem);
std::string EnglishText(const TCodeProblem& problem);

// Empty when the code is usable, otherwise one line in Russian naming what is wrong (a
// polynomial that is not primitive is named in hex, a root step sharing a factor with 255 by its
// value): RussianText of CheckCode.
std::string ValidateCode(const TCodeParameters& code);

// One line such as "RS(255,223) 0x187 s=11 b=112 dual I=5" for titles and logs; a punctured
// code adds "punctured=P" before the basis.
std::string DescribeCode(const TCodeParameters& code);

}  // namespace km::codes
