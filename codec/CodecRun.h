// What the codec program does with a parsed command, on streams: the program gives it its files,
// the tests give it strings.
#pragma once

#include <iosfwd>

#include "CodecOptions.h"

namespace km::codec {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFramesFailed =
    1;                                    // decode: a frame failed; identify: a frame fit no code
inline constexpr int kExitBadInput = 2;   // a wrong command line or a bad frame
inline constexpr int kExitFileError = 3;  // a file that cannot be read or written

// Runs Encode, Decode, Identify or Profiles: frames from `in`, records to `out`, error and
// summary lines to `err`. Returns the exit status.
int RunCodec(TCodecAction action, const TCodecOptions& options, std::istream& in, std::ostream& out,
             std::ostream& err);

}  // namespace km::codec
