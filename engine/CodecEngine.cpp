// TMLXENGINE: encoding, the decoder's stages and the generator plan they share.
#include "CodecEngine.h"

#include <algorithm>
#include <cstring>

#include "EngineMessages.h"
#include "FieldPolynomials.h"

namespace msg = km::messages;
namespace kernels = km::kernels;

namespace {

std::string_view DecodeMessage(int status) {
  switch (status) {
    case TMLXENGINE::kZeroSyndrome:
      return msg::kDecodeZeroSyndrome;
    case TMLXENGINE::kNoLocator:
      return msg::kDecodeNoLocator;
    case TMLXENGINE::kWrongRootCount:
      return msg::kDecodeWrongRootCount;
    case TMLXENGINE::kRootsOutsideFrame:
      return msg::kDecodeRootsOutside;
    case TMLXENGINE::kVerificationFailed:
      return msg::kDecodeVerifyFailed;
    case TMLXENGINE::kErasureRepeated:
      return msg::kDecodeErasureRepeated;
    default:
      return msg::kDecodeOk;
  }
}

// Out of line: inlined, the library's copy strategy ends the copy of a text in a loop of single
// bytes.
[[gnu::noinline]] void SetMessage(std::string& msg, std::string_view text) {
  msg.assign(text);
}
}  // namespace

bool TMLXENGINE::SetCodeField(unsigned polynomial, int rootStep) {
  if (!km::IsPrimitivePolynomial(polynomial) || !km::IsRootStep(rootStep)) return false;
  if (polynomial == FieldPolynomial && rootStep == RootStep) return true;
  FieldPolynomial = polynomial;
  RootStep = rootStep;
  // The first root and the generator keep their exponent and degree in the new field.
  const std::uint8_t rootBaseExponent = LogTable[RootBase];
  BuildTables(polynomial, rootStep);
  BuildFieldTables();
  RootBase = Exp(rootBaseExponent);
  BuildGenPoly(GenDegree);
  return true;
}

TMLXENGINE::TMLXENGINE() : TMLXENGINE(kernels::BestKernelPath(), true) {}

TMLXENGINE::TMLXENGINE(kernels::KernelPath path) : TMLXENGINE(path, false) {}

TMLXENGINE::TMLXENGINE(kernels::KernelPath best, bool perCode)
    : CheckLen(1),
      FrameLen(1),
      Syndrome{},
      Locator{},
      LocatorDegree(0),
      RootCount(0),
      Roots{},
      Errors{},
      ErrorVector{},
      CheckSyndrome{},
      CorrectedErrors(0),
      CorrectedErasures(0),
      ErasureLocator{},
      ErasureLocatorDegree(0),
      ModifiedSyndrome{},
      ErrataLocator{},
      ErrataLocatorDegree(0),
      ErrataRoots{},
      ErrataRootCount(0),
      Errata{},
      Erased{},
      Best(best),
      PerCode(perCode),
      Path(best),
      Vector(kernels::VectorKernelsOf(best)),
      Product{},
      LogOrZero{},
      ExpOfSum{},
      QuadraticLogs{},
      VectorTables{},
      Chien{},
      Gfni{},
      Work{},
      Plan{} {
  BuildFieldTables();
}

void TMLXENGINE::BuildFieldTables() {
  kernels::BuildProductTable(PowerTable, LogTable, Product);
  BuildClosedFormTables();
  if (kernels::VectorKernelsOf(Best) != nullptr) {
    kernels::BuildProductTables(Best, Product, VectorTables);
    kernels::BuildChienTables(PowerTable, Chien);
    kernels::BuildGfniField(FieldPolynomial, PowerTable, Gfni);
  }
  // Every plan belonged to the old field.
  Plan.degree = 0;
  Plan.shortColumnsLength = 0;
  Plan.shortParityLength = 0;
}

