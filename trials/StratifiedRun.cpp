// The workers of a stratified run, the chunks of its strata and their random streams.
#include "StratifiedRun.h"

#include <algorithm>
#include <span>
#include <vector>

#include "FrameTrial.h"
#include "ModeModel.h"
#include "SoftTrial.h"

namespace {

// Apart from every stream of a direct run of the same seed, which number its chunks from 0 and
// never reach 2^40 chunks.
std::uint64_t StratumStream(int distorted, std::uint64_t chunk) {
  return (static_cast<std::uint64_t>(distorted) + 1) << 40 | chunk;
}

// How many of the chunks 0..end - 1 fall to `process` of `processes`.
std::uint64_t ChunksOfProcessBelow(std::uint64_t end, std::uint64_t process,
                                   std::uint64_t processes) {
  return end > process ? (end - process - 1) / processes + 1 : 0;
}

}  // namespace

TStratifiedRun::TStratifiedRun(const TStratifiedPlan& plan, const TOutcomeModel& model)
    : PlanCopy(plan),
      Progress(std::make_unique<TProgressCell[]>(static_cast<std::size_t>(plan.Workers))) {
  if (model.Capacity() == plan.Params.TrialCapacity)
    StrataOfRun = AllotStrata(model, ExactCountDistribution(plan.Params), plan.Frames);
  StrataOfRun.SoftDecisions =
      plan.Params.TrialMode == kSoftChannel && !DecodesWithinRadius(plan.Params, plan.SoftDecoder);
  Counted.resize(StrataOfRun.Strata.size());
  const std::uint64_t chunkFrames = PlanCopy.ChunkFrames;
  const auto process = static_cast<std::uint64_t>(PlanCopy.Process);
  const auto processes = static_cast<std::uint64_t>(PlanCopy.Processes);
  std::uint64_t first = 0;
  for (const TStratum& stratum : StrataOfRun.Strata) {
    FirstChunk.push_back(first);
    const std::uint64_t chunks = (stratum.Frames + chunkFrames - 1) / chunkFrames;
    const std::uint64_t end = first + chunks;
    FramesOfProcess += (ChunksOfProcessBelow(end, process, processes) -
                        ChunksOfProcessBelow(first, process, processes)) *
                       chunkFrames;
    if ((end - 1) % processes == process)
      FramesOfProcess -= chunks * chunkFrames - stratum.Frames;  // its last chunk is short
    first = end;
  }
  FirstChunk.push_back(first);
}

TStratifiedRun::~TStratifiedRun() {
  Stop();
  for (auto& thread : Threads)
    if (thread.joinable()) thread.join();
}

TStratifiedRun::TChunk TStratifiedRun::ChunkAt(std::uint64_t chunk) const {
  const auto next = std::upper_bound(FirstChunk.begin(), FirstChunk.end(), chunk);
  const auto stratum = static_cast<std::size_t>(next - FirstChunk.begin() - 1);
  const std::uint64_t index = chunk - FirstChunk[stratum];
  const std::uint64_t first = index * PlanCopy.ChunkFrames;
  return {stratum, index,
          std::min(PlanCopy.ChunkFrames, StrataOfRun.Strata[stratum].Frames - first)};
}

void TStratifiedRun::Start() {
  if (PlanCopy.Params.TrialMode == kSoftChannel)
    CheckSoftDecoder(PlanCopy.Params, PlanCopy.SoftDecoder);
  for (int i = 0; i < PlanCopy.Workers; ++i) {
    Engines.push_back(std::make_unique<TMLXENGINE>());
    TakeCodeField(*Engines.back(), PlanCopy.Params);
  }
  Running = PlanCopy.Workers;
  try {
    for (int i = 0; i < PlanCopy.Workers; ++i)
      Threads.emplace_back([this, i] { Work(i); });
  } catch (...) {
    Stop();
    {
      std::lock_guard lock(EndMutex);
      Running -= PlanCopy.Workers - static_cast<int>(Threads.size());
    }
    for (auto& thread : Threads)
      thread.join();
    throw;
  }
}

void TStratifiedRun::Work(int worker) {
  // Every frame's count of distorted bytes comes from its stratum: the channel's mode is not used,
  // but for the soft channel, whose frames given the count still come from it.
  TTrialParameters params = PlanCopy.Params;
  if (params.TrialMode != kSoftChannel) params.TrialMode = kFixedCount;
  TFrameTrial trial(params, *Engines[static_cast<std::size_t>(worker)], PlanCopy.SoftDecoder);
  TRandomSource random(PlanCopy.Seed);
  std::vector<TTrialCounts> counts(StrataOfRun.Strata.size());
  std::vector<TFrameResult> results(static_cast<std::size_t>(trial.BatchCapacity()));
  std::atomic<std::uint64_t>& progress = Progress[static_cast<std::size_t>(worker)].Frames;
  constexpr std::uint64_t kFramesPerPublication = 16;
  std::uint64_t done = 0;

  const auto process = static_cast<std::uint64_t>(PlanCopy.Process);
  const auto processes = static_cast<std::uint64_t>(PlanCopy.Processes);
  const std::uint64_t chunkCount = FirstChunk.back();
  for (;;) {
    const std::uint64_t chunk =
        process + NextChunk.fetch_add(1, std::memory_order_relaxed) * processes;
    if (chunk >= chunkCount || StopRequested()) break;
    const TChunk piece = ChunkAt(chunk);
    const int distorted = StrataOfRun.Strata[piece.Stratum].Distorted;
    random.Reseed(PlanCopy.Seed, StratumStream(distorted, piece.Index));
    TTrialCounts& stratumCounts = counts[piece.Stratum];
    for (std::uint64_t i = 0; i < piece.Frames && !StopRequested();) {
      const std::size_t batch = std::min<std::uint64_t>(results.size(), piece.Frames - i);
      trial.NextBatchWithCount(random, distorted, std::span(results).first(batch));
      for (std::size_t r = 0; r < batch; ++r) {
        stratumCounts.Count(results[r]);
        if (++done % kFramesPerPublication == 0) progress.store(done, std::memory_order_relaxed);
      }
      i += batch;
    }
  }
  progress.store(done, std::memory_order_relaxed);
  WorkerEnded(counts);
}

void TStratifiedRun::WorkerEnded(const std::vector<TTrialCounts>& counts) {
  std::lock_guard lock(EndMutex);
  for (std::size_t s = 0; s < counts.size(); ++s)
    Counted[s] += counts[s];
  if (--Running == 0) {
    Done.store(true, std::memory_order_release);
    Ended.notify_all();
  }
}

bool TStratifiedRun::WaitFor(std::chrono::milliseconds time) {
  std::unique_lock lock(EndMutex);
  return Ended.wait_for(lock, time, [this] { return Running == 0; });
}

void TStratifiedRun::Wait() {
  {
    std::unique_lock lock(EndMutex);
    Ended.wait(lock, [this] { return Running == 0; });
  }
  for (auto& thread : Threads)
    if (thread.joinable()) thread.join();
}

std::uint64_t TStratifiedRun::FramesDone() const {
  std::uint64_t frames = 0;
  for (int i = 0; i < PlanCopy.Workers; ++i)
    frames += Progress[static_cast<std::size_t>(i)].Frames.load(std::memory_order_relaxed);
  return frames;
}

std::vector<TTrialCounts> TStratifiedRun::StratumCounts() const {
  std::lock_guard lock(EndMutex);
  return Counted;
}

TStratifiedEstimate TStratifiedRun::Estimate() const {
  return CombineStrata(StrataOfRun, StratumCounts());
}
