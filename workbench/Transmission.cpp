// The transmission state's operations: reset, encode, distort, edit, recount and decode.
#include "Transmission.h"

#include <algorithm>
#include <utility>

#include "CodecEngine.h"

namespace km::workbench {

void TTransmission::Reset() {
  MediumB = 1;
  MediumCheckLen = 2;
  MediumFrameLen = 2;
  DistortedBytes = 0;
  MediumFrame.fill(0);
  SentFrame.fill(0);
}

int TTransmission::Encode(TMLXENGINE& engine, std::span<const std::uint8_t> info, int checkLen,
                          std::uint8_t b, std::string& msg) {
  Reset();
  const auto k = std::min(info.size(), InfoBlock.size());
  std::copy_n(info.begin(), k, InfoBlock.begin());
  const int status = engine.Encode(static_cast<int>(k), InfoBlock, checkLen, SentFrame, b, msg);
  if (status != TMLXENGINE::kEncoded) {
    SentFrame.fill(0);
    return status;
  }
  MediumB = b;
  MediumCheckLen = checkLen;
  MediumFrameLen = static_cast<int>(k) + checkLen;
  std::copy_n(SentFrame.begin(), MediumFrameLen, MediumFrame.begin());
  RecountDistortion();
  return status;
}

bool TTransmission::DistortAtRandom(int w, const RandomIntFn& randomInt) {
  const int n = MediumFrameLen;
  if (w > n) return false;
  DistortCount = w;
  for (int i = 0; i < n; ++i)
    PositionPool[i] = static_cast<std::uint8_t>(i);
  for (int i = 0; i < w; ++i) {
    const auto r = randomInt(static_cast<std::uint32_t>(n - i));
    std::swap(PositionPool[n - 1 - i], PositionPool[r]);
  }
  for (int i = 0; i < w; ++i) {
    const auto v = static_cast<std::uint8_t>(randomInt(255) + 1);
    MediumFrame[DistortedPosition(i)] ^= v;
  }
  RecountDistortion();
  return true;
}

void TTransmission::SetMediumByte(int idx, std::uint8_t value) {
  MediumFrame[idx] = value;
  RecountDistortion();
}

void TTransmission::RecountDistortion() {
  DistortedBytes = 0;
  for (int i = 0; i < MediumFrameLen; ++i)
    if (MediumFrame[i] != SentFrame[i]) ++DistortedBytes;
}

int TTransmission::Decode(TMLXENGINE& engine, std::string& msg) {
  ShownErrorLen = 0;
  DecodeFrame.fill(0);
  std::copy_n(MediumFrame.begin(), MediumFrameLen, DecodeFrame.begin());
  const int status =
      engine.Decode(MediumFrameLen, DecodeFrame, MediumCheckLen, FoundErrors, MediumB, msg);
  if (status == TMLXENGINE::kCorrected) ShownErrorLen = MediumFrameLen;
  return status;
}

int TTransmission::FoundErrorCount() const {
  return static_cast<int>(std::count_if(FoundErrors.begin(), FoundErrors.begin() + MediumFrameLen,
                                        [](std::uint8_t e) { return e != 0; }));
}

bool HasRestoredText(int status) {
  return status == TMLXENGINE::kCorrected ||
         (status >= TMLXENGINE::kZeroSyndrome && status <= TMLXENGINE::kVerificationFailed);
}

bool FeedsSyndrome(int status) {
  return HasRestoredText(status);
}

bool FeedsLocators(int status) {
  return status == TMLXENGINE::kCorrected || status == TMLXENGINE::kWrongRootCount ||
         status == TMLXENGINE::kRootsOutsideFrame || status == TMLXENGINE::kVerificationFailed;
}

bool FeedsErrorValues(int status) {
  return status == TMLXENGINE::kCorrected || status == TMLXENGINE::kVerificationFailed;
}

bool FeedsErrorPolynom(int status) {
  return status == TMLXENGINE::kCorrected;
}

bool RevealsMakerLogo(int t, int w, int hour, int minute) {
  return t == hour + 1 && (w - 2) / 2 == minute;
}

}  // namespace km::workbench
