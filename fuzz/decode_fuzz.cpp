// Fuzz target for the decoder: arbitrary frames, lengths, check counts and first roots, decoded on
// every kernel path this processor runs; each path must match the portable one in every result.
// Input: two bytes of n (taken modulo 260, so 0 and 256..259 are reached), one of the check count,
// one of b, then the frame bytes (zeros where the input runs out).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "ReferenceCodec.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

std::vector<std::unique_ptr<TMLXENGINE>> EnginesOfEveryPath() {
  std::vector<std::unique_ptr<TMLXENGINE>> engines;
  for (auto path : {km::kernels::KernelPath::kPortable, km::kernels::KernelPath::kAvx2,
                    km::kernels::KernelPath::kGfni, km::kernels::KernelPath::kAvx512}) {
    if (km::kernels::Supports(path)) engines.push_back(std::make_unique<TMLXENGINE>(path));
  }
  return engines;
}

// Every intermediate result the engine shows, for comparing two engines.
struct CopyOuts {
  TPolynom syndrome, locator, roots, evaluator, derivative, values, checkSyndrome;
  TFrameBytes errorVector;
  int locatorDegree, rootCount, evaluatorDegree, derivativeDegree;
  bool operator==(const CopyOuts&) const = default;
};

CopyOuts CopyOutsOf(const TMLXENGINE& e) {
  CopyOuts c;
  e.GetSyndrome(c.syndrome);
  e.GetLocator(c.locator);
  e.GetRoots(c.roots);
  e.GetEvaluator(c.evaluator);
  e.GetDerivative(c.derivative);
  e.GetErrorValues(c.values);
  e.GetCheckSyndrome(c.checkSyndrome);
  e.GetErrorVector(c.errorVector);
  c.locatorDegree = e.GetLocatorDegree();
  c.rootCount = e.GetRootCount();
  c.evaluatorDegree = e.GetEvaluatorDegree();
  c.derivativeDegree = e.GetDerivativeDegree();
  return c;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  static const auto engines = EnginesOfEveryPath();
  static auto reference = std::make_unique<ReferenceCodec>();
  TMLXENGINE* engine = engines.front().get();  // the portable path, the others checked against it

  const int n = (data[0] | data[1] << 8) % 260;
  const int check = data[2];
  const std::uint8_t b = data[3];
  TFrameBytes received{};
  for (std::size_t i = 4; i < size && i - 4 < received.size(); ++i)
    received[i - 4] = data[i];

  TFrameBytes frame = received, errVec;
  errVec.fill(0xA5);
  std::string msg;
  const int status = engine->Decode(n, frame, check, errVec, b, msg);
  Require(status >= 200 && status <= 207);
  Require(!msg.empty());
  const CopyOuts portable = CopyOutsOf(*engine);
  for (std::size_t i = 1; i < engines.size(); ++i) {
    TFrameBytes other = received, otherErr;
    otherErr.fill(0xA5);
    std::string otherMsg;
    Require(engines[i]->Decode(n, other, check, otherErr, b, otherMsg) == status);
    Require(other == frame && otherErr == errVec && otherMsg == msg);
    Require(CopyOutsOf(*engines[i]) == portable);
  }

  if (status == 201 || status == 202) {
    Require(frame == received);
    for (std::uint8_t e : errVec)
      Require(e == 0xA5);
    return 0;
  }
  Require(n >= 1 && n <= 255 && check >= 1 && check <= 254);
  for (int i = n; i < 256; ++i)
    Require(frame[i] == received[i] && errVec[i] == 0xA5);
  if (status == 200) {
    int changed = 0;
    for (int i = 0; i < n; ++i) {
      Require((frame[i] ^ received[i]) == errVec[i]);
      changed += errVec[i] != 0;
    }
    Require(2 * changed <= check);   // never more bytes than the check bytes can correct
    for (const auto& e : engines) {  // every engine, so that they keep the same history
      TFrameBytes again = frame, errAgain{};
      Require(e->Decode(n, again, check, errAgain, b, msg) == 203);
    }
  } else {
    Require(frame == received);
    for (int i = 0; i < n; ++i)
      Require(errVec[i] == 0);
  }
  const ReferenceResult expected = reference->Decode(n, received, check, b, ReferenceResult{});
  Require(expected.status == status);
  Require(expected.frame == frame);
  return 0;
}
