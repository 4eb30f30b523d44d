// The vector kernels for AVX2: a product by a constant is two byte shuffles, one per nibble:
//   c * v = c * (v & 15) ^ c * (v & 240).
// AVX2 has no product of two rows, so the kernels that need one are written around products by
// scalars (the locator's discrepancies, the polynomials' coefficients) wherever the algorithm
// allows, and the few products of two rows that remain take one row as a fixed multiplier
// (LaneMultiplier). Everything stays in the codec's field: `tables` holds its nibble tables.
// Built with -mavx2 and entered only where the processor has it.
#include <cstring>

#include "VectorKernelBodies.h"
#include "VectorKernelTable.h"

namespace km::kernels {
namespace {

struct NibbleShuffle {
  // tables + 32c holds c * n for n = 0..15, then c * (n << 4).
  struct Multiplier {
    __m256i low, high;
  };
  static Multiplier Of(const std::uint8_t* tables, std::uint8_t c) {
    const auto* t = reinterpret_cast<const __m128i*>(tables + 32 * c);
    return {_mm256_broadcastsi128_si256(_mm_loadu_si128(t)),
            _mm256_broadcastsi128_si256(_mm_loadu_si128(t + 1))};
  }
  static __m256i Mul(const Multiplier& m, __m256i v) {
    const __m256i mask = _mm256_set1_epi8(0x0F);
    const __m256i low = _mm256_shuffle_epi8(m.low, _mm256_and_si256(v, mask));
    const __m256i high =
        _mm256_shuffle_epi8(m.high, _mm256_and_si256(_mm256_srli_epi16(v, 4), mask));
    return _mm256_xor_si256(low, high);
  }
};

namespace bodies = vector_bodies;
using Nibbles = NibbleShuffle;
using bodies::Load;
using bodies::Store;

std::uint8_t ScalarMul(const std::uint8_t* tables, std::uint8_t a, std::uint8_t b) {
  return static_cast<std::uint8_t>(tables[32 * a + (b & 15)] ^ tables[32 * a + 16 + (b >> 4)]);
}

// The rows of the row kernels (check bytes, syndromes) as the shuffles read them: each 16 lanes
// of a row become one vector, their low nibbles in its lower half and their high nibbles in its
// upper half, so that one shuffle by a constant's 32 bytes of tables gives both halves of the
// product, summed once at the end. A row of `width` bytes (a multiple of 16) takes 2 * width, so
// rows wider than half the room stay as built (a multiple of 32) and take the two-shuffle product.
constexpr int kSplitWidthUpTo = kMaxVectorWidth / 2;

int RowWidth(int check) {
  return check <= kSplitWidthUpTo ? (check + 15) & ~15 : (check + 31) & ~31;
}

void SplitRows(const GfniField*, std::uint8_t* rows, int bytes) {
  const int width = bytes / 255;
  if (width > kSplitWidthUpTo) return;
  const __m128i mask = _mm_set1_epi8(0x0F);
  // Row p moves up to 2 * width * p; from the last row down nothing unread is overwritten.
  for (int p = 254; p >= 0; --p) {
    alignas(32) std::uint8_t row[kSplitWidthUpTo];
    std::memcpy(row, rows + width * p, width);
    for (int group = 0; group < width / 16; ++group) {
      const __m128i lanes = _mm_load_si128(reinterpret_cast<const __m128i*>(row + 16 * group));
      const __m128i low = _mm_and_si128(lanes, mask);
      const __m128i high = _mm_and_si128(_mm_srli_epi16(lanes, 4), mask);
      Store(rows + 2 * width * p + 32 * group, _mm256_setr_m128i(low, high));
    }
  }
}

// out = init ^ sum over i of scalars[i] * row(rowOf(i)), split rows of G groups of 16 lanes.
template <int G, class RowOf>
void MulAccumulateSplit(const std::uint8_t* tables, const std::uint8_t* rows,
                        const std::uint8_t* scalars, int count, RowOf rowOf,
                        const std::uint8_t* init, std::uint8_t* out) {
  // Four rows a round, their products summed as a tree: the loop's own instructions weigh as
  // much as the products, and one sum a round keeps the chain short.
  __m256i acc[G];
  for (int g = 0; g < G; ++g)
    acc[g] = _mm256_setzero_si256();
  const auto tableOf = [&](int i) { return Load(tables + 32 * std::size_t{scalars[i]}); };
  const auto rowAt = [&](int i) { return rows + static_cast<std::size_t>(rowOf(i)) * (32 * G); };
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    const __m256i t0 = tableOf(i), t1 = tableOf(i + 1), t2 = tableOf(i + 2), t3 = tableOf(i + 3);
    const std::uint8_t *r0 = rowAt(i), *r1 = rowAt(i + 1), *r2 = rowAt(i + 2), *r3 = rowAt(i + 3);
    for (int g = 0; g < G; ++g) {
      const __m256i p01 = _mm256_xor_si256(_mm256_shuffle_epi8(t0, Load(r0 + 32 * g)),
                                           _mm256_shuffle_epi8(t1, Load(r1 + 32 * g)));
      const __m256i p23 = _mm256_xor_si256(_mm256_shuffle_epi8(t2, Load(r2 + 32 * g)),
                                           _mm256_shuffle_epi8(t3, Load(r3 + 32 * g)));
      acc[g] = _mm256_xor_si256(acc[g], _mm256_xor_si256(p01, p23));
    }
  }
  for (; i < count; ++i) {
    const __m256i t = tableOf(i);
    const std::uint8_t* r = rowAt(i);
    for (int g = 0; g < G; ++g)
      acc[g] = _mm256_xor_si256(acc[g], _mm256_shuffle_epi8(t, Load(r + 32 * g)));
  }
  for (int g = 0; g < G; ++g) {
    __m128i sum =
        _mm_xor_si128(_mm256_castsi256_si128(acc[g]), _mm256_extracti128_si256(acc[g], 1));
    if (init) sum = _mm_xor_si128(sum, _mm_loadu_si128(reinterpret_cast<const __m128i*>(init) + g));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out) + g, sum);
  }
}

