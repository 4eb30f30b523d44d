// TFrameSpaceMath: weight distribution, distance probabilities, the worked (n, t, p) cases,
// bit-for-bit agreement with the literal loops, and the stop request and progress record.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <memory>
#include <thread>

#include "Binomial.h"
#include "ReferenceProbability.h"

namespace {

// Both calculators are made once before the suite's first test and deleted after its last, so its
// tests share them and must leave nothing behind that changes a later result.
class FrameSpace : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    math = new TFrameSpaceMath;
    literal = new LiteralProbability;
  }
  static void TearDownTestSuite() {
    delete math;
    delete literal;
  }
  static TFrameSpaceMath* math;
  static LiteralProbability* literal;
};
TFrameSpaceMath* FrameSpace::math = nullptr;
LiteralProbability* FrameSpace::literal = nullptr;

// The difference is taken in long double and narrowed only after the division, so bounds as fine
// as 1e-18 keep their meaning. The expected value must not be zero.
double Relative(Real actual, Real expected) {
  return static_cast<double>(fabsl(actual - expected) / fabsl(expected));
}

TEST_F(FrameSpace, WeightsOfTheSmallestCodeAreExact) {
  // Valid frames differ in at least 2t + 1 = 3 bytes, so weights 1 and 2 are empty. Each of the 35
  // triples of positions carries 255 frames. Four positions carry 256^2 frames, less the zero
  // frame and the 4 * 255 of weight 3, which makes 64515 for each of 35 choices.
  const Real expected[] = {1, 0, 0, 255 * 35, 35 * ((65536 - 1) - 4 * 255)};
  Real sum = 0;
  for (int w = 0; w <= 7; ++w) {
    const Real weight = math->WeightDistribution(7, 1, w);
    if (w < 5) {
      EXPECT_EQ(weight, expected[w]) << w;
    }
    sum += weight;
  }
  // Exact equality is fair here: every weight and partial sum is a whole number no larger than
  // 2^40, which the type holds without rounding.
  EXPECT_EQ(sum, std::ldexp(1.0L, 40));  // 256^5 valid frames
}

TEST_F(FrameSpace, WeightsAddUpToTheNumberOfValidFrames) {
  const int codes[][2] = {{3, 1},   {15, 2},   {31, 7},   {64, 10},
                          {255, 1}, {255, 16}, {255, 73}, {255, 127}};
  for (const auto& c : codes) {
    const int n = c[0], t = c[1];
    Real sum = 0;
    for (int w = 0; w <= n; ++w)
      sum += math->WeightDistribution(n, t, w);
    // For n = 255 and t = 1 the sum is 2^2024, far beyond the range of a double, so both sides
    // have to stay in long double until Relative has divided them.
    EXPECT_LT(Relative(sum, std::ldexp(1.0L, 8 * (n - 2 * t))), 1e-15) << n << "," << t;
    // Weight 2t is one below the minimum distance, so the count must be exactly zero and not a
    // rounding remainder. At 2t + 1 each choice of positions gives 255 frames.
    EXPECT_EQ(math->WeightDistribution(n, t, 2 * t), 0.0L);
    EXPECT_LT(
        Relative(math->WeightDistribution(n, t, 2 * t + 1), 255 * math->BinomCoef(n, 2 * t + 1)),
        1e-18)
        << n << "," << t;
  }
  // Lengths outside the field's range, a negative t, a code with no information bytes (n = 6, t =
  // 3) and weights outside 0..n all give 0, not the -1 that the probabilities below return.
  const int invalid[][3] = {{-1, 0, 0}, {256, 1, 3}, {7, -1, 3}, {6, 3, 3}, {7, 1, -1}, {7, 1, 8}};
  for (const auto& a : invalid)
    EXPECT_EQ(math->WeightDistribution(a[0], a[1], a[2]), 0.0L);
}

