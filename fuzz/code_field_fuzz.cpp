// Fuzz target for codes over every field: a field polynomial, a root step, a first root, a length,
// a check count, kernels and a damage pattern. The codeword is encoded and decoded on the portable
// kernels and on the chosen ones, which must agree in every status, frame and intermediate result;
// the check bytes must be the textbook division's; and a damage the code corrects (2e + f <= 2t)
// must give back the codeword sent.
// Input: one byte of the polynomial (of the 16, modulo 16), one of the root step (of the 128 steps
// prime to 255, modulo 128), one of b, one of n (2 + byte % 254), one of the check count
// (1 + byte % (n - 1)), one of the kernels (modulo the choices this processor has), one of the
// error count e and one of the erasure count f; then e pairs (frame index modulo n, value added)
// of errors and f pairs of erasures (an erased byte may be right: its value added may be 0), and
// the information bytes (zeros where the input runs out).
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <numeric>
#include <span>
#include <string>
#include <vector>

#include "EngineResults.h"
#include "TextbookCodes.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

// The primitive polynomials of degree 8, from the tables of irreducible polynomials.
constexpr std::array<unsigned, 16> kPrimitivePolynomials{0x11D, 0x12B, 0x12D, 0x14D, 0x15F, 0x163,
                                                         0x165, 0x169, 0x171, 0x187, 0x18D, 0x1A9,
                                                         0x1C3, 0x1CF, 0x1E7, 0x1F5};

std::vector<int> StepsPrimeTo255() {
  std::vector<int> steps;
  for (int s = 1; s < 255; ++s)
    if (std::gcd(s, 255) == 1) steps.push_back(s);
  return steps;
}

// Each choice of kernels with a portable engine of its own, so that the two see the same calls
// and keep the same history of results no decoding stage reached.
struct EnginePair {
  std::unique_ptr<TMLXENGINE> portable, chosen;
};

std::vector<EnginePair> EnginePairs() {
  std::vector<EnginePair> pairs;
  const auto portable = [] {
    return std::make_unique<TMLXENGINE>(km::kernels::KernelPath::kPortable);
  };
  for (auto path : {km::kernels::KernelPath::kPortable, km::kernels::KernelPath::kAvx2,
                    km::kernels::KernelPath::kGfni, km::kernels::KernelPath::kAvx512}) {
    if (km::kernels::Supports(path))
      pairs.push_back({portable(), std::make_unique<TMLXENGINE>(path)});
  }
  pairs.push_back({portable(), std::make_unique<TMLXENGINE>()});  // each code's fastest kernels
  return pairs;
}

struct Damage {
  int position;
  std::uint8_t value;
};

bool Distinct(const std::vector<int>& positions, int n) {
  std::vector<bool> seen(n, false);
  for (int p : positions) {
    if (seen[p]) return false;
    seen[p] = true;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 8) return 0;
  static const std::vector<int> steps = StepsPrimeTo255();
  static const std::vector<EnginePair> pairs = EnginePairs();

  const unsigned polynomial = kPrimitivePolynomials[data[0] % 16];
  const int step = steps[data[1] % steps.size()];
  const std::uint8_t b = data[2];
  const int n = 2 + data[3] % 254;
  const int check = 1 + data[4] % (n - 1);
  const int k = n - check;
  const EnginePair& pair = pairs[data[5] % pairs.size()];
  std::size_t next = 8;
  const auto damages = [&](int count) {
    std::vector<Damage> list;
    for (int i = 0; i < count && next + 1 < size; ++i, next += 2)
      list.push_back({data[next] % n, data[next + 1]});
    return list;
  };
  const std::vector<Damage> errors = damages(data[6]);
  const std::vector<Damage> erasureDamages = damages(data[7]);
  TInfoBlock info{};
  for (int i = 0; i < k && next < size; ++i)
    info[i] = data[next++];

  TMLXENGINE& portable = *pair.portable;
  TMLXENGINE& chosen = *pair.chosen;
  Require(portable.SetCodeField(polynomial, step) && chosen.SetCodeField(polynomial, step));

  TFrameBytes sent{}, sentChosen{};
  std::string msg, msgChosen;
  Require(portable.Encode(k, info, check, sent, b, msg) == TMLXENGINE::kEncoded);
  Require(chosen.Encode(k, info, check, sentChosen, b, msgChosen) == TMLXENGINE::kEncoded);
  Require(sentChosen == sent && msgChosen == msg);
  const std::vector<std::uint8_t> checkBytes =
      textbook::CheckBytes(polynomial, step, b, check, std::span(info.data(), k));
  for (int i = 0; i < k; ++i)
    Require(sent[i] == info[i]);
  for (int i = 0; i < check; ++i)
    Require(sent[k + i] == checkBytes[i]);

  TFrameBytes received = sent;
  std::vector<int> erasures;
  for (const Damage& d : errors)
    received[d.position] ^= d.value;
  for (const Damage& d : erasureDamages) {
    received[d.position] ^= d.value;
    erasures.push_back(d.position);
  }

  TFrameBytes frame = received, errVec{}, frameChosen = received, errVecChosen{};
  const int status = portable.Decode(n, frame, check, errVec, b, msg, erasures);
  Require(chosen.Decode(n, frameChosen, check, errVecChosen, b, msgChosen, erasures) == status);
  Require(frameChosen == frame && errVecChosen == errVec && msgChosen == msg);
  const EngineResults results = ResultsOf(portable);
  Require(ResultsOf(chosen) == results);

  // The short call must decode alike and leave the same results.
  TFrameBytes quick = received, quickChosen = received;
  Require(portable.Decode(n, quick, check, b, erasures) == status);
  Require(chosen.Decode(n, quickChosen, check, b, erasures) == status);
  Require(quick == frame && quickChosen == frame);
  Require(ResultsOf(portable) == results && ResultsOf(chosen) == results);

  const int f = static_cast<int>(erasures.size());
  const bool listUsable = f <= check && Distinct(erasures, n);
  std::vector<bool> erased(n, false);
  for (int p : erasures)
    erased[p] = true;
  if (status == TMLXENGINE::kCorrected) {
    Require(listUsable);
    int unerasedChanges = 0;
    for (int i = 0; i < n; ++i) {
      Require((frame[i] ^ received[i]) == errVec[i]);
      unerasedChanges += !erased[i] && errVec[i] != 0;
    }
    Require(2 * unerasedChanges <= check - f);
  }
  int unerasedErrors = 0;
  for (int i = 0; i < n; ++i)
    unerasedErrors += !erased[i] && received[i] != sent[i];
  if (listUsable && 2 * unerasedErrors + f <= check) {
    Require(status == TMLXENGINE::kCorrected || status == TMLXENGINE::kZeroSyndrome);
    Require(frame == sent);
  }
  return 0;
}
