// The kernels that multiply two rows byte by byte, written once over a vector policy `T` for the
// files that compile them with GFNI (32-byte rows with AVX2, Rows32 below; 64-byte rows with
// AVX-512).
//
// GFNI's multiply instruction works over the field polynomial 0x11B, the codec over its own (any
// primitive polynomial). The engine's GfniField carries one onto the other (VectorKernelTable.h):
// the kernels convert their rows once, work in GFNI's field and convert the results back, so every
// result is bit for bit the portable one.
//
// T provides, for `Vec` of `kLanes` bytes:
//   Load, Store, Zero, Xor, Mul (row product), Affine (by a bit matrix repeated across a vector
//   in memory) / AffineInverse (by a 64-bit bit matrix),
//   Broadcast(c), FoldBroadcast(v) (the XOR of all lanes in every lane), Low(v) (lane 0),
//   KeepUpTo(v, last) (lanes 0..last kept, any int), ZeroLanes(v) (bit l set where lane l is 0),
//   ShiftUp(v, below) (lane l takes lane l-1, lane 0 takes below's top lane: a product by x),
//   Select(flag, a, b).
#pragma once

#include <array>
#include <cstdint>
#include <utility>

#include "VectorKernelBodies.h"
#include "VectorKernelTable.h"

namespace km::kernels::gfni_rows {
namespace {

// The product by a constant c as one affine transformation of every byte, by the bit matrix of
// that product (tables + 32c holds it): the vector bodies' policy for the rows of one constant.
struct AffineProduct {
  using Multiplier = __m256i;
  static Multiplier Of(const std::uint8_t* tables, std::uint8_t c) {
    return vector_bodies::Load(tables + 32 * c);
  }
  static __m256i Mul(const Multiplier& m, __m256i v) {
    return _mm256_gf2p8affine_epi64_epi8(v, m, 0);
  }
};

constexpr long long kIdentity = 0x0102040810204080LL;

// 32-byte rows, for AVX2 with GFNI.
struct Rows32 {
  using Vec = __m256i;
  static constexpr int kLanes = 32;
  static constexpr std::uint64_t kAllLanes = 0xFFFFFFFFu;
  static Vec Load(const std::uint8_t* p) { return vector_bodies::Load(p); }
  static void Store(std::uint8_t* p, Vec v) { vector_bodies::Store(p, v); }
  static Vec Zero() { return _mm256_setzero_si256(); }
  static Vec Xor(Vec a, Vec b) { return _mm256_xor_si256(a, b); }
  static Vec Mul(Vec a, Vec b) { return _mm256_gf2p8mul_epi8(a, b); }
  // By the matrix held four times over at m.
  static Vec Affine(Vec v, const long long* m) {
    return _mm256_gf2p8affine_epi64_epi8(v, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(m)),
                                         0);
  }
  static Vec AffineInverse(Vec v, long long m) {
    return _mm256_gf2p8affineinv_epi64_epi8(v, _mm256_set1_epi64x(m), 0);
  }
  static Vec Broadcast(std::uint8_t c) { return _mm256_set1_epi8(static_cast<char>(c)); }
  static Vec FoldBroadcast(Vec v) {
    // Halves, then the rest within a lane.
    return FoldLanes(_mm256_xor_si256(v, _mm256_permute2x128_si256(v, v, 0x01)));
  }
  // Every byte of each 128-bit lane becomes the XOR of that lane's bytes: dwords, then the bytes of
  // a dword.
  static Vec FoldLanes(Vec t) {
    t = _mm256_xor_si256(t, _mm256_shuffle_epi32(t, 0x4E));
    t = _mm256_xor_si256(t, _mm256_shuffle_epi32(t, 0xB1));
    const Vec rotate2 = _mm256_setr_epi8(2, 3, 0, 1, 6, 7, 4, 5, 10, 11, 8, 9, 14, 15, 12, 13, 2, 3,
                                         0, 1, 6, 7, 4, 5, 10, 11, 8, 9, 14, 15, 12, 13);
    t = _mm256_xor_si256(t, _mm256_shuffle_epi8(t, rotate2));
    const Vec swap = _mm256_setr_epi8(1, 0, 3, 2, 5, 4, 7, 6, 9, 8, 11, 10, 13, 12, 15, 14, 1, 0, 3,
                                      2, 5, 4, 7, 6, 9, 8, 11, 10, 13, 12, 15, 14);
    return _mm256_xor_si256(t, _mm256_shuffle_epi8(t, swap));
  }
  static std::uint8_t Low(Vec v) {
    return static_cast<std::uint8_t>(_mm_cvtsi128_si32(_mm256_castsi256_si128(v)));
  }
  static Vec KeepUpTo(Vec v, int last) {
    const Vec lane = _mm256_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17,
                                      18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31);
    const int bound = last < -1 ? -1 : (last > 31 ? 31 : last);
    return _mm256_and_si256(
        v, _mm256_cmpgt_epi8(_mm256_set1_epi8(static_cast<char>(bound + 1)), lane));
  }
  static std::uint64_t ZeroLanes(Vec v) {
    return static_cast<std::uint32_t>(
        _mm256_movemask_epi8(_mm256_cmpeq_epi8(v, _mm256_setzero_si256())));
  }
  static Vec ShiftUp(Vec v, Vec below) {
    // Per 128-bit lane, (v : [below's high lane, v's low lane]) moved down 15 bytes.
    return _mm256_alignr_epi8(v, _mm256_permute2x128_si256(below, v, 0x21), 15);
  }
  static Vec Select(bool first, Vec a, Vec b) {
    return _mm256_blendv_epi8(b, a, _mm256_set1_epi8(static_cast<char>(first ? -1 : 0)));
  }
};

