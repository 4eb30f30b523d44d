// What the statistics window decides before and during a run, kept here so that it is tested
// without widgets: the parameter checks of Start, the frame counts of the slider and the speed.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "TrialTypes.h"

// The message of the first check that the parameters fail, in the order the window makes them,
// or an empty view when a run may start. p is looked at only in the binomial mode, the burst
// channel only in its own mode.
std::string_view CheckTrialParameters(const TTrialParameters& params);

// The seed field of the window: blanks around decimal digits of a 64-bit unsigned number. Empty
// for a text that holds nothing else than blanks, which asks for a seed from the clock.
struct TSeedText {
  bool Valid = false;
  std::optional<std::uint64_t> Seed;
};
TSeedText ReadSeed(std::string_view text);

// 10^(9 - position) frames for the slider positions 0..6.
std::int32_t FrameCountForPosition(int position);

// Frames per second of user-mode processor time, rounded half to even, once the worker has used
// at least one second; before that the previous figure stays.
std::int32_t FramesPerSecondFor(std::int32_t frames, std::int64_t userMicros,
                                std::int32_t previous);

// The user-mode processor time the calling thread has used so far, in microseconds.
std::int64_t CurrentThreadUserMicros();
