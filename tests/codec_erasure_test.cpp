// Decoding with erasures: the worked decodings, the refusal of bad lists, the whole grid of errors
// and erasures with 2e + f <= 2t on a short and a long code, erasures on intact bytes, all check
// bytes' worth of erasures, and beyond the capacity the bounded distance. Every decoding is
// compared, result by result, with the literal reference decoder.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <numeric>
#include <vector>

#include "ReferenceCodec.h"
#include "engine_test_support.h"

namespace {

// How an erased byte arrives: as a lost byte would (any value, perhaps the right one), always
// wrong, or right after all.
enum class ErasedValue { kAny, kWrong, kIntact };

struct Received {
  TFrameBytes frame{};
  std::vector<int> erasures;  // frame indices
};

class Erasures : public KernelPathTest {
 protected:
  std::unique_ptr<TMLXENGINE> engine = std::make_unique<TMLXENGINE>(GetParam());
  std::unique_ptr<TMLXENGINE> checker = std::make_unique<TMLXENGINE>(GetParam());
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

  // `errors` unerased bytes XORed with nonzero values and `erased` other bytes listed as erased,
  // all positions distinct and uniform over the frame, the list in random order.
  Received Distort(const TFrameBytes& sent, int n, int errors, int erased, ErasedValue value) {
    std::vector<int> positions(n);
    std::iota(positions.begin(), positions.end(), 0);
    std::shuffle(positions.begin(), positions.end(), rng);
    Received r{sent, {positions.begin(), positions.begin() + erased}};
    for (int p : r.erasures) {
      if (value == ErasedValue::kAny) r.frame[p] = static_cast<std::uint8_t>(Uniform(0, 255));
      if (value == ErasedValue::kWrong) r.frame[p] ^= static_cast<std::uint8_t>(Uniform(1, 255));
    }
    for (int i = erased; i < erased + errors; ++i)
      r.frame[positions[i]] ^= static_cast<std::uint8_t>(Uniform(1, 255));
    return r;
  }

  // Decodes with the engine and the reference and insists that they agree on everything.
  int DecodeBoth(int n, TFrameBytes& frame, int check, TFrameBytes& errVec, int b,
                 const std::vector<int>& erasures) {
    const ReferenceResult expected =
        reference->Decode(n, frame, check, static_cast<std::uint8_t>(b), previous, erasures);
    const int status =
        engine->Decode(n, frame, check, errVec, static_cast<std::uint8_t>(b), msg, erasures);
    EXPECT_EQ(status, expected.status);
    for (int i = 0; i < n; ++i) {
      EXPECT_EQ(frame[i], expected.frame[i]) << "frame byte " << i;
      EXPECT_EQ(errVec[i], expected.errVec[i]) << "ErrVec byte " << i;
    }
    ExpectSameResults(*engine, expected);
    previous = expected;
    return status;
  }

  // Within 2e + f <= 2t the sent frame comes back, with the difference as the error vector.
  void ExpectCorrected(const TFrameBytes& sent, const Received& r, int n, int check, int b,
                       int errors) {
    TFrameBytes frame = r.frame, errVec;
    errVec.fill(0x99);
    const int status = DecodeBoth(n, frame, check, errVec, b, r.erasures);
    const int f = static_cast<int>(r.erasures.size());
    ASSERT_EQ(status, r.frame == sent ? 203 : 200)
        << "b " << b << " 2t " << check << " n " << n << " e " << errors << " f " << f;
    ASSERT_EQ(frame, sent);
    for (int p = 0; p < n; ++p)
      ASSERT_EQ(errVec[p], r.frame[p] ^ sent[p]) << "position " << p;
    ASSERT_EQ(errVec[n], 0x99) << "nothing past the frame is written";
    EXPECT_EQ(engine->GetCorrectedErrorCount(), status == 200 ? errors : 0);
    EXPECT_EQ(engine->GetCorrectedErasureCount(), f);
  }

