// The simulated points of the curves window: trial runs in the binomial mode on every worker, at a
// few chosen bit error probabilities in turn, each point's counts handed on as soon as it is done;
// the list of those probabilities as the window reads it, and the frames per point of its slider.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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
  // hands the point on; `stop` is looked at every few milliseconds and the workers stop between
  // frames. A point cut short by the stop is handed on marked partial when it counted any frame,
  // and is the last. Returns the number of whole points handed on. Throws as TTrialRun::Start
  // does when the workers cannot be made.
  int Run(const TCurveSimulationSetup& setup, std::span<const Real> probabilities,
          const std::atomic<bool>& stop, const TPointDone& pointDone);

  // The frames counted so far over all the points of the run; it never goes back during a run.
  std::int64_t FramesDone() const { return FFramesDone.load(); }

 private:
  std::atomic<std::int64_t> FFramesDone{0};
};

// Where a run of `points` points of `framesPerPoint` frames stands after `framesDone` frames: the
// point under way, counted from 0 (the last one once all are done), and the frames it has counted.
struct TSimulationProgress {
  int Point = 0;
  std::int64_t FramesOfPoint = 0;
};
TSimulationProgress ProgressAt(std::int64_t framesDone, std::int32_t framesPerPoint, int points);

// The frames per point of the window's slider: 10^(position + 1) for the positions 2..6, more to
// the right.
inline constexpr int kFramesPerPointLowest = 2;
inline constexpr int kFramesPerPointHighest = 6;
std::int32_t FramesPerPointAt(int position);

// The list of p values typed for the simulated points. Values are separated by semicolons, blanks,
// or a comma followed by a blank; any other comma is a decimal comma, as the probability reader
// takes it. Each value must lie in (0, 1].
struct TSimulationPoints {
  enum class TProblem {
    None,
    Empty,      // no value at all
    Range,      // `Item` is no number in (0, 1]
    Separator,  // `Item` holds numbers joined by commas that cannot be told from decimal commas
  };
  TProblem Problem = TProblem::None;
  std::vector<Real> Values;  // every value when there is no problem
  std::string Item;          // the item refused
};
TSimulationPoints ReadSimulationPoints(std::string_view text);
