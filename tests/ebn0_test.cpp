// GaussTail and the BPSK bit error probability against values computed at 50 digits, far below
// the range of a double; the frame error rate of RS(255,223) over Eb/N0 against published
// simulated points.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "Binomial.h"
#include "EbN0.h"
#include "OutcomeModel.h"

namespace {

constexpr Real kEps = std::numeric_limits<Real>::epsilon();

double Relative(Real actual, Real expected) {
  if (actual == expected) return 0;
  return static_cast<double>(fabsl(actual - expected) / fabsl(expected));
}

// Computed with mpmath at 50 digits as erfc(x / sqrt 2) / 2, printed to 21 digits. 37.5 lies just
// below the smallest normal double, 150 near the bottom of the 80-bit range.
TEST(EbN0, GaussTailToTheLastBitsFarIntoTheTail) {
  const struct {
    Real x, q;
  } cases[] = {
      {-3, 0.998650101968369905473L},
      {-0.5L, 0.691462461274013103638L},
      {0, 0.5L},
      {0.5L, 0.308537538725986896362L},
      {1, 0.158655253931457051415L},
      {2.5L, 0.00620966532577613516698L},
      {5, 2.86651571879193911674e-7L},
      {10, 7.61985302416052606597e-24L},
      {20, 2.75362411860623369508e-89L},
      {37.5L, 4.60535300958195484383e-308L},
      {40, 3.65589354091502970375e-350L},
      {100, 1.34417907674419830507e-2174L},
      {150, 4.09145798090300239903e-4889L},
  };
  for (const auto& c : cases) {
    // erfcl's own error is a few units of the last place; the uncorrected argument x / sqrt 2
    // would add about x^2 of them (2e-16 at x = 150).
    EXPECT_LT(Relative(GaussTail(c.x), c.q), 8 * kEps) << static_cast<double>(c.x);
  }
  EXPECT_EQ(GaussTail(std::numeric_limits<Real>::infinity()), 0.0L);
  EXPECT_EQ(GaussTail(-std::numeric_limits<Real>::infinity()), 1.0L);
  EXPECT_GT(GaussTail(150.5L), 0.0L);
}

// p = erfc(sqrt(R 10^(dB/10))) / 2 at 50 digits, with dB and R = 223/255 rounded to the 80-bit
// values the test passes. Eb/N0 itself is rounded in 80-bit, and p moves by about y = R Eb/N0
// times a relative change of Eb/N0, so the tolerance grows with y.
TEST(EbN0, BpskBitErrorProbability) {
  const Real rate = CodeRate(255, 16);
  EXPECT_EQ(rate, 223.0L / 255.0L);
  const struct {
    Real dB, p;
  } cases[] = {
      {-10, 0.337895762588648566832L},     {0, 0.0930000143963034182671L},
      {6, 0.00416068366314220556651L},     {6.2L, 0.00346479911833160440494L},
      {6.4L, 0.00286272001002145262122L},  {6.6L, 0.00234590235678512552824L},
      {10, 0.0000144396536195301519305L},  {15, 5.15017273265263157431e-14L},
      {25, 1.33990961500650557215e-122L},  {35, 5.16272507206057731771e-1204L},
      {40, 3.40146310935776219244e-3801L},
  };
  for (const auto& c : cases) {
    const Real y = rate * EbN0Ratio(c.dB);
    EXPECT_LT(Relative(BpskBitErrorProb(c.dB, rate), c.p), 16 * kEps * (1 + y))
        << static_cast<double>(c.dB);
  }
  EXPECT_EQ(BpskBitErrorProb(-std::numeric_limits<Real>::infinity(), rate), 0.5L);
  EXPECT_EQ(BpskBitErrorProb(1e6L, rate), 0.0L);
  EXPECT_TRUE(std::isnan(BpskBitErrorProb(6, 0)));
  EXPECT_TRUE(std::isnan(BpskBitErrorProb(6, 1.5L)));
  EXPECT_TRUE(std::isnan(BpskBitErrorProb(std::numeric_limits<Real>::quiet_NaN(), rate)));
  // Uncoded at 0 dB: erfc(1) / 2, by mpmath.
  EXPECT_LT(Relative(BpskBitErrorProb(0, 1), 0.07864960352514256532939L), 8 * kEps);
  EXPECT_EQ(EbN0Ratio(10), 10.0L);
  EXPECT_EQ(EbN0Ratio(0), 1.0L);
  EXPECT_EQ(CodeRate(255, 0), 0.0L);
  EXPECT_EQ(CodeRate(4, 2), 0.0L);
}

// Published simulated frame error rates of RS(255,223) with BPSK on AWGN and hard decisions (the
// reference curves of an open-source FEC simulator). Frames with more than t = 16 distorted bytes
// number some hundreds at the lowest point, so the model is held to 20%. It gives 4.918e-3,
// 7.686e-4, 8.941e-5 and 7.786e-6.
TEST(EbN0, FrameErrorRateThroughPublishedPoints) {
  const auto model = std::make_unique<TOutcomeModel>();
  ASSERT_TRUE(model->Prepare(255, 16));
  const struct {
    Real dB, fer;
  } points[] = {{6.0L, 4.95e-3L}, {6.2L, 7.78e-4L}, {6.4L, 9.02e-5L}, {6.6L, 8.40e-6L}};
  for (const auto& point : points) {
    const Real p = BpskBitErrorProb(point.dB, CodeRate(255, 16));
    const TOutcomeShares s = model->ForMode(4, 0, ByteErrorProb(p));
    const Real fer = s.Uncorrectable + s.CorrectedWrong + s.CleanWrong;
    EXPECT_LT(Relative(fer, point.fer), 0.2)
        << static_cast<double>(point.dB) << " dB: " << static_cast<double>(fer);
  }
}

}  // namespace
