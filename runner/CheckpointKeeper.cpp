// Keeping a running trial runner's checkpoint.
#include "CheckpointKeeper.h"

#include <algorithm>

#include "RunnerTexts.h"

namespace km::runner {

TCheckpointKeeper::TCheckpointKeeper(const TRunnerOptions& options, std::uint64_t seed,
                                     const TProcessGroup& group, std::optional<TCheckpoint> resumed)
    : Path(options.CheckpointPath), Every(options.CheckpointSeconds), Group(group) {
  if (resumed) {
    State = std::move(*resumed);
    Resumed.Chunks = State.Chunks;
    Resumed.Counts = State.ChunkCounts;
  }
  State.Parameters = CheckpointParameters(options);
  State.Seed = seed;
}

bool TCheckpointKeeper::Start(std::string& error) {
  return !Enabled() || Group.Rank() != 0 || Save(error);
}

bool TCheckpointKeeper::Due() const {
  return Enabled() && Group.Rank() == 0 && std::chrono::steady_clock::now() - LastWrite >= Every;
}

bool TCheckpointKeeper::Write(const TTrialRun& run, std::string& error) {
  if (!Enabled()) return true;
  const TFinishedChunks own = run.Finished();
  const TCountWords ownWords = ToWords(own.Counts);
  const std::vector<std::uint64_t> sums =
      Group.Sum(std::vector<std::uint64_t>(ownWords.begin(), ownWords.end()));
  const std::vector<std::uint64_t> ranges = Group.Gather(ChunkRanges(own.Chunks));
  if (Group.Rank() != 0) return true;
  TCountWords words{};
  std::copy_n(sums.begin(), words.size(), words.begin());
  State.ChunkCounts = Resumed.Counts;
  State.ChunkCounts += FromWords(words);
  State.Chunks = Resumed.Chunks;
  const std::vector<std::uint64_t> counted = ChunksOfRanges(ranges);
  State.Chunks.insert(State.Chunks.end(), counted.begin(), counted.end());
  std::sort(State.Chunks.begin(), State.Chunks.end());
  return Save(error);
}

bool TCheckpointKeeper::RowDone(const TCheckpointRow& row, int rows, std::string& error) {
  State.Rows.push_back(row);
  State.Chunks.clear();
  State.ChunkCounts = {};
  Resumed = {};
  State.Finished = static_cast<int>(State.Rows.size()) >= rows;
  if (!Enabled() || Group.Rank() != 0) return true;
  return Save(error);
}

bool TCheckpointKeeper::Save(std::string& error) {
  LastWrite = std::chrono::steady_clock::now();
  std::string reason;
  if (WriteFileAtomically(*Path, CheckpointText(State), reason)) return true;
  error = std::string(texts::kProgramName) + ": --checkpoint " + *Path + ": " +
          std::string(texts::kCheckpointNotWritten) + reason;
  return false;
}

}  // namespace km::runner