template <class T>
typename T::Vec ToGfni(typename T::Vec v, const GfniField* field) {
  return T::Affine(v, field->toGfni);
}
template <class T>
typename T::Vec FromGfni(typename T::Vec v, const GfniField* field) {
  return T::Affine(v, field->fromGfni);
}
// 1 / v in every lane (0 stays 0), in GFNI's field.
template <class T>
typename T::Vec Inverse(typename T::Vec v) {
  return T::AffineInverse(v, kIdentity);
}

// A locator row of 256 coefficients back in the codec's field, with its degree (-1 for 0).
template <class T>
int StoreLocator(const GfniField* field, const typename T::Vec* rows, int count,
                 std::uint8_t* locator) {
  int degree = -1;
  for (int v = 0; v < 256 / T::kLanes; ++v) {
    const auto row = v < count ? FromGfni<T>(rows[v], field) : T::Zero();
    T::Store(locator + T::kLanes * v, row);
    const std::uint64_t nonzero = ~T::ZeroLanes(row) & T::kAllLanes;
    if (nonzero != 0) degree = T::kLanes * v + 63 - __builtin_clzll(nonzero);
  }
  return degree;
}

// Berlekamp-Massey as the portable decoder runs it, for a check length whose locator rows fit in
// V vectors, kept in registers. The correction x^shift B0 is kept whole and moved up one lane a
// step; the choice between keeping it and taking the scaled locator is a blend, not a branch.
// The discrepancy of the next step is worked out from this step's rows before they change:
//   d' = (Lambda + d B) . W' = Lambda . W' + d (B . W'),
// where . is the product with the next reversed syndromes W' folded with XOR; and since x R . W''
// = R . W' for any row R, the correction's part of the step after needs no fold of its own:
//   B' . W'' = (B . W') when B is kept, (Lambda . W') / d when the scaled locator is taken.
// So the chain from one discrepancy to the next holds one fold instead of two and an inverse.
// No lane of Lambda above L is ever nonzero (a register of length L has a locator of degree at
// most L), so the products need no mask for the portable sum's bound e <= L.
template <class T, int V>
int FindLocatorInRegisters(const GfniField* field, const std::uint8_t* syndromes, int check,
                           std::uint8_t* locator, int* degree) {
  constexpr int N = T::kLanes;
  using Vec = typename T::Vec;
  // S_k at N + check - k, zeros around, so that the window of step r, lanes e = 0..r holding
  // S_(r+1-e), starts at N + check - 1 - r: the window past the last step and the V whole vectors
  // of the first one (check < V N) still lie inside.
  alignas(64) std::uint8_t reversed[(2 * V + 1) * N];
  for (int v = 0; v < 2 * V + 1; ++v)
    T::Store(reversed + N * v, T::Zero());
  for (int k = 1; k <= check; ++k)
    reversed[N + check - k] = syndromes[k - 1];
  for (int v = 1; v <= V; ++v)
    T::Store(reversed + N * v, ToGfni<T>(T::Load(reversed + N * v), field));
  const auto product = [&](const Vec* row, int r) {
    const std::uint8_t* window = reversed + N + check - 1 - r;
    Vec sum = T::Zero();
    for (int v = 0; v < V; ++v)
      sum = T::Xor(sum, T::Mul(row[v], T::Load(window + N * v)));
    return sum;
  };
  Vec lambda[V], correction[V];
  for (int v = 0; v < V; ++v)
    lambda[v] = correction[v] = T::Zero();
  lambda[0] = T::KeepUpTo(T::Broadcast(1), 0);  // the isomorphism keeps 1
  correction[0] = T::ShiftUp(lambda[0], T::Zero());
  int L = 0;
  int m = -1;
  Vec d = T::FoldBroadcast(product(lambda, 0));
  Vec aheadOfCorrection = T::FoldBroadcast(product(correction, 1));
  for (int r = 0; r < check; ++r) {
    const Vec ahead = T::FoldBroadcast(product(lambda, r + 1));
    const bool lengthChanges = T::Low(d) != 0 && r - m > L;
    const Vec byInverse = Inverse<T>(d);
    Vec chosen[V];
    for (int v = 0; v < V; ++v) {
      chosen[v] = T::Select(lengthChanges, T::Mul(byInverse, lambda[v]), correction[v]);
      lambda[v] = T::Xor(lambda[v], T::Mul(d, correction[v]));
    }
    for (int v = V - 1; v >= 0; --v)
      correction[v] = T::ShiftUp(chosen[v], v > 0 ? chosen[v - 1] : T::Zero());
    if (lengthChanges) {
      const int newM = r - L;
      L = r - m;
      m = newM;
    }
    const Vec next = T::Xor(ahead, T::Mul(d, aheadOfCorrection));
    aheadOfCorrection = T::Select(lengthChanges, T::Mul(byInverse, ahead), aheadOfCorrection);
    d = next;
  }
  *degree = StoreLocator<T>(field, lambda, V, locator);
  return L;
}

