// Helpers shared by the engine tests: hex frames, a recording fault handler, seeded randomness and
// the comparison of an engine's published results with the reference decoder's or another engine's.
#pragma once

#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "RSEngine.h"
#include "ReferenceCodec.h"

// Turns short literals into the byte arrays the engine works on, and checks an engine through
// pointers to its const getters, which copy each result into a local array before comparison.
// ExpectSameResults holds one engine against a ReferenceResult and goes on after a mismatch, while
// ExpectSamePublishedResults holds two engines against each other and stops at the first one.
// KernelPathTest and kAllKernelPaths run a suite on each kernel path, and the literal builders
// check no lengths, so a list or text must fit its array.
inline TFrameBytes FrameOf(std::initializer_list<int> bytes) {
  TFrameBytes f{};
  int i = 0;
  for (int b : bytes)
    f[i++] = static_cast<std::uint8_t>(b);
  return f;
}

// The whole array gets the fill value first and the listed bytes then overwrite it from index 0,
// so PolyOf({1, 2}, 255) is 1, 2, 255, 255 and so on.
inline TPolynom PolyOf(std::initializer_list<int> bytes, int fill = 0) {
  TPolynom p;
  p.fill(static_cast<std::uint8_t>(fill));
  int i = 0;
  for (int b : bytes)
    p[i++] = static_cast<std::uint8_t>(b);
  return p;
}

// One byte per character from index 0, without a terminator; the rest of the block stays zero.
inline TInfoBlock InfoOf(const std::string& text) {
  TInfoBlock info{};
  for (std::size_t i = 0; i < text.size(); ++i)
    info[i] = static_cast<std::uint8_t>(text[i]);
  return info;
}

// Gives two uppercase digits per byte with single spaces between them, so 0xA5 0x0F reads "A5 0F".
// The count must not exceed N; zero gives an empty string.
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
  // The handler captures this, so a recorder must stay where it was constructed and not be copied
  // or moved. The views are copied into strings, which keeps the records valid after the reporting
  // call returns.
  FaultRecorder()
      : scope_([this](std::string_view caption, std::string_view text) {
          captions.emplace_back(caption);
          texts.emplace_back(text);
        }) {}
  // Entry i here and entry i of texts belong to the same fault.
  std::vector<std::string> captions;
  std::vector<std::string> texts;

 private:
  // Declared last so that it is constructed after both vectors and destroyed before them; the
  // handler writes to them and must not outlive them.
  km::ScopedFaultHandler scope_;
};

// A seed from the environment (KM_TEST_SEED) or a fixed default, printed with every failure.
inline std::uint32_t TestSeed() {
  // The text is read as decimal up to the first character that is not a digit, so "0x10" gives
  // seed 0; text with no leading number, or an empty value, makes stoul throw.
  if (const char* s = std::getenv("KM_TEST_SEED")) return static_cast<std::uint32_t>(std::stoul(s));
  return 20261215u;
}

// Engine tests run once per kernel path; a path the processor lacks is skipped, and says so.
class KernelPathTest : public ::testing::TestWithParam<km::kernels::KernelPath> {
 protected:
  // The skip returns from this function only, and GoogleTest then leaves out the test body. A
  // derived fixture that overrides SetUp has to call this one and check IsSkipped() before it goes
  // on.
  void SetUp() override {
    if (!km::kernels::Supports(GetParam())) {
      GTEST_SKIP() << km::kernels::KernelPathName(GetParam())
                   << " path not tested: this processor lacks it";
    }
  }
};

// Paths are listed whether or not the processor has them, because support is tested at run time in
// SetUp.
inline const auto kAllKernelPaths =
    ::testing::Values(km::kernels::KernelPath::kPortable, km::kernels::KernelPath::kAvx2,
                      km::kernels::KernelPath::kGfni, km::kernels::KernelPath::kAvx512);

// Serves as the name generator of a parameterized suite, so the names must be unique and made of
// letters, digits and underscores.
inline std::string KernelPathName(const ::testing::TestParamInfo<km::kernels::KernelPath>& info) {
  return km::kernels::KernelPathName(info.param);
}