void TMLXENGINE::ChangePlan(std::uint8_t rootBase, int degree, int n) {
  // Another length may keep the path, and with it the rows.
  const kernels::KernelPath path = KernelPathFor(n, degree);
  Plan.frameLen = n;
  if (Plan.degree == degree && Plan.rootBase == rootBase && Plan.path == path) return;
  Plan.rootBase = rootBase;
  Plan.degree = degree;
  Plan.path = path;
  Plan.number = ++PlansBuilt;
  Path = path;
  Vector = kernels::VectorKernelsOf(path);
  BuildGenerator(rootBase, degree, Plan.generator);
  for (int j = 1; j <= degree; ++j)
    Plan.roots[j - 1] = FastMul(Exp(static_cast<std::uint8_t>(j)), rootBase);
  Plan.basePowers[0] = 1;
  for (int p = 1; p < 255; ++p)
    Plan.basePowers[p] = FastMul(Plan.basePowers[p - 1], rootBase);
  for (int p = 0; p < 255; ++p)
    Plan.baseLogs[p] = LogTable[Plan.basePowers[p]];
  for (int j = 0; j < degree; ++j)
    Plan.rootLogs[j] = LogTable[Plan.roots[j]];
  kernels::BuildFeedbackRows(Product, Plan.generator.data(), degree, Plan.feedback);
  Plan.shortColumnsLength = 0;
  Plan.shortParityLength = 0;
  if (Vectorized()) PrepareVectorRows();
}

// The kernel's four lanes of 16 products take codes of up to four check bytes and 16 bytes.
bool TMLXENGINE::PrepareShortColumns(int n) {
  if (!Vectorized() || !Vector->shortProducts || Plan.degree > 4 || n > 16) return false;
  Plan.shortColumns.fill(0);
  for (int j = 0; j < Plan.degree; ++j) {
    for (int i = 0; i < n; ++i)
      Plan.shortColumns[16 * j + i] = PowerTable[Plan.rootLogs[j] * (n - 1 - i) % 255];
  }
  Plan.shortColumnsLength = n;
  return true;
}

bool TMLXENGINE::PrepareShortParity(int k) {
  if (!Vectorized() || !Vector->shortProducts || Plan.degree > 4 || k > 16) return false;
  const int g = Plan.degree;
  Plan.shortParity.fill(0);
  // x^m mod g(x), top cell first, from m = 0 up; information byte i multiplies x^(g+k-1-i).
  std::array<std::uint8_t, 4> cells{};
  cells[g - 1] = 1;
  for (int m = 0; m <= g + k - 1; ++m) {
    const int i = g + k - 1 - m;
    if (i < k) {
      for (int c = 0; c < g; ++c)
        Plan.shortParity[16 * c + i] = cells[c];
    }
    const std::uint8_t fb = cells[0];
    for (int c = 0; c < g - 1; ++c) {
      cells[c] = static_cast<std::uint8_t>(cells[c + 1] ^ FastMul(fb, Plan.generator[g - 1 - c]));
    }
    cells[g - 1] = FastMul(fb, Plan.generator[0]);
  }
  Plan.shortParityLength = k;
  return true;
}

void TMLXENGINE::PrepareVectorRows() {
  const int g = Plan.degree;
  const int width = Vector->rowWidth ? Vector->rowWidth(g) : (g + 31) & ~31;
  Plan.width = width;
  std::fill_n(Plan.columns.begin(), 255 * width, std::uint8_t{0});
  std::fill_n(Plan.parityRows.begin(), 255 * width, std::uint8_t{0});
  std::array<std::uint8_t, 255> power;  // roots[j-1]^p
  power.fill(1);
  for (int p = 0; p < 255; ++p) {
    std::uint8_t* row = Plan.columns.data() + p * width;
    for (int j = 0; j < g; ++j) {
      row[j] = power[j];
      power[j] = FastMul(power[j], Plan.roots[j]);
    }
  }
  PrepareParityRows();
  if (Vector->prepareRows) {
    Vector->prepareRows(&Gfni, Plan.columns.data(), 255 * width);
    Vector->prepareRows(&Gfni, Plan.parityRows.data(), 255 * width);
  }
}

