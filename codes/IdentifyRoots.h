// The values a received frame takes at all the powers of alpha in any of the 16 fields, the
// roots among them, and the runs of consecutive powers of beta = alpha^s that are roots: the
// generators' roots of every code the frame belongs to.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <span>
#include <vector>

namespace km::codes {

// Entry e: r(alpha^e), e = 0..254.
using TFrameSpectrum = std::array<std::uint8_t, 255>;
// Bit e set: alpha^e is a root, e = 0..254.
using TRootExponents = std::bitset<255>;

// r(alpha^e) for every e in GF(2^8) modulo `polynomial` (one of PrimitivePolynomials()),
// r(x) = sum frame[p] x^(n-1-p), the bytes in the polynomial basis and n = frame.size() <= 255.
// The syndromes of every code over that field are among these values.
TFrameSpectrum FrameSpectrum(unsigned polynomial, std::span<const std::uint8_t> frame);
TRootExponents RootsOf(const TFrameSpectrum& spectrum);

// beta^First, ..., beta^(First+Length-1), First = 0..254.
struct TRootRun {
  int First = 0;
  int Length = 0;
};

// The maximal runs, cyclic modulo 255, of consecutive powers of beta = alpha^step (a root step)
// that are roots, of at least minLength powers, into `runs` (cleared first). `roots` must miss at
// least one exponent: only the zero polynomial has them all.
void FindRootRuns(const TRootExponents& roots, int step, int minLength,
                  std::vector<TRootRun>& runs);

// The exponents of alpha of beta^first, ..., beta^(first+length-1), beta = alpha^step.
TRootExponents RunExponents(int step, int first, int length);

}  // namespace km::codes