template <class RowOf>
void MulAccumulateRows(const std::uint8_t* tables, const std::uint8_t* rows, int width,
                       const std::uint8_t* scalars, int count, RowOf rowOf,
                       const std::uint8_t* init, std::uint8_t* out) {
  switch (width / 16) {
    case 1:
      return MulAccumulateSplit<1>(tables, rows, scalars, count, rowOf, init, out);
    case 2:
      return MulAccumulateSplit<2>(tables, rows, scalars, count, rowOf, init, out);
    case 3:
      return MulAccumulateSplit<3>(tables, rows, scalars, count, rowOf, init, out);
    case 4:
      return MulAccumulateSplit<4>(tables, rows, scalars, count, rowOf, init, out);
    case 5:
      return MulAccumulateSplit<5>(tables, rows, scalars, count, rowOf, init, out);
    case 6:
      return MulAccumulateSplit<6>(tables, rows, scalars, count, rowOf, init, out);
    case 7:
      return MulAccumulateSplit<7>(tables, rows, scalars, count, rowOf, init, out);
    case 8:
      return MulAccumulateSplit<8>(tables, rows, scalars, count, rowOf, init, out);
    default:
      return bodies::MulAccumulateWide<NibbleShuffle>(tables, rows, width, scalars, count, rowOf,
                                                      init, out);
  }
}

void Encode(const GfniField*, const std::uint8_t* tables, const std::uint8_t* parityRows, int width,
            int g, const std::uint8_t* info, int k, std::uint8_t* check) {
  // Information byte i is the coefficient of x^(k-1-i) in M(x), so of x^(g+k-1-i) in M(x) x^g.
  MulAccumulateRows(
      tables, parityRows, width, info, k, [=](int i) { return g + k - 1 - i; }, nullptr, check);
}

void Syndromes(const GfniField*, const std::uint8_t* tables, const std::uint8_t* columns, int width,
               const std::uint8_t* frame, int n, std::uint8_t* s) {
  MulAccumulateRows(
      tables, columns, width, frame, n, [=](int i) { return n - 1 - i; }, nullptr, s);
}

void AddErrorSyndromes(const GfniField*, const std::uint8_t* tables, const std::uint8_t* columns,
                       int width, const std::uint8_t* positions, const std::uint8_t* values,
                       int count, std::uint8_t* s) {
  MulAccumulateRows(
      tables, columns, width, values, count,
      [positions](int i) { return static_cast<int>(positions[i]); }, s, s);
}

// Lane l takes lane l - 1, lane 0 below's top lane: a product by z of a row held in vectors.
__m256i ShiftUp(__m256i v, __m256i below) {
  return _mm256_alignr_epi8(v, _mm256_permute2x128_si256(below, v, 0x21), 15);
}

// Lane l takes lane l + 1, the top lane above's lane 0: a division by z that drops lane 0.
__m256i ShiftDown(__m256i v, __m256i above) {
  return _mm256_alignr_epi8(_mm256_permute2x128_si256(v, above, 0x21), v, 1);
}

__m256i One() {
  return _mm256_set_epi64x(0, 0, 0, 1);
}

