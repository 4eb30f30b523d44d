// TMLXENGINE: the decoder's stages in closed form where the locator is short. Berlekamp-Massey
// over at most four syndromes is a chain of dependent steps, each waiting on the last one's
// lookups; the formulas below give its result, every coefficient and the register length, a few
// lookups deep. A locator of degree 2 has its roots from one quadratic, and one or two roots have
// Forney's values and the verification's syndromes without loops.
//
// These stages multiply through logarithms (LogOrZero, ExpOfSum), whose tables stay in the first
// level cache, where the 64 KB product table does not: a product is two lookups that hit instead
// of one that often misses, and a chain of products stays in exponents.
#include <cstring>

#include "CodecEngine.h"

namespace kernels = km::kernels;

namespace {

// e mod 255 for 0 <= e < 1020, without a division.
int Mod255(int e) {
  e = (e & 255) + (e >> 8);  // 256 = 1 (mod 255)
  return e >= 255 ? e - 255 : e;
}

}  // namespace

void TMLXENGINE::BuildClosedFormTables() {
  for (int a = 0; a < 256; ++a)
    LogOrZero[a] = static_cast<std::uint16_t>(a == 0 ? kLogOfZero : LogTable[a]);
  for (int e = 0; e < static_cast<int>(ExpOfSum.size()); ++e)
    ExpOfSum[e] = e < kLogOfZero ? PowerTable[e % 255] : 0;
  // The logarithms of z and z + 1, the two solutions of z^2 + z = c, by log c; 255 where there are
  // none (c = 0 never comes: both solutions are nonzero).
  QuadraticLogs.fill({255, 255});
  for (int z = 2; z < 256; ++z) {
    const auto zz = static_cast<std::uint8_t>(z);
    const std::uint8_t c = FastMul(zz, zz) ^ zz;
    QuadraticLogs[LogTable[c]] = {LogTable[zz], LogTable[zz ^ 1]};
  }
}

// Berlekamp-Massey over s[1..count], 0 <= count <= 4, step by step (r = 0..count-1, S_(r+1) read
// at step r, L the register length, B the correction):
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
  const int l1 = LogOrZero[s1], l2 = LogOrZero[s2], l3 = LogOrZero[s3], l4 = LogOrZero[s4];
  std::uint8_t lambda1 = 0, lambda2 = 0, lambda3 = 0, lambda4 = 0;
  int L = 0;
  if (count == 4) {
    const std::uint8_t d = ExpOfSum[l1 + l3] ^ ExpOfSum[2 * l2];
    if (d != 0) {
      const int byInverse = 255 - LogOrZero[d];
      lambda1 = ExpOfSum[LogOrZero[ExpOfSum[l1 + l4] ^ ExpOfSum[l2 + l3]] + byInverse];
      lambda2 = ExpOfSum[LogOrZero[ExpOfSum[l2 + l4] ^ ExpOfSum[2 * l3]] + byInverse];
      L = 2;
    } else if (s1 != 0) {  // D = 0 with S1 = 0 leaves S2 = 0 as well
      const int byInverse = 255 - l1;
      lambda1 = ExpOfSum[l2 + byInverse];
      const std::uint8_t e = ExpOfSum[l1 + l4] ^ ExpOfSum[l2 + l3];
      L = e != 0 ? 3 : 1;
      lambda3 = ExpOfSum[LogOrZero[e] + 2 * byInverse];
    } else if (s3 != 0) {
      lambda1 = ExpOfSum[l4 + 255 - l3];
      lambda3 = s3;
      L = 3;
    } else if (s4 != 0) {
      lambda4 = s4;
      L = 4;
    }
  } else if (s1 != 0) {
    lambda1 = count == 1 ? s1 : ExpOfSum[l2 + 255 - l1];
    L = 1;
    if (count == 3) {
      const std::uint8_t d = ExpOfSum[l1 + l3] ^ ExpOfSum[2 * l2];
      if (d != 0) {
        lambda2 = ExpOfSum[LogOrZero[d] + 2 * (255 - l1)];
        L = 2;
      }
    }
  } else if (s2 != 0) {
    lambda1 = ExpOfSum[l3 + 255 - l2];  // 0 with two syndromes
    lambda2 = s2;
    L = 2;
  } else if (s3 != 0) {
    lambda3 = s3;
    L = 3;
  }
  // Every coefficient past count is 0: all five are stored. The degree comes from the registers:
  // read back from the bytes just stored, it would wait for them to drain.
  kernels::ClearWritten(Locator.data(), Written.locator, 5);
  Locator[0] = 1;
  Locator[1] = lambda1;
  Locator[2] = lambda2;
  Locator[3] = lambda3;
  Locator[4] = lambda4;
  LocatorDegree = lambda4 != 0 ? 4 : lambda3 != 0 ? 3 : lambda2 != 0 ? 2 : lambda1 != 0 ? 1 : 0;
  return LocatorDegree == L && 2 * L <= count;
}