// The same for any check length, with rows of 256 coefficients in memory: the correction is kept
// as x^shift B0, B0 stored above a run of zeros so that a load `shift` bytes lower is the product.
template <class T>
int FindLocatorInMemory(const GfniField* field, const std::uint8_t* syndromes, int check,
                        std::uint8_t* locator, int* degree) {
  constexpr int N = T::kLanes;
  using Vec = typename T::Vec;
  // Only the vectors a code of this check length reaches are cleared and converted.
  const int rowVectors = check / N + 1;    // coefficients 0..check
  alignas(64) std::uint8_t reversed[512];  // reversed[check - k] = S_k
  alignas(64) std::uint8_t lambda[256];
  alignas(64) std::uint8_t previous[256];
  alignas(64) std::uint8_t correction[512];  // B0 from 256 on, zeros below for the shift
  for (int v = 0; v < rowVectors + 1; ++v)
    T::Store(reversed + N * v, T::Zero());
  for (int k = 1; k <= check; ++k)
    reversed[check - k] = syndromes[k - 1];
  for (int v = 0; v < rowVectors; ++v) {
    T::Store(reversed + N * v, ToGfni<T>(T::Load(reversed + N * v), field));
    T::Store(lambda + N * v, T::Zero());
    T::Store(correction + 256 - N * (v + 1), T::Zero());
    T::Store(correction + 256 + N * v, T::Zero());
  }
  lambda[0] = 1;
  correction[256] = 1;
  int shift = 1;
  int L = 0;
  int m = -1;
  for (int r = 0; r < check; ++r) {
    const std::uint8_t* window = reversed + check - 1 - r;
    Vec sum = T::Zero();
    for (int v = 0; v <= L / N; ++v) {
      sum = T::Xor(
          sum, T::KeepUpTo(T::Mul(T::Load(lambda + N * v), T::Load(window + N * v)), L - N * v));
    }
    const Vec d = T::FoldBroadcast(sum);
    if (T::Low(d) == 0) {
      ++shift;
      continue;
    }
    const int vectors = (r + 1) / N + 1;  // no degree exceeds r + 1 within step r
    const bool lengthChanges = r - m > L;
    if (lengthChanges) {
      for (int v = 0; v < vectors; ++v)
        T::Store(previous + N * v, T::Load(lambda + N * v));
    }
    for (int v = 0; v < vectors; ++v) {
      const Vec shifted = T::Load(correction + 256 + N * v - shift);
      T::Store(lambda + N * v, T::Xor(T::Load(lambda + N * v), T::Mul(d, shifted)));
    }
    if (lengthChanges) {
      const int newM = r - L;
      L = r - m;
      m = newM;
      const Vec byInverse = Inverse<T>(d);
      for (int v = 0; v < vectors; ++v)
        T::Store(correction + 256 + N * v, T::Mul(byInverse, T::Load(previous + N * v)));
      shift = 0;
    }
    ++shift;
  }
  Vec rows[256 / N];
  for (int v = 0; v < rowVectors; ++v)
    rows[v] = T::Load(lambda + N * v);
  *degree = StoreLocator<T>(field, rows, rowVectors, locator);
  return L;
}

