// One encoded, distorted and decoded frame of the trial generator.
#include "FrameTrial.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>
#include <sstream>
#include <stdexcept>

#include "CodecKernels.h"
#include "SoftTrial.h"

namespace {

// k random information bytes, eight from each 64-bit draw. Two draws go in together, bytes past
// k included (nothing reads them), so that the encoder's wide loads each find one store to take
// their bytes from instead of waiting for several to drain.
void FillRandomBytes(TRandomSource& random, int k, TInfoBlock& info) {
  int i = 0;
  for (; k - i > 8 && i + 16 <= static_cast<int>(info.size()); i += 16) {
    // As one vector, of which the compiler makes one store (of an array it makes two).
    using TwoWords = std::uint64_t __attribute__((vector_size(16)));
    const std::uint64_t first = random.Next64();
    const TwoWords words = {first, random.Next64()};
    std::memcpy(info.data() + i, &words, 16);
  }
  for (; i < k; i += 8) {
    const std::uint64_t word = random.Next64();
    std::memcpy(info.data() + i, &word, static_cast<std::size_t>(std::min(8, k - i)));
  }
}

// a[0..n-1] == b[0..n-1] in compares of eight bytes, the last one ending at n: a library compare
// of a short frame costs a call and more than the compare itself.
bool SameBytes(const std::uint8_t* a, const std::uint8_t* b, int n) {
  if (n < 8) {
    for (int i = 0; i < n; ++i)
      if (a[i] != b[i]) return false;
    return true;
  }
  std::uint64_t differ = 0;
  for (int i = 0; i < n - 8; i += 8) {
    std::uint64_t x, y;
    std::memcpy(&x, a + i, 8);
    std::memcpy(&y, b + i, 8);
    differ |= x ^ y;
  }
  std::uint64_t x, y;
  std::memcpy(&x, a + n - 8, 8);
  std::memcpy(&y, b + n - 8, 8);
  return (differ | (x ^ y)) == 0;
}

TFrameOutcome Verdict(int status, bool asSent) {
  switch (status) {
    case TMLXENGINE::kCorrected:
      return asSent ? TFrameOutcome::CorrectedRight : TFrameOutcome::CorrectedWrong;
    case TMLXENGINE::kZeroSyndrome:
      return asSent ? TFrameOutcome::CleanRight : TFrameOutcome::CleanWrong;
    case TMLXENGINE::kNoLocator:
      return TFrameOutcome::NoLocator;
    case TMLXENGINE::kWrongRootCount:
      return TFrameOutcome::BadRootCount;
    case TMLXENGINE::kRootsOutsideFrame:
      return TFrameOutcome::RootsOutside;
    case TMLXENGINE::kVerificationFailed:
      return TFrameOutcome::VerifyFailed;
    case TMLXENGINE::kTooManyErasures:
      return TFrameOutcome::TooManyErasures;
    default:
      return TFrameOutcome::NotCounted;
  }
}

}  // namespace

void TakeCodeField(TMLXENGINE& engine, const TTrialParameters& params) {
  if (engine.SetCodeField(params.TrialFieldPolynomial, params.TrialRootStep)) return;
  std::ostringstream what;
  what << "the codec engine cannot take the field polynomial 0x" << std::hex << std::uppercase
       << params.TrialFieldPolynomial << std::dec << " with root step " << params.TrialRootStep;
  throw std::invalid_argument(what.str());
}

TFrameTrial::TFrameTrial(const TTrialParameters& params, TMLXENGINE& engine, int softDecoder)
    : Params(params),
      Engine(engine),
      Batch(engine.KernelPathFor(params.TrialFrameLen, 2 * params.TrialCapacity)),
      Slots(static_cast<std::size_t>(Batch.Capacity())),
      Slot(Slots.data()),
      BatchFrames(Slots.size()),
      BatchErasures(Slots.size()),
      BatchStatuses(Slots.size()),
      BatchPending(Slots.size()) {
  // A field the engine took is one the batch decoder takes.
  Batch.SetCode(engine.GetFieldPolynomial(), engine.GetRootStep(), params.TrialFrameLen,
                2 * params.TrialCapacity, FirstRoot());
  for (std::size_t i = 0; i < Slots.size(); ++i)
    BatchFrames[i] = &Slots[i].Decoded;
  if (params.TrialMode == kSoftChannel)
    Soft = std::make_unique<TSoftTrial>(params, engine, softDecoder);
  if (params.TrialMode == kBurstChannel)
    Burst = std::make_unique<TBurstBlock>(params.TrialBurst, params.TrialFrameLen);
  if (params.TrialMode == kRandomErasures) {
    // The uniform real of a draw r is r 2^-64 exactly, so u < pe iff r < ceil(pe 2^64), and
    // u <= x iff r <= floor(x 2^64) for x < 1: the same decisions in integers.
    const Real pe = std::clamp(params.TrialErasureProb, Real{0}, Real{1});
    const Real distorted = pe + (1 - pe) * std::clamp(params.TrialByteErrorProb, Real{0}, Real{1});
    ErasedBelow = pe < 1 ? static_cast<std::uint64_t>(std::ceil(pe * 0x1p64L)) : ~std::uint64_t{0};
    DistortedUpTo = distorted < 1 ? static_cast<std::uint64_t>(std::floor(distorted * 0x1p64L))
                                  : ~std::uint64_t{0};
  }
}

