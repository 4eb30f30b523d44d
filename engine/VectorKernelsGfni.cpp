// The vector kernels for GFNI with AVX2: a product by a constant is one affine transformation of
// every byte, by the 8 x 8 bit matrix of that product; the product of two rows is GFNI's multiply
// in its own field (GfniRowBodies.h). Built with -mavx2 -mgfni and entered only where the
// processor has both.
#include <cstring>

#include "GfniRowBodies.h"
#include "VectorKernelTable.h"

namespace km::kernels {
namespace {

namespace bodies = vector_bodies;
namespace rows = gfni_rows;

// The four sums of products in two vectors, c and c + 2 side by side in lane c; each 16-byte lane
// folded with XOR (8, 4, 2, 1 bytes) leaves its sum in its first byte, and the sums of the second
// vector in byte 8.
void ShortProducts(const GfniField* field, const std::uint8_t* x, const std::uint8_t* coefficients,
                   std::uint8_t* y) {
  using R = rows::Rows32;
  const __m256i input = rows::ToGfni<R>(
      _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(x))), field);
  const __m256i low = R::Mul(input, rows::ToGfni<R>(R::Load(coefficients), field));
  const __m256i high = R::Mul(input, rows::ToGfni<R>(R::Load(coefficients + 32), field));
  __m256i sums =
      _mm256_xor_si256(_mm256_unpacklo_epi64(low, high), _mm256_unpackhi_epi64(low, high));
  sums = _mm256_xor_si256(sums, _mm256_shuffle_epi32(sums, 0xB1));
  sums = _mm256_xor_si256(sums, _mm256_srli_epi32(sums, 16));
  sums = _mm256_xor_si256(sums, _mm256_srli_epi16(sums, 8));
  // Lane 0 holds y0 at byte 0 and y2 at byte 8, lane 1 y1 and y3.
  const __m256i order =
      _mm256_setr_epi8(0, -1, 8, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 0, -1, 8,
                       -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1);
  sums = _mm256_shuffle_epi8(rows::FromGfni<R>(sums, field), order);
  const int word = _mm_cvtsi128_si32(
      _mm_or_si128(_mm256_castsi256_si128(sums), _mm256_extracti128_si256(sums, 1)));
  std::memcpy(y, &word, 4);
}

}  // namespace

const VectorKernelTable kGfniKernels = {
    &bodies::Encode<rows::AffineProduct>,
    &bodies::Syndromes<rows::AffineProduct>,
    &bodies::AddErrorSyndromes<rows::AffineProduct>,
    &rows::FindLocatorRoots<rows::Rows32>,
    &rows::FindLocator<rows::Rows32>,
    &rows::ErrorValues<rows::Rows32>,
    &rows::ErasureLocator<rows::Rows32>,
    &rows::Multiply<rows::Rows32>,
    nullptr,
    &ShortProducts,
    nullptr,
};

}  // namespace km::kernels
