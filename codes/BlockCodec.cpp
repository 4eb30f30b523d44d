// Blocks of a code through the engine, one codeword at a time, in buffers kept with the codec.
#include "BlockCodec.h"

#include <algorithm>

#include "CodecEngine.h"
#include "DecodeTrace.h"

namespace km::codes {
namespace {

// Carries blocks through the engine one codeword at a time, with info_, frame_ and erasures_ as
// work buffers that the next codeword overwrites. Encode spreads each finished codeword over its
// column of the block. The decoding calls all start with Gather, which collects a column, checks
// the erasures and selects the field; only then does the engine or the tracer run on frame_.
// Conversion between the dual and polynomial bases happens on the way in and out.
bool Succeeded(const TCodewordResult& result) {
  return result.Status == TMLXENGINE::kCorrected || result.Status == TMLXENGINE::kZeroSyndrome;
}

}  // namespace

// An empty list counts as corrected, since no codeword in it fails.
bool TBlockResult::Corrected() const {
  return std::ranges::all_of(Codewords, Succeeded);
}

// The first failure wins over everything after it; otherwise a single corrected codeword lifts the
// whole block from 203 to 200. Statuses 203, 200, 203 give 200, while 203, 209, 200 give 209.
int TBlockResult::Status() const {
  int status = TMLXENGINE::kZeroSyndrome;
  for (const TCodewordResult& codeword : Codewords) {
    if (!Succeeded(codeword)) return codeword.Status;
    if (codeword.Status == TMLXENGINE::kCorrected) status = TMLXENGINE::kCorrected;
  }
  return status;
}

int TBlockResult::Errors() const {
  int sum = 0;
  for (const TCodewordResult& codeword : Codewords)
    sum += codeword.Errors;
  return sum;
}

int TBlockResult::Erasures() const {
  int sum = 0;
  for (const TCodewordResult& codeword : Codewords)
    sum += codeword.Erasures;
  return sum;
}

// engine_ is taken from own_, which relies on own_ being declared before it in the class.
TBlockCodec::TBlockCodec(const TCodeParameters& code)
    : code_(code),
      own_(std::make_unique<TMLXENGINE>()),
      engine_(own_.get()),
      dual_(code.Polynomial) {}

// own_ stays null here: the caller keeps ownership, and the engine must outlive the codec.
TBlockCodec::TBlockCodec(const TCodeParameters& code, TMLXENGINE& engine)
    : code_(code), engine_(&engine), dual_(code.Polynomial) {}

// Defined here because the header only forward-declares TMLXENGINE, and deleting it through own_
// needs the complete type.
TBlockCodec::~TBlockCodec() = default;

// A window may have moved the shared engine to another field since the last call.
bool TBlockCodec::SelectField() {
  // Both values must match, since the same polynomial with another root step is a different
  // setting.
  if (engine_->GetFieldPolynomial() == code_.Polynomial && engine_->GetRootStep() == code_.RootStep)
    return true;
  return engine_->SetCodeField(code_.Polynomial, code_.RootStep);
}

int TBlockCodec::Encode(std::span<const std::uint8_t> info, std::span<std::uint8_t> block) {
  // Longer spans are accepted; only their leading bytes are used.
  if (static_cast<int>(info.size()) < code_.BlockInfoLen() ||
      static_cast<int>(block.size()) < code_.BlockLen())
    return TMLXENGINE::kEncodeInfoRange;
  if (!SelectField()) return TMLXENGINE::kEncodeGeneratorFailed;
  const int depth = code_.Interleave;
  const auto b = static_cast<std::uint8_t>(code_.FirstRoot);
  for (int c = 0; c < depth; ++c) {
    for (int i = 0; i < code_.K; ++i) {
      const std::uint8_t byte = info[i * depth + c];
      info_[i] = code_.DualBasis ? dual_.FromDual(byte) : byte;
    }
    const int status = engine_->Encode(code_.K, info_, code_.CheckLen(), frame_, b);
    // Codewords before the failing one have already been written to the block.
    if (status != TMLXENGINE::kEncoded) return status;
    // Only the first N bytes go out; the punctured check bytes that follow them in frame_ are not
    // sent.
    for (int i = 0; i < code_.N; ++i)
      block[i * depth + c] = code_.DualBasis ? dual_.ToDual(frame_[i]) : frame_[i];
  }
  return TMLXENGINE::kEncoded;
}

// Inlined, so that the decoding of a codeword costs what it did before the trace shared this.
[[gnu::always_inline]] inline int TBlockCodec::Gather(std::span<const std::uint8_t> block, int c,
                                                      std::span<const int> erasures, int& count) {
  const int depth = code_.Interleave;
  const int sent = code_.N;
  const int mother = code_.N + code_.Punctured;
  if (static_cast<int>(block.size()) < code_.BlockLen() || c < 0 || c >= depth)
    return TMLXENGINE::kDecodeFrameRange;
  // A block of one codeword in the polynomial basis is the codeword itself: one copy instead of
  // a gather, which would cost a clean frame's decoding most of its time again.
  if (depth == 1 && !code_.DualBasis) {
    std::copy_n(block.begin(), sent, frame_.begin());
  } else {
    for (int i = 0; i < sent; ++i) {
      const std::uint8_t byte = block[i * depth + c];
      frame_[i] = code_.DualBasis ? dual_.FromDual(byte) : byte;
    }
  }
  // frame_ still holds the previous codeword, so the punctured tail has to be cleared each time.
  std::fill(frame_.begin() + sent, frame_.begin() + mother, std::uint8_t{0});
  count = 0;
  bool repeated = false;
  for (const int position : erasures) {
    // This comes before the modulo, so a position outside the block refuses whichever codeword is
    // being gathered, not just one column.
    if (position < 0 || position >= code_.BlockLen()) return TMLXENGINE::kErasureOutsideFrame;
    if (position % depth != c) continue;
    // More erasures in a codeword than it has bytes: one of them repeats.
    if (count == sent) {
      // Storing stops at N entries, which leaves room in erasures_ for the punctured positions.
      // The scan goes on, so a later position outside the block is still reported as 208 rather
      // than 209.
      repeated = true;
      continue;
    }
    // A block position becomes a position in the codeword: with depth 4, position 10 belongs to
    // codeword 2 (10 % 4) as its byte 2 (10 / 4).
    erasures_[count++] = position / depth;
  }
  if (repeated) return TMLXENGINE::kErasureRepeated;
  // The field is selected after the erasure checks, so bad erasures are reported ahead of a field
  // the engine refuses.
  if (!SelectField()) return TMLXENGINE::kDecodeCheckRange;
  for (int i = sent; i < mother; ++i)
    erasures_[count++] = i;
  return 0;
}

TCodewordResult TBlockCodec::DecodeInto(std::span<const std::uint8_t> block, int c,
                                        std::span<const int> erasures) {
  int count = 0;
  // Gather's 0 means go on; any other value is a final status, returned with both counts left at
  // 0.
  if (const int refusal = Gather(block, c, erasures, count)) return {refusal};
  TCodewordResult result;
  result.Status = engine_->Decode(code_.N + code_.Punctured, frame_, code_.CheckLen(),
                                  static_cast<std::uint8_t>(code_.FirstRoot),
                                  std::span<const int>(erasures_.data(), count));
  // The engine's counts are read only for a codeword that decoded; a failed one adds nothing to
  // the block's sums.
  if (Succeeded(result)) {
    result.Errors = engine_->GetCorrectedErrorCount();
    result.Erasures = engine_->GetCorrectedErasureCount();
  }
  return result;
}

TBlockResult TBlockCodec::Decode(std::span<std::uint8_t> block, std::span<const int> erasures) {
  TBlockResult result;
  Decode(block, erasures, result);
  return result;
}

void TBlockCodec::Decode(std::span<std::uint8_t> block, std::span<const int> erasures,
                         TBlockResult& result) {
  const int depth = code_.Interleave;
  result.Codewords.resize(depth);
  for (int c = 0; c < depth; ++c) {
    result.Codewords[c] = DecodeInto(block, c, erasures);
    // With a zero syndrome the received bytes already form a codeword, and a failed one must stay
    // as received, so neither is written back.
    if (result.Codewords[c].Status != TMLXENGINE::kCorrected) continue;
    for (int i = 0; i < code_.N; ++i)
      block[i * depth + c] = code_.DualBasis ? dual_.ToDual(frame_[i]) : frame_[i];
  }
}

TCodewordResult TBlockCodec::DecodeCodeword(std::span<const std::uint8_t> block, int c,
                                            std::span<const int> erasures, TFrameBytes& corrected) {
  const TCodewordResult result = DecodeInto(block, c, erasures);
  corrected = frame_;
  if (code_.DualBasis)
    dual_.ToDual(std::span<std::uint8_t>(corrected.data(), code_.N + code_.Punctured));
  return result;
}

km::trace::TDecodeTrace TBlockCodec::TraceCodeword(std::span<const std::uint8_t> block, int c,
                                                   std::span<const int> erasures) {
  int count = 0;
  if (const int refusal = Gather(block, c, erasures, count)) {
    km::trace::TDecodeTrace trace;
    trace.Status = refusal;
    trace.Verdict.Status = refusal;
    // The caller gave block positions, so the bound for 208 refers to the block and not to the
    // codeword.
    trace.Verdict.Bound = refusal == TMLXENGINE::kErasureOutsideFrame ? code_.BlockLen() - 1
                          : refusal == TMLXENGINE::kDecodeCheckRange  ? 254
                          : refusal == TMLXENGINE::kDecodeFrameRange  ? 255
                                                                      : 0;
    return trace;
  }
  return km::trace::TraceDecode(*engine_, code_.N + code_.Punctured, frame_, code_.CheckLen(),
                                static_cast<std::uint8_t>(code_.FirstRoot),
                                std::span<const int>(erasures_.data(), count));
}

}  // namespace km::codes
