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

}  // namespace km::runner
