// TMLXENGINE: encoding, the worked decodings, the argument statuses and the copy-outs.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine_test_support.h"

namespace {

// Pins TMLXENGINE to frames, polynomials and Russian messages written out by hand, and checks its
// encoder against a separate long division. The fixture gives every test its own engine, and most
// decodings start from a frame made by its Encode helper and then damaged. The engine keeps its
// intermediate results between calls, so tests take a Snapshot before and after a call and compare
// them to see what that call changed. Later tests probe the limits of correction: a locator one
// degree too long, and a code with a single check byte.
struct Snapshot {
  TPolynom gen, syndrome, locator, roots, evaluator, derivative, values;
  TFrameBytes errorVector;
  int genDegree, locatorDegree, rootCount, evaluatorDegree, derivativeDegree;
  // The defaulted comparison covers every member, so a field added here takes part at once. Take
  // must then fill it too, because the integers have no initial value.
  bool operator==(const Snapshot&) const = default;
};

// Uses only the const getters, so taking a snapshot cannot disturb the state that a later snapshot
// is compared with.
Snapshot Take(const TMLXENGINE& e) {
  Snapshot s;
  e.GetGenPoly(s.gen);
  e.GetSyndrome(s.syndrome);
  e.GetLocator(s.locator);
  e.GetRoots(s.roots);
  e.GetEvaluator(s.evaluator);
  e.GetDerivative(s.derivative);
  e.GetErrorValues(s.values);
  e.GetErrorVector(s.errorVector);
  s.genDegree = e.GetGenDegree();
  s.locatorDegree = e.GetLocatorDegree();
  s.rootCount = e.GetRootCount();
  s.evaluatorDegree = e.GetEvaluatorDegree();
  s.derivativeDegree = e.GetDerivativeDegree();
  return s;
}

class Codec : public KernelPathTest {
 protected:
  // GoogleTest builds a new fixture for each test, so results the engine retains can carry over
  // between calls of one test but not between tests.
  std::unique_ptr<TMLXENGINE> engine = std::make_unique<TMLXENGINE>(GetParam());
  std::string msg;