void TMLXENGINE::PrepareParityRows() {
  const int g = Plan.degree;
  const int width = Plan.width;
  // x^0 mod g = 1 is the lowest cell; each next row is the previous one times x, reduced.
  std::array<std::uint8_t, 256> cells{};
  cells[g - 1] = 1;
  for (int m = 0; m < 255; ++m) {
    std::copy_n(cells.begin(), g, Plan.parityRows.begin() + m * width);
    const std::uint8_t fb = cells[0];
    for (int c = 0; c < g - 1; ++c) {
      cells[c] = static_cast<std::uint8_t>(cells[c + 1] ^ FastMul(fb, Plan.generator[g - 1 - c]));
    }
    cells[g - 1] = FastMul(fb, Plan.generator[0]);
  }
}

void TMLXENGINE::MultiplyTruncated(const std::uint8_t* a, int lengthA, const std::uint8_t* b,
                                   int lengthB, int count, std::uint8_t* out) {
  // The rows' set-up costs more than a few scalar products.
  constexpr int kVectorProductsFrom = 64;
  if (Vectorized() && Vector->multiply && std::min(lengthA, count) * count >= kVectorProductsFrom) {
    Vector->multiply(&Gfni, VectorTables.data(), a, lengthA, b, lengthB, count, Work.data());
    kernels::CopyBytes(out, Work.data(), count);
    return;
  }
  kernels::MultiplyTruncated(Product, a, lengthA, b, lengthB, count, out);
}

int TMLXENGINE::Encode(int InfoLen, const TInfoBlock& Info, int CheckCount, TFrameBytes& Frame,
                       std::uint8_t B, std::string& Msg) {
  const int status = Encode(InfoLen, Info, CheckCount, Frame, B);
  if (status == kEncodeCheckRange) {
    msg::SetRangeMessage(Msg, msg::kEncodeCheckRange, 254);
  } else if (status == kEncodeInfoRange) {
    msg::SetRangeMessage(Msg, msg::kEncodeInfoRange, 255 - CheckCount);
  } else {
    Msg.assign(msg::kEncodeOk);
  }
  return status;
}

int TMLXENGINE::Encode(int InfoLen, const TInfoBlock& Info, int CheckCount, TFrameBytes& Frame,
                       std::uint8_t B) {
  if (CheckCount < 1 || CheckCount > 254) return kEncodeCheckRange;
  if (InfoLen < 1 || InfoLen > 255 - CheckCount) return kEncodeInfoRange;
  CheckLen = CheckCount;
  FrameLen = InfoLen + CheckCount;
  SetFirstRoot(B);
  // The plan holds exactly what BuildGenPoly(CheckLen) would compute for this first root.
  PreparePlan(RootBase, CheckLen, FrameLen);
  if (GenPolyCopiedFrom != Plan.number) {
    GenPoly = Plan.generator;
    GenPolyCopiedFrom = Plan.number;
  }
  GenDegree = static_cast<std::uint8_t>(CheckLen);

  if (ShortParityReady(InfoLen)) {
    Vector->shortProducts(&Gfni, Info.data(), Plan.shortParity.data(), Work.data());
  } else if (Vectorized()) {
    Vector->encode(&Gfni, VectorTables.data(), Plan.parityRows.data(), Plan.width, CheckLen,
                   Info.data(), InfoLen, Work.data());
  } else {
    kernels::RemainderOfShifted(Plan.feedback, CheckLen, Info.data(), InfoLen, Work);
  }
  kernels::CopyBytes(Frame.data(), Info.data(), InfoLen);
  kernels::CopyBytes(Frame.data() + InfoLen, Work.data(), CheckLen);  // highest power first
  return kEncoded;
}