  // Every (e, f) with 2e + f <= check, `rounds` random frames each.
  void RunGrid(int n, int check, int b, int rounds) {
    SCOPED_TRACE("seed " + std::to_string(TestSeed()) + " (set KM_TEST_SEED to replay)");
    for (int f = 0; f <= std::min(check, n); ++f) {
      for (int e = 0; 2 * e + f <= check && e + f <= n; ++e) {
        for (int round = 0; round < rounds; ++round) {
          const TFrameBytes sent = EncodeRandom(n - check, check, b);
          const auto value = round % 2 ? ErasedValue::kAny : ErasedValue::kWrong;
          ASSERT_NO_FATAL_FAILURE(
              ExpectCorrected(sent, Distort(sent, n, e, f, value), n, check, b, e));
        }
      }
    }
  }
};

TEST_P(Erasures, WorkedDecodings) {
  // Values from an independent implementation of the textbook formulas (the error locator solved
  // from the modified syndromes by Gaussian elimination), not from this decoder.
  const struct {
    const char* text;
    int b;
    std::vector<std::pair<int, int>> changes;  // frame index, XOR
    std::vector<int> erasures;
    const char *syndrome, *gamma, *modified, *lambda, *roots, *psi, *errataRoots, *omega, *dpsi,
        *values, *errVec;
    int errors;
  } cases[] = {
      {"abc",
       0,
       {{1, 0x62 ^ 0x37}, {4, 0x17}, {6, 0x80}},
       {1, 4},
       "00 C2 AE 0B B8",
       "01 24 80 00",
       "00 C2 E4 64 64",
       "01 01 00",
       "00 FF",
       "01 25 A4 80 00",
       "00 02 05 FF",
       "C2 26 80 00 00",
       "25 00 80 00 00",
       "80 17 55 00",
       "00 55 00 00 17 00 80",
       1},
      {"abc",
       1,
       {{3, 0x51 ^ 0xFF}, {5, 0x0F}},
       {0, 3},
       "00 07 F4 76 80",
       "01 48 3A 00",
       "00 07 11 E8 CD",
       "01 02 00",
       "01 FF",
       "01 4A AA 74 00",
       "01 03 06 FF",
       "07 1F CA 00 00",
       "4A 00 74 00 00",
       "0F AE 00 00",
       "00 00 00 AE 00 0F 00",
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("b ") + std::to_string(c.b));
    TFrameBytes sent{};
    ASSERT_EQ(engine->Encode(3, InfoOf(c.text), 4, sent, static_cast<std::uint8_t>(c.b), msg), 100);
    TFrameBytes frame = sent, errVec{};
    for (auto [p, v] : c.changes)
      frame[p] ^= static_cast<std::uint8_t>(v);
    ASSERT_EQ(DecodeBoth(7, frame, 4, errVec, c.b, c.erasures), 200);
    EXPECT_EQ(msg, "Декодер: В кадре успешно выявлены и исправлены ошибки.");
    EXPECT_EQ(frame, sent);
    EXPECT_EQ(Hex(errVec, 7), c.errVec);
    TPolynom p;
    const auto hexOf = [&](void (TMLXENGINE::*get)(TPolynom&) const, int count) {
      (engine.get()->*get)(p);
      return Hex(p, count);
    };
    EXPECT_EQ(hexOf(&TMLXENGINE::GetSyndrome, 5), c.syndrome);
    EXPECT_EQ(hexOf(&TMLXENGINE::GetErasureLocator, 4), c.gamma);
    EXPECT_EQ(engine->GetErasureLocatorDegree(), 2);
    EXPECT_EQ(hexOf(&TMLXENGINE::GetModifiedSyndrome, 5), c.modified);
    EXPECT_EQ(hexOf(&TMLXENGINE::GetLocator, 3), c.lambda);
    EXPECT_EQ(engine->GetLocatorDegree(), 1);
    EXPECT_EQ(hexOf(&TMLXENGINE::GetRoots, 2), c.roots);
    EXPECT_EQ(hexOf(&TMLXENGINE::GetErrataLocator, 5), c.psi);
    EXPECT_EQ(engine->GetErrataLocatorDegree(), 3);
    EXPECT_EQ(hexOf(&TMLXENGINE::GetErrataRoots, 4), c.errataRoots);
    EXPECT_EQ(engine->GetErrataRootCount(), 3);
    EXPECT_EQ(hexOf(&TMLXENGINE::GetErrataEvaluator, 5), c.omega);
    EXPECT_EQ(engine->GetErrataEvaluatorDegree(), 2);
    EXPECT_EQ(hexOf(&TMLXENGINE::GetErrataDerivative, 5), c.dpsi);
    EXPECT_EQ(engine->GetErrataDerivativeDegree(), 2);
    EXPECT_EQ(hexOf(&TMLXENGINE::GetErrataValues, 4), c.values);
    EXPECT_EQ(engine->GetCorrectedErrorCount(), c.errors);
    EXPECT_EQ(engine->GetCorrectedErasureCount(), 2);
  }
}

struct Snapshot {
  std::vector<TPolynom> polys;
  TFrameBytes errorVector;
  std::vector<int> counts;
  bool operator==(const Snapshot&) const = default;
};

Snapshot Take(const TMLXENGINE& e) {
  Snapshot s;
  using PolyGetter = void (TMLXENGINE::*)(TPolynom&) const;
  for (PolyGetter get : std::initializer_list<PolyGetter>{
           &TMLXENGINE::GetSyndrome, &TMLXENGINE::GetLocator, &TMLXENGINE::GetRoots,
           &TMLXENGINE::GetEvaluator, &TMLXENGINE::GetDerivative, &TMLXENGINE::GetErrorValues,
           &TMLXENGINE::GetCheckSyndrome, &TMLXENGINE::GetErasureLocator,
           &TMLXENGINE::GetModifiedSyndrome, &TMLXENGINE::GetErrataLocator,
           &TMLXENGINE::GetErrataRoots, &TMLXENGINE::GetErrataEvaluator,
           &TMLXENGINE::GetErrataDerivative, &TMLXENGINE::GetErrataValues,
           &TMLXENGINE::GetGenPoly}) {
    (e.*get)(s.polys.emplace_back());
  }
  e.GetErrorVector(s.errorVector);
  using CountGetter = int (TMLXENGINE::*)() const;
  for (CountGetter get : std::initializer_list<CountGetter>{
           &TMLXENGINE::GetLocatorDegree, &TMLXENGINE::GetRootCount,
           &TMLXENGINE::GetEvaluatorDegree, &TMLXENGINE::GetDerivativeDegree,
           &TMLXENGINE::GetCorrectedErrorCount, &TMLXENGINE::GetCorrectedErasureCount,
           &TMLXENGINE::GetErasureLocatorDegree, &TMLXENGINE::GetErrataLocatorDegree,
           &TMLXENGINE::GetErrataRootCount, &TMLXENGINE::GetErrataEvaluatorDegree,
           &TMLXENGINE::GetErrataDerivativeDegree}) {
    s.counts.push_back((e.*get)());
  }
  return s;
}

TEST_P(Erasures, BadListsAreRefusedAndTouchNothing) {
  const struct {
    int n, check;
    std::vector<int> erasures;
    int status;
    const char* msg;
  } cases[] = {
      {7, 4, {7}, 208, "Декодер: Позиции стираний должны находиться в пределах [0..6]"},
      {7, 4, {2, -1}, 208, "Декодер: Позиции стираний должны находиться в пределах [0..6]"},
      {5, 4, {255}, 208, "Декодер: Позиции стираний должны находиться в пределах [0..4]"},
      {7, 4, {1000, 0}, 208, "Декодер: Позиции стираний должны находиться в пределах [0..6]"},
      {7, 4, {1, 1}, 209, "Декодер: Одна и та же позиция стирания указана дважды."},
      {7, 4, {3, 0, 6, 3}, 209, "Декодер: Одна и та же позиция стирания указана дважды."},
      {7,
       4,
       {0, 1, 2, 3, 4},
       210,
       "Декодер: Количество стираний должно находиться в пределах [0..4]"},
      {7, 2, {6, 5, 4}, 210, "Декодер: Количество стираний должно находиться в пределах [0..2]"},
      // Checked in this order: a position outside before a repeated one, before the count.
      {7, 4, {1, 1, 9}, 208, "Декодер: Позиции стираний должны находиться в пределах [0..6]"},
      {7, 4, {2, 2, 3, 4, 5, 6}, 209, "Декодер: Одна и та же позиция стирания указана дважды."},
      // The frame's and check's sizes come first.
      {7,
       0,
       {1, 1},
       201,
       "Декодер: Размер контрольного блока должен находиться в пределах [1..254]"},
      {256, 4, {300}, 202, "Декодер: Размер кадра должен находиться в пределах [1..255]"},
  };
  TFrameBytes sent{};
  ASSERT_EQ(engine->Encode(3, InfoOf("abc"), 4, sent, 0, msg), 100);
  TFrameBytes received = sent;
  received[1] = 0x37;
  received[4] = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.erasures));
    TFrameBytes frame = received, errVec{};
    ASSERT_EQ(engine->Decode(7, frame, 4, errVec, 0, msg, std::vector<int>{1, 4}), 200);
    const Snapshot before = Take(*engine);
    frame = received;
    errVec.fill(0x77);
    EXPECT_EQ(engine->Decode(c.n, frame, c.check, errVec, 0, msg, c.erasures), c.status);
    EXPECT_EQ(msg, c.msg);
    EXPECT_EQ(frame, received);
    TFrameBytes untouched;
    untouched.fill(0x77);
    EXPECT_EQ(errVec, untouched);
    EXPECT_TRUE(Take(*engine) == before);
    EXPECT_EQ(engine->Decode(c.n, frame, c.check, 0, c.erasures), c.status) << "without message";
    EXPECT_EQ(frame, received);
    EXPECT_TRUE(Take(*engine) == before);
  }
}

