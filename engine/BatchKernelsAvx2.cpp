// The batch decoder's lanes on AVX2: 32 frames side by side. Without a multiply instruction a
// product of two vectors is eight shift-and-add steps, reducing by the code's polynomial; a
// product by a constant is two nibble lookups. Built with -mavx2 and entered only where the
// processor has it.
#include <immintrin.h>

#include "BatchLaneBody.h"
#include "BatchTranspose32.h"

namespace km::batch {
namespace {

struct Avx2Ops {
  static constexpr int kLanes = 32;
  static constexpr int kSearchBlock = 4;
  using V = __m256i;
  struct C {
    __m256i low, high;  // c * n and c * (n << 4) for n = 0..15, in both 128-bit halves
  };

  const std::uint8_t* product;
  __m256i reduction;  // the polynomial's low byte: what x^8 leaves

  static V Load(const std::uint8_t* p) { return _mm256_load_si256(reinterpret_cast<const V*>(p)); }
  static void Store(std::uint8_t* p, V v) { _mm256_store_si256(reinterpret_cast<V*>(p), v); }
  static V Zero() { return _mm256_setzero_si256(); }
  static V Splat(std::uint8_t c) { return _mm256_set1_epi8(static_cast<char>(c)); }
  static V Xor(V a, V b) { return _mm256_xor_si256(a, b); }
  static V Or(V a, V b) { return _mm256_or_si256(a, b); }
  static V And(V a, V b) { return _mm256_and_si256(a, b); }
  static V AndNot(V m, V a) { return _mm256_andnot_si256(m, a); }
  static V Select(V m, V a, V b) { return _mm256_blendv_epi8(b, a, m); }
  static V EqZero(V a) { return _mm256_cmpeq_epi8(a, Zero()); }
  static V Eq(V a, V b) { return _mm256_cmpeq_epi8(a, b); }
  static V LessEq(V a, V b) { return _mm256_cmpeq_epi8(_mm256_min_epu8(a, b), a); }
  static V Sub(V a, V b) { return _mm256_sub_epi8(a, b); }
  // A factor b prepared as b x^i for i = 7 down to 0, so that a product by it is one blend and
  // one sum for each bit of the other factor, the blends keyed by sign bits.
  struct P {
    V powers[8];
  };
  static constexpr int kPreparedBytes = 8 * kLanes;
  V TimesX(V v) const {
    return _mm256_xor_si256(_mm256_add_epi8(v, v), _mm256_blendv_epi8(Zero(), reduction, v));
  }
  P Prepare(V b) const {
    P p;
    p.powers[7] = b;
    for (int i = 6; i >= 0; --i)
      p.powers[i] = TimesX(p.powers[i + 1]);
    return p;
  }
  static V MulPowers(V a, const V* powers) {
    V r = _mm256_blendv_epi8(Zero(), powers[0], a);  // a's top bit takes b x^7
    for (int i = 1; i < 8; ++i) {
      a = _mm256_add_epi8(a, a);
      r = _mm256_xor_si256(r, _mm256_blendv_epi8(Zero(), powers[i], a));
    }
    return r;
  }
  static V MulP(V a, const P& p) { return MulPowers(a, p.powers); }
  void PrepareRow(V row, std::uint8_t* out) const {
    const P p = Prepare(row);
    for (int i = 0; i < 8; ++i)
      Store(out + 32 * i, p.powers[i]);
  }
  static V MulRow(V a, const std::uint8_t* prepared) {
    V powers[8];
    for (int i = 0; i < 8; ++i)
      powers[i] = Load(prepared + 32 * i);
    return MulPowers(a, powers);
  }
  C Const(std::uint8_t c) const {
    alignas(16) std::uint8_t low[16], high[16];
    for (int n = 0; n < 16; ++n) {
      low[n] = product[256 * c + n];
      high[n] = product[256 * c + (n << 4)];
    }
    return {_mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(low))),
            _mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(high)))};
  }
  static V MulC(V a, const C& c) {
    const V nibble = _mm256_set1_epi8(0x0F);
    return _mm256_xor_si256(
        _mm256_shuffle_epi8(c.low, _mm256_and_si256(a, nibble)),
        _mm256_shuffle_epi8(c.high, _mm256_and_si256(_mm256_srli_epi16(a, 4), nibble)));
  }
  static V ToField(V a) { return a; }
  static V FromField(V a) { return a; }
  static std::uint64_t Bits(V m) { return static_cast<std::uint32_t>(_mm256_movemask_epi8(m)); }
};

// Syndrome rows j0..j0 + G - 1 over one block of positions, every term r_i beta_j^(n-1-i) looked
// up by r_i's nibbles: the powers are known in advance, so each product is two lookups and no
// product waits for another, where Horner's steps would chain a product by a constant per byte.
template <int G>
void SyndromeRowsOverBlock(const BatchCode& code, BatchWork& w, int first, int j0, int count,
                           bool start) {
  const __m256i nibble = _mm256_set1_epi8(0x0F);
  __m256i acc[G];
  for (int s = 0; s < G; ++s) {
    acc[s] = start ? _mm256_setzero_si256()
                   : _mm256_load_si256(reinterpret_cast<const __m256i*>(w.syndromes[j0 + s]));
  }
  const std::uint16_t* offsets = code.syndromeOffsets + first * code.check + j0;
  for (int i = 0; i < count; ++i, offsets += code.check) {
    const __m256i r = _mm256_load_si256(reinterpret_cast<const __m256i*>(w.positions[i]));
    const __m256i low = _mm256_and_si256(r, nibble);
    const __m256i high = _mm256_and_si256(_mm256_srli_epi16(r, 4), nibble);
    for (int s = 0; s < G; ++s) {
      const auto* table = reinterpret_cast<const __m256i*>(code.nibbleProducts + offsets[s]);
      acc[s] = _mm256_xor_si256(
          acc[s], _mm256_xor_si256(_mm256_shuffle_epi8(_mm256_load_si256(table), low),
                                   _mm256_shuffle_epi8(_mm256_load_si256(table + 1), high)));
    }
  }
  for (int s = 0; s < G; ++s)
    _mm256_store_si256(reinterpret_cast<__m256i*>(w.syndromes[j0 + s]), acc[s]);
}

}  // namespace

void Avx2LaneSyndromes(const BatchCode& code, const std::uint8_t* const* frames, BatchWork& work) {
  for (int first = 0; first < code.n; first += 32) {
    const int count = code.n - first < 32 ? code.n - first : 32;
    Transpose32(frames, first, work.positions);
    int j = 0;
    for (; j + 8 <= code.check; j += 8)
      SyndromeRowsOverBlock<8>(code, work, first, j, count, first == 0);
    for (; j + 4 <= code.check; j += 4)
      SyndromeRowsOverBlock<4>(code, work, first, j, count, first == 0);
    for (; j < code.check; ++j)
      SyndromeRowsOverBlock<1>(code, work, first, j, count, first == 0);
  }
}

void RunAvx2Lanes(const BatchCode& code, BatchWork& work) {
  const Avx2Ops ops{code.product, _mm256_set1_epi8(static_cast<char>(code.polynomial & 0xFF))};
  RunLanes(ops, code, work);
}

}  // namespace km::batch