// Lanes 0..last kept, the others cleared (any last).
__m256i KeepUpTo(__m256i v, int last) {
  const __m256i lane = _mm256_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16,
                                        17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31);
  const int bound = last < -1 ? -1 : (last > 31 ? 31 : last);
  return _mm256_and_si256(v,
                          _mm256_cmpgt_epi8(_mm256_set1_epi8(static_cast<char>(bound + 1)), lane));
}

// A row of up to 256 coefficients stored whole, zeros past its V vectors; returns its degree
// (-1 for 0).
template <int V>
int StoreRow(const __m256i* row, std::uint8_t* out) {
  int degree = -1;
  for (int v = 0; v < 8; ++v) {
    const __m256i r = v < V ? row[v] : _mm256_setzero_si256();
    Store(out + 32 * v, r);
    const auto nonzero = ~static_cast<std::uint32_t>(
        _mm256_movemask_epi8(_mm256_cmpeq_epi8(r, _mm256_setzero_si256())));
    if (nonzero != 0) degree = 32 * v + 31 - __builtin_clz(nonzero);
  }
  return degree;
}

// Berlekamp-Massey as the portable decoder runs it, its discrepancies read instead of summed. Next
// to the locator Lambda and the correction B (x^shift B0 / b, moved up one lane a step) it keeps
// their products with the syndromes, Delta = Lambda S and Theta = B S, which the same scalar
// updates carry along:
//   Lambda' = Lambda + d B      Delta' = Delta + d Theta
//   B' = z (Lambda / d or B)    Theta' = z (Delta / d or Theta)
// The discrepancy of step r is Delta's coefficient r. Delta is kept divided by z^r (lane l holds
// coefficient r + l), so that its next discrepancy is lane 1 of Delta + d Theta and Theta is never
// moved. Every product is by the scalar d or 1 / d: two shuffles a vector. The step's chain is
// the byte read, the tables' load and one product. V vectors hold check + 1 coefficients.
template <int V>
int FindLocatorInRegisters(const GfniField* field, const std::uint8_t* tables,
                           const std::uint8_t* syndromes, int check, std::uint8_t* locator,
                           int* degree) {
  alignas(32) std::uint8_t shifted[32 * V + 32];  // 0, S_1..S_check, zeros
  for (int v = 0; v <= V; ++v)
    Store(shifted + 32 * v, _mm256_setzero_si256());
  for (int k = 1; k <= check; ++k)
    shifted[k] = syndromes[k - 1];
  __m256i lambda[V], correction[V], delta[V], theta[V];
  for (int v = 0; v < V; ++v) {
    lambda[v] = correction[v] = _mm256_setzero_si256();
    delta[v] = Load(shifted + 1 + 32 * v);  // S(z) = S_1 + S_2 z + ...
    theta[v] = Load(shifted + 32 * v);      // z S(z), B being z at the start
  }
  lambda[0] = One();
  correction[0] = _mm256_slli_si256(One(), 1);
  int L = 0;
  int m = -1;
  std::uint8_t d = syndromes[0];
  for (int r = 0; r < check; ++r) {
    const bool lengthChanges = d != 0 && r - m > L;
    const auto byD = Nibbles::Of(tables, d);
    const auto byInverse = Nibbles::Of(tables, field->inverses[d]);
    const __m256i take = _mm256_set1_epi8(static_cast<char>(lengthChanges ? -1 : 0));
    __m256i chosen[V];
    for (int v = 0; v < V; ++v) {
      const __m256i nextDelta = _mm256_xor_si256(delta[v], Nibbles::Mul(byD, theta[v]));
      theta[v] = _mm256_blendv_epi8(theta[v], Nibbles::Mul(byInverse, delta[v]), take);
      delta[v] = nextDelta;
      chosen[v] = _mm256_blendv_epi8(correction[v], Nibbles::Mul(byInverse, lambda[v]), take);
      lambda[v] = _mm256_xor_si256(lambda[v], Nibbles::Mul(byD, correction[v]));
    }
    d = static_cast<std::uint8_t>(_mm_extract_epi8(_mm256_castsi256_si128(delta[0]), 1));
    for (int v = 0; v < V; ++v)
      delta[v] = ShiftDown(delta[v], v + 1 < V ? delta[v + 1] : _mm256_setzero_si256());
    for (int v = V - 1; v >= 0; --v)
      correction[v] = ShiftUp(chosen[v], v > 0 ? chosen[v - 1] : _mm256_setzero_si256());
    if (lengthChanges) {
      const int newM = r - L;
      L = r - m;
      m = newM;
    }
  }
  *degree = StoreRow<V>(lambda, locator);
  return L;
}

