// TGENPOL: building g(x), evaluating polynomials and the shift-register division of the encoder.
#include "GeneratorPolynomial.h"

#include <cstring>

TGENPOL::TGENPOL() : RootBase(1), GenPoly{}, GenDegree(1) {
  SetFirstRoot(1);
  BuildGenPoly(1);
}

bool TGENPOL::SetFirstRoot(std::uint8_t b) {
  RootBase = (b == 0) ? Exp(254) : Exp(static_cast<std::uint8_t>(b - 1));
  return true;
}

void TGENPOL::BuildGenerator(std::uint8_t rootBase, int count, TPolynom& out) const {
  out.fill(0);
  out[0] = 1;
  for (int j = 1; j <= count; ++j) {
    // Multiply the product so far by (x + r).
    out[j] = out[j - 1];
    const std::uint8_t r = Mul(Exp(static_cast<std::uint8_t>(j)), rootBase);
    for (int s = j - 1; s >= 1; --s) {
      out[s] = static_cast<std::uint8_t>(Mul(out[s], r) ^ out[s - 1]);
    }
    out[0] = Mul(out[0], r);
  }
}

bool TGENPOL::BuildGenPoly(int count) {
  BuildGenerator(RootBase, count, GenPoly);
  GenDegree = static_cast<std::uint8_t>(count);
  GenPolyCopiedFrom = 0;
  return true;
}

int TGENPOL::PolyDegree(const TPolynom& A) const {
  // Skip zero coefficients eight at a time: the degree is wanted after every decoding stage.
  int k = 254;
  for (; k >= 7; k -= 8) {
    std::uint64_t block;
    std::memcpy(&block, A.data() + k - 7, sizeof block);
    if (block != 0) break;
  }
  for (; k >= 0; --k) {
    if (A[k] != 0) return k;
  }
  return -1;
}

std::uint8_t TGENPOL::EvalCoefficients(std::uint8_t x, int count, const std::uint8_t* A) const {
  if (count <= 0) return 0;
  if (count == 1 || x == 0) return A[0];
  std::uint8_t v = A[count - 1];
  for (int k = count - 2; k >= 0; --k)
    v = static_cast<std::uint8_t>(Mul(v, x) ^ A[k]);
  return v;
}

void TGENPOL::CalcRemainder(int K, const TInfoBlock& Info, TPolynom& R) const {
  const int g = GenDegree;
  R.fill(0);
  // The register starts with the first g coefficients of the dividend Info followed by g zeros,
  // highest power in the top cell; each step brings in the next coefficient.
  for (int i = 0; i < g; ++i) {
    R[g - 1 - i] = i < K ? Info[i] : std::uint8_t{0};
  }
  for (int j = 0; j < K; ++j) {
    const std::uint8_t fb = ShiftUp(g, R);
    R[0] = g + j < K ? Info[g + j] : std::uint8_t{0};
    for (int e = 0; e < g; ++e) {
      R[e] ^= Mul(fb, GenPoly[e]);
    }
  }
}