TEST_F(FrameSpace, DistancesAddUpToOne) {
  const Real xs[] = {0.0L, 0.0079L, 0.5L, 1.0L};
  const int shapes[][2] = {{7, 0}, {7, 3}, {15, 15}, {255, 0}, {255, 37}, {255, 255}};
  for (Real x : xs) {
    for (const auto& s : shapes) {
      const int n = s[0], w = s[1];
      Real sum = 0;
      for (int b = 0; b <= n; ++b)
        sum += math->DistanceProb(n, w, b, x);
      EXPECT_NEAR(static_cast<double>(sum), 1.0, 1e-15)
          << n << " " << w << " " << static_cast<double>(x);
      // Measured from the zero frame, the distance is just the number of distorted bytes, so it
      // must follow the plain binomial law.
      if (w == 0) {
        for (int b = 0; b <= n; b += 5) {
          EXPECT_NEAR(static_cast<double>(math->DistanceProb(n, 0, b, x)),
                      static_cast<double>(math->BinomProb(n, b, x)), 1e-17);
        }
      }
    }
  }
  const int invalid[][3] = {{-1, 0, 0}, {256, 0, 0}, {7, -1, 0}, {7, 8, 0}, {7, 3, -1}, {7, 3, 8}};
  for (const auto& a : invalid)
    EXPECT_EQ(math->DistanceProb(a[0], a[1], a[2], 0.5L), 0.0L);
  EXPECT_EQ(math->DistanceProb(7, 3, 2, 1.5L), 0.0L);
}

// A refused argument gives -1, which no probability can be, so callers can tell it from a true 0.
// Codes with n = 2t are refused because no information byte is left.
TEST_F(FrameSpace, InvalidCodesAndAZeroErrorRate) {
  EXPECT_EQ(math->MaskingProb(2, 1, 0.5L), -1.0L);
  EXPECT_EQ(math->MaskingProb(4, 2, 0.5L), -1.0L);
  EXPECT_EQ(math->MaskingProb(256, 1, 0.5L), -1.0L);
  EXPECT_EQ(math->MaskingProb(7, 1, -0.5L), -1.0L);
  EXPECT_EQ(math->AdjacentProb(7, 0, 0.5L), -1.0L);
  EXPECT_EQ(math->AdjacentProb(7, 1, 1.5L), -1.0L);
  EXPECT_EQ(math->AdjacentProb(255, 128, 0.5L), -1.0L);
  for (int n : {3, 255}) {
    const Real masking = math->MaskingProb(n, 1, 0.0L), adjacent = math->AdjacentProb(n, 1, 0.0L);
    EXPECT_EQ(masking, 0.0L);
    EXPECT_EQ(adjacent, 0.0L);
    // This is the share of frames detected but not corrected: more than t errors, less masking,
    // less wrong correction. At error rate 0 it must be exactly 0, with no tiny negative
    // remainder.
    EXPECT_EQ((math->BinomRangeProb(n, 2, n, 0.0L) - masking) - adjacent, 0.0L);
  }
}

