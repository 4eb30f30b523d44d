// Random transmissions: correction up to the capacity for every first root, and the status table
// beyond it. Every decoding is compared, result by result, with the literal reference decoder.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <numeric>

#include "ReferenceCodec.h"
#include "engine_test_support.h"

namespace {

constexpr int kCheckCounts[] = {1, 2, 3, 4, 5, 8, 15, 16, 17, 32, 33, 64, 100, 127, 200, 253, 254};

class RandomTransmission : public KernelPathTest {
 protected:
  std::unique_ptr<TMLXENGINE> engine = std::make_unique<TMLXENGINE>(GetParam());
  std::unique_ptr<ReferenceCodec> reference = std::make_unique<ReferenceCodec>();
  ReferenceResult previous;  // what the reference knows of the engine's last decoding
  std::mt19937 rng{TestSeed()};
  std::string msg;

  int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

  TFrameBytes EncodeRandom(int k, int check, int b) {
    TInfoBlock info{};
    for (int i = 0; i < k; ++i)
      info[i] = static_cast<std::uint8_t>(rng());
    TFrameBytes frame{};
    EXPECT_EQ(engine->Encode(k, info, check, frame, static_cast<std::uint8_t>(b), msg), 100);
    return frame;
  }

  // XORs `count` distinct positions of the first n bytes with nonzero values.
  void Distort(TFrameBytes& frame, int n, int count) {
    std::vector<int> positions(n);
    std::iota(positions.begin(), positions.end(), 0);
    std::shuffle(positions.begin(), positions.end(), rng);
    for (int i = 0; i < count; ++i)
      frame[positions[i]] ^= static_cast<std::uint8_t>(Uniform(1, 255));
  }

