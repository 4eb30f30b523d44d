// The exact model of a run's distortion mode: the distribution of the number of distorted bytes
// per frame where it is known exactly, and the expected shares of every mode.
#pragma once

#include "CountDistribution.h"
#include "OutcomeModel.h"
#include "TrialTypes.h"

// Mode 4 (binomial with q = 1 - (1 - p)^8) and mode 7 (the burst channel behind its
// interleaver); nothing (FrameLen 0) for the other modes and for parameters that give no
// distribution (p outside [0, 1], an invalid channel).
TCountDistribution ExactCountDistribution(const TTrialParameters& params);

// The shares the counters of a run should reach: TOutcomeModel::ForMode for modes 1..4 (mode 4
// with q from p), the outcome model mixed over the burst channel's counts for mode 7. All zero
// when the model is unprepared or not of the parameters' code, and for parameters it cannot mix.
TOutcomeShares ExpectedShares(const TOutcomeModel& model, const TTrialParameters& params);
