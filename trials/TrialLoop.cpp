// The frame loop of the trial generator.
#include "TrialLoop.h"

#include "FrameTrial.h"
#include "TrialSetup.h"

namespace {

// The worker is the only writer of the counters, so a plain load and store is an increment.
void Bump(std::atomic<std::int32_t>& counter) {
  counter.store(counter.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
}

// The speed from this thread's own user-mode time, read with the frame count it belongs to.
void PublishSpeed(std::int32_t frames, TTrialStatistics& stats) {
  const std::int32_t previous = stats.FramesPerSecond.load(std::memory_order_relaxed);
  stats.FramesPerSecond.store(FramesPerSecondFor(frames, CurrentThreadUserMicros(), previous),
                              std::memory_order_relaxed);
}

void CountVerdict(TFrameOutcome outcome, TTrialStatistics& stats) {
  const auto uncorrectable = [&stats](std::atomic<std::int32_t>& cause) {
    Bump(cause);
    Bump(stats.CntUncorrectable);
  };
  switch (outcome) {
    case TFrameOutcome::CleanRight:
      return Bump(stats.CntCleanRight);
    case TFrameOutcome::CorrectedRight:
      return Bump(stats.CntCorrectedRight);
    case TFrameOutcome::CorrectedWrong:
      return Bump(stats.CntCorrectedWrong);
    case TFrameOutcome::CleanWrong:
      return Bump(stats.CntCleanWrong);
    case TFrameOutcome::NoLocator:
      return uncorrectable(stats.CntNoLocator);
    case TFrameOutcome::BadRootCount:
      return uncorrectable(stats.CntBadRootCount);
    case TFrameOutcome::RootsOutside:
      return uncorrectable(stats.CntRootsOutside);
    case TFrameOutcome::VerifyFailed:
      return uncorrectable(stats.CntVerifyFailed);
    case TFrameOutcome::NotCounted:
      return;
  }
}

}  // namespace

void RunTrials(const TTrialParameters& params, const std::atomic<bool>& stop,
               TTrialStatistics& stats, TMLXENGINE& engine, TRandomSource& random,
               const TBinomRnd* binomial) {
  stats.Reset();
  TFrameTrial trial(params, engine);
  std::int64_t distortSum = 0;
  constexpr std::int32_t kFramesPerTimeReading = 256;  // a reading costs a system call

  while (!stop.load(std::memory_order_relaxed) &&
         stats.CntFrames.load(std::memory_order_relaxed) < params.TrialFrameCount) {
    const TFrameResult result = trial.Next(random, binomial);
    Bump(stats.CntFrames);
    if (result.Distorted >= 1) Bump(stats.CntDistorted);
    distortSum += result.Distorted;
    stats.DistortTally.Publish(stats.CntFrames.load(std::memory_order_relaxed), distortSum);
    CountVerdict(result.Outcome, stats);
    const std::int32_t frames = stats.CntFrames.load(std::memory_order_relaxed);
    if (frames % kFramesPerTimeReading == 0) PublishSpeed(frames, stats);
  }
  PublishSpeed(stats.CntFrames.load(std::memory_order_relaxed), stats);
}
