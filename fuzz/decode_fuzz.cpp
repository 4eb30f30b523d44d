// Fuzz target for the decoder: arbitrary frames, lengths, check counts, first roots and erasure
// lists, decoded on every kernel path this processor runs; each path must match the portable one
// in every result, every result that the status says describes this decoding must match the
// literal reference decoder's, and no success may lie farther from the received frame than the
// code allows.
// Input: two bytes of n (taken modulo 260, so 0 and 256..259 are reached), one of the check count,
// one of b, one of the erasure count f, f bytes of erased frame indices plus one (so 0 stands for
// -1, and repeated or outside positions come as they fall), then the frame bytes (zeros where the
// input runs out).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "EngineResults.h"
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

// The refusal a list deserves, worked out here from its definition: 0 when it is usable.
int RefusalOf(const std::vector<int>& erasures, int n, int check) {
  for (int p : erasures) {
    if (p < 0 || p >= n) return TMLXENGINE::kErasureOutsideFrame;
  }
  std::vector<int> sorted = erasures;
  std::sort(sorted.begin(), sorted.end());
  if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) {
    return TMLXENGINE::kErasureRepeated;
  }
  if (std::ssize(erasures) > check) return TMLXENGINE::kTooManyErasures;
  return 0;
}

// The results the engine's table says the status makes current, against the reference's.
void RequireReferenceResults(const EngineResults& got, const ReferenceResult& want, int status,
                             bool erasures) {
  Require(got.syndrome == want.syndrome);
  Require(got.correctedErrors == want.correctedErrors);
  Require(got.correctedErasures == want.correctedErasures);
  if (status == 203) return;
  Require(got.locator == want.locator && got.locatorDegree == want.locatorDegree);
  if (erasures) {
    Require(got.erasureLocator == want.erasureLocator);
    Require(got.erasureLocatorDegree == want.erasureLocatorDegree);
    Require(got.modifiedSyndrome == want.modifiedSyndrome);
  }
  if (status == 204) return;
  Require(got.roots == want.roots && got.rootCount == want.rootCount);
  if (erasures) {
    Require(got.errataLocator == want.errataLocator);
    Require(got.errataLocatorDegree == want.errataLocatorDegree);
    Require(got.errataRoots == want.errataRoots && got.errataRootCount == want.errataRootCount);
  }
  if (status == 205 || status == 206) return;
  Require(got.values == want.errorValues);
  Require(got.errorVector == want.errorVector);
  Require(got.checkSyndrome == want.checkSyndrome);
  if (erasures) {
    Require(got.errataEvaluator == want.errataEvaluator);
    Require(got.errataEvaluatorDegree == want.errataEvaluatorDegree);
    Require(got.errataDerivative == want.errataDerivative);
    Require(got.errataDerivativeDegree == want.errataDerivativeDegree);
    Require(got.errataValues == want.errataValues);
  } else {
    Require(got.evaluator == want.evaluator && got.evaluatorDegree == want.evaluatorDegree);
    Require(got.derivative == want.derivative && got.derivativeDegree == want.derivativeDegree);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 5) return 0;
  static const auto engines = EnginesOfEveryPath();
  static auto reference = std::make_unique<ReferenceCodec>();
  TMLXENGINE* engine = engines.front().get();  // the portable path, the others checked against it

  const int n = (data[0] | data[1] << 8) % 260;
  const int check = data[2];
  const std::uint8_t b = data[3];
  std::size_t next = 5;
  std::vector<int> erasures;
  for (int i = 0; i < data[4] && next < size; ++i)
    erasures.push_back(data[next++] - 1);
  TFrameBytes received{};
  for (std::size_t i = 0; next + i < size && i < received.size(); ++i)
    received[i] = data[next + i];

  TFrameBytes frame = received, errVec;
  errVec.fill(0xA5);
  std::string msg;
  const int status = engine->Decode(n, frame, check, errVec, b, msg, erasures);
  Require(status == 200 || (status >= 201 && status <= 210));
  Require(!msg.empty());
  const EngineResults portable = ResultsOf(*engine);
  for (std::size_t i = 1; i < engines.size(); ++i) {
    TFrameBytes other = received, otherErr;
    otherErr.fill(0xA5);
    std::string otherMsg;
    Require(engines[i]->Decode(n, other, check, otherErr, b, otherMsg, erasures) == status);
    Require(other == frame && otherErr == errVec && otherMsg == msg);
    Require(ResultsOf(*engines[i]) == portable);
  }

  const bool sizesValid = n >= 1 && n <= 255 && check >= 1 && check <= 254;
  Require(sizesValid == (status != 201 && status != 202));
  if (sizesValid) Require(RefusalOf(erasures, n, check) == (status >= 208 ? status : 0));
  if (status == 201 || status == 202 || status >= 208) {
    Require(frame == received);
    for (std::uint8_t e : errVec)
      Require(e == 0xA5);
    return 0;
  }
  const int f = static_cast<int>(erasures.size());
  for (int i = n; i < 256; ++i)
    Require(frame[i] == received[i] && errVec[i] == 0xA5);
  if (status == 200) {
    // On every path: a codeword within (2t - f) / 2 unerased bytes of the received frame.
    std::vector<bool> erased(n, false);
    for (int p : erasures)
      erased[p] = true;
    int unerasedChanges = 0;
    for (int i = 0; i < n; ++i) {
      Require((frame[i] ^ received[i]) == errVec[i]);
      unerasedChanges += !erased[i] && errVec[i] != 0;
    }
    Require(2 * unerasedChanges <= check - f);
    for (const auto& e : engines) {  // every engine, so that they keep the same history
      TFrameBytes again = frame, errAgain{};
      Require(e->Decode(n, again, check, errAgain, b, msg) == 203);
    }
  } else {
    Require(frame == received);
    for (int i = 0; i < n; ++i)
      Require(errVec[i] == 0);
  }
  const ReferenceResult expected =
      reference->Decode(n, received, check, b, ReferenceResult{}, erasures);
  Require(expected.status == status);
  Require(expected.frame == frame);
  RequireReferenceResults(portable, expected, status, f > 0);
  return 0;
}
