// What the exact and the noisy searches for a frame's code share: the profiles' generators, the
// frames in conventional bytes, and the one order and deduplication of the candidates found.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "Identify.h"
#include "IdentifyRoots.h"

namespace km::codes {

// A generator as a profile fixes it: the field, the basis and the roots, not the lengths.
struct TGenerator {
  unsigned Polynomial = 0;
  bool DualBasis = false;
  int RootStep = 1;
  int FirstRoot = 0;
  int CheckLen = 0;
  bool operator==(const TGenerator&) const = default;
};

// The generators of every profile, without duplicates; those in the dual basis only if asked.
std::vector<TGenerator> ProfileGenerators(bool withDualBasis);

// The frames as one field and basis sees them: their bytes in the field's polynomial basis
// (converted from the dual basis for DualBasis) and their spectra, which both searches read.
struct TFramesInField {
  unsigned Polynomial = 0;
  bool DualBasis = false;
  std::vector<std::vector<std::uint8_t>> Bytes;
  std::vector<TFrameSpectrum> Spectra;
};

// Every field in the polynomial basis, and in the dual basis when asked.
std::vector<TFramesInField> FramesInEveryField(std::span<const std::vector<std::uint8_t>> frames,
                                               bool withDualBasis);

struct TRankedCandidate {
  TCandidate Candidate;
  int RunLength = 0;     // the roots the frames have in a row where this code's lie
  TRootExponents Roots;  // the generator's roots, to tell two descriptions of one code apart
};

// The code of `generator` for frames of n bytes, with the profile's name when it is exactly one.
TRankedCandidate RankedCandidate(const TGenerator& generator, int n, int runLength);

// Longest run first, then a profile, then fewer errors, then the smallest b; of candidates with
// the same field, basis and roots only the first is kept.
std::vector<TCandidate> OrderCandidates(std::vector<TRankedCandidate> found);

}  // namespace km::codes
