// The choice of the codec's kernels and the data the vector kernels work from.
#pragma once

#include <array>
#include <cstdint>

#include "CodecKernels.h"
#include "VectorKernelTable.h"

namespace km::kernels {

enum class KernelPath {
  kPortable,  // table lookups in plain C++: the reference every other path must match
  kAvx2,      // 256-bit byte shuffles
  kGfni,      // 256-bit affine transformations (GFNI with AVX2)
  kAvx512,    // GFNI with AVX-512 (F, BW, VL, VBMI): 512-bit rows where they pay
};

// True when the processor (and the operating system) can run the path.
bool Supports(KernelPath path);
// The fastest path this processor runs for long codes.
KernelPath BestKernelPath();
// The path for a code of n bytes with `check` check bytes, given the processor's fastest for long
// codes: the shortest frames take GFNI's 32-byte kernels where that is AVX-512.
KernelPath PathForCode(KernelPath best, int n, int check);
const char* KernelPathName(KernelPath path);
// The vector kernels of a path; null for the portable one.
const VectorKernelTable* VectorKernelsOf(KernelPath path);

// The product-by-constant data of a vector path, 32 bytes a constant: nibble tables (c * n for
// n = 0..15, then c * (n << 4)) or, for the GFNI paths, the 8-byte bit matrix of the product by c
// four times over.
using ProductTables = std::array<std::uint8_t, 256 * 32>;
void BuildProductTables(KernelPath path, const ProductTable& product, ProductTables& tables);

// Rows of a vector path, `width` bytes each (a multiple of 32), one per exponent 0..254.
using VectorRows = std::array<std::uint8_t, 255 * kMaxVectorWidth>;

// The root search's starting terms: alpha^(-kl) at 32k + l, l = 0..31.
using ChienTables = std::array<std::uint8_t, 256 * 32>;
void BuildChienTables(const std::array<std::uint8_t, 256>& powerTable, ChienTables& chien);

// The GFNI kernels' view of the field modulo `polynomial` (primitive), whose powerTable holds the
// powers of the code's primitive element.
void BuildGfniField(unsigned polynomial, const std::array<std::uint8_t, 256>& powerTable,
                    GfniField& field);

}  // namespace km::kernels
