// Encodes and decodes whole blocks of a TCodeSpec code: the dual basis converted at the block's
// edges, the punctured check bytes restored as erasures, the I codewords of an interleaved block
// taken apart and put back. Every codeword goes through the one engine, whose intermediate results
// then describe the last codeword decoded (DecodeCodeword picks which one).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "CodeSpec.h"
#include "DualBasis.h"
#include "EngineTypes.h"

class TMLXENGINE;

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
  explicit TBlockCodec(const TCodeSpec& code);
  TBlockCodec(const TCodeSpec& code, TMLXENGINE& engine);
  ~TBlockCodec();

  const TCodeSpec& Code() const { return code_; }
  TMLXENGINE& Engine() { return *engine_; }

  // block[0..BlockLen) = the block of the information info[0..BlockInfoLen), both in the code's
  // basis. Returns the engine's status (100 on success).
  int Encode(std::span<const std::uint8_t> info, std::span<std::uint8_t> block);
  // Corrects block[0..BlockLen) in place wherever a codeword decodes (a codeword that fails is
  // left as received). erasures: block positions 0..BlockLen-1, distinct (checked: 208 and 209
  // for the codeword they fall in).
  TBlockResult Decode(std::span<std::uint8_t> block, std::span<const int> erasures = {});
  // Decodes codeword c of the block alone, leaving the engine's intermediate results for it.
  TCodewordResult DecodeCodeword(std::span<const std::uint8_t> block, int c,
                                 std::span<const int> erasures, TFrameBytes& corrected);

 private:
  TCodeSpec code_;
  std::unique_ptr<TMLXENGINE> own_;
  TMLXENGINE* engine_;
  TDualBasis dual_;
};

}  // namespace km::codes
