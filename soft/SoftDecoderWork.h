// What a soft-decision decoder keeps: the code, the work arrays of one frame and the search for
// the most likely codeword among the words it tries. Shared by the decoders' source files only.
//
// The early stop. Let c be a codeword found, D the bits in which c differs from the hard
// decisions, and d = 2t + 1. Any other codeword c' differs from c in at least d bytes, so in at
// least d bits; at most |D| of those lie in D, and outside D the hard decisions equal c, so c'
// differs from the hard decisions in at least d - |D| bits outside D. Its metric is therefore at
// least the sum of the d - |D| smallest |L| outside D. When Metric(c) is no larger, no codeword is
// more likely than c and the search stops: nothing it could still find would be chosen.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "BatchDecoder.h"
#include "OrderedStatistics.h"
#include "SoftDecoders.h"

namespace km::soft {

// How the candidates' log names a tried word: the Chase test vector (one character per test
// byte, least reliable first: '1' where it takes the second most likely value) or the random
// decoder's draw ("#3"); nothing for the other decoders, whose erasures say it all.
struct TTrialLabel {
  int Pattern = 0;
  int PatternBits = 0;
  int Draw = -1;
};

struct TSoftDecoder::TWork {
  TWork(const TSoftDecoderSpec& spec, const TSoftCode& code, TMLXENGINE& engine);
  ~TWork();

  TSoftResult Decode(const TSoftFrame& frame, std::vector<TSoftCandidate>* log);

  // The decoders; each leaves its outcome in Result.
  void DecodeHard();
  void DecodeThreshold();
  // Chase's test vectors over the eta least reliable bytes, in Gray-code order; with erasure
  // steps, each of them also with the 2, 4, ..., 2t least reliable of the other bytes erased.
  // GMD is the case eta = 0 with erasure steps.
  void DecodeChase(int eta, bool erasureSteps);
  void DecodeRandom();

  // Decodes `word` in place (from `syndromes` when given: those of word) and keeps it when it is
  // the most likely codeword so far. True when the search may stop: the kept codeword is proved
  // the most likely of the code.
  bool Try(TFrameBytes& word, std::span<const int> erasures, const TPolynom* syndromes,
           const TTrialLabel& label);
  // Try's verdict on a decoding already run: `word` decoded in place with `status`.
  bool Judge(TFrameBytes& word, std::span<const int> erasures, int status,
             const TTrialLabel& label);
  // Chase's test vectors after the first, without erasure steps, decoded a batch at a time and
  // judged in their order as Try would judge them one by one: a word Try would skip is not
  // counted, and the decodings past the one that stops the search are dropped.
  static constexpr int kMostTestBytes = 10;
  void DecodeChaseBatches(int eta, const std::array<TPolynom, kMostTestBytes>& change);
  // True when decoding `word` with these erasures is known to give a codeword already found:
  // one within the decoding radius, 2 (errors outside the erasures) + f <= 2t, is the only
  // codeword there and the decoder always finds it. Such words are not decoded again.
  bool DecodesToAFoundCodeword(const TFrameBytes& word, std::span<const int> erasures) const;
  void Remember(const TFrameBytes& codeword);
  // Order[0..count) becomes the `count` least reliable bytes, least reliable first.
  void SortLeastReliable(int count);
  bool ProvedMostLikely(const TFrameBytes& word, float metric);
  // The threshold of threshold:auto for this frame: the code's sigma, or the frame's own estimate
  // of it when the code's is unknown.
  double AutoTheta();

  const TSoftDecoderSpec Spec;
  const TSoftCode Code;
  TMLXENGINE& Engine;
  std::unique_ptr<TOrderedStatistics> Osd;
  double ThetaForCodeSigma = 0;
  // AutoTheta's cache for frames that estimate sigma themselves: by the estimate's grid point,
  // sigma = kSigmaGridStart * kSigmaGridRatio^i; negative until computed.
  static constexpr int kSigmaGridPoints = 240;
  static constexpr double kSigmaGridStart = 0.05;
  static constexpr double kSigmaGridRatio = 1.02;
  std::array<double, kSigmaGridPoints> ThetaBySigma{};

  // One frame's work.
  const TSoftFrame* Frame = nullptr;
  std::vector<TSoftCandidate>* Log = nullptr;
  TSoftResult Result;
  int Sorted = 0;                       // how many bytes of Order are sorted
  std::array<std::uint8_t, 255> Order;  // frame bytes by reliability
  bool SmallestBitsFound = false;
  // The 2t + 1 least reliable bits of the frame, least reliable first: the early stop's bound.
  std::array<std::uint16_t, kMaxFrameBits> BitOrder;
  // The distinct codewords found so far (the first ones, when there are more).
  std::array<TFrameBytes, 32> Found;
  int FoundCount = 0;
  TFrameBytes TestVector;
  TFrameBytes Word;
  TPolynom Syndromes;
  std::array<int, 255> Erasures;

  // Chase's batches: each test vector as tried, the word decoded from it and its syndromes.
  std::unique_ptr<TBatchDecoder> Batch;
  struct TBatchWord {
    TFrameBytes Tried, Decoded;
    TPolynom Syndromes;
    int Step = 0;  // the test vector's place in Gray-code order
  };
  std::vector<TBatchWord> BatchWords;
  std::vector<TFrameBytes*> BatchFrames;
  std::vector<const TPolynom*> BatchSyndromes;
  std::vector<int> BatchStatuses;
};

}  // namespace km::soft
