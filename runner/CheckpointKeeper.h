// The checkpoint of a running trial runner: what it resumed from, when the next one is due, and
// the writing itself, for which every process hands rank 0 its whole chunks and their counts.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Checkpoint.h"
#include "ProcessGroup.h"
#include "RunnerOptions.h"
#include "TrialRun.h"

namespace km::runner {

class TCheckpointKeeper {
 public:
  // `resumed`: the checkpoint the run continues from, read by every process alike.
  TCheckpointKeeper(const TRunnerOptions& options, std::uint64_t seed, const TProcessGroup& group,
                    std::optional<TCheckpoint> resumed);

  bool Enabled() const { return Path.has_value(); }
  // The rows an earlier run finished; the run starts after them.
  const std::vector<TCheckpointRow>& FinishedRows() const { return State.Rows; }
  // Of the row under way: the chunks an earlier run counted, and their counts.
  const std::vector<std::uint64_t>& ResumedChunks() const { return Resumed.Chunks; }
  const TTrialCounts& ResumedCounts() const { return Resumed.Counts; }

  // Rank 0 writes the checkpoint it starts from, so that a file that cannot be written is found
  // at once, not after the first period.
  bool Start(std::string& error);
  // On rank 0 only: a checkpoint is due.
  bool Due() const;
  // Every process: the whole chunks of `run` with the resumed ones, written by rank 0. False, with
  // the error line, when the file could not be written (on rank 0).
  bool Write(const TTrialRun& run, std::string& error);
  // Every process: the row under way has ended whole with `row`'s counts and times; the next one
  // starts from nothing, and after the last the checkpoint says the run has finished.
  bool RowDone(const TCheckpointRow& row, int rows, std::string& error);

 private:
  bool Save(std::string& error);

  std::optional<std::string> Path;
  std::chrono::seconds Every;
  const TProcessGroup& Group;
  TCheckpoint State;  // on rank 0, what the file holds; elsewhere its finished rows
  TFinishedChunks Resumed;
  std::chrono::steady_clock::time_point LastWrite = std::chrono::steady_clock::now();
};

}  // namespace km::runner
