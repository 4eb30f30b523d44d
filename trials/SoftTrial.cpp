// Mode 8: the soft channel's frames and their verdicts.
#include "SoftTrial.h"

#include <stdexcept>
#include <string>

#include "EbN0.h"

namespace {

bool SameBytes(const TFrameBytes& a, const TFrameBytes& b, int n) {
  for (int i = 0; i < n; ++i)
    if (a[static_cast<std::size_t>(i)] != b[static_cast<std::size_t>(i)]) return false;
  return true;
}

km::soft::TSoftCode SoftCodeOf(const TTrialParameters& params, double sigma) {
  km::soft::TSoftCode code;
  code.N = params.TrialFrameLen;
  code.CheckCount = 2 * params.TrialCapacity;
  code.FirstRoot = static_cast<std::uint8_t>(params.TrialFirstRoot);
  code.Sigma = sigma;
  return code;
}

const km::soft::TSoftDecoderSpec& ChosenDecoder(const TTrialParameters& params, int decoder) {
  CheckSoftDecoder(params, decoder);
  return params.TrialSoftDecoders[static_cast<std::size_t>(decoder)];
}

}  // namespace

Real SoftChannelBitErrorProb(const TTrialParameters& params) {
  return BpskBitErrorProb(params.TrialEbN0Db, CodeRate(params.TrialFrameLen, params.TrialCapacity));
}

void CheckSoftDecoder(const TTrialParameters& params, int decoder) {
  const auto count = static_cast<int>(params.TrialSoftDecoders.size());
  if (decoder < 0 || decoder >= count) {
    throw std::invalid_argument("soft decoder " + std::to_string(decoder) + " of " +
                                std::to_string(count) + " asked for");
  }
}

bool DecodesWithinRadius(const TTrialParameters& params, int decoder) {
  const auto& decoders = params.TrialSoftDecoders;
  return decoder >= 0 && static_cast<std::size_t>(decoder) < decoders.size() &&
         decoders[static_cast<std::size_t>(decoder)].Kind == km::soft::TSoftDecoderKind::Hard;
}

TSoftTrial::TSoftTrial(const TTrialParameters& params, TMLXENGINE& engine, int decoder)
    : N(params.TrialFrameLen),
      Channel(static_cast<double>(params.TrialEbN0Db),
              static_cast<double>(CodeRate(params.TrialFrameLen, params.TrialCapacity))),
      Decoder(ChosenDecoder(params, decoder), SoftCodeOf(params, Channel.Sigma()), engine),
      Frame(std::make_unique<km::soft::TSoftFrame>()) {
  Frame->N = N;
}

TSoftTrial::~TSoftTrial() = default;

TFrameResult TSoftTrial::Send(const TFrameBytes& sent, TRandomSource& random) {
  Channel.Transmit(sent, N, random, *Frame);
  return Decode(sent);
}

TFrameResult TSoftTrial::SendWithErrors(const TFrameBytes& sent, int u, TRandomSource& random) {
  Channel.TransmitWithErrors(sent, N, u, random, *Frame);
  return Decode(sent);
}

TFrameResult TSoftTrial::Decode(const TFrameBytes& sent) {
  int distorted = 0;
  for (int i = 0; i < N; ++i)
    distorted += Frame->Hard[static_cast<std::size_t>(i)] != sent[static_cast<std::size_t>(i)];
  const km::soft::TSoftResult result = Decoder.Decode(*Frame);
  TFrameOutcome outcome = TFrameOutcome::SoftGaveUp;
  if (result.Found && SameBytes(result.Codeword, sent, N)) {
    outcome = distorted == 0 ? TFrameOutcome::CleanRight : TFrameOutcome::CorrectedRight;
  } else if (result.Found) {
    outcome = SameBytes(result.Codeword, Frame->Hard, N) ? TFrameOutcome::CleanWrong
                                                         : TFrameOutcome::CorrectedWrong;
  }
  TFrameResult frame{outcome, distorted};
  frame.Decodings = result.Decodings;
  return frame;
}
