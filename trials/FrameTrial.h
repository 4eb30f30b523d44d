// One frame of the trial generator: a random frame encoded, distorted in the run's mode, decoded,
// and the decoder's verdict held against the frame that was sent. The workers of every run, direct
// or stratified, go through it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "BinomialRandom.h"
#include "BurstBlock.h"
#include "RSEngine.h"
#include "RandomSource.h"
#include "TrialTypes.h"

enum class TFrameOutcome : std::uint8_t {
  CleanRight,      // zero syndrome, the frame as sent
  CorrectedRight,  // corrected into the frame as sent
  CorrectedWrong,  // corrected into another code word
  CleanWrong,      // zero syndrome on another code word: the distortion is masked
  NoLocator,       // the four ways the decoder gives up
  BadRootCount,
  RootsOutside,
  VerifyFailed,
  NotCounted,  // an argument status of the engine, which admitted parameters never cause
};

struct TFrameResult {
  TFrameOutcome Outcome;
  int Distorted;  // bytes distorted, 0..n
};

// Owns the buffers of one worker; the engine is the worker's own too. Allocates nothing per frame.
class TFrameTrial {
 public:
  TFrameTrial(const TTrialParameters& params, TMLXENGINE& engine);

  // Draws every random number from `random`, the binomial counts of mode 4 from `binomial`
  // (which may be null in the other modes). In mode 7 the first frame of each interleaver block
  // draws the whole block's channel, and the block's next frames take their bytes from it.
  TFrameResult Next(TRandomSource& random, const TBinomRnd* binomial);
  // Mode 7: the next frame opens a new block. A run calls it wherever it reseeds `random`, so that
  // no block draws from two streams.
  void RestartBlock() { BlockFrame = 0; }

  // A frame with exactly d distorted bytes (0..n) at positions drawn uniformly, whatever the mode:
  // mode 1's frame with w = d.
  TFrameResult NextWithCount(TRandomSource& random, int d);

 private:
  void EncodeRandomFrame(TRandomSource& random);
  int DrawDistortCount(TRandomSource& random, const TBinomRnd* binomial) const;
  void Distort(TRandomSource& random, int d);
  int DistortFromBlock(TRandomSource& random);
  TFrameResult Decode(int distorted);

  const TTrialParameters Params;
  TMLXENGINE& Engine;
  TInfoBlock Info{};
  TFrameBytes Sent{}, Decoded{};  // Decoded: received, then corrected in place
  std::array<std::uint8_t, 256> Pool{};
  std::unique_ptr<TBurstBlock> Burst;  // mode 7 only: the positions of a whole block
  int BlockFrame = 0;                  // the next frame's place in its block
};
