// Helpers shared by the engine tests: hex frames, a recording fault handler and seeded randomness.
#pragma once

#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RSEngine.h"

inline TFrameBytes FrameOf(std::initializer_list<int> bytes) {
  TFrameBytes f{};
  int i = 0;
  for (int b : bytes)
    f[i++] = static_cast<std::uint8_t>(b);
  return f;
}

inline TPolynom PolyOf(std::initializer_list<int> bytes, int fill = 0) {
  TPolynom p;
  p.fill(static_cast<std::uint8_t>(fill));
  int i = 0;
  for (int b : bytes)
    p[i++] = static_cast<std::uint8_t>(b);
  return p;
}

inline TInfoBlock InfoOf(const std::string& text) {
  TInfoBlock info{};
  for (std::size_t i = 0; i < text.size(); ++i)
    info[i] = static_cast<std::uint8_t>(text[i]);
  return info;
}

template <std::size_t N>
std::string Hex(const std::array<std::uint8_t, N>& a, int count) {
  std::ostringstream out;
  for (int i = 0; i < count; ++i) {
    static const char* digits = "0123456789ABCDEF";
    if (i) out << ' ';
    out << digits[a[i] >> 4] << digits[a[i] & 15];
  }
  return out.str();
}

// Records every fault instead of showing it, for as long as it lives.
class FaultRecorder {
 public:
  FaultRecorder()
      : scope_([this](std::string_view caption, std::string_view text) {
          captions.emplace_back(caption);
          texts.emplace_back(text);
        }) {}
  std::vector<std::string> captions;
  std::vector<std::string> texts;

 private:
  km::ScopedFaultHandler scope_;
};

// A seed from the environment (KM_TEST_SEED) or a fixed default, printed with every failure.
inline std::uint32_t TestSeed() {
  if (const char* s = std::getenv("KM_TEST_SEED")) return static_cast<std::uint32_t>(std::stoul(s));
  return 20261215u;
}

// Engine tests run once per kernel path; a path the processor lacks is skipped, and says so.
class KernelPathTest : public ::testing::TestWithParam<km::kernels::KernelPath> {
 protected:
  void SetUp() override {
    if (!km::kernels::Supports(GetParam())) {
      GTEST_SKIP() << km::kernels::KernelPathName(GetParam())
                   << " path not tested: this processor lacks it";
    }
  }
};

inline const auto kAllKernelPaths =
    ::testing::Values(km::kernels::KernelPath::kPortable, km::kernels::KernelPath::kAvx2,
                      km::kernels::KernelPath::kGfni, km::kernels::KernelPath::kAvx512);

inline std::string KernelPathName(const ::testing::TestParamInfo<km::kernels::KernelPath>& info) {
  return km::kernels::KernelPathName(info.param);
}
