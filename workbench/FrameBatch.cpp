// Decoding a file's frames one after another with one codec, and the decoder's message for each.
#include "FrameBatch.h"

#include "BlockCodec.h"
#include "CodecEngine.h"
#include "EngineMessages.h"

namespace km::workbench {
namespace {

namespace msg = km::messages;

// The engine's message for a block's status; the ranges name the block's bounds, since the
// frame's positions are the block's.
std::string DecodeMessage(int status, const km::codes::TCodeParameters& code) {
  std::string text;
  switch (status) {
    case TMLXENGINE::kCorrected:
      return std::string(msg::kDecodeOk);
    case TMLXENGINE::kDecodeCheckRange:
      msg::SetRangeMessage(text, msg::kDecodeCheckRange, 254);
      return text;
    case TMLXENGINE::kDecodeFrameRange:
      msg::SetRangeMessage(text, msg::kDecodeFrameRange, 255);
      return text;
    case TMLXENGINE::kZeroSyndrome:
      return std::string(msg::kDecodeZeroSyndrome);
    case TMLXENGINE::kNoLocator:
      return std::string(msg::kDecodeNoLocator);
    case TMLXENGINE::kWrongRootCount:
      return std::string(msg::kDecodeWrongRootCount);
    case TMLXENGINE::kRootsOutsideFrame:
      return std::string(msg::kDecodeRootsOutside);
    case TMLXENGINE::kVerificationFailed:
      return std::string(msg::kDecodeVerifyFailed);
    case TMLXENGINE::kErasureOutsideFrame:
      msg::SetRangeMessage(text, msg::kDecodeErasureRange, code.BlockLen() - 1);
      return text;
    case TMLXENGINE::kErasureRepeated:
      return std::string(msg::kDecodeErasureRepeated);
    case TMLXENGINE::kTooManyErasures:
      msg::SetRangeMessage(text, msg::kDecodeErasureCount, code.SentCheckLen());
      return text;
    default:
      return text;
  }
}

}  // namespace

std::vector<TFrameOutcome> DecodeFrames(const km::codes::TCodeParameters& code,
                                        std::span<const km::codes::TTextFrame> frames) {
  km::codes::TBlockCodec codec(code);
  std::vector<TFrameOutcome> outcomes;
  outcomes.reserve(frames.size());
  std::vector<std::uint8_t> block;
  for (const km::codes::TTextFrame& frame : frames) {
    TFrameOutcome& outcome = outcomes.emplace_back();
    if (static_cast<int>(frame.Bytes.size()) != code.BlockLen()) {
      outcome.Status = TMLXENGINE::kDecodeFrameRange;
      outcome.Message = kFrameLengthWrong;
      continue;
    }
    block = frame.Bytes;  // the list keeps the frames as received
    const km::codes::TBlockResult result = codec.Decode(block, frame.Erasures);
    outcome.Status = result.Status();
    outcome.Message = DecodeMessage(outcome.Status, code);
    if (result.Corrected()) {
      outcome.Errors = result.Errors();
      outcome.Erasures = result.Erasures();
    }
  }
  return outcomes;
}

}  // namespace km::workbench
