// Blocks of every profile and of codes over other fields against the textbook's blocks, the
// standards' published vectors, and decoding: t errors in every codeword, errors with erasures,
// one codeword beyond its capacity, the refused erasure lists, and an engine shared by codecs of
// different fields.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "BlockCodec.h"
#include "CodecEngine.h"
#include "DecodeTrace.h"
#include "Profiles.h"
#include "TextbookCodes.h"

namespace {

using km::codes::TBlockCodec;
using km::codes::TBlockResult;
using km::codes::TCodeParameters;
using Bytes = std::vector<std::uint8_t>;

// One row of the table behind the BlockCodec tests. The name ends up in the name of every
// generated test, so it must be unique in the table.
struct CodeCase {
  std::string name;
  TCodeParameters code;
};

// gtest finds this overload by argument-dependent lookup and prints the name in failure messages
// in place of a dump of the struct's bytes.
void PrintTo(const CodeCase& c, std::ostream* out) {
  *out << c.name;
}

// Every profile at every depth its standard allows, and codes that use what no profile does.
std::vector<CodeCase> Codes() {
  std::vector<CodeCase> cases;
  for (const km::codes::TProfile& profile : km::codes::Profiles()) {
    for (const int depth : profile.Depths) {
      // A copy, so that each depth starts from the profile's own parameters and changes only the
      // interleaving.
      TCodeParameters code = profile.Code;
      code.Interleave = depth;
      std::string name(profile.Name);
      // gtest takes only letters, digits and underscores in the name of a parameterized test, and
      // profile names such as "qr-1m" hold hyphens.
      std::replace(name.begin(), name.end(), '-', '_');
      cases.push_back({name + "_I" + std::to_string(depth), code});
    }
  }
  // The values stand in the order polynomial, root step, first root, N, K, punctured, dual basis,
  // depth. Here 40 - 30 = 10 sent check bytes and 2 punctured ones make a mother codeword of 42
  // bytes with 12 check bytes, and the block is 3 * 40 = 120 bytes.
  cases.push_back({"x12B_s7_b3_dual_punctured_I3", {0x12B, 7, 3, 40, 30, 2, true, 3}});
  cases.push_back({"x11D_dual_punctured_I2", {0x11D, 1, 0, 30, 20, 4, true, 2}});
  // The extremes together: the largest root step and first root, the full codeword length of 255
  // and the greatest depth, for a block of 16 * 255 = 4080 bytes.
  cases.push_back({"x1F5_s254_b254_I16", {0x1F5, 254, 254, 255, 251, 0, false, 16}});
  // One check byte gives t = 0: the code can restore one erasure but correct no error, so the
  // tests below must also hold when they distort nothing.
  cases.push_back({"x187_s11_b0_one_check", {0x187, 11, 0, 9, 8, 0, false, 1}});
  return cases;
}

// Draws one value per byte, so the contents depend on the generator's state and every call moves
// it on for the draws that follow.
Bytes RandomBytes(std::mt19937& rng, int count) {
  Bytes bytes(count);
  for (std::uint8_t& byte : bytes)
    byte = static_cast<std::uint8_t>(rng() & 0xFF);
  return bytes;
}

// Both ends are included, so Uniform(rng, 1, 255) never gives 0.
int Uniform(std::mt19937& rng, int lo, int hi) {
  return std::uniform_int_distribution<int>(lo, hi)(rng);
}

// `count` distinct positions of codeword c, as block positions.
std::vector<int> Positions(std::mt19937& rng, const TCodeParameters& code, int c, int count) {
  // Lists all N positions of the codeword, shuffles them and keeps the first `count`, which makes
  // them distinct without a search for repeats. `count` must not exceed N, or resize would pad the
  // list with position 0. At depth 3, codeword 1 holds positions 1, 4, 7 and so on.
  std::vector<int> bytes(code.N);
  for (int i = 0; i < code.N; ++i)
    bytes[i] = i * code.Interleave + c;
  std::shuffle(bytes.begin(), bytes.end(), rng);
  bytes.resize(count);
  return bytes;
}

// XOR with a value from 1 to 255 changes each listed byte for certain, so the number of errors is
// exactly the length of the list. The positions must be distinct, because a second XOR could undo
// the first.
void Distort(std::mt19937& rng, Bytes& block, const std::vector<int>& positions) {
  for (const int p : positions)
    block[p] ^= static_cast<std::uint8_t>(Uniform(rng, 1, 255));
}

// gtest builds a new fixture for each test, so each starts from the same seed whatever ran before
// it. The members are initialized in the order they are declared: `code` must stay ahead of
// `codec` and `t`, which are made from it.
class BlockCodec : public testing::TestWithParam<CodeCase> {
 protected:
  const TCodeParameters code = GetParam().code;
  TBlockCodec codec{code};
  std::mt19937 rng{20261218};
  const int t = (code.N - code.K) / 2;  // errors per codeword beside the punctured erasures