int TMLXENGINE::Decode(int RecvLen, TFrameBytes& Frame, int CheckCount, TFrameBytes& ErrVec,
                       std::uint8_t B, std::string& Msg, std::span<const int> Erasures) {
  const int status = Decode(RecvLen, Frame, CheckCount, B, Erasures);
  switch (status) {
    case kDecodeCheckRange:
      msg::SetRangeMessage(Msg, msg::kDecodeCheckRange, 254);
      return status;
    case kDecodeFrameRange:
      msg::SetRangeMessage(Msg, msg::kDecodeFrameRange, 255);
      return status;
    case kErasureOutsideFrame:
      msg::SetRangeMessage(Msg, msg::kDecodeErasureRange, RecvLen - 1);
      return status;
    case kTooManyErasures:
      msg::SetRangeMessage(Msg, msg::kDecodeErasureCount, CheckCount);
      return status;
    case kErasureRepeated:
      SetMessage(Msg, DecodeMessage(status));
      return status;
    default:
      break;
  }
  SetMessage(Msg, DecodeMessage(status));
  kernels::FillBytes(ErrVec.data(), RecvLen, 0);
  if (status != kCorrected) return status;
  // ErrorVector holds every correction, and only the found positions can be nonzero.
  const bool errata = Erased.count > 0;
  const TPolynom& roots = errata ? ErrataRoots : Roots;
  const int count = errata ? ErrataRootCount : RootCount;
  for (int i = 0; i < count; ++i)
    ErrVec[RecvLen - 1 - roots[i]] = ErrorVector[roots[i]];
  return kCorrected;
}

int TMLXENGINE::Decode(int RecvLen, TFrameBytes& Frame, int CheckCount, std::uint8_t B,
                       std::span<const int> Erasures) {
  if (CheckCount < 1 || CheckCount > 254) return kDecodeCheckRange;
  if (RecvLen < 1 || RecvLen > 255) return kDecodeFrameRange;
  const int status = RunStages(Frame, RecvLen, CheckCount, B, Erasures, Stage::kVerification);
  if (status == kCorrected) ApplyCorrection(Frame, RecvLen);
  return status;
}

int TMLXENGINE::DecodeWithSyndromes(int RecvLen, TFrameBytes& Frame, int CheckCount, std::uint8_t B,
                                    const TPolynom& Syndromes, std::span<const int> Erasures) {
  if (CheckCount < 1 || CheckCount > 254) return kDecodeCheckRange;
  if (RecvLen < 1 || RecvLen > 255) return kDecodeFrameRange;
  const int status =
      RunStages(Frame, RecvLen, CheckCount, B, Erasures, Stage::kVerification, &Syndromes);
  if (status == kCorrected) ApplyCorrection(Frame, RecvLen);
  return status;
}

void TMLXENGINE::ApplyCorrection(TFrameBytes& Frame, int n) const {
  // Position j is frame byte n-1-j; only the found positions carry a nonzero error.
  const bool errata = Erased.count > 0;
  const TPolynom& roots = errata ? ErrataRoots : Roots;
  const TPolynom& values = errata ? Errata.values : Errors.values;
  const int count = errata ? ErrataRootCount : RootCount;
  for (int i = 0; i < count; ++i)
    Frame[n - 1 - roots[i]] ^= values[i];
}

int TMLXENGINE::RunStages(const TFrameBytes& Frame, int n, int checkCount, std::uint8_t b,
                          std::span<const int> erasures, Stage last,
                          const TPolynom* givenSyndromes) {
  Erased.count = 0;
  if (!erasures.empty()) {
    if (const int refusal = ReadErasures(erasures, n, checkCount)) return refusal;
  }
  CheckLen = checkCount;
  FrameLen = n;
  SetFirstRoot(b);
  CorrectedErrors = 0;
  CorrectedErasures = 0;
  const bool nonzero =
      givenSyndromes ? TakeSyndrome(*givenSyndromes, n) : CalcSyndrome(Frame, n, Syndrome);
  if (!nonzero) {
    CorrectedErasures = Erased.count;
    return kZeroSyndrome;
  }
  if (last == Stage::kSyndromes) return kCorrected;
  const int status = Erased.count > 0 ? RunErrataStages(last) : RunErrorStages(last);
  if (status == kCorrected) {
    CorrectedErrors = RootCount;
    CorrectedErasures = Erased.count;
  }
  return status;
}

