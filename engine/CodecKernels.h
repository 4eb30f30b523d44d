// The codec's hot loops as small free functions over plain arrays, so that a faster version of any
// one of them can replace it without touching the decoder's logic.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>

namespace km::kernels {

// a[0..n-1] = value in stores of fixed size, the last one ending at n (0 <= n <= 256): the
// library's fill strategy ends a fill of unknown length in a loop of single bytes, which costs more
// than the work on a short code's few coefficients.
inline void FillBytes(std::uint8_t* a, int n, std::uint8_t value) {
  if (n >= 32) {
    for (int i = 0; i < n - 32; i += 32)
      std::memset(a + i, value, 32);
    std::memset(a + n - 32, value, 32);
  } else if (n >= 8) {
    for (int i = 0; i < n - 8; i += 8)
      std::memset(a + i, value, 8);
    std::memset(a + n - 8, value, 8);
  } else if (n >= 4) {
    std::memset(a, value, 4);
    std::memset(a + n - 4, value, 4);
  } else if (n >= 2) {
    std::memset(a, value, 2);
    std::memset(a + n - 2, value, 2);
  } else if (n == 1) {
    a[0] = value;
  }
}

// to[0..n-1] = from[0..n-1] (0 <= n <= 256, the two apart) in moves of fixed size, for the same
// reason.
inline void CopyBytes(std::uint8_t* to, const std::uint8_t* from, int n) {
  if (n >= 32) {
    for (int i = 0; i < n - 32; i += 32)
      std::memcpy(to + i, from + i, 32);
    std::memcpy(to + n - 32, from + n - 32, 32);
  } else if (n >= 8) {
    for (int i = 0; i < n - 8; i += 8)
      std::memcpy(to + i, from + i, 8);
    std::memcpy(to + n - 8, from + n - 8, 8);
  } else if (n >= 4) {
    std::memcpy(to, from, 4);
    std::memcpy(to + n - 4, from + n - 4, 4);
  } else if (n >= 2) {
    std::memcpy(to, from, 2);
    std::memcpy(to + n - 2, from + n - 2, 2);
  } else if (n == 1) {
    to[0] = from[0];
  }
}

// The highest k <= top with a[k] != 0, or -1: a degree read byte by byte right after the stage
// that wrote those bytes, where wider loads would wait for the stores to drain.
inline int TopNonzero(const std::uint8_t* a, int top) {
  while (top >= 0 && a[top] == 0)
    --top;
  return top;
}

// True when some byte of a[0..count-1] is nonzero: eight bytes a test, since a clean frame's
// syndromes are all looked at.
inline bool AnyNonzero(const std::uint8_t* a, int count) {
  std::uint64_t bits = 0;
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, a + i, 8);
    bits |= word;
  }
  for (; i < count; ++i)
    bits |= a[i];
  return bits != 0;
}

// Clears a[0..written-1], the only bytes of `a` that can differ from 0, and records the extent
// the caller is about to write.
inline void ClearWritten(std::uint8_t* a, int& written, int willWrite) {
  FillBytes(a, written, 0);
  written = willWrite;
}

// Row a holds a * b for every b: one lookup per product.
using ProductTable = std::array<std::array<std::uint8_t, 256>, 256>;

// The remainder of a division by a monic g(x) of degree g, top cell first: reg[0] holds the
// coefficient of x^(g-1). Cells from g on are 0.
using Register = std::array<std::uint8_t, 256>;

// The division's shift register works on 64-bit words, cell i in bits 8(i mod 8).. of word i / 8.
inline constexpr int kRegisterWords = 32;
// feedback[fb] packs the cells fb * g_(g-1-i) for i < g (0 from g on): what a coefficient fb that
// falls out of the top cell adds to the register.
using FeedbackRows = std::array<std::array<std::uint64_t, kRegisterWords>, 256>;

// Packs feedback[fb] from the generator's coefficients g_0..g_(g-1) (g_g = 1 is implied).
void BuildFeedbackRows(const ProductTable& product, const std::uint8_t* generator, int g,
                       FeedbackRows& feedback);

void BuildProductTable(const std::array<std::uint8_t, 256>& powerTable,
                       const std::array<std::uint8_t, 256>& logTable, ProductTable& product);

// reg = M(x) x^g mod g(x), M(x) = info[0] x^(k-1) + ... + info[k-1]: the encoder's check bytes.
void RemainderOfShifted(const FeedbackRows& feedback, int g, const std::uint8_t* info, int k,
                        Register& reg);

// reg = r(x) mod g(x), r(x) = frame[0] x^(n-1) + ... + frame[n-1]: the received frame's remainder.
void RemainderOfFrame(const FeedbackRows& feedback, int g, const std::uint8_t* frame, int n,
                      Register& reg);

// s[j] = rem(points[j]) for j = 0..count-1, where rem is the register's polynomial of degree < g.
void EvaluateAtPoints(const ProductTable& product, const Register& reg, int g,
                      const std::uint8_t* points, int count, std::uint8_t* s);

// The positions j = 0..points-1 (points <= 255) with Lambda(alpha^-j) = 0, ascending, into
// positions; stops once `degree` of them are found, since Lambda has no more. Returns how many
// were found.
int FindLocatorRoots(const std::array<std::uint8_t, 256>& powerTable,
                     const std::array<std::uint8_t, 256>& logTable, const std::uint8_t* lambda,
                     int degree, int points, std::uint8_t* positions);

// The two below are inline: the short codes call them with a few coefficients.

// gamma[0..count] = (1 + x[0] z)(1 + x[1] z)...(1 + x[count-1] z) by ascending powers.
inline void ErasureLocator(const ProductTable& product, const std::uint8_t* x, int count,
                           std::uint8_t* gamma) {
  gamma[0] = 1;
  for (int i = 0; i < count; ++i) {
    // gamma(z) (1 + x z): each coefficient gains x times the one below it.
    const auto& byX = product[x[i]];
    gamma[i + 1] = byX[gamma[i]];
    for (int k = i; k >= 1; --k)
      gamma[k] ^= byX[gamma[k - 1]];
  }
}

// out[i] = sum over k of a[k] b[i-k] for i < count: a(z) b(z) mod z^count, a with lengthA
// coefficients and b with lengthB (those past them taken as 0).
inline void MultiplyTruncated(const ProductTable& product, const std::uint8_t* a, int lengthA,
                              const std::uint8_t* b, int lengthB, int count, std::uint8_t* out) {
  FillBytes(out, count, 0);
  for (int k = 0; k < lengthA && k < count; ++k) {
    const auto& byA = product[a[k]];
    const int top = lengthB < count - k ? lengthB : count - k;
    for (int i = 0; i < top; ++i)
      out[k + i] ^= byA[b[i]];
  }
}

}  // namespace km::kernels