  // The textbook encodes the block, not the codec under test, so the decoding tests do not lean on
  // the codec's Encode. Each call draws new information bytes.
  Bytes Sent() {
    const Bytes info = RandomBytes(rng, code.BlockInfoLen());
    return textbook::EncodeBlock(code, info);
  }
};

TEST_P(BlockCodec, EncodesAsTheTextbook) {
  for (int trial = 0; trial < 3; ++trial) {
    const Bytes info = RandomBytes(rng, code.BlockInfoLen());
    // The filler makes a byte that Encode leaves unwritten show up as a difference from the
    // textbook's block.
    Bytes block(code.BlockLen(), 0xEE);
    ASSERT_EQ(codec.Encode(info, block), TMLXENGINE::kEncoded);
    EXPECT_EQ(block, textbook::EncodeBlock(code, info)) << "trial " << trial;
  }
}

TEST_P(BlockCodec, CorrectsTErrorsInEveryCodeword) {
  for (int trial = 0; trial < 2; ++trial) {
    const Bytes sent = Sent();
    Bytes block = sent;
    // Every codeword gets its own error positions, so the whole block carries t * Interleave
    // errors.
    for (int c = 0; c < code.Interleave; ++c)
      Distort(rng, block, Positions(rng, code, c, t));
    const TBlockResult result = codec.Decode(block);
    EXPECT_EQ(block, sent);
    ASSERT_EQ(result.Codewords.size(), static_cast<std::size_t>(code.Interleave));
    for (const auto& codeword : result.Codewords) {
      // With t = 0 nothing was distorted, and the codeword must be reported as received without
      // errors.
      EXPECT_EQ(codeword.Status, t > 0 ? TMLXENGINE::kCorrected : TMLXENGINE::kZeroSyndrome);
      EXPECT_EQ(codeword.Errors, t);
      // The punctured bytes count as erasures although the caller passes no list.
      EXPECT_EQ(codeword.Erasures, code.Punctured);
    }
    EXPECT_TRUE(result.Corrected());
    EXPECT_EQ(result.Errors(), t * code.Interleave);
    EXPECT_EQ(result.Erasures(), code.Punctured * code.Interleave);
  }
}

TEST_P(BlockCodec, CorrectsErrorsWithErasures) {
  TBlockResult result;  // reused, as a loop over many blocks does
  for (int trial = 0; trial < 3; ++trial) {
    const Bytes sent = Sent();
    Bytes block = sent;
    std::vector<int> erasures;
    int expectedErasures = 0;
    for (int c = 0; c < code.Interleave; ++c) {
      // The erasures range from one to as many as there are sent check bytes; the punctured bytes
      // use up check bytes of their own, beyond N - K.
      const int f = Uniform(rng, 1, code.N - code.K);
      // An erasure costs one check byte and an error two, so f + 2e must not exceed N - K. With N
      // - K = 10 and f = 3 this gives e = 3 and leaves one check byte spare; with f = 10 it gives
      // e = 0.
      const int e = (code.N - code.K - f) / 2;
      // One draw serves both kinds, so no error falls on an erased byte: the first f positions
      // become erasures and the other e stay errors.
      std::vector<int> positions = Positions(rng, code, c, f + e);
      Distort(rng, block, positions);
      // Erased bytes arrive as anything, the right value included.
      for (int i = 0; i < f; ++i)
        block[positions[i]] = static_cast<std::uint8_t>(rng() & 0xFF);
      erasures.insert(erasures.end(), positions.begin(), positions.begin() + f);
      expectedErasures += f + code.Punctured;
    }
    // Mixes the codewords' erasures, so the codec has to sort them out by codeword and cannot
    // count on ascending order.
    std::shuffle(erasures.begin(), erasures.end(), rng);
    // Since `result` still holds the previous trial's values, the checks below also show that
    // Decode replaces them and does not add to them.
    codec.Decode(block, erasures, result);
    EXPECT_EQ(block, sent) << "trial " << trial;
    EXPECT_TRUE(result.Corrected());
    EXPECT_EQ(result.Erasures(), expectedErasures);
  }
}

TEST_P(BlockCodec, OneCodewordBeyondItsCapacityFailsAlone) {
  const Bytes sent = Sent();
  Bytes block = sent;
  // A codeword from the middle where there is one, so that others before and after it must still
  // be corrected: 1 at depth 3, 8 at depth 16, and 0 at depth 1.
  const int failing = code.Interleave / 2;
  for (int c = 0; c < code.Interleave; ++c)
    Distort(rng, block, Positions(rng, code, c, c == failing ? t + 1 : t));
  // Kept because Decode corrects in place, and the failing codeword's bytes must later be compared
  // with what arrived.
  const Bytes received = block;
  const TBlockResult result = codec.Decode(block);
  // At which stage the decoder gives up depends on the error pattern, so any status from
  // kNoLocator to kVerificationFailed is accepted. The block's status must then be that same one.
  const int status = result.Codewords[failing].Status;
  EXPECT_TRUE(status >= TMLXENGINE::kNoLocator && status <= TMLXENGINE::kVerificationFailed)
      << status;
  EXPECT_EQ(result.Status(), status);
  EXPECT_FALSE(result.Corrected());
  for (int i = 0; i < code.BlockLen(); ++i) {
    // Byte i belongs to codeword i % Interleave. The failing codeword must stay exactly as
    // received, with no partial correction, while its neighbours are restored.
    const bool inFailing = i % code.Interleave == failing;
    ASSERT_EQ(block[i], inFailing ? received[i] : sent[i]) << "block byte " << i;
  }
  // The failing codeword adds nothing to the total, not even the errors it is known to hold.
  EXPECT_EQ(result.Errors(), t * (code.Interleave - 1));
}

TEST_P(BlockCodec, DecodesOneCodewordIntoTheWholeMotherCodeword) {
  const Bytes info = RandomBytes(rng, code.BlockInfoLen());
  Bytes block = textbook::EncodeBlock(code, info);
  // The last codeword has the largest offset in the block, so a wrong offset or stride shows at
  // any depth above 1.
  const int c = code.Interleave - 1;
  Distort(rng, block, Positions(rng, code, c, t));
  TFrameBytes corrected{};
  const auto result = codec.DecodeCodeword(block, c, {}, corrected);
  EXPECT_EQ(result.Errors, t);
  const textbook::Basis basis(code);
  const Bytes mother = textbook::MotherCodeword(code, info, c);
  // The comparison runs past the N sent bytes to the punctured ones, which the decoder has to
  // recover. The textbook's mother codeword is in the polynomial basis, hence toSent.
  for (int i = 0; i < code.N + code.Punctured; ++i)
    ASSERT_EQ(corrected[i], basis.toSent[mother[i]]) << "byte " << i;
}

// The trace of one codeword is in the polynomial basis on the mother codeword: its punctured check
// bytes are erasures after the sent ones, received as 0, and Forney's terms end on the mother
// codeword's bytes at exactly the errors and the punctured bytes.
TEST_P(BlockCodec, TracesOneCodewordOnTheMotherCodeword) {
  const Bytes info = RandomBytes(rng, code.BlockInfoLen());
  Bytes block = textbook::EncodeBlock(code, info);
  const int c = code.Interleave - 1;
  const std::vector<int> errors = Positions(rng, code, c, t);
  Distort(rng, block, errors);
  const km::trace::TDecodeTrace trace = codec.TraceCodeword(block, c, {});
  // A code with punctured bytes reports a correction even when t = 0, because those bytes have to
  // be restored in any case.
  ASSERT_EQ(trace.Status,
            t == 0 && code.Punctured == 0 ? TMLXENGINE::kZeroSyndrome : TMLXENGINE::kCorrected);
  // The punctured bytes take the indices after the sent ones: 40 and 41 for the code with N = 40
  // and 2 punctured.
  std::vector<int> punctured;
  for (int i = code.N; i < code.N + code.Punctured; ++i)
    punctured.push_back(i);
  EXPECT_EQ(trace.Erasures, punctured);
  std::vector<int> changed = punctured;
  // Turns a block position into an index in the codeword: at depth 3, position 23 is byte 7 of
  // codeword 2.
  for (const int p : errors)
    changed.push_back(p / code.Interleave);
  std::sort(changed.begin(), changed.end());
  std::vector<int> traced;
  const Bytes mother = textbook::MotherCodeword(code, info, c);
  for (const auto& term : trace.Forney) {
    traced.push_back(term.FrameIndex);
    EXPECT_EQ(term.After, mother[term.FrameIndex]) << "byte " << term.FrameIndex;
    if (term.FrameIndex >= code.N) {
      EXPECT_EQ(term.Before, 0);
    }
  }
  // Both lists are sorted before they are compared, so the test does not depend on the order of
  // Forney's terms.
  std::sort(traced.begin(), traced.end());
  EXPECT_EQ(traced, changed);
}

INSTANTIATE_TEST_SUITE_P(Codes, BlockCodec, testing::ValuesIn(Codes()),
                         [](const auto& param) { return param.param.name; });

// Reads hexadecimal numbers separated by blanks and stops at the end of the text or at the first
// token that is not one. The callers compare lengths or whole vectors, so a text cut short would
// not pass unnoticed.
Bytes FromHex(const std::string& text) {
  Bytes bytes;
  std::istringstream in(text);
  for (int value; in >> std::hex >> value;)
    bytes.push_back(static_cast<std::uint8_t>(value));
  return bytes;
}

// A published example as text: the name of a profile, with the information and check bytes in
// hexadecimal.
struct Vector {
  const char* profile;
  const char* info;
  const char* check;  // the sent check bytes
};

void PrintTo(const Vector& vector, std::ostream* out) {
  *out << vector.profile;
}

// IEEE 802.16-2004's worked RS example; ISO/IEC 18004's "01234567" at 1-M; ISO/IEC 16022's
// "123456" in a 10x10 symbol (142 164 186, check 114 25 5 88 102).
const Vector kPublished[] = {
    {"wimax-40",
     "D4 BA A1 12 F2 74 96 30 27 D4 88 9C 96 E3 A9 52 B3 15 AB FD 92 53 07 32 C0 62 48 F0 19 22 "
     "E0 91 62 1A C1 00",
     "49 31 40 BF"},
    {"qr-1m", "10 20 0C 56 61 80 EC 11 EC 11 EC 11 EC 11 EC 11", "A5 24 D4 C1 ED 36 C7 87 2C 55"},
    {"dm-10", "8E A4 BA", "72 19 05 58 66"},
};

class PublishedVectors : public testing::TestWithParam<Vector> {};

TEST_P(PublishedVectors, GiveThePublishedCheckBytes) {
  const km::codes::TProfile* profile = km::codes::FindProfile(GetParam().profile);
  ASSERT_NE(profile, nullptr);
  TBlockCodec codec(profile->Code);
  const Bytes info = FromHex(GetParam().info);
  // Checked before encoding, so that a slip in typing the table is told apart from a wrong
  // encoder.
  ASSERT_EQ(static_cast<int>(info.size()), profile->Code.K);
  Bytes block(profile->Code.N);
  ASSERT_EQ(codec.Encode(info, block), TMLXENGINE::kEncoded);
  // The code is systematic: the information bytes open the block unchanged and the check bytes
  // follow them.
  EXPECT_EQ(Bytes(block.begin(), block.begin() + profile->Code.K), info);
  EXPECT_EQ(Bytes(block.begin() + profile->Code.K, block.end()), FromHex(GetParam().check));
}

INSTANTIATE_TEST_SUITE_P(Standards, PublishedVectors, testing::ValuesIn(kPublished),
                         [](const auto& param) {
                           std::string name = param.param.profile;
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

// Three codewords of 20 bytes with 2 punctured check bytes, in the dual basis.
class ErasureLists : public testing::Test {
 protected:
  // With 20 - 12 = 8 sent check bytes and 2 punctured, the mother codeword has 10. The block is 3
  // * 20 = 60 bytes, so its valid positions are 0 to 59.
  const TCodeParameters code{0x11D, 1, 0, 20, 12, 2, true, 3};
  TBlockCodec codec{code};
  std::mt19937 rng{7};
  // Uses `code` and `rng`, so it must be declared after them, and `block` after it.
  Bytes sent = textbook::EncodeBlock(code, RandomBytes(rng, code.BlockInfoLen()));
  Bytes block = sent;

  // Two errors per codeword are fewer than the four it can correct, so a codeword that is not
  // refused has to come out corrected.
  void SetUp() override {
    for (int c = 0; c < code.Interleave; ++c)
      Distort(rng, block, Positions(rng, code, c, 2));
  }
};

TEST_F(ErasureLists, APositionOutsideTheBlockRefusesEveryCodeword) {
  // One position before the block, the first one past its end, and the next. Position 4 in the
  // same list is valid, yet it must not save its codeword.
  for (const int outside : {-1, 60, 61}) {
    Bytes received = block;
    const std::vector<int> erasures{4, outside};
    const TBlockResult result = codec.Decode(received, erasures);
    EXPECT_EQ(received, block);
    for (const auto& codeword : result.Codewords)
      EXPECT_EQ(codeword.Status, TMLXENGINE::kErasureOutsideFrame);
  }
}

TEST_F(ErasureLists, ARepeatedOrExcessiveListRefusesOnlyItsCodeword) {
  const std::vector<int> repeated{4, 7, 4};  // 4 and 7 fall in codeword 1
  TBlockResult result = codec.Decode(block, repeated);
  EXPECT_EQ(result.Codewords[0].Status, TMLXENGINE::kCorrected);
  EXPECT_EQ(result.Codewords[1].Status, TMLXENGINE::kErasureRepeated);
  EXPECT_EQ(result.Codewords[2].Status, TMLXENGINE::kCorrected);
  EXPECT_EQ(result.Status(), TMLXENGINE::kErasureRepeated);
  // The refused codeword 1 still holds its two errors.
  EXPECT_NE(block, sent);
  // With the 2 punctured ones, 9 erasures of codeword 2 are one more than its 10 check bytes.
  std::vector<int> excess;
  for (int i = 0; i < 9; ++i)
    excess.push_back(i * 3 + 2);
  // Decodes the same block again. Codeword 1 now has no list against it, so its two remaining
  // errors are corrected; codeword 2 was restored by the first call and is refused for its list
  // alone.
  result = codec.Decode(block, excess);
  EXPECT_EQ(result.Codewords[1].Status, TMLXENGINE::kCorrected);
  EXPECT_EQ(result.Codewords[2].Status, TMLXENGINE::kTooManyErasures);
  for (int i = 0; i < code.BlockLen(); ++i) {
    if (i % 3 != 2) {
      EXPECT_EQ(block[i], sent[i]) << i;
    }
  }
}

TEST(BlockCodecSizes, ShortBuffersAreRefused) {
  TBlockCodec codec(km::codes::FindProfile("dvb")->Code);
  // The profile has K = 188 and N = 204. First the information is one byte short with a full
  // block, then the block is one byte short with full information.
  Bytes info(187), block(204);
  EXPECT_EQ(codec.Encode(info, block), TMLXENGINE::kEncodeInfoRange);
  info.resize(188);
  block.resize(203);
  EXPECT_EQ(codec.Encode(info, block), TMLXENGINE::kEncodeInfoRange);
  EXPECT_EQ(codec.Decode(block).Status(), TMLXENGINE::kDecodeFrameRange);
}

// A window's engine serves a codec of another field between two of the codec's calls.
TEST(SharedEngine, EachCodecSetsItsFieldOnEveryCall) {
  // Declared before the codecs that share it, so it is destroyed after them.
  TMLXENGINE engine;
  std::mt19937 rng(3);
  const TCodeParameters ccsds = km::codes::FindProfile("ccsds-223")->Code;
  const TCodeParameters dataMatrix = km::codes::FindProfile("dm-16")->Code;
  const TCodeParameters dvb = km::codes::FindProfile("dvb")->Code;
  // The same lengths and roots as DVB's in another field: nothing kept for one fits the other.
  TCodeParameters dvbElsewhere = dvb;
  dvbElsewhere.Polynomial = 0x12B;
  TBlockCodec first(ccsds, engine), second(dataMatrix, engine), third(dvb, engine),
      fourth(dvbElsewhere, engine);
  // Each codec follows a different one, so every step has to switch the engine. The last two share
  // all but the polynomial, where tables left from the step before would do the most harm.
  for (TBlockCodec* codec : {&first, &second, &third, &first, &third, &second, &fourth, &third}) {
    const TCodeParameters& code = codec->Code();
    const Bytes info = RandomBytes(rng, code.BlockInfoLen());
    Bytes block(code.BlockLen());
    ASSERT_EQ(codec->Encode(info, block), TMLXENGINE::kEncoded) << DescribeCode(code);
    const Bytes sent = textbook::EncodeBlock(code, info);
    EXPECT_EQ(block, sent) << DescribeCode(code);
    // A single wrong byte, enough to make Decode compute with the field and not stop at zero
    // syndromes.
    block[3] ^= 0x40;
    EXPECT_EQ(codec->Decode(block).Status(), TMLXENGINE::kCorrected) << DescribeCode(code);
    EXPECT_EQ(block, sent);
  }
}

}  // namespace