TFrameTrial::~TFrameTrial() = default;

TFrameResult TFrameTrial::Next(TRandomSource& random, const TBinomRnd* binomial) {
  Slot = Slots.data();
  EncodeRandomFrame(random);
  if (Soft) return Soft->Send(Slot->Sent, random);
  return DecodeOne(Draw(random, binomial, -1));
}

TFrameResult TFrameTrial::NextWithCount(TRandomSource& random, int d) {
  Slot = Slots.data();
  EncodeRandomFrame(random);
  if (Soft) return Soft->SendWithErrors(Slot->Sent, d, random);
  return DecodeOne(Draw(random, nullptr, d));
}

void TFrameTrial::NextBatch(TRandomSource& random, const TBinomRnd* binomial,
                            std::span<TFrameResult> results) {
  NextBatchOf(random, binomial, -1, results);
}

void TFrameTrial::NextBatchWithCount(TRandomSource& random, int d,
                                     std::span<TFrameResult> results) {
  NextBatchOf(random, nullptr, d, results);
}

void TFrameTrial::NextBatchOf(TRandomSource& random, const TBinomRnd* binomial, int d,
                              std::span<TFrameResult> results) {
  const std::size_t count = results.size();
  if (Soft) {
    for (TFrameResult& result : results)
      result = d < 0 ? Next(random, binomial) : NextWithCount(random, d);
    return;
  }
  // Every draw of a frame comes before the next frame's, as frame by frame; the decoder draws
  // nothing, so decoding them together changes no count.
  for (std::size_t i = 0; i < count; ++i) {
    Slot = &Slots[i];
    EncodeRandomFrame(random);
    BatchPending[i] = Draw(random, binomial, d);
    BatchErasures[i] = {Slot->Erasures.data(), static_cast<std::size_t>(BatchPending[i].Erased)};
  }
  Batch.Decode(std::span(BatchFrames).first(count), std::span(BatchStatuses).first(count),
               std::span(BatchErasures).first(count));
  for (std::size_t i = 0; i < count; ++i) {
    Slot = &Slots[i];
    results[i] = Judge(BatchStatuses[i], BatchPending[i]);
  }
}

TFrameTrial::TPending TFrameTrial::Draw(TRandomSource& random, const TBinomRnd* binomial, int d) {
  if (d >= 0) return Distort(random, {d, 0});
  if (Burst) {
    const int place = BlockFrame;
    TPending pending{DistortFromBlock(random), 0};
    if (Burst->Interleave() > 1) pending.BlockFrame = place;
    return pending;
  }
  // The channel's distortion goes straight into the frame that the decoder corrects in place.
  switch (Params.TrialMode) {
    case kFixedErasures:
      return Distort(random, {Params.TrialDistortCount, Params.TrialErasureCount});
    case kRandomErasures:
      return Distort(random, DrawErrata(random));
    default:
      return Distort(random, {DrawDistortCount(random, binomial), 0});
  }
}

void TFrameTrial::EncodeRandomFrame(TRandomSource& random) {
  const int n = Params.TrialFrameLen;
  const int checkLen = 2 * Params.TrialCapacity;
  FillRandomBytes(random, n - checkLen, Info);
  TFrameBytes& sent = Slot->Sent;
  TFrameBytes& decoded = Slot->Decoded;
  if (Engine.Encode(n - checkLen, Info, checkLen, sent, FirstRoot()) == TMLXENGINE::kEncoded) {
    // Part by part, as the encoder wrote them: a move across both parts would wait for their
    // stores to drain.
    km::kernels::CopyBytes(decoded.data(), sent.data(), n - checkLen);
    km::kernels::CopyBytes(decoded.data() + n - checkLen, sent.data() + n - checkLen, checkLen);
  } else {
    // No frame was built: both the sent and the received frame are all zero, as if cleared.
    std::fill_n(sent.begin(), n, std::uint8_t{0});
    std::fill_n(decoded.begin(), n, std::uint8_t{0});
  }
}

