// The batch decoder's lanes on AVX-512 with GFNI: 64 frames side by side, every product one GFNI
// multiply in GFNI's own field (VectorKernelTable.h's GfniField). Masks travel as whole bytes, as
// on the narrower paths, so that every path runs the same stages. Built with those instruction
// sets and entered only where the processor has them all.
#include <immintrin.h>

#include "BatchLaneBody.h"

namespace km::batch {
namespace {

struct Avx512Ops {
  static constexpr int kLanes = 64;
  static constexpr int kSearchBlock = 8;
  using V = __m512i;
  using C = __m512i;  // the constant in GFNI's field, in every lane

  const kernels::GfniField* field;

  static V Load(const std::uint8_t* p) { return _mm512_load_si512(p); }
  static void Store(std::uint8_t* p, V v) { _mm512_store_si512(p, v); }
  static V Zero() { return _mm512_setzero_si512(); }
  static V Splat(std::uint8_t c) { return _mm512_set1_epi8(static_cast<char>(c)); }
  static V Xor(V a, V b) { return _mm512_xor_si512(a, b); }
  static V Or(V a, V b) { return _mm512_or_si512(a, b); }
  static V And(V a, V b) { return _mm512_and_si512(a, b); }
  static V AndNot(V m, V a) { return _mm512_andnot_si512(m, a); }
  static V Select(V m, V a, V b) { return _mm512_mask_blend_epi8(_mm512_movepi8_mask(m), b, a); }
  static V EqZero(V a) { return _mm512_movm_epi8(_mm512_testn_epi8_mask(a, a)); }
  static V Eq(V a, V b) { return _mm512_movm_epi8(_mm512_cmpeq_epi8_mask(a, b)); }
  static V LessEq(V a, V b) { return _mm512_movm_epi8(_mm512_cmple_epu8_mask(a, b)); }
  static V Sub(V a, V b) { return _mm512_sub_epi8(a, b); }
  static V Mul(V a, V b) { return _mm512_gf2p8mul_epi8(a, b); }
  using P = V;
  static constexpr int kPreparedBytes = kLanes;
  static P Prepare(V b) { return b; }
  static V MulP(V a, P b) { return Mul(a, b); }
  static void PrepareRow(V row, std::uint8_t* out) { Store(out, row); }
  static V MulRow(V a, const std::uint8_t* prepared) { return Mul(a, Load(prepared)); }
  C Const(std::uint8_t c) const { return Splat(field->toGfniBytes[c]); }
  static V MulC(V a, C c) { return _mm512_gf2p8mul_epi8(a, c); }
  V ToField(V a) const {
    return _mm512_gf2p8affine_epi64_epi8(a, _mm512_load_si512(field->toGfni), 0);
  }
  V FromField(V a) const {
    return _mm512_gf2p8affine_epi64_epi8(a, _mm512_load_si512(field->fromGfni), 0);
  }
  static std::uint64_t Bits(V m) { return _mm512_movepi8_mask(m); }
  // Six rounds over the 64 x 64 block, round k exchanging bit k of the row's index with bit k of
  // the column's: rows r and r + 2^k trade the halves where the column's bit k differs from the
  // row's, one two-source byte permutation for each.
  static void Transpose(const std::uint8_t* const* frames, int first,
                        std::uint8_t (*rows)[kMaxLanes]) {
    V m[kLanes];
    for (int l = 0; l < kLanes; ++l)
      m[l] = frames[l] ? _mm512_loadu_si512(frames[l] + first) : Zero();
    for (int bit = 1; bit < kLanes; bit <<= 1) {
      alignas(64) std::uint8_t lowIndex[kLanes], highIndex[kLanes];
      for (int c = 0; c < kLanes; ++c) {
        lowIndex[c] = static_cast<std::uint8_t>(c & bit ? kLanes + c - bit : c);
        highIndex[c] = static_cast<std::uint8_t>(c & bit ? kLanes + c : c + bit);
      }
      const V low = Load(lowIndex);
      const V high = Load(highIndex);
      for (int r = 0; r < kLanes; ++r) {
        if (r & bit) continue;
        const V a = m[r];
        const V b = m[r | bit];
        m[r] = _mm512_permutex2var_epi8(a, low, b);
        m[r | bit] = _mm512_permutex2var_epi8(a, high, b);
      }
    }
    for (int i = 0; i < kLanes; ++i)
      Store(rows[i], m[i]);
  }
};

}  // namespace

void RunAvx512Lanes(const BatchCode& code, BatchWork& work) {
  RunLanes(Avx512Ops{code.gfni}, code, work);
}

void Avx512LaneSyndromes(const BatchCode& code, const std::uint8_t* const* frames,
                         BatchWork& work) {
  ComputeLaneSyndromes(Avx512Ops{code.gfni}, code, frames, work);
}

}  // namespace km::batch
