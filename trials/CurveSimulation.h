// The simulated points of the curves window: trial runs in the binomial mode on every worker, at a
// few chosen bit error probabilities in turn, each point's counts handed on as soon as it is done.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <span>

#include "OutcomeCurves.h"
#include "Real.h"

struct TCurveSimulationSetup {
  int FrameLen = 15;
  int Capacity = 2;
  std::int32_t FramesPerPoint = 10000;
  // Point k runs with seed Seed + k, so that a setup repeats its points whatever the workers.
  std::uint64_t Seed = 0;
  int Workers = 1;
};

// One object, one run at a time; FramesDone may be read from any thread while it runs.
class TCurveSimulation {
 public:
  using TPointDone = std::function<void(const km::TSimulatedCounts&)>;

  // Point after point, each on setup.Workers workers while the calling thread waits for them and
  // hands the point on; `stop` is looked at every few milliseconds, the workers stop between
  // frames, and a point cut short is not handed on. Returns the number of points handed on.
  // Throws as TTrialRun::Start does when the workers cannot be made.
  int Run(const TCurveSimulationSetup& setup, std::span<const Real> probabilities,
          const std::atomic<bool>& stop, const TPointDone& pointDone);

  // The frames counted so far over all the points of the run. Read while a point ends it may lag
  // a whole point behind for a moment, never run ahead.
  std::int64_t FramesDone() const;

 private:
  std::atomic<std::int64_t> FramesBefore{0};   // of the points already done
  std::atomic<std::int64_t> FramesOfPoint{0};  // of the point under way, as last read
};