TFrameResult TFrameTrial::DecodeOne(const TPending& pending) {
  const int status =
      Engine.Decode(Params.TrialFrameLen, Slot->Decoded, 2 * Params.TrialCapacity, FirstRoot(),
                    {Slot->Erasures.data(), static_cast<std::size_t>(pending.Erased)});
  return Judge(status, pending);
}

TFrameResult TFrameTrial::Judge(int status, const TPending& pending) const {
  const int n = Params.TrialFrameLen;
  const bool decoded = status == TMLXENGINE::kCorrected || status == TMLXENGINE::kZeroSyndrome;
  const bool asSent = decoded && SameBytes(Slot->Decoded.data(), Slot->Sent.data(), n);
  return {Verdict(status, asSent), pending.Distorted, pending.Erased, pending.BlockFrame};
}

int TFrameTrial::DrawDistortCount(TRandomSource& random, const TBinomRnd* binomial) const {
  const int n = Params.TrialFrameLen;
  const int w = Params.TrialDistortCount;
  switch (Params.TrialMode) {
    case kFixedCount:
      return w;
    case kUniformToW:
      return static_cast<int>(random.RandomInt(static_cast<std::uint32_t>(w + 1)));
    case kUniformFromW:
      return static_cast<int>(random.RandomInt(static_cast<std::uint32_t>(n - w + 1))) + w;
    case kBinomialCount:
      return binomial->RandomBinomial(n, Params.TrialByteErrorProb);
    default:
      return 0;
  }
}

// Each byte in turn: erased below pe, else distorted up to pe + (1 - pe) q, one draw per byte, so
// that with pe = 0 the draws and the count are the binomial mode's. A frame whose bytes are all
// certain draws nothing, as the binomial count draws nothing for q = 0 or 1.
TFrameTrial::TErrata TFrameTrial::DrawErrata(TRandomSource& random) const {
  const int n = Params.TrialFrameLen;
  const Real pe = Params.TrialErasureProb;
  const Real q = Params.TrialByteErrorProb;
  if (pe == 1) return {0, n};
  if (pe == 0 && (q == 0 || q == 1)) return {q == 1 ? n : 0, 0};
  TErrata errata;
  for (int i = 0; i < n; ++i) {
    const std::uint64_t r = random.Next64();
    errata.Erasures += r < ErasedBelow;
    errata.Errors += r >= ErasedBelow && r <= DistortedUpTo;
  }
  return errata;
}

// All positions are drawn before the first value, the errors' values before the erasures'.
TFrameTrial::TPending TFrameTrial::Distort(TRandomSource& random, TErrata errata) {
  const int n = Params.TrialFrameLen;
  const int d = errata.Errors + errata.Erasures;
  // Counts that do not fit the frame are refused before a run; here they leave it as sent.
  if (errata.Errors < 0 || errata.Erasures < 0 || d > n) return {};
  TFrameBytes& decoded = Slot->Decoded;
  std::iota(Pool.begin(), Pool.begin() + n, std::uint8_t{0});
  for (int i = 0; i < d; ++i) {
    const auto r = random.RandomInt(static_cast<std::uint32_t>(n - i));
    std::swap(Pool[n - 1 - i], Pool[r]);
  }
  for (int i = 0; i < errata.Errors; ++i) {
    const auto v = static_cast<std::uint8_t>(random.RandomInt(255) + 1);
    decoded[Pool[n - 1 - i]] ^= v;
  }
  int distorted = errata.Errors;
  for (int i = 0; i < errata.Erasures; ++i) {
    const std::uint8_t position = Pool[n - 1 - errata.Errors - i];
    const auto v = static_cast<std::uint8_t>(random.RandomInt(256));
    distorted += v != decoded[position];  // the byte is still as sent
    decoded[position] = v;
    Slot->Erasures[static_cast<std::size_t>(i)] = position;
  }
  return {distorted, errata.Erasures};
}

// The block's positions of this frame, each XORed with a value 1..255.
int TFrameTrial::DistortFromBlock(TRandomSource& random) {
  if (BlockFrame == 0) Burst->Draw(random);
  const auto positions = Burst->Positions(BlockFrame);
  for (const std::uint8_t position : positions)
    Slot->Decoded[position] ^= static_cast<std::uint8_t>(random.RandomInt(255) + 1);
  BlockFrame = BlockFrame + 1 == Burst->Interleave() ? 0 : BlockFrame + 1;
  return static_cast<int>(positions.size());
}