template <class T>
int FindLocator(const GfniField* field, const std::uint8_t*, const std::uint8_t* syndromes,
                int check, std::uint8_t* locator, int* degree) {
  if (check < T::kLanes)
    return FindLocatorInRegisters<T, 1>(field, syndromes, check, locator, degree);
  if (check < 2 * T::kLanes) {
    return FindLocatorInRegisters<T, 2>(field, syndromes, check, locator, degree);
  }
  // Four rows of 64 bytes and their companions still fit in AVX-512's 32 registers.
  if (T::kLanes == 64)
    return FindLocatorInRegisters<T, 4>(field, syndromes, check, locator, degree);
  return FindLocatorInMemory<T>(field, syndromes, check, locator, degree);
}

// Omega(x) = S(x) Lambda(x) mod x^L as rows times the constants Lambda_e, then Omega and Lambda'
// at every point at once by Horner's rule, and values[i] = Omega(x_i) / (Lambda'(x_i) scale[i]).
template <class T>
void ErrorValues(const GfniField* field, const std::uint8_t*, const std::uint8_t* syndromes,
                 const std::uint8_t* locator, int L, const std::uint8_t* derivative,
                 const std::uint8_t* x, const std::uint8_t* scale, int points,
                 std::uint8_t* evaluator, std::uint8_t* values) {
  constexpr int N = T::kLanes;
  using Vec = typename T::Vec;
  alignas(64) std::uint8_t shiftedS[512];  // S_(k+1) at 256 + k, zeros below
  alignas(64) std::uint8_t omega[256];
  alignas(64) std::uint8_t lambda[256], lambdaPrime[256];
  const int vectors = (L + N - 1) / N;
  for (int v = 0; v < vectors; ++v) {
    T::Store(shiftedS + 256 - N * (v + 1), T::Zero());
    T::Store(shiftedS + 256 + N * v, T::Zero());
  }
  for (int k = 0; k < L; ++k)
    shiftedS[256 + k] = syndromes[k];
  for (int v = 0; v < vectors; ++v) {
    T::Store(shiftedS + 256 + N * v, ToGfni<T>(T::Load(shiftedS + 256 + N * v), field));
    T::Store(lambda + N * v, ToGfni<T>(T::Load(locator + N * v), field));
    T::Store(lambdaPrime + N * v, ToGfni<T>(T::Load(derivative + N * v), field));
  }
  for (int v = 0; v < vectors; ++v) {
    Vec acc = T::Zero();
    for (int e = 0; e < L; ++e)
      acc = T::Xor(acc, T::Mul(T::Broadcast(lambda[e]), T::Load(shiftedS + 256 + N * v - e)));
    acc = T::KeepUpTo(acc, L - 1 - N * v);
    T::Store(omega + N * v, acc);
    T::Store(evaluator + N * v, FromGfni<T>(acc, field));
  }
  for (int p = 0; p < points; p += N) {
    const Vec at = ToGfni<T>(T::Load(x + p), field);
    Vec num = T::Zero();
    Vec den = T::Zero();
    for (int k = L - 1; k >= 0; --k) {
      num = T::Xor(T::Mul(num, at), T::Broadcast(omega[k]));
      den = T::Xor(T::Mul(den, at), T::Broadcast(lambdaPrime[k]));
    }
    den = T::Mul(den, ToGfni<T>(T::Load(scale + p), field));
    T::Store(values + p, FromGfni<T>(T::Mul(num, Inverse<T>(den)), field));
  }
}