// The peers' classic fault: an erased position whose byte was right must not lead the decoder
// astray, and its correction is the value 0, counted as an erasure.
TEST_P(Erasures, ErasuresOnIntactBytes) {
  SCOPED_TRACE("seed " + std::to_string(TestSeed()));
  for (const auto& [n, check] : {std::pair{15, 6}, std::pair{255, 32}, std::pair{40, 9}}) {
    for (int f = 1; f <= check; ++f) {
      const int b = Uniform(0, 254);
      const TFrameBytes sent = EncodeRandom(n - check, check, b);
      for (int errors : {0, (check - f) / 2}) {
        const Received r = Distort(sent, n, errors, f, ErasedValue::kIntact);
        ASSERT_NO_FATAL_FAILURE(ExpectCorrected(sent, r, n, check, b, errors));
        if (errors == 0) continue;  // an undistorted frame ends at its zero syndrome
        TPolynom roots, values;
        engine->GetErrataRoots(roots);
        engine->GetErrataValues(values);
        int zeros = 0;
        for (int i = 0; i < engine->GetErrataRootCount(); ++i)
          zeros += values[i] == 0;
        EXPECT_EQ(zeros, f) << "every erased byte corrected by 0";
        EXPECT_EQ(engine->GetRootCount(), errors) << "and no error found among them";
      }
    }
  }
}

