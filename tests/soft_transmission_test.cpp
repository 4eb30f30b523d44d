// The workbench's soft decisions without windows: the frame sent over the noisy channel into the
// medium, every other change of the medium dropping its soft values, the bytes' reliability
// shares, the soft decoding's results in the transmission state, and the words the candidates of
// a Chase decoder were decoded from.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>
#include <string>
#include <string_view>
#include <vector>

#include "RSEngine.h"
#include "SoftTransmission.h"

namespace {

using km::workbench::TTransmission;

std::span<const std::uint8_t> Bytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

km::soft::TSoftDecoderSpec Decoder(std::string_view text) {
  std::string error;
  const auto spec = km::soft::ParseSoftDecoder(text, error);
  EXPECT_TRUE(spec) << error;
  return spec.value_or(km::soft::TSoftDecoderSpec{});
}

class SoftTransmissionTest : public ::testing::Test {
 protected:
  // "Kestrum Mirolex" with 2t = 8, b = 1: n = 23, k = 15.
  void Encode() {
    std::string msg;
    ASSERT_EQ(state.Encode(engine, Bytes("Kestrum Mirolex"), 8, 1, msg), TMLXENGINE::kEncoded);
  }
  // Sends until the medium holds between `fewest` and `most` bytes in error, from a fixed series
  // of seeds, so that every run sees the same frames.
  void SendWithErrors(double ebn0Db, int fewest, int most) {
    for (std::uint64_t seed = 1; seed < 2000; ++seed) {
      TRandomSource random(seed);
      ASSERT_TRUE(km::workbench::SendSoft(state, ebn0Db, random));
      if (state.DistortedBytes >= fewest && state.DistortedBytes <= most) return;
    }
    FAIL() << "no frame with " << fewest << " to " << most << " bytes in error";
  }
  TMLXENGINE engine;
  TTransmission state;
};

TEST_F(SoftTransmissionTest, TheHardDecisionsOfTheChannelEnterTheMediumWithoutMarks) {
  Encode();
  state.ToggleErasure(3);
  const auto sent = state.SentFrame;
  TRandomSource random(7);
  ASSERT_TRUE(km::workbench::SendSoft(state, 2.0, random));
  ASSERT_TRUE(state.Soft);
  const km::soft::TSoftFrame& frame = state.Soft->Frame;
  EXPECT_EQ(frame.N, 23);
  // sigma^2 = 1 / (2 R Eb/N0) with R = 15/23 and Eb/N0 = 10^0.2.
  EXPECT_NEAR(state.Soft->Sigma, std::sqrt(1 / (2 * (15.0 / 23) * std::pow(10, 0.2))), 1e-9);
  EXPECT_NEAR(state.Soft->BitErrorProb, 0.5 * std::erfc(1 / (state.Soft->Sigma * std::sqrt(2.0))),
              1e-9);
  int wrong = 0;
  for (int p = 0; p < 23; ++p) {
    int byte = 0;
    for (int i = 0; i < 8; ++i)
      if (frame.Llr[std::size_t(8 * p + i)] < 0) byte |= 1 << i;
    EXPECT_EQ(state.MediumFrame[std::size_t(p)], byte) << p;
    wrong += byte != sent[std::size_t(p)];
  }
  EXPECT_EQ(state.DistortedBytes, wrong);
  EXPECT_GT(wrong, 0);  // at 2 dB a frame of 184 bits hardly ever arrives whole
  EXPECT_EQ(state.ErasedBytes, 0);
  EXPECT_FALSE(state.IsErased(3));
  EXPECT_EQ(state.SentFrame, sent);
  EXPECT_TRUE(std::all_of(state.MediumFrame.begin() + 23, state.MediumFrame.end(),
                          [](std::uint8_t b) { return b == 0; }));
}

TEST_F(SoftTransmissionTest, EveryOtherChangeOfTheMediumDropsTheSoftValues) {
  const auto noRandom = [](std::uint32_t) { return 0u; };
  const std::vector<std::pair<const char*, std::function<void(TTransmission&)>>> changes = {
      {"byte typed", [](TTransmission& s) { s.SetMediumByte(0, s.MediumFrame[0]); }},
      {"random distortion", [&](TTransmission& s) { s.DistortAtRandom(1, noRandom); }},
      {"erasure marked", [](TTransmission& s) { s.ToggleErasure(5); }},
      {"random erasure", [&](TTransmission& s) { s.EraseAtRandom(1, noRandom); }},
      {"frame pasted",
       [](TTransmission& s) {
         const std::vector<std::uint8_t> same(s.MediumFrame.begin(), s.MediumFrame.begin() + 23);
         s.SetMedium(same, {});
       }},
      {"frame taken",
       [](TTransmission& s) { s.TakeFrame(s.Code, Bytes("12345678901234567890123"), {}); }},
      {"reset", [](TTransmission& s) { s.Reset(); }},
  };
  for (const auto& [name, change] : changes) {
    Encode();
    TRandomSource random(3);
    ASSERT_TRUE(km::workbench::SendSoft(state, 4.0, random));
    change(state);
    EXPECT_FALSE(state.Soft) << name;
  }
  // Refused changes change nothing.
  Encode();
  TRandomSource random(3);
  ASSERT_TRUE(km::workbench::SendSoft(state, 4.0, random));
  EXPECT_FALSE(state.DistortAtRandom(24, noRandom));
  EXPECT_FALSE(state.EraseAtRandom(0, noRandom));
  EXPECT_TRUE(state.Soft);
}

TEST_F(SoftTransmissionTest, OnlyAPlainFrameGoesOverTheChannel) {
  TRandomSource random(1);
  EXPECT_FALSE(km::workbench::CanSendSoft(state));
  EXPECT_FALSE(km::workbench::SendSoft(state, 4.0, random));
  struct Case {
    const char* name;
    std::function<void(km::codes::TCodeParameters&)> change;
  };
  const Case blocks[] = {
      {"interleaved", [](km::codes::TCodeParameters& c) { c.Interleave = 2; }},
      {"dual basis", [](km::codes::TCodeParameters& c) { c.DualBasis = true; }},
      {"another field", [](km::codes::TCodeParameters& c) { c.Polynomial = 0x187; }},
  };
  for (const Case& block : blocks) {
    km::codes::TCodeParameters code{.N = 23, .K = 15};
    block.change(code);
    std::string msg;
    ASSERT_EQ(state.EncodeCode(engine, code, Bytes("Kestrum Mirolex"), msg), TMLXENGINE::kEncoded)
        << block.name;
    const auto medium = state.MediumFrame;
    EXPECT_FALSE(km::workbench::CanSendSoft(state)) << block.name;
    EXPECT_FALSE(km::workbench::SendSoft(state, 4.0, random)) << block.name;
    EXPECT_EQ(state.MediumFrame, medium) << block.name;
    EXPECT_FALSE(state.Soft) << block.name;
  }
}

// The share follows the probability P = 1 / (1 + e^|L|) that the byte's least reliable bit is
// wrong: 0 at P = 1/2, 1 from P = 1e-4 on, halfway at P = sqrt(1/2 x 1e-4) on a log scale.
TEST(ReliabilityShare, FollowsTheLeastReliableBitsErrorProbabilityOnALogScale) {
  km::workbench::TSoftReception soft;
  soft.Sigma = 0.5;  // the share does not depend on it: |L| already weighs the noise
  soft.Frame.N = 5;
  const double halfway = 1 / std::sqrt(0.5 * 1e-4);  // 1 + e^|L| = 1 / P
  soft.Frame.Reliability = {0.0f, float(std::log(halfway - 1)), float(std::log(9999.0)), 30.0f,
                            1.0f};
  const double expected[] = {0.0, 0.5, 1.0, 1.0,
                             std::log((1 + std::exp(1.0)) / 2) / std::log(5000.0)};
  for (int p = 0; p < 5; ++p)
    EXPECT_NEAR(km::workbench::ReliabilityShare(soft, p), expected[p], 1e-6) << p;
}

TEST_F(SoftTransmissionTest, AFoundCodewordIsTheDecodedFrameAndItsChangesTheFoundErrors) {
  Encode();
  SendWithErrors(3.0, 2, 4);
  const auto medium = state.MediumFrame;
  const int distorted = state.DistortedBytes;
  for (const char* decoder : {"hard", "gmd", "chase:3", "threshold:auto", "osd:1"}) {
    std::vector<km::soft::TSoftCandidate> log;
    const km::soft::TSoftResult result =
        km::workbench::DecodeSoft(state, engine, Decoder(decoder), &log);
    ASSERT_TRUE(result.Found) << decoder;
    EXPECT_EQ(state.DecodeFrame, state.SentFrame) << decoder;
    for (int p = 0; p < 23; ++p)
      EXPECT_EQ(state.FoundErrors[std::size_t(p)],
                medium[std::size_t(p)] ^ state.SentFrame[std::size_t(p)]);
    EXPECT_EQ(state.CorrectedErrors, distorted) << decoder;
    EXPECT_EQ(state.ShownErrorLen, 23) << decoder;
    EXPECT_EQ(state.MediumFrame, medium) << decoder;
    EXPECT_TRUE(state.Soft) << decoder;
    EXPECT_FALSE(log.empty()) << decoder;
  }
}

TEST_F(SoftTransmissionTest, AFailedDecodingLeavesTheMediumAsTheDecodedFrame) {
  Encode();
  // Far more bytes in error than 2t = 8 erasures or 4 errors can reach.
  SendWithErrors(-3.0, 15, 23);
  state.FoundErrors.fill(0xAA);
  const km::soft::TSoftResult result =
      km::workbench::DecodeSoft(state, engine, Decoder("hard"), nullptr);
  if (result.Found) GTEST_SKIP() << "the frame was miscorrected to another codeword";
  EXPECT_EQ(result.Decodings, 1);
  EXPECT_EQ(state.DecodeFrame, state.MediumFrame);
  EXPECT_TRUE(std::all_of(state.FoundErrors.begin(), state.FoundErrors.end(),
                          [](std::uint8_t b) { return b == 0; }));
  EXPECT_EQ(state.ShownErrorLen, 0);
  EXPECT_EQ(state.CorrectedErrors, 0);
}

TEST_F(SoftTransmissionTest, ChaseCandidatesAreDecodedFromTheirTestVectors) {
  Encode();
  SendWithErrors(2.0, 5, 8);
  const km::soft::TSoftFrame frame = state.Soft->Frame;
  // The three least reliable bytes, ties to the earlier byte, computed here.
  std::vector<int> order(23);
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return frame.Reliability[std::size_t(a)] < frame.Reliability[std::size_t(b)];
  });
  for (const char* decoder : {"chase:3", "gmd-chase:3"}) {
    const km::soft::TSoftDecoderSpec spec = Decoder(decoder);
    std::vector<km::soft::TSoftCandidate> log;
    km::workbench::DecodeSoft(state, engine, spec, &log);
    ASSERT_FALSE(log.empty());
    std::vector<std::string> patterns;
    for (const km::soft::TSoftCandidate& candidate : log) {
      const TFrameBytes word = km::workbench::CandidateWord(frame, spec.Kind, candidate);
      const std::string pattern = candidate.Trial.substr(0, 3);
      patterns.push_back(pattern);
      for (int p = 0; p < 23; ++p) {
        const auto k = std::find(order.begin(), order.begin() + 3, p) - order.begin();
        const bool changed = k < 3 && pattern[std::size_t(k)] == '1';
        EXPECT_EQ(word[std::size_t(p)],
                  changed ? frame.Second[std::size_t(p)] : frame.Hard[std::size_t(p)])
            << decoder << ' ' << candidate.Trial << ' ' << p;
      }
      // Decoded again with its erasures, the word gives what the decoder logged.
      TFrameBytes again = word;
      const int status = engine.Decode(23, again, 8, 1, candidate.Erasures);
      EXPECT_EQ(status, candidate.Status) << decoder << ' ' << candidate.Trial;
      if (status == TMLXENGINE::kCorrected || status == TMLXENGINE::kZeroSyndrome) {
        EXPECT_EQ(again, candidate.Codeword) << decoder << ' ' << candidate.Trial;
      }
    }
    // All eight test vectors were tried unless the search stopped early.
    std::sort(patterns.begin(), patterns.end());
    patterns.erase(std::unique(patterns.begin(), patterns.end()), patterns.end());
    EXPECT_TRUE(patterns.size() == 8 || state.DecodeFrame == state.SentFrame) << decoder;
  }
  // Other decoders' words are the hard decisions.
  km::soft::TSoftCandidate gmd;
  gmd.Trial = "101";
  EXPECT_EQ(km::workbench::CandidateWord(frame, km::soft::TSoftDecoderKind::Gmd, gmd), frame.Hard);
}

}  // namespace
