// Choosing the kernels for this processor and building the vector paths' tables.
#include "VectorKernels.h"

#include <algorithm>
#include <iterator>

namespace km::kernels {
namespace {

constexpr unsigned kGfniPolynomial = 0x11B;

std::uint8_t MulOver(unsigned polynomial, std::uint8_t a, std::uint8_t b) {
  unsigned r = 0, x = a;
  for (int bit = 0; bit < 8; ++bit) {
    if (b & (1 << bit)) r ^= x;
    x <<= 1;
    if (x & 0x100) x ^= polynomial;
  }
  return static_cast<std::uint8_t>(r);
}

// The affine instruction's matrix of the linear map with f(1 << bit) = images[bit]: byte 7 - i
// selects the input bits whose images have bit i set.
long long MatrixOf(const std::array<std::uint8_t, 8>& images) {
  unsigned long long m = 0;
  for (int i = 0; i < 8; ++i) {
    unsigned row = 0;
    for (int bit = 0; bit < 8; ++bit) {
      if (images[bit] & (1 << i)) row |= 1u << bit;
    }
    m |= static_cast<unsigned long long>(row) << (8 * (7 - i));
  }
  return static_cast<long long>(m);
}

}  // namespace

bool Supports(KernelPath path) {
  switch (path) {
    case KernelPath::kPortable:
      return true;
    case KernelPath::kAvx2:
      return __builtin_cpu_supports("avx2");
    case KernelPath::kGfni:
      return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("gfni");
    case KernelPath::kAvx512:
      return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("gfni") &&
             __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
             __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512vbmi");
  }
  return false;
}

KernelPath BestKernelPath() {
  for (KernelPath path : {KernelPath::kAvx512, KernelPath::kGfni, KernelPath::kAvx2}) {
    if (Supports(path)) return path;
  }
  return KernelPath::kPortable;
}

KernelPath PathForCode(KernelPath best, int n, int /*check*/) {
  // engine_bench's BM_PathChoice, encoding and decoding (clean, t errors, t erasures and t / 2
  // errors) for 2t = 2..32: frames of up to 16 bytes run as fast on GFNI as on AVX-512 or
  // faster, whatever the check length, and AVX-512 gains from 31 bytes on (a tenth at 31 bytes,
  // a fifth to a third at 255). On processors that slow down for 512-bit work, the short frames
  // ran a tenth to a fifth faster on GFNI.
  constexpr int kGfniUpTo = 16;
  return best == KernelPath::kAvx512 && n <= kGfniUpTo ? KernelPath::kGfni : best;
}

const char* KernelPathName(KernelPath path) {
  switch (path) {
    case KernelPath::kAvx2:
      return "AVX2";
    case KernelPath::kGfni:
      return "GFNI";
    case KernelPath::kAvx512:
      return "AVX512";
    case KernelPath::kPortable:
      break;
  }
  return "portable";
}

const VectorKernelTable* VectorKernelsOf(KernelPath path) {
  switch (path) {
    case KernelPath::kAvx2:
      return &kAvx2Kernels;
    case KernelPath::kGfni:
      return &kGfniKernels;
    case KernelPath::kAvx512:
      return &kAvx512Kernels;
    case KernelPath::kPortable:
      break;
  }
  return nullptr;
}

void BuildProductTables(KernelPath path, const ProductTable& product, ProductTables& tables) {
  tables.fill(0);
  for (int c = 0; c < 256; ++c) {
    std::uint8_t* t = tables.data() + 32 * c;
    if (path == KernelPath::kGfni || path == KernelPath::kAvx512) {
      // Byte 7 - i of the matrix selects the input bits whose products by c have bit i set.
      for (int i = 0; i < 8; ++i) {
        std::uint8_t row = 0;
        for (int bit = 0; bit < 8; ++bit) {
          if (product[c][1 << bit] & (1 << i)) row = static_cast<std::uint8_t>(row | (1 << bit));
        }
        t[7 - i] = row;
      }
      // Four copies fill a vector, so that the affine instruction reads the matrix from memory.
      for (int copy = 8; copy < 32; ++copy)
        t[copy] = t[copy - 8];
    } else {
      for (int n = 0; n < 16; ++n) {
        t[n] = product[c][n];
        t[16 + n] = product[c][n << 4];
      }
    }
  }
}

void BuildChienTables(const std::array<std::uint8_t, 256>& powerTable, ChienTables& chien) {
  for (int k = 0; k < 256; ++k) {
    for (int l = 0; l < 32; ++l)
      chien[32 * k + l] = powerTable[(255 - (k * l) % 255) % 255];
  }
}

void BuildGfniField(unsigned polynomial, const std::array<std::uint8_t, 256>& powerTable,
                    GfniField& field) {
  // A root of the codec's polynomial in GFNI's field: x maps to it, x^k to its powers.
  std::uint8_t root = 0;
  for (unsigned c = 2; c < 256 && root == 0; ++c) {
    std::uint8_t power = 1, value = 0;
    for (int k = 0; k <= 8; ++k) {
      if (polynomial & (1u << k)) value ^= power;
      power = MulOver(kGfniPolynomial, power, static_cast<std::uint8_t>(c));
    }
    if (value == 0) root = static_cast<std::uint8_t>(c);
  }
  std::array<std::uint8_t, 8> images{};
  images[0] = 1;
  for (int k = 1; k < 8; ++k)
    images[k] = MulOver(kGfniPolynomial, images[k - 1], root);
  std::fill(std::begin(field.toGfni), std::end(field.toGfni), MatrixOf(images));
  for (int a = 0; a < 256; ++a) {
    std::uint8_t image = 0;
    for (int k = 0; k < 8; ++k) {
      if (a & (1 << k)) image ^= images[k];
    }
    field.toGfniBytes[a] = image;
  }
  std::array<std::uint8_t, 8> back{};
  for (int a = 0; a < 256; ++a) {
    for (int k = 0; k < 8; ++k) {
      if (field.toGfniBytes[a] == (1 << k)) back[k] = static_cast<std::uint8_t>(a);
    }
  }
  std::fill(std::begin(field.fromGfni), std::end(field.fromGfni), MatrixOf(back));
  for (int j = 0; j < 256; ++j)
    field.searchPoints[j] = field.toGfniBytes[powerTable[(255 - j % 255) % 255]];
  for (int i = 0; i < 255; ++i)
    field.inverses[powerTable[i]] = powerTable[(255 - i) % 255];
}

}  // namespace km::kernels
