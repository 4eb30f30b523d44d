// The statistics window's decisions without widgets: Start's checks, slider counts and speed.
#include <gtest/gtest.h>

#include "TrialMessages.h"
#include "TrialSetup.h"

namespace {

namespace msg = km::trial_messages;

TEST(TrialSetup, StartChecksInOrder) {
  const struct {
    int n, t, w, frames, mode;
    Real p;
    std::string_view expected;
  } cases[] = {
      {2, 1, 0, 1000, 1, 0, msg::kFrameLenRange},
      {256, 1, 0, 1000, 1, 0, msg::kFrameLenRange},
      {10, 5, 0, 1000, 1, 0, msg::kCapacityTooLarge},
      {11, 5, 0, 1000, 1, 0, {}},
      {100, 1, 200, 1000, 1, 0, msg::kDistortCountTooLarge},
      {100, 1, 100, 1000, 1, 0, {}},
      {100, 60, 200, 1000, 1, 0, msg::kCapacityTooLarge},  // the first failing check wins
      {100, 1, 0, 0, 1, 0, msg::kFrameCountNotPositive},
      {100, 1, 0, 1000, 4, -1, msg::kBitErrorProbRange},  // a text that is not a number
      {100, 1, 0, 1000, 4, 1.5L, msg::kBitErrorProbRange},
      {100, 1, 0, 1000, 4, -0.1L, msg::kBitErrorProbRange},
      {100, 1, 0, 1000, 4, 0, {}},
      {100, 1, 0, 1000, 4, 1, {}},
      {100, 1, 0, 1000, 4, 0.5L, {}},
      {100, 1, 0, 1000, 1, -1, {}},  // p is looked at only in the binomial mode
  };
  for (const auto& c : cases) {
    TTrialParameters params;
    params.TrialFrameLen = c.n;
    params.TrialCapacity = c.t;
    params.TrialDistortCount = c.w;
    params.TrialFrameCount = c.frames;
    params.TrialMode = c.mode;
    params.TrialBitErrorProb = c.p;
    EXPECT_EQ(CheckTrialParameters(params), c.expected)
        << "n " << c.n << " t " << c.t << " w " << c.w << " mode " << c.mode;
  }
  EXPECT_EQ(msg::kFrameLenRange, "Размер кадра должен быть в в диапазоне [3,255]");
}

// The burst channel's checks come after the common ones, in its mode alone; -1 stands for a text
// that is not a number.
TEST(TrialSetup, BurstChannelChecks) {
  const struct {
    int mode;
    TBurstParams burst;
    std::string_view expected;
  } cases[] = {
      {7, {0.01L, 0.1L, 0.001L, 0.5L, 8}, {}},
      {7, {0, 1, 0, 1, 1}, {}},    // never bad
      {7, {1, 0, 1, 1, 255}, {}},  // always bad once there
      {7, {-1, 0.1L, 0, 0.5L, 8}, msg::kBurstToBadRange},
      {7, {1.01L, 0.1L, 0, 0.5L, 8}, msg::kBurstToBadRange},
      {7, {0.01L, -0.1L, 0, 0.5L, 8}, msg::kBurstToGoodRange},
      {7, {0.01L, 0.1L, 2, 0.5L, 8}, msg::kBurstGoodErrorRange},
      {7, {0.01L, 0.1L, 0, -1, 8}, msg::kBurstBadErrorRange},
      {7, {0.01L, 0.1L, 0, 1.5L, 8}, msg::kBurstBadErrorRange},
      {7, {0, 0, 0, 0.5L, 8}, msg::kBurstNoTransition},
      {7, {0.01L, 0.1L, 0, 0.5L, 0}, msg::kInterleaveRange},
      {7, {0.01L, 0.1L, 0, 0.5L, 256}, msg::kInterleaveRange},
      {7, {-1, 0, 0, 0.5L, 0}, msg::kBurstToBadRange},  // the first failing check wins
      {4, {-1, 0, 0, 0.5L, 0}, {}},                     // the channel belongs to mode 7 alone
      {1, {0, 0, 0, 0, 0}, {}},
  };
  for (const auto& c : cases) {
    TTrialParameters params;
    params.TrialFrameLen = 255;
    params.TrialCapacity = 16;
    params.TrialMode = c.mode;
    params.TrialBurst = c.burst;
    EXPECT_EQ(CheckTrialParameters(params), c.expected)
        << "mode " << c.mode << " b " << static_cast<double>(c.burst.B) << " g "
        << static_cast<double>(c.burst.G) << " I " << c.burst.Interleave;
  }
  TTrialParameters tooLong;
  tooLong.TrialFrameLen = 256;
  tooLong.TrialMode = 7;
  EXPECT_EQ(CheckTrialParameters(tooLong), msg::kFrameLenRange);
}

// The erasure modes' checks come after the common ones, each in its own mode; -1 stands for a
// text that is not a number.
TEST(TrialSetup, ErasureChecks) {
  const struct {
    int mode, w, f;
    Real p, pe;
    std::string_view expected;
  } cases[] = {
      {5, 3, 2, 0, 0, {}},
      {5, 0, 31, 0, 0, {}},  // every byte erased
      {5, 31, 0, 0, 0, {}},
      {5, 0, 32, 0, 0, msg::kErasureCountRange},
      {5, 0, -1, 0, 0, msg::kErasureCountRange},
      {5, 20, 12, 0, 0, msg::kErrataTooMany},
      {5, 32, 0, 0, 0, msg::kDistortCountTooLarge},  // the common check comes first
      {5, 0, 2, -1, -1, {}},                         // p and pe belong to mode 6
      {6, 0, 0, 0.01L, 0.1L, {}},
      {6, 0, 0, 0, 0, {}},
      {6, 0, 0, 1, 1, {}},
      {6, 40, 40, 0.5L, 0.5L, msg::kDistortCountTooLarge},
      {6, 0, 40, 0.5L, 0.5L, {}},  // f belongs to mode 5
      {6, 0, 0, -1, 0.1L, msg::kBitErrorProbRange},
      {6, 0, 0, 1.5L, -1, msg::kBitErrorProbRange},  // the first failing check wins
      {6, 0, 0, 0.01L, -1, msg::kErasureProbRange},
      {6, 0, 0, 0.01L, 1.01L, msg::kErasureProbRange},
      {6, 0, 0, 0.01L, -0.1L, msg::kErasureProbRange},
      {4, 0, 40, 0.01L, -1, {}},
  };
  for (const auto& c : cases) {
    TTrialParameters params;
    params.TrialFrameLen = 31;
    params.TrialCapacity = 4;
    params.TrialMode = c.mode;
    params.TrialDistortCount = c.w;
    params.TrialErasureCount = c.f;
    params.TrialBitErrorProb = c.p;
    params.TrialErasureProb = c.pe;
    EXPECT_EQ(CheckTrialParameters(params), c.expected)
        << "mode " << c.mode << " w " << c.w << " f " << c.f << " p " << static_cast<double>(c.p)
        << " pe " << static_cast<double>(c.pe);
  }
}

TEST(TrialSetup, SliderFrameCounts) {
  const std::int32_t expected[] = {1000000000, 100000000, 10000000, 1000000, 100000, 10000, 1000};
  for (int position = 0; position <= 6; ++position) {
    EXPECT_EQ(FrameCountForPosition(position), expected[position]);
  }
}

TEST(TrialSetup, SpeedIsRoundedHalfToEvenAfterOneSecond) {
  EXPECT_EQ(FramesPerSecondFor(500, 999999, 0), 0);
  EXPECT_EQ(FramesPerSecondFor(500, 999999, 77), 77);
  EXPECT_EQ(FramesPerSecondFor(500, 1000000, 77), 500);
  EXPECT_EQ(FramesPerSecondFor(5, 2000000, 0), 2);  // 2.5
  EXPECT_EQ(FramesPerSecondFor(7, 2000000, 0), 4);  // 3.5
  EXPECT_EQ(FramesPerSecondFor(1000000000, 4000000, 0), 250000000);
}

// A run's last figure counts however little processor time it took: 1000 frames in 0.2 ms, of
// which the user-mode clock may have seen nothing.
TEST(TrialSetup, TheFinalSpeedNeedsNoWholeSecond) {
  EXPECT_EQ(FinalFramesPerSecond(1000, 0, 200), 5000000);
  EXPECT_EQ(FinalFramesPerSecond(1000, 150, 200), 5000000);
  EXPECT_EQ(FinalFramesPerSecond(5, 2000000, 2100000), 2);  // 2.5, as before the end
  EXPECT_EQ(FinalFramesPerSecond(1000, 0, 0), 0);           // no time measured
}

// Hundreds of thousands of frames to go at a million a second are not 0:00:00 left.
TEST(TrialSetup, TimeLeft) {
  EXPECT_EQ(TimeLeftText(250, 1000, 50), "0:00:15");
  EXPECT_EQ(TimeLeftText(0, 1000000000, 1000), "277:46:40");
  EXPECT_EQ(TimeLeftText(700000, 1000000, 1000000), "<0:00:01");
  EXPECT_EQ(TimeLeftText(999999, 1000000, 1e9), "<0:00:01");
  EXPECT_EQ(TimeLeftText(1000000, 1000000, 1000000), "0:00:00");
  EXPECT_EQ(TimeLeftText(5, 1000, 0), "");  // no speed yet
}

TEST(TrialSetup, ThreadUserTimeGrowsWithWork) {
  const std::int64_t before = CurrentThreadUserMicros();
  const std::int64_t cpuBefore = CurrentThreadCpuMicros();
  volatile std::uint64_t sink = 0;
  while (CurrentThreadUserMicros() - before < 20000)
    sink = sink + 1;
  EXPECT_GE(CurrentThreadUserMicros() - before, 20000);
  EXPECT_GE(CurrentThreadCpuMicros() - cpuBefore, 10000);
}

TEST(TrialSetup, SeedField) {
  const struct {
    std::string_view text;
    bool valid;
    std::optional<std::uint64_t> seed;
  } cases[] = {
      {"", true, std::nullopt},
      {"   ", true, std::nullopt},  // nothing but blanks: a seed from the clock
      {"0", true, 0},
      {" 42\t", true, 42},
      {"18446744073709551615", true, 18446744073709551615u},
      {"18446744073709551616", false, std::nullopt},  // one past 2^64 - 1
      {"-1", false, std::nullopt},
      {"+1", false, std::nullopt},
      {"12 34", false, std::nullopt},
      {"0x10", false, std::nullopt},
  };
  for (const auto& c : cases) {
    const TSeedText read = ReadSeed(c.text);
    EXPECT_EQ(read.Valid, c.valid) << c.text;
    EXPECT_EQ(read.Seed, c.seed) << c.text;
  }
}

}  // namespace
