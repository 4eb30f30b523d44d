// TBatchDecoder: the syndromes in the lanes or frame by frame, the lanes' stages, then Forney's
// values and the corrections frame by frame from the roots the lanes found.
#include "BatchDecoder.h"

#include <cstring>

#include "CodecKernels.h"
#include "FieldPolynomials.h"

namespace kernels = km::kernels;
namespace batch = km::batch;

// The single decoder's syndrome stage, and the whole single decoder for the frames the lanes do
// not take.
class TBatchDecoder::TSyndromes : public TMLXENGINE {
 public:
  using TMLXENGINE::TMLXENGINE;
  // The syndromes S_1..S_check at index 1..check; false, with `out` untouched, when all are 0.
  bool Compute(const TFrameBytes& frame, int n, int check, std::uint8_t b, TPolynom& out) {
    if (RunStages(frame, n, check, b, {}, Stage::kSyndromes) == kZeroSyndrome) return false;
    GetSyndrome(out);
    return true;
  }
};

namespace {

struct PathLanes {
  batch::BatchKernel kernel;
  int lanes;
  // Null where the single decoder's syndrome rows serve (the portable path).
  batch::SyndromeKernel syndromes = nullptr;
};

PathLanes LanesOf(kernels::KernelPath path) {
  switch (path) {
    case kernels::KernelPath::kAvx2:
      return {&batch::RunAvx2Lanes, 32, &batch::Avx2LaneSyndromes};
    case kernels::KernelPath::kGfni:
      return {&batch::RunGfniLanes, 32, &batch::GfniLaneSyndromes};
    case kernels::KernelPath::kAvx512:
      return {&batch::RunAvx512Lanes, 64, &batch::Avx512LaneSyndromes};
    case kernels::KernelPath::kPortable:
      break;
  }
  return {&batch::RunPortableLanes, 16};
}

}  // namespace

TBatchDecoder::TBatchDecoder() : TBatchDecoder(kernels::BestKernelPath()) {}

TBatchDecoder::TBatchDecoder(kernels::KernelPath path)
    : Path(path),
      Lanes(LanesOf(path).lanes),
      Kernel(LanesOf(path).kernel),
      LaneSyndromes(LanesOf(path).syndromes),
      Single(std::make_unique<TSyndromes>(path)),
      Code(std::make_unique<batch::BatchCode>()),
      Work(std::make_unique<batch::BatchWork>()),
      Product(std::make_unique<kernels::ProductTable>()),
      Gfni(std::make_unique<kernels::GfniField>()),
      NibbleProducts(std::make_unique<TNibbleProducts>()) {
  // A lane that a call leaves out must hold zero syndromes: the rows start cleared, and each call
  // clears what it wrote. Every other row is written before it is read.
  std::memset(Work->syndromes, 0, sizeof Work->syndromes);
  SetCode(km::kDefaultFieldPolynomial, 1, 255, 32, 1);  // a new BatchCode has no field yet
}

TBatchDecoder::~TBatchDecoder() = default;

bool TBatchDecoder::SetCode(unsigned polynomial, int rootStep, int n, int checkCount,
                            std::uint8_t b) {
  if (!km::IsPrimitivePolynomial(polynomial) || !km::IsRootStep(rootStep)) return false;
  if (polynomial != Code->polynomial || rootStep != Single->GetRootStep()) {
    Single->SetCodeField(polynomial, rootStep);
    Single->GetPowerTable(Powers);
    Single->GetLogTable(Logs);
    kernels::BuildProductTable(Powers, Logs, *Product);
    kernels::BuildGfniField(polynomial, Powers, *Gfni);
    for (int k = 0; k < 255; ++k)
      Code->inversePowers[k] = Powers[(255 - k) % 255];
    for (int e = 0; e < static_cast<int>(Exponentials.size()); ++e)
      Exponentials[e] = Powers[e % 255];
    Solvable.fill(false);
    for (int z = 0; z < 256; ++z)
      Solvable[(*Product)[z][z] ^ z] = true;
    Code->polynomial = polynomial;
    Code->product = &(*Product)[0][0];
    Code->gfni = Gfni.get();
    for (int c = 0; c < 256; ++c) {
      std::uint8_t* row = NibbleProducts->bytes + 64 * c;
      for (int k = 0; k < 32; ++k) {
        row[k] = (*Product)[c][k % 16];
        row[32 + k] = (*Product)[c][(k % 16) << 4];
      }
    }
    Code->nibbleProducts = NibbleProducts->bytes;
    OffsetsFor = {};  // the offsets' field is gone
  }
  N = n;
  Check = checkCount;
  B = b;
  if (DenominatorsOf != b % 255) {
    // Forney's denominator X^(b-1) Lambda'(X^-1) = X^b (X^-1 Lambda'(X^-1)), X = beta^j.
    for (int j = 0; j < 255; ++j)
      DenominatorLogs[j] = static_cast<std::uint8_t>(b % 255 * j % 255);
    DenominatorsOf = b % 255;
  }
  Code->n = n;
  Code->check = checkCount;
  for (int j = 0; j < checkCount && j < 254; ++j)
    Code->syndromeRoots[j] = Powers[(b + j) % 255];
  const std::array<int, 4> offsetsFor{rootStep, n, checkCount, b};
  if (Path == kernels::KernelPath::kAvx2 && offsetsFor != OffsetsFor && n >= 1 && n <= 255 &&
      checkCount >= 1 && checkCount <= 254) {
    SyndromeOffsets.resize(static_cast<std::size_t>(n) * checkCount);
    for (int j = 0; j < checkCount; ++j) {
      const int rootLog = (b + j) % 255;
      for (int i = 0; i < n; ++i)
        SyndromeOffsets[i * checkCount + j] =
            static_cast<std::uint16_t>(64 * Powers[rootLog * (n - 1 - i) % 255]);
    }
    Code->syndromeOffsets = SyndromeOffsets.data();
    OffsetsFor = offsetsFor;
  }
  return true;
}

