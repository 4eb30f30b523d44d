// The batch decoder's lanes on GFNI with AVX2: 32 frames side by side, every product one GFNI
// multiply in GFNI's own field, into which the syndromes are carried and out of which the values
// at the roots come (VectorKernelTable.h's GfniField). Built with -mavx2 -mgfni and entered only
// where the processor has both.
#include <immintrin.h>

#include "BatchLaneBody.h"
#include "BatchTranspose32.h"

namespace km::batch {
namespace {

struct GfniOps {
  static constexpr int kLanes = 32;
  static constexpr int kSearchBlock = 4;
  using V = __m256i;
  using C = __m256i;  // the constant in GFNI's field, in every lane

  const kernels::GfniField* field;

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
  static V Mul(V a, V b) { return _mm256_gf2p8mul_epi8(a, b); }
  using P = V;
  static constexpr int kPreparedBytes = kLanes;
  static P Prepare(V b) { return b; }
  static V MulP(V a, P b) { return Mul(a, b); }
  static void PrepareRow(V row, std::uint8_t* out) { Store(out, row); }
  static V MulRow(V a, const std::uint8_t* prepared) { return Mul(a, Load(prepared)); }
  C Const(std::uint8_t c) const { return Splat(field->toGfniBytes[c]); }
  static V MulC(V a, C c) { return _mm256_gf2p8mul_epi8(a, c); }
  V ToField(V a) const {
    return _mm256_gf2p8affine_epi64_epi8(
        a, Load(reinterpret_cast<const std::uint8_t*>(field->toGfni)), 0);
  }
  V FromField(V a) const {
    return _mm256_gf2p8affine_epi64_epi8(
        a, Load(reinterpret_cast<const std::uint8_t*>(field->fromGfni)), 0);
  }
  static std::uint64_t Bits(V m) { return static_cast<std::uint32_t>(_mm256_movemask_epi8(m)); }
  static void Transpose(const std::uint8_t* const* frames, int first,
                        std::uint8_t (*rows)[kMaxLanes]) {
    Transpose32(frames, first, rows);
  }
};

}  // namespace

void RunGfniLanes(const BatchCode& code, BatchWork& work) {
  RunLanes(GfniOps{code.gfni}, code, work);
}

void GfniLaneSyndromes(const BatchCode& code, const std::uint8_t* const* frames, BatchWork& work) {
  ComputeLaneSyndromes(GfniOps{code.gfni}, code, frames, work);
}

}  // namespace km::batch
