// Which code is this: codewords made by the textbook encoder (the generator as a product of its
// roots, long division), the dual basis through CCSDS's published matrix, so that nothing is
// checked against the library's own codec.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "Identify.h"
#include "Profiles.h"
#include "TextbookCodes.h"

namespace {

using km::codes::IdentifyCode;
using km::codes::TCandidate;
using km::codes::TCodeParameters;
using km::codes::TIdentifyOptions;
using Frame = std::vector<std::uint8_t>;

using textbook::Code;
using textbook::Description;

// A systematic codeword of random information.
Frame Encode(const Code& code, std::mt19937& rng) {
  Frame info(code.N - code.CheckLen);
  for (auto& byte : info)
    byte = static_cast<std::uint8_t>(rng());
  return textbook::Codeword(code, info);
}

std::string Describe(const std::vector<TCandidate>& found) {
  std::string text;
  for (const auto& c : found) {
    text += "P=" + std::to_string(c.Code.Polynomial) + " s=" + std::to_string(c.Code.RootStep) +
            " b=" + std::to_string(c.Code.FirstRoot) + " n=" + std::to_string(c.Code.N) +
            " k=" + std::to_string(c.Code.K) + (c.Code.DualBasis ? " dual" : "") +
            " errors=" + std::to_string(c.Errors) +
            (c.Profile ? std::string(" ") + c.Profile : "") + "\n";
  }
  return text;
}

// The sent code of a profile, or for a punctured one its mother code at the shortened length.
Code MotherCode(const km::codes::TProfile& profile) {
  const TCodeParameters& code = profile.Code;
  return {code.Polynomial, code.RootStep,           code.FirstRoot,
          code.CheckLen(), code.N + code.Punctured, code.DualBasis};
}

// The name a single codeword can be given: profiles sent whole, one codeword at a time.
const char* NameOfSingleCodeword(const km::codes::TProfile& profile) {
  const bool single =
      std::find(profile.Depths.begin(), profile.Depths.end(), 1) != profile.Depths.end();
  return single && profile.Code.Punctured == 0 ? profile.Name.data() : nullptr;
}

// How often n random bytes lie within `errors` of a codeword: the balls of radius `errors` around
// the 256^k codewords cover sum_{i <= errors} C(n, i) 255^i / 256^2t of all frames.
double ChanceOfDecoding(int n, int checkLen, int errors) {
  double ball = 0;
  double term = 1;  // C(n, i) 255^i
  for (int i = 0; i <= errors; ++i) {
    ball += term;
    term *= 255.0 * (n - i) / (i + 1);
  }
  return ball / std::pow(256.0, checkLen);
}

TEST(IdentifyCode, EveryProfileCodewordNamesItsOwnCodeFirst) {
  for (const auto& profile : km::codes::Profiles()) {
    SCOPED_TRACE(std::string(profile.Name));
    for (unsigned seed : {1u, 2u, 3u}) {
      std::mt19937 rng(seed);
      const Code code = MotherCode(profile);
      const std::vector<Frame> frames{Encode(code, rng)};
      const auto found = IdentifyCode(frames);
      ASSERT_FALSE(found.empty());
      EXPECT_EQ(found.front().Code, Description(code)) << Describe(found);
      EXPECT_EQ(found.front().Errors, 0);
      EXPECT_STREQ(found.front().Profile, NameOfSingleCodeword(profile)) << Describe(found);
    }
  }
}

// A run is described with the smaller of the steps s and 255 - s: that must be each profile's.
TEST(IdentifyCode, EveryProfileUsesTheSmallerOfItsMirroredSteps) {
  for (const auto& profile : km::codes::Profiles())
    EXPECT_LT(profile.Code.RootStep, 128) << profile.Name;
}

// Codes of no profile: every field, steps beyond 127 reported by the smaller mirror step with the
// roots read backwards (alpha^(244 (b + i)) = alpha^(11 (-b - i))), wrap-around past 254.
TEST(IdentifyCode, ReportsTheRootsOfAnyFieldAndStep) {
  struct Case {
    Code Sent;
    Code Reported;
  };
  const Case cases[] = {
      {{0x12B, 7, 3, 10, 100}, {0x12B, 7, 3, 10, 100}},
      {{0x1F5, 1, 250, 8, 60}, {0x1F5, 1, 250, 8, 60}},
      {{0x11D, 244, 10, 6, 255}, {0x11D, 11, 240, 6, 255}},
      {{0x163, 128, 0, 12, 200}, {0x163, 127, 244, 12, 200}},
      {{0x187, 11, 200, 20, 120, true}, {0x187, 11, 200, 20, 120, true}},
      {{0x14D, 2, 0, 4, 5}, {0x14D, 2, 0, 4, 5}},
  };
  std::mt19937 rng(7);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.Sent.Polynomial) + " s=" + std::to_string(c.Sent.Step));
    const std::vector<Frame> frames{Encode(c.Sent, rng)};
    const auto found = IdentifyCode(frames);
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found.front().Code, Description(c.Reported)) << Describe(found);
    EXPECT_EQ(found.front().Profile, nullptr);
  }
}