int TMLXENGINE::RunErrorStages(Stage last) {
  if (last == Stage::kErasureLocator) return kCorrected;
  if (!FindLocator(Syndrome.data(), CheckLen)) return kNoLocator;
  if (last == Stage::kLocator) return kCorrected;
  if (!FindRoots()) return kWrongRootCount;
  if (!CheckRoots()) return kRootsOutsideFrame;
  if (last == Stage::kRoots) return kCorrected;
  // Below a few roots the vector kernel's set-up costs more than the scalar loops (measured:
  // 2 roots 27 ns scalar against 61 ns; 8 roots 155 ns against 69 ns).
  constexpr int kVectorErrorValuesFrom = 4;
  CalcErrorValues(Locator, LocatorDegree, Roots, RootCount, LocatorDegree >= kVectorErrorValuesFrom,
                  Errors);
  BuildErrorVector(Roots, Errors.values, RootCount);
  if (last == Stage::kErrorValues) return kCorrected;
  return CalcCheckSyndrome(Roots, Errors.values, RootCount) ? kVerificationFailed : kCorrected;
}

// S[j] = r(alpha^(b+j-1)) for j = 1..CheckLen, through the remainder of r(x) by the generator of
// this check length and first root: r and r mod g agree at every root of g. True when some S[j]
// is nonzero.
bool TMLXENGINE::CalcSyndrome(const TFrameBytes& Frame, int N, TPolynom& S) {
  PreparePlan(RootBase, CheckLen, N);
  kernels::ClearWritten(S.data(), Written.syndrome, CheckLen + 1);
  if (ShortColumnsReady(N)) {
    Vector->shortProducts(&Gfni, Frame.data(), Plan.shortColumns.data(), Work.data());
    kernels::CopyBytes(S.data() + 1, Work.data(), CheckLen);
    return kernels::AnyNonzero(Work.data(), CheckLen);
  }
  if (Vectorized()) {
    Vector->syndromes(&Gfni, VectorTables.data(), Plan.columns.data(), Plan.width, Frame.data(), N,
                      Work.data());
    kernels::CopyBytes(S.data() + 1, Work.data(), CheckLen);
    return kernels::AnyNonzero(Work.data(), CheckLen);
  }
  kernels::RemainderOfFrame(Plan.feedback, CheckLen, Frame.data(), N, Work);
  // The roots of g are distinct, so the remainder vanishes at all of them only when it is 0.
  if (std::all_of(Work.begin(), Work.begin() + CheckLen, [](std::uint8_t c) { return c == 0; })) {
    return false;
  }
  kernels::EvaluateAtPoints(Product, Work, CheckLen, Plan.roots.data(), CheckLen, S.data() + 1);
  return true;
}

bool TMLXENGINE::TakeSyndrome(const TPolynom& given, int N) {
  PreparePlan(RootBase, CheckLen, N);
  kernels::ClearWritten(Syndrome.data(), Written.syndrome, CheckLen + 1);
  kernels::CopyBytes(Syndrome.data() + 1, given.data() + 1, CheckLen);
  return kernels::AnyNonzero(Syndrome.data() + 1, CheckLen);
}

