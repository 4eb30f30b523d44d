// Which code is this? For one received codeword (or a few of the same length), every code over
// GF(2^8) whose generator's roots all its syndromes vanish at: each primitive polynomial, root
// step, first root and 2t, in the polynomial or the dual basis.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "CodeSpec.h"

namespace km::codes {

// The shortest run of roots reported: a random frame has a run of two roots in some field and
// step more often than not, of four almost never (about 1e-3 over every field).
inline constexpr int kMinIdentifiedCheckLen = 4;

struct TCandidate {
  TCodeSpec Code;  // N the frame's length, K = N - 2t, the run's 2t
  int Errors = 0;  // 0 when every frame is a codeword; otherwise the errors corrected
  const char* Profile = nullptr;  // the matching profile's name, if any
};

struct TIdentifyOptions {
  bool TryDualBasis = true;
  // When no code fits exactly: decode with each candidate code allowing up to t errors, for the
  // profiles and the common conventions (step 1, b = 0 or 1) of the frame's length.
  bool AllowErrors = true;
};

// The candidates, the most plausible first: the longest run of roots, then a standard profile,
// then the smallest b. Frames of different lengths, or none, give no candidates.
std::vector<TCandidate> IdentifyCode(std::span<const std::vector<std::uint8_t>> frames,
                                     const TIdentifyOptions& options = {});

}  // namespace km::codes