TEST_P(Erasures, ShortCodeWholeGrid) {
  for (int check : {4, 6}) {
    for (int b : {0, 1, 2, 120, 254})
      RunGrid(15, check, b, 6);
  }
  RunGrid(7, 6, 3, 6);  // fewer information bytes than check bytes
  RunGrid(3, 2, 1, 6);
}

TEST_P(Erasures, LongCodeWholeGrid) {
  RunGrid(255, 32, 1, 2);
  RunGrid(255, 32, Uniform(0, 254), 1);
  RunGrid(200, 17, 0, 1);  // an odd number of check bytes
}

// f = 2t: every check byte's worth of redundancy goes to the erasures. Without an error the sent
// frame comes back; with one, nothing is left to see it, and the decoder returns the codeword that
// agrees with every unerased byte as received, a wrong one.
TEST_P(Erasures, AsManyErasuresAsCheckBytes) {
  SCOPED_TRACE("seed " + std::to_string(TestSeed()));
  for (const auto& [n, check] : {std::pair{15, 4}, std::pair{15, 6}, std::pair{255, 32}}) {
    for (int round = 0; round < 20; ++round) {
      const int b = Uniform(0, 254);
      const TFrameBytes sent = EncodeRandom(n - check, check, b);
      ASSERT_NO_FATAL_FAILURE(
          ExpectCorrected(sent, Distort(sent, n, 0, check, ErasedValue::kWrong), n, check, b, 0));

      const Received r = Distort(sent, n, 1, check, ErasedValue::kAny);
      TFrameBytes frame = r.frame, errVec{};
      ASSERT_EQ(DecodeBoth(n, frame, check, errVec, b, r.erasures), 200);
      EXPECT_NE(frame, sent);
      EXPECT_EQ(engine->GetCorrectedErrorCount(), 0);
      for (int p = 0; p < n; ++p) {
        if (std::find(r.erasures.begin(), r.erasures.end(), p) == r.erasures.end()) {
          ASSERT_EQ(frame[p], r.frame[p]) << "an unerased byte changed";
        }
      }
      TFrameBytes again = frame;
      EXPECT_EQ(checker->Decode(n, again, check, static_cast<std::uint8_t>(b)), 203);
    }
  }
}

