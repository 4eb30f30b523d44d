// A run spread over the ranks of an MPI job.
#include <mpi.h>

#include "ProcessGroup.h"

namespace km::runner {

TProcessGroup::TProcessGroup(int& argc, char**& argv) {
  // The workers never call MPI, so the main thread is the only one that needs it.
  int provided = 0;
  MPI_Init_thread(&argc, &argv, MPI_THREAD_FUNNELED, &provided);
  MPI_Comm_rank(MPI_COMM_WORLD, &RankOfThis);
  MPI_Comm_size(MPI_COMM_WORLD, &SizeOfGroup);
}

TProcessGroup::~TProcessGroup() {
  MPI_Finalize();
}

std::uint64_t TProcessGroup::Broadcast(std::uint64_t value) const {
  MPI_Bcast(&value, 1, MPI_UINT64_T, 0, MPI_COMM_WORLD);
  return value;
}

std::vector<std::uint64_t> TProcessGroup::Sum(const std::vector<std::uint64_t>& values) const {
  std::vector<std::uint64_t> sums(values.size());
  MPI_Allreduce(values.data(), sums.data(), static_cast<int>(values.size()), MPI_UINT64_T, MPI_SUM,
                MPI_COMM_WORLD);
  return sums;
}

std::vector<std::uint64_t> TProcessGroup::Gather(const std::vector<std::uint64_t>& values) const {
  const int count = static_cast<int>(values.size());
  std::vector<int> counts(RankOfThis == 0 ? static_cast<std::size_t>(SizeOfGroup) : 0);
  MPI_Gather(&count, 1, MPI_INT, counts.data(), 1, MPI_INT, 0, MPI_COMM_WORLD);
  std::vector<int> offsets(counts.size());
  int total = 0;
  for (std::size_t i = 0; i < counts.size(); ++i) {
    offsets[i] = total;
    total += counts[i];
  }
  std::vector<std::uint64_t> all(static_cast<std::size_t>(total));
  MPI_Gatherv(values.data(), count, MPI_UINT64_T, all.data(), counts.data(), offsets.data(),
              MPI_UINT64_T, 0, MPI_COMM_WORLD);
  return all;
}

}  // namespace km::runner
