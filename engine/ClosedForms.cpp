// TMLXENGINE: the decoder's stages in closed form where the locator is short. Berlekamp-Massey
// over at most four syndromes is a chain of dependent steps, each waiting on the last one's
// lookups; the formulas below give its result, every coefficient and the register length, in two
// or three lookups deep. A locator of degree 2 has its roots from one quadratic, and one or two
// roots have Forney's values without a Horner loop.
#include "CodecEngine.h"

namespace kernels = km::kernels;

void TMLXENGINE::BuildClosedFormTables() {
  InverseTable[0] = 0;
  for (int a = 1; a < 256; ++a)
    InverseTable[a] = PowerTable[(255 - LogTable[a]) % 255];
  // z and z + 1 both solve z^2 + z = c; either one will do. A c that no z reaches keeps 0, which
  // solves only c = 0, never asked for.
  QuadraticSolution.fill(0);
  for (int z = 255; z >= 0; --z) {
    const auto zz = static_cast<std::uint8_t>(z);
    QuadraticSolution[FastMul(zz, zz) ^ zz] = zz;
  }
}

// Berlekamp-Massey over s[1..count], 0 <= count <= 4, step by step (r = 0..count-1, S_(r+1) read at
// step r, L the register length, B the correction):
//   S1 != 0: Lambda = 1 + S1 x at step 0 (L = 1), and after step 1 1 + (S2 / S1) x, whether or not
//   the discrepancy S2 + S1^2 vanished, with B = x^2 / S1. Step 2's discrepancy is D / S1 with
//   D = S1 S3 + S2^2; it lengthens the register to 2 when it is nonzero.
//   S1 = 0, S2 != 0: Lambda = 1 + S2 x^2 (L = 2), then 1 + (S3 / S2) x + S2 x^2.
//   S1 = S2 = 0: the register waits for the first nonzero S_j and takes Lambda = 1 + S_j x^j (L =
//   j); with four of them, S3 != 0 adds (S4 / S3) x.
// With four syndromes and D != 0 the register has length 2 (one of length 1 or 0 would give
// D = 0), and one of length 2 solves S3 = L1 S2 + L2 S1, S4 = L1 S3 + L2 S2, whose determinant is
// D: so Lambda is that system's only solution, L1 = (S1 S4 + S2 S3) / D, L2 = (S2 S4 + S3^2) / D,
// whatever path the steps took to it. With D = 0 and S1 != 0, the fourth step finds
// E / S1 with E = S1 S4 + S2 S3: 0 keeps 1 + (S2 / S1) x (L = 1), anything else adds (E / S1^2)
// x^3 and lengthens the register to 3.
bool TMLXENGINE::FindShortLocator(const std::uint8_t* s, int count) {
  const std::uint8_t s1 = count >= 1 ? s[1] : 0;  // no syndromes: every check byte erased
  const std::uint8_t s2 = count >= 2 ? s[2] : 0;
  const std::uint8_t s3 = count >= 3 ? s[3] : 0;
  const std::uint8_t s4 = count >= 4 ? s[4] : 0;
  std::uint8_t lambda[5] = {1, 0, 0, 0, 0};
  int L = 0;
  if (count == 4) {
    const std::uint8_t d = FastMul(s1, s3) ^ FastMul(s2, s2);
    if (d != 0) {
      const auto& byInverse = Product[InverseTable[d]];
      lambda[1] = byInverse[FastMul(s1, s4) ^ FastMul(s2, s3)];
      lambda[2] = byInverse[FastMul(s2, s4) ^ FastMul(s3, s3)];
      L = 2;
    } else if (s1 != 0) {  // D = 0 with S1 = 0 leaves S2 = 0 as well
      const auto& byInverse = Product[InverseTable[s1]];
      lambda[1] = byInverse[s2];
      const std::uint8_t e = FastMul(s1, s4) ^ FastMul(s2, s3);
      L = e != 0 ? 3 : 1;
      lambda[3] = byInverse[byInverse[e]];
    } else if (s3 != 0) {
      lambda[1] = FastMul(s4, InverseTable[s3]);
      lambda[3] = s3;
      L = 3;
    } else if (s4 != 0) {
      lambda[4] = s4;
      L = 4;
    }
  } else if (s1 != 0) {
    if (count == 1) {
      lambda[1] = s1;
      L = 1;
    } else {
      const auto& byInverse = Product[InverseTable[s1]];
      lambda[1] = byInverse[s2];
      L = 1;
      if (count == 3) {
        const std::uint8_t d = FastMul(s1, s3) ^ FastMul(s2, s2);
        if (d != 0) {
          lambda[2] = byInverse[byInverse[d]];
          L = 2;
        }
      }
    }
  } else if (s2 != 0) {
    lambda[1] = FastMul(s3, InverseTable[s2]);  // 0 with two syndromes
    lambda[2] = s2;
    L = 2;
  } else if (s3 != 0) {
    lambda[3] = s3;
    L = 3;
  }
  kernels::ClearWritten(Locator.data(), Written.locator, count + 1);
  for (int e = 0; e <= count; ++e)
    Locator[e] = lambda[e];
  LocatorDegree = kernels::TopNonzero(lambda, count);
  return LocatorDegree == L && 2 * L <= count;
}

