// One frame of the trial generator: a random frame encoded, distorted in the run's mode, decoded,
// and the decoder's verdict held against the frame that was sent. Both the single-thread loop and
// the workers of a parallel run go through it, so the two count the same way.
#pragma once

#include <array>
#include <cstdint>

#include "BinomialRandom.h"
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
  // (which may be null in the other modes).
  TFrameResult Next(TRandomSource& random, const TBinomRnd* binomial);

 private:
  int DrawDistortCount(TRandomSource& random, const TBinomRnd* binomial) const;
  void Distort(TRandomSource& random, int d);

  const TTrialParameters Params;
  TMLXENGINE& Engine;
  TInfoBlock Info{};
  TFrameBytes Sent{}, Decoded{};  // Decoded: received, then corrected in place
  std::array<std::uint8_t, 256> Pool{};
};
