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
};

}  // namespace

void RunAvx512Lanes(const BatchCode& code, BatchWork& work) {
  RunLanes(Avx512Ops{code.gfni}, code, work);
}

}  // namespace km::batch