// The calculator's nine values for the worked cases, each to the digits given.
TEST_F(FrameSpace, WorkedCases) {
  struct Case {
    int n, t;
    Real p;
    Real above0, exactly0, upToT, aboveT, above2T, masking, adjacent;  // 0: not given
  };
  const Case cases[] = {
      {7, 1, 0.1L, 0.99726107255L, 0.00273892744995L, 0.0281052333882L, 0.971894766612L,
       0.87121153692L, 1.33200488759e-5L, 0.0257132105915L},
      {15, 2, 0.01L, 0.700619608688L, 0.299380391312L, 0, 0.104296025354L, 0.00427497887208L,
       1.00891455815e-12L, 1.18208266022e-4L},
      {255, 16, 0.001L, 0, 0, 0, 4.68986351511e-11L, 0, 3.37603158656e-106L, 4.94192419927e-25L},
      {255, 60, 0.001L, 0, 0, 0, 1.06794592654e-69L, 0, 1.44184855141e-468L, 5.50597419577e-163L},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "n " << c.n << " t " << c.t << " p " << static_cast<double>(c.p));
    // The cases give bit error rates, while the calculator takes byte error rates. For p = 0.1 a
    // byte survives with 0.9^8 = 0.43046721, so x = 0.56953279, and all seven bytes survive with
    // 0.00273892745.
    const Real x = ByteErrorProb(c.p);
    const Real computed[] = {math->BinomRangeProb(c.n, 1, c.n, x),
                             math->BinomProb(c.n, 0, x),
                             math->BinomRangeProb(c.n, 0, c.t, x),
                             math->BinomRangeProb(c.n, c.t + 1, c.n, x),
                             math->BinomRangeProb(c.n, 2 * c.t + 1, c.n, x),
                             math->MaskingProb(c.n, c.t, x),
                             math->AdjacentProb(c.n, c.t, x)};
    // The two arrays run in parallel: entry i of one is judged against entry i of the other, so
    // both must keep the same order and the loop bound must match their length.
    const Real expected[] = {c.above0,  c.exactly0, c.upToT,   c.aboveT,
                             c.above2T, c.masking,  c.adjacent};
    for (int i = 0; i < 7; ++i) {
      if (expected[i] != 0) {
        EXPECT_LT(Relative(computed[i], expected[i]), 6e-12) << "value " << i;
      }
    }
  }
  const Real x = ByteErrorProb(0.1L);
  // The last two of the nine values are given for the first case only: exactly one distorted byte,
  // and the detected remainder after masking and wrong correction are taken off.
  EXPECT_LT(Relative(math->BinomRangeProb(7, 1, 1, x), 0.0253663059383L), 6e-12);
  EXPECT_LT(Relative((math->BinomRangeProb(7, 2, 7, x) - math->MaskingProb(7, 1, x)) -
                         math->AdjacentProb(7, 1, x),
                     0.946168235971L),
            6e-12);
  // The value is about 1.44e-468, which a double would turn into 0, so the formatter has to work
  // on the long double itself. The comma is the decimal separator asked for.
  EXPECT_EQ(km::FormatReal(math->MaskingProb(255, 60, ByteErrorProb(0.001L)), ',').substr(0, 13),
            "1,44184855141");
}

// The fast loops share powers between terms; the results must be those of the literal loops to
// the last bit, for small and large codes, error rates at both ends, and the heaviest case.
TEST_F(FrameSpace, MatchesTheLiteralLoopsBitForBit) {
  struct Case {
    int n, t;
    Real x;
  };
  const Case cases[] = {{3, 1, 0.5L},
                        {7, 1, ByteErrorProb(0.1L)},
                        {15, 2, ByteErrorProb(0.01L)},
                        {31, 5, 0.3L},
                        {64, 10, 1.0L},
                        {100, 3, 1e-12L},
                        {255, 16, ByteErrorProb(0.001L)},
                        {255, 60, ByteErrorProb(0.001L)},
                        {255, 127, 0.5L},
                        {255, 73, ByteErrorProb(0.5L)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "n " << c.n << " t " << c.t << " x " << static_cast<double>(c.x));
    // Equal bits demand the same order of roundings, so regrouping a sum or product in the fast
    // loops can fail here even when the mathematics is unchanged.
    EXPECT_TRUE(SameBits(math->MaskingProb(c.n, c.t, c.x), literal->Masking(c.n, c.t, c.x)));
    EXPECT_TRUE(SameBits(math->AdjacentProb(c.n, c.t, c.x), literal->Adjacent(c.n, c.t, c.x)));
    // The steps grow with n to bound the work: n = 3 tries every weight and distance, while n =
    // 255 takes weights 0, 29, .. 232 and distances 0, 37, .. 222.
    for (int w = 0; w <= c.n; w += 1 + c.n / 9) {
      EXPECT_TRUE(SameBits(math->WeightDistribution(c.n, c.t, w), literal->Weight(c.n, c.t, w)))
          << w;
      for (int b = 0; b <= c.n; b += 1 + c.n / 7) {
        EXPECT_TRUE(SameBits(math->DistanceProb(c.n, w, b, c.x), literal->Distance(c.n, w, b, c.x)))
            << w << " " << b;
      }
    }
  }
}