  // Decodes with the engine and the reference and insists that they agree on everything.
  int DecodeBoth(int n, TFrameBytes& frame, int check, TFrameBytes& errVec, int b) {
    const ReferenceResult expected =
        reference->Decode(n, frame, check, static_cast<std::uint8_t>(b), previous);
    const int status = engine->Decode(n, frame, check, errVec, static_cast<std::uint8_t>(b), msg);
    EXPECT_EQ(status, expected.status);
    for (int i = 0; i < n; ++i) {
      EXPECT_EQ(frame[i], expected.frame[i]) << "frame byte " << i;
      EXPECT_EQ(errVec[i], expected.errVec[i]) << "ErrVec byte " << i;
    }
    ExpectSameResults(*engine, expected);
    previous = expected;
    return status;
  }
};

TEST_P(RandomTransmission, CorrectsUpToCapacityForEveryFirstRoot) {
  SCOPED_TRACE("seed " + std::to_string(TestSeed()) + " (set KM_TEST_SEED to replay)");
  int caseIndex = 0;
  for (int b = 0; b <= 254; ++b) {
    for (int i = 0; i < 3; ++i) {
      const int check = kCheckCounts[caseIndex++ % std::size(kCheckCounts)];
      const int k = Uniform(1, 255 - check);
      const int n = k + check;
      const int capacity = check / 2;
      SCOPED_TRACE("b " + std::to_string(b) + " 2t " + std::to_string(check) + " k " +
                   std::to_string(k));
      const TFrameBytes sent = EncodeRandom(k, check, b);

      TFrameBytes frame = sent, errVec{};
      ASSERT_EQ(DecodeBoth(n, frame, check, errVec, b), 203);
      ASSERT_EQ(frame, sent);

      if (capacity == 0) continue;
      const int errors = Uniform(1, capacity);
      TFrameBytes received = sent;
      Distort(received, n, errors);
      frame = received;
      ASSERT_EQ(DecodeBoth(n, frame, check, errVec, b), 200) << errors << " errors";
      ASSERT_EQ(frame, sent);
      int nonzero = 0;
      for (int p = 0; p < n; ++p) {
        ASSERT_EQ(errVec[p], received[p] ^ sent[p]) << "position " << p;
        nonzero += errVec[p] != 0;
      }
      EXPECT_EQ(nonzero, errors);
    }
  }
}

TEST_P(RandomTransmission, ErrorsAtEveryPositionAndAtTheCapacityBoundary) {
  for (int check : {4, 16, 32}) {
    const int n = 255;
    const TFrameBytes sent = EncodeRandom(n - check, check, 1);
    for (int start = 0; start < n; ++start) {
      TFrameBytes frame = sent, errVec{};
      for (int e = 0; e < check / 2; ++e)
        frame[(start + e * 7) % n] ^= static_cast<std::uint8_t>(start + e + 1);
      ASSERT_EQ(DecodeBoth(n, frame, check, errVec, 1), 200) << "start " << start;
      ASSERT_EQ(frame, sent);
    }
  }
}

TEST_P(RandomTransmission, BeyondCapacityEveryOutcomeFollowsTheStatusTable) {
  SCOPED_TRACE("seed " + std::to_string(TestSeed()));
  std::array<int, 256> outcomes{};
  for (int round = 0; round < 3000; ++round) {
    const int check = kCheckCounts[round % std::size(kCheckCounts)];
    const int k = Uniform(1, 255 - check);
    const int n = k + check;
    const int b = Uniform(0, 254);
    const TFrameBytes sent = EncodeRandom(k, check, b);
    const int errors = Uniform(check / 2 + 1, std::min(n, check + 3));
    TFrameBytes received = sent;
    Distort(received, n, errors);
    TFrameBytes frame = received, errVec;
    errVec.fill(0x99);
    const int status = DecodeBoth(n, frame, check, errVec, b);
    ++outcomes[status];
    ASSERT_TRUE(status == 200 || (status >= 203 && status <= 207)) << status;
    if (status == 200) {
      int changed = 0;
      for (int p = 0; p < n; ++p) {
        ASSERT_EQ(frame[p] ^ received[p], errVec[p]);
        changed += errVec[p] != 0;
      }
      ASSERT_LE(changed, check / 2) << "a correction beyond the capacity, 2t " << check;
      TFrameBytes again = frame, errAgain{};
      ASSERT_EQ(engine->Decode(n, again, check, errAgain, static_cast<std::uint8_t>(b), msg), 203)
          << "a corrected frame is a codeword";
      previous.syndrome.fill(0);  // that extra decoding (203) changed the syndrome
      previous.correctedErrors = previous.correctedErasures = 0;  // and the counts
    } else {
      ASSERT_EQ(frame, received) << "status " << status;
      for (int p = 0; p < n; ++p)
        ASSERT_EQ(errVec[p], 0);
    }
    ASSERT_EQ(errVec[n], 0x99) << "nothing past the frame is written";
  }
  // The mix of failures that beyond-capacity frames produce.
  EXPECT_GT(outcomes[204] + outcomes[205] + outcomes[206], 0);
}

// Short frames search their own positions first and the rest only when those fall short: the
// locators whose roots lie partly or wholly past the frame must still give 205 and 206 as the
// full search does.
TEST_P(RandomTransmission, ShortFramesTellWrongRootCountsFromRootsOutside) {
  SCOPED_TRACE("seed " + std::to_string(TestSeed()));
  std::array<int, 256> outcomes{};
  for (int round = 0; round < 1500; ++round) {
    const int check = round % 2 ? 4 : 6;
    const int n = std::array{check + 1, 15, 40}[round % 3];
    const TFrameBytes sent = EncodeRandom(n - check, check, 1);
    TFrameBytes frame = sent, errVec{};
    Distort(frame, n, Uniform(check / 2 + 1, std::min(n, check + 2)));
    ++outcomes[DecodeBoth(n, frame, check, errVec, 1)];
  }
  EXPECT_GT(outcomes[205], 0);
  EXPECT_GT(outcomes[206], 0);
}

// f distinct frame indices below n, in random order; a few lists past those the decoder accepts
// (a repeated or outside position, one too many) when `withBadOnes`.
std::vector<int> RandomErasures(std::mt19937& rng, int n, int check, bool withBadOnes) {
  std::vector<int> positions(n);
  std::iota(positions.begin(), positions.end(), 0);
  std::shuffle(positions.begin(), positions.end(), rng);
  const int f = std::uniform_int_distribution<int>(0, std::min(n, check))(rng);
  std::vector<int> list(positions.begin(), positions.begin() + f);
  if (withBadOnes && rng() % 8 == 0) {
    switch (rng() % 3) {
      case 0:
        list.push_back(f > 0 ? list[0] : 0);
        if (f == 0) list.push_back(0);
        break;
      case 1:
        list.push_back(rng() % 2 ? n : -1);
        break;
      default:
        list.assign(positions.begin(), positions.begin() + std::min(n, check + 1));
        break;
    }
  }
  return list;
}

// The calls without message and error vector, which the trial loop makes, against the full ones
// on a second engine: the same statuses, frames and intermediate results, also when long and short
// codes alternate on one engine and each clear has to reach what the previous call wrote.
TEST_P(RandomTransmission, CallsWithoutMessageAgreeWithTheFullOnes) {
  SCOPED_TRACE("seed " + std::to_string(TestSeed()));
  auto lean = std::make_unique<TMLXENGINE>(GetParam());
  for (int round = 0; round < 400; ++round) {
    const int check = kCheckCounts[(round * 7) % std::size(kCheckCounts)];
    const int k = Uniform(1, 255 - check);
    const int n = k + check;
    const auto b = static_cast<std::uint8_t>(Uniform(0, 254));
    TInfoBlock info{};
    for (int i = 0; i < k; ++i)
      info[i] = static_cast<std::uint8_t>(rng());
    TFrameBytes sentFull{}, sentLean{};
    ASSERT_EQ(engine->Encode(k, info, check, sentFull, b, msg), 100);
    ASSERT_EQ(lean->Encode(k, info, check, sentLean, b), 100);
    ASSERT_EQ(sentFull, sentLean);

    TFrameBytes frameFull = sentFull, errVec{};
    Distort(frameFull, n, Uniform(0, std::min(n, check + 2)));
    TFrameBytes frameLean = frameFull;
    const std::vector<int> erasures =
        round % 2 ? RandomErasures(rng, n, check, true) : std::vector<int>{};
    const int status = engine->Decode(n, frameFull, check, errVec, b, msg, erasures);
    ASSERT_EQ(lean->Decode(n, frameLean, check, b, erasures), status)
        << "2t " << check << " n " << n << " f " << erasures.size();
    ASSERT_EQ(frameFull, frameLean);
    ASSERT_NO_FATAL_FAILURE(ExpectSamePublishedResults(*engine, *lean));
  }
  TFrameBytes frame{};
  EXPECT_EQ(lean->Decode(10, frame, 0, 1), 201);
  EXPECT_EQ(lean->Decode(256, frame, 4, 1), 202);
  EXPECT_EQ(lean->Encode(10, TInfoBlock{}, 255, frame, 1), 101);
  EXPECT_EQ(lean->Encode(252, TInfoBlock{}, 4, frame, 1), 102);
}

INSTANTIATE_TEST_SUITE_P(Paths, RandomTransmission, kAllKernelPaths, KernelPathName);

}  // namespace