// Lambda(x) = 1 + L1 x + L2 x^2, L2 != 0. With L1 = 0 it is (1 + sqrt(L2) x)^2: one root, twice.
// Otherwise x = (L1 / L2) z turns it into z^2 + z = L2 / L1^2, which has two solutions z and
// z + 1 or none. Every nonzero x is alpha^-j for one position j = 0..254, so these are exactly the
// roots a search over all positions finds.
void TMLXENGINE::FindQuadraticRoots() {
  const std::uint8_t l1 = Locator[1];
  const std::uint8_t l2 = Locator[2];
  const auto positionOf = [this](std::uint8_t x) {
    const int log = LogTable[x];
    return static_cast<std::uint8_t>(log == 0 ? 0 : 255 - log);
  };
  if (l1 == 0) {
    // x^2 = 1 / L2; the square root of alpha^e is alpha^(e / 2), e taken even modulo 255.
    const int e = LogTable[InverseTable[l2]];
    Roots[0] = positionOf(PowerTable[(e % 2 ? e + 255 : e) / 2]);
    RootCount = 1;
    return;
  }
  const std::uint8_t inverseL1 = InverseTable[l1];
  const std::uint8_t z = QuadraticSolution[FastMul(l2, FastMul(inverseL1, inverseL1))];
  if (z == 0) {
    RootCount = 0;
    return;
  }
  const auto& scale = Product[FastMul(l1, InverseTable[l2])];
  const std::uint8_t a = positionOf(scale[z]);
  const std::uint8_t b = positionOf(scale[z ^ 1]);
  Roots[0] = a < b ? a : b;
  Roots[1] = a < b ? b : a;
  RootCount = 2;
}

// Forney's formula as CalcErrorValues has it, for a locator of degree 1 or 2: Omega has the
// coefficients S1 Psi0 and S2 Psi0 + S1 Psi1, and Psi' is the constant Psi1.
void TMLXENGINE::CalcShortErrorValues(const TPolynom& locator, int length, const TPolynom& roots,
                                      int count, ForneyTerms& out) {
  const std::uint8_t lead = locator[1];
  out.derivative[0] = lead;
  out.derivativeDegree = lead != 0 ? 0 : -1;
  out.evaluator[0] = FastMul(locator[0], Syndrome[1]);
  if (length == 2) {
    out.evaluator[1] =
        static_cast<std::uint8_t>(FastMul(locator[0], Syndrome[2]) ^ FastMul(lead, Syndrome[1]));
  }
  out.evaluatorDegree = kernels::TopNonzero(out.evaluator.data(), length - 1);
  const auto& byTop = Product[length == 2 ? out.evaluator[1] : 0];
  const auto& byLead = Product[lead];
  for (int i = 0; i < count; ++i) {
    const int p = roots[i];
    const std::uint8_t y = PowerTable[p == 0 ? 0 : 255 - p];  // X^-1
    const std::uint8_t num = out.evaluator[0] ^ byTop[y];
    const std::uint8_t den = byLead[Plan.basePowers[p]];
    out.values[i] = num != 0 && den != 0 ? FastMul(num, InverseTable[den]) : 0;
  }
}
