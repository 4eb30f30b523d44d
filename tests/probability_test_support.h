// Helpers shared by the probability tests: the seed of the random tests.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>

// A seed from the environment (KM_TEST_SEED) or a fixed default; tests print it with every failure.
inline std::uint32_t ProbabilityTestSeed() {
  if (const char* s = std::getenv("KM_TEST_SEED")) return static_cast<std::uint32_t>(std::stoul(s));
  return 20261215u;
}
