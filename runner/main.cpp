// kestrum-mirolex-trials: the trial generator on the command line, on every core of the machine
// and, built with KM_MPI, on every process of an MPI job.
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <iostream>
#include <system_error>

#include "BinomialRandom.h"
#include "ProcessGroup.h"
#include "RandomSource.h"
#include "RunnerOptions.h"
#include "RunnerReport.h"
#include "RunnerTexts.h"
#include "TrialRun.h"

namespace {

using namespace km::runner;

constexpr int kExitInterrupted = 130;
constexpr auto kRedrawPeriod = std::chrono::milliseconds(100);  // at most 10 redraws a second

std::atomic<bool> stop_signal{false};
static_assert(std::atomic<bool>::is_always_lock_free, "the signal handler stores to it");

extern "C" void OnStopSignal(int) {
  stop_signal.store(true, std::memory_order_relaxed);
}

void CatchStopSignals() {
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

class TProgress {
 public:
  explicit TProgress(bool shown) : Shown(shown) {}
  // This process's frames: under MPI rank 0 sees only its own share, which keeps pace with the
  // others'.
  void Draw(int row, int rows, const TTrialRun& run) {
    if (!Shown) return;
    const TTrialSnapshot s = run.Read();
    std::cerr << '\r'
              << ProgressLine(row, rows, s.Counts.Frames, run.FramesOfThisProcess(),
                              s.FramesPerWallSecond())
              << "\x1b[K" << std::flush;
  }
  void Clear() {
    if (Shown) std::cerr << "\r\x1b[K" << std::flush;
  }

 private:
  bool Shown;
};

// Runs one value of p on this process's share of the chunks and sums the counts of every process.
TReportRow RunRow(const TTrialPlan& plan, const TProcessGroup& group, int row, int rows,
                  TProgress& progress) {
  const auto start = std::chrono::steady_clock::now();
  TTrialRun run(plan);
  run.Start();
  while (!run.WaitFor(kRedrawPeriod)) {
    if (stop_signal.load(std::memory_order_relaxed)) run.Stop();
    progress.Draw(row, rows, run);
  }
  run.Wait();
  const TTrialSnapshot own = run.Read();
  const TCountWords ownWords = ToWords(own.Counts);
  std::vector<std::uint64_t> words(ownWords.begin(), ownWords.end());
  words.push_back(own.TimedFrames);
  words.push_back(own.UserMicros);
  const std::vector<std::uint64_t> sums = group.Sum(words);
  TTrialSnapshot all;
  TCountWords countWords{};
  std::copy_n(sums.begin(), countWords.size(), countWords.begin());
  all.Counts = FromWords(countWords);
  all.TimedFrames = sums[countWords.size()];
  all.UserMicros = sums[countWords.size() + 1];
  all.WallMicros = static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(
                                                  std::chrono::steady_clock::now() - start)
                                                  .count());
  progress.Clear();
  TReportRow result;
  result.BitErrorProb = plan.Params.TrialBitErrorProb;
  result.Counts = all.Counts;
  result.Partial = all.Counts.Frames < plan.Frames;
  result.WallSeconds = static_cast<double>(all.WallMicros) / 1e6;
  result.FramesPerWallSecond = all.FramesPerWallSecond();
  result.FramesPerCpuSecond = all.FramesPerCpuSecond();
  return result;
}

int RunAll(const TRunnerOptions& options, const TProcessGroup& group) {
  const bool printing = group.Rank() == 0;
  TTrialPlan plan;
  plan.Params = options.Params;
  plan.Frames = options.Frames;
  plan.Seed = group.Broadcast(options.Seed.value_or(printing ? km::ClockSeed() : 0));
  plan.Workers = options.Threads.value_or(DefaultWorkerCount());
  plan.Process = group.Rank();
  plan.Processes = group.Size();

  TRunHeading heading{options.Params, plan.Seed, plan.Frames, plan.Workers, plan.Processes};
  TReportWriter writer(options.Format, heading, std::cout);
  TProgress progress(printing && isatty(STDERR_FILENO));
  // The exact model of the code, for the expectations beside the counts: milliseconds even for
  // t = 127, and only the printing process needs it.
  TOutcomeModel model;
  const bool modelled =
      printing && model.Prepare(plan.Params.TrialFrameLen, plan.Params.TrialCapacity);
  if (printing) writer.Begin();
  const int rows = static_cast<int>(options.BitErrorProbs.size());
  bool partial = false;
  for (int row = 0; row < rows && !partial; ++row) {
    plan.Params.TrialBitErrorProb = options.BitErrorProbs[static_cast<std::size_t>(row)];
    TReportRow result = RunRow(plan, group, row + 1, rows, progress);
    if (modelled) {
      result.Expected = model.ForMode(plan.Params.TrialMode, plan.Params.TrialDistortCount,
                                      ByteErrorProb(plan.Params.TrialBitErrorProb));
    }
    if (printing) writer.Row(result);
    partial = result.Partial;  // the same on every process: it comes from the sums
  }
  if (printing) writer.End();
  return partial ? kExitInterrupted : 0;
}

}  // namespace

int main(int argc, char** argv) {
  CatchStopSignals();
  TProcessGroup group(argc, argv);
  const bool printing = group.Rank() == 0;
  const TRunnerCommand command = ParseRunnerCommand({argv + 1, argv + argc});
  switch (command.Action) {
    case TRunnerAction::Help:
      if (printing) std::cout << texts::kHelp;
      return 0;
    case TRunnerAction::Version:
      if (printing) std::cout << texts::kProgramName << ' ' << KM_VERSION << '\n';
      return 0;
    case TRunnerAction::Error:
      if (printing) std::cerr << command.Error << '\n';
      return 2;
    case TRunnerAction::Run:
      break;
  }
  try {
    return RunAll(command.Options, group);
  } catch (const std::exception& failure) {
    std::cerr << texts::kProgramName << ": " << failure.what() << '\n';
    return 1;
  }
}
