// Trial decodings of the received frames with the likely codes of their length.
#include "IdentifyNoisy.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "CodecEngine.h"
#include "FieldPolynomials.h"

namespace km::codes {
namespace {

// The common conventions tried besides the profiles: step 1, b = 0 or 1, t up to 16.
inline constexpr int kLongestCommonCheckLen = 32;

// One generator without its length, and every 2t to try it with, longest first.
struct TTrialCode {
  TGenerator Generator;  // CheckLen unused
  std::vector<int> CheckLens;
  bool SameRoots(const TGenerator& g) const {
    return g.Polynomial == Generator.Polynomial && g.DualBasis == Generator.DualBasis &&
           g.RootStep == Generator.RootStep && g.FirstRoot == Generator.FirstRoot;
  }
};

void AddTrial(std::vector<TTrialCode>& trials, TGenerator generator, int checkLen) {
  auto trial = std::find_if(trials.begin(), trials.end(),
                            [&](const TTrialCode& t) { return t.SameRoots(generator); });
  if (trial == trials.end()) {
    generator.CheckLen = 0;
    trial = trials.insert(trials.end(), {generator, {}});
  }
  if (std::find(trial->CheckLens.begin(), trial->CheckLens.end(), checkLen) ==
      trial->CheckLens.end())
    trial->CheckLens.push_back(checkLen);
}

// Only the lengths where one corrected error can still be told from chance: a shorter 2t never
// gives a candidate, so it is not decoded at all.
std::vector<TTrialCode> TrialCodes(int n, bool tryDualBasis,
                                   std::span<const TGenerator> standards) {
  auto worthTrying = [n](int checkLen) {
    return checkLen < n && RandomFrameDecodes(n, checkLen, 1) < kMaxChanceDecoding;
  };
  std::vector<TTrialCode> trials;
  for (const TGenerator& standard : standards) {
    if (worthTrying(standard.CheckLen)) AddTrial(trials, standard, standard.CheckLen);
  }
  for (unsigned polynomial : km::PrimitivePolynomials()) {
    for (bool dualBasis : {false, true}) {
      if (dualBasis && !tryDualBasis) continue;
      for (int firstRoot : {0, 1}) {
        for (int checkLen = 2; checkLen <= kLongestCommonCheckLen; checkLen += 2) {
          if (worthTrying(checkLen))
            AddTrial(trials, {polynomial, dualBasis, 1, firstRoot, 0}, checkLen);
        }
      }
    }
  }
  for (TTrialCode& trial : trials)
    std::sort(trial.CheckLens.rbegin(), trial.CheckLens.rend());
  return trials;
}

}  // namespace

double RandomFrameDecodes(int n, int checkLen, int errors) {
  double sum = 0;
  for (int i = 0; i <= errors && i <= n; ++i) {
    // C(n, i) 255^i through logarithms: no intermediate overflows
    sum += std::exp(std::lgamma(n + 1.0) - std::lgamma(i + 1.0) - std::lgamma(n - i + 1.0) +
                    i * std::log(255.0));
  }
  return sum * std::exp(-checkLen * std::log(256.0));
}

std::vector<TRankedCandidate> NoisyCandidates(std::span<const std::vector<std::uint8_t>> frames,
                                              bool tryDualBasis,
                                              std::span<const TGenerator> standards) {
  const int n = static_cast<int>(frames.front().size());
  std::vector<TRankedCandidate> found;
  auto engine = std::make_unique<TMLXENGINE>();
  std::vector<std::vector<std::uint8_t>> conventional;
  auto received = std::make_unique<TFrameBytes>();
  for (const TTrialCode& trial : TrialCodes(n, tryDualBasis, standards)) {
    const TGenerator& g = trial.Generator;
    if (!engine->SetCodeField(g.Polynomial, g.RootStep)) continue;
    ConventionalFrames(g.Polynomial, g.DualBasis, frames, conventional);
    for (int checkLen : trial.CheckLens) {
      int errors = 0;
      double chance = 1;  // that random frames decode with these errors each
      bool decoded = true;
      for (const auto& frame : conventional) {
        std::copy(frame.begin(), frame.end(), received->begin());
        const int status =
            engine->Decode(n, *received, checkLen, static_cast<std::uint8_t>(g.FirstRoot));
        decoded = status == TMLXENGINE::kCorrected || status == TMLXENGINE::kZeroSyndrome;
        if (!decoded) break;
        const int corrected = engine->GetCorrectedErrorCount();
        errors += corrected;
        chance *= RandomFrameDecodes(n, checkLen, corrected);
      }
      if (!decoded) continue;
      // A shorter 2t of the same roots decodes too: the longest one describes the code.
      if (chance < kMaxChanceDecoding) {
        TGenerator code = g;
        code.CheckLen = checkLen;
        found.push_back(RankedCandidate(code, n, checkLen, standards));
        found.back().Candidate.Errors = errors;
      }
      break;
    }
  }
  return found;
}

}  // namespace km::codes
