// The transmission state without windows: encoding, the medium's distortions and recount,
// decoding and which windows each outcome feeds; the two text readers; the picture rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <deque>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Profiles.h"
#include "RSEngine.h"
#include "Readers.h"
#include "Transmission.h"

namespace {

using km::workbench::TTransmission;

// The span borrows the text. A temporary string as argument lasts until the end of the full
// expression, long enough for the call that reads it but not for a span kept in a variable.
std::span<const std::uint8_t> Bytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// A random source that plays back a script, so the order of the draws can be checked.
struct ScriptedRandom {
  // Needs one value for each draw, since front() on an empty deque is undefined. The values are
  // returned as they stand, so the script itself must keep them below the bound asked for.
  std::deque<std::uint32_t> values;
  // The bounds in the order asked for. The tests pass the source through std::ref, so they are
  // recorded in the test's own object and not in a copy.
  std::vector<std::uint32_t> bounds;
  std::uint32_t operator()(std::uint32_t m) {
    bounds.push_back(m);
    const std::uint32_t v = values.front();
    values.pop_front();
    return v;
  }
};

class TransmissionTest : public ::testing::Test {
 protected:
  // Three text bytes, 2t = 4 and b = 0 give the seven-byte frame that most tests here start from.
  // A failed assertion returns from this helper alone, not from the test that called it.
  void EncodeAbc() {
    std::string msg;
    ASSERT_EQ(state.Encode(engine, Bytes("abc"), 4, 0, msg), TMLXENGINE::kEncoded) << msg;
  }
  TMLXENGINE engine;
  TTransmission state;
};

TEST_F(TransmissionTest, WorkedExampleEncodesIntoTheMedium) {
  EncodeAbc();
  // The text comes first and unchanged, followed by the four check bytes.
  const std::uint8_t expected[] = {0x61, 0x62, 0x63, 0x59, 0x17, 0x3D, 0x13};
  EXPECT_EQ(state.MediumFrameLen, 7);
  EXPECT_EQ(state.MediumCheckLen, 4);
  EXPECT_EQ(state.MediumB, 0);
  EXPECT_EQ(state.InfoLen(), 3);
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(state.SentFrame[i], expected[i]) << i;
    EXPECT_EQ(state.MediumFrame[i], expected[i]) << i;
  }
  EXPECT_EQ(state.MediumFrame[7], 0);
  EXPECT_EQ(state.DistortedBytes, 0);
}

TEST_F(TransmissionTest, RefusedEncodingLeavesTheResetState) {
  EncodeAbc();
  // An edited frame beforehand gives the refused encoding something to clear: a length of 7, a
  // distorted byte and the text itself.
  state.SetMediumByte(1, 0x37);
  std::string msg;
  // 254 text bytes and 2 check bytes make 256, one more than a frame can hold. The b = 5 of the
  // refused call must not remain either, as the reset state has b = 1.
  EXPECT_NE(state.Encode(engine, Bytes(std::string(254, 'x')), 2, 5, msg), TMLXENGINE::kEncoded);
  EXPECT_EQ(state.MediumFrameLen, 2);
  EXPECT_EQ(state.MediumCheckLen, 2);
  EXPECT_EQ(state.MediumB, 1);
  EXPECT_EQ(state.DistortedBytes, 0);
  EXPECT_EQ(state.MediumFrame, TFrameBytes{});
  EXPECT_EQ(state.SentFrame, TFrameBytes{});
}

TEST_F(TransmissionTest, LongestTextFillsAFrameOf255) {
  std::string msg;
  // 253 + 2 = 255 just fits, while the same text with 4 check bytes would need 257 and is refused
  // below.
  EXPECT_EQ(state.Encode(engine, Bytes(std::string(253, 'k')), 2, 1, msg), TMLXENGINE::kEncoded);
  EXPECT_EQ(state.MediumFrameLen, 255);
  EXPECT_TRUE(state.CanSelectFrameCell(254));
  EXPECT_FALSE(state.CanSelectFrameCell(255));
  EXPECT_NE(state.Encode(engine, Bytes(std::string(253, 'k')), 4, 1, msg), TMLXENGINE::kEncoded);
}