// A DVB codeword that happens to vanish at alpha^16 as well is a codeword of RS(204,187) too; the
// profile of its length still comes first, then the longer run.
TEST(IdentifyCode, AProfileInsideALongerRunComesFirst) {
  std::mt19937 rng(71);
  const std::vector<Frame> frames{Encode({0x11D, 1, 0, 17, 204}, rng)};
  const auto found = IdentifyCode(frames);
  ASSERT_GE(found.size(), 2u);
  EXPECT_EQ(found[0].Code, Description({0x11D, 1, 0, 16, 204})) << Describe(found);
  EXPECT_STREQ(found[0].Profile, "dvb");
  EXPECT_EQ(found[1].Code, Description({0x11D, 1, 0, 17, 204})) << Describe(found);
  EXPECT_EQ(found[1].Profile, nullptr);
}

// With one information byte the 254 roots are a run of every step: one code, said once. (The
// frame, a geometric sequence, has a sparse spectrum in every field and fits many other codes.)
TEST(IdentifyCode, OneRootSetIsOneCandidate) {
  std::mt19937 rng(81);
  const std::vector<Frame> frames{Encode({0x11D, 1, 0, 254, 255}, rng)};
  const auto found = IdentifyCode(frames);
  ASSERT_FALSE(found.empty());
  EXPECT_EQ(found.front().Code, Description({0x11D, 1, 0, 254, 255}));
  EXPECT_EQ(std::count_if(found.begin(), found.end(),
                          [](const TCandidate& c) {
                            return c.Code.K == 1 && c.Code.Polynomial == 0x11D && !c.Code.DualBasis;
                          }),
            1);
}

TEST(IdentifyCode, RandomFramesFitNoCode) {
  struct Case {
    unsigned Seed;
    int N;
  };
  for (const Case& c :
       {Case{11, 255}, Case{12, 255}, Case{13, 204}, Case{14, 120}, Case{15, 26}, Case{16, 8}}) {
    SCOPED_TRACE(c.Seed);
    std::mt19937 rng(c.Seed);
    Frame frame(c.N);
    for (auto& byte : frame)
      byte = static_cast<std::uint8_t>(rng());
    const std::vector<Frame> frames{frame};
    EXPECT_TRUE(IdentifyCode(frames).empty()) << Describe(IdentifyCode(frames));
  }
}

// Each frame alone has the 20 roots of its own code; together only the 16 they share.
TEST(IdentifyCode, SeveralFramesKeepTheRootsTheyShare) {
  std::mt19937 rng(21);
  const std::vector<Frame> frames{Encode({0x11D, 1, 0, 20, 150}, rng),
                                  Encode({0x11D, 1, 4, 20, 150}, rng)};
  const auto together = IdentifyCode(frames);
  ASSERT_FALSE(together.empty());
  EXPECT_EQ(together.front().Code, Description({0x11D, 1, 4, 16, 150})) << Describe(together);

  const std::vector<Frame> first{frames[0]};
  const auto alone = IdentifyCode(first);
  ASSERT_FALSE(alone.empty());
  EXPECT_EQ(alone.front().Code, Description({0x11D, 1, 0, 20, 150})) << Describe(alone);
}

