// TMLXENGINE: the decoder's stages with erasures. The erasure list's checks, the erasure locator
// and the modified syndromes, the errata locator and the merge of its roots; the error locator,
// the root search, Forney's values and the verification are the errors-only decoder's own.
#include <algorithm>
#include <bit>

#include "CodecEngine.h"

namespace kernels = km::kernels;

namespace {

bool Has(const std::array<std::uint64_t, 4>& bits, int j) {
  return (bits[j >> 6] >> (j & 63)) & 1;
}

void Set(std::array<std::uint64_t, 4>& bits, int j) {
  bits[j >> 6] |= std::uint64_t{1} << (j & 63);
}

}  // namespace

int TMLXENGINE::ReadErasures(std::span<const int> erasures, int n, int checkCount) {
  Erased.positions = {};
  bool repeated = false;
  for (const int p : erasures) {
    if (p < 0 || p >= n) return kErasureOutsideFrame;
    const int j = n - 1 - p;
    repeated = repeated || Has(Erased.positions, j);
    Set(Erased.positions, j);
  }
  if (repeated) return kErasureRepeated;
  if (std::ssize(erasures) > checkCount) return kTooManyErasures;
  Erased.count = static_cast<int>(erasures.size());
  for (int i = 0; i < Erased.count; ++i)
    Erased.locators[i] = PowerTable[n - 1 - erasures[i]];
  return 0;
}

// The errors-only stages on the code punctured at the erased positions: Lambda from the modified
// syndromes that do not involve the erased positions, then everything on Psi = Lambda Gamma.
int TMLXENGINE::RunErrataStages(Stage last) {
  BuildErasureLocator();
  if (last == Stage::kErasureLocator) return kCorrected;
  const int f = Erased.count;
  // T_(f+1)..T_2t: a register of length L over them is L errors among the 2t - f unerased
  // syndromes' worth of redundancy, so 2L > 2t - f is refused as beyond the radius.
  if (!FindLocator(ModifiedSyndrome.data() + f, CheckLen - f)) return kNoLocator;
  BuildErrataLocator();
  if (last == Stage::kLocator) return kCorrected;
  const bool errorRootsFound = FindRoots();
  if (!MergeErrataRoots() || !errorRootsFound) return kWrongRootCount;
  if (!CheckRoots()) return kRootsOutsideFrame;  // the erased positions are inside
  if (last == Stage::kRoots) return kCorrected;
  // Omega = S Psi mod x^2t has degree below deg Psi here: Lambda generates all of T_(f+1)..T_2t,
  // so sum over i of Psi_i S_(r-i) = sum over k of Lambda_k T_(r-k) = 0 for r > deg Psi. So its
  // first deg Psi coefficients are all of it, and only those are computed. Below a few of them the
  // scalar loops beat the vector kernel's set-up.
  constexpr int kVectorErrataValuesFrom = 8;
  CalcErrorValues(ErrataLocator, ErrataLocatorDegree, ErrataRoots, ErrataRootCount,
                  ErrataLocatorDegree >= kVectorErrataValuesFrom, Errata);
  BuildErrorVector(ErrataRoots, Errata.values, ErrataRootCount);
  // The errors' own values, in the order of Roots, for the windows.
  kernels::FillBytes(Errors.values.data(), Errors.valuesWritten, 0);
  Errors.valuesWritten = RootCount;
  for (int i = 0; i < RootCount; ++i)
    Errors.values[i] = ErrorVector[Roots[i]];
  if (last == Stage::kErrorValues) return kCorrected;
  return CalcCheckSyndrome(ErrataRoots, Errata.values, ErrataRootCount) ? kVerificationFailed
                                                                        : kCorrected;
}

// Gamma(x) = prod (1 + X_i x), then T(x) = Gamma(x) S(x) mod x^2t. With S_j = sum of
// Y_l X_l^(b+j-1) over the errata, T_j for j > f is a sum over the unerased errors alone, since
// Gamma vanishes at every erased X^-1: the syndromes of the punctured code.
void TMLXENGINE::BuildErasureLocator() {
  const int f = Erased.count;
  kernels::FillBytes(ErasureLocator.data(), Written.erasureLocator, 0);
  Written.erasureLocator = f + 1;
  // A chain of f dependent steps: the vector kernel pays from a few erasures on.
  constexpr int kVectorErasuresFrom = 6;
  if (Vectorized() && Vector->erasureLocator && f >= kVectorErasuresFrom) {
    Vector->erasureLocator(&Gfni, VectorTables.data(), Erased.locators.data(), f, Work.data());
    kernels::CopyBytes(ErasureLocator.data(), Work.data(), f + 1);
  } else {
    kernels::ErasureLocator(Product, Erased.locators.data(), f, ErasureLocator.data());
  }
  ErasureLocatorDegree = f;

  kernels::FillBytes(ModifiedSyndrome.data(), Written.modifiedSyndrome, 0);
  Written.modifiedSyndrome = CheckLen + 1;
  MultiplyTruncated(ErasureLocator.data(), f + 1, Syndrome.data() + 1, CheckLen, CheckLen,
                    ModifiedSyndrome.data() + 1);
}

void TMLXENGINE::BuildErrataLocator() {
  const int f = Erased.count;
  const int degree = LocatorDegree + f;  // both leading coefficients are nonzero
  kernels::FillBytes(ErrataLocator.data(), Written.errataLocator, 0);
  Written.errataLocator = degree + 1;
  if (LocatorDegree == 0) {
    kernels::CopyBytes(ErrataLocator.data(), ErasureLocator.data(), f + 1);
  } else {
    MultiplyTruncated(Locator.data(), LocatorDegree + 1, ErasureLocator.data(), f + 1, degree + 1,
                      ErrataLocator.data());
  }
  ErrataLocatorDegree = degree;
}

// Psi = Lambda Gamma vanishes exactly at the erased positions and at the roots of Lambda, which
// FindRoots has found in full (every one of them, or the search ran over all 255 positions). So
// the distinct roots of Psi are the union, and they number deg Psi only when Lambda has all its
// roots and none of them is erased (a double root of Psi).
bool TMLXENGINE::MergeErrataRoots() {
  std::array<std::uint64_t, 4> all = Erased.positions;
  for (int i = 0; i < RootCount; ++i)
    Set(all, Roots[i]);
  int count = 0;
  for (int w = 0; w < 4; ++w) {
    for (std::uint64_t bits = all[w]; bits != 0; bits &= bits - 1)
      ErrataRoots[count++] = static_cast<std::uint8_t>(64 * w + std::countr_zero(bits));
  }
  if (Written.errataRoots > count) {
    kernels::FillBytes(ErrataRoots.data() + count, Written.errataRoots - count, 255);
  }
  Written.errataRoots = count;
  ErrataRootCount = count;
  return count == ErrataLocatorDegree;
}
