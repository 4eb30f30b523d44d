// The codes a few received frames fit after correcting errors: a trial decoding with the
// profiles' generators and the common conventions, kept only where chance explains it poorly.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "IdentifyCandidates.h"

namespace km::codes {

// The probability that a frame of n random bytes lies within `errors` bytes of a codeword of a
// code with checkLen check bytes: sum_{i <= errors} C(n, i) 255^i / 256^checkLen (the balls
// around the 256^(n - checkLen) codewords do not overlap up to half the distance).
double RandomFrameDecodes(int n, int checkLen, int errors);

// A candidate is kept when random bytes would decode with as few errors as each frame did with
// at most this probability. That is the chance of the decoding, not of the decoder's radius t: a
// frame within e of a codeword is what was observed, and the bound keeps codes of few check bytes
// with one or two errors (DVB's 16 with t = 8 at n = 204 would fail a bound on t: 3.4e-6).
inline constexpr double kMaxChanceDecoding = 1e-6;

// For each generator tried, its longest 2t with which every frame decodes (each profile's 2t, the
// even ones up to 32 for the common ones) when that is unlikely by chance; the run length ranked
// by is that 2t, and Errors the sum over the frames.
// Only the fields and bases in `fields` are tried; n is the frames' length.
std::vector<TRankedCandidate> NoisyCandidates(std::span<const TFramesInField> fields, int n,
                                              std::span<const TGenerator> standards);

}  // namespace km::codes
