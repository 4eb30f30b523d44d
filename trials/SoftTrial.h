// Mode 8's frames: a codeword sent bit by bit as BPSK over an AWGN channel, the receiver's LLRs
// decoded by one soft decoder, and its answer held against the codeword sent.
//
// The verdicts, as in the other modes: the codeword sent is right, clean where the hard decisions
// were already it (no wrong byte) and corrected elsewhere; another codeword is wrong, clean (the
// distortion masked) where it equals the hard decisions and corrected elsewhere; a decoder that
// finds no codeword to deliver gives up (TFrameOutcome::SoftGaveUp), counted as uncorrectable
// without one of the engine's causes, since a soft decoder runs many decodings and no single
// status of them is the frame's. A frame's distorted bytes are those whose hard decision is wrong.
#pragma once

#include <memory>

#include "FrameTrial.h"
#include "RSEngine.h"
#include "RandomSource.h"
#include "Real.h"
#include "SoftChannel.h"
#include "SoftDecoders.h"
#include "TrialTypes.h"

// The rate R = k / n of the parameters' code, and p = Q(sqrt(2 R Eb/N0)), the chance that a bit's
// hard decision is wrong: what makes the distribution of wrong bytes Binomial(n, 1 - (1 - p)^8).
Real SoftChannelBitErrorProb(const TTrialParameters& params);

// Throws std::invalid_argument, naming the fault, when mode 8 cannot run with the parameters
// (no decoder, `decoder` not one of them), so that a run fails before any thread starts.
void CheckSoftDecoder(const TTrialParameters& params, int decoder);

// True for a decoder of the hard decisions within radius t: it corrects every frame of at most t
// wrong hard decisions and delivers the codeword sent from no frame beyond, so the strata fix its
// verdicts as they fix mode 4's. A decoder the parameters do not have is not one.
bool DecodesWithinRadius(const TTrialParameters& params, int decoder);

// One worker's channel, decoder and received frame; allocates nothing per frame.
class TSoftTrial {
 public:
  // `decoder`: the index in params.TrialSoftDecoders of the decoder whose verdicts are counted.
  TSoftTrial(const TTrialParameters& params, TMLXENGINE& engine, int decoder);
  ~TSoftTrial();
  TSoftTrial(const TSoftTrial&) = delete;
  TSoftTrial& operator=(const TSoftTrial&) = delete;

  // `sent` through the channel (its noise drawn from `random`, so every decoder sees the same
  // noise from the same stream), then decoded.
  TFrameResult Send(const TFrameBytes& sent, TRandomSource& random);
  // The same with exactly u wrong hard-decided bytes: the channel given U = u.
  TFrameResult SendWithErrors(const TFrameBytes& sent, int u, TRandomSource& random);

 private:
  TFrameResult Decode(const TFrameBytes& sent);

  int N;
  km::soft::TSoftChannel Channel;
  km::soft::TSoftDecoder Decoder;
  std::unique_ptr<km::soft::TSoftFrame> Frame;  // eight kilobytes of LLRs: on the heap
};
