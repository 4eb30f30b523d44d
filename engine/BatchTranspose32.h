// The 32 x 32 byte block of 32 frames turned on its side with AVX2, for the 32-lane paths that
// compute the syndromes in their lanes. Only the including file's instruction sets are used, and
// nothing here is shared between files: everything is in an unnamed namespace.
#pragma once

#include <immintrin.h>

#include <cstdint>

#include "BatchKernels.h"

namespace km::batch {
namespace {

// Round k of the transposition: rows r and r + 2^k (bit k of r clear) trade the bytes where the
// column's bit k differs from the row's, by byte shifts within the 128-bit halves.
template <int kBit>
void ExchangeBit(__m256i* m) {
  alignas(32) std::uint8_t mask[32];
  for (int c = 0; c < 32; ++c)
    mask[c] = c & kBit ? 0xFF : 0;
  const __m256i columns = _mm256_load_si256(reinterpret_cast<const __m256i*>(mask));
  for (int r = 0; r < 32; ++r) {
    if (r & kBit) continue;
    const __m256i a = m[r];
    const __m256i b = m[r | kBit];
    m[r] = _mm256_blendv_epi8(a, _mm256_bslli_epi128(b, kBit), columns);
    m[r | kBit] = _mm256_blendv_epi8(_mm256_bsrli_epi128(a, kBit), b, columns);
  }
}

// Byte first + i of frame l (0 for a null frame) at rows[i][l], for i, l < 32: five rounds, each
// exchanging one bit of the row's index with the same bit of the column's; the last one, bit 4,
// trades 128-bit halves.
void Transpose32(const std::uint8_t* const* frames, int first, std::uint8_t (*rows)[kMaxLanes]) {
  __m256i m[32];
  for (int l = 0; l < 32; ++l) {
    m[l] = frames[l] ? _mm256_loadu_si256(reinterpret_cast<const __m256i*>(frames[l] + first))
                     : _mm256_setzero_si256();
  }
  ExchangeBit<1>(m);
  ExchangeBit<2>(m);
  ExchangeBit<4>(m);
  ExchangeBit<8>(m);
  for (int r = 0; r < 16; ++r) {
    const __m256i a = m[r];
    const __m256i b = m[r + 16];
    m[r] = _mm256_permute2x128_si256(a, b, 0x20);
    m[r + 16] = _mm256_permute2x128_si256(a, b, 0x31);
  }
  for (int i = 0; i < 32; ++i)
    _mm256_store_si256(reinterpret_cast<__m256i*>(rows[i]), m[i]);
}

}  // namespace
}  // namespace km::batch
