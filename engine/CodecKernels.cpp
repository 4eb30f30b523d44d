// Portable versions of the codec's hot loops: table lookups only, the division's register held
// in 64-bit words, and several independent chains at once where one chain would wait on itself.
#include "CodecKernels.h"

#include <utility>

namespace km::kernels {
namespace {

// How the input enters the register at each step.
enum class Feed {
  kShifted,  // encoder: the input byte joins the feedback, dividing M(x) x^g
  kFrame,    // remainder: the input byte enters the lowest cell, dividing r(x) itself
};

// One division with the register in W words, kept in locals so that each step's feedback depends
// only on the previous step's word 0. Word W is the always-zero cell block above the register.
template <int W, Feed kFeed>
void Divide(const FeedbackRows& feedback, int g, const std::uint8_t* input, int count,
            Register& out) {
  std::uint64_t r[W + 1] = {};
  const int lastShift = 8 * ((g - 1) % 8);  // the lowest cell, g - 1, lies in word W - 1
  for (int j = 0; j < count; ++j) {
    std::uint8_t fb = static_cast<std::uint8_t>(r[0]);
    if constexpr (kFeed == Feed::kShifted) fb ^= input[j];
    const std::uint64_t* row = feedback[fb].data();
    for (int w = 0; w < W; ++w)
      r[w] = ((r[w] >> 8) | (r[w + 1] << 56)) ^ row[w];
    if constexpr (kFeed == Feed::kFrame)
      r[W - 1] ^= static_cast<std::uint64_t>(input[j]) << lastShift;
  }
  out.fill(0);
  for (int i = 0; i < g; ++i)
    out[i] = static_cast<std::uint8_t>(r[i / 8] >> (8 * (i % 8)));
}

template <Feed kFeed, int... Ws>
constexpr auto MakeDividers(std::integer_sequence<int, Ws...>) {
  using Fn = void (*)(const FeedbackRows&, int, const std::uint8_t*, int, Register&);
  return std::array<Fn, sizeof...(Ws)>{&Divide<Ws + 1, kFeed>...};
}

// One divider per register width: dividers[w - 1] holds w words, enough for g <= 8w.
template <Feed kFeed>
constexpr auto kDividers = MakeDividers<kFeed>(std::make_integer_sequence<int, kRegisterWords>{});

int WordsFor(int g) {
  return (g + 7) / 8;
}

}  // namespace

void BuildProductTable(const std::array<std::uint8_t, 256>& powerTable,
                       const std::array<std::uint8_t, 256>& logTable, ProductTable& product) {
  product[0].fill(0);
  for (int a = 1; a < 256; ++a) {
    product[a][0] = 0;
    for (int b = 1; b < 256; ++b) {
      int sum = logTable[a] + logTable[b];
      if (sum >= 255) sum -= 255;
      product[a][b] = powerTable[sum];
    }
  }
}

void BuildFeedbackRows(const ProductTable& product, const std::uint8_t* generator, int g,
                       FeedbackRows& feedback) {
  for (int fb = 0; fb < 256; ++fb) {
    auto& row = feedback[fb];
    row.fill(0);
    for (int i = 0; i < g; ++i) {
      row[i / 8] |= static_cast<std::uint64_t>(product[fb][generator[g - 1 - i]]) << (8 * (i % 8));
    }
  }
}

void RemainderOfShifted(const FeedbackRows& feedback, int g, const std::uint8_t* info, int k,
                        Register& reg) {
  kDividers<Feed::kShifted>[WordsFor(g) - 1](feedback, g, info, k, reg);
}

void RemainderOfFrame(const FeedbackRows& feedback, int g, const std::uint8_t* frame, int n,
                      Register& reg) {
  kDividers<Feed::kFrame>[WordsFor(g) - 1](feedback, g, frame, n, reg);
}

void EvaluateAtPoints(const ProductTable& product, const Register& reg, int g,
                      const std::uint8_t* points, int count, std::uint8_t* s) {
  // Horner's rule for all points at once: the chains of the points are independent.
  for (int j = 0; j < count; ++j)
    s[j] = reg[0];
  for (int i = 1; i < g; ++i) {
    const std::uint8_t c = reg[i];
    for (int j = 0; j < count; ++j)
      s[j] = static_cast<std::uint8_t>(product[points[j]][s[j]] ^ c);
  }
}

int FindLocatorRoots(const std::array<std::uint8_t, 256>& powerTable,
                     const std::array<std::uint8_t, 256>& logTable, const std::uint8_t* lambda,
                     int degree, int points, std::uint8_t* positions) {
  // Term k at point j is Lambda_k alpha^(-jk): its exponent falls by k from one point to the
  // next. Only the nonzero coefficients have terms.
  std::array<std::uint16_t, 256> exponent;
  std::array<std::uint16_t, 256> step;
  int terms = 0;
  for (int k = 1; k <= degree; ++k) {
    if (lambda[k] == 0) continue;
    exponent[terms] = logTable[lambda[k]];
    step[terms] = static_cast<std::uint16_t>((255 - k % 255) % 255);
    ++terms;
  }
  int found = 0;
  for (int j = 0; j < points; ++j) {
    std::uint8_t sum = lambda[0];
    for (int t = 0; t < terms; ++t)
      sum ^= powerTable[exponent[t]];
    for (int t = 0; t < terms; ++t) {
      const int e = exponent[t] + step[t];
      exponent[t] = static_cast<std::uint16_t>(e >= 255 ? e - 255 : e);
    }
    if (sum == 0) {
      positions[found++] = static_cast<std::uint8_t>(j);
      if (found == degree) break;
    }
  }
  return found;
}

}  // namespace km::kernels
