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
  ErasureMarks.fill(false);
  ErasedBytes = 0;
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

void TTransmission::ToggleErasure(int idx) {
  ErasureMarks[idx] = !ErasureMarks[idx];
  ErasedBytes += ErasureMarks[idx] ? 1 : -1;
}

bool TTransmission::EraseAtRandom(int f, const RandomIntFn& randomInt) {
  std::array<std::uint8_t, 256> unmarked{};
  int m = 0;
  for (int i = 0; i < MediumFrameLen; ++i)
    if (!ErasureMarks[i]) unmarked[m++] = static_cast<std::uint8_t>(i);
  if (f < 1 || f > m) return false;
  // Drawn from the end of the table, as the random distortion draws.
  for (int i = 0; i < f; ++i) {
    const auto r = randomInt(static_cast<std::uint32_t>(m - i));
    std::swap(unmarked[m - 1 - i], unmarked[r]);
  }
  for (int i = 0; i < f; ++i) {
    const int p = unmarked[m - 1 - i];
    ErasureMarks[p] = true;
    MediumFrame[p] = static_cast<std::uint8_t>(randomInt(256));
  }
  ErasedBytes += f;
  RecountDistortion();
  return true;
}

int TTransmission::ErasurePositions(std::array<int, 256>& out) const {
  int count = 0;
  for (int p = 0; p < MediumFrameLen; ++p)
    if (ErasureMarks[p]) out[count++] = p;
  return count;
}

int TTransmission::ErasureLocators(TPolynom& out) const {
  out.fill(255);
  int count = 0;
  for (int p = MediumFrameLen - 1; p >= 0; --p)
    if (ErasureMarks[p]) out[count++] = static_cast<std::uint8_t>(CoefficientIndex(p));
  return count;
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
  std::array<int, 256> erasures;
  DecodedErasures = ErasurePositions(erasures);
  const int status = engine.Decode(MediumFrameLen, DecodeFrame, MediumCheckLen, FoundErrors,
                                   MediumB, msg, std::span(erasures.data(), DecodedErasures));
  const bool counted = status == TMLXENGINE::kCorrected || status == TMLXENGINE::kZeroSyndrome;
  // A refused list leaves the engine's counts from an earlier decoding.
  CorrectedErrors = counted ? engine.GetCorrectedErrorCount() : 0;
  CorrectedErasures = counted ? engine.GetCorrectedErasureCount() : 0;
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

bool FeedsModifiedSyndrome(int status, int erasures) {
  return erasures > 0 && FeedsSyndrome(status) && status != TMLXENGINE::kZeroSyndrome;
}

bool FeedsErasureLocator(int status, int erasures) {
  return FeedsModifiedSyndrome(status, erasures);
}

bool FeedsErrataLocator(int status, int erasures) {
  return erasures > 0 && FeedsLocators(status);
}

bool FeedsErrataValues(int status, int erasures) {
  return erasures > 0 && FeedsErrorValues(status);
}

bool FeedsErrorEvaluator(int status, int erasures) {
  return erasures == 0 && FeedsErrorValues(status);
}

bool ReportsCorrectedCounts(int status, int erasures) {
  return erasures > 0 && (status == TMLXENGINE::kCorrected || status == TMLXENGINE::kZeroSyndrome);
}

bool RevealsMakerLogo(int t, int w, int hour, int minute) {
  return t == hour + 1 && (w - 2) / 2 == minute;
}

}  // namespace km::workbench