TEST_F(TransmissionTest, RandomDistortionDrawsAllPositionsBeforeAllValues) {
  EncodeAbc();
  // Positions: r = 0 swaps entries 6 and 0, then r = 2 swaps entries 5 and 2: positions 0, 2.
  ScriptedRandom random{{0, 2, 0x10, 0xFE}, {}};
  ASSERT_TRUE(state.DistortAtRandom(2, std::ref(random)));
  // The position bounds shrink from 7 to 6 because a chosen position leaves the pool, so no byte
  // is picked twice. The value bound is 255, not 256, because a draw stands for one of the 255
  // nonzero masks.
  EXPECT_EQ(random.bounds, (std::vector<std::uint32_t>{7, 6, 255, 255}));
  EXPECT_EQ(state.DistortedPosition(0), 0);
  EXPECT_EQ(state.DistortedPosition(1), 2);
  // The mask is the draw plus one, 0x10 giving 0x11 and 0xFE giving 0xFF, so a chosen byte cannot
  // keep its value.
  EXPECT_EQ(state.MediumFrame[0], 0x61 ^ 0x11);
  EXPECT_EQ(state.MediumFrame[2], 0x63 ^ 0xFF);
  EXPECT_EQ(state.DistortedBytes, 2);
  EXPECT_EQ(state.DistortCount, 2);
}

TEST_F(TransmissionTest, DistortionOfEveryByteChangesEveryByte) {
  EncodeAbc();
  // Seven position draws, whose bounds fall from 7 to 1, then seven values at the top of their
  // range. 254 + 1 = 255 still fits a byte and is not zero.
  ScriptedRandom random{{0, 0, 0, 0, 0, 0, 0, 254, 254, 254, 254, 254, 254, 254}, {}};
  ASSERT_TRUE(state.DistortAtRandom(7, std::ref(random)));
  EXPECT_EQ(state.DistortedBytes, 7);
}

TEST_F(TransmissionTest, DistortionWiderThanTheFrameIsRefused) {
  EncodeAbc();
  const TFrameBytes before = state.MediumFrame;
  // The empty script makes a draw before the length check an error, and the empty bounds below
  // confirm that there was none.
  ScriptedRandom random;
  EXPECT_FALSE(state.DistortAtRandom(8, std::ref(random)));
  EXPECT_EQ(state.MediumFrame, before);
  EXPECT_TRUE(random.bounds.empty());
  EXPECT_EQ(state.DistortCount, 1);
}

TEST_F(TransmissionTest, EditedByteBackToItsSentValueNoLongerCounts) {
  EncodeAbc();
  state.SetMediumByte(1, 0x37);
  EXPECT_EQ(state.DistortedBytes, 1);
  // The count compares the medium with the sent frame instead of adding up edits, so restoring
  // 0x62 takes it back to 0.
  state.SetMediumByte(1, 0x62);
  EXPECT_EQ(state.DistortedBytes, 0);
}

TEST_F(TransmissionTest, DecodingCorrectsACopyAndShowsTheErrorVector) {
  EncodeAbc();
  state.SetMediumByte(1, 0x37);
  std::string msg;
  EXPECT_EQ(state.Decode(engine, msg), TMLXENGINE::kCorrected);
  EXPECT_EQ(state.MediumFrame[1], 0x37);
  EXPECT_EQ(state.DecodeFrame[1], 0x62);
  // The error vector is received XOR sent: 0x37 ^ 0x62 = 0x55.
  EXPECT_EQ(state.FoundErrors[1], 0x55);
  EXPECT_EQ(state.FoundErrorCount(), 1);
  EXPECT_EQ(state.ShownErrorLen, 7);
  // The first byte of a frame is the highest power, so position p belongs to x^(n-1-p): 7 - 1 - 1
  // = 5.
  EXPECT_EQ(state.ErrorCoefficientIndex(1), 5);
  EXPECT_FALSE(state.CanSelectErrorCell(7));

  // The second decoding must withdraw the error vector of the first, since a zero syndrome leaves
  // nothing to show.
  state.SetMediumByte(1, 0x62);
  EXPECT_EQ(state.Decode(engine, msg), TMLXENGINE::kZeroSyndrome);
  EXPECT_EQ(state.ShownErrorLen, 0);
  EXPECT_FALSE(state.CanSelectErrorCell(0));
}

TEST_F(TransmissionTest, DecodingUsesTheFramesParametersNotNewOnes) {
  EncodeAbc();
  // Damages the last check byte. Decode gets no parameters from the caller, so 2t and b have to
  // come from the state that Encode left.
  state.SetMediumByte(6, 0x00);
  std::string msg;
  EXPECT_EQ(state.Decode(engine, msg), TMLXENGINE::kCorrected) << msg;
  EXPECT_EQ(state.DecodeFrame[6], 0x13);
}