  // Encodes the whole text and returns the frame, with the bytes past it left at zero. The check
  // is EXPECT because ASSERT cannot be used in a function that returns a value. The call also
  // replaces the engine's published generator and msg, which some tests read afterwards.
  TFrameBytes Encode(const std::string& text, int check, int b) {
    TFrameBytes frame{};
    EXPECT_EQ(engine->Encode(static_cast<int>(text.size()), InfoOf(text), check, frame,
                             static_cast<std::uint8_t>(b), msg),
              100);
    return frame;
  }
};

TEST_P(Codec, NewEngineCopyOuts) {
  const Snapshot s = Take(*engine);
  // x + 2 is the generator for one check byte with first root alpha^1, so a new engine already
  // publishes a usable generator.
  EXPECT_EQ(s.gen, PolyOf({2, 1}));
  EXPECT_EQ(s.genDegree, 1);
  EXPECT_EQ(s.syndrome, TPolynom{});
  EXPECT_EQ(s.locator, TPolynom{});
  // Before any decoding the roots are all zero. After one, the unused entries hold 255 instead,
  // because 0 is itself a possible root position.
  EXPECT_EQ(s.roots, TPolynom{});
  EXPECT_EQ(s.errorVector, TFrameBytes{});
  EXPECT_EQ(s.locatorDegree, 0);
  EXPECT_EQ(s.rootCount, 0);
  EXPECT_EQ(s.evaluatorDegree, 0);
  EXPECT_EQ(s.derivativeDegree, 0);
}

TEST_P(Codec, EncodesTheWorkedFrames) {
  EXPECT_EQ(Hex(Encode("abc", 4, 1), 7), "61 62 63 51 67 E0 29");
  EXPECT_EQ(msg, "Кодер: Кадр успешно сформирован");
  EXPECT_EQ(Hex(Encode("abc", 4, 0), 7), "61 62 63 59 17 3D 13");
  TPolynom gen;
  engine->GetGenPoly(gen);
  // Lowest power first: (x+1)(x+2)(x+4)(x+8) for b = 0, with constant term 1*2*4*8 = 64 and x^3
  // coefficient 1^2^4^8 = 15.
  EXPECT_EQ(gen, PolyOf({64, 120, 54, 15, 1}));
  EXPECT_EQ(engine->GetGenDegree(), 4);
}

// Builds the same generator in a separate TGENPOL and divides by it, so the expected check bytes
// don't come from the engine's own Encode.
TEST_P(Codec, EncoderMatchesTheGeneratorsLongDivision) {
  std::mt19937 rng(TestSeed());
  for (int check : {1, 2, 3, 4, 16, 32, 100, 254}) {
    for (int k : {1, 2, 11, 16, 17, 255 - check}) {
      // Information and check bytes together may not exceed 255. With 254 check bytes only k = 1
      // remains.
      if (k > 255 - check) continue;
      TInfoBlock info{};
      for (int i = 0; i < k; ++i)
        info[i] = static_cast<std::uint8_t>(rng());
      const auto b = static_cast<std::uint8_t>(rng() % 255);
      TFrameBytes frame;
      frame.fill(0xEE);
      ASSERT_EQ(engine->Encode(k, info, check, frame, b, msg), 100);
      TGENPOL g;
      g.SetFirstRoot(b);
      g.BuildGenPoly(check);
      TPolynom r;
      g.CalcRemainder(k, info, r);
      for (int i = 0; i < k; ++i)
        ASSERT_EQ(frame[i], info[i]);
      // The remainder is indexed by power of x, while the frame sends the highest power first, so
      // the order is reversed: with 4 check bytes, frame[k] is r[3] and frame[k+3] is r[0].
      for (int i = 0; i < check; ++i)
        ASSERT_EQ(frame[k + i], r[check - 1 - i]) << check << " " << k;
      EXPECT_EQ(frame[k + check], 0xEE) << "nothing past the frame is written";
      TPolynom expected, gen;
      g.GetGenPoly(expected);
      engine->GetGenPoly(gen);
      EXPECT_EQ(gen, expected);
    }
  }
}

// The engine copies its plan's generator into the published one only when that changed: a
// generator built in between by hand must not survive the next encoding.
TEST_P(Codec, EncodingPublishesItsGeneratorAfterOneBuiltByHand) {
  TInfoBlock info{};
  info[0] = 7;
  TFrameBytes frame;
  ASSERT_EQ(engine->Encode(11, info, 4, frame, 1, msg), 100);
  TPolynom planned, gen;
  engine->GetGenPoly(planned);
  engine->SetFirstRoot(3);
  engine->BuildGenPoly(6);
  // Shows that the hand-built generator really replaced the published one. Without this the final
  // comparison could pass with nothing to restore.
  ASSERT_EQ(engine->GetGenDegree(), 6);
  // Same k, check count and b as the first call, so the engine's plan has no reason to change and
  // only the published copy is out of date.
  ASSERT_EQ(engine->Encode(11, info, 4, frame, 1, msg), 100);
  engine->GetGenPoly(gen);
  EXPECT_EQ(gen, planned);
  EXPECT_EQ(engine->GetGenDegree(), 4);
}

TEST_P(Codec, EncoderShapes) {
  // 253 + 2 = 255 bytes, the longest frame.
  TFrameBytes frame = Encode(std::string(253, 'x'), 2, 1);
  TFrameBytes dec = frame, err{};
  EXPECT_EQ(engine->Decode(255, dec, 2, err, 1, msg), 203);

  frame = Encode("abc", 3, 5);  // odd check count
  dec = frame;
  EXPECT_EQ(engine->Decode(6, dec, 3, err, 5, msg), 203);

  frame = Encode("Z", 254, 9);
  EXPECT_EQ(frame[0], 'Z');
  dec = frame;
  EXPECT_EQ(engine->Decode(255, dec, 254, err, 9, msg), 203);

  frame = Encode("abc", 10, 0);  // fewer information bytes than check bytes
  dec = frame;
  EXPECT_EQ(engine->Decode(13, dec, 10, err, 0, msg), 203);

  // The code is linear, so all-zero information must give all-zero check bytes for any first root:
  // 20 + 8 = 28 zeros.
  frame = Encode(std::string(20, '\0'), 8, 33);
  for (int i = 0; i < 28; ++i)
    EXPECT_EQ(frame[i], 0);
}

TEST_P(Codec, EncoderArgumentStatuses) {
  const struct {
    int k, check, status;
    const char* msg;
  } cases[] = {
      {3, 0, 101, "Кодер: Размер контрольного блока должен находиться в пределах [1..254]"},
      {3, 255, 101, "Кодер: Размер контрольного блока должен находиться в пределах [1..254]"},
      {0, 0, 101, "Кодер: Размер контрольного блока должен находиться в пределах [1..254]"},
      {254, 2, 102, "Кодер: Размер информационного блока должен находиться в пределах [1..253]"},
      {0, 4, 102, "Кодер: Размер информационного блока должен находиться в пределах [1..251]"},
      {2, 254, 102, "Кодер: Размер информационного блока должен находиться в пределах [1..1]"},
  };
  // Gives the engine a generator different from its initial one, so a rejected call that reset or
  // rebuilt it would show up in the snapshots.
  Encode("abc", 4, 0);
  for (const auto& c : cases) {
    const Snapshot before = Take(*engine);
    TFrameBytes frame;
    frame.fill(0x5A);
    EXPECT_EQ(engine->Encode(c.k, InfoOf("abcdef"), c.check, frame, 7, msg), c.status);
    EXPECT_EQ(msg, c.msg);
    TFrameBytes untouched;
    untouched.fill(0x5A);
    EXPECT_EQ(frame, untouched);
    EXPECT_TRUE(Take(*engine) == before);
  }
}

TEST_P(Codec, DecoderArgumentStatuses) {
  const struct {
    int n, check, status;
    const char* msg;
  } cases[] = {
      {7, 0, 201, "Декодер: Размер контрольного блока должен находиться в пределах [1..254]"},
      {256, 0, 201, "Декодер: Размер контрольного блока должен находиться в пределах [1..254]"},
      {7, 255, 201, "Декодер: Размер контрольного блока должен находиться в пределах [1..254]"},
      {256, 4, 202, "Декодер: Размер кадра должен находиться в пределах [1..255]"},
      {0, 4, 202, "Декодер: Размер кадра должен находиться в пределах [1..255]"},
  };
  TFrameBytes sent = Encode("abc", 4, 0);
  TFrameBytes received = sent, err{};
  received[1] = 0x37;
  // A successful correction fills the intermediate results, so a rejected call that cleared or
  // rewrote them would be noticed below.
  ASSERT_EQ(engine->Decode(7, received, 4, err, 0, msg), 200);
  for (const auto& c : cases) {
    const Snapshot before = Take(*engine);
    TFrameBytes frame = sent;
    // The frame carries a correctable error, so if decoding went ahead in spite of the bad
    // arguments, byte 1 would change.
    frame[1] = 0x37;
    TFrameBytes errVec;
    errVec.fill(0x77);
    EXPECT_EQ(engine->Decode(c.n, frame, c.check, errVec, 0, msg), c.status);
    EXPECT_EQ(msg, c.msg);
    EXPECT_EQ(frame[1], 0x37);
    EXPECT_EQ(errVec[0], 0x77);
    EXPECT_TRUE(Take(*engine) == before);
  }
}

TEST_P(Codec, FirstWorkedDecoding) {
  TFrameBytes frame = Encode("abc", 4, 0);
  // 0x62 becomes 0x37, an error value of 0x55 at byte 1. In a 7-byte frame byte p belongs to
  // x^(6-p), so the error sits at x^5.
  frame[1] = 0x37;
  TFrameBytes errVec;
  errVec.fill(0xAB);
  EXPECT_EQ(engine->Decode(7, frame, 4, errVec, 0, msg), 200);
  EXPECT_EQ(msg, "Декодер: В кадре успешно выявлены и исправлены ошибки.");
  EXPECT_EQ(Hex(frame, 7), "61 62 63 59 17 3D 13");
  EXPECT_EQ(Hex(errVec, 8), "00 55 00 00 00 00 00 AB");

  const Snapshot s = Take(*engine);
  // Entry 0 is unused and S1 to S4 follow. With b = 0, S1 is the error value 0x55 itself, and each
  // later one is the previous times alpha^5 = 0x20.
  EXPECT_EQ(s.syndrome, PolyOf({0x00, 0x55, 0x72, 0xE6, 0x91}));
  EXPECT_EQ(s.locator, PolyOf({0x01, 0x20}));
  EXPECT_EQ(s.locatorDegree, 1);
  EXPECT_EQ(s.rootCount, 1);
  EXPECT_EQ(s.roots, PolyOf({5}, 255));
  EXPECT_EQ(s.evaluator, PolyOf({0x55}));
  EXPECT_EQ(s.evaluatorDegree, 0);
  EXPECT_EQ(s.derivative, PolyOf({0x20}));
  EXPECT_EQ(s.derivativeDegree, 0);
  EXPECT_EQ(s.values, PolyOf({0x55}));
  TFrameBytes expectedVector{};
  // The engine's own error vector is indexed by power of x, so the error is at 5, whereas errVec
  // from Decode is indexed by frame byte and has it at 1.
  expectedVector[5] = 0x55;
  EXPECT_EQ(s.errorVector, expectedVector);
  TPolynom check;
  engine->GetCheckSyndrome(check);
  EXPECT_EQ(check, TPolynom{});
}

TEST_P(Codec, SecondWorkedDecoding) {
  TFrameBytes frame = Encode("abc", 4, 1);
  frame[0] ^= 0x01;
  frame[6] ^= 0x80;
  TFrameBytes errVec{};
  EXPECT_EQ(engine->Decode(7, frame, 4, errVec, 1, msg), 200);
  EXPECT_EQ(Hex(frame, 7), "61 62 63 51 67 E0 29");
  EXPECT_EQ(Hex(errVec, 7), "01 00 00 00 00 00 80");
  const Snapshot s = Take(*engine);
  // Byte 0 is x^6 and byte 6 is x^0, so the locators are 0x40 and 1, and (1 + 0x40x)(1 + x) = 1 +
  // 0x41x + 0x40x^2.
  EXPECT_EQ(s.locator, PolyOf({0x01, 0x41, 0x40}));
  EXPECT_EQ(s.roots, PolyOf({0, 6}, 255));
  EXPECT_EQ(s.evaluator, PolyOf({0xC0, 0xC7}));
  // In characteristic 2 the derivative of the x^2 term vanishes, leaving only 0x41.
  EXPECT_EQ(s.derivative, PolyOf({0x41}));
  // Values stand in the order of the roots: 0x80 at x^0, then 0x01 at x^6.
  EXPECT_EQ(s.values, PolyOf({0x80, 0x01}));
}

TEST_P(Codec, UndistortedFrameAndWrongFirstRoot) {
  const TFrameBytes sent = Encode("abc", 4, 0);
  TFrameBytes frame = sent, errVec;
  errVec.fill(0xCC);
  EXPECT_EQ(engine->Decode(7, frame, 4, errVec, 0, msg), 203);
  EXPECT_EQ(msg, "Декодер: Синдром ошибок равен нулю. Кадр не содержит ошибок.");
  EXPECT_EQ(frame, sent);
  // Even with nothing to correct, the n error bytes are cleared and the next one keeps its fill. A
  // call rejected for its arguments leaves them all alone.
  EXPECT_EQ(Hex(errVec, 8), "00 00 00 00 00 00 00 CC");

  // b must be the one used at encoding. One off, only the last syndrome is nonzero and the
  // register grows to 2t, past what the code corrects; three off, a register of length 2 has the
  // wrong number of roots.
  const struct {
    int b, status;
    const char* msg;
  } wrongFirstRoots[] = {
      {1, 204, "Декодер: Не удалось найти полином локаторов ошибок."},
      {3, 205, "Декодер: Найдено некорректное количество локаторов ошибок."},
  };
  for (const auto& w : wrongFirstRoots) {
    EXPECT_EQ(engine->Decode(7, frame, 4, errVec, static_cast<std::uint8_t>(w.b), msg), w.status)
        << "b " << w.b;
    EXPECT_EQ(msg, w.msg);
    EXPECT_EQ(frame, sent);
  }
}

TEST_P(Codec, CopyOutsKeepEarlierResultsWhereAStageDidNotRun) {
  const TFrameBytes sent = Encode("abc", 4, 0);
  TFrameBytes frame = sent, errVec{};
  frame[1] = 0x37;
  ASSERT_EQ(engine->Decode(7, frame, 4, errVec, 0, msg), 200);
  const Snapshot after200 = Take(*engine);
  frame = sent;
  ASSERT_EQ(engine->Decode(7, frame, 4, errVec, 0, msg), 203);
  const Snapshot after203 = Take(*engine);
  // The syndrome is computed on each accepted decoding, so it becomes zero here, while the later
  // stages don't run and keep what the 200 left.
  EXPECT_EQ(after203.syndrome, TPolynom{});
  EXPECT_EQ(after203.locator, after200.locator);
  EXPECT_EQ(after203.roots, after200.roots);
  EXPECT_EQ(after203.errorVector, after200.errorVector);

  // Decoding with another b leaves the generator of the last encoding.
  frame[3] ^= 1;
  engine->Decode(7, frame, 4, errVec, 9, msg);
  TPolynom gen;
  engine->GetGenPoly(gen);
  EXPECT_EQ(gen, PolyOf({64, 120, 54, 15, 1}));
}

TEST_P(Codec, ShortFramesAreAcceptedAsTheyCome) {
  // Three bytes are fewer than the four check bytes, yet n is only required to lie in 1..255. The
  // exact status is left open within 203..207.
  TFrameBytes frame = FrameOf({1, 2, 3}), errVec{};
  const int status = engine->Decode(3, frame, 4, errVec, 1, msg);
  EXPECT_GE(status, 203);
  EXPECT_LE(status, 207);
}

TEST_P(Codec, OneErrorGivesItsLocator) {
  for (int p = 0; p < 20; ++p) {
    TFrameBytes frame = Encode("seventeen bytes!!", 3 + p % 2, 2);
    const int n = 17 + 3 + p % 2;
    const int at = p % n;
    frame[at] ^= 0x42;
    TFrameBytes errVec{};
    ASSERT_EQ(engine->Decode(n, frame, 3 + p % 2, errVec, 2, msg), 200);
    TPolynom locator;
    engine->GetLocator(locator);
    EXPECT_EQ(engine->GetLocatorDegree(), 1);
    // The locator is 1 + Xx, so its coefficient 1 is X itself. For p = 0 the frame has 20 bytes
    // and X is alpha^19.
    EXPECT_EQ(locator[1], engine->Exp(static_cast<std::uint8_t>(n - 1 - at)));
    EXPECT_EQ(errVec[at], 0x42);
  }
}

// Beyond the capacity the last Berlekamp-Massey step can lengthen the register to t + 1, and
// such a locator can still have all t + 1 roots in the frame. The search looks for a frame with
// t + 1 errors that gives one; the roots then point at a codeword t + 1 bytes away, a correction
// the code cannot guarantee, so the decoder must refuse it.
TEST_P(Codec, RefusesALocatorOfDegreeTPlusOneWithAllRootsInTheFrame) {
  constexpr int kN = 255, kCheck = 4, kT = kCheck / 2;
  std::mt19937 rng(TestSeed());
  SCOPED_TRACE("seed " + std::to_string(TestSeed()) + " (set KM_TEST_SEED to replay)");
  std::uniform_int_distribution<int> position(0, kN - 1), value(1, 255);
  // One codeword is enough: the code is linear, so the syndromes depend only on the errors added.
  const TFrameBytes sent = Encode(std::string(kN - kCheck, 'q'), kCheck, 1);

  // The frame positions p whose locator X = alpha^(n-1-p) makes Lambda(X^-1) vanish.
  const auto rootPositions = [&] {
    TPolynom locator;
    engine->GetLocator(locator);
    std::vector<int> found;
    for (int p = 0; p < kN; ++p) {
      const auto j = static_cast<std::uint8_t>(kN - 1 - p);
      const auto x = engine->Exp(static_cast<std::uint8_t>(engine->NegExp(j)));
      // A locator of degree t + 1 = 3 has four coefficients, hence kT + 2.
      if (engine->PolyEval(x, kT + 2, locator) == 0) found.push_back(p);
    }
    return found;
  };

  std::vector<int> roots;
  TFrameBytes received;
  // The condition is tested before received is reset, so on success received still holds the frame
  // whose locator has the roots found.
  for (int attempt = 0; attempt < 200000 && roots.empty(); ++attempt) {
    received = sent;
    for (int e = 0; e < kT + 1;) {
      const int p = position(rng);
      // A byte already hit is drawn again without counting, so exactly three distinct bytes are
      // damaged.
      if (received[p] != sent[p]) continue;
      received[p] ^= static_cast<std::uint8_t>(value(rng));
      ++e;
    }
    TFrameBytes frame = received, errVec;
    errVec.fill(0x5C);
    const int status = engine->Decode(kN, frame, kCheck, errVec, 1, msg);
    // Three errors cannot produce a codeword, as the minimum distance is 5, so the syndrome is
    // nonzero and this degree belongs to the current decoding.
    if (engine->GetLocatorDegree() != kT + 1) continue;
    ASSERT_EQ(status, 204) << "a locator of degree t + 1 goes no further";
    EXPECT_EQ(msg, "Декодер: Не удалось найти полином локаторов ошибок.");
    ASSERT_EQ(frame, received);
    TFrameBytes zerosThenUntouched{};
    zerosThenUntouched[kN] = 0x5C;
    ASSERT_EQ(errVec, zerosThenUntouched);
    if (const std::vector<int> found = rootPositions(); std::ssize(found) == kT + 1) roots = found;
  }
  ASSERT_EQ(std::ssize(roots), kT + 1) << "no frame found whose locator has t + 1 roots in it";

  // What a correction at those roots would have given: repair the first by every value, and
  // let the decoder, within its capacity now, find the other two.
  int codewordsAtTPlusOne = 0;
  for (int v = 1; v <= 255; ++v) {
    TFrameBytes frame = received, errVec{};
    frame[roots[0]] ^= static_cast<std::uint8_t>(v);
    if (engine->Decode(kN, frame, kCheck, errVec, 1, msg) != 200) continue;
    std::vector<int> changed;
    for (int p = 0; p < kN; ++p) {
      if (frame[p] != received[p]) changed.push_back(p);
    }
    // Both lists are in ascending order, so equality means the frame changed at exactly those
    // three positions.
    codewordsAtTPlusOne += changed == roots;
  }
  // There cannot be two: codewords that both differ from received only at these three positions
  // would differ from each other in at most three bytes, below the minimum distance of 5.
  EXPECT_EQ(codewordsAtTPlusOne, 1) << "a codeword differing from the frame at the roots alone";
}

// A single check byte shows that a byte changed, not which one: no damaged frame is corrected.
TEST_P(Codec, OneCheckByteNeverCorrects) {
  for (int b : {0, 1, 2, 77, 254}) {
    const TFrameBytes sent = Encode("four", 1, b);
    for (int p = 0; p < 5; ++p) {
      for (int v = 1; v <= 255; ++v) {
        TFrameBytes frame = sent, errVec;
        frame[p] ^= static_cast<std::uint8_t>(v);
        const TFrameBytes received = frame;
        errVec.fill(0x5C);
        // With one check byte t = 0, so any nonzero syndrome already calls for a register longer
        // than the code can correct, which gives 204.
        ASSERT_EQ(engine->Decode(5, frame, 1, errVec, static_cast<std::uint8_t>(b), msg), 204)
            << "b " << b << " byte " << p << " ^ " << v;
        ASSERT_EQ(frame, received);
        ASSERT_EQ(Hex(errVec, 6), "00 00 00 00 00 5C");
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Paths, Codec, kAllKernelPaths, KernelPathName);

}  // namespace
