// The vector kernels for GFNI with AVX2: a product by a constant is one affine transformation of
// every byte, by the 8 x 8 bit matrix of that product. GFNI's own multiply instruction works over
// another field polynomial (0x11B); both fields have 256 elements, so a linear map carries one
// onto the other, and the product of two rows is that multiply between two such maps. Built with
// -mavx2 -mgfni and entered only where the processor has both.
#include <array>
#include <utility>

#include "VectorKernelBodies.h"
#include "VectorKernelTable.h"

namespace km::kernels {
namespace {

struct AffineProduct {
  // tables + 32c holds the matrix of the product by c.
  using Multiplier = __m256i;
  static Multiplier Of(const std::uint8_t* tables, std::uint8_t c) {
    long long matrix;
    __builtin_memcpy(&matrix, tables + 32 * c, sizeof matrix);
    return _mm256_set1_epi64x(matrix);
  }
  static __m256i Mul(const Multiplier& m, __m256i v) {
    return _mm256_gf2p8affine_epi64_epi8(v, m, 0);
  }
};

namespace bodies = vector_bodies;

// The field isomorphism, worked out once at compile time.
constexpr std::uint8_t MulOver(unsigned poly, std::uint8_t a, std::uint8_t b) {
  unsigned r = 0, x = a;
  for (int bit = 0; bit < 8; ++bit) {
    if (b & (1 << bit)) r ^= x;
    x <<= 1;
    if (x & 0x100) x ^= poly;
  }
  return static_cast<std::uint8_t>(r);
}

constexpr unsigned kCodecField = 0x11D;
constexpr unsigned kGfniField = 0x11B;

// The affine instruction's matrix of the linear map with f(1 << bit) = images[bit]: byte 7 - i
// selects the input bits whose images have bit i set.
constexpr long long MatrixOf(const std::uint8_t (&images)[8]) {
  unsigned long long m = 0;
  for (int i = 0; i < 8; ++i) {
    unsigned row = 0;
    for (int bit = 0; bit < 8; ++bit) {
      if (images[bit] & (1 << i)) row |= 1u << bit;
    }
    m |= static_cast<unsigned long long>(row) << (8 * (7 - i));
  }
  return static_cast<long long>(m);
}

// beta: a root of the codec's field polynomial x^8 + x^4 + x^3 + x^2 + 1 in GFNI's field. Then
// alpha^i -> beta^i is the isomorphism, linear over the bits.
constexpr std::uint8_t kBeta = [] {
  for (unsigned c = 2; c < 256; ++c) {
    std::uint8_t p[9] = {1};
    for (int k = 1; k <= 8; ++k)
      p[k] = MulOver(kGfniField, p[k - 1], static_cast<std::uint8_t>(c));
    if ((p[8] ^ p[4] ^ p[3] ^ p[2] ^ p[0]) == 0) return static_cast<std::uint8_t>(c);
  }
  return std::uint8_t{0};
}();

constexpr long long kToGfni = [] {
  std::uint8_t images[8] = {1};
  for (int k = 1; k < 8; ++k)
    images[k] = MulOver(kGfniField, images[k - 1], kBeta);
  return MatrixOf(images);
}();

constexpr long long kFromGfni = [] {
  // beta^j = 1 << k maps back to alpha^j.
  std::uint8_t images[8] = {};
  std::uint8_t beta = 1, alpha = 1;
  for (int j = 0; j < 255; ++j) {
    for (int k = 0; k < 8; ++k) {
      if (beta == (1 << k)) images[k] = alpha;
    }
    beta = MulOver(kGfniField, beta, kBeta);
    alpha = MulOver(kCodecField, alpha, 2);
  }
  return MatrixOf(images);
}();

constexpr long long kIdentity = 0x0102040810204080LL;

constexpr std::uint8_t ToGfniByte(std::uint8_t a) {
  std::uint8_t image = 0, power = 1;
  for (int k = 0; k < 8; ++k) {
    if (a & (1 << k)) image ^= power;
    power = MulOver(kGfniField, power, kBeta);
  }
  return image;
}

struct ByteTable {
  std::uint8_t at[256];
};

// The root search's points alpha^(-j), j = 0..255, in GFNI's field.
alignas(32) constexpr ByteTable kSearchPoints = [] {
  ByteTable t{};
  std::uint8_t inverseAlpha = 1;  // alpha^-1 = alpha^254
  for (int j = 0; j < 254; ++j)
    inverseAlpha = MulOver(kCodecField, inverseAlpha, 2);
  std::uint8_t point = 1;
  for (int j = 0; j < 256; ++j) {
    t.at[j] = ToGfniByte(point);
    point = MulOver(kCodecField, point, inverseAlpha);
  }
  return t;
}();

constexpr ByteTable kToGfniTable = [] {
  ByteTable t{};
  for (int a = 0; a < 256; ++a)
    t.at[a] = ToGfniByte(static_cast<std::uint8_t>(a));
  return t;
}();

inline __m256i ToGfni(__m256i v) {
  return _mm256_gf2p8affine_epi64_epi8(v, _mm256_set1_epi64x(kToGfni), 0);
}
inline __m256i FromGfni(__m256i v) {
  return _mm256_gf2p8affine_epi64_epi8(v, _mm256_set1_epi64x(kFromGfni), 0);
}
// 1 / v in every byte (0 stays 0), both in GFNI's field.
inline __m256i Inverse(__m256i v) {
  return _mm256_gf2p8affineinv_epi64_epi8(v, _mm256_set1_epi64x(kIdentity), 0);
}
inline __m256i Broadcast(std::uint8_t c) {
  return _mm256_set1_epi8(static_cast<char>(c));
}

// The XOR of the 32 bytes.
inline std::uint8_t Fold(__m256i v) {
  const __m128i half = _mm_xor_si128(_mm256_castsi256_si128(v), _mm256_extracti128_si256(v, 1));
  auto u = static_cast<std::uint64_t>(_mm_cvtsi128_si64(half)) ^
           static_cast<std::uint64_t>(_mm_extract_epi64(half, 1));
  u ^= u >> 32;
  u ^= u >> 16;
  u ^= u >> 8;
  return static_cast<std::uint8_t>(u);
}

// Lanes 0..last of a vector kept, the rest cleared (last < 32).
inline __m256i KeepUpTo(__m256i v, int last) {
  const __m256i lane = _mm256_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16,
                                        17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31);
  return _mm256_and_si256(v,
                          _mm256_cmpgt_epi8(Broadcast(static_cast<std::uint8_t>(last + 1)), lane));
}

// Berlekamp-Massey as the portable decoder runs it, with the rows in GFNI's field: the
// discrepancy is the product of the locator and the reversed syndromes folded with XOR, the
// updates are rows times a constant. Rows hold up to 256 coefficients.
int FindLocator(const std::uint8_t* syndromes, int check, std::uint8_t* locator, int* degree) {
  // Only the vectors a code of this check length reaches are cleared and converted, so that a
  // short code pays for its own length.
  const int rowVectors = check / 32 + 1;   // coefficients 0..check
  alignas(32) std::uint8_t reversed[512];  // reversed[check - k] = S_k
  alignas(32) std::uint8_t lambda[256];
  alignas(32) std::uint8_t previous[256];
  alignas(32) std::uint8_t correction[512];  // B0 from 256 on, zeros below for the shift
  const __m256i zero = _mm256_setzero_si256();
  for (int v = 0; v < rowVectors + 1; ++v)
    bodies::Store(reversed + 32 * v, zero);
  for (int k = 1; k <= check; ++k)
    reversed[check - k] = syndromes[k - 1];
  for (int v = 0; v < rowVectors; ++v) {
    bodies::Store(reversed + 32 * v, ToGfni(bodies::Load(reversed + 32 * v)));
    bodies::Store(lambda + 32 * v, zero);
    bodies::Store(correction + 256 - 32 * (v + 1), zero);
    bodies::Store(correction + 256 + 32 * v, zero);
  }
  lambda[0] = 1;  // the isomorphism keeps 1
  correction[256] = 1;
  int shift = 1;
  int L = 0;
  int m = -1;
  for (int r = 0; r < check; ++r) {
    // Lanes e = 0..L of the window hold S_(r+1-e).
    const std::uint8_t* window = reversed + check - 1 - r;
    __m256i sum = _mm256_setzero_si256();
    const int lastVector = L / 32;
    for (int v = 0; v < lastVector; ++v) {
      sum = _mm256_xor_si256(
          sum, _mm256_gf2p8mul_epi8(bodies::Load(lambda + 32 * v), bodies::Load(window + 32 * v)));
    }
    sum =
        _mm256_xor_si256(sum, KeepUpTo(_mm256_gf2p8mul_epi8(bodies::Load(lambda + 32 * lastVector),
                                                            bodies::Load(window + 32 * lastVector)),
                                       L % 32));
    const std::uint8_t d = Fold(sum);
    if (d == 0) {
      ++shift;
      continue;
    }
    const int vectors = (r + 1) / 32 + 1;  // no degree exceeds r + 1 within step r
    const bool lengthChanges = r - m > L;
    if (lengthChanges) {
      for (int v = 0; v < vectors; ++v)
        bodies::Store(previous + 32 * v, bodies::Load(lambda + 32 * v));
    }
    const __m256i byD = Broadcast(d);
    for (int v = 0; v < vectors; ++v) {
      const __m256i shifted = bodies::Load(correction + 256 + 32 * v - shift);
      bodies::Store(lambda + 32 * v, _mm256_xor_si256(bodies::Load(lambda + 32 * v),
                                                      _mm256_gf2p8mul_epi8(byD, shifted)));
    }
    if (lengthChanges) {
      const int newM = r - L;
      L = r - m;
      m = newM;
      const __m256i byInverse = Inverse(byD);
      for (int v = 0; v < vectors; ++v) {
        bodies::Store(correction + 256 + 32 * v,
                      _mm256_gf2p8mul_epi8(byInverse, bodies::Load(previous + 32 * v)));
      }
      shift = 0;
    }
    ++shift;
  }
  *degree = -1;
  for (int v = 0; v < 8; ++v) {
    const __m256i row = v < rowVectors ? FromGfni(bodies::Load(lambda + 32 * v)) : zero;
    bodies::Store(locator + 32 * v, row);
    const auto nonzero =
        ~static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(row, zero)));
    if (nonzero != 0) *degree = 32 * v + 31 - __builtin_clz(nonzero);
  }
  return L;
}

