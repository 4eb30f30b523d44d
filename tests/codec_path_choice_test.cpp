// Which kernels a code runs on: the default engine picks them per code when it prepares the
// code's plan, an engine built for one path keeps it for every code, and either way every result
// is the portable path's, bit for bit, also when one engine goes back and forth between codes on
// different paths.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "engine_test_support.h"

namespace {

using km::kernels::KernelPath;

TEST(PathChoice, ShortCodesTakeGfniWhereTheProcessorHasAvx512) {
  const struct {
    int n, check;
    KernelPath path;
  } cases[] = {
      {3, 1, KernelPath::kGfni},     {7, 2, KernelPath::kGfni},      {15, 4, KernelPath::kGfni},
      {16, 4, KernelPath::kGfni},    {16, 8, KernelPath::kGfni},     {16, 15, KernelPath::kGfni},
      {17, 4, KernelPath::kAvx512},  {31, 2, KernelPath::kAvx512},   {63, 16, KernelPath::kAvx512},
      {255, 4, KernelPath::kAvx512}, {255, 32, KernelPath::kAvx512},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(km::kernels::PathForCode(KernelPath::kAvx512, c.n, c.check), c.path)
        << "n " << c.n << " 2t " << c.check;
  }
}

TEST(PathChoice, WithoutAvx512EveryCodeTakesTheProcessorsBestPath) {
  for (const KernelPath best : {KernelPath::kPortable, KernelPath::kAvx2, KernelPath::kGfni}) {
    for (const int n : {3, 15, 16, 17, 31, 32, 64, 255}) {
      for (const int check : {1, 2, 4, 8, 16, 32}) {
        if (check < n) {
          EXPECT_EQ(km::kernels::PathForCode(best, n, check), best);
        }
      }
    }
  }
}

// A codeword of n bytes for b = 1 from a seeded generator.
TFrameBytes RandomCodeword(TMLXENGINE& engine, std::mt19937& rng, int n, int check) {
  TInfoBlock info{};
  for (int i = 0; i < n - check; ++i)
    info[i] = static_cast<std::uint8_t>(rng());
  TFrameBytes frame{};
  EXPECT_EQ(engine.Encode(n - check, info, check, frame, 1), 100);
  return frame;
}

TEST(PathChoice, TheDefaultEngineTakesEachCodesPathAndAFixedEngineKeepsItsOwn) {
  std::mt19937 rng(TestSeed());
  const KernelPath best = km::kernels::BestKernelPath();
  const struct {
    int n, check;
  } codes[] = {{15, 4}, {255, 4}, {7, 2}, {255, 32}, {15, 4}, {40, 8}, {3, 1}};
  auto perCode = std::make_unique<TMLXENGINE>();
  EXPECT_EQ(perCode->GetKernelPath(), best) << "before the first code";
  for (const auto& c : codes) {
    const KernelPath expected = km::kernels::PathForCode(best, c.n, c.check);
    EXPECT_EQ(perCode->KernelPathFor(c.n, c.check), expected);
    TFrameBytes frame = RandomCodeword(*perCode, rng, c.n, c.check);
    EXPECT_EQ(perCode->GetKernelPath(), expected) << "encoding n " << c.n << " 2t " << c.check;
    frame[0] ^= 1;
    EXPECT_EQ(perCode->Decode(c.n, frame, c.check, 1), c.check >= 2 ? 200 : 204);
    EXPECT_EQ(perCode->GetKernelPath(), expected) << "decoding n " << c.n << " 2t " << c.check;
  }
  for (const KernelPath path :
       {KernelPath::kPortable, KernelPath::kAvx2, KernelPath::kGfni, KernelPath::kAvx512}) {
    if (!km::kernels::Supports(path)) continue;
    auto fixed = std::make_unique<TMLXENGINE>(path);
    for (const auto& c : codes) {
      EXPECT_EQ(fixed->KernelPathFor(c.n, c.check), path);
      TFrameBytes frame = RandomCodeword(*fixed, rng, c.n, c.check);
      EXPECT_EQ(fixed->Decode(c.n, frame, c.check, 1), 203);
      EXPECT_EQ(fixed->GetKernelPath(), path);
    }
  }
}

// Codes with the same first root and check length on both sides of the crossover, so that one
// plan changes its path and nothing else; frames within and beyond the capacity, with and without
// erasures; every result against a portable engine's.
TEST(PathChoice, EveryCodeGivesThePortableResultsWhicheverPathItTakes) {
  std::mt19937 rng(TestSeed());
  SCOPED_TRACE("seed " + std::to_string(TestSeed()));
  auto perCode = std::make_unique<TMLXENGINE>();
  auto portable = std::make_unique<TMLXENGINE>(KernelPath::kPortable);
  std::string msg;
  // Six frames a check length, alternately short and long.
  const int lengths[] = {15, 255, 16, 17, 7, 64};
  const int checks[] = {1, 2, 3, 4, 6, 8, 16, 32};
  for (int round = 0; round < 480; ++round) {
    const int check = checks[round / 6 % std::size(checks)];
    const int n = lengths[round % 6];
    if (check >= n) continue;
    const TFrameBytes sent = RandomCodeword(*portable, rng, n, check);
    TFrameBytes chosenSent{};
    TInfoBlock info{};
    std::copy_n(sent.begin(), n - check, info.begin());
    ASSERT_EQ(perCode->Encode(n - check, info, check, chosenSent, 1), 100);
    ASSERT_EQ(chosenSent, sent) << "n " << n << " 2t " << check;

    TFrameBytes received = sent;
    const int errors = std::uniform_int_distribution<int>(0, check / 2 + 2)(rng);
    for (int e = 0; e < errors; ++e)
      received[rng() % n] ^= static_cast<std::uint8_t>(1 + rng() % 255);
    std::vector<int> erasures;
    if (round % 3 == 0) {
      for (int p = 0; p < n && static_cast<int>(erasures.size()) < check / 2; p += 1 + rng() % 4)
        erasures.push_back(p);
    }
    TFrameBytes framePortable = received, frameChosen = received, errPortable{}, errChosen{};
    const int status = portable->Decode(n, framePortable, check, errPortable, 1, msg, erasures);
    ASSERT_EQ(perCode->Decode(n, frameChosen, check, errChosen, 1, msg, erasures), status)
        << "n " << n << " 2t " << check << " on "
        << km::kernels::KernelPathName(perCode->GetKernelPath());
    ASSERT_EQ(frameChosen, framePortable);
    ASSERT_EQ(errChosen, errPortable);
    ASSERT_NO_FATAL_FAILURE(ExpectSamePublishedResults(*portable, *perCode));
  }
}

}  // namespace
