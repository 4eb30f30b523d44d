// Fuzz target for the batch decoder: the input decides the code (field, root step, length, check
// count, first root) and every frame of a batch (which bytes of a codeword change and how, and
// whether those bytes come as an erasure list), and every kernel path's batch decoder must give
// each frame the status and the corrected frame the single decoder gives it.
// Input: one byte each of the field polynomial's index, the root step's index, n (0 and 256 never
// come, n = 0 does), the check count, b and the frame count (modulo 130, so that batches past one
// call's capacity come); then per frame a byte whose low 7 bits are the number of changed bytes
// and whose top bit makes them erasures, followed by a position and a value per change (zeros
// where the input runs out).
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <vector>

#include "BatchDecoder.h"
#include "FieldPolynomials.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

std::vector<std::unique_ptr<TBatchDecoder>> DecodersOfEveryPath() {
  std::vector<std::unique_ptr<TBatchDecoder>> decoders;
  for (auto path : {km::kernels::KernelPath::kPortable, km::kernels::KernelPath::kAvx2,
                    km::kernels::KernelPath::kGfni, km::kernels::KernelPath::kAvx512}) {
    if (km::kernels::Supports(path)) decoders.push_back(std::make_unique<TBatchDecoder>(path));
  }
  return decoders;
}

std::vector<int> RootSteps() {
  std::vector<int> steps;
  for (int s = 1; s < 255; ++s) {
    if (km::IsRootStep(s)) steps.push_back(s);
  }
  return steps;
}

struct Input {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t next = 0;
  std::uint8_t Byte() { return next < size ? data[next++] : 0; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const auto decoders = DecodersOfEveryPath();
  static const auto steps = RootSteps();
  static auto single = std::make_unique<TMLXENGINE>(km::kernels::KernelPath::kPortable);
  Input in{data, size};
  const unsigned polynomial = km::PrimitivePolynomials()[in.Byte() % 16];
  const int step = steps[in.Byte() % steps.size()];
  const int n = in.Byte();
  const int check = in.Byte();
  const std::uint8_t b = in.Byte();
  const int count = in.Byte() % 130;
  Require(single->SetCodeField(polynomial, step));

  TFrameBytes codeword{};
  if (n >= 1 && check >= 1 && check < n) {
    TInfoBlock info{};
    for (int i = 0; i < n - check; ++i)
      info[i] = static_cast<std::uint8_t>(i * 37 + b);
    Require(single->Encode(n - check, info, check, codeword, b) == TMLXENGINE::kEncoded);
  }
  std::vector<TFrameBytes> received(count, codeword);
  std::vector<std::vector<int>> erasures(count);
  for (int i = 0; i < count; ++i) {
    const std::uint8_t shape = in.Byte();
    for (int c = 0; c < (shape & 127); ++c) {
      const int p = in.Byte();
      received[i][p] ^= in.Byte();
      if (shape & 128) erasures[i].push_back(p);
    }
  }
  std::vector<int> want(count);
  std::vector<TFrameBytes> corrected = received;
  for (int i = 0; i < count; ++i)
    want[i] = single->Decode(n, corrected[i], check, b, erasures[i]);

  std::vector<std::span<const int>> lists(erasures.begin(), erasures.end());
  for (const auto& decoder : decoders) {
    Require(decoder->SetCode(polynomial, step, n, check, b));
    std::vector<TFrameBytes> frames = received;
    std::vector<TFrameBytes*> pointers;
    for (auto& f : frames)
      pointers.push_back(&f);
    std::vector<int> statuses(count, -1);
    for (int first = 0; first < count; first += decoder->Capacity()) {
      const int size = std::min(decoder->Capacity(), count - first);
      decoder->Decode(std::span(pointers).subspan(first, size),
                      std::span(statuses).subspan(first, size),
                      std::span(lists).subspan(first, size));
    }
    Require(statuses == want);
    Require(frames == corrected);
  }
  return 0;
}
