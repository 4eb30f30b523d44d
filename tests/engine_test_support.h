// Helpers shared by the engine tests: hex frames, a recording fault handler, seeded randomness and
// the comparison of an engine's published results with the reference decoder's.
#pragma once

#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RSEngine.h"
#include "ReferenceCodec.h"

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

// Every result the engine publishes against the reference decoder's, by name.
inline void ExpectSameResults(const TMLXENGINE& engine, const ReferenceResult& expected) {
  TPolynom p;
  TFrameBytes f;
  const std::pair<void (TMLXENGINE::*)(TPolynom&) const, const TPolynom ReferenceResult::*>
      polys[] = {{&TMLXENGINE::GetSyndrome, &ReferenceResult::syndrome},
                 {&TMLXENGINE::GetLocator, &ReferenceResult::locator},
                 {&TMLXENGINE::GetRoots, &ReferenceResult::roots},
                 {&TMLXENGINE::GetEvaluator, &ReferenceResult::evaluator},
                 {&TMLXENGINE::GetDerivative, &ReferenceResult::derivative},
                 {&TMLXENGINE::GetErrorValues, &ReferenceResult::errorValues},
                 {&TMLXENGINE::GetCheckSyndrome, &ReferenceResult::checkSyndrome},
                 {&TMLXENGINE::GetErasureLocator, &ReferenceResult::erasureLocator},
                 {&TMLXENGINE::GetModifiedSyndrome, &ReferenceResult::modifiedSyndrome},
                 {&TMLXENGINE::GetErrataLocator, &ReferenceResult::errataLocator},
                 {&TMLXENGINE::GetErrataRoots, &ReferenceResult::errataRoots},
                 {&TMLXENGINE::GetErrataEvaluator, &ReferenceResult::errataEvaluator},
                 {&TMLXENGINE::GetErrataDerivative, &ReferenceResult::errataDerivative},
                 {&TMLXENGINE::GetErrataValues, &ReferenceResult::errataValues}};
  const char* names[] = {"syndrome",          "locator",         "roots",
                         "evaluator",         "derivative",      "error values",
                         "check syndrome",    "erasure locator", "modified syndrome",
                         "errata locator",    "errata roots",    "errata evaluator",
                         "errata derivative", "errata values"};
  for (std::size_t i = 0; i < std::size(polys); ++i) {
    (engine.*polys[i].first)(p);
    EXPECT_EQ(Hex(p, 255), Hex(expected.*polys[i].second, 255)) << names[i];
  }
  engine.GetErrorVector(f);
  EXPECT_EQ(f, expected.errorVector) << "error vector";
  const std::pair<int (TMLXENGINE::*)() const, int ReferenceResult::*> counts[] = {
      {&TMLXENGINE::GetLocatorDegree, &ReferenceResult::locatorDegree},
      {&TMLXENGINE::GetRootCount, &ReferenceResult::rootCount},
      {&TMLXENGINE::GetEvaluatorDegree, &ReferenceResult::evaluatorDegree},
      {&TMLXENGINE::GetDerivativeDegree, &ReferenceResult::derivativeDegree},
      {&TMLXENGINE::GetCorrectedErrorCount, &ReferenceResult::correctedErrors},
      {&TMLXENGINE::GetCorrectedErasureCount, &ReferenceResult::correctedErasures},
      {&TMLXENGINE::GetErasureLocatorDegree, &ReferenceResult::erasureLocatorDegree},
      {&TMLXENGINE::GetErrataLocatorDegree, &ReferenceResult::errataLocatorDegree},
      {&TMLXENGINE::GetErrataRootCount, &ReferenceResult::errataRootCount},
      {&TMLXENGINE::GetErrataEvaluatorDegree, &ReferenceResult::errataEvaluatorDegree},
      {&TMLXENGINE::GetErrataDerivativeDegree, &ReferenceResult::errataDerivativeDegree}};
  const char* countNames[] = {"locator degree",          "root count",
                              "evaluator degree",        "derivative degree",
                              "corrected errors",        "corrected erasures",
                              "erasure locator degree",  "errata locator degree",
                              "errata root count",       "errata evaluator degree",
                              "errata derivative degree"};
  for (std::size_t i = 0; i < std::size(counts); ++i)
    EXPECT_EQ((engine.*counts[i].first)(), expected.*counts[i].second) << countNames[i];
}
