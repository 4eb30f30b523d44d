// The vector kernels written once over a product policy `Ops`, for the files that compile them
// with the instruction set the policy needs. Ops provides:
//   Multiplier Of(const std::uint8_t* tables, std::uint8_t c)  the product by c, ready to apply
//   __m256i Mul(const Multiplier&, __m256i v)                   c * v in every byte
// Only plain pointers cross these functions, so that a file built for a wider instruction set
// instantiates nothing that another file shares.
#pragma once

#include <immintrin.h>

#include <cstdint>

#include "VectorKernelTable.h"

namespace km::kernels::vector_bodies {
namespace {

inline __m256i Load(const std::uint8_t* p) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

inline void Store(std::uint8_t* p, __m256i v) {
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v);
}

// out = init ^ sum over i of scalars[i] * row(rowOf(i)), rows of V vectors of 32 bytes.
template <class Ops, int V, class RowOf>
void MulAccumulate(const std::uint8_t* tables, const std::uint8_t* rows,
                   const std::uint8_t* scalars, int count, RowOf rowOf, const std::uint8_t* init,
                   std::uint8_t* out) {
  constexpr int width = 32 * V;
  __m256i acc[V];
  for (int v = 0; v < V; ++v)
    acc[v] = init ? Load(init + 32 * v) : _mm256_setzero_si256();
  int i = 0;
  if constexpr (V == 1) {
    // One vector a row leaves the loop's own instructions the larger part of the work: four
    // rows a round, into two sums.
    __m256i other = _mm256_setzero_si256();
    for (; i + 4 <= count; i += 4) {
      const auto product = [&](int j) {
        return Ops::Mul(Ops::Of(tables, scalars[j]), Load(rows + rowOf(j) * width));
      };
      acc[0] = _mm256_xor_si256(acc[0], _mm256_xor_si256(product(i), product(i + 1)));
      other = _mm256_xor_si256(other, _mm256_xor_si256(product(i + 2), product(i + 3)));
    }
    acc[0] = _mm256_xor_si256(acc[0], other);
  }
  for (; i < count; ++i) {
    const auto m = Ops::Of(tables, scalars[i]);
    const std::uint8_t* row = rows + rowOf(i) * width;
    for (int v = 0; v < V; ++v)
      acc[v] = _mm256_xor_si256(acc[v], Ops::Mul(m, Load(row + 32 * v)));
  }
  for (int v = 0; v < V; ++v)
    Store(out + 32 * v, acc[v]);
}

template <class Ops, class RowOf>
void MulAccumulateWide(const std::uint8_t* tables, const std::uint8_t* rows, int width,
                       const std::uint8_t* scalars, int count, RowOf rowOf,
                       const std::uint8_t* init, std::uint8_t* out) {
  switch (width / 32) {
    case 1:
      return MulAccumulate<Ops, 1>(tables, rows, scalars, count, rowOf, init, out);
    case 2:
      return MulAccumulate<Ops, 2>(tables, rows, scalars, count, rowOf, init, out);
    case 3:
      return MulAccumulate<Ops, 3>(tables, rows, scalars, count, rowOf, init, out);
    case 4:
      return MulAccumulate<Ops, 4>(tables, rows, scalars, count, rowOf, init, out);
    case 5:
      return MulAccumulate<Ops, 5>(tables, rows, scalars, count, rowOf, init, out);
    case 6:
      return MulAccumulate<Ops, 6>(tables, rows, scalars, count, rowOf, init, out);
    case 7:
      return MulAccumulate<Ops, 7>(tables, rows, scalars, count, rowOf, init, out);
    default:
      return MulAccumulate<Ops, 8>(tables, rows, scalars, count, rowOf, init, out);
  }
}

template <class Ops>
void Encode(const GfniField*, const std::uint8_t* tables, const std::uint8_t* parityRows, int width,
            int g, const std::uint8_t* info, int k, std::uint8_t* check) {
  // Information byte i is the coefficient of x^(k-1-i) in M(x), so of x^(g+k-1-i) in M(x) x^g.
  MulAccumulateWide<Ops>(
      tables, parityRows, width, info, k, [=](int i) { return g + k - 1 - i; }, nullptr, check);
}

template <class Ops>
void Syndromes(const GfniField*, const std::uint8_t* tables, const std::uint8_t* columns, int width,
               const std::uint8_t* frame, int n, std::uint8_t* s) {
  MulAccumulateWide<Ops>(
      tables, columns, width, frame, n, [=](int i) { return n - 1 - i; }, nullptr, s);
}

template <class Ops>
void AddErrorSyndromes(const GfniField*, const std::uint8_t* tables, const std::uint8_t* columns,
                       int width, const std::uint8_t* positions, const std::uint8_t* values,
                       int count, std::uint8_t* s) {
  MulAccumulateWide<Ops>(
      tables, columns, width, values, count,
      [positions](int i) { return static_cast<int>(positions[i]); }, s, s);
}

// The positions of the zero bits (bit l of zeros[b] is point lanes * b + l), ascending, below
// `points` and at most `degree` of them. Returns how many.
inline int CollectRoots(const std::uint64_t* zeros, int lanes, int blocks, int points, int degree,
                        std::uint8_t* positions) {
  int found = 0;
  for (int block = 0; block < blocks; ++block) {
    std::uint64_t z = zeros[block];
    const int past = lanes * (block + 1) - points;  // lanes past the last point (255 is 0 again)
    if (past > 0) z &= ~std::uint64_t{0} >> (64 - lanes + past);
    while (z != 0) {
      positions[found++] = static_cast<std::uint8_t>(lanes * block + __builtin_ctzll(z));
      if (found == degree) return found;
      z &= z - 1;
    }
  }
  return found;
}

// Points j = 32b + l < points in the lanes of block b. Term k holds Lambda_k alpha^(-kj); from one
// block to the next it is multiplied by alpha^(-32k). Only nonzero coefficients have terms. chien
// holds alpha^(-kl) at 32k + l; powerTable is the field's. Alpha is the code's primitive element,
// whatever powerTable and chien were built from.
template <class Ops>
int FindLocatorRoots(const GfniField*, const std::uint8_t* tables, const std::uint8_t* chien,
                     const std::uint8_t* powerTable, const std::uint8_t* lambda, int degree,
                     int points, std::uint8_t* positions) {
  __m256i terms[255];
  std::uint8_t step[255];
  int count = 0;
  for (int k = 1; k <= degree; ++k) {
    if (lambda[k] == 0) continue;
    terms[count] = Ops::Mul(Ops::Of(tables, lambda[k]), Load(chien + 32 * k));
    step[count] = powerTable[(255 - (32 * k) % 255) % 255];
    ++count;
  }
  const __m256i constant = _mm256_set1_epi8(static_cast<char>(lambda[0]));
  const int blocks = (points + 31) / 32;
  std::uint64_t zeros[8];
  for (int block = 0; block < blocks; ++block) {
    __m256i sum = constant;
    for (int t = 0; t < count; ++t) {
      sum = _mm256_xor_si256(sum, terms[t]);
      terms[t] = Ops::Mul(Ops::Of(tables, step[t]), terms[t]);
    }
    zeros[block] = static_cast<std::uint32_t>(
        _mm256_movemask_epi8(_mm256_cmpeq_epi8(sum, _mm256_setzero_si256())));
  }
  return CollectRoots(zeros, 32, blocks, points, degree, positions);
}

}  // namespace
}  // namespace km::kernels::vector_bodies
