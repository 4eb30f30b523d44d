// Which code is this: the roots every frame shares in each field and basis, read as runs of
// consecutive powers of every root step; the noisy search when no run is long enough.
#include "Identify.h"

#include <algorithm>

#include "FieldPolynomials.h"
#include "IdentifyCandidates.h"
#include "IdentifyNoisy.h"
#include "IdentifyRoots.h"

namespace km::codes {
namespace {

// Every code whose roots lie in one run: the run's own, and each profile of the frames' length
// whose roots lie inside it (one more root by chance is not rare, about 1 in 128, and the
// profile is then still the likelier code).
void AddRunCandidates(const TGenerator& runCode, int n, std::span<const TGenerator> standards,
                      std::vector<TRankedCandidate>& found) {
  found.push_back(RankedCandidate(runCode, n, runCode.CheckLen));
  const TRootExponents runRoots = found.back().Roots;
  for (const TGenerator& standard : standards) {
    if (standard.Polynomial != runCode.Polynomial || standard.DualBasis != runCode.DualBasis ||
        standard.CheckLen >= runCode.CheckLen)
      continue;
    const TRootExponents roots =
        RunExponents(standard.RootStep, standard.FirstRoot, standard.CheckLen);
    if ((roots & ~runRoots).any()) continue;
    TRankedCandidate inside = RankedCandidate(standard, n, runCode.CheckLen);
    if (inside.Candidate.Profile) found.push_back(std::move(inside));
  }
}

std::vector<TRankedCandidate> ExactCandidates(std::span<const TFramesInField> fields, int n,
                                              std::span<const TGenerator> standards) {
  std::vector<TRankedCandidate> found;
  std::vector<TRootRun> runs;
  for (const TFramesInField& field : fields) {
    TRootExponents roots;
    roots.set();
    for (const TFrameSpectrum& spectrum : field.Spectra)
      roots &= RootsOf(spectrum);
    if (roots.count() < kMinIdentifiedCheckLen) continue;
    // Steps s and 255 - s see the same runs read backwards: the smaller step describes them, as
    // every profile's does.
    for (int step = 1; step < 128; ++step) {
      if (!km::IsRootStep(step)) continue;
      FindRootRuns(roots, step, kMinIdentifiedCheckLen, runs);
      for (const TRootRun& run : runs) {
        AddRunCandidates({field.Polynomial, field.DualBasis, step, run.First, run.Length}, n,
                         standards, found);
      }
    }
  }
  return found;
}

bool AllZero(std::span<const std::vector<std::uint8_t>> frames) {
  return std::all_of(frames.begin(), frames.end(), [](const auto& frame) {
    return std::all_of(frame.begin(), frame.end(), [](std::uint8_t b) { return b == 0; });
  });
}

}  // namespace

std::vector<TCandidate> IdentifyCode(std::span<const std::vector<std::uint8_t>> frames,
                                     const TIdentifyOptions& options) {
  if (frames.empty()) return {};
  const std::size_t n = frames.front().size();
  if (n <= static_cast<std::size_t>(kMinIdentifiedCheckLen) || n > 255) return {};
  for (const auto& frame : frames) {
    if (frame.size() != n) return {};
  }
  // Frames of zeros belong to every code alike: they tell nothing.
  if (AllZero(frames)) return {};
  const std::vector<TGenerator> standards = ProfileGenerators(options.TryDualBasis);
  const std::vector<TFramesInField> fields = FramesInEveryField(frames, options.TryDualBasis);
  std::vector<TRankedCandidate> found = ExactCandidates(fields, static_cast<int>(n), standards);
  if (found.empty() && options.AllowErrors)
    found = NoisyCandidates(fields, static_cast<int>(n), standards);
  return OrderCandidates(std::move(found));
}

}  // namespace km::codes