// Berlekamp-Massey: Lambda(x) of the shortest register that generates s[1..count], the syndromes
// S1..S(CheckLen) or, with erasures, the modified syndromes past the first f.
// The correction polynomial B(x) is kept as x^shift * B0(x), so that multiplying it by x after
// every step is a count, not a move; L is the register length, m the step of the last length
// change. False when Lambda cannot be used: its degree is not L, or 2L > count. In the latter
// case the last steps lengthened the register past count / 2; its roots may all lie in the
// frame, but the codeword they lead to is L bytes away, farther than the code can guarantee to
// correct. Either way Locator and LocatorDegree describe this decoding.
bool TMLXENGINE::FindLocator(const std::uint8_t* s, int count) {
  constexpr int kClosedFormUpTo = 4;
  if (count <= kClosedFormUpTo) return FindShortLocator(s, count);
  // For the shortest registers the rows' set-up costs more than the scalar steps (measured with
  // 2t = 4: 33 ns scalar against 43 to 57 ns; with 2t = 16: 221 ns against 87 to 115 ns).
  constexpr int kVectorLocatorFrom = 5;
  if (Vectorized() && Vector->findLocator && count >= kVectorLocatorFrom) {
    const int L =
        Vector->findLocator(&Gfni, VectorTables.data(), s + 1, count, Work.data(), &LocatorDegree);
    std::copy_n(Work.begin(), Locator.size(), Locator.begin());
    Written.locator = static_cast<int>(Locator.size());
    return LocatorDegree == L && 2 * L <= count;
  }
  // No index of the step loop exceeds count.
  TPolynom B0;
  kernels::FillBytes(B0.data(), count + 1, 0);
  TPolynom previous;
  kernels::ClearWritten(Locator.data(), Written.locator, count + 1);
  Locator[0] = 1;
  B0[0] = 1;
  int shift = 1;  // B(x) = x
  int L = 0;
  int m = -1;
  // Every coefficient above these indices is 0, so the loops stop there.
  int locatorTop = 0;
  int bTop = 0;
  for (int r = 0; r < count; ++r) {
    std::uint8_t d = 0;
    for (int e = 0; e <= std::min(L, locatorTop); ++e)
      d ^= FastMul(Locator[e], s[r + 1 - e]);
    if (d == 0) {
      ++shift;
      continue;
    }
    const int top = r + 1;  // no degree exceeds r + 1 <= 254 within step r
    const bool lengthChanges = r - m > L;
    const int previousTop = locatorTop;
    if (lengthChanges) std::copy_n(Locator.begin(), previousTop + 1, previous.begin());
    const auto& byD = Product[d];
    const int updateTop = std::min(shift + bTop, top);
    for (int e = shift; e <= updateTop; ++e)
      Locator[e] ^= byD[B0[e - shift]];
    locatorTop = std::max(locatorTop, updateTop);
    if (lengthChanges) {
      const int newM = r - L;
      L = r - m;
      m = newM;
      const auto& byInverse = Product[Inv(d)];
      for (int e = 0; e <= previousTop; ++e)
        B0[e] = byInverse[previous[e]];
      for (int e = previousTop + 1; e <= bTop; ++e)
        B0[e] = 0;
      bTop = previousTop;
      shift = 0;
    }
    ++shift;
  }
  LocatorDegree = kernels::TopNonzero(Locator.data(), locatorTop);
  return LocatorDegree == L && 2 * L <= count;
}

// Every way of finding the roots writes only the first RootCount entries, so the entries past
// them keep the 255 that the clear of the entries the last call wrote leaves there.
bool TMLXENGINE::FindRoots() {
  kernels::FillBytes(Roots.data(), Written.roots, 255);
  RootCount = 0;
  if (LocatorDegree == 0) {
    Written.roots = 0;
    return true;  // every error was erased: nothing to search
  }
  if (LocatorDegree == 1) {
    // 1 + L1 x vanishes at x = 1 / L1 = alpha^-j, j = log L1: one root, wherever it lies.
    Roots[0] = LogTable[Locator[1]];
    RootCount = 1;
  } else if (LocatorDegree == 2) {
    FindQuadraticRoots();
  } else {
    RootCount = SearchRoots(FrameLen);
    // Roots past the frame only tell a wrong root count (205) from roots outside the frame (206),
    // so a short frame's positions are searched first and the rest only when they fall short; the
    // second search finds the first one's roots again.
    if (RootCount < LocatorDegree && FrameLen < 255) RootCount = SearchRoots(255);
  }
  Written.roots = RootCount;
  return RootCount == LocatorDegree;
}

int TMLXENGINE::SearchRoots(int points) {
  if (Vectorized()) {
    return Vector->findLocatorRoots(&Gfni, VectorTables.data(), Chien.data(), PowerTable.data(),
                                    Locator.data(), LocatorDegree, points, Roots.data());
  }
  return kernels::FindLocatorRoots(PowerTable, LogTable, Locator.data(), LocatorDegree, points,
                                   Roots.data());
}

bool TMLXENGINE::CheckRoots() const {
  for (int i = 0; i < RootCount; ++i) {
    if (Roots[i] >= FrameLen) return false;
  }
  return true;
}

