// Encodes and decodes whole blocks of a TCodeParameters code: the dual basis converted at the
// block's edges, the punctured check bytes restored as erasures, the I codewords of an interleaved
// block taken apart and put back. Every codeword goes through the one engine, whose intermediate
// results then describe the last codeword decoded (DecodeCodeword picks which one).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "CodeParameters.h"
#include "DualBasis.h"
#include "EngineTypes.h"

class TMLXENGINE;

namespace km::trace {
struct TDecodeTrace;
}

namespace km::codes {

struct TCodewordResult {
  int Status = 0;  // the engine's 200..210
  int Errors = 0;
  int Erasures = 0;  // given with the frame plus the punctured ones, on 200 and 203
};

struct TBlockResult {
  std::vector<TCodewordResult> Codewords;  // one per codeword of the block
  bool Corrected() const;                  // every codeword 200 or 203
  int Status() const;  // 200 or 203 when every codeword is, otherwise the first failing one's
  int Errors() const;
  int Erasures() const;
};

class TBlockCodec {
 public:
  // The code must pass ValidateCode. The engine is the codec's own unless one is given.
  explicit TBlockCodec(const TCodeParameters& code);
  TBlockCodec(const TCodeParameters& code, TMLXENGINE& engine);
  ~TBlockCodec();

  const TCodeParameters& Code() const { return code_; }
  TMLXENGINE& Engine() { return *engine_; }

  // block[0..BlockLen) = the block of the information info[0..BlockInfoLen), both in the code's
  // basis. Information byte i * I + c is byte i of codeword c, so the block starts with the
  // information as given. Returns the engine's status (100 on success; 103 when the engine
  // cannot take the code's field).
  int Encode(std::span<const std::uint8_t> info, std::span<std::uint8_t> block);
  // Corrects block[0..BlockLen) in place wherever a codeword decodes (a codeword that fails is
  // left as received). erasures: block positions 0..BlockLen-1, distinct (checked: 208 and 209
  // for the codeword they fall in; a position outside the block gives every codeword 208). A
  // codeword's status is 201 when the engine cannot take the code's field.
  TBlockResult Decode(std::span<std::uint8_t> block, std::span<const int> erasures = {});
  // The same into a result whose list is reused, for loops over many blocks.
  void Decode(std::span<std::uint8_t> block, std::span<const int> erasures, TBlockResult& result);
  // Decodes codeword c of the block alone, leaving the engine's intermediate results for it.
  // corrected[0..N + Punctured) is the codeword in the code's basis, its punctured check bytes
  // after the sent ones: as decoded on 200, as received (those bytes 0) otherwise.
  TCodewordResult DecodeCodeword(std::span<const std::uint8_t> block, int c,
                                 std::span<const int> erasures, TFrameBytes& corrected);
  // Decodes codeword c of the block alone and retraces its decoding step by step
  // (DecodeTrace.h), in the polynomial basis: the trace's frame is the codeword of N + Punctured
  // bytes with its punctured check bytes erased after the sent ones. A refusal of the block's
  // erasures (208 when a position lies outside the block, with the block's last position as the
  // bound; 209) or of the field (201) comes back as a trace of that status alone.
  km::trace::TDecodeTrace TraceCodeword(std::span<const std::uint8_t> block, int c,
                                        std::span<const int> erasures);

 private:
  TCodeParameters code_;
  std::unique_ptr<TMLXENGINE> own_;
  TMLXENGINE* engine_;
  TDualBasis dual_;

  bool SelectField();
  // Gathers codeword c into frame_ in the polynomial basis with the punctured bytes as 0, and its
  // erasures with the punctured positions into erasures_[0..count); 0, or the refusal's status.
  int Gather(std::span<const std::uint8_t> block, int c, std::span<const int> erasures, int& count);
  // Runs the engine on the codeword Gather collects.
  TCodewordResult DecodeInto(std::span<const std::uint8_t> block, int c,
                             std::span<const int> erasures);

  // The one codeword in work, so that no call allocates.
  TInfoBlock info_{};
  TFrameBytes frame_{};
  std::array<int, 256> erasures_{};
};

}  // namespace km::codes