// Gamma(z) = prod (1 + x_i z) in V vectors of registers: each factor adds x_i times the row moved
// up one lane. The lanes above the degree stay 0.
template <class T, int V>
void ErasureLocatorInRegisters(const GfniField* field, const std::uint8_t* x, int count,
                               std::uint8_t* gamma) {
  using Vec = typename T::Vec;
  Vec row[V];
  for (int v = 0; v < V; ++v)
    row[v] = T::Zero();
  row[0] = T::KeepUpTo(T::Broadcast(1), 0);  // the isomorphism keeps 1
  for (int i = 0; i < count; ++i) {
    const Vec factor = T::Broadcast(field->toGfniBytes[x[i]]);
    Vec moved[V];
    for (int v = 0; v < V; ++v)
      moved[v] = T::ShiftUp(row[v], v > 0 ? row[v - 1] : T::Zero());
    for (int v = 0; v < V; ++v)
      row[v] = T::Xor(row[v], T::Mul(factor, moved[v]));
  }
  for (int v = 0; v < 256 / T::kLanes; ++v)
    T::Store(gamma + T::kLanes * v, v < V ? FromGfni<T>(row[v], field) : T::Zero());
}

template <class T>
void ErasureLocator(const GfniField* field, const std::uint8_t*, const std::uint8_t* x, int count,
                    std::uint8_t* gamma) {
  constexpr int N = T::kLanes;
  // count + 1 coefficients.
  if (count < N) return ErasureLocatorInRegisters<T, 1>(field, x, count, gamma);
  if (count < 2 * N) return ErasureLocatorInRegisters<T, 2>(field, x, count, gamma);
  if constexpr (N == 64) {
    return ErasureLocatorInRegisters<T, 4>(field, x, count, gamma);
  } else {
    if (count < 4 * N) return ErasureLocatorInRegisters<T, 4>(field, x, count, gamma);
    return ErasureLocatorInRegisters<T, 8>(field, x, count, gamma);
  }
}

