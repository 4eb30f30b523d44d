// The AVX2 versions of the codec's hot loops. Only the functions marked for AVX2 use its
// instructions, so the file builds into every binary and runs only where the processor has them.
#include <immintrin.h>

#include "VectorKernels.h"

namespace km::kernels {

bool CpuHasAvx2() {
  return __builtin_cpu_supports("avx2");
}

KernelPath BestKernelPath() {
  return CpuHasAvx2() ? KernelPath::kAvx2 : KernelPath::kPortable;
}

const char* KernelPathName(KernelPath path) {
  return path == KernelPath::kAvx2 ? "AVX2" : "portable";
}

void BuildNibbleTables(const ProductTable& product, NibbleTables& nibbles) {
  for (int c = 0; c < 256; ++c) {
    for (int n = 0; n < 16; ++n) {
      nibbles[c][n] = product[c][n];
      nibbles[c][16 + n] = product[c][n << 4];
    }
  }
}

void BuildChienTables(const std::array<std::uint8_t, 256>& powerTable, ChienTables& chien) {
  for (int k = 0; k < 256; ++k) {
    for (int l = 0; l < 32; ++l)
      chien[k][l] = powerTable[(255 - (k * l) % 255) % 255];
  }
}

namespace avx2 {
namespace {

// The two nibble tables of one constant, in both 128-bit halves.
struct Multiplier {
  __m256i low, high;
};

[[gnu::target("avx2")]] inline Multiplier TablesOf(const NibbleTables& nibbles, std::uint8_t c) {
  const auto* t = reinterpret_cast<const __m128i*>(nibbles[c].data());
  return {_mm256_broadcastsi128_si256(_mm_loadu_si128(t)),
          _mm256_broadcastsi128_si256(_mm_loadu_si128(t + 1))};
}

[[gnu::target("avx2")]] inline __m256i Mul(const Multiplier& m, __m256i v) {
  const __m256i mask = _mm256_set1_epi8(0x0F);
  const __m256i low = _mm256_shuffle_epi8(m.low, _mm256_and_si256(v, mask));
  const __m256i high = _mm256_shuffle_epi8(m.high, _mm256_and_si256(_mm256_srli_epi16(v, 4), mask));
  return _mm256_xor_si256(low, high);
}

[[gnu::target("avx2")]] inline __m256i Load(const std::uint8_t* p) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

[[gnu::target("avx2")]] inline void Store(std::uint8_t* p, __m256i v) {
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v);
}

// out = init ^ sum over i of scalars[i] * row(rowOf(i)), V vectors of 32 bytes wide.
template <int V, class RowOf>
[[gnu::target("avx2")]] void MulAccumulate(const NibbleTables& nibbles, const VectorRows& rows,
                                           const std::uint8_t* scalars, int count, RowOf rowOf,
                                           const std::uint8_t* init, std::uint8_t* out) {
  constexpr int width = 32 * V;
  __m256i acc[V];
  for (int v = 0; v < V; ++v)
    acc[v] = init ? Load(init + 32 * v) : _mm256_setzero_si256();
  for (int i = 0; i < count; ++i) {
    const Multiplier m = TablesOf(nibbles, scalars[i]);
    const std::uint8_t* row = rows.data() + rowOf(i) * width;
    for (int v = 0; v < V; ++v)
      acc[v] = _mm256_xor_si256(acc[v], Mul(m, Load(row + 32 * v)));
  }
  for (int v = 0; v < V; ++v)
    Store(out + 32 * v, acc[v]);
}

template <class RowOf>
void MulAccumulateWide(const NibbleTables& nibbles, const VectorRows& rows, int width,
                       const std::uint8_t* scalars, int count, RowOf rowOf,
                       const std::uint8_t* init, std::uint8_t* out) {
  switch (width / 32) {
    case 1:
      return MulAccumulate<1>(nibbles, rows, scalars, count, rowOf, init, out);
    case 2:
      return MulAccumulate<2>(nibbles, rows, scalars, count, rowOf, init, out);
    case 3:
      return MulAccumulate<3>(nibbles, rows, scalars, count, rowOf, init, out);
    case 4:
      return MulAccumulate<4>(nibbles, rows, scalars, count, rowOf, init, out);
    case 5:
      return MulAccumulate<5>(nibbles, rows, scalars, count, rowOf, init, out);
    case 6:
      return MulAccumulate<6>(nibbles, rows, scalars, count, rowOf, init, out);
    case 7:
      return MulAccumulate<7>(nibbles, rows, scalars, count, rowOf, init, out);
    default:
      return MulAccumulate<8>(nibbles, rows, scalars, count, rowOf, init, out);
  }
}

}  // namespace

void Encode(const NibbleTables& nibbles, const VectorRows& parityRows, int width, int g,
            const std::uint8_t* info, int k, std::uint8_t* check) {
  // Information byte i is the coefficient of x^(k-1-i) in M(x), so of x^(g+k-1-i) in M(x) x^g.
  MulAccumulateWide(
      nibbles, parityRows, width, info, k, [=](int i) { return g + k - 1 - i; }, nullptr, check);
}

void Syndromes(const NibbleTables& nibbles, const VectorRows& columns, int width,
               const std::uint8_t* frame, int n, std::uint8_t* s) {
  MulAccumulateWide(
      nibbles, columns, width, frame, n, [=](int i) { return n - 1 - i; }, nullptr, s);
}

void AddErrorSyndromes(const NibbleTables& nibbles, const VectorRows& columns, int width,
                       const std::uint8_t* positions, const std::uint8_t* values, int count,
                       std::uint8_t* s) {
  MulAccumulateWide(
      nibbles, columns, width, values, count,
      [positions](int i) { return static_cast<int>(positions[i]); }, s, s);
}

[[gnu::target("avx2")]] int FindLocatorRoots(const NibbleTables& nibbles, const ChienTables& chien,
                                             const std::array<std::uint8_t, 256>& powerTable,
                                             const std::uint8_t* lambda, int degree,
                                             std::uint8_t* positions) {
  // Points j = 32b + l in the lanes of block b. Term k holds Lambda_k alpha^(-kj); from one
  // block to the next it is multiplied by alpha^(-32k). Only nonzero coefficients have terms.
  __m256i terms[255];
  std::uint8_t step[255];
  int count = 0;
  for (int k = 1; k <= degree; ++k) {
    if (lambda[k] == 0) continue;
    terms[count] = Mul(TablesOf(nibbles, lambda[k]), Load(chien[k].data()));
    step[count] = powerTable[(255 - (32 * k) % 255) % 255];
    ++count;
  }
  const __m256i constant = _mm256_set1_epi8(static_cast<char>(lambda[0]));
  int found = 0;
  for (int block = 0; block < 8; ++block) {
    __m256i sum = constant;
    for (int t = 0; t < count; ++t) {
      sum = _mm256_xor_si256(sum, terms[t]);
      terms[t] = Mul(TablesOf(nibbles, step[t]), terms[t]);
    }
    auto zeros = static_cast<std::uint32_t>(
        _mm256_movemask_epi8(_mm256_cmpeq_epi8(sum, _mm256_setzero_si256())));
    if (block == 7) zeros &= 0x7FFFFFFFu;  // point 255 is point 0 again
    while (zeros != 0) {
      positions[found++] = static_cast<std::uint8_t>(32 * block + __builtin_ctz(zeros));
      if (found == degree) return found;
      zeros &= zeros - 1;
    }
  }
  return found;
}

}  // namespace avx2
}  // namespace km::kernels
