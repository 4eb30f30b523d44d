// The vector kernels of one instruction set, as a table the engine picks once. Only plain
// pointers cross these functions, so the files built for wider instruction sets share no
// instantiated code with the rest of the program.
#pragma once

#include <cstdint>

namespace km::kernels {

// The widest row a vector path keeps: room for 255 check bytes.
inline constexpr int kMaxVectorWidth = 256;

// The codec's field as the GFNI kernels see it. GFNI's multiply works over the polynomial 0x11B;
// the map that sends x to a root of the codec's polynomial in GFNI's field is an isomorphism of
// the two fields and linear over the bits, so one affine transformation converts a whole vector
// each way.
struct GfniField {
  // The affine instruction's bit matrices of the map into GFNI's field and of the map back, eight
  // copies each, read as whole vectors: clang 14 encodes the broadcast of a matrix read from
  // memory with a displacement eight times too large.
  alignas(64) long long toGfni[8] = {};
  alignas(64) long long fromGfni[8] = {};
  alignas(64) std::uint8_t toGfniBytes[256] = {};  // the map into GFNI's field, byte by byte
  // The root search's points beta^-j, j = 0..255, in GFNI's field (beta the code's primitive
  // element).
  alignas(64) std::uint8_t searchPoints[256] = {};
  // 1 / a in the codec's field (0 for 0): the AVX2 kernels, which stay in the codec's field,
  // divide rows by a scalar with it.
  alignas(64) std::uint8_t inverses[256] = {};
};

// Every kernel takes the engine's GfniField first; the paths without GFNI read only its inverses.
// `tables` is the path's product-by-constant data (nibble tables or affine matrices); rows are
// `width` bytes, as rowWidth gives for the check length.
struct VectorKernelTable {
  // check[0..width) = M(x) x^g mod g(x) top-first, from parityRows row m = x^m mod g(x).
  void (*encode)(const GfniField* field, const std::uint8_t* tables, const std::uint8_t* parityRows,
                 int width, int g, const std::uint8_t* info, int k, std::uint8_t* check);
  // s[j-1] = r(root_j), from columns row p = root_j^p at j - 1; frame byte i is the coefficient
  // of x^(n-1-i).
  void (*syndromes)(const GfniField* field, const std::uint8_t* tables, const std::uint8_t* columns,
                    int width, const std::uint8_t* frame, int n, std::uint8_t* s);
  // s[j-1] ^= sum over i of values[i] * root_j^positions[i].
  void (*addErrorSyndromes)(const GfniField* field, const std::uint8_t* tables,
                            const std::uint8_t* columns, int width, const std::uint8_t* positions,
                            const std::uint8_t* values, int count, std::uint8_t* s);
  // The positions j = 0..points-1 (points <= 255) with Lambda(alpha^-j) = 0, ascending, stopping
  // at `degree` of them; chien holds alpha^(-kl) at 32k + l, alpha here the code's primitive
  // element.
  int (*findLocatorRoots)(const GfniField* field, const std::uint8_t* tables,
                          const std::uint8_t* chien, const std::uint8_t* powerTable,
                          const std::uint8_t* lambda, int degree, int points,
                          std::uint8_t* positions);
  // The kernels below multiply two rows byte by byte, or a row by scalars worked out as they go;
  // a path without them leaves them null and the engine runs its portable stages. Rows here are
  // 256 bytes.
  // Berlekamp-Massey over syndromes[0..check) = S_1..S_check: writes the locator and its degree
  // (-1 for 0) and returns the register length L.
  int (*findLocator)(const GfniField* field, const std::uint8_t* tables,
                     const std::uint8_t* syndromes, int check, std::uint8_t* locator, int* degree);
  // evaluator[0..L) = S(x) Lambda(x) mod x^L; values[i] = evaluator(x[i]) / (derivative(x[i])
  // scale[i]) for i < points, 0 where either is 0. derivative holds L coefficients, those of the
  // odd powers 0 (the formal derivative in GF(2^8)).
  void (*errorValues)(const GfniField* field, const std::uint8_t* tables,
                      const std::uint8_t* syndromes, const std::uint8_t* locator, int L,
                      const std::uint8_t* derivative, const std::uint8_t* x,
                      const std::uint8_t* scale, int points, std::uint8_t* evaluator,
                      std::uint8_t* values);
  // gamma[0..256) = (1 + x[0] z)...(1 + x[count-1] z) by ascending powers, count <= 254, zeros
  // above its degree.
  void (*erasureLocator)(const GfniField* field, const std::uint8_t* tables, const std::uint8_t* x,
                         int count, std::uint8_t* gamma);
  // out[0..256) = a(z) b(z) mod z^count, count <= 255, zeros from count on; a holds lengthA
  // coefficients and b lengthB, and nothing past them is read.
  void (*multiply)(const GfniField* field, const std::uint8_t* tables, const std::uint8_t* a,
                   int lengthA, const std::uint8_t* b, int lengthB, int count, std::uint8_t* out);
  // Converts the plan's rows (`bytes` of them, 255 rows) to the form this path's row kernels read;
  // null where they read the rows as built. The rows have room for 255 * kMaxVectorWidth bytes.
  void (*prepareRows)(const GfniField* field, std::uint8_t* rows, int bytes);
  // y[c] = sum over i < 16 of x[i] * coefficients[16 c + i] for c < 4, all in the codec's field:
  // the check bytes or the syndromes of a code of at most four check bytes, x the information
  // bytes or the frame (16 bytes are read; the coefficients are 0 past its length). Writes y[0..4).
  // Null where the path has no product of two rows.
  void (*shortProducts)(const GfniField* field, const std::uint8_t* x,
                        const std::uint8_t* coefficients, std::uint8_t* y);
  // The bytes of a row for `check` check bytes, as this path's row kernels take them; null where
  // that is the check length rounded up to 32.
  int (*rowWidth)(int check);
};

extern const VectorKernelTable kAvx2Kernels;
extern const VectorKernelTable kGfniKernels;
extern const VectorKernelTable kAvx512Kernels;

}  // namespace km::kernels
