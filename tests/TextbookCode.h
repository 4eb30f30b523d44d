// Reed-Solomon codewords made the textbook way, for checking the program's codecs and dialogs
// without them: shift-and-add field arithmetic, the generator as the product of its roots, the
// check bytes by long division; CCSDS's dual basis by its published matrix.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace km::test {

inline std::uint8_t FieldMultiply(std::uint8_t a, std::uint8_t b, unsigned polynomial) {
  unsigned product = 0;
  unsigned shifted = a;
  for (unsigned bits = b; bits != 0; bits >>= 1) {
    if (bits & 1u) product ^= shifted;
    shifted <<= 1;
    if (shifted & 0x100u) shifted ^= polynomial;
  }
  return static_cast<std::uint8_t>(product);
}

inline std::uint8_t AlphaPower(long exponent, unsigned polynomial) {
  std::uint8_t value = 1;
  for (long i = 0; i < exponent % 255; ++i)
    value = FieldMultiply(value, 2, polynomial);
  return value;
}

// A code by its roots alpha^(Step (First + i)), i < CheckLen, and its length.
struct TTextbookCode {
  unsigned Polynomial = 0x11D;
  int Step = 1;
  int First = 1;
  int CheckLen = 0;
  int N = 0;
};

// prod_{i < roots} (x - alpha^(s (b + i))), ascending powers.
inline std::vector<std::uint8_t> TextbookGenerator(const TTextbookCode& code, int roots) {
  std::vector<std::uint8_t> generator{1};
  for (int i = 0; i < roots; ++i) {
    const std::uint8_t root =
        AlphaPower(static_cast<long>(code.Step) * (code.First + i), code.Polynomial);
    std::vector<std::uint8_t> next(generator.size() + 1, 0);
    for (std::size_t j = 0; j < generator.size(); ++j) {
      next[j + 1] ^= generator[j];
      next[j] ^= FieldMultiply(generator[j], root, code.Polynomial);
    }
    generator = next;
  }
  return generator;
}

// The systematic codeword of info (N - CheckLen bytes): frame byte p is the coefficient of
// x^(N-1-p), the information first, then the remainder of info(x) x^CheckLen by g(x).
inline std::vector<std::uint8_t> TextbookCodeword(const TTextbookCode& code,
                                                  std::span<const std::uint8_t> info) {
  const std::vector<std::uint8_t> generator = TextbookGenerator(code, code.CheckLen);
  std::vector<std::uint8_t> frame(info.begin(), info.end());
  std::vector<std::uint8_t> remainder(code.CheckLen, 0);  // ascending powers
  for (const std::uint8_t byte : info) {
    const std::uint8_t feedback = byte ^ remainder[code.CheckLen - 1];
    for (int j = code.CheckLen - 1; j > 0; --j)
      remainder[j] = remainder[j - 1] ^ FieldMultiply(feedback, generator[j], code.Polynomial);
    remainder[0] = FieldMultiply(feedback, generator[0], code.Polynomial);
  }
  for (int j = code.CheckLen - 1; j >= 0; --j)
    frame.push_back(remainder[j]);
  return frame;
}

// CCSDS 131.0-B's conventional-to-dual matrix: row i is added for bit i of the byte, MSB first.
inline std::uint8_t CcsdsDual(std::uint8_t conventional) {
  static constexpr std::uint8_t kTal[8] = {0x8d, 0xef, 0xec, 0x86, 0xfa, 0x99, 0xaf, 0x7b};
  std::uint8_t dual = 0;
  for (int i = 0; i < 8; ++i)
    if (conventional & (0x80 >> i)) dual ^= kTal[i];
  return dual;
}

}  // namespace km::test
