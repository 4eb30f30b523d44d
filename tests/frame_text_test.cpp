// Frames as hex lines and raw bytes: which lines read, which are refused with which column, and
// that a written line reads back as the same frame.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "FrameText.h"
#include "HexTriples.h"
#include "VectorKernels.h"

namespace km::codes {
namespace {

// An ExpectedLength of -1 accepts any number of bytes, even none; otherwise the count must match
// exactly.
struct TGoodLine {
  const char* Line;
  int ExpectedLength;
  std::vector<std::uint8_t> Bytes;
  std::vector<int> Erasures;
};

class GoodFrameLine : public testing::TestWithParam<TGoodLine> {};

TEST_P(GoodFrameLine, ReadsTheBytesAndErasures) {
  const TGoodLine& c = GetParam();
  TTextError error;
  const auto frame = ParseFrameLine(c.Line, c.ExpectedLength, true, error);
  ASSERT_TRUE(frame) << c.Line << ": " << error.English;
  EXPECT_EQ(frame->Bytes, c.Bytes);
  EXPECT_EQ(frame->Erasures, c.Erasures);
}

// Blanks, tabs, commas and a trailing carriage return all separate bytes, and digits may also run
// together, with one 0x in front of the whole run. Erased positions count from 0 and keep the
// order in which they were written, so 3,0,1 is not sorted.
INSTANTIATE_TEST_SUITE_P(
    Lines, GoodFrameLine,
    testing::Values(TGoodLine{"0A 1B 2c", 3, {0x0A, 0x1B, 0x2C}, {}},
                    TGoodLine{"0a1b2C", 3, {0x0A, 0x1B, 0x2C}, {}},
                    TGoodLine{"0x0a,0X1b, 0x2c", 3, {0x0A, 0x1B, 0x2C}, {}},
                    TGoodLine{"  ff\t00 , 7e\r", -1, {0xFF, 0x00, 0x7E}, {}},
                    TGoodLine{"0x0a1b 2c", 3, {0x0A, 0x1B, 0x2C}, {}},
                    TGoodLine{"00 11 22 33 | 3,0 1", 4, {0x00, 0x11, 0x22, 0x33}, {3, 0, 1}},
                    TGoodLine{"0011|1", 2, {0x00, 0x11}, {1}}, TGoodLine{"", -1, {}, {}}));

// Column counts from 1 and points at the offending character or at the start of the offending
// group. It is 0 when the fault belongs to the whole line, as with a wrong number of bytes.
struct TBadLine {
  const char* Line;
  int ExpectedLength;
  bool AllowErasures;
  int Column;
  const char* English;
};

class BadFrameLine : public testing::TestWithParam<TBadLine> {};

TEST_P(BadFrameLine, NamesTheColumnAndTheFault) {
  const TBadLine& c = GetParam();
  TTextError error;
  EXPECT_FALSE(ParseFrameLine(c.Line, c.ExpectedLength, c.AllowErasures, error)) << c.Line;
  EXPECT_EQ(error.Column, c.Column) << c.Line;
  EXPECT_EQ(error.English, c.English) << c.Line;
  // Only the English text is compared word for word; the other message merely has to be filled in.
  EXPECT_FALSE(error.Message.empty());
}

// A control character is shown as '?', while a letter of several bytes is quoted whole. A repeated
// position is blamed on its second appearance: in "1,0,1" that is column 16, not 12. The position
// 99999999999 does not fit 32 bits and must still be refused as out of range, with its digits
// quoted as typed, instead of wrapping to a small number.
INSTANTIATE_TEST_SUITE_P(
    Lines, BadFrameLine,
    testing::Values(
        TBadLine{"0A 1B", 3, true, 0, "2 bytes, expected 3"},
        TBadLine{"0A 1B 2C 3D", 3, true, 0, "4 bytes, expected 3"},
        TBadLine{"", 3, true, 0, "0 bytes, expected 3"},
        TBadLine{"0A 1G 2C", 3, true, 5, "unexpected character 'G'"},
        TBadLine{"0A;1B", -1, true, 3, "unexpected character ';'"},
        TBadLine{"0A \x01", -1, true, 4, "unexpected character '?'"},
        TBadLine{"жж 0A", -1, true, 1, "unexpected character 'ж'"},
        TBadLine{"0A 1B2", -1, true, 4, "an odd number of hex digits in a row: 1B2"},
        TBadLine{"A", -1, true, 1, "an odd number of hex digits in a row: A"},
        TBadLine{"0A 0x", -1, true, 4, "0x without digits"},
        TBadLine{"0A 0x ,1B", -1, true, 4, "0x without digits"},
        TBadLine{"0xzz", -1, true, 3, "unexpected character 'z'"},
        TBadLine{"0A 1B | 2", 2, true, 9, "erased position 2 outside 0..1"},
        TBadLine{"0A 1B | 99999999999", 2, true, 9, "erased position 99999999999 outside 0..1"},
        TBadLine{"0A 1B 2C | 1,0,1", 3, true, 16, "erased position 1 given twice"},
        TBadLine{"0A 1B 2C |", 3, true, 10, "no erased positions after the bar"},
        TBadLine{"0A 1B 2C | , ", 3, true, 10, "no erased positions after the bar"},
        TBadLine{"0A 1B 2C | 1,-2", 3, true, 14,
                 "an erased position must be a whole number, not '-2'"},
        TBadLine{"0A 1B 2C | 1|2", 3, true, 12,
                 "an erased position must be a whole number, not '1|2'"},
        TBadLine{"0A 1B 2C | 1", 3, false, 10, "erasures are not allowed here"},
        // The bytes are read before the erasures: a fault in both is named where the bytes are.
        TBadLine{"0A 1B | 7", 3, true, 0, "2 bytes, expected 3"}));

TEST(FrameLineFormat, WritesUpperCaseHexWithOneBlank) {
  const std::vector<std::uint8_t> bytes = {0x00, 0x0F, 0xA5, 0xFF};
  // Without erasures no bar is written, since the reader refuses a bar with nothing after it.
  EXPECT_EQ(FormatFrameLine(bytes), "00 0F A5 FF");
  const std::vector<int> erasures = {3, 0, 2};
  EXPECT_EQ(FormatFrameLine(bytes, erasures), "00 0F A5 FF | 3,0,2");
  EXPECT_EQ(FormatFrameLine({}), "");
}

// The values run down from 255 to 0, so each appears once and none depends on a neighbour being
// equal. The erasures include the first and last positions of the 256, out of order, to show that
// writing and reading both keep the sequence.
TEST(FrameLineFormat, EveryByteValueReadsBackAfterWriting) {
  std::vector<std::uint8_t> bytes(256);
  for (int i = 0; i < 256; ++i)
    bytes[i] = static_cast<std::uint8_t>(255 - i);
  const std::vector<int> erasures = {255, 0, 17};
  TTextError error;
  const auto frame = ParseFrameLine(FormatFrameLine(bytes, erasures), 256, true, error);
  ASSERT_TRUE(frame) << error.English;
  EXPECT_EQ(frame->Bytes, bytes);
  EXPECT_EQ(frame->Erasures, erasures);
}

// The second line has no bar, so erasure 1 from the first would survive unless the parser clears
// the frame; the bytes must likewise be replaced and not appended.
TEST(FrameLineFormat, ReusedFrameForgetsThePreviousLine) {
  TTextFrame frame;
  TTextError error;
  ASSERT_TRUE(ParseFrameLineInto("01 02 03 | 1", 3, true, frame, error));
  ASSERT_TRUE(ParseFrameLineInto("04 05 06", 3, true, frame, error));
  EXPECT_EQ(frame.Bytes, (std::vector<std::uint8_t>{4, 5, 6}));
  EXPECT_TRUE(frame.Erasures.empty());
}

// Every length around the vector path's 21-byte steps, every byte value, and nothing written past
// the end.
TEST(FrameLineFormat, VectorDigitsMatchThePortableOnes) {
  // Calling the AVX-512 routine on a processor without those instructions would end the whole test
  // program, so the check has to come first.
  if (!km::kernels::Supports(km::kernels::KernelPath::kAvx512)) GTEST_SKIP() << "no AVX-512";
  std::vector<std::uint8_t> bytes(300);
  // 113 is odd, so any 256 consecutive indices give all 256 byte values, and 300 bytes cover them.
  for (std::size_t i = 0; i < bytes.size(); ++i)
    bytes[i] = static_cast<std::uint8_t>(i * 113 + 7);
  // Each byte becomes three characters, so a step of 21 bytes writes 63. The lengths 20, 21 and 22
  // fall on either side of one step, 42 and 43 at and after two, and 0 must write nothing.
  for (std::size_t count : {0, 1, 20, 21, 22, 42, 43, 63, 64, 255, 256, 300}) {
    std::string portable(3 * count + 8, '~');
    std::string vector = portable;
    WriteHexTriples(bytes.data(), count, portable.data());
    WriteHexTriplesAvx512(bytes.data(), count, vector.data());
    EXPECT_EQ(vector, portable) << count;
    // The eight marks after the text are compared with a literal, because two routines that
    // overran in the same way would still agree with each other.
    EXPECT_EQ(vector.substr(3 * count), std::string(8, '~')) << count;
  }
}

TEST(BinaryFrames, SplitsWholeFramesInOrder) {
  const std::vector<std::uint8_t> data = {1, 2, 3, 4, 5, 6};
  TTextError error;
  const auto frames = SplitBinaryFrames(data, 3, error);
  ASSERT_TRUE(frames);
  EXPECT_EQ(*frames, (std::vector<std::vector<std::uint8_t>>{{1, 2, 3}, {4, 5, 6}}));
  // No data is a valid file of no frames: the result is an empty list, not a failure.
  const auto none = SplitBinaryFrames({}, 3, error);
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->empty());
}

// Seven bytes make two whole frames of 3 and one byte over, so the message counts from 1 and names
// frame 3. The column stays 0 because raw bytes have no text position. The whole input is refused,
// and the two complete frames are not returned.
TEST(BinaryFrames, RefusesAPartialLastFrameNamingIt) {
  const std::vector<std::uint8_t> data = {1, 2, 3, 4, 5, 6, 7};
  TTextError error;
  EXPECT_FALSE(SplitBinaryFrames(data, 3, error));
  EXPECT_EQ(error.Column, 0);
  EXPECT_EQ(error.English, "the last frame, 3, is partial: 1 bytes");
}

}  // namespace
}  // namespace km::codes