// Omega(x) = S(x) Lambda(x) mod x^L as rows times the constants Lambda_e, then Omega and Lambda'
// at every point at once by Horner's rule, and values[i] = Omega(x_i) / (Lambda'(x_i) scale[i]).
void ErrorValues(const std::uint8_t* syndromes, const std::uint8_t* locator, int L,
                 const std::uint8_t* derivative, const std::uint8_t* x, const std::uint8_t* scale,
                 int points, std::uint8_t* evaluator, std::uint8_t* values) {
  alignas(32) std::uint8_t shiftedS[512];  // S_(k+1) at 256 + k, zeros below
  alignas(32) std::uint8_t omega[256];
  alignas(32) std::uint8_t lambdaG[256], derivativeG[256];
  const int vectors = (L + 31) / 32;
  for (int v = 0; v < vectors; ++v) {
    bodies::Store(shiftedS + 256 - 32 * (v + 1), _mm256_setzero_si256());
    bodies::Store(shiftedS + 256 + 32 * v, _mm256_setzero_si256());
  }
  for (int k = 0; k < L; ++k)
    shiftedS[256 + k] = syndromes[k];
  for (int v = 0; v < vectors; ++v) {
    bodies::Store(shiftedS + 256 + 32 * v, ToGfni(bodies::Load(shiftedS + 256 + 32 * v)));
    bodies::Store(lambdaG + 32 * v, ToGfni(bodies::Load(locator + 32 * v)));
    bodies::Store(derivativeG + 32 * v, ToGfni(bodies::Load(derivative + 32 * v)));
  }
  for (int v = 0; v < vectors; ++v) {
    __m256i acc = _mm256_setzero_si256();
    for (int e = 0; e < L; ++e) {
      acc = _mm256_xor_si256(acc, _mm256_gf2p8mul_epi8(Broadcast(lambdaG[e]),
                                                       bodies::Load(shiftedS + 256 + 32 * v - e)));
    }
    if (v == vectors - 1) acc = KeepUpTo(acc, (L - 1) % 32);
    bodies::Store(omega + 32 * v, acc);
    bodies::Store(evaluator + 32 * v, FromGfni(acc));
  }
  for (int p = 0; p < points; p += 32) {
    const __m256i at = ToGfni(bodies::Load(x + p));
    __m256i num = _mm256_setzero_si256();
    __m256i den = _mm256_setzero_si256();
    for (int k = L - 1; k >= 0; --k) {
      num = _mm256_xor_si256(_mm256_gf2p8mul_epi8(num, at), Broadcast(omega[k]));
      den = _mm256_xor_si256(_mm256_gf2p8mul_epi8(den, at), Broadcast(derivativeG[k]));
    }
    den = _mm256_gf2p8mul_epi8(den, ToGfni(bodies::Load(scale + p)));
    bodies::Store(values + p, FromGfni(_mm256_gf2p8mul_epi8(num, Inverse(den))));
  }
}

