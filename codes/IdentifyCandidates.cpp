// The profiles' generators, the frames in conventional bytes and the order of the candidates.
#include "IdentifyCandidates.h"

#include <algorithm>
#include <tuple>

#include "DualBasis.h"
#include "FieldPolynomials.h"
#include "Profiles.h"

namespace km::codes {
namespace {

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
    const TCodeSpec& code = profile.Code;
    if (code.DualBasis && !withDualBasis) continue;
    const TGenerator generator{code.Polynomial, code.DualBasis, code.RootStep, code.FirstRoot,
                               code.CheckLen()};
    if (std::find(generators.begin(), generators.end(), generator) == generators.end())
      generators.push_back(generator);
  }
  return generators;
}

void ConventionalFrames(unsigned polynomial, bool dualBasis,
                        std::span<const std::vector<std::uint8_t>> frames,
                        std::vector<std::vector<std::uint8_t>>& out) {
  out.assign(frames.begin(), frames.end());
  if (!dualBasis) return;
  const TDualBasis& basis = DualBasisOf(polynomial);
  for (auto& frame : out)
    basis.FromDual(frame);
}

TRankedCandidate RankedCandidate(const TGenerator& generator, int n, int runLength,
                                 std::span<const TGenerator> standards) {
  TRankedCandidate ranked;
  TCodeSpec& code = ranked.Candidate.Code;
  code.Polynomial = generator.Polynomial;
  code.RootStep = generator.RootStep;
  code.FirstRoot = generator.FirstRoot;
  code.N = n;
  code.K = n - generator.CheckLen;
  code.DualBasis = generator.DualBasis;
  // The names are string literals, so their views end in a zero byte.
  if (const TProfile* profile = ProfileOf(code)) ranked.Candidate.Profile = profile->Name.data();
  ranked.RunLength = runLength;
  ranked.Standard = std::find(standards.begin(), standards.end(), generator) != standards.end();
  ranked.Roots = RunExponents(generator.RootStep, generator.FirstRoot, generator.CheckLen);
  return ranked;
}

std::vector<TCandidate> OrderCandidates(std::vector<TRankedCandidate> found) {
  auto rank = [](const TRankedCandidate& c) {
    const TCodeSpec& code = c.Candidate.Code;
    return std::make_tuple(-c.RunLength, c.Candidate.Profile == nullptr, !c.Standard,
                           c.Candidate.Errors, code.FirstRoot, code.RootStep, code.Polynomial,
                           code.DualBasis, code.K);
  };
  std::stable_sort(found.begin(), found.end(),
                   [&](const auto& a, const auto& b) { return rank(a) < rank(b); });
  std::vector<TCandidate> ordered;
  for (std::size_t i = 0; i < found.size(); ++i) {
    const TCodeSpec& code = found[i].Candidate.Code;
    const bool seen = std::any_of(found.begin(), found.begin() + i, [&](const auto& earlier) {
      return earlier.Roots == found[i].Roots &&
             earlier.Candidate.Code.Polynomial == code.Polynomial &&
             earlier.Candidate.Code.DualBasis == code.DualBasis;
    });
    if (!seen) ordered.push_back(found[i].Candidate);
  }
  return ordered;
}

}  // namespace km::codes