// Beyond 2e + f <= 2t the decoder gives up with the frame untouched, or returns a codeword that
// differs from the received frame in at most (2t - f) / 2 unerased bytes. Codes of every size
// alternate on one engine, errors-only decodings among them, so that each clear has to reach what
// the previous call wrote.
TEST_P(Erasures, BeyondCapacityGivesUpOrStaysWithinTheRadius) {
  SCOPED_TRACE("seed " + std::to_string(TestSeed()) + " (set KM_TEST_SEED to replay)");
  constexpr int kChecks[] = {1, 2, 3, 4, 5, 6, 8, 16, 17, 32, 64, 127, 254};
  std::array<int, 256> outcomes{};
  int wrongFrames = 0;
  for (int round = 0; round < 2500; ++round) {
    const int check = kChecks[round % std::size(kChecks)];
    const int n = round % 3 ? Uniform(check + 1, 255) : std::min(255, check + Uniform(1, 12));
    const int b = Uniform(0, 254);
    const TFrameBytes sent = EncodeRandom(n - check, check, b);
    const int f = round % 5 == 0 ? 0 : Uniform(0, std::min(check, n));
    const int lowest = (check - f) / 2 + 1;  // errors enough to pass the capacity
    if (lowest + f > n) continue;
    const int errors = Uniform(lowest, std::min(n - f, lowest + 3));
    const Received r = Distort(sent, n, errors, f, ErasedValue::kAny);
    TFrameBytes frame = r.frame, errVec;
    errVec.fill(0x99);
    const int status = DecodeBoth(n, frame, check, errVec, b, r.erasures);
    ++outcomes[status];
    ASSERT_TRUE(status == 200 || (status >= 203 && status <= 207)) << status;
    ASSERT_EQ(errVec[n], 0x99) << "nothing past the frame is written";
    if (status == 200) {
      int unerasedChanges = 0;
      for (int p = 0; p < n; ++p) {
        ASSERT_EQ(frame[p] ^ r.frame[p], errVec[p]);
        const bool erased = std::find(r.erasures.begin(), r.erasures.end(), p) != r.erasures.end();
        unerasedChanges += !erased && errVec[p] != 0;
      }
      ASSERT_LE(2 * unerasedChanges, check - f)
          << "a correction beyond the radius, 2t " << check << " f " << f << " e " << errors;
      TFrameBytes again = frame;
      ASSERT_EQ(checker->Decode(n, again, check, static_cast<std::uint8_t>(b)), 203)
          << "a corrected frame is a codeword";
      wrongFrames += frame != sent;
    } else {
      ASSERT_EQ(frame, r.frame) << "status " << status;
      for (int p = 0; p < n; ++p)
        ASSERT_EQ(errVec[p], 0);
    }
  }
  EXPECT_GT(outcomes[204], 0);
  EXPECT_GT(outcomes[205] + outcomes[206], 0);
  EXPECT_GT(wrongFrames, 0) << "short codes beyond their radius land on other codewords";
}

// A list of erasures in any order gives the same decoding: the positions are a set.
TEST_P(Erasures, TheOrderOfTheListDoesNotMatter) {
  SCOPED_TRACE("seed " + std::to_string(TestSeed()));
  for (int round = 0; round < 200; ++round) {
    const int check = round % 2 ? 32 : 6;
    const int n = round % 2 ? 255 : 15;
    const int f = Uniform(1, check);
    const TFrameBytes sent = EncodeRandom(n - check, check, 1);
    Received r = Distort(sent, n, Uniform(0, (check - f) / 2 + 1), f, ErasedValue::kAny);
    TFrameBytes first = r.frame, errVec{};
    const int status = DecodeBoth(n, first, check, errVec, 1, r.erasures);
    const Snapshot s = Take(*engine);
    std::shuffle(r.erasures.begin(), r.erasures.end(), rng);
    TFrameBytes second = r.frame;
    ASSERT_EQ(engine->Decode(n, second, check, errVec, 1, msg, r.erasures), status);
    ASSERT_EQ(first, second);
    ASSERT_TRUE(Take(*engine) == s);
  }
}

INSTANTIATE_TEST_SUITE_P(Paths, Erasures, kAllKernelPaths, KernelPathName);

}  // namespace
