// The simulated points of the curves window: the trial loop in the binomial mode, run at a few
// chosen bit error probabilities in turn, each point's counts handed on as soon as it is done.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <span>

#include "OutcomeCurves.h"
#include "RSEngine.h"
#include "RandomSource.h"
#include "TrialTypes.h"

struct TCurveSimulationSetup {
  int FrameLen = 15;
  int Capacity = 2;
  std::int32_t FramesPerPoint = 10000;
};

// One object, one run at a time; FramesDone may be read from any thread while it runs.
class TCurveSimulation {
 public:
  using TPointDone = std::function<void(const km::TSimulatedCounts&)>;

  // Runs on the calling thread, point after point; `stop` is looked at between frames, and a
  // point cut short is not handed on. Returns the number of points handed on.
  int Run(const TCurveSimulationSetup& setup, std::span<const Real> probabilities,
          const std::atomic<bool>& stop, TMLXENGINE& engine, TRandomSource& random,
          const TPointDone& pointDone);

  // The frames counted so far over all the points of the run. Read while a point ends it may lag
  // a whole point behind for a moment, never run ahead.
  std::int64_t FramesDone() const;

 private:
  TTrialStatistics Stats;
  std::atomic<std::int64_t> FramesBefore{0};  // of the points already done
};
