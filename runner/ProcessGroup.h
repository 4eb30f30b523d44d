// The processes that share one run: just this one, or the ranks of an MPI job when the runner is
// built with KM_MPI. Rank 0 alone prints; every call below is made by every process in the same
// order.
#pragma once

#include <cstdint>
#include <vector>

namespace km::runner {

class TProcessGroup {
 public:
  TProcessGroup(int& argc, char**& argv);
  ~TProcessGroup();
  TProcessGroup(const TProcessGroup&) = delete;
  TProcessGroup& operator=(const TProcessGroup&) = delete;

  int Rank() const { return RankOfThis; }
  int Size() const { return SizeOfGroup; }
  // Rank 0's value, on every process.
  std::uint64_t Broadcast(std::uint64_t value) const;
  // The sums over every process, element by element, on every process.
  std::vector<std::uint64_t> Sum(const std::vector<std::uint64_t>& values) const;
  // Every process's values one after another in the order of the ranks, on rank 0; empty on the
  // others. The lengths may differ.
  std::vector<std::uint64_t> Gather(const std::vector<std::uint64_t>& values) const;

 private:
  int RankOfThis = 0;
  int SizeOfGroup = 1;
};

}  // namespace km::runner
