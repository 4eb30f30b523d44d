// The codec program's --trace records: one codeword's decoding step by step as one JSON object on
// one line, its verdict in English.
#pragma once

#include <cstdint>
#include <string>

#include "DecodeTrace.h"

namespace km::codec {

// The verdict with the English templates of CodecTexts.h.
std::string EnglishVerdict(const km::trace::TVerdict& verdict);

// Appends the record of codeword `codeword` of frame `frame` (codeword < 0: a block of one
// codeword, no "codeword" key), ending with a newline.
void AppendTraceRecord(std::string& text, std::uint64_t frame, int codeword,
                       const km::trace::TDecodeTrace& trace);

}  // namespace km::codec
