// Which code is this? For one received codeword (or a few of the same length), every code over
// GF(2^8) whose generator's roots all its syndromes vanish at: each primitive polynomial, root
// step, first root and 2t, in the polynomial or the dual basis.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "CodeParameters.h"

namespace km::codes {

// The shortest run of roots reported: a random frame has a run of two roots in some field and
// step more often than not, of four almost never (about 1e-3 over every field).
inline constexpr int kMinIdentifiedCheckLen = 4;

struct TCandidate {
  TCodeParameters Code;  // N the frame's length, K = N - 2t, the run's 2t
  int Errors = 0;        // 0 when every frame is a codeword; otherwise the errors corrected
  const char* Profile = nullptr;  // the matching profile's name, if any
};

struct TIdentifyOptions {
  bool TryDualBasis = true;
  // When no code fits exactly: decode with each candidate code allowing up to t errors, for the
  // profiles and the common conventions (step 1, b = 0 or 1) of the frame's length. A code is
  // kept only where random bytes would decode with as few errors as each frame needed with a
  // probability below 1e-6, so one corrected byte needs at least 6 check bytes at n = 255.
  bool AllowErrors = true;
};

// The candidates, the most plausible first: the longest run of roots, then a standard profile,
// then the smallest b. Frames of different lengths, or none, give no candidates, and nor do
// frames of zeros, which belong to every code alike.
//
// A run of roots is reported once, as its longest code: every shorter run inside it is a code
// the frames belong to as well. Steps s and 255 - s give the same roots read backwards; a run is
// described with the smaller step, as every profile is (CCSDS's s = 11, b = 112, not s = 244,
// b = 112). A profile of the frames' length whose roots lie inside a longer run (one more root by
// chance) comes first with that run.
//
// Profile names the profiles sent one whole codeword at a time: no punctured check bytes and
// depth 1 among the allowed ones. A punctured profile's codeword with every check byte (its
// mother code's, shortened) and a codeword of a profile only ever interleaved are found as their
// codes, unnamed.
std::vector<TCandidate> IdentifyCode(std::span<const std::vector<std::uint8_t>> frames,
                                     const TIdentifyOptions& options = {});

}  // namespace km::codes