namespace {

// Each vector path against the portable one directly: the same frames through two engines,
// every copy-out compared, for every first root and error counts below, at and above capacity,
// every other first root with an erasure list.
class VectorPath : public KernelPathTest {};

TEST_P(VectorPath, MatchesThePortablePathBitForBit) {
  auto portable = std::make_unique<TMLXENGINE>(km::kernels::KernelPath::kPortable);
  auto vector = std::make_unique<TMLXENGINE>(GetParam());
  std::mt19937 rng(TestSeed());
  SCOPED_TRACE("seed " + std::to_string(TestSeed()));
  std::string msg;
  for (int b = 0; b <= 254; ++b) {
    for (int round = 0; round < 4; ++round) {
      const int check = kCheckCounts[(b * 4 + round) % std::size(kCheckCounts)];
      const int k = std::uniform_int_distribution<int>(1, 255 - check)(rng);
      const int n = k + check;
      TInfoBlock info{};
      for (int i = 0; i < k; ++i)
        info[i] = static_cast<std::uint8_t>(rng());
      TFrameBytes sentP{}, sentV{};
      ASSERT_EQ(portable->Encode(k, info, check, sentP, static_cast<std::uint8_t>(b), msg), 100);
      ASSERT_EQ(vector->Encode(k, info, check, sentV, static_cast<std::uint8_t>(b), msg), 100);
      ASSERT_EQ(sentP, sentV) << "b " << b << " 2t " << check << " k " << k;

      // Below, at and above the capacity, with and without erasures (which take their own share
      // of it).
      const int errors = std::min(n, check / 2 - 1 + round);
      TFrameBytes frameP = sentP;
      for (int e = 0; e < errors; ++e)
        frameP[(e * 37 + b) % n] ^= static_cast<std::uint8_t>(1 + rng() % 255);
      const std::vector<int> erasures =
          b % 2 ? RandomErasures(rng, n, check, true) : std::vector<int>{};
      for (int p : erasures) {
        if (p >= 0 && p < n) frameP[p] = static_cast<std::uint8_t>(rng());
      }
      TFrameBytes frameV = frameP, errP{}, errV{};
      const int statusP =
          portable->Decode(n, frameP, check, errP, static_cast<std::uint8_t>(b), msg, erasures);
      const int statusV =
          vector->Decode(n, frameV, check, errV, static_cast<std::uint8_t>(b), msg, erasures);
      ASSERT_EQ(statusP, statusV) << "b " << b << " 2t " << check << " errors " << errors
                                  << " erasures " << erasures.size();
      ASSERT_EQ(frameP, frameV);
      ASSERT_EQ(errP, errV);
      ASSERT_NO_FATAL_FAILURE(ExpectSamePublishedResults(*portable, *vector));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Paths, VectorPath,
                         ::testing::Values(km::kernels::KernelPath::kAvx2,
                                           km::kernels::KernelPath::kGfni,
                                           km::kernels::KernelPath::kAvx512),
                         KernelPathName);

}  // namespace