// Lambda(x) = 1 + L1 x + L2 x^2, L2 != 0. With L1 = 0 it is (1 + sqrt(L2) x)^2: one root, twice.
// Otherwise x = (L1 / L2) z turns it into z^2 + z = L2 / L1^2, which has two solutions z and
// z + 1 or none. Every nonzero x is alpha^-j for one position j = 0..254, j = -log x, so these
// are exactly the roots a search over all positions finds.
void TMLXENGINE::FindQuadraticRoots() {
  const int log2 = LogTable[Locator[2]];
  if (Locator[1] == 0) {
    // x^2 = 1 / L2, so 2 j = log L2 (mod 255): j = log L2 / 2, the logarithm taken even.
    Roots[0] = static_cast<std::uint8_t>((log2 % 2 ? log2 + 255 : log2) / 2);
    RootCount = 1;
    return;
  }
  const int log1 = LogTable[Locator[1]];
  const auto [logZ, logOther] = QuadraticLogs[Mod255(log2 + 510 - 2 * log1)];
  if (logZ == 255) {
    RootCount = 0;
    return;
  }
  // j = -log x = log L2 - log L1 - log z.
  const int a = Mod255(log2 + 510 - log1 - logZ);
  const int b = Mod255(log2 + 510 - log1 - logOther);
  Roots[0] = static_cast<std::uint8_t>(a < b ? a : b);
  Roots[1] = static_cast<std::uint8_t>(a < b ? b : a);
  RootCount = 2;
}

// Forney's formula as CalcErrorValues has it, for a locator of degree 1 or 2: Omega has the
// coefficients S1 Psi0 and S2 Psi0 + S1 Psi1, and Psi' is the constant Psi1. A value is
// Omega(X^-1) / (X^(b-1) Psi1), 0 where either part is 0.
void TMLXENGINE::CalcShortErrorValues(const TPolynom& locator, int length, const TPolynom& roots,
                                      int count, ForneyTerms& out) {
  const std::uint8_t lead = locator[1];
  const int logLead = LogOrZero[lead];
  const int logConstant = LogOrZero[locator[0]];
  const int logS1 = LogOrZero[Syndrome[1]];
  const std::uint8_t omega0 = ExpOfSum[logConstant + logS1];
  const std::uint8_t omega1 =
      length == 2 ? ExpOfSum[logConstant + LogOrZero[Syndrome[2]]] ^ ExpOfSum[logLead + logS1] : 0;
  out.evaluator[0] = omega0;
  if (length == 2) out.evaluator[1] = omega1;
  out.evaluatorDegree = omega1 != 0 ? 1 : (omega0 != 0 ? 0 : -1);
  out.derivative[0] = lead;
  out.derivativeDegree = lead != 0 ? 0 : -1;
  if (lead == 0) return;  // no denominator: every value stays 0
  const int logOmega1 = LogOrZero[omega1];
  for (int i = 0; i < count; ++i) {
    const int p = roots[i];
    const std::uint8_t num = omega0 ^ ExpOfSum[logOmega1 + (p == 0 ? 0 : 255 - p)];
    out.values[i] = ExpOfSum[LogOrZero[num] + 510 - Plan.baseLogs[p] - logLead];
  }
}

// The verification's syndromes for a few corrections on at most four check bytes: S_j plus, for
// each correction e at position p, e root_j^p, where root_(j+1)^p = root_j^p alpha^p: every term
// one lookup from its exponent. The four sums stay in one word: bytes of a small array, each
// written on its own and read back together, would wait for their stores to drain.
bool TMLXENGINE::CalcShortCheckSyndrome(const TPolynom& roots, const TPolynom& values, int count) {
  // Syndrome is 0 past CheckLen, and so are these sums.
  std::uint32_t sums = Syndrome[1] | Syndrome[2] << 8 | Syndrome[3] << 16 |
                       static_cast<std::uint32_t>(Syndrome[4]) << 24;
  // Every correction adds four terms, those past the check length masked off: no loop over the
  // check bytes, and the four exponents side by side instead of one after the other.
  const std::uint32_t kept = CheckLen >= 4 ? ~std::uint32_t{0} : (1u << (8 * CheckLen)) - 1;
  for (int i = 0; i < count; ++i) {
    const int logValue = LogOrZero[values[i]];
    const int p = roots[i];
    // log root_1^p = p (log rootBase + 1) = log rootBase^p + p.
    const int e = Mod255(Plan.baseLogs[p] + p);
    const std::uint32_t terms = ExpOfSum[logValue + e] | ExpOfSum[logValue + Mod255(e + p)] << 8 |
                                ExpOfSum[logValue + Mod255(e + 2 * p)] << 16 |
                                static_cast<std::uint32_t>(ExpOfSum[logValue + Mod255(e + 3 * p)])
                                    << 24;
    sums ^= terms & kept;
  }
  kernels::ClearWritten(CheckSyndrome.data(), Written.checkSyndrome, 5);
  for (int j = 0; j < 4; ++j)
    CheckSyndrome[j + 1] = static_cast<std::uint8_t>(sums >> (8 * j));
  return sums != 0;
}