TEST(IdentifyCode, FramesThatCannotShareACodeGiveNothing) {
  std::mt19937 rng(31);
  const Code dvb{0x11D, 1, 0, 16, 204};
  const Frame codeword = Encode(dvb, rng);
  Frame shorter = Encode(dvb, rng);
  shorter.pop_back();
  const std::vector<Frame> differentLengths{codeword, shorter};
  EXPECT_TRUE(IdentifyCode(differentLengths).empty());

  Frame random(204);
  for (auto& byte : random)
    byte = static_cast<std::uint8_t>(rng());
  const std::vector<Frame> withRandom{codeword, random};
  EXPECT_TRUE(IdentifyCode(withRandom).empty()) << Describe(IdentifyCode(withRandom));

  EXPECT_TRUE(IdentifyCode({}).empty());
  // Zeros belong to every code alike.
  const std::vector<Frame> zeros{Frame(255, 0)};
  EXPECT_TRUE(IdentifyCode(zeros).empty());
}

TEST(IdentifyCode, DualBasisCodesNeedTheDualBasisSearch) {
  std::mt19937 rng(41);
  const Code ccsds{0x187, 11, 112, 32, 255, true};
  const std::vector<Frame> frames{Encode(ccsds, rng)};
  TIdentifyOptions polynomialOnly;
  polynomialOnly.TryDualBasis = false;
  polynomialOnly.AllowErrors = false;
  for (const auto& c : IdentifyCode(frames, polynomialOnly))
    EXPECT_FALSE(c.Code.DualBasis);
  EXPECT_TRUE(IdentifyCode(frames, polynomialOnly).empty());
}

// A profile's codeword with a few bytes changed: no code fits exactly, the trial decodings find
// the profile's with the errors it corrected.
TEST(IdentifyCode, NoisyCodewordsAreFoundByDecoding) {
  for (const auto& profile : km::codes::Profiles()) {
    if (profile.Code.Punctured != 0) continue;
    SCOPED_TRACE(std::string(profile.Name));
    const Code code = MotherCode(profile);
    for (int errors : {1, 2}) {
      if (2 * errors > code.CheckLen) continue;
      std::mt19937 rng(50 + errors);
      Frame frame = Encode(code, rng);
      // Only where random bytes would rarely decode as well is a corrected frame evidence.
      const bool distinguishable = ChanceOfDecoding(code.N, code.CheckLen, errors) < 1e-6;
      for (int e = 0; e < errors; ++e)
        frame[(e * 37 + 5) % code.N] ^= static_cast<std::uint8_t>(1 + rng() % 255);
      const std::vector<Frame> frames{frame};
      const auto found = IdentifyCode(frames);
      if (!distinguishable) {
        EXPECT_TRUE(found.empty()) << Describe(found);
        continue;
      }
      ASSERT_FALSE(found.empty());
      EXPECT_EQ(found.front().Code, Description(code)) << Describe(found);
      EXPECT_EQ(found.front().Errors, errors);
      EXPECT_STREQ(found.front().Profile, NameOfSingleCodeword(profile));

      TIdentifyOptions exactOnly;
      exactOnly.AllowErrors = false;
      EXPECT_TRUE(IdentifyCode(frames, exactOnly).empty());
    }
  }
}

// Several noisy frames of one code: each must decode, and the errors add up; one frame that fits
// no code spoils the lot.
TEST(IdentifyCode, NoisyFramesMustAllDecode) {
  std::mt19937 rng(61);
  const Code dvb{0x11D, 1, 0, 16, 204};
  Frame one = Encode(dvb, rng);
  Frame two = Encode(dvb, rng);
  one[10] ^= 0x33;
  two[0] ^= 0x01;
  two[203] ^= 0xFF;
  const std::vector<Frame> frames{one, two};
  const auto found = IdentifyCode(frames);
  ASSERT_FALSE(found.empty());
  EXPECT_EQ(found.front().Code, Description(dvb)) << Describe(found);
  EXPECT_EQ(found.front().Errors, 3);
  EXPECT_STREQ(found.front().Profile, "dvb");

  Frame random(204);
  for (auto& byte : random)
    byte = static_cast<std::uint8_t>(rng());
  const std::vector<Frame> withRandom{one, random};
  EXPECT_TRUE(IdentifyCode(withRandom).empty()) << Describe(IdentifyCode(withRandom));
}

}  // namespace