// L0 + L1 x + L2 x^2, L2 != 0: with L1 = 0 one double root (205); otherwise x = (L1 / L2) z turns
// it into z^2 + z = L0 L2 / L1^2, with two solutions or none, and every nonzero x is a position.
int TBatchDecoder::QuadraticStatus(const std::uint8_t* locator) const {
  if (locator[1] == 0) return TMLXENGINE::kWrongRootCount;
  const int c = (Logs[locator[0]] + Logs[locator[2]] + 510 - 2 * Logs[locator[1]]) % 255;
  return Solvable[Powers[c]] ? TMLXENGINE::kRootsOutsideFrame : TMLXENGINE::kWrongRootCount;
}

void TBatchDecoder::Decode(std::span<TFrameBytes* const> frames, std::span<int> statuses,
                           std::span<const std::span<const int>> erasures) {
  DecodeFrames(frames, statuses, erasures, {});
}

void TBatchDecoder::DecodeWithSyndromes(std::span<TFrameBytes* const> frames,
                                        std::span<const TPolynom* const> syndromes,
                                        std::span<int> statuses) {
  DecodeFrames(frames, statuses, {}, syndromes);
}

std::uint64_t TBatchDecoder::SyndromesInLanes(std::span<TFrameBytes* const> frames,
                                              std::span<int> statuses,
                                              std::span<const std::span<const int>> erasures) {
  const std::uint8_t* laneFrames[batch::kMaxLanes] = {};
  std::uint64_t inLanes = 0;
  for (int i = 0; i < static_cast<int>(frames.size()); ++i) {
    if (!erasures.empty() && !erasures[i].empty()) {
      statuses[i] = Single->Decode(N, *frames[i], Check, B, erasures[i]);
    } else {
      laneFrames[i] = frames[i]->data();
      inLanes |= std::uint64_t{1} << i;
    }
  }
  if (inLanes != 0) LaneSyndromes(*Code, laneFrames, *Work);
  return inLanes;
}

std::uint64_t TBatchDecoder::SyndromesFrameByFrame(std::span<TFrameBytes* const> frames,
                                                   std::span<int> statuses,
                                                   std::span<const std::span<const int>> erasures,
                                                   std::span<const TPolynom* const> syndromes) {
  const bool inRange = InRange();
  batch::BatchWork& w = *Work;
  std::uint64_t inLanes = 0;
  for (int i = 0; i < static_cast<int>(frames.size()); ++i) {
    TFrameBytes& frame = *frames[i];
    if (!inRange || (!erasures.empty() && !erasures[i].empty())) {
      statuses[i] = syndromes.empty()
                        ? Single->Decode(N, frame, Check, B,
                                         erasures.empty() ? std::span<const int>{} : erasures[i])
                        : Single->DecodeWithSyndromes(N, frame, Check, B, *syndromes[i]);
      continue;
    }
    const TPolynom* given = syndromes.empty() ? nullptr : syndromes[i];
    if (given ? !kernels::AnyNonzero(given->data() + 1, Check)
              : !Single->Compute(frame, N, Check, B, Syndrome)) {
      statuses[i] = TMLXENGINE::kZeroSyndrome;
      continue;
    }
    inLanes |= std::uint64_t{1} << i;
    const TPolynom& s = given ? *given : Syndrome;
    for (int j = 0; j < Check; ++j)
      w.syndromes[j][i] = s[j + 1];
  }
  return inLanes;
}

void TBatchDecoder::DecodeFrames(std::span<TFrameBytes* const> frames, std::span<int> statuses,
                                 std::span<const std::span<const int>> erasures,
                                 std::span<const TPolynom* const> syndromes) {
  batch::BatchWork& w = *Work;
  // The frames whose syndromes are in the lanes.
  const std::uint64_t inLanes = LaneSyndromes && InRange() && syndromes.empty()
                                    ? SyndromesInLanes(frames, statuses, erasures)
                                    : SyndromesFrameByFrame(frames, statuses, erasures, syndromes);
  if (inLanes == 0) return;
  Kernel(*Code, w);
  std::memset(w.syndromes, 0, static_cast<std::size_t>(Check) * sizeof w.syndromes[0]);
  for (std::uint64_t lanes = inLanes; lanes != 0; lanes &= lanes - 1) {
    const int l = __builtin_ctzll(lanes);
    int status = w.status[l];
    if (status == 1) status = QuadraticStatus(w.quadratic[l]);
    if (status == 0) {
      // A usable locator with all its roots in the frame: its syndromes are those of the errors
      // Forney's values give, so the corrected frame is a codeword and the verification passes.
      TFrameBytes& frame = *frames[l];
      for (int c = 0; c < w.rootCount[l]; ++c) {
        const std::uint8_t evaluator = w.rootEvaluator[l][c];
        const std::uint8_t odd = w.rootOddTerms[l][c];
        if (evaluator == 0 || odd == 0) continue;
        const int j = w.rootPositions[l][c];
        frame[N - 1 - j] ^= Exponentials[Logs[evaluator] + 510 - Logs[odd] - DenominatorLogs[j]];
      }
      status = TMLXENGINE::kCorrected;
    }
    statuses[l] = status;
  }
}
