// Which code is this: the roots every frame shares in each field and basis, read as runs of
// consecutive powers of every root step; the noisy search when no run is long enough.
#include "Identify.h"

#include <algorithm>
#include <numeric>

#include "FieldPolynomials.h"
#include "IdentifyCandidates.h"
#include "IdentifyNoisy.h"
#include "IdentifyRoots.h"

namespace km::codes {
namespace {

// The convention a run is described in: s and 255 - s give the same roots, read backwards. A
// profile's own step comes first; otherwise the smaller step.
TGenerator DescribeRun(unsigned polynomial, bool dualBasis, int step, const TRootRun& run,
                       std::span<const TGenerator> standards) {
  const TGenerator forward{polynomial, dualBasis, step, run.First, run.Length};
  const TGenerator backward{polynomial, dualBasis, 255 - step,
                            MirroredFirstRoot(run.First, run.Length), run.Length};
  const bool backwardIsStandard = std::any_of(standards.begin(), standards.end(), [&](auto& g) {
    return g.Polynomial == polynomial && g.DualBasis == dualBasis && g.RootStep == 255 - step;
  });
  return backwardIsStandard ? backward : forward;
}

// Every code whose roots lie in one run: the run's own, and each profile of the frames' length
// whose roots lie inside it (one more root by chance is not rare, about 1 in 128, and the
// profile is then still the likelier code).
void AddRunCandidates(const TGenerator& runCode, int n, std::span<const TGenerator> standards,
                      std::vector<TRankedCandidate>& found) {
  found.push_back(RankedCandidate(runCode, n, runCode.CheckLen, standards));
  const TRootExponents runRoots = found.back().Roots;
  for (const TGenerator& standard : standards) {
    if (standard.Polynomial != runCode.Polynomial || standard.DualBasis != runCode.DualBasis ||
        standard.CheckLen >= runCode.CheckLen)
      continue;
    if (standard.RootStep != runCode.RootStep && standard.RootStep != 255 - runCode.RootStep)
      continue;
    const TRootExponents roots =
        RunExponents(standard.RootStep, standard.FirstRoot, standard.CheckLen);
    if ((roots & ~runRoots).any()) continue;
    TRankedCandidate inside = RankedCandidate(standard, n, runCode.CheckLen, standards);
    if (inside.Candidate.Profile) found.push_back(std::move(inside));
  }
}

std::vector<TRankedCandidate> ExactCandidates(std::span<const std::vector<std::uint8_t>> frames,
                                              bool tryDualBasis,
                                              std::span<const TGenerator> standards) {
  const int n = static_cast<int>(frames.front().size());
  std::vector<TRankedCandidate> found;
  std::vector<std::vector<std::uint8_t>> conventional;
  std::vector<TRootRun> runs;
  for (unsigned polynomial : km::PrimitivePolynomials()) {
    for (bool dualBasis : {false, true}) {
      if (dualBasis && !tryDualBasis) continue;
      ConventionalFrames(polynomial, dualBasis, frames, conventional);
      TRootExponents roots;
      roots.set();
      for (const auto& frame : conventional) {
        roots &= RootsOf(FrameSpectrum(polynomial, frame));
        if (roots.count() < kMinIdentifiedCheckLen) break;
      }
      if (roots.count() < kMinIdentifiedCheckLen) continue;
      // Steps s and 255 - s see the same runs: one of each pair is enough.
      for (int step = 1; step < 128; ++step) {
        if (!km::IsRootStep(step)) continue;
        FindRootRuns(roots, step, kMinIdentifiedCheckLen, runs);
        for (const TRootRun& run : runs) {
          AddRunCandidates(DescribeRun(polynomial, dualBasis, step, run, standards), n, standards,
                           found);
        }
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
  std::vector<TRankedCandidate> found = ExactCandidates(frames, options.TryDualBasis, standards);
  if (found.empty() && options.AllowErrors)
    found = NoisyCandidates(frames, options.TryDualBasis, standards);
  return OrderCandidates(std::move(found));
}

}  // namespace km::codes
