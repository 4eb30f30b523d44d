// The vector kernels for AVX-512 (F, BW, VL, VBMI) with GFNI: the row products, the locator and
// the root search on 64-byte rows (GfniRowBodies.h); the check bytes and syndromes as on the GFNI
// path. Built with those instruction sets and entered only where the processor has them all.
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
  static Vec Affine(Vec v, long long m) {
    return _mm512_gf2p8affine_epi64_epi8(v, _mm512_set1_epi64(m), 0);
  }
  static Vec AffineInverse(Vec v, long long m) {
    return _mm512_gf2p8affineinv_epi64_epi8(v, _mm512_set1_epi64(m), 0);
  }
  static Vec Broadcast(std::uint8_t c) { return _mm512_set1_epi8(static_cast<char>(c)); }
  static Vec FoldBroadcast(Vec v) {
    // Halves, quarters, dwords within a quarter, then the bytes of a dword.
    Vec t = _mm512_xor_si512(v, _mm512_shuffle_i64x2(v, v, 0x4E));
    t = _mm512_xor_si512(t, _mm512_shuffle_i64x2(t, t, 0xB1));
    t = _mm512_xor_si512(t, _mm512_shuffle_epi32(t, _MM_PERM_BADC));
    t = _mm512_xor_si512(t, _mm512_shuffle_epi32(t, _MM_PERM_CDAB));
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

namespace bodies = vector_bodies;
namespace rows = gfni_rows;

}  // namespace

const VectorKernelTable kAvx512Kernels = {
    &bodies::Encode<rows::AffineProduct>,
    &bodies::Syndromes<rows::AffineProduct>,
    &bodies::AddErrorSyndromes<rows::AffineProduct>,
    &rows::FindLocatorRoots<Rows64>,
    &rows::FindLocator<Rows64>,
    &rows::ErrorValues<Rows64>,
};

}  // namespace km::kernels
