// The codec's hot loops for processors with 256-bit byte shuffles (AVX2), chosen at run time.
// A product with a constant c is two 16-entry table lookups, one per nibble, 32 bytes at a time:
//   c * v = c * (v & 15) ^ c * (v & 240).
// Every kernel gives exactly what its portable counterpart in CodecKernels.h gives.
#pragma once

#include <array>
#include <cstdint>

#include "CodecKernels.h"

namespace km::kernels {

enum class KernelPath { kPortable, kAvx2 };

// True when the processor and the operating system support AVX2.
bool CpuHasAvx2();
// The fastest path this processor runs.
KernelPath BestKernelPath();
const char* KernelPathName(KernelPath path);

// nibbles[c] holds c * n for n = 0..15, then c * (n << 4) for n = 0..15.
using NibbleTables = std::array<std::array<std::uint8_t, 32>, 256>;
void BuildNibbleTables(const ProductTable& product, NibbleTables& nibbles);

// Rows of `width` bytes (a multiple of 32, at least the check length), one per exponent 0..254.
inline constexpr int kMaxVectorWidth = 256;
using VectorRows = std::array<std::uint8_t, 255 * kMaxVectorWidth>;

// The root search's starting terms: chien[k][l] = alpha^(-kl) for l = 0..31.
using ChienTables = std::array<std::array<std::uint8_t, 32>, 256>;
void BuildChienTables(const std::array<std::uint8_t, 256>& powerTable, ChienTables& chien);

namespace avx2 {

// check[c] for c = 0..width-1 (the cells top-first, zeros from g on) = M(x) x^g mod g(x), where
// parityRows row m holds x^m mod g(x) top-first.
void Encode(const NibbleTables& nibbles, const VectorRows& parityRows, int width, int g,
            const std::uint8_t* info, int k, std::uint8_t* check);

// s[j-1] = r(root_j) for the rows of `columns`: row p holds root_j^p at j - 1. The frame's byte i
// is the coefficient of x^(n-1-i). Writes `width` bytes.
void Syndromes(const NibbleTables& nibbles, const VectorRows& columns, int width,
               const std::uint8_t* frame, int n, std::uint8_t* s);

// s[j-1] ^= sum over the errors of values[i] * root_j^positions[i]: the syndromes of an error
// pattern, added to `width` bytes of s.
void AddErrorSyndromes(const NibbleTables& nibbles, const VectorRows& columns, int width,
                       const std::uint8_t* positions, const std::uint8_t* values, int count,
                       std::uint8_t* s);

// As FindLocatorRoots of the portable path.
int FindLocatorRoots(const NibbleTables& nibbles, const ChienTables& chien,
                     const std::array<std::uint8_t, 256>& powerTable, const std::uint8_t* lambda,
                     int degree, std::uint8_t* positions);

}  // namespace avx2
}  // namespace km::kernels
