// A list of received frames decoded one after another with one code, for the list of a file's
// frames: each frame's status, the decoder's message and what was corrected. No Qt.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "CodeParameters.h"
#include "FrameText.h"
#include "Translatable.h"

namespace km::workbench {

inline constexpr std::string_view kFrameLengthWrong =
    KM_TRANSLATABLE("km", "Декодер: Размер кадра не совпадает с длиной блока кода.");

struct TFrameOutcome {
  int Status = 0;       // the decoder's 200..210 for the whole block (see TBlockResult::Status)
  std::string Message;  // the decoder's message for Status, UTF-8, marked for translation
  int Errors = 0;
  int Erasures = 0;
};

// Decodes every frame as a block of `code` (which must pass ValidateCode), with its erasures. A
// frame whose length is not the block's is not decoded: it gets 202 and kFrameLengthWrong.
std::vector<TFrameOutcome> DecodeFrames(const km::codes::TCodeParameters& code,
                                        std::span<const km::codes::TTextFrame> frames);

}  // namespace km::workbench
