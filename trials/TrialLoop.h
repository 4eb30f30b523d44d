// The trial generator's frame loop: encode random frames, distort them in one of the modes,
// decode them and count the decoder's verdicts against the frames that were sent.
#pragma once

#include <atomic>

#include "BinomialRandom.h"
#include "RSEngine.h"
#include "RandomSource.h"
#include "TrialTypes.h"

// Every frame has TrialFrameLen bytes with 2 * TrialCapacity check bytes and first root alpha^1.
// Runs until TrialFrameCount frames are counted or `stop` is set; `stop` is looked at only
// between frames, so a frame that has begun is always finished and counted. Resets the
// statistics first, and keeps their speed figure from the calling thread's user-mode processor
// time as it goes. Draws every random number from `random`; the binomial counts of mode 4 from
// `binomial`, which may be null in the other modes. Allocates nothing per frame.
void RunTrials(const TTrialParameters& params, const std::atomic<bool>& stop,
               TTrialStatistics& stats, TMLXENGINE& engine, TRandomSource& random,
               const TBinomRnd* binomial);