TEST(FrameSpaceStop, AStopEndsTheComputationAfterTheCurrentRadius) {
  std::atomic<bool> stop{true};
  TMathProgress progress;
  auto math = std::make_unique<TFrameSpaceMath>(&stop, &progress);
  EXPECT_EQ(math->MaskingProb(15, 2, 0.5L), -1.0L);
  EXPECT_EQ(progress.Weight.load(), 0);  // masking reports nothing

  // Even a stopped run leaves the record at the last weight and radius, because the closing report
  // is still made. Only the result of -1 tells a stopped run from a finished one.
  EXPECT_EQ(math->AdjacentProb(15, 2, 0.5L), -1.0L);
  EXPECT_EQ(progress.FrameSize.load(), 15);
  EXPECT_EQ(progress.Capacity.load(), 2);
  EXPECT_EQ(progress.Weight.load(), 15);
  EXPECT_EQ(progress.Radius.load(), 2);

  // Clearing the flag is enough to use the same object again; an earlier stop is not remembered.
  stop = false;
  const Real full = math->AdjacentProb(255, 16, 0.01L);
  EXPECT_GT(full, 0.0L);
  EXPECT_EQ(progress.FrameSize.load(), 255);
  EXPECT_EQ(progress.Weight.load(), 255);
  EXPECT_EQ(progress.Radius.load(), 16);

  // With neither a flag nor a record the calculator never sees a stop, and it must give the same
  // bits, so reporting has no influence on the result.
  const auto bare = std::make_unique<TFrameSpaceMath>();
  EXPECT_FALSE(bare->StopRequested());
  EXPECT_FALSE(bare->ReportProgress(1, 2, 3, 4));
  EXPECT_TRUE(SameBits(bare->AdjacentProb(255, 16, 0.01L), full));
}

// The hook sees every report: one before the first weight, three per weight (start, t = 1
// radius, end) for the five weights 3..7, and the closing one; a stop asked from it ends the run.
TEST(FrameSpaceStop, TheStepHookRunsAtEveryReportAndMayAskForAStop) {
  std::atomic<bool> stop{false};
  auto math = std::make_unique<TFrameSpaceMath>(&stop);
  int steps = 0;
  math->SetStepHook([&steps] { ++steps; });
  EXPECT_GT(math->AdjacentProb(7, 1, 0.5L), 0.0L);
  EXPECT_EQ(steps, 1 + 3 * 5 + 1);

  steps = 0;
  // This hook replaces the first one. Report 1 is the opening, 2 the start of weight 3 and 3 its
  // radius; the stop set there still lets reports 4 and 5 through.
  math->SetStepHook([&] {
    if (++steps == 3) stop = true;  // at the first weight's only radius
  });
  EXPECT_EQ(math->AdjacentProb(7, 1, 0.5L), -1.0L);
  EXPECT_EQ(steps, 5);  // that weight's end and the closing report follow
}

// The window's arrangement: the computation runs on a worker while another thread polls the
// progress and then asks it to stop. ThreadSanitizer checks the sharing.
TEST(FrameSpaceStop, AWorkerStopsWhenAskedWhileItsProgressIsPolled) {
  std::atomic<bool> stop{false};
  TMathProgress progress;
  auto math = std::make_unique<TFrameSpaceMath>(&stop, &progress);
  const Real full = math->AdjacentProb(255, 73, 0.5L);
  // The first run left the weight at 255, which would end the polling loop before the worker had
  // begun.
  progress.Weight = 0;
  Real result = 0;
  std::thread worker([&] { result = math->AdjacentProb(255, 73, 0.5L); });
  // The weights for t = 73 start at 2t + 1 = 147, so waiting for 150 places the stop early in the
  // run. Reaching 255 also ends the wait, in case the worker is already done.
  while (progress.Weight.load() < 150 && progress.Weight.load() != 255)
    std::this_thread::yield();
  stop = true;
  // The result is a plain variable written by the worker, so it may be read only after the join.
  worker.join();
  // The worker may finish before it sees the flag, so the full value is as acceptable as -1;
  // anything between the two would be a partial sum passed off as a result.
  EXPECT_TRUE(result == -1.0L || SameBits(result, full));
  EXPECT_EQ(progress.Weight.load(), 255);
  EXPECT_EQ(progress.Radius.load(), 73);
}

}  // namespace