// Every result the engine publishes against the reference decoder's, by name.
inline void ExpectSameResults(const TMLXENGINE& engine, const ReferenceResult& expected) {
  const auto samePoly = [&](const char* name, void (TMLXENGINE::*get)(TPolynom&) const,
                            const TPolynom& want) {
    // Not initialized, so the getter has to write all 255 bytes compared below.
    TPolynom p;
    (engine.*get)(p);
    // Comparing text makes a failure print both polynomials as readable hex. Indices from 255 up
    // are left out here, whereas ExpectSamePublishedResults compares whole arrays.
    EXPECT_EQ(Hex(p, 255), Hex(want, 255)) << name;
  };
  const auto sameCount = [&](const char* name, int (TMLXENGINE::*get)() const, int want) {
    EXPECT_EQ((engine.*get)(), want) << name;
  };
  samePoly("syndrome", &TMLXENGINE::GetSyndrome, expected.syndrome);
  samePoly("locator", &TMLXENGINE::GetLocator, expected.locator);
  samePoly("roots", &TMLXENGINE::GetRoots, expected.roots);
  samePoly("evaluator", &TMLXENGINE::GetEvaluator, expected.evaluator);
  samePoly("derivative", &TMLXENGINE::GetDerivative, expected.derivative);
  samePoly("error values", &TMLXENGINE::GetErrorValues, expected.errorValues);
  samePoly("check syndrome", &TMLXENGINE::GetCheckSyndrome, expected.checkSyndrome);
  samePoly("erasure locator", &TMLXENGINE::GetErasureLocator, expected.erasureLocator);
  samePoly("modified syndrome", &TMLXENGINE::GetModifiedSyndrome, expected.modifiedSyndrome);
  samePoly("errata locator", &TMLXENGINE::GetErrataLocator, expected.errataLocator);
  samePoly("errata roots", &TMLXENGINE::GetErrataRoots, expected.errataRoots);
  samePoly("errata evaluator", &TMLXENGINE::GetErrataEvaluator, expected.errataEvaluator);
  samePoly("errata derivative", &TMLXENGINE::GetErrataDerivative, expected.errataDerivative);
  samePoly("errata values", &TMLXENGINE::GetErrataValues, expected.errataValues);
  TFrameBytes f;
  engine.GetErrorVector(f);
  EXPECT_EQ(f, expected.errorVector) << "error vector";
  sameCount("locator degree", &TMLXENGINE::GetLocatorDegree, expected.locatorDegree);
  sameCount("root count", &TMLXENGINE::GetRootCount, expected.rootCount);
  sameCount("evaluator degree", &TMLXENGINE::GetEvaluatorDegree, expected.evaluatorDegree);
  sameCount("derivative degree", &TMLXENGINE::GetDerivativeDegree, expected.derivativeDegree);
  sameCount("corrected errors", &TMLXENGINE::GetCorrectedErrorCount, expected.correctedErrors);
  sameCount("corrected erasures", &TMLXENGINE::GetCorrectedErasureCount,
            expected.correctedErasures);
  sameCount("erasure locator degree", &TMLXENGINE::GetErasureLocatorDegree,
            expected.erasureLocatorDegree);
  sameCount("errata locator degree", &TMLXENGINE::GetErrataLocatorDegree,
            expected.errataLocatorDegree);
  sameCount("errata root count", &TMLXENGINE::GetErrataRootCount, expected.errataRootCount);
  sameCount("errata evaluator degree", &TMLXENGINE::GetErrataEvaluatorDegree,
            expected.errataEvaluatorDegree);
  sameCount("errata derivative degree", &TMLXENGINE::GetErrataDerivativeDegree,
            expected.errataDerivativeDegree);
}

// Every intermediate result that the inspection windows read, compared between two engines.
inline void ExpectSamePublishedResults(const TMLXENGINE& a, const TMLXENGINE& b) {
  TPolynom p1, p2;
  TFrameBytes f1, f2;
  // The generator polynomial is compared here but not in ExpectSameResults.
  const std::pair<void (TMLXENGINE::*)(TPolynom&) const, const char*> polys[] = {
      {&TMLXENGINE::GetSyndrome, "syndrome"},
      {&TMLXENGINE::GetLocator, "locator"},
      {&TMLXENGINE::GetRoots, "roots"},
      {&TMLXENGINE::GetEvaluator, "evaluator"},
      {&TMLXENGINE::GetDerivative, "derivative"},
      {&TMLXENGINE::GetErrorValues, "values"},
      {&TMLXENGINE::GetCheckSyndrome, "check syndrome"},
      {&TMLXENGINE::GetGenPoly, "generator"},
      {&TMLXENGINE::GetErasureLocator, "erasure locator"},
      {&TMLXENGINE::GetModifiedSyndrome, "modified syndrome"},
      {&TMLXENGINE::GetErrataLocator, "errata locator"},
      {&TMLXENGINE::GetErrataRoots, "errata roots"},
      {&TMLXENGINE::GetErrataEvaluator, "errata evaluator"},
      {&TMLXENGINE::GetErrataDerivative, "errata derivative"},
      {&TMLXENGINE::GetErrataValues, "errata values"}};
  for (const auto& [get, name] : polys) {
    (a.*get)(p1);
    (b.*get)(p2);
    // A fatal assertion leaves only this helper, so a caller looping over many frames continues
    // unless it checks HasFatalFailure() itself.
    ASSERT_EQ(p1, p2) << name;
  }
  a.GetErrorVector(f1);
  b.GetErrorVector(f2);
  ASSERT_EQ(f1, f2);
  ASSERT_EQ(a.GetLocatorDegree(), b.GetLocatorDegree());
  ASSERT_EQ(a.GetRootCount(), b.GetRootCount());
  ASSERT_EQ(a.GetEvaluatorDegree(), b.GetEvaluatorDegree());
  ASSERT_EQ(a.GetDerivativeDegree(), b.GetDerivativeDegree());
  ASSERT_EQ(a.GetCorrectedErrorCount(), b.GetCorrectedErrorCount());
  ASSERT_EQ(a.GetCorrectedErasureCount(), b.GetCorrectedErasureCount());
  ASSERT_EQ(a.GetErasureLocatorDegree(), b.GetErasureLocatorDegree());
  ASSERT_EQ(a.GetErrataLocatorDegree(), b.GetErrataLocatorDegree());
  ASSERT_EQ(a.GetErrataRootCount(), b.GetErrataRootCount());
  ASSERT_EQ(a.GetErrataEvaluatorDegree(), b.GetErrataEvaluatorDegree());
  ASSERT_EQ(a.GetErrataDerivativeDegree(), b.GetErrataDerivativeDegree());
}
