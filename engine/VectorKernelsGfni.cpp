// The vector kernels for GFNI with AVX2: a product by a constant is one affine transformation of
// every byte, by the 8 x 8 bit matrix of that product; the product of two rows is GFNI's multiply
// in its own field (GfniRowBodies.h). Built with -mavx2 -mgfni and entered only where the
// processor has both.
#include "GfniRowBodies.h"
#include "VectorKernelTable.h"

namespace km::kernels {
namespace {

// 32-byte rows.
struct Rows32 {
  using Vec = __m256i;
  static constexpr int kLanes = 32;
  static constexpr std::uint64_t kAllLanes = 0xFFFFFFFFu;
  static Vec Load(const std::uint8_t* p) { return vector_bodies::Load(p); }
  static void Store(std::uint8_t* p, Vec v) { vector_bodies::Store(p, v); }
  static Vec Zero() { return _mm256_setzero_si256(); }
  static Vec Xor(Vec a, Vec b) { return _mm256_xor_si256(a, b); }
  static Vec Mul(Vec a, Vec b) { return _mm256_gf2p8mul_epi8(a, b); }
  static Vec Affine(Vec v, long long m) {
    return _mm256_gf2p8affine_epi64_epi8(v, _mm256_set1_epi64x(m), 0);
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

namespace bodies = vector_bodies;
namespace rows = gfni_rows;

}  // namespace

const VectorKernelTable kGfniKernels = {
    &bodies::Encode<rows::AffineProduct>,
    &bodies::Syndromes<rows::AffineProduct>,
    &bodies::AddErrorSyndromes<rows::AffineProduct>,
    &rows::FindLocatorRoots<Rows32>,
    &rows::FindLocator<Rows32>,
    &rows::ErrorValues<Rows32>,
    nullptr,
};

}  // namespace km::kernels