TEST_F(TransmissionTest, MarksFollowTheFrameAndSurviveEdits) {
  // The reset state's two selectable cells hold no byte to erase.
  EXPECT_TRUE(state.CanSelectFrameCell(1));
  EXPECT_FALSE(state.CanEraseFrameCell(1));
  EncodeAbc();
  EXPECT_TRUE(state.CanEraseFrameCell(0));
  EXPECT_TRUE(state.CanEraseFrameCell(6));
  EXPECT_FALSE(state.CanEraseFrameCell(7));
  state.ToggleErasure(1);
  state.ToggleErasure(5);
  // Two toggles of one position cancel out, which leaves marks at 1 and 5.
  state.ToggleErasure(3);
  state.ToggleErasure(3);
  EXPECT_EQ(state.ErasedBytes, 2);
  EXPECT_TRUE(state.IsErased(1));
  EXPECT_FALSE(state.IsErased(3));
  // Editing or distorting a marked byte keeps its mark.
  state.SetMediumByte(1, 0x00);
  ScriptedRandom random{{5, 7}, {}};  // r = 5 swaps entries 6 and 5: position 5, value 8
  ASSERT_TRUE(state.DistortAtRandom(1, std::ref(random)));
  EXPECT_TRUE(state.IsErased(1));
  EXPECT_TRUE(state.IsErased(5));
  EXPECT_EQ(state.ErasedBytes, 2);
  // Position 1 was edited and position 5 distorted with mask 8. Marks are counted apart from
  // distortions, so both counts are 2 here.
  EXPECT_EQ(state.DistortedBytes, 2);

  std::array<int, 256> positions{};
  ASSERT_EQ(state.ErasurePositions(positions), 2);
  EXPECT_EQ(positions[0], 1);
  EXPECT_EQ(positions[1], 5);
  // As the decoder's locators: x^(n-1-p), ascending.
  TPolynom locators{};
  ASSERT_EQ(state.ErasureLocators(locators), 2);
  // With n = 7, position 5 gives exponent 1 and position 1 gives exponent 5, so ascending
  // exponents reverse the order of the positions.
  EXPECT_EQ(locators[0], 1);
  EXPECT_EQ(locators[1], 5);
  // 255 ends the list. It cannot be mistaken for a locator, since the exponents in a codeword of
  // at most 255 bytes end at 254.
  EXPECT_EQ(locators[2], 255);

  // A new frame in the medium carries no marks, whether or not its encoding succeeds.
  EncodeAbc();
  EXPECT_EQ(state.ErasedBytes, 0);
  EXPECT_EQ(state.ErasureLocators(locators), 0);
  state.ToggleErasure(0);
  std::string msg;
  EXPECT_NE(state.Encode(engine, Bytes(""), 4, 0, msg), TMLXENGINE::kEncoded);
  EXPECT_EQ(state.ErasedBytes, 0);
  EXPECT_FALSE(state.IsErased(0));
}

TEST_F(TransmissionTest, RandomErasureMarksUnmarkedBytesAndLosesTheirValues) {
  EncodeAbc();
  state.ToggleErasure(6);
  // Unmarked positions 0..5. r = 0 swaps entries 5 and 0, r = 4 swaps entries 4 and 4: positions
  // 0 and 4, then their values 0x62 and 0x17 (the second is the sent byte: still erased).
  ScriptedRandom random{{0, 4, 0x62, 0x17}, {}};
  ASSERT_TRUE(state.EraseAtRandom(2, std::ref(random)));
  // The position bounds start at 6 because the marked byte is not in the pool. The value bound is
  // 256, not 255: an erased byte may receive any value, even the one that was sent.
  EXPECT_EQ(random.bounds, (std::vector<std::uint32_t>{6, 5, 256, 256}));
  EXPECT_TRUE(state.IsErased(0));
  EXPECT_TRUE(state.IsErased(4));
  EXPECT_TRUE(state.IsErased(6));
  EXPECT_EQ(state.ErasedBytes, 3);
  EXPECT_EQ(state.MediumFrame[0], 0x62);
  EXPECT_EQ(state.MediumFrame[4], 0x17);
  // Byte 0 went from 0x61 to 0x62, but byte 4 received its sent value 0x17, so it is erased
  // without being distorted.
  EXPECT_EQ(state.DistortedBytes, 1);

  // Only four bytes are left unmarked; zero or more than four are refused without a draw.
  const TFrameBytes before = state.MediumFrame;
  ScriptedRandom none;
  EXPECT_FALSE(state.EraseAtRandom(5, std::ref(none)));
  EXPECT_FALSE(state.EraseAtRandom(0, std::ref(none)));
  EXPECT_TRUE(none.bounds.empty());
  EXPECT_EQ(state.MediumFrame, before);
  EXPECT_EQ(state.ErasedBytes, 3);

  // Asking for exactly the four unmarked bytes is the largest request allowed; the position bounds
  // run from 4 down to 1.
  ScriptedRandom rest{{0, 0, 0, 0, 1, 2, 3, 4}, {}};
  ASSERT_TRUE(state.EraseAtRandom(4, std::ref(rest)));
  EXPECT_EQ(state.ErasedBytes, 7);
}

