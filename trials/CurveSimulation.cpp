// The binomial-mode runs behind the curves window's simulated points.
#include "CurveSimulation.h"

#include <chrono>

#include "TrialRun.h"

int TCurveSimulation::Run(const TCurveSimulationSetup& setup, std::span<const Real> probabilities,
                          const std::atomic<bool>& stop, const TPointDone& pointDone) {
  FramesBefore.store(0);
  FramesOfPoint.store(0);
  int done = 0;
  for (const Real p : probabilities) {
    TTrialPlan plan;
    plan.Params.TrialFrameLen = setup.FrameLen;
    plan.Params.TrialCapacity = setup.Capacity;
    plan.Params.TrialMode = kBinomialCount;
    plan.Params.TrialBitErrorProb = p;
    plan.Frames = static_cast<std::uint64_t>(setup.FramesPerPoint);
    plan.Seed = setup.Seed + static_cast<std::uint64_t>(done);
    plan.Workers = setup.Workers;
    TTrialRun run(plan);
    run.Start();
    while (!run.WaitFor(std::chrono::milliseconds(10))) {
      if (stop.load(std::memory_order_relaxed)) run.Stop();
      FramesOfPoint.store(static_cast<std::int64_t>(run.Read().Counts.Frames));
    }
    run.Wait();
    const TTrialCounts counts = run.Read().Counts;
    if (counts.Frames < plan.Frames) break;
    const km::TSimulatedCounts point{p,
                                     static_cast<std::int64_t>(counts.Frames),
                                     static_cast<std::int64_t>(counts.CleanRight),
                                     static_cast<std::int64_t>(counts.CorrectedRight),
                                     static_cast<std::int64_t>(counts.Uncorrectable),
                                     static_cast<std::int64_t>(counts.CorrectedWrong),
                                     static_cast<std::int64_t>(counts.CleanWrong)};
    // The point's frames leave the point's counter before they join the sum, so that no reader
    // counts them twice.
    FramesOfPoint.store(0);
    FramesBefore.fetch_add(point.Frames);
    pointDone(point);
    ++done;
  }
  return done;
}

std::int64_t TCurveSimulation::FramesDone() const {
  return FramesBefore.load() + FramesOfPoint.load();
}