// Lambda at the points of `Blocks` blocks of 32 by Horner's rule, every block its own chain:
// one row product and one XOR per coefficient and block.
template <int Blocks>
void EvaluateLocator(const std::uint8_t* coefficients, int degree, std::uint32_t* zeros) {
  __m256i x[Blocks], sum[Blocks];
  for (int b = 0; b < Blocks; ++b) {
    x[b] = bodies::Load(kSearchPoints.at + 32 * b);
    sum[b] = Broadcast(coefficients[degree]);
  }
  for (int k = degree - 1; k >= 0; --k) {
    const __m256i c = Broadcast(coefficients[k]);
    for (int b = 0; b < Blocks; ++b)
      sum[b] = _mm256_xor_si256(_mm256_gf2p8mul_epi8(sum[b], x[b]), c);
  }
  for (int b = 0; b < Blocks; ++b) {
    zeros[b] = static_cast<std::uint32_t>(
        _mm256_movemask_epi8(_mm256_cmpeq_epi8(sum[b], _mm256_setzero_si256())));
  }
}

template <int... Bs>
constexpr auto MakeEvaluators(std::integer_sequence<int, Bs...>) {
  using Fn = void (*)(const std::uint8_t*, int, std::uint32_t*);
  return std::array<Fn, sizeof...(Bs)>{&EvaluateLocator<Bs + 1>...};
}

int FindLocatorRoots(const std::uint8_t*, const std::uint8_t*, const std::uint8_t*,
                     const std::uint8_t* lambda, int degree, int points, std::uint8_t* positions) {
  static constexpr auto kEvaluators = MakeEvaluators(std::make_integer_sequence<int, 8>{});
  std::uint8_t coefficients[256];
  for (int k = 0; k <= degree; ++k)
    coefficients[k] = kToGfniTable.at[lambda[k]];
  const int blocks = (points + 31) / 32;
  std::uint32_t zeros[8];
  kEvaluators[blocks - 1](coefficients, degree, zeros);
  return bodies::CollectRoots(zeros, blocks, points, degree, positions);
}

}  // namespace

const VectorKernelTable kGfniKernels = {
    &bodies::Encode<AffineProduct>,
    &bodies::Syndromes<AffineProduct>,
    &bodies::AddErrorSyndromes<AffineProduct>,
    &FindLocatorRoots,
    &FindLocator,
    &ErrorValues,
};

}  // namespace km::kernels
