// A file's frames decoded in a row: codewords of several fields and root steps made by the
// textbook encoder, distorted at known places, each with the status, message and counts the list
// shows.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "CodecEngine.h"
#include "EngineMessages.h"
#include "FrameBatch.h"
#include "TextbookCodes.h"

namespace {

using km::codes::TTextFrame;
using km::workbench::DecodeFrames;
using km::workbench::TFrameOutcome;
using Bytes = std::vector<std::uint8_t>;

Bytes RandomCodeword(const textbook::Code& code, std::mt19937& rng) {
  Bytes info(code.N - code.CheckLen);
  for (auto& byte : info)
    byte = static_cast<std::uint8_t>(rng());
  return textbook::Codeword(code, info);
}

// Adds a nonzero value at each position.
Bytes Distorted(Bytes frame, const std::vector<int>& positions, std::mt19937& rng) {
  for (const int p : positions)
    frame[p] ^= static_cast<std::uint8_t>(rng() % 255 + 1);
  return frame;
}

std::string Range(std::string_view prefix, int bound) {
  std::string text;
  km::messages::SetRangeMessage(text, prefix, bound);
  return text;
}

struct Expected {
  int Status;
  std::string Message;
  int Errors;
  int Erasures;
};

void ExpectOutcomes(const std::vector<TFrameOutcome>& got, const std::vector<Expected>& expected) {
  ASSERT_EQ(got.size(), expected.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    SCOPED_TRACE("frame " + std::to_string(i));
    EXPECT_EQ(got[i].Status, expected[i].Status);
    EXPECT_EQ(got[i].Message, expected[i].Message);
    EXPECT_EQ(got[i].Errors, expected[i].Errors);
    EXPECT_EQ(got[i].Erasures, expected[i].Erasures);
  }
}

class FrameBatchCodes : public ::testing::TestWithParam<textbook::Code> {};

TEST_P(FrameBatchCodes, EachFrameGetsItsOwnStatusAndCounts) {
  const textbook::Code code = GetParam();
  const int t = code.CheckLen / 2;
  std::mt19937 rng(code.Polynomial + code.Step);
  const Bytes clean = RandomCodeword(code, rng);
  std::vector<int> errors;
  for (int i = 0; i < t; ++i)
    errors.push_back(i * (code.N / t));          // spread over the information and the check bytes
  const std::vector<int> erased{1, code.N - 3};  // with two errors: 2 * 2 + 2 <= 2t
  Bytes zeroedErasures = Distorted(clean, {2, code.N / 2}, rng);
  for (const int p : erased)
    zeroedErasures[p] = 0;
  Bytes shorter = clean;
  shorter.pop_back();

  const std::vector<TTextFrame> frames{
      {clean, {}},
      {Distorted(clean, errors, rng), {}},
      {zeroedErasures, erased},
      {textbook::WithoutALocator(clean, code), {}},
      {shorter, {}},
      {clean, {0, code.N}},
      {clean, {3, 5, 3}},
      {clean, {}},
  };
  namespace msg = km::messages;
  ExpectOutcomes(DecodeFrames(textbook::Description(code), frames),
                 {
                     {203, std::string(msg::kDecodeZeroSyndrome), 0, 0},
                     {200, std::string(msg::kDecodeOk), t, 0},
                     {200, std::string(msg::kDecodeOk), 2, 2},
                     {204, std::string(msg::kDecodeNoLocator), 0, 0},
                     {202, std::string(km::workbench::kFrameLengthWrong), 0, 0},
                     {208, Range(msg::kDecodeErasureRange, code.N - 1), 0, 0},
                     {209, std::string(msg::kDecodeErasureRepeated), 0, 0},
                     {203, std::string(msg::kDecodeZeroSyndrome), 0, 0},
                 });
  EXPECT_EQ(frames[0].Bytes, clean) << "the list keeps the frames as received";
}

INSTANTIATE_TEST_SUITE_P(Fields, FrameBatchCodes,
                         ::testing::Values(textbook::Code{0x11D, 1, 1, 32, 255},
                                           textbook::Code{0x187, 11, 112, 32, 255},
                                           textbook::Code{0x12B, 7, 3, 10, 40},
                                           textbook::Code{0x1F5, 254, 0, 6, 20}));

// Two codewords sent byte by byte in turn: each corrects its own t, and a block is only as good
// as its worst codeword.
TEST(FrameBatch, InterleavedBlocksCountEveryCodeword) {
  const textbook::Code code{0x12B, 7, 3, 10, 40};
  std::mt19937 rng(5);
  const Bytes first = RandomCodeword(code, rng);
  const Bytes second = RandomCodeword(code, rng);
  Bytes block(2 * code.N);
  for (int i = 0; i < code.N; ++i) {
    block[2 * i] = first[i];
    block[2 * i + 1] = second[i];
  }
  // Codeword 0 holds the even block bytes, codeword 1 the odd ones.
  const Bytes fiveAndFive = Distorted(block, {0, 8, 20, 44, 78, 1, 3, 5, 7, 79}, rng);
  const Bytes fiveAndSix = Distorted(block, {0, 8, 20, 44, 78, 1, 3, 5, 7, 9, 79}, rng);
  Bytes secondWithoutALocator = block;
  const Bytes locatorless = textbook::WithoutALocator(second, code);
  for (int i = 0; i < code.N; ++i)
    secondWithoutALocator[2 * i + 1] = locatorless[i];

  const std::vector<TTextFrame> frames{
      {fiveAndFive, {}}, {Distorted(block, {2, 4}, rng), {6, 11, 13}}, {secondWithoutALocator, {}}};
  const auto outcomes = DecodeFrames(textbook::Description(code, 2), frames);
  ASSERT_EQ(outcomes.size(), 3u);
  EXPECT_EQ(outcomes[0].Status, 200);
  EXPECT_EQ(outcomes[0].Errors, 10);
  EXPECT_EQ(outcomes[1].Status, 200);
  EXPECT_EQ(outcomes[1].Errors, 2);
  EXPECT_EQ(outcomes[1].Erasures, 3);
  EXPECT_EQ(outcomes[2].Status, 204);
  EXPECT_EQ(outcomes[2].Errors, 0);
  EXPECT_EQ(outcomes[2].Message, std::string(km::messages::kDecodeNoLocator));

  // Six errors in a codeword of t = 5 can decode to another codeword or fail; never to this one.
  const auto beyond =
      DecodeFrames(textbook::Description(code, 2), std::vector<TTextFrame>{{fiveAndSix, {}}});
  EXPECT_TRUE(beyond[0].Status != 200 || beyond[0].Errors != 11);
}

}  // namespace