// Forney: e_j = Omega(X^-1) / (X^(b-1) Lambda'(X^-1)) with X = alpha^j and
// Omega(x) = S(x) Lambda(x) mod x^length, S(x) = S1 + S2 x + S3 x^2 + ..., length the degree of
// the locator (of the errata locator with erasures).
void TMLXENGINE::CalcErrorValues(const TPolynom& locator, int length, const TPolynom& roots,
                                 int count, bool onVectors, ForneyTerms& out) {
  const int L = length;
  kernels::ClearWritten(out.evaluator.data(), out.evaluatorWritten, L);
  kernels::ClearWritten(out.derivative.data(), out.derivativeWritten, L);
  kernels::ClearWritten(out.values.data(), out.valuesWritten, count);
  if (L == 1 || L == 2) return CalcShortErrorValues(locator, L, roots, count, out);
  for (int i = 0; i < L; i += 2)
    out.derivative[i] = locator[i + 1];  // odd powers vanish in GF(2^m)
  out.derivativeDegree = kernels::TopNonzero(out.derivative.data(), L - 1);

  // Both polynomials at every X^-1 at once: the Horner chains of the roots are independent.
  // scale[i] = X^(b-1) = RootBase^p for X = alpha^p, the factor of the denominator.
  alignas(64) std::array<std::uint8_t, 256> y, scale;
  for (int i = 0; i < count; ++i) {
    const int p = roots[i];
    y[i] = PowerTable[p == 0 ? 0 : 255 - p];
    scale[i] = Plan.basePowers[p];
  }
  if (Vectorized() && Vector->errorValues && onVectors) {
    // The kernel reads whole vectors of up to 64 bytes: the lanes past the rows must hold defined
    // bytes, and only those.
    alignas(64) std::array<std::uint8_t, 256> lambda, derivative, evaluator, values;
    const auto wholeVectors = [](int bytes) { return std::min(256, (bytes + 63) & ~63); };
    std::fill(y.begin() + count, y.begin() + wholeVectors(count), std::uint8_t{0});
    std::fill(scale.begin() + count, scale.begin() + wholeVectors(count), std::uint8_t{0});
    std::copy_n(locator.begin(), L + 1, lambda.begin());
    std::fill(lambda.begin() + L + 1, lambda.begin() + wholeVectors(L + 1), std::uint8_t{0});
    // Every entry of the derivative from L on is 0; a TPolynom ends at 255.
    const int derivativeBytes = wholeVectors(L);
    std::copy_n(out.derivative.begin(), std::min(derivativeBytes, 255), derivative.begin());
    derivative[255] = 0;
    Vector->errorValues(&Gfni, VectorTables.data(), Syndrome.data() + 1, lambda.data(), L,
                        derivative.data(), y.data(), scale.data(), count, evaluator.data(),
                        values.data());
    std::copy_n(evaluator.begin(), L, out.evaluator.begin());
    std::copy_n(values.begin(), count, out.values.begin());
    out.evaluatorDegree = kernels::TopNonzero(out.evaluator.data(), L - 1);
    return;
  }
  for (int i = 0; i < L; ++i) {
    std::uint8_t v = 0;
    for (int e = 0; e <= i; ++e)
      v ^= FastMul(locator[e], Syndrome[i + 1 - e]);
    out.evaluator[i] = v;
  }
  out.evaluatorDegree = kernels::TopNonzero(out.evaluator.data(), L - 1);
  // Horner's rule for Omega and for Lambda', which has no odd powers and so runs in y^2 over half
  // the steps. A few roots go one by one, each chain in a register over one row of the table;
  // more go side by side, one coefficient at a time over all of them, so that their lookups
  // overlap (measured with 73 roots: 11.4 us one by one, 6.9 us side by side).
  constexpr int kRootByRootUpTo = 8;
  const int evaluatorTop = out.evaluatorDegree;
  const int derivativeTop = out.derivativeDegree;
  const std::uint8_t evaluatorLead = evaluatorTop >= 0 ? out.evaluator[evaluatorTop] : 0;
  const std::uint8_t derivativeLead = derivativeTop >= 0 ? out.derivative[derivativeTop] : 0;
  std::array<std::uint8_t, 255> num, den;
  if (count <= kRootByRootUpTo) {
    for (int i = 0; i < count; ++i) {
      const auto& byY = Product[y[i]];
      const auto& byYSquared = Product[byY[y[i]]];
      std::uint8_t n = evaluatorLead;
      for (int k = evaluatorTop - 1; k >= 0; --k)
        n = static_cast<std::uint8_t>(byY[n] ^ out.evaluator[k]);
      std::uint8_t d = derivativeLead;
      for (int k = derivativeTop - 2; k >= 0; k -= 2)
        d = static_cast<std::uint8_t>(byYSquared[d] ^ out.derivative[k]);
      num[i] = n;
      den[i] = d;
    }
  } else {
    std::array<std::uint8_t, 255> ySquared;
    for (int i = 0; i < count; ++i) {
      ySquared[i] = FastMul(y[i], y[i]);
      num[i] = evaluatorLead;
      den[i] = derivativeLead;
    }
    for (int k = evaluatorTop - 1; k >= 0; --k) {
      for (int i = 0; i < count; ++i)
        num[i] = static_cast<std::uint8_t>(FastMul(y[i], num[i]) ^ out.evaluator[k]);
    }
    for (int k = derivativeTop - 2; k >= 0; k -= 2) {
      for (int i = 0; i < count; ++i)
        den[i] = static_cast<std::uint8_t>(FastMul(ySquared[i], den[i]) ^ out.derivative[k]);
    }
  }
  for (int i = 0; i < count; ++i) {
    const std::uint8_t d = FastMul(den[i], scale[i]);
    if (num[i] != 0 && d != 0) {
      const int exponent = LogTable[num[i]] - LogTable[d];
      out.values[i] = PowerTable[exponent < 0 ? exponent + 255 : exponent];
    }
  }
}

