// Parameter checks, slider frame counts and the speed figure of the trial generator.
#include "TrialSetup.h"

#include <sys/resource.h>

#include <charconv>
#include <cmath>

#include "TrialMessages.h"

namespace msg = km::trial_messages;

TSeedText ReadSeed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {true, std::nullopt};
  text = text.substr(first, text.find_last_not_of(" \t") + 1 - first);
  std::uint64_t seed = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
  if (error != std::errc() || end != text.data() + text.size()) return {};
  return {true, seed};
}

namespace {

bool IsProbability(Real p) {
  return p >= 0 && p <= 1;  // false for NaN
}

std::string_view CheckBurstChannel(const TBurstParams& burst) {
  if (!IsProbability(burst.B)) return msg::kBurstToBadRange;
  if (!IsProbability(burst.G)) return msg::kBurstToGoodRange;
  if (!IsProbability(burst.Eg)) return msg::kBurstGoodErrorRange;
  if (!IsProbability(burst.Eb)) return msg::kBurstBadErrorRange;
  // Without a transition the chain has no stationary state to start a block in.
  if (burst.B == 0 && burst.G == 0) return msg::kBurstNoTransition;
  if (burst.Interleave < 1 || burst.Interleave > TBurstChannel::kMaxInterleave)
    return msg::kInterleaveRange;
  return {};
}

}  // namespace

std::string_view CheckTrialParameters(const TTrialParameters& params) {
  const int n = params.TrialFrameLen;
  if (n < 3 || n > 255) return msg::kFrameLenRange;
  if (2 * params.TrialCapacity >= n) return msg::kCapacityTooLarge;
  if (params.TrialDistortCount > n) return msg::kDistortCountTooLarge;
  if (params.TrialFrameCount < 1) return msg::kFrameCountNotPositive;
  if (params.TrialMode == kBinomialCount && !IsProbability(params.TrialBitErrorProb))
    return msg::kBitErrorProbRange;
  if (params.TrialMode == kBurstChannel) return CheckBurstChannel(params.TrialBurst);
  return {};
}

std::int32_t FrameCountForPosition(int position) {
  std::int32_t count = 1;
  for (int i = position; i < 9; ++i)
    count *= 10;
  return count;
}

std::int32_t FramesPerSecondFor(std::int32_t frames, std::int64_t userMicros,
                                std::int32_t previous) {
  if (userMicros < 1000000) return previous;
  const Real seconds = static_cast<Real>(userMicros) / 1000000;
  return static_cast<std::int32_t>(std::nearbyint(static_cast<Real>(frames) / seconds));
}

std::int64_t CurrentThreadUserMicros() {
  rusage usage{};
  getrusage(RUSAGE_THREAD, &usage);
  return static_cast<std::int64_t>(usage.ru_utime.tv_sec) * 1000000 + usage.ru_utime.tv_usec;
}
