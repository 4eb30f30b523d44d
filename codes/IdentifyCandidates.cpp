// The profiles' generators, the frames in conventional bytes and the order of the candidates.
#include "IdentifyCandidates.h"

#include <algorithm>
#include <tuple>
#include <unordered_set>
#include <utility>

#include "DualBasis.h"
#include "FieldPolynomials.h"
#include "Profiles.h"

namespace km::codes {
namespace {

// The tables for every primitive polynomial are built on the first call and kept in the order of
// PrimitivePolynomials(), so an index into one list serves the other. `polynomial` must be in that
// list, otherwise the index lies past the end.
const TDualBasis& DualBasisOf(unsigned polynomial) {
  static const auto bases = [] {
    std::vector<TDualBasis> built;
    for (unsigned p : km::PrimitivePolynomials())
      built.emplace_back(p);
    return built;
  }();
  const auto& polynomials = km::PrimitivePolynomials();
  return bases[std::find(polynomials.begin(), polynomials.end(), polynomial) - polynomials.begin()];
}

}  // namespace

std::vector<TGenerator> ProfileGenerators(bool withDualBasis) {
  std::vector<TGenerator> generators;
  for (const TProfile& profile : Profiles()) {
    const TCodeParameters& code = profile.Code;
    if (code.DualBasis && !withDualBasis) continue;
    // N and the interleaving depth are left out, so profiles that differ only in those collapse
    // into one generator. CheckLen() counts punctured check bytes as well.
    const TGenerator generator{code.Polynomial, code.DualBasis, code.RootStep, code.FirstRoot,
                               code.CheckLen()};
    if (std::find(generators.begin(), generators.end(), generator) == generators.end())
      generators.push_back(generator);
  }
  return generators;
}

std::vector<TFramesInField> FramesInEveryField(std::span<const std::vector<std::uint8_t>> frames,
                                               bool withDualBasis) {
  std::vector<TFramesInField> fields;
  for (unsigned polynomial : km::PrimitivePolynomials()) {
    for (bool dualBasis : {false, true}) {
      if (dualBasis && !withDualBasis) continue;
      TFramesInField& field = fields.emplace_back();
      field.Polynomial = polynomial;
      field.DualBasis = dualBasis;
      // The frames are copied for each field and basis because FromDual rewrites them in place;
      // the spectrum must be taken after that conversion.
      field.Bytes.assign(frames.begin(), frames.end());
      for (auto& frame : field.Bytes) {
        if (dualBasis) DualBasisOf(polynomial).FromDual(frame);
        field.Spectra.push_back(FrameSpectrum(polynomial, frame));
      }
    }
  }
  return fields;
}

// Describes the generator as a code of length n, which must exceed its check length for K to be
// positive. Errors stays 0 here.
TRankedCandidate RankedCandidate(const TGenerator& generator, int n, int runLength) {
  TRankedCandidate ranked;
  TCodeParameters& code = ranked.Candidate.Code;
  code.Polynomial = generator.Polynomial;
  code.RootStep = generator.RootStep;
  code.FirstRoot = generator.FirstRoot;
  code.N = n;
  // For example, n = 255 with 32 check bytes gives K = 223.
  code.K = n - generator.CheckLen;
  code.DualBasis = generator.DualBasis;
  // The names are string literals, so their views end in a zero byte.
  if (const TProfile* profile = ProfileOf(code)) ranked.Candidate.Profile = profile->Name.data();
  // May exceed the generator's own check length: a 32-root profile found inside a run of 33 is
  // ranked with 33, so it ties with the run's code and its name then decides.
  ranked.RunLength = runLength;
  ranked.Roots = RunExponents(generator.RootStep, generator.FirstRoot, generator.CheckLen);
  return ranked;
}

std::vector<TCandidate> OrderCandidates(std::vector<TRankedCandidate> found) {
  auto rank = [](const TRankedCandidate& c) {
    const TCodeParameters& code = c.Candidate.Code;
    // Tuples compare from left to right. The negated length puts the longest run first, and false
    // sorts before true, so a named candidate precedes an unnamed one. The later fields make the
    // order independent of the search order.
    return std::make_tuple(-c.RunLength, c.Candidate.Profile == nullptr, c.Candidate.Errors,
                           code.FirstRoot, code.RootStep, code.Polynomial, code.DualBasis, code.K);
  };
  std::stable_sort(found.begin(), found.end(),
                   [&](const auto& a, const auto& b) { return rank(a) < rank(b); });
  // One candidate for each set of roots in each field and basis: the first in that order.
  using TKey = std::pair<TRootExponents, unsigned>;  // the roots, polynomial * 2 + dual basis
  // The standard library has no hash for a pair, so the two parts are combined by hand.
  struct TKeyHash {
    std::size_t operator()(const TKey& key) const {
      return std::hash<TRootExponents>()(key.first) * 31 + key.second;
    }
  };
  std::unordered_set<TKey, TKeyHash> seen;
  std::vector<TCandidate> ordered;
  for (const TRankedCandidate& c : found) {
    const TCodeParameters& code = c.Candidate.Code;
    // insert reports true only for a new key, so a later candidate with the same roots is dropped
    // even if its step differs. This relies on the sort above having put the preferred one first.
    if (seen.insert({c.Roots, code.Polynomial * 2 + code.DualBasis}).second)
      ordered.push_back(c.Candidate);
  }
  return ordered;
}

}  // namespace km::codes
