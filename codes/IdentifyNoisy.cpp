// Trial decodings of the received frames with the likely codes of their length. Preparing the
// engine for a new code costs some 40 us, a hundred times what one frame's decoding does, so
// each trial is first screened on the syndromes, which the frames' spectra already hold: only
// when Berlekamp-Massey's locator has all its roots at positions of the frame is the engine asked.
#include "IdentifyNoisy.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "CodecEngine.h"
#include "FieldPolynomials.h"
#include "IdentifyField.h"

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
std::vector<TTrialCode> TrialCodes(int n, std::span<const TGenerator> standards) {
  auto worthTrying = [n](int checkLen) {
    return checkLen < n && RandomFrameDecodes(n, checkLen, 1) < kMaxChanceDecoding;
  };
  std::vector<TTrialCode> trials;
  for (const TGenerator& standard : standards) {
    if (worthTrying(standard.CheckLen)) AddTrial(trials, standard, standard.CheckLen);
  }
  for (unsigned polynomial : km::PrimitivePolynomials()) {
    for (bool dualBasis : {false, true}) {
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

using TLocator = std::array<std::uint8_t, kFieldOrder + 1>;

// Berlekamp-Massey: the shortest linear recurrence Lambda (Lambda_0 = 1) that generates
// S_0..S_(count-1); returns its length L, the number of errors a decoder would correct.
int ShortestRecurrence(const TFieldPowers& field, std::span<const std::uint8_t> syndromes,
                       TLocator& locator) {
  TLocator previous{};  // B(x): the recurrence before the last length change
  locator.fill(0);
  locator[0] = previous[0] = 1;
  int length = 0;
  int shift = 1;                  // the power of x that B is applied with
  std::uint8_t previousStep = 1;  // the discrepancy B was left with
  const int count = static_cast<int>(syndromes.size());
  for (int k = 0; k < count; ++k) {
    // d = S_k + sum_{i=1..L} Lambda_i S_(k-i)
    std::uint8_t discrepancy = syndromes[k];
    for (int i = 1; i <= length; ++i)
      discrepancy ^= field.Multiply(locator[i], syndromes[k - i]);
    if (discrepancy == 0) {
      ++shift;
      continue;
    }
    const std::uint8_t factor = field.Divide(discrepancy, previousStep);
    const TLocator before = locator;
    // Lambda(x) -= d / d_B x^shift B(x)
    for (int i = 0; i + shift <= count; ++i)
      locator[i + shift] ^= field.Multiply(factor, previous[i]);
    if (2 * length <= k) {
      length = k + 1 - length;
      previous = before;
      previousStep = discrepancy;
      shift = 1;
    } else {
      ++shift;
    }
  }
  return length;
}

// Whether Lambda(x) of degree L vanishes at exactly L of the points beta^-j, j = 0..n-1: the
// error positions a decoder would accept inside the frame (beta = alpha^step is primitive, so
// they are distinct).
bool LocatorFitsFrame(const TFieldPowers& field, const TLocator& locator, int length, int step,
                      int n) {
  if (length == 0) return true;
  if (locator[length] == 0) return false;
  // terms[m] = log (Lambda_m beta^(-j m)), advanced one position at a time
  std::array<int, kFieldOrder + 1> terms;
  std::array<int, kFieldOrder + 1> advance;
  for (int m = 0; m <= length; ++m) {
    terms[m] = field.Log[locator[m]];
    advance[m] = (kFieldOrder - step * m % kFieldOrder) % kFieldOrder;
  }
  int roots = 0;
  for (int j = 0; j < n; ++j) {
    std::uint8_t value = 0;
    for (int m = 0; m <= length; ++m) {
      value ^= field.Power[terms[m]];
      if (terms[m] < kZeroLog) {
        terms[m] += advance[m];
        if (terms[m] >= kFieldOrder) terms[m] -= kFieldOrder;
      }
    }
    if (value == 0 && ++roots > length) return false;
  }
  return roots == length;
}

// Whether every frame could decode with 2t = checkLen: its syndromes r(beta^(b+i)) are the
// spectrum's values at alpha^(s (b + i)).
bool PassesScreen(const TFieldPowers& field, std::span<const TFrameSpectrum> spectra,
                  const TGenerator& g, int checkLen, int n) {
  std::array<std::uint8_t, kFieldOrder> syndromes;
  TLocator locator;
  for (const TFrameSpectrum& spectrum : spectra) {
    for (int i = 0; i < checkLen; ++i)
      syndromes[i] = spectrum[g.RootStep * (g.FirstRoot + i) % kFieldOrder];
    const int length = ShortestRecurrence(field, std::span(syndromes).first(checkLen), locator);
    if (2 * length > checkLen || !LocatorFitsFrame(field, locator, length, g.RootStep, n))
      return false;
  }
  return true;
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

std::vector<TRankedCandidate> NoisyCandidates(std::span<const TFramesInField> fields, int n,
                                              std::span<const TGenerator> standards) {
  std::vector<TRankedCandidate> found;
  std::unique_ptr<TMLXENGINE> engine;  // made when a trial passes the screen
  auto received = std::make_unique<TFrameBytes>();
  for (const TTrialCode& trial : TrialCodes(n, standards)) {
    const TGenerator& g = trial.Generator;
    const auto seen = std::find_if(fields.begin(), fields.end(), [&](const auto& f) {
      return f.Polynomial == g.Polynomial && f.DualBasis == g.DualBasis;
    });
    if (seen == fields.end()) continue;  // a basis not searched
    const TFieldPowers& field = FieldPowers(g.Polynomial);
    for (int checkLen : trial.CheckLens) {
      if (!PassesScreen(field, seen->Spectra, g, checkLen, n)) continue;
      if (!engine) engine = std::make_unique<TMLXENGINE>();
      if (!engine->SetCodeField(g.Polynomial, g.RootStep)) break;
      int errors = 0;
      // The chance that random bytes decode as well, of the frame likeliest to be random: each
      // frame must be evidence of its own, or one frame of the code would carry a random one.
      double chance = 0;
      bool decoded = true;
      for (const auto& frame : seen->Bytes) {
        std::copy(frame.begin(), frame.end(), received->begin());
        const int status =
            engine->Decode(n, *received, checkLen, static_cast<std::uint8_t>(g.FirstRoot));
        decoded = status == TMLXENGINE::kCorrected || status == TMLXENGINE::kZeroSyndrome;
        if (!decoded) break;
        const int corrected = engine->GetCorrectedErrorCount();
        errors += corrected;
        chance = std::max(chance, RandomFrameDecodes(n, checkLen, corrected));
      }
      if (!decoded) continue;
      // A shorter 2t of the same roots decodes too: the longest one describes the code.
      if (chance < kMaxChanceDecoding) {
        TGenerator code = g;
        code.CheckLen = checkLen;
        found.push_back(RankedCandidate(code, n, checkLen));
        found.back().Candidate.Errors = errors;
      }
      break;
    }
  }
  return found;
}

}  // namespace km::codes
