// Portable versions of the codec's hot loops: table lookups only, several independent chains at
// once where a single Horner chain would wait on its own latency.
#include "CodecKernels.h"

namespace km::kernels {
namespace {

// Whole 16-byte blocks that cover the g live cells.
int PaddedCells(int g) { return (g + 15) & ~15; }

// One step of the register: the top cell falls out as fb, every cell moves one up and the
// feedback row of fb is added. Cell g-1 receives cell g, which is always 0.
inline void ShiftAndFeed(const std::uint8_t* row, int cells, std::uint8_t* r) {
  for (int i = 0; i < cells; ++i) r[i] = static_cast<std::uint8_t>(r[i + 1] ^ row[i]);
}

}  // namespace

void BuildProductTable(const std::array<std::uint8_t, 256>& powerTable,
                       const std::array<std::uint8_t, 256>& logTable, ProductTable& product) {
  product[0].fill(0);
  for (int a = 1; a < 256; ++a) {
    product[a][0] = 0;
    for (int b = 1; b < 256; ++b) {
      int sum = logTable[a] + logTable[b];
      if (sum >= 255) sum -= 255;
      product[a][b] = powerTable[sum];
    }
  }
}

void RemainderOfShifted(const FeedbackRows& feedback, int g, const std::uint8_t* info, int k,
                        Register& reg) {
  reg.fill(0);
  const int cells = PaddedCells(g);
  std::uint8_t* r = reg.data();
  for (int j = 0; j < k; ++j) {
    const std::uint8_t fb = static_cast<std::uint8_t>(r[0] ^ info[j]);
    ShiftAndFeed(feedback[fb].data(), cells, r);
  }
}

void RemainderOfFrame(const FeedbackRows& feedback, int g, const std::uint8_t* frame, int n,
                      Register& reg) {
  reg.fill(0);
  const int cells = PaddedCells(g);
  std::uint8_t* r = reg.data();
  for (int j = 0; j < n; ++j) {
    ShiftAndFeed(feedback[r[0]].data(), cells, r);
    r[g - 1] ^= frame[j];
  }
}

void EvaluateAtPoints(const ProductTable& product, const Register& reg, int g,
                      const std::uint8_t* points, int count, std::uint8_t* s) {
  // Horner's rule for all points at once: the chains of the points are independent.
  for (int j = 0; j < count; ++j) s[j] = reg[0];
  for (int i = 1; i < g; ++i) {
    const std::uint8_t c = reg[i];
    for (int j = 0; j < count; ++j) s[j] = static_cast<std::uint8_t>(product[points[j]][s[j]] ^ c);
  }
}

int FindLocatorRoots(const ProductTable& product, const std::array<std::uint8_t, 256>& powerTable,
                     const std::uint8_t* lambda, int degree, std::uint8_t* positions) {
  // term[k] = Lambda_k alpha^(-jk) at point j; going to j + 1 multiplies it by alpha^-k.
  std::array<std::uint8_t, 256> term{};
  std::array<const std::uint8_t*, 256> step{};
  for (int k = 1; k <= degree; ++k) {
    term[k] = lambda[k];
    step[k] = product[powerTable[(255 - k) % 255]].data();
  }
  int found = 0;
  for (int j = 0; j < 255; ++j) {
    std::uint8_t sum = lambda[0];
    for (int k = 1; k <= degree; ++k) {
      sum ^= term[k];
      term[k] = step[k][term[k]];
    }
    if (sum == 0) {
      positions[found++] = static_cast<std::uint8_t>(j);
      if (found == degree) break;
    }
  }
  return found;
}

}  // namespace km::kernels
