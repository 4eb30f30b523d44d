// A run of one process: nothing to share.
#include "ProcessGroup.h"

namespace km::runner {

TProcessGroup::TProcessGroup(int&, char**&) {}

TProcessGroup::~TProcessGroup() = default;

std::uint64_t TProcessGroup::Broadcast(std::uint64_t value) const {
  return value;
}

std::vector<std::uint64_t> TProcessGroup::Sum(const std::vector<std::uint64_t>& values) const {
  return values;
}

std::vector<std::uint64_t> TProcessGroup::Gather(const std::vector<std::uint64_t>& values) const {
  return values;
}

}  // namespace km::runner