int FindLocator(const GfniField* field, const std::uint8_t* tables, const std::uint8_t* syndromes,
                int check, std::uint8_t* locator, int* degree) {
  if (check < 32)
    return FindLocatorInRegisters<1>(field, tables, syndromes, check, locator, degree);
  if (check < 64)
    return FindLocatorInRegisters<2>(field, tables, syndromes, check, locator, degree);
  if (check < 128)
    return FindLocatorInRegisters<4>(field, tables, syndromes, check, locator, degree);
  return FindLocatorInRegisters<8>(field, tables, syndromes, check, locator, degree);
}

// The product by a row fixed for many products, lane by lane: its multiples by z^b, b = 0..7, are
// made once, and a product takes those of the other row's set bits.
struct LaneMultiplier {
  __m256i powers[8];
  LaneMultiplier(const std::uint8_t* tables, __m256i by) {
    // z * v is v shifted up a bit, reduced by the polynomial's low byte (z * 0x80) where v's top
    // bit was set.
    const __m256i reduction = _mm256_set1_epi8(static_cast<char>(tables[32 * 2 + 16 + 8]));
    powers[0] = by;
    for (int b = 1; b < 8; ++b) {
      const __m256i top = _mm256_cmpgt_epi8(_mm256_setzero_si256(), powers[b - 1]);
      powers[b] = _mm256_xor_si256(_mm256_add_epi8(powers[b - 1], powers[b - 1]),
                                   _mm256_and_si256(top, reduction));
    }
  }
  __m256i Mul(__m256i v) const {
    // Bit b of every byte moved to its top bit picks that byte's lane of powers[b]; the eight
    // terms summed as a tree written out, since a product often lies on a chain and a loop over
    // an array of terms goes through memory.
    const auto term = [&](int b) {
      return _mm256_blendv_epi8(_mm256_setzero_si256(), powers[b], _mm256_slli_epi16(v, 7 - b));
    };
    const __m256i top = _mm256_blendv_epi8(_mm256_setzero_si256(), powers[7], v);
    return _mm256_xor_si256(
        _mm256_xor_si256(_mm256_xor_si256(term(0), term(1)), _mm256_xor_si256(term(2), term(3))),
        _mm256_xor_si256(_mm256_xor_si256(term(4), term(5)), _mm256_xor_si256(term(6), top)));
  }
};

// Omega(x) = S(x) Lambda(x) mod x^L as rows of S moved up e lanes times the scalars Lambda_e; then
// Omega and Lambda' at the points by Horner's rule, Lambda' in x^2 (its odd coefficients vanish),
// the points fixed multipliers; the quotients byte by byte.
void ErrorValues(const GfniField* field, const std::uint8_t* tables, const std::uint8_t* syndromes,
                 const std::uint8_t* locator, int L, const std::uint8_t* derivative,
                 const std::uint8_t* x, const std::uint8_t* scale, int points,
                 std::uint8_t* evaluator, std::uint8_t* values) {
  alignas(32) std::uint8_t shiftedS[512];  // S_(k+1) at 256 + k, zeros below
  const int vectors = (L + 31) / 32;
  for (int v = 0; v < vectors; ++v) {
    Store(shiftedS + 256 - 32 * (v + 1), _mm256_setzero_si256());
    Store(shiftedS + 256 + 32 * v, _mm256_setzero_si256());
  }
  for (int k = 0; k < L; ++k)
    shiftedS[256 + k] = syndromes[k];
  __m256i omega[8];
  for (int v = 0; v < vectors; ++v)
    omega[v] = _mm256_setzero_si256();
  for (int e = 0; e < L; ++e) {
    const auto byLambda = Nibbles::Of(tables, locator[e]);
    for (int v = 0; v < vectors; ++v) {
      omega[v] =
          _mm256_xor_si256(omega[v], Nibbles::Mul(byLambda, Load(shiftedS + 256 + 32 * v - e)));
    }
  }
  for (int v = 0; v < vectors; ++v)
    Store(evaluator + 32 * v, KeepUpTo(omega[v], L - 1 - 32 * v));
  alignas(32) std::uint8_t num[32], den[32];
  for (int p = 0; p < points; p += 32) {
    const LaneMultiplier at(tables, Load(x + p));
    const LaneMultiplier atSquared(tables, at.Mul(Load(x + p)));
    __m256i n = _mm256_setzero_si256();
    for (int k = L - 1; k >= 0; --k)
      n = _mm256_xor_si256(at.Mul(n), _mm256_set1_epi8(static_cast<char>(evaluator[k])));
    __m256i dv = _mm256_setzero_si256();
    for (int k = (L - 1) & ~1; k >= 0; k -= 2)
      dv = _mm256_xor_si256(atSquared.Mul(dv), _mm256_set1_epi8(static_cast<char>(derivative[k])));
    Store(num, n);
    Store(den, dv);
    const int last = points - p < 32 ? points - p : 32;
    for (int i = 0; i < last; ++i) {
      const std::uint8_t divisor = ScalarMul(tables, den[i], scale[p + i]);
      values[p + i] = ScalarMul(tables, num[i], field->inverses[divisor]);
    }
  }
}

