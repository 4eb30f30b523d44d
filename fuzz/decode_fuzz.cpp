// Fuzz target for the decoder: arbitrary frames, lengths, check counts and first roots.
// Input: two bytes of n (taken modulo 260, so 0 and 256..259 are reached), one of the check count,
// one of b, then the frame bytes (zeros where the input runs out).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "ReferenceCodec.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  static auto engine = std::make_unique<TMLXENGINE>();
  static auto reference = std::make_unique<ReferenceCodec>();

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
    Require(2 * changed <= check);  // never more bytes than the check bytes can correct
    TFrameBytes again = frame, errAgain{};
    Require(engine->Decode(n, again, check, errAgain, b, msg) == 203);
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
