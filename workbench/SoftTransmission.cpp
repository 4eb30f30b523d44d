// The soft channel into the medium and the soft decoders out of it.
#include "SoftTransmission.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "RSEngine.h"
#include "SoftChannel.h"

namespace km::workbench {

bool CanSendSoft(const TTransmission& state) {
  return state.IsPlainFrame() && state.CanEraseFrameCell(0);
}

bool SendSoft(TTransmission& state, double ebn0Db, TRandomSource& random) {
  if (!CanSendSoft(state)) return false;
  const int n = state.MediumFrameLen;
  const km::soft::TSoftChannel channel(ebn0Db, static_cast<double>(state.InfoLen()) / n);
  TSoftReception reception;
  reception.EbN0Db = ebn0Db;
  reception.Sigma = channel.Sigma();
  reception.BitErrorProb = channel.BitErrorProb();
  reception.Frame.N = n;
  channel.Transmit(state.SentFrame, n, random, reception.Frame);
  state.SetMedium(std::span(reception.Frame.Hard.data(), static_cast<std::size_t>(n)), {});
  state.Soft = reception;
  return true;
}

double ReliabilityShare(const TSoftReception& soft, int p) {
  constexpr double kSureBitError = 1e-4;
  const double llr = soft.Frame.Reliability[static_cast<std::size_t>(p)];
  // log(1/2 / P) = log((1 + e^|L|) / 2), without overflow for any |L|.
  const double sureness = std::log1p(std::exp(-llr)) + llr - std::log(2.0);
  return std::clamp(sureness / std::log(0.5 / kSureBitError), 0.0, 1.0);
}

km::soft::TSoftResult DecodeSoft(TTransmission& state, TMLXENGINE& engine,
                                 const km::soft::TSoftDecoderSpec& spec,
                                 std::vector<km::soft::TSoftCandidate>* log) {
  const int n = state.MediumFrameLen;
  engine.SetCodeField(state.Code.Polynomial, state.Code.RootStep);
  const km::soft::TSoftCode code{.N = n,
                                 .CheckCount = state.MediumCheckLen,
                                 .FirstRoot = state.MediumB,
                                 .Sigma = state.Soft->Sigma};
  km::soft::TSoftDecoder decoder(spec, code, engine);
  const km::soft::TSoftResult result = decoder.Decode(state.Soft->Frame, log);
  state.ShownErrorLen = 0;
  state.DecodedErasures = 0;
  state.CorrectedErrors = 0;
  state.CorrectedErasures = 0;
  state.DecodeFrame.fill(0);
  state.FoundErrors.fill(0);
  if (!result.Found) {
    std::copy_n(state.MediumFrame.begin(), n, state.DecodeFrame.begin());
    return result;
  }
  std::copy_n(result.Codeword.begin(), n, state.DecodeFrame.begin());
  for (int i = 0; i < n; ++i)
    state.FoundErrors[i] = state.DecodeFrame[i] ^ state.MediumFrame[i];
  state.ShownErrorLen = n;
  state.CorrectedErrors = state.FoundErrorCount();
  return result;
}

TFrameBytes CandidateWord(const km::soft::TSoftFrame& frame, km::soft::TSoftDecoderKind kind,
                          const km::soft::TSoftCandidate& candidate) {
  TFrameBytes word = frame.Hard;
  using enum km::soft::TSoftDecoderKind;
  if (kind != Chase && kind != GmdChase) return word;
  const std::string& label = candidate.Trial;
  const auto testBytes = static_cast<int>(
      std::find_if(label.begin(), label.end(), [](char c) { return c != '0' && c != '1'; }) -
      label.begin());
  std::array<int, 255> order;
  std::iota(order.begin(), order.begin() + frame.N, 0);
  std::stable_sort(order.begin(), order.begin() + frame.N, [&frame](int a, int b) {
    return frame.Reliability[std::size_t(a)] < frame.Reliability[std::size_t(b)];
  });
  for (int k = 0; k < std::min(testBytes, frame.N); ++k)
    if (label[std::size_t(k)] == '1')
      word[std::size_t(order[std::size_t(k)])] = frame.Second[std::size_t(order[std::size_t(k)])];
  return word;
}

}  // namespace km::workbench