void TMLXENGINE::BuildErrorVector(const TPolynom& roots, const TPolynom& values, int count) {
  // CheckRoots has kept every root inside the frame.
  kernels::ClearWritten(ErrorVector.data(), Written.errorVector, FrameLen);
  for (int i = 0; i < count; ++i)
    ErrorVector[roots[i]] = values[i];
}

// The syndromes of the corrected frame. Syndromes are linear in the frame, so they are the
// received ones minus those of the error pattern: an error e at position p adds e * root_j^p to
// S[j]. True when some syndrome of the corrected frame is nonzero.
bool TMLXENGINE::CalcCheckSyndrome(const TPolynom& roots, const TPolynom& values, int count) {
  // A few terms cost less one by one than the vector kernel's set-up.
  constexpr int kShortCheckUpTo = 4;
  if (CheckLen <= kShortCheckUpTo) return CalcShortCheckSyndrome(roots, values, count);
  if (Vectorized()) {
    std::fill_n(Work.begin(), Plan.width, std::uint8_t{0});
    kernels::CopyBytes(Work.data(), Syndrome.data() + 1, CheckLen);
    Vector->addErrorSyndromes(&Gfni, VectorTables.data(), Plan.columns.data(), Plan.width,
                              roots.data(), values.data(), count, Work.data());
    kernels::ClearWritten(CheckSyndrome.data(), Written.checkSyndrome, CheckLen + 1);
    kernels::CopyBytes(CheckSyndrome.data() + 1, Work.data(), CheckLen);
    return kernels::AnyNonzero(Work.data(), CheckLen);
  }
  // Syndrome is zero past CheckLen, as the copy must be.
  kernels::ClearWritten(CheckSyndrome.data(), Written.checkSyndrome, CheckLen + 1);
  kernels::CopyBytes(CheckSyndrome.data(), Syndrome.data(), CheckLen + 1);
  const std::uint8_t logFirstRoot = Log(Plan.roots[0]);
  for (int i = 0; i < count; ++i) {
    const std::uint8_t e = values[i];
    if (e == 0) continue;
    const std::uint8_t p = roots[i];
    const auto& step = Product[Exp(p)];  // root_(j+1)^p = root_j^p * alpha^p
    std::uint8_t v = FastMul(e, Exp(static_cast<std::uint8_t>(MulExp(logFirstRoot, p))));
    for (int j = 1; j <= CheckLen; ++j) {
      CheckSyndrome[j] ^= v;
      v = step[v];
    }
  }
  return std::any_of(CheckSyndrome.begin() + 1, CheckSyndrome.begin() + CheckLen + 1,
                     [](std::uint8_t c) { return c != 0; });
}
