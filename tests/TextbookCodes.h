// The codes layer's yardstick, written from the textbooks and the standards alone: GF(2^8)
// arithmetic over any polynomial, the generator from its roots, systematic encoding by LFSR
// division, CCSDS's published basis matrix, and blocks built the way the standards describe them
// (shortened, punctured, interleaved, in the dual basis). Nothing here calls the engine or the
// codes library's arithmetic: the codes library's TCodeParameters only names the code.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "CodeParameters.h"

namespace textbook {

class Field {
 public:
  explicit Field(unsigned polynomial) {
    unsigned x = 1;
    for (int i = 0; i < 255; ++i) {
      exp_[i] = static_cast<std::uint8_t>(x);
      log_[x] = i;
      x <<= 1;
      if (x & 0x100) x ^= polynomial;
    }
  }
  std::uint8_t Power(long e) const { return exp_[((e % 255) + 255) % 255]; }  // alpha^e
  std::uint8_t Mul(std::uint8_t a, std::uint8_t b) const {
    return a == 0 || b == 0 ? 0 : exp_[(log_[a] + log_[b]) % 255];
  }
  // Tr(z) = z + z^2 + z^4 + ... + z^128, 0 or 1.
  int Trace(std::uint8_t z) const {
    std::uint8_t sum = 0;
    for (int i = 0; i < 8; ++i, z = Mul(z, z))
      sum ^= z;
    return sum;
  }

 private:
  std::array<std::uint8_t, 255> exp_{};
  std::array<int, 256> log_{};
};

// g(x) = prod (x - alpha^(step (b + i))), i = 0..checkLen-1, highest power first (g[0] = 1).
inline std::vector<std::uint8_t> Generator(const Field& field, int step, int b, int checkLen) {
  std::vector<std::uint8_t> g{1};
  for (int i = 0; i < checkLen; ++i) {
    const std::uint8_t root = field.Power(static_cast<long>(step) * (b + i));
    g.push_back(0);
    for (std::size_t j = g.size() - 1; j >= 1; --j)
      g[j] ^= field.Mul(g[j - 1], root);
  }
  return g;
}

// The remainder of info(x) x^checkLen by g(x), highest power first: the check bytes as sent.
inline std::vector<std::uint8_t> CheckBytes(unsigned polynomial, int step, int b, int checkLen,
                                            std::span<const std::uint8_t> info) {
  const Field field(polynomial);
  const std::vector<std::uint8_t> g = Generator(field, step, b, checkLen);
  std::vector<std::uint8_t> reg(checkLen, 0);
  for (const std::uint8_t d : info) {
    const std::uint8_t feedback = d ^ reg[0];
    for (int j = 0; j + 1 < checkLen; ++j)
      reg[j] = reg[j + 1] ^ field.Mul(feedback, g[j + 1]);
    reg[checkLen - 1] = field.Mul(feedback, g[checkLen]);
  }
  return reg;
}

// CCSDS 131.0-B, the annex's T_alpha-l matrix: the dual byte is the XOR of the rows of the set
// bits of the conventional byte, the first row for its most significant bit.
inline constexpr std::array<std::uint8_t, 8> kCcsdsRows{0x8d, 0xef, 0xec, 0x86,
                                                        0xfa, 0x99, 0xaf, 0x7b};

inline std::uint8_t CcsdsToDual(std::uint8_t conventional) {
  std::uint8_t dual = 0;
  for (int i = 0; i < 8; ++i)
    if (conventional & (0x80 >> i)) dual ^= kCcsdsRows[i];
  return dual;
}

// The dual basis by its definition, bit 7 - k = Tr(z alpha^k): for the fields without a
// published matrix.
inline std::uint8_t TraceToDual(const Field& field, std::uint8_t z) {
  std::uint8_t dual = 0;
  for (int k = 0; k < 8; ++k)
    dual |= static_cast<std::uint8_t>(field.Trace(field.Mul(z, field.Power(k))) << (7 - k));
  return dual;
}

// Both directions of a code's basis as tables, the reverse one by search.
struct Basis {
  std::array<std::uint8_t, 256> toSent{};
  std::array<std::uint8_t, 256> fromSent{};
  explicit Basis(const km::codes::TCodeParameters& code) {
    const Field field(code.Polynomial);
    for (int z = 0; z < 256; ++z) {
      const auto byte = static_cast<std::uint8_t>(z);
      toSent[z] = !code.DualBasis            ? byte
                  : code.Polynomial == 0x187 ? CcsdsToDual(byte)
                                             : TraceToDual(field, byte);
      fromSent[toSent[z]] = byte;
    }
  }
};

// Codeword c of the block, in the polynomial basis: k information bytes and every check byte
// of the mother code, the punctured ones included.
inline std::vector<std::uint8_t> MotherCodeword(const km::codes::TCodeParameters& code,
                                                std::span<const std::uint8_t> info, int c) {
  const Basis basis(code);
  std::vector<std::uint8_t> word;
  for (int i = 0; i < code.K; ++i)
    word.push_back(basis.fromSent[info[i * code.Interleave + c]]);
  const std::vector<std::uint8_t> check =
      CheckBytes(code.Polynomial, code.RootStep, code.FirstRoot, code.CheckLen(), word);
  word.insert(word.end(), check.begin(), check.end());
  return word;
}

// The block as the standards send it: per codeword the information and the first n - k check
// bytes, in the code's basis, byte i of codeword c at i * I + c.
inline std::vector<std::uint8_t> EncodeBlock(const km::codes::TCodeParameters& code,
                                             std::span<const std::uint8_t> info) {
  const Basis basis(code);
  std::vector<std::uint8_t> block(code.BlockLen());
  for (int c = 0; c < code.Interleave; ++c) {
    const std::vector<std::uint8_t> word = MotherCodeword(code, info, c);
    for (int i = 0; i < code.N; ++i)
      block[i * code.Interleave + c] = basis.toSent[word[i]];
  }
  return block;
}

// One codeword's code by its field, its roots alpha^(Step (First + i)) for i < CheckLen, its
// length, and whether its bytes travel in the dual basis.
struct Code {
  unsigned Polynomial = 0x11D;
  int Step = 1;
  int First = 1;
  int CheckLen = 0;
  int N = 0;
  bool Dual = false;
};

// The code as the program describes it, its codewords interleaved to the depth given.
inline km::codes::TCodeParameters Description(const Code& code, int interleave = 1) {
  km::codes::TCodeParameters described;
  described.Polynomial = code.Polynomial;
  described.RootStep = code.Step;
  described.FirstRoot = code.First;
  described.N = code.N;
  described.K = code.N - code.CheckLen;
  described.DualBasis = code.Dual;
  described.Interleave = interleave;
  return described;
}

// The systematic codeword of info (N - CheckLen bytes): the information, then the check bytes.
inline std::vector<std::uint8_t> Codeword(const Code& code, std::span<const std::uint8_t> info) {
  return EncodeBlock(Description(code), info);
}

// Adds g'(x), the generator of the first CheckLen - 1 roots only, at the codeword's end: every
// syndrome but the last vanishes, so the shortest register that makes them is CheckLen long and
// no error locator of degree CheckLen / 2 or less exists.
inline std::vector<std::uint8_t> WithoutALocator(std::vector<std::uint8_t> frame,
                                                 const Code& code) {
  const std::vector<std::uint8_t> error =
      Generator(Field(code.Polynomial), code.Step, code.First, code.CheckLen - 1);
  const std::size_t start = frame.size() - error.size();
  for (std::size_t i = 0; i < error.size(); ++i)
    frame[start + i] ^= error[i];
  return frame;
}

}  // namespace textbook
