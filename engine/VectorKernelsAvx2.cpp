// The vector kernels for AVX2: a product by a constant is two byte shuffles, one per nibble:
//   c * v = c * (v & 15) ^ c * (v & 240).
// Built with -mavx2 and entered only where the processor has it.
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

}  // namespace

const VectorKernelTable kAvx2Kernels = {
    &bodies::Encode<NibbleShuffle>,
    &bodies::Syndromes<NibbleShuffle>,
    &bodies::AddErrorSyndromes<NibbleShuffle>,
    &bodies::FindLocatorRoots<NibbleShuffle>,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
};

}  // namespace km::kernels