// Gamma(z) = prod (1 + x_i z) in V vectors: each factor adds x_i times the row moved up one lane.
template <int V>
void ErasureLocatorInRegisters(const std::uint8_t* tables, const std::uint8_t* x, int count,
                               std::uint8_t* gamma) {
  __m256i row[V];
  for (int v = 0; v < V; ++v)
    row[v] = _mm256_setzero_si256();
  row[0] = One();
  for (int i = 0; i < count; ++i) {
    const auto factor = Nibbles::Of(tables, x[i]);
    __m256i moved[V];
    for (int v = 0; v < V; ++v)
      moved[v] = ShiftUp(row[v], v > 0 ? row[v - 1] : _mm256_setzero_si256());
    for (int v = 0; v < V; ++v)
      row[v] = _mm256_xor_si256(row[v], Nibbles::Mul(factor, moved[v]));
  }
  StoreRow<V>(row, gamma);
}

void ErasureLocator(const GfniField*, const std::uint8_t* tables, const std::uint8_t* x, int count,
                    std::uint8_t* gamma) {
  // count + 1 coefficients.
  if (count < 32) return ErasureLocatorInRegisters<1>(tables, x, count, gamma);
  if (count < 64) return ErasureLocatorInRegisters<2>(tables, x, count, gamma);
  if (count < 128) return ErasureLocatorInRegisters<4>(tables, x, count, gamma);
  return ErasureLocatorInRegisters<8>(tables, x, count, gamma);
}

// out = a(z) b(z) mod z^count as rows of b moved up k lanes times the scalars a_k; b sits above a
// run of zeros, so that a load k bytes lower is the move.
template <int V>
void MultiplyInRegisters(const std::uint8_t* tables, const std::uint8_t* a, int lengthA,
                         const std::uint8_t* b, int lengthB, int count, std::uint8_t* out) {
  alignas(32) std::uint8_t shifted[512];  // b_k at 256 + k, zeros below and above
  for (int v = 0; v < V; ++v) {
    Store(shifted + 256 - 32 * (v + 1), _mm256_setzero_si256());
    Store(shifted + 256 + 32 * v, _mm256_setzero_si256());
  }
  const int bLength = lengthB < count ? lengthB : count;
  for (int k = 0; k < bLength; ++k)
    shifted[256 + k] = b[k];
  __m256i acc[V];
  for (int v = 0; v < V; ++v)
    acc[v] = _mm256_setzero_si256();
  const int terms = lengthA < count ? lengthA : count;
  for (int k = 0; k < terms; ++k) {
    const auto c = Nibbles::Of(tables, a[k]);
    for (int v = 0; v < V; ++v)
      acc[v] = _mm256_xor_si256(acc[v], Nibbles::Mul(c, Load(shifted + 256 + 32 * v - k)));
  }
  for (int v = 0; v < V; ++v)
    acc[v] = KeepUpTo(acc[v], count - 1 - 32 * v);
  StoreRow<V>(acc, out);
}

void Multiply(const GfniField*, const std::uint8_t* tables, const std::uint8_t* a, int lengthA,
              const std::uint8_t* b, int lengthB, int count, std::uint8_t* out) {
  if (count <= 32) return MultiplyInRegisters<1>(tables, a, lengthA, b, lengthB, count, out);
  if (count <= 64) return MultiplyInRegisters<2>(tables, a, lengthA, b, lengthB, count, out);
  if (count <= 128) return MultiplyInRegisters<4>(tables, a, lengthA, b, lengthB, count, out);
  return MultiplyInRegisters<8>(tables, a, lengthA, b, lengthB, count, out);
}

}  // namespace

const VectorKernelTable kAvx2Kernels = {
    &Encode,      &Syndromes,   &AddErrorSyndromes, &bodies::FindLocatorRoots<NibbleShuffle>,
    &FindLocator, &ErrorValues, &ErasureLocator,    &Multiply,
    &SplitRows,   nullptr,      &RowWidth,
};

}  // namespace km::kernels