// abc with 2t = 4 and b = 0 is 61 62 63 59 17 3D 13.
TEST_F(TransmissionTest, DecodingHandsTheMarksToTheDecoderAndCountsWhatItCorrected) {
  struct Row {
    const char* name;
    std::vector<std::pair<int, std::uint8_t>> bytes;  // position, received byte
    std::vector<int> erased;
    // The expected counts are those of corrected errors and corrected erasures. The number of
    // erasures given is checked separately, against the size of erased.
    int status, errors, erasures;
  };
  // A row can be corrected while 2e + f is at most 4. The first has e = 1 and f = 2, exactly 4;
  // the second spends all 4 on erasures, and its intact byte 4 counts as corrected too.
  const Row rows[] = {
      {"two erasures and one error", {{0, 0x00}, {3, 0xFF}, {5, 0x3C}}, {0, 3}, 200, 1, 2},
      {"four erasures, one of them intact",
       {{1, 0x00}, {2, 0x00}, {6, 0x00}},
       {1, 2, 4, 6},
       200,
       0,
       4},
      {"intact erasures", {}, {2, 5}, 203, 0, 2},
      // Two errors leave no room beside one erasure (2e + f = 5 > 4).
      {"beyond the radius", {{0, 0x00}, {3, 0xFF}, {5, 0x3C}}, {0}, 204, 0, 0},
      {"more erasures than check bytes", {}, {0, 1, 2, 3, 4}, 210, 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The rows share one state, so encoding again is what clears the edits and marks of the row
    // before.
    EncodeAbc();
    std::string msg;
    // The worked error first, so that counts left from it would show.
    TTransmission earlier = state;
    // The edit and the decoding go to a copy, so the state keeps its clean frame. What the two
    // decodings share is the engine.
    earlier.SetMediumByte(1, 0x37);
    ASSERT_EQ(earlier.Decode(engine, msg), TMLXENGINE::kCorrected);
    ASSERT_EQ(earlier.CorrectedErrors, 1);

    for (const auto& [p, byte] : row.bytes)
      state.SetMediumByte(p, byte);
    for (int p : row.erased)
      state.ToggleErasure(p);
    const TFrameBytes received = state.MediumFrame;
    EXPECT_EQ(state.Decode(engine, msg), row.status) << msg;
    // This is the number of marks handed over, so it holds for refused decodings too: five in the
    // last row, where both corrected counts are 0.
    EXPECT_EQ(state.DecodedErasures, static_cast<int>(row.erased.size()));
    EXPECT_EQ(state.CorrectedErrors, row.errors);
    EXPECT_EQ(state.CorrectedErasures, row.erasures);
    EXPECT_EQ(state.MediumFrame, received);
    if (row.status == TMLXENGINE::kCorrected) {
      EXPECT_EQ(state.DecodeFrame, state.SentFrame);
      EXPECT_EQ(state.ShownErrorLen, 7);
      for (int i = 0; i < 7; ++i)
        EXPECT_EQ(state.FoundErrors[i], received[i] ^ state.SentFrame[i]) << i;
    } else {
      // A decoding that corrects nothing leaves the received bytes in DecodeFrame and shows no
      // error vector.
      EXPECT_EQ(state.ShownErrorLen, 0);
      EXPECT_TRUE(std::equal(received.begin(), received.begin() + 7, state.DecodeFrame.begin()));
    }
  }
}

TEST(DecodingOutcome, FeedsTheErasureResultsOnlyWhenErasuresWereGiven) {
  struct Row {
    int status;
    bool modified, erasureLocator, errata, errataValues, evaluator, counts;
  };
  // With erasures; an empty list gives every one of them false but the errors' evaluator, which
  // then goes with the error values.
  const Row rows[] = {
      {200, true, true, true, true, false, true},
      {201, false, false, false, false, false, false},
      {202, false, false, false, false, false, false},
      {203, false, false, false, false, false, true},
      {204, true, true, false, false, false, false},
      {205, true, true, true, false, false, false},
      {206, true, true, true, false, false, false},
      {207, true, true, true, true, false, false},
      {208, false, false, false, false, false, false},
      {209, false, false, false, false, false, false},
      {210, false, false, false, false, false, false},
  };
  // Each status is asked with two erasures and with none, because the same status feeds different
  // results in the two cases.
  for (const Row& r : rows) {
    SCOPED_TRACE(r.status);
    EXPECT_EQ(km::workbench::FeedsModifiedSyndrome(r.status, 2), r.modified);
    EXPECT_EQ(km::workbench::FeedsErasureLocator(r.status, 2), r.erasureLocator);
    EXPECT_EQ(km::workbench::FeedsErrataLocator(r.status, 2), r.errata);
    EXPECT_EQ(km::workbench::FeedsErrataValues(r.status, 2), r.errataValues);
    EXPECT_EQ(km::workbench::FeedsErrorEvaluator(r.status, 2), r.evaluator);
    EXPECT_EQ(km::workbench::ReportsCorrectedCounts(r.status, 2), r.counts);
    EXPECT_FALSE(km::workbench::FeedsModifiedSyndrome(r.status, 0));
    EXPECT_FALSE(km::workbench::FeedsErasureLocator(r.status, 0));
    EXPECT_FALSE(km::workbench::FeedsErrataLocator(r.status, 0));
    EXPECT_FALSE(km::workbench::FeedsErrataValues(r.status, 0));
    EXPECT_FALSE(km::workbench::ReportsCorrectedCounts(r.status, 0));
    EXPECT_EQ(km::workbench::FeedsErrorEvaluator(r.status, 0),
              km::workbench::FeedsErrorValues(r.status));
  }
}

struct Outcome {
  int status;
  bool text, syndrome, locators, values, polynom;
};

TEST(DecodingOutcome, FeedsTheWindowsWhoseResultsExist) {
  // The results build on one another: in each row the error polynomial implies the values, the
  // values imply the locators and the locators imply the syndrome. Status 204 stops after the
  // syndrome, 205 and 206 after the locators, 207 after the values.
  const Outcome table[] = {
      {200, true, true, true, true, true},      {201, false, false, false, false, false},
      {202, false, false, false, false, false}, {203, true, true, false, false, false},
      {204, true, true, false, false, false},   {205, true, true, true, false, false},
      {206, true, true, true, false, false},    {207, true, true, true, true, false},
  };
  for (const Outcome& o : table) {
    SCOPED_TRACE(o.status);
    EXPECT_EQ(km::workbench::HasRestoredText(o.status), o.text);
    EXPECT_EQ(km::workbench::FeedsSyndrome(o.status), o.syndrome);
    EXPECT_EQ(km::workbench::FeedsLocators(o.status), o.locators);
    EXPECT_EQ(km::workbench::FeedsErrorValues(o.status), o.values);
    EXPECT_EQ(km::workbench::FeedsErrorPolynom(o.status), o.polynom);
  }
}

TEST(PictureRule, NeedsBothTheHourAndTheMinute) {
  struct Row {
    int t, w, hour, minute;
    bool shown;
  };
  // In the shown rows t is the hour plus one, and w reaches at most twice the minute plus 3: at
  // 14:30, 63 passes and 64 fails. At minute 0 the values 1, 2 and 3 pass and 4 fails. The rows
  // with t = 14 at hour 14 and t = 2 at hour 0 fail on the hour alone.
  const Row rows[] = {
      {15, 62, 14, 30, true},  {15, 63, 14, 30, true},  {15, 64, 14, 30, false},
      {14, 62, 14, 30, false}, {1, 12, 0, 5, true},     {1, 13, 0, 5, true},
      {1, 1, 0, 0, true},      {1, 2, 0, 0, true},      {1, 3, 0, 0, true},
      {1, 4, 0, 0, false},     {24, 120, 23, 59, true}, {2, 12, 0, 5, false},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(km::workbench::RevealsMakerLogo(r.t, r.w, r.hour, r.minute), r.shown)
        << "t=" << r.t << " w=" << r.w << " at " << r.hour << ":" << r.minute;
  }
}

TEST(HexByteReader, TakesOneOrTwoDigitsAndNothingElse) {
  struct Row {
    const char* text;
    bool valid;
    int value;
  };
  const Row rows[] = {{"35", true, 0x35}, {"a5", true, 0xA5}, {"FF", true, 255}, {"7", true, 7},
                      {"", false, 0},     {"3 ", false, 0},   {" 5", false, 0},  {"G5", false, 0},
                      {"100", false, 0},  {"  ", false, 0}};
  for (const Row& r : rows) {
    std::uint8_t value = 0;
    EXPECT_EQ(km::workbench::ReadHexByte(r.text, value), r.valid) << '"' << r.text << '"';
    // The value is compared just for accepted texts, so the test sets no rule for what a refused
    // text leaves in it.
    if (r.valid) {
      EXPECT_EQ(value, r.value) << '"' << r.text << '"';
    }
  }
}

// Blocks of the codes layer in the medium, checked by the definition of the code: every codeword
// of the block, gathered by hand from its interleaved positions, vanishes at the generator's
// roots, computed here by shifts and additions in GF(2^8)/0x11D.
std::uint8_t Multiply11D(std::uint8_t a, std::uint8_t b) {
  // shifted is reduced after each doubling and so stays below 0x100: 0x80 doubled is 0x100, which
  // becomes 0x1D.
  unsigned product = 0;
  unsigned shifted = a;
  for (int bit = 0; bit < 8; ++bit) {
    if ((b >> bit) & 1) product ^= shifted;
    shifted <<= 1;
    if (shifted & 0x100) shifted ^= 0x11D;
  }
  return static_cast<std::uint8_t>(product);
}

std::uint8_t EvaluateAtAlphaPower(const std::vector<std::uint8_t>& word, int e) {
  std::uint8_t x = 1;
  for (int i = 0; i < e; ++i)
    x = Multiply11D(x, 2);
  // Horner's rule with the first byte as the highest power. For e = 0, x is 1 and the value is the
  // XOR of the bytes: 61 62 63 59 17 3D 13 gives 0, as a codeword with root alpha^0 must.
  std::uint8_t value = 0;
  for (const std::uint8_t byte : word)
    value = Multiply11D(value, x) ^ byte;
  return value;
}

TEST_F(TransmissionTest, InterleavedBlockHoldsTheTextAndACodewordInEveryColumn) {
  // Two codewords of 7 bytes with 3 of text each make 14 bytes and room for 6 of text. The five
  // letters are padded with a zero, hence the explicit length 6 in the comparison below.
  const km::codes::TCodeParameters code{.FirstRoot = 1, .N = 7, .K = 3, .Interleave = 2};
  std::string msg;
  ASSERT_EQ(state.EncodeCode(engine, code, Bytes("abcde"), msg), TMLXENGINE::kEncoded);
  EXPECT_EQ(state.MediumFrameLen, 14);
  EXPECT_EQ(state.InfoLen(), 6);
  EXPECT_EQ(state.CodewordCount(), 2);
  EXPECT_EQ(std::string(state.MediumFrame.begin(), state.MediumFrame.begin() + 6),
            std::string("abcde\0", 6));
  for (int c = 0; c < 2; ++c) {
    std::vector<std::uint8_t> word;
    // Codeword c takes every second byte from c on, so the first holds a, c, e and the second b, d
    // and the padding zero.
    for (int p = c; p < 14; p += 2)
      word.push_back(state.MediumFrame[p]);
    // N - K = 4 check bytes mean four consecutive roots, starting at FirstRoot = 1.
    for (int j = 1; j <= 4; ++j)
      EXPECT_EQ(EvaluateAtAlphaPower(word, j), 0) << "codeword " << c << " root " << j;
    const km::workbench::TCodewordView view = state.Codeword(c);
    EXPECT_EQ(view.FrameLen, 7);
    EXPECT_TRUE(std::equal(word.begin(), word.end(), view.Bytes.begin()));
  }

  // Two errors in codeword 1 and one in codeword 2: 2t = 4 corrects both.
  for (const int p : {0, 4, 5})
    state.SetMediumByte(p, state.MediumFrame[p] ^ 0x5A);
  EXPECT_EQ(state.Decode(engine, msg), TMLXENGINE::kCorrected);
  EXPECT_EQ(state.DecodeFrame, state.SentFrame);
  EXPECT_EQ(state.FoundErrorCount(), 3);
  EXPECT_EQ(state.CorrectedErrors, 3);
  EXPECT_EQ(state.ShownErrorLen, 14);
  // Decoding codeword 1 by itself leaves its own count in the engine: 1, from position 5, and not
  // the 3 of the whole block.
  EXPECT_EQ(state.DecodeCodeword(engine, 1), TMLXENGINE::kCorrected);
  EXPECT_EQ(engine.GetCorrectedErrorCount(), 1);
}

// Blocks longer than one engine frame: every codeword of CCSDS at depth 5 and of G.709 at depth
// 16 damaged in t of its bytes (the last one in t - 1 and two erasures) comes back whole.
TEST_F(TransmissionTest, InterleavedBlocksLongerThanAFrameAreCorrected) {
  const std::pair<std::string_view, int> cases[] = {{"ccsds-223", 5}, {"g709", 16}};
  for (const auto& [name, depth] : cases) {
    SCOPED_TRACE(name);
    km::codes::TCodeParameters code = km::codes::FindProfile(name)->Code;
    code.Interleave = depth;
    std::string msg;
    ASSERT_EQ(state.EncodeCode(engine, code, Bytes("a block of many codewords"), msg),
              TMLXENGINE::kEncoded);
    ASSERT_EQ(state.MediumFrameLen, 255 * depth);
    EXPECT_EQ(std::string(state.MediumFrame.begin(), state.MediumFrame.begin() + 25),
              "a block of many codewords");
    const int t = code.SentCheckLen() / 2;
    // The last codeword gets one error less to make room for its erasures: 2(t - 1) + 2 = 2t, the
    // limit of the code.
    for (int c = 0; c < depth; ++c)
      for (int e = 0; e < t - (c == depth - 1 ? 1 : 0); ++e) {
        // Row e * 13 + c of codeword c. Steps of 13 keep the rows of one codeword distinct, and e
        // + 1 is a nonzero mask, so each pass damages a new byte.
        const int p = (e * 13 + c) * depth + c;
        state.SetMediumByte(p, state.MediumFrame[p] ^ static_cast<std::uint8_t>(e + 1));
      }
    // Checked before the erasures are made, as the bytes written there may count as distorted too.
    // For G.709 with t = 8 this is 8 * 16 - 1 = 127.
    EXPECT_EQ(state.DistortedBytes, t * depth - 1);
    // The last two rows lie beyond the rows damaged above, so no byte is both an error and an
    // erasure.
    for (const int row : {253, 254}) {
      state.ToggleErasure(row * depth + depth - 1);
      state.SetMediumByte(row * depth + depth - 1, 0x5A);
    }
    EXPECT_EQ(state.Decode(engine, msg), TMLXENGINE::kCorrected) << msg;
    EXPECT_EQ(state.DecodeFrame, state.SentFrame);
    EXPECT_EQ(state.CorrectedErrors, t * depth - 1);
    EXPECT_EQ(state.CorrectedErasures, 2);
  }
}

// G.709's codewords are checked by their definition: roots alpha^0..alpha^15 over 0x11D. The
// random distortion and erasure reach over the whole block.
TEST_F(TransmissionTest, G709BlockOfSixteenCodewords) {
  km::codes::TCodeParameters code = km::codes::FindProfile("g709")->Code;
  code.Interleave = 16;
  std::string msg;
  ASSERT_EQ(state.EncodeCode(engine, code, Bytes("optical transport"), msg), TMLXENGINE::kEncoded);
  for (int c = 0; c < 16; ++c) {
    std::vector<std::uint8_t> word;
    for (int p = c; p < 16 * 255; p += 16)
      word.push_back(state.MediumFrame[p]);
    for (int j = 0; j < 16; ++j)
      EXPECT_EQ(EvaluateAtAlphaPower(word, j), 0) << "codeword " << c << " root " << j;
  }
  std::mt19937 rng(7);
  const auto random = [&rng](std::uint32_t m) {
    // The distribution includes both of its ends, so m - 1 gives the range 0 to m - 1 that the
    // scripted draws follow as well.
    return std::uniform_int_distribution<std::uint32_t>(0, m - 1)(rng);
  };
  ASSERT_TRUE(state.DistortAtRandom(1000, random));
  EXPECT_EQ(state.DistortedBytes, 1000);
  // Chosen positions are swapped to the end of the pool, so its last 1000 entries are the
  // distorted ones. A position of 255 or more shows that the draw went past the length of a single
  // codeword.
  EXPECT_GE(*std::max_element(state.PositionPool.begin() + 16 * 255 - 1000,
                              state.PositionPool.begin() + 16 * 255),
            255);
  // Distortion leaves no marks, so all 4080 bytes are still open to erasure. The last request,
  // 4081 bytes, is one more than the block has.
  ASSERT_TRUE(state.EraseAtRandom(3000, random));
  EXPECT_EQ(state.ErasedBytes, 3000);
  EXPECT_FALSE(state.DistortAtRandom(16 * 255 + 1, random));
}

TEST_F(TransmissionTest, PuncturedCheckBytesComeBackAsErasuresOfTheCodeword) {
  const km::codes::TCodeParameters code = km::codes::FindProfile("wimax-32")->Code;
  ASSERT_GT(code.Punctured, 0);
  std::string msg;
  ASSERT_EQ(state.EncodeCode(engine, code, Bytes("punctured"), msg), TMLXENGINE::kEncoded);
  EXPECT_EQ(state.MediumFrameLen, code.N);
  state.ToggleErasure(3);
  const km::workbench::TCodewordView view = state.Codeword(0);
  EXPECT_EQ(view.FrameLen, code.N + code.Punctured);
  EXPECT_EQ(view.CheckLen, 16);
  // The marked byte comes first, followed by the unsent check bytes at positions N and up, which
  // the medium does not contain.
  ASSERT_EQ(view.ErasureCount, 1 + code.Punctured);
  EXPECT_EQ(view.Erasures[0], 3);
  for (int e = 1; e < view.ErasureCount; ++e)
    EXPECT_EQ(view.Erasures[e], code.N + e - 1);
  TPolynom locators;
  view.Locators(locators);
  EXPECT_EQ(locators[0], 0);  // the last unsent byte is x^0
  EXPECT_EQ(locators[view.ErasureCount - 1], view.FrameLen - 1 - 3);
  EXPECT_EQ(locators[view.ErasureCount], 255);

  state.SetMediumByte(3, 0);
  // One error beside the marked byte and the unsent ones: decoding needs 2 + 1 + Punctured to stay
  // within the 16 check bytes.
  state.SetMediumByte(10, state.MediumFrame[10] ^ 1);
  EXPECT_EQ(state.Decode(engine, msg), TMLXENGINE::kCorrected);
  EXPECT_EQ(state.DecodeFrame, state.SentFrame);
}

TEST_F(TransmissionTest, FrameFromOutsideIsSentAndReceivedAtOnce) {
  EncodeAbc();
  const km::codes::TCodeParameters code{.FirstRoot = 0, .N = 7, .K = 3};
  const std::uint8_t bytes[] = {0x61, 0x00, 0x63, 0x59, 0x17, 0x3D, 0x13};
  const int erasures[] = {1, 6};
  // The given bytes become both the sent and the received frame, so nothing counts as distorted
  // although byte 1 is not the 0x62 of the codeword. Decoding can still restore it from the mark.
  state.TakeFrame(code, bytes, erasures);
  EXPECT_EQ(state.MediumFrameLen, 7);
  EXPECT_EQ(state.DistortedBytes, 0);
  EXPECT_EQ(state.ErasedBytes, 2);
  EXPECT_TRUE(state.IsErased(1) && state.IsErased(6) && !state.IsErased(0));
  std::string msg;
  EXPECT_EQ(state.Decode(engine, msg), TMLXENGINE::kCorrected);
  EXPECT_EQ(state.DecodeFrame[1], 0x62);

  // A frame pasted over it keeps the sent frame and takes exactly the marks given.
  const std::uint8_t pasted[] = {0x61, 0x62, 0x63, 0x59, 0x17, 0x3D, 0x14};
  const int mark[] = {4};
  state.SetMedium(pasted, mark);
  // Compared with the frame taken above, not with the codeword: byte 1 is 0x62 against 0x00 and
  // byte 6 is 0x14 against 0x13.
  EXPECT_EQ(state.DistortedBytes, 2);
  EXPECT_EQ(state.ErasedBytes, 1);
  EXPECT_TRUE(state.IsErased(4) && !state.IsErased(1));
}

}  // namespace
