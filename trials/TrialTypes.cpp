// The trial statistics: reset at the start of a run, and the distortion tally published and read
// as one pair.
#include "TrialTypes.h"

#include <thread>

void TTrialStatistics::Reset() {
  for (auto* counter : {&CntFrames, &CntDistorted, &CntCleanRight, &CntCorrectedRight,
                        &CntUncorrectable, &CntCorrectedWrong, &CntCleanWrong, &CntNoLocator,
                        &CntBadRootCount, &CntRootsOutside, &CntVerifyFailed, &FramesPerSecond}) {
    counter->store(0, std::memory_order_relaxed);
  }
  DistortTally.Publish(0, 0);
}

void TDistortTally::Publish(std::int32_t frames, std::int64_t sum) {
  const std::uint32_t version = version_.load(std::memory_order_relaxed);
  version_.store(version + 1, std::memory_order_relaxed);
  std::atomic_thread_fence(std::memory_order_release);
  frames_.store(frames, std::memory_order_relaxed);
  sum_.store(sum, std::memory_order_relaxed);
  version_.store(version + 2, std::memory_order_release);
}

Real TDistortTally::Mean() const {
  for (;;) {
    const std::uint32_t before = version_.load(std::memory_order_acquire);
    if (before % 2 == 0) {
      const std::int32_t frames = frames_.load(std::memory_order_relaxed);
      const std::int64_t sum = sum_.load(std::memory_order_relaxed);
      std::atomic_thread_fence(std::memory_order_acquire);
      if (version_.load(std::memory_order_relaxed) == before)
        return frames > 0 ? static_cast<Real>(sum) / static_cast<Real>(frames) : Real{0};
    }
    std::this_thread::yield();  // the worker is between the two halves of a pair
  }
}
