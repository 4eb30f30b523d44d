// The binomial-mode runs behind the curves window's simulated points, their progress, the slider's
// frame counts and the list of p values.
#include "CurveSimulation.h"

#include <algorithm>
#include <chrono>

#include "NumberText.h"
#include "TrialRun.h"

namespace {

km::TSimulatedCounts PointOf(Real p, std::uint64_t seed, const TTrialCounts& counts) {
  km::TSimulatedCounts point;
  point.P = p;
  point.Seed = seed;
  point.Frames = static_cast<std::int64_t>(counts.Frames);
  point.CleanRight = static_cast<std::int64_t>(counts.CleanRight);
  point.CorrectedRight = static_cast<std::int64_t>(counts.CorrectedRight);
  point.Uncorrectable = static_cast<std::int64_t>(counts.Uncorrectable);
  point.CorrectedWrong = static_cast<std::int64_t>(counts.CorrectedWrong);
  point.CleanWrong = static_cast<std::int64_t>(counts.CleanWrong);
  return point;
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

bool InUnitInterval(Real p) {
  return p > 0 && p <= 1;
}

// An item that is no value in (0, 1] yet whose comma-joined parts are numbers: "0,01,0,02" or
// "0.01,0.02" or "1E-3,2E-3". One comma that makes a decimal number of the item ("1,5") is a
// decimal comma, whatever the value.
bool CommaJoinsNumbers(std::string_view item, Real asDecimal) {
  const auto commas = std::count(item.begin(), item.end(), ',');
  if (commas == 0 || (commas == 1 && asDecimal != -1)) return false;
  int numbers = 0;
  for (std::size_t start = 0; start <= item.size();) {
    const std::size_t comma = std::min(item.find(',', start), item.size());
    const std::string_view part = item.substr(start, comma - start);
    if (!part.empty()) {
      if (!(km::ReadProbability(part) >= 0)) return false;
      ++numbers;
    }
    start = comma + 1;
  }
  return numbers >= 2;
}

}  // namespace

int TCurveSimulation::Run(const TCurveSimulationSetup& setup, std::span<const Real> probabilities,
                          const std::atomic<bool>& stop, const TPointDone& pointDone) {
  FFramesDone.store(0);
  std::int64_t before = 0;  // the frames of the points already done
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
      FFramesDone.store(before + static_cast<std::int64_t>(run.Read().Counts.Frames));
    }
    run.Wait();
    km::TSimulatedCounts point = PointOf(p, plan.Seed, run.Read().Counts);
    FFramesDone.store(before + point.Frames);
    before += point.Frames;
    if (point.Frames < static_cast<std::int64_t>(plan.Frames)) {
      point.Partial = true;
      if (point.Frames > 0) pointDone(point);
      break;
    }
    pointDone(point);
    ++done;
  }
  return done;
}

TSimulationProgress ProgressAt(std::int64_t framesDone, std::int32_t framesPerPoint, int points) {
  if (framesPerPoint <= 0 || points <= 0) return {};
  const auto point =
      static_cast<int>(std::min<std::int64_t>(framesDone / framesPerPoint, points - 1));
  return {point, framesDone - static_cast<std::int64_t>(point) * framesPerPoint};
}

std::int32_t FramesPerPointAt(int position) {
  std::int32_t frames = 10;
  for (int k = 0; k < position; ++k)
    frames *= 10;
  return frames;
}

TSimulationPoints ReadSimulationPoints(std::string_view text) {
  TSimulationPoints points;
  std::vector<std::string_view> items;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    const bool end = i == text.size() || text[i] == ';' || IsBlank(text[i]) ||
                     (text[i] == ',' && i + 1 < text.size() && IsBlank(text[i + 1]));
    if (!end) continue;
    if (i > start) items.push_back(text.substr(start, i - start));
    start = i + 1;
  }
  for (const std::string_view item : items) {
    const Real p = km::ReadProbability(item);
    if (InUnitInterval(p)) {
      points.Values.push_back(p);
      continue;
    }
    points.Problem = CommaJoinsNumbers(item, p) ? TSimulationPoints::TProblem::Separator
                                                : TSimulationPoints::TProblem::Range;
    points.Item = std::string(item);
    points.Values.clear();
    return points;
  }
  if (points.Values.empty()) points.Problem = TSimulationPoints::TProblem::Empty;
  return points;
}
