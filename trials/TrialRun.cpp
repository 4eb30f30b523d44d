// The workers of a parallel trial run, the chunks they take in turn and the readings of their
// counts.
#include "TrialRun.h"

#include <algorithm>
#include <span>
#include <vector>

#include "BinomialRandom.h"
#include "FrameTrial.h"
#include "SoftTrial.h"
#include "TrialSetup.h"

namespace {

std::int64_t SteadyNanos() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// The counts added from `before` to `after`, word by word. The distorted bytes' block sums are
// kept as high 2^32 + low with low below 2^32, so a chunk's low word may have fallen while its
// high word rose; but the chunks a worker ends are all of its chunks up to the one it is stopped
// in, so their differences add up to a reading of its counts, whose words are as they should be.
TTrialCounts CountsSince(const TTrialCounts& before, const TTrialCounts& after) {
  TCountWords words = ToWords(after);
  const TCountWords start = ToWords(before);
  for (std::size_t i = 0; i < words.size(); ++i)
    words[i] -= start[i];
  return FromWords(words);
}

}  // namespace

int DefaultWorkerCount() {
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

double TTrialSnapshot::FramesPerCpuSecond() const {
  if (UserMicros == 0) return 0;
  return static_cast<double>(TimedFrames) / (static_cast<double>(UserMicros) / 1e6);
}

double TTrialSnapshot::FramesPerWallSecond() const {
  if (WallMicros == 0) return 0;
  return static_cast<double>(Counts.Frames) / (static_cast<double>(WallMicros) / 1e6);
}

std::uint64_t WholeBlockChunkFrames(const TTrialParameters& params, std::uint64_t chunkFrames) {
  if (params.TrialMode != kBurstChannel) return chunkFrames;
  const auto interleave = static_cast<std::uint64_t>(
      std::clamp(params.TrialBurst.Interleave, 1, TBurstChannel::kMaxInterleave));
  return std::max<std::uint64_t>(chunkFrames / interleave, 1) * interleave;
}

TTrialRun::TTrialRun(const TTrialPlan& plan)
    : PlanCopy(plan),
      Cells(std::make_unique<TWorkerCell[]>(static_cast<std::size_t>(plan.Workers))) {
  if (plan.Params.TrialMode == kSoftChannel)
    PlanCopy.Params.TrialBitErrorProb = SoftChannelBitErrorProb(plan.Params);
  PlanCopy.Params.TrialByteErrorProb = ByteErrorProb(PlanCopy.Params.TrialBitErrorProb);
  PlanCopy.ChunkFrames = WholeBlockChunkFrames(plan.Params, plan.ChunkFrames);
  ChunkCount = (PlanCopy.Frames + PlanCopy.ChunkFrames - 1) / PlanCopy.ChunkFrames;
}

TTrialRun::~TTrialRun() {
  Stop();
  for (auto& thread : Threads)
    if (thread.joinable()) thread.join();
}

std::uint64_t TTrialRun::FramesOfChunk(std::uint64_t chunk) const {
  return std::min(PlanCopy.ChunkFrames, PlanCopy.Frames - chunk * PlanCopy.ChunkFrames);
}

std::uint64_t TTrialRun::FramesOfThisProcess() const {
  const auto process = static_cast<std::uint64_t>(PlanCopy.Process);
  const auto processes = static_cast<std::uint64_t>(PlanCopy.Processes);
  if (ChunkCount <= process) return 0;
  const std::uint64_t chunks = (ChunkCount - process + processes - 1) / processes;
  std::uint64_t frames = chunks * PlanCopy.ChunkFrames;
  if ((ChunkCount - 1) % processes == process)
    frames -= ChunkCount * PlanCopy.ChunkFrames - PlanCopy.Frames;  // the last chunk is short
  for (const std::uint64_t chunk : PlanCopy.SkippedChunks)
    if (chunk < ChunkCount && chunk % processes == process) frames -= FramesOfChunk(chunk);
  return frames;
}

TFinishedChunks TTrialRun::Finished() const {
  std::lock_guard lock(FinishedMutex);
  TFinishedChunks finished = FinishedSoFar;
  std::sort(finished.Chunks.begin(), finished.Chunks.end());
  return finished;
}

void TTrialRun::ChunkFinished(std::uint64_t chunk, const TTrialCounts& counts) {
  std::lock_guard lock(FinishedMutex);
  FinishedSoFar.Chunks.push_back(chunk);
  FinishedSoFar.Counts += counts;
}

void TTrialRun::Start() {
  // The engines are made here, so that a failure reaches the caller before any thread runs.
  if (PlanCopy.Params.TrialMode == kSoftChannel)
    CheckSoftDecoder(PlanCopy.Params, PlanCopy.SoftDecoder);
  for (int i = 0; i < PlanCopy.Workers; ++i) {
    Engines.push_back(PlanCopy.Kernels ? std::make_unique<TMLXENGINE>(*PlanCopy.Kernels)
                                       : std::make_unique<TMLXENGINE>());
    TakeCodeField(*Engines.back(), PlanCopy.Params);
  }
  StartNanos.store(SteadyNanos(), std::memory_order_relaxed);
  Running = PlanCopy.Workers;
  try {
    for (int i = 0; i < PlanCopy.Workers; ++i)
      Threads.emplace_back([this, i] { Work(Cells[static_cast<std::size_t>(i)]); });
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

void TTrialRun::Work(TWorkerCell& cell) {
  TMLXENGINE& engine = *Engines[static_cast<std::size_t>(&cell - Cells.get())];
  TFrameTrial trial(PlanCopy.Params, engine, PlanCopy.SoftDecoder);
  TRandomSource random(PlanCopy.Seed);
  const TBinomRnd binomial(random);
  const TBinomRnd* binomialOfMode =
      PlanCopy.Params.TrialMode == kBinomialCount ? &binomial : nullptr;
  TTrialCounts counts;
  TBlockTally tally;
  std::vector<TFrameResult> results(static_cast<std::size_t>(trial.BatchCapacity()));
  TWorkerCell::TWords words{};
  const auto publish = [&](bool timed) {
    const TCountWords countWords = ToWords(counts);
    std::copy(countWords.begin(), countWords.end(), words.begin());
    if (timed) {
      words[kTimedFramesWord] = counts.Frames;
      words[kUserMicrosWord] = static_cast<std::uint64_t>(CurrentThreadUserMicros());
      words[kCpuMicrosWord] = static_cast<std::uint64_t>(CurrentThreadCpuMicros());
    }
    cell.Publish(words);
  };
  // A publication costs as much as a fifth of a short code's frame, so the counts go out every
  // few frames (a reader lags at most that many behind) and whole at the end. A reading of the
  // processor time is two system calls, which under a hypervisor cost a few microseconds: every
  // 256 frames they took a tenth of a short code's run, every 4096 under a hundredth, and the
  // speed shown still follows within a millisecond or two.
  constexpr std::uint64_t kFramesPerPublication = 64;
  constexpr std::uint64_t kFramesPerTimeReading = 4096;

  const auto process = static_cast<std::uint64_t>(PlanCopy.Process);
  const auto processes = static_cast<std::uint64_t>(PlanCopy.Processes);
  const auto& skipped = PlanCopy.SkippedChunks;
  for (;;) {
    const std::uint64_t chunk =
        process + NextChunk.fetch_add(1, std::memory_order_relaxed) * processes;
    if (chunk >= ChunkCount || StopRequested()) break;
    if (std::binary_search(skipped.begin(), skipped.end(), chunk)) continue;
    random.Reseed(PlanCopy.Seed, chunk);
    trial.RestartBlock();
    const std::uint64_t frames = FramesOfChunk(chunk);
    const TTrialCounts before = counts;  // a checkpoint keeps whole chunks
    std::uint64_t i = 0;
    while (i < frames && !StopRequested()) {
      const std::size_t batch = std::min<std::uint64_t>(results.size(), frames - i);
      trial.NextBatch(random, binomialOfMode, std::span(results).first(batch));
      for (std::size_t r = 0; r < batch; ++r) {
        tally.Count(results[r], counts);
        if (counts.Frames % kFramesPerPublication == 0)
          publish(counts.Frames % kFramesPerTimeReading == 0);
      }
      i += batch;
    }
    if (i == frames) ChunkFinished(chunk, CountsSince(before, counts));
  }
  publish(true);
  WorkerEnded();
}

void TTrialRun::WorkerEnded() {
  std::lock_guard lock(EndMutex);
  if (--Running == 0) {
    const std::int64_t nanos = SteadyNanos() - StartNanos.load(std::memory_order_relaxed);
    EndMicros.store(nanos / 1000, std::memory_order_release);
    Ended.notify_all();
  }
}

bool TTrialRun::WaitFor(std::chrono::milliseconds time) {
  std::unique_lock lock(EndMutex);
  return Ended.wait_for(lock, time, [this] { return Running == 0; });
}

void TTrialRun::Wait() {
  {
    std::unique_lock lock(EndMutex);
    Ended.wait(lock, [this] { return Running == 0; });
  }
  for (auto& thread : Threads)
    if (thread.joinable()) thread.join();
}

TTrialSnapshot TTrialRun::Read() const {
  TTrialSnapshot snapshot;
  // Read before the cells: once it is set, every worker has published its last counts.
  const std::int64_t endMicros = EndMicros.load(std::memory_order_acquire);
  for (int i = 0; i < PlanCopy.Workers; ++i) {
    const auto words = Cells[static_cast<std::size_t>(i)].Read();
    TCountWords countWords{};
    std::copy_n(words.begin(), countWords.size(), countWords.begin());
    snapshot.Counts += FromWords(countWords);
    snapshot.TimedFrames += words[kTimedFramesWord];
    snapshot.UserMicros += words[kUserMicrosWord];
    snapshot.CpuMicros += words[kCpuMicrosWord];
  }
  const std::int64_t start = StartNanos.load(std::memory_order_relaxed);
  snapshot.Finished = endMicros >= 0;
  if (snapshot.Finished)
    snapshot.WallMicros = static_cast<std::uint64_t>(endMicros);
  else if (start != 0)
    snapshot.WallMicros = static_cast<std::uint64_t>((SteadyNanos() - start) / 1000);
  return snapshot;
}
