// The trial statistics: reset at the start of a run and the mean read from the running sum.
#include "TrialTypes.h"

void TTrialStatistics::Reset() {
  for (auto* counter : {&CntFrames, &CntDistorted, &CntCleanRight, &CntCorrectedRight,
                        &CntUncorrectable, &CntCorrectedWrong, &CntCleanWrong, &CntNoLocator,
                        &CntBadRootCount, &CntRootsOutside, &CntVerifyFailed, &FramesPerSecond}) {
    counter->store(0, std::memory_order_relaxed);
  }
  DistortSum.store(0, std::memory_order_relaxed);
}

Real TTrialStatistics::AvgDistortCount() const {
  // The sum is read first: the worker adds a frame's count after it counts the frame, so the
  // frames read afterwards include every frame in the sum.
  const std::int64_t sum = DistortSum.load();
  const std::int32_t frames = CntFrames.load();
  return frames > 0 ? static_cast<Real>(sum) / static_cast<Real>(frames) : Real{0};
}
