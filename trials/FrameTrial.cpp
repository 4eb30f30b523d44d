// One encoded, distorted and decoded frame of the trial generator.
#include "FrameTrial.h"

#include <algorithm>
#include <cstring>
#include <numeric>

namespace {

// k random information bytes, eight from each 64-bit draw.
void FillRandomBytes(TRandomSource& random, int k, TInfoBlock& info) {
  for (int i = 0; i < k; i += 8) {
    const std::uint64_t word = random.Next64();
    std::memcpy(info.data() + i, &word, static_cast<std::size_t>(std::min(8, k - i)));
  }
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
    default:
      return TFrameOutcome::NotCounted;
  }
}

}  // namespace

TFrameTrial::TFrameTrial(const TTrialParameters& params, TMLXENGINE& engine)
    : Params(params), Engine(engine) {
  if (params.TrialMode == kBurstChannel)
    Burst = std::make_unique<TBurstBlock>(params.TrialBurst, params.TrialFrameLen);
}

TFrameResult TFrameTrial::Next(TRandomSource& random, const TBinomRnd* binomial) {
  EncodeRandomFrame(random);
  if (Burst) return Decode(DistortFromBlock(random));
  // The channel's distortion goes straight into the frame that the decoder corrects in place.
  const int d = DrawDistortCount(random, binomial);
  if (d >= 1 && d <= Params.TrialFrameLen) Distort(random, d);
  return Decode(d);
}

TFrameResult TFrameTrial::NextWithCount(TRandomSource& random, int d) {
  EncodeRandomFrame(random);
  if (d >= 1 && d <= Params.TrialFrameLen) Distort(random, d);
  return Decode(d);
}

void TFrameTrial::EncodeRandomFrame(TRandomSource& random) {
  const int n = Params.TrialFrameLen;
  const int checkLen = 2 * Params.TrialCapacity;
  FillRandomBytes(random, n - checkLen, Info);
  if (Engine.Encode(n - checkLen, Info, checkLen, Sent, 1) == TMLXENGINE::kEncoded) {
    std::copy_n(Sent.begin(), n, Decoded.begin());
  } else {
    // No frame was built: both the sent and the received frame are all zero, as if cleared.
    std::fill_n(Sent.begin(), n, std::uint8_t{0});
    std::fill_n(Decoded.begin(), n, std::uint8_t{0});
  }
}

TFrameResult TFrameTrial::Decode(int distorted) {
  const int n = Params.TrialFrameLen;
  const int status = Engine.Decode(n, Decoded, 2 * Params.TrialCapacity, 1);
  const bool decoded = status == TMLXENGINE::kCorrected || status == TMLXENGINE::kZeroSyndrome;
  const bool asSent = decoded && std::equal(Decoded.begin(), Decoded.begin() + n, Sent.begin());
  return {Verdict(status, asSent), distorted};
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

// XORs d distinct positions, drawn uniformly, with values 1..255; all positions are drawn before
// the first value.
void TFrameTrial::Distort(TRandomSource& random, int d) {
  const int n = Params.TrialFrameLen;
  std::iota(Pool.begin(), Pool.begin() + n, std::uint8_t{0});
  for (int i = 0; i < d; ++i) {
    const auto r = random.RandomInt(static_cast<std::uint32_t>(n - i));
    std::swap(Pool[n - 1 - i], Pool[r]);
  }
  for (int i = 0; i < d; ++i) {
    const auto v = static_cast<std::uint8_t>(random.RandomInt(255) + 1);
    Decoded[Pool[n - 1 - i]] ^= v;
  }
}

// The block's positions of this frame, each XORed with a value 1..255.
int TFrameTrial::DistortFromBlock(TRandomSource& random) {
  if (BlockFrame == 0) Burst->Draw(random);
  const auto positions = Burst->Positions(BlockFrame);
  for (const std::uint8_t position : positions)
    Decoded[position] ^= static_cast<std::uint8_t>(random.RandomInt(255) + 1);
  BlockFrame = BlockFrame + 1 == Burst->Interleave() ? 0 : BlockFrame + 1;
  return static_cast<int>(positions.size());
}
