// One frame of the trial generator: a random frame encoded, distorted in the run's mode, decoded,
// and the decoder's verdict held against the frame that was sent. The workers of every run, direct
// or stratified, go through it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "BatchDecoder.h"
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
  TooManyErasures,  // more erasures than check bytes: refused, the frame left as received
  SoftGaveUp,       // mode 8: the soft decoder found no codeword to deliver (SoftTrial.h)
  NotCounted,       // an argument status of the engine, which admitted parameters never cause
};

struct TFrameResult {
  TFrameOutcome Outcome;
  int Distorted;   // bytes that differ from the frame sent, 0..n
  int Erased = 0;  // bytes erased, 0..n
  // The frame's place in its interleaver block, 0 for the first, where the frames of a block share
  // the burst channel (depth above 1); -1 where every frame has a channel of its own.
  int BlockFrame = -1;
  int Decodings = 0;  // mode 8: the errors(-and-erasures) decodings the soft decoder ran
};

// Sets the engine to the code field of the trials; throws std::invalid_argument, naming the
// field, when the engine cannot take it, so that a run fails before any thread starts.
void TakeCodeField(TMLXENGINE& engine, const TTrialParameters& params);

class TSoftTrial;

// Owns the buffers of one worker; the engine is the worker's own too. Allocates nothing per frame.
class TFrameTrial {
 public:
  // `softDecoder`: in mode 8, the index of the decoder in params.TrialSoftDecoders whose verdicts
  // are counted.
  TFrameTrial(const TTrialParameters& params, TMLXENGINE& engine, int softDecoder = 0);
  ~TFrameTrial();
  TFrameTrial(const TFrameTrial&) = delete;
  TFrameTrial& operator=(const TFrameTrial&) = delete;

  // Draws every random number from `random`, the binomial counts of mode 4 from `binomial`
  // (which may be null in the other modes). In mode 7 the first frame of each interleaver block
  // draws the whole block's channel, and the block's next frames take their bytes from it. In
  // modes 5 and 6 the decoder is given the erased positions.
  TFrameResult Next(TRandomSource& random, const TBinomRnd* binomial);
  // Mode 7: the next frame opens a new block. A run calls it wherever it reseeds `random`, so that
  // no block draws from two streams.
  void RestartBlock() { BlockFrame = 0; }

  // A frame with exactly d distorted bytes (0..n) at positions drawn uniformly, whatever the mode:
  // mode 1's frame with w = d; in mode 8 the soft channel's frame with exactly d wrong hard
  // decisions.
  TFrameResult NextWithCount(TRandomSource& random, int d);

  // The next results.size() frames (at most BatchCapacity()) as that many calls of Next or
  // NextWithCount would give them, from the same draws in the same order, their decodings run
  // side by side by the batch decoder (mode 8's soft decoders still one frame at a time).
  void NextBatch(TRandomSource& random, const TBinomRnd* binomial, std::span<TFrameResult> results);
  void NextBatchWithCount(TRandomSource& random, int d, std::span<TFrameResult> results);
  int BatchCapacity() const { return Batch.Capacity(); }

 private:
  void EncodeRandomFrame(TRandomSource& random);
  int DrawDistortCount(TRandomSource& random, const TBinomRnd* binomial) const;
  struct TErrata {
    int Errors = 0, Erasures = 0;
  };
  // Mode 6: how many bytes the channel erases and how many of the others it distorts.
  TErrata DrawErrata(TRandomSource& random) const;
  // Errors + Erasures distinct positions drawn uniformly: the first Errors of them XORed with
  // values 1..255, the others erased with values 0..255; then the frame decoded with the erased
  // positions.
  // The frame's distortion, before its decoding.
  struct TPending {
    int Distorted = 0, Erased = 0;
    int BlockFrame = -1;
  };
  // One frame of Next or NextWithCount (d < 0: Next's) drawn into the current slot, undecoded.
  TPending Draw(TRandomSource& random, const TBinomRnd* binomial, int d);
  TPending Distort(TRandomSource& random, TErrata errata);
  int DistortFromBlock(TRandomSource& random);
  // The verdict on the current slot's frame after the decoder's `status`.
  TFrameResult Judge(int status, const TPending& pending) const;
  TFrameResult DecodeOne(const TPending& pending);
  void NextBatchOf(TRandomSource& random, const TBinomRnd* binomial, int d,
                   std::span<TFrameResult> results);
  std::uint8_t FirstRoot() const { return static_cast<std::uint8_t>(Params.TrialFirstRoot); }

  // A frame on its way: the one Next decodes, or one of a batch.
  struct TSlot {
    TFrameBytes Sent{}, Decoded{};    // Decoded: received, then corrected in place
    std::array<int, 255> Erasures{};  // the frame indices erased, for the decoder
  };

  const TTrialParameters Params;
  TMLXENGINE& Engine;
  TBatchDecoder Batch;
  std::vector<TSlot> Slots;  // one per frame of a batch
  TSlot* Slot;               // the current one
  std::vector<TFrameBytes*> BatchFrames;
  std::vector<std::span<const int>> BatchErasures;
  std::vector<int> BatchStatuses;
  std::vector<TPending> BatchPending;
  TInfoBlock Info{};
  std::array<std::uint8_t, 256> Pool{};
  // Mode 6: a byte's 64-bit draw below the first erases it, else up to the second distorts it.
  std::uint64_t ErasedBelow = 0, DistortedUpTo = 0;
  std::unique_ptr<TBurstBlock> Burst;  // mode 7 only: the positions of a whole block
  std::unique_ptr<TSoftTrial> Soft;    // mode 8 only
  int BlockFrame = 0;                  // the next frame's place in its block
};
