// The vector kernels for GFNI with AVX2: a product by a constant is one affine transformation of
// every byte, by the 8 x 8 bit matrix of that product. (GFNI's own multiply instruction works
// over another field polynomial and does not apply.) Built with -mavx2 -mgfni and entered only
// where the processor has both.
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

}  // namespace

const VectorKernelTable kGfniKernels = {
    &bodies::Encode<AffineProduct>,
    &bodies::Syndromes<AffineProduct>,
    &bodies::AddErrorSyndromes<AffineProduct>,
    &bodies::FindLocatorRoots<AffineProduct>,
};

}  // namespace km::kernels