// out = a(z) b(z) mod z^count as rows of b moved up k lanes times the constants a_k, summed in V
// vectors of registers; b sits above a run of zeros, so that a load k bytes lower is the move.
template <class T, int V>
void MultiplyInRegisters(const GfniField* field, const std::uint8_t* a, int lengthA,
                         const std::uint8_t* b, int lengthB, int count, std::uint8_t* out) {
  constexpr int N = T::kLanes;
  using Vec = typename T::Vec;
  alignas(64) std::uint8_t shifted[512];  // b_k at 256 + k, zeros below and above
  for (int v = 0; v < V; ++v) {
    T::Store(shifted + 256 - N * (v + 1), T::Zero());
    T::Store(shifted + 256 + N * v, T::Zero());
  }
  const int bLength = lengthB < count ? lengthB : count;
  for (int k = 0; k < bLength; ++k)
    shifted[256 + k] = b[k];
  for (int v = 0; v < V; ++v)
    T::Store(shifted + 256 + N * v, ToGfni<T>(T::Load(shifted + 256 + N * v), field));
  Vec acc[V];
  for (int v = 0; v < V; ++v)
    acc[v] = T::Zero();
  const int terms = lengthA < count ? lengthA : count;
  for (int k = 0; k < terms; ++k) {
    const Vec c = T::Broadcast(field->toGfniBytes[a[k]]);
    for (int v = 0; v < V; ++v)
      acc[v] = T::Xor(acc[v], T::Mul(c, T::Load(shifted + 256 + N * v - k)));
  }
  for (int v = 0; v < 256 / N; ++v) {
    T::Store(out + N * v,
             v < V ? FromGfni<T>(T::KeepUpTo(acc[v], count - 1 - N * v), field) : T::Zero());
  }
}

template <class T>
void Multiply(const GfniField* field, const std::uint8_t*, const std::uint8_t* a, int lengthA,
              const std::uint8_t* b, int lengthB, int count, std::uint8_t* out) {
  constexpr int N = T::kLanes;
  if (count <= N) return MultiplyInRegisters<T, 1>(field, a, lengthA, b, lengthB, count, out);
  if (count <= 2 * N) return MultiplyInRegisters<T, 2>(field, a, lengthA, b, lengthB, count, out);
  if constexpr (N == 64) {
    return MultiplyInRegisters<T, 4>(field, a, lengthA, b, lengthB, count, out);
  } else {
    if (count <= 4 * N) return MultiplyInRegisters<T, 4>(field, a, lengthA, b, lengthB, count, out);
    return MultiplyInRegisters<T, 8>(field, a, lengthA, b, lengthB, count, out);
  }
}

// Lambda at the points of `Blocks` blocks by Horner's rule, every block its own chain: one row
// product and one XOR per coefficient and block. points holds the field's search points.
template <class T, int Blocks>
void EvaluateLocator(const std::uint8_t* points, const std::uint8_t* coefficients, int degree,
                     std::uint64_t* zeros) {
  typename T::Vec x[Blocks], sum[Blocks];
  for (int b = 0; b < Blocks; ++b) {
    x[b] = T::Load(points + T::kLanes * b);
    sum[b] = T::Broadcast(coefficients[degree]);
  }
  for (int k = degree - 1; k >= 0; --k) {
    const auto c = T::Broadcast(coefficients[k]);
    for (int b = 0; b < Blocks; ++b)
      sum[b] = T::Xor(T::Mul(sum[b], x[b]), c);
  }
  for (int b = 0; b < Blocks; ++b)
    zeros[b] = T::ZeroLanes(sum[b]);
}

template <class T, int... Bs>
constexpr auto MakeEvaluators(std::integer_sequence<int, Bs...>) {
  using Fn = void (*)(const std::uint8_t*, const std::uint8_t*, int, std::uint64_t*);
  return std::array<Fn, sizeof...(Bs)>{&EvaluateLocator<T, Bs + 1>...};
}

template <class T>
int FindLocatorRoots(const GfniField* field, const std::uint8_t*, const std::uint8_t*,
                     const std::uint8_t*, const std::uint8_t* lambda, int degree, int points,
                     std::uint8_t* positions) {
  static constexpr auto kEvaluators =
      MakeEvaluators<T>(std::make_integer_sequence<int, 256 / T::kLanes>{});
  std::uint8_t coefficients[256];
  for (int k = 0; k <= degree; ++k)
    coefficients[k] = field->toGfniBytes[lambda[k]];
  const int blocks = (points + T::kLanes - 1) / T::kLanes;
  std::uint64_t zeros[256 / T::kLanes];
  kEvaluators[blocks - 1](field->searchPoints, coefficients, degree, zeros);
  return vector_bodies::CollectRoots(zeros, T::kLanes, blocks, points, degree, positions);
}

}  // namespace
}  // namespace km::kernels::gfni_rows
