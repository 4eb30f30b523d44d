// The vector kernels for AVX-512 (F, BW, VL, VBMI) with GFNI: everything on 64-byte rows in GFNI's
// field (GfniRowBodies.h), the check bytes and syndromes of 32-byte rows two rows at a time.
// Built with those instruction sets and entered only where the processor has them all.
#include <cstring>

#include "GfniRowBodies.h"
#include "VectorKernelTable.h"

namespace km::kernels {
namespace {

// 64-byte rows.
struct Rows64 {
  using Vec = __m512i;
  static constexpr int kLanes = 64;
  static constexpr std::uint64_t kAllLanes = ~std::uint64_t{0};
  static Vec Load(const std::uint8_t* p) { return _mm512_loadu_si512(p); }
  static void Store(std::uint8_t* p, Vec v) { _mm512_storeu_si512(p, v); }
  static Vec Zero() { return _mm512_setzero_si512(); }
  static Vec Xor(Vec a, Vec b) { return _mm512_xor_si512(a, b); }
  static Vec Mul(Vec a, Vec b) { return _mm512_gf2p8mul_epi8(a, b); }
  // By the matrix held eight times over at m.
  static Vec Affine(Vec v, const long long* m) {
    return _mm512_gf2p8affine_epi64_epi8(v, _mm512_loadu_si512(m), 0);
  }
  static Vec AffineInverse(Vec v, long long m) {
    return _mm512_gf2p8affineinv_epi64_epi8(v, _mm512_set1_epi64(m), 0);
  }
  static Vec Broadcast(std::uint8_t c) { return _mm512_set1_epi8(static_cast<char>(c)); }
  static Vec FoldBroadcast(Vec v) {
    // Halves, quarters, then the rest within a quarter.
    const Vec t = _mm512_xor_si512(v, _mm512_shuffle_i64x2(v, v, 0x4E));
    return FoldLanes(_mm512_xor_si512(t, _mm512_shuffle_i64x2(t, t, 0xB1)));
  }
  // Every byte of each 128-bit lane becomes the XOR of that lane's bytes; the rotations run on
  // another port than the shuffles.
  static Vec FoldLanes(Vec t) {
    t = _mm512_xor_si512(t, _mm512_shuffle_epi32(t, _MM_PERM_BADC));
    t = _mm512_xor_si512(t, _mm512_rol_epi64(t, 32));
    t = _mm512_xor_si512(t, _mm512_rol_epi32(t, 16));
    return _mm512_xor_si512(t, _mm512_rol_epi32(t, 8));
  }
  static std::uint8_t Low(Vec v) {
    return static_cast<std::uint8_t>(_mm_cvtsi128_si32(_mm512_castsi512_si128(v)));
  }
  static Vec KeepUpTo(Vec v, int last) {
    if (last >= 63) return v;
    const std::uint64_t keep = last < 0 ? 0 : (std::uint64_t{1} << (last + 1)) - 1;
    return _mm512_maskz_mov_epi8(keep, v);
  }
  static std::uint64_t ZeroLanes(Vec v) {
    return _mm512_cmpeq_epi8_mask(v, _mm512_setzero_si512());
  }
  static Vec ShiftUp(Vec v, Vec below) {
    // Index 63 is below's top lane, 64 + l is v's lane l.
    const Vec index = _mm512_add_epi8(
        _mm512_set1_epi8(63),
        _mm512_set_epi8(63, 62, 61, 60, 59, 58, 57, 56, 55, 54, 53, 52, 51, 50, 49, 48, 47, 46, 45,
                        44, 43, 42, 41, 40, 39, 38, 37, 36, 35, 34, 33, 32, 31, 30, 29, 28, 27, 26,
                        25, 24, 23, 22, 21, 20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6,
                        5, 4, 3, 2, 1, 0));
    return _mm512_permutex2var_epi8(below, index, v);
  }
  static Vec Select(bool first, Vec a, Vec b) {
    return _mm512_mask_blend_epi8(first ? ~std::uint64_t{0} : 0, b, a);
  }
};

namespace rows = gfni_rows;

// The rows of this path (check bytes, syndromes) are kept in GFNI's field, converted once per
// plan, so that a row times a byte of the frame is one row product.
void PrepareRows(const GfniField* field, std::uint8_t* data, int bytes) {
  int i = 0;
  for (; i + 64 <= bytes; i += 64)
    Rows64::Store(data + i, rows::ToGfni<Rows64>(Rows64::Load(data + i), field));
  if (i < bytes) {
    const __mmask64 tail = (std::uint64_t{1} << (bytes - i)) - 1;
    const __m512i part = rows::ToGfni<Rows64>(_mm512_maskz_loadu_epi8(tail, data + i), field);
    _mm512_mask_storeu_epi8(data + i, tail, part);
  }
}

// count bytes into GFNI's field, zeros after them up to the next 64.
void ConvertBytes(const GfniField* field, const std::uint8_t* in, int count, std::uint8_t* out) {
  for (int i = 0; i < count; i += 64) {
    const int left = count - i;
    const __mmask64 lanes = left >= 64 ? ~__mmask64{0} : (std::uint64_t{1} << left) - 1;
    Rows64::Store(out + i, rows::ToGfni<Rows64>(_mm512_maskz_loadu_epi8(lanes, in + i), field));
  }
}

// out = init + sum over i of valueOf(i) * rowOf(i), rows of `width` bytes in GFNI's field as
// `Vectors` 64-byte vectors, the last one cleared past the row; values in GFNI's field, init (or
// 0 where null) and out in the codec's. The sums stay in registers.
template <int Vectors, class ValueOf, class RowOf>
void AccumulateRows(const GfniField* field, int width, int count, ValueOf valueOf, RowOf rowOf,
                    const std::uint8_t* init, std::uint8_t* out) {
  const __mmask64 last = width % 64 ? (std::uint64_t{1} << (width % 64)) - 1 : ~__mmask64{0};
  const auto lanes = [last](int v) { return v == Vectors - 1 ? last : ~__mmask64{0}; };
  __m512i acc[Vectors];
  for (int v = 0; v < Vectors; ++v) {
    acc[v] = init ? rows::ToGfni<Rows64>(_mm512_maskz_loadu_epi8(lanes(v), init + 64 * v), field)
                  : Rows64::Zero();
  }
  for (int i = 0; i < count; ++i) {
    const __m512i value = valueOf(i);
    const std::uint8_t* row = rowOf(i);
    for (int v = 0; v < Vectors; ++v) {
      acc[v] =
          Rows64::Xor(acc[v], Rows64::Mul(_mm512_maskz_loadu_epi8(lanes(v), row + 64 * v), value));
    }
  }
  for (int v = 0; v < Vectors; ++v)
    _mm512_mask_storeu_epi8(out + 64 * v, lanes(v), rows::FromGfni<Rows64>(acc[v], field));
}

template <class ValueOf, class RowOf>
void AccumulateWideRows(const GfniField* field, int width, int count, ValueOf valueOf, RowOf rowOf,
                        const std::uint8_t* init, std::uint8_t* out) {
  switch ((width + 63) / 64) {
    case 1:
      return AccumulateRows<1>(field, width, count, valueOf, rowOf, init, out);
    case 2:
      return AccumulateRows<2>(field, width, count, valueOf, rowOf, init, out);
    case 3:
      return AccumulateRows<3>(field, width, count, valueOf, rowOf, init, out);
    default:
      return AccumulateRows<4>(field, width, count, valueOf, rowOf, init, out);
  }
}

// out[0..width) = sum over i of scalars[i] * row(first - i), rows in GFNI's field (and the result
// back in the codec's). Rows of 32 bytes go two at a time: rows first - i - 1 and first - i lie
// side by side in one 64-byte vector, against a vector of two bytes of the input, each repeated 32
// times, that one byte permutation takes out of the converted input.
void SumOfDescendingRows(const GfniField* field, const std::uint8_t* rowData, int width,
                         const std::uint8_t* scalars, int count, int first, std::uint8_t* out) {
  alignas(64) std::uint8_t converted[256];
  ConvertBytes(field, scalars, count, converted);
  if (width == 32) {
    __m512i acc = _mm512_setzero_si512();
    const __m512i start =
        _mm512_inserti64x4(_mm512_set1_epi8(1), _mm256_setzero_si256(), 1);  // [1 x 32, 0 x 32]
    const __m512i step = _mm512_set1_epi8(2);
    const int pairs = count / 2;
    for (int block = 0; block < (pairs + 31) / 32; ++block) {
      const __m512i bytes = Rows64::Load(converted + 64 * block);
      __m512i index = start;
      const int end = pairs - 32 * block < 32 ? pairs - 32 * block : 32;
      for (int p = 0; p < end; ++p) {
        const int i = 64 * block + 2 * p;
        const __m512i pair = Rows64::Load(rowData + 32 * (first - i - 1));
        acc = _mm512_xor_si512(acc,
                               _mm512_gf2p8mul_epi8(pair, _mm512_permutexvar_epi8(index, bytes)));
        index = _mm512_add_epi8(index, step);
      }
    }
    __m256i sum = _mm256_xor_si256(_mm512_castsi512_si256(acc), _mm512_extracti64x4_epi64(acc, 1));
    if (count % 2) {
      const int i = count - 1;
      sum = _mm256_xor_si256(
          sum, _mm256_gf2p8mul_epi8(vector_bodies::Load(rowData + 32 * (first - i)),
                                    _mm256_set1_epi8(static_cast<char>(converted[i]))));
    }
    vector_bodies::Store(
        out, _mm256_gf2p8affine_epi64_epi8(
                 sum, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(field->fromGfni)), 0));
    return;
  }
  AccumulateWideRows(
      field, width, count, [&](int i) { return Rows64::Broadcast(converted[i]); },
      [=](int i) { return rowData + width * (first - i); }, nullptr, out);
}

void Encode(const GfniField* field, const std::uint8_t*, const std::uint8_t* parityRows, int width,
            int g, const std::uint8_t* info, int k, std::uint8_t* check) {
  // Information byte i is the coefficient of x^(k-1-i) in M(x), so of x^(g+k-1-i) in M(x) x^g.
  SumOfDescendingRows(field, parityRows, width, info, k, g + k - 1, check);
}

void Syndromes(const GfniField* field, const std::uint8_t*, const std::uint8_t* columns, int width,
               const std::uint8_t* frame, int n, std::uint8_t* s) {
  SumOfDescendingRows(field, columns, width, frame, n, n - 1, s);
}

void AddErrorSyndromes(const GfniField* field, const std::uint8_t*, const std::uint8_t* columns,
                       int width, const std::uint8_t* positions, const std::uint8_t* values,
                       int count, std::uint8_t* s) {
  if (width == 32) {  // one row in 32 bytes: no masks, no wider conversions
    using R = rows::Rows32;
    R::Vec acc = rows::ToGfni<R>(R::Load(s), field);
    for (int i = 0; i < count; ++i) {
      acc = R::Xor(acc, R::Mul(R::Load(columns + 32 * positions[i]),
                               R::Broadcast(field->toGfniBytes[values[i]])));
    }
    R::Store(s, rows::FromGfni<R>(acc, field));
    return;
  }
  AccumulateWideRows(
      field, width, count, [=](int i) { return Rows64::Broadcast(field->toGfniBytes[values[i]]); },
      [=](int i) { return columns + width * positions[i]; }, s, s);
}

// The fold that ends every step of the locator costs more on 64 bytes than on 32, so a locator of
// up to two 32-byte rows stays in those (measured with 2t = 32: 194 ns against 228 ns).
int FindLocator(const GfniField* field, const std::uint8_t* tables, const std::uint8_t* syndromes,
                int check, std::uint8_t* locator, int* degree) {
  if (check < 2 * rows::Rows32::kLanes) {
    return rows::FindLocator<rows::Rows32>(field, tables, syndromes, check, locator, degree);
  }
  return rows::FindLocator<Rows64>(field, tables, syndromes, check, locator, degree);
}

// The four sums of products in one vector, c in lane c; each 16-byte lane folded with XOR (8, 4,
// 2, 1 bytes) leaves its sum in its first byte.
void ShortProducts(const GfniField* field, const std::uint8_t* x, const std::uint8_t* coefficients,
                   std::uint8_t* y) {
  const __m512i input = rows::ToGfni<Rows64>(
      _mm512_broadcast_i32x4(_mm_loadu_si128(reinterpret_cast<const __m128i*>(x))), field);
  __m512i sums = Rows64::Mul(input, rows::ToGfni<Rows64>(Rows64::Load(coefficients), field));
  sums = _mm512_xor_si512(sums, _mm512_shuffle_epi32(sums, _MM_PERM_BADC));
  sums = _mm512_xor_si512(sums, _mm512_shuffle_epi32(sums, _MM_PERM_CDAB));
  sums = _mm512_xor_si512(sums, _mm512_srli_epi32(sums, 16));
  sums = _mm512_xor_si512(sums, _mm512_srli_epi16(sums, 8));
  const __m512i firstBytes =
      _mm512_castsi128_si512(_mm_setr_epi8(0, 16, 32, 48, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0));
  const __m512i picked = _mm512_permutexvar_epi8(firstBytes, rows::FromGfni<Rows64>(sums, field));
  const int word = _mm_cvtsi128_si32(_mm512_castsi512_si128(picked));
  std::memcpy(y, &word, 4);
}

}  // namespace

const VectorKernelTable kAvx512Kernels = {
    &Encode,
    &Syndromes,
    &AddErrorSyndromes,
    &rows::FindLocatorRoots<Rows64>,
    &FindLocator,
    &rows::ErrorValues<Rows64>,
    &rows::ErasureLocator<Rows64>,
    &rows::Multiply<Rows64>,
    &PrepareRows,
    &ShortProducts,
    nullptr,
};

}  // namespace km::kernels
