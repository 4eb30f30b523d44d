// TErasureModel: every received word of small Reed-Solomon codes over GF(8) and GF(16), decoded by
// a literal errors-and-erasures decoder written here, against the model's shares for every
// (e, f) and for the random erasure mode; over 256 symbols, the modes without erasures bit for
// bit, the frames accepted wrongly against a second formula, and the shares at the extremes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "Binomial.h"
#include "ErasureModel.h"
#include "OutcomeModel.h"

namespace {

constexpr Real kEps = std::numeric_limits<Real>::epsilon();

double Relative(Real actual, Real expected) {
  if (actual == expected) return 0;
  return static_cast<double>(fabsl(actual - expected) / fabsl(expected));
}

Real ShareSum(const TOutcomeShares& s) {
  return s.CleanRight + s.CorrectedRight + s.Uncorrectable + s.CorrectedWrong + s.CleanWrong;
}

bool SameShares(const TOutcomeShares& a, const TOutcomeShares& b) {
  return a.CleanRight == b.CleanRight && a.CorrectedRight == b.CorrectedRight &&
         a.Uncorrectable == b.Uncorrectable && a.CorrectedWrong == b.CorrectedWrong &&
         a.CleanWrong == b.CleanWrong && a.Distorted == b.Distorted &&
         a.MeanDistorted == b.MeanDistorted;
}

long long Choose(int n, int k) {
  if (k < 0 || k > n) return 0;
  long long c = 1;
  for (int i = 1; i <= k; ++i)
    c = c * (n - k + i) / i;
  return c;
}

// GF(2^bits) by exponent and logarithm tables; a word of length n is packed into an integer,
// symbol i (the coefficient of x^i) in bits [i * bits, (i + 1) * bits), so adding two words is
// their XOR.
class SmallField {
 public:
  SmallField(int bits, int poly) : Bits(bits), Q(1 << bits), exp_(2 * Q), log_(Q) {
    int a = 1;
    for (int i = 0; i < Q - 1; ++i) {
      exp_[i] = exp_[i + Q - 1] = a;
      log_[a] = i;
      a <<= 1;
      if (a & Q) a ^= poly;
    }
  }
  int Mul(int a, int b) const { return a == 0 || b == 0 ? 0 : exp_[log_[a] + log_[b]]; }
  int Alpha(int i) const { return exp_[i]; }

  const int Bits, Q;

 private:
  std::vector<int> exp_, log_;
};

enum Outcome { kCleanRight, kCorrectedRight, kUncorrectable, kCorrectedWrong, kCleanWrong, kKinds };

// What the decoder does with each received word, for each erasure set: counts per (e, f).
struct Tally {
  explicit Tally(int n)
      : N(n),
        count(static_cast<std::size_t>((n + 1) * (n + 1) * kKinds)),
        distorted(static_cast<std::size_t>((n + 1) * (n + 1))),
        distortedSymbols(distorted.size()) {}
  std::size_t At(int e, int f) const { return static_cast<std::size_t>(e * (N + 1) + f); }
  long long& Count(int e, int f, Outcome o) { return count[At(e, f) * kKinds + o]; }
  long long Total(int e, int f) {
    long long sum = 0;
    for (int o = 0; o < kKinds; ++o)
      sum += Count(e, f, static_cast<Outcome>(o));
    return sum;
  }
  int N;
  std::vector<long long> count, distorted, distortedSymbols;
};

// The RS code of length n <= q - 1 with 2t check symbols (generator roots alpha^1..alpha^2t):
// every codeword, sent 0, every erasure set F and every received word v, decoded literally:
//   - more than 2t erasures: refused;
//   - v a codeword: accepted as it is;
//   - else the codeword within floor((2t - f) / 2) of v on the unerased positions, if any;
//   - else the decoder gives up.
// The decoding regions are marked by walking the ball around every codeword; a word reached from
// two codewords would fail the test. The code is linear and the decoder commutes with adding a
// codeword, so sending 0 stands for sending any frame.
Tally DecodeEveryWord(const SmallField& gf, int n, int t) {
  const int bits = gf.Bits, q = gf.Q;
  const std::uint32_t words = 1u << (bits * n);
  std::vector<int> generator{1};
  for (int i = 1; i <= 2 * t; ++i) {  // times (x + alpha^i)
    std::vector<int> next(generator.size() + 1, 0);
    for (std::size_t j = 0; j < generator.size(); ++j) {
      next[j] ^= gf.Mul(generator[j], gf.Alpha(i));
      next[j + 1] ^= generator[j];
    }
    generator = next;
  }
  const int k = n - 2 * t;
  std::vector<std::uint32_t> codewords;
  std::vector<std::uint8_t> member(words, 0);
  for (std::uint32_t message = 0; message < (1u << (bits * k)); ++message) {
    std::vector<int> c(static_cast<std::size_t>(n), 0);
    for (int i = 0; i < k; ++i) {
      const int m = static_cast<int>((message >> (bits * i)) & static_cast<std::uint32_t>(q - 1));
      for (std::size_t j = 0; j < generator.size(); ++j)
        c[static_cast<std::size_t>(i) + j] ^= gf.Mul(m, generator[j]);
    }
    std::uint32_t packed = 0;
    for (int i = 0; i < n; ++i)
      packed |= static_cast<std::uint32_t>(c[static_cast<std::size_t>(i)]) << (bits * i);
    codewords.push_back(packed);
    member[packed] = 1;
  }
  std::vector<std::uint8_t> weight(words, 0);
  for (std::uint32_t v = 0; v < words; ++v) {
    for (int i = 0; i < n; ++i)
      weight[v] += ((v >> (bits * i)) & static_cast<std::uint32_t>(q - 1)) != 0;
  }

  Tally tally(n);
  std::vector<std::uint32_t> stamp(words, 0);  // the erasure set (plus 1) that marked the word
  std::vector<std::uint32_t> owner(words, 0);  // the codeword it decodes to
  for (std::uint32_t erased = 0; erased < (1u << n); ++erased) {
    const int f = std::popcount(erased);
    std::uint32_t unerasedMask = 0;
    std::vector<int> unerased;
    for (int i = 0; i < n; ++i) {
      if (!(erased >> i & 1)) {
        unerasedMask |= static_cast<std::uint32_t>(q - 1) << (bits * i);
        unerased.push_back(i);
      }
    }
    if (f <= 2 * t) {
      const int radius = (2 * t - f) / 2;
      for (std::uint32_t id = 0; id < codewords.size(); ++id) {
        std::function<void(std::size_t, int, std::uint32_t)> mark = [&](std::size_t from, int left,
                                                                        std::uint32_t y) {
          if (stamp[y] == erased + 1) {
            ASSERT_EQ(owner[y], id) << "two codewords within the radius of one word";
          }
          stamp[y] = erased + 1;
          owner[y] = id;
          if (left == 0) return;
          for (std::size_t p = from; p < unerased.size(); ++p) {
            for (int value = 1; value < q; ++value)
              mark(p + 1, left - 1,
                   y ^ (static_cast<std::uint32_t>(value) << (bits * unerased[p])));
          }
        };
        mark(0, radius, codewords[id] & unerasedMask);
      }
    }
    for (std::uint32_t v = 0; v < words; ++v) {
      const int e = weight[v & unerasedMask];
      Outcome o;
      if (f > 2 * t) {
        o = kUncorrectable;
      } else if (member[v]) {
        o = v == 0 ? kCleanRight : kCleanWrong;
      } else if (stamp[v & unerasedMask] == erased + 1) {
        o = codewords[owner[v & unerasedMask]] == 0 ? kCorrectedRight : kCorrectedWrong;
      } else {
        o = kUncorrectable;
      }
      ++tally.Count(e, f, o);
      tally.distorted[tally.At(e, f)] += v != 0;
      tally.distortedSymbols[tally.At(e, f)] += weight[v];
    }
  }
  return tally;
}

Real Share(const TOutcomeShares& s, Outcome o) {
  const Real shares[] = {s.CleanRight, s.CorrectedRight, s.Uncorrectable, s.CorrectedWrong,
                         s.CleanWrong};
  return shares[o];
}

// The literal decoder over every word; the counts are exact, so the shares agree to the model's
// rounding. GF(8) with n = 7 and t = 2 or 3 gives every radius 0..2 with erasures, GF(16) a
// second field and a code shorter than q - 1.
TEST(ErasureModel, EveryReceivedWordOfSmallCodes) {
  const struct {
    int bits, poly, n, t;
  } cases[] = {{3, 0b1011, 7, 2}, {3, 0b1011, 7, 3}, {4, 0b10011, 5, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "q " << (1 << c.bits) << " n " << c.n << " t " << c.t);
    const SmallField gf(c.bits, c.poly);
    Tally tally = DecodeEveryWord(gf, c.n, c.t);
    ASSERT_FALSE(HasFatalFailure());
    TErasureModel model(gf.Q);
    ASSERT_TRUE(model.Prepare(c.n, c.t));
    for (int f = 0; f <= c.n; ++f) {
      for (int e = 0; e + f <= c.n; ++e) {
        SCOPED_TRACE(testing::Message() << "e " << e << " f " << f);
        const long long total = tally.Total(e, f);
        ASSERT_EQ(total, Choose(c.n, f) * Choose(c.n - f, e) *
                             static_cast<long long>(std::pow(gf.Q - 1, e) * std::pow(gf.Q, f)));
        const TErasureShares s = model.Given(e, f);
        for (int o = 0; o < kKinds; ++o) {
          const Real expected =
              static_cast<Real>(tally.Count(e, f, static_cast<Outcome>(o))) / total;
          const Real share = Share(s, static_cast<Outcome>(o));
          if (expected == 0) {
            EXPECT_EQ(share, 0.0L) << "outcome " << o;
          } else {
            EXPECT_LT(Relative(share, expected), 1e-16) << "outcome " << o;
          }
        }
        EXPECT_LT(Relative(s.Distorted, static_cast<Real>(tally.distorted[tally.At(e, f)]) / total),
                  1e-17);
        EXPECT_LT(Relative(s.MeanDistorted,
                           static_cast<Real>(tally.distortedSymbols[tally.At(e, f)]) / total),
                  1e-17);
        EXPECT_EQ(s.TooManyErasures, f > 2 * c.t ? 1 : 0);
        EXPECT_EQ(s.Erased, f > 0 ? 1 : 0);
        EXPECT_EQ(s.MeanErased, f);
      }
    }

    // The random mode: each (F, v) weighed by its probability, here through the exact counts.
    // Tiny probabilities are included: a share of 1e-380 must be right to the rounding too.
    const struct {
      Real x, pe;
    } channels[] = {{0.3L, 0.2L},  {0.05L, 0.4L}, {1e-60L, 1e-80L},
                    {0.9L, 1e-3L}, {0.0L, 0.5L},  {0.5L, 1.0L}};
    for (const auto& ch : channels) {
      SCOPED_TRACE(testing::Message()
                   << "x " << static_cast<double>(ch.x) << " pe " << static_cast<double>(ch.pe));
      Real expected[kKinds] = {}, distorted = 0, meanDistorted = 0, erased = 0, tooMany = 0;
      for (int f = 0; f <= c.n; ++f) {
        const Real pf = Choose(c.n, f) * powl(ch.pe, f) * powl(1 - ch.pe, c.n - f);
        for (int e = 0; e + f <= c.n; ++e) {
          const Real weight = pf * Choose(c.n - f, e) * powl(ch.x, e) * powl(1 - ch.x, c.n - f - e);
          const Real perWord = weight / tally.Total(e, f);
          for (int o = 0; o < kKinds; ++o)
            expected[o] += perWord * tally.Count(e, f, static_cast<Outcome>(o));
          distorted += perWord * tally.distorted[tally.At(e, f)];
          meanDistorted += perWord * tally.distortedSymbols[tally.At(e, f)];
          if (f > 0) erased += weight;
          if (f > 2 * c.t) tooMany += weight;
        }
      }
      const TErasureShares s = model.ForMode(6, 0, 0, ch.x, ch.pe);
      for (int o = 0; o < kKinds; ++o) {
        EXPECT_LT(Relative(Share(s, static_cast<Outcome>(o)), expected[o]), 1e-15)
            << "outcome " << o << ": " << static_cast<double>(expected[o]);
      }
      EXPECT_LT(Relative(s.Distorted, distorted), 1e-15);
      EXPECT_LT(Relative(s.MeanDistorted, meanDistorted), 1e-15);
      EXPECT_LT(Relative(s.Erased, erased), 1e-15);
      EXPECT_LT(Relative(s.TooManyErasures, tooMany), 1e-15);
      EXPECT_LT(Relative(s.MeanErased, c.n * ch.pe), 1e-15);
    }
  }
}

// The weight distribution of any MDS code: the codes of the workbench bit for bit, and small
// codes of every distance against the weights of their enumerated codewords (the code of length n
// with distance d = n - k + 1 here being the RS code with n - k check symbols).
TEST(MdsWeights, TheWorkbenchCodesAndEnumeratedSmallCodes) {
  const auto math = std::make_unique<TFrameSpaceMath>();
  std::array<Real, TBinomMath::kMaxN + 1> weights{};
  for (auto [n, t] : {std::pair{3, 1}, {15, 2}, {255, 16}, {255, 127}}) {
    ASSERT_TRUE(math->MdsWeights(256, n, 2 * t + 1, weights));
    for (int w = 0; w <= n; ++w)
      EXPECT_EQ(weights[w], math->WeightDistribution(n, t, w)) << n << " " << t << " " << w;
  }
  const SmallField gf(3, 0b1011);
  for (int checks = 0; checks <= 6; ++checks) {
    // The RS code of length 7 with `checks` check symbols has distance checks + 1.
    std::vector<long long> count(8, 0);
    std::vector<int> generator{1};
    for (int i = 1; i <= checks; ++i) {
      std::vector<int> next(generator.size() + 1, 0);
      for (std::size_t j = 0; j < generator.size(); ++j) {
        next[j] ^= gf.Mul(generator[j], gf.Alpha(i));
        next[j + 1] ^= generator[j];
      }
      generator = next;
    }
    const int k = 7 - checks;
    for (int message = 0; message < (1 << (3 * k)); ++message) {
      std::vector<int> c(7, 0);
      for (int i = 0; i < k; ++i) {
        for (std::size_t j = 0; j < generator.size(); ++j)
          c[static_cast<std::size_t>(i) + j] ^= gf.Mul((message >> (3 * i)) & 7, generator[j]);
      }
      ++count[static_cast<std::size_t>(std::count_if(c.begin(), c.end(), [](int v) { return v; }))];
    }
    ASSERT_TRUE(math->MdsWeights(8, 7, checks + 1, weights));
    for (int w = 0; w <= 7; ++w)
      EXPECT_EQ(weights[w], static_cast<Real>(count[w])) << "d " << checks + 1 << " w " << w;
  }
  EXPECT_FALSE(math->MdsWeights(256, 7, 8, weights));
  EXPECT_FALSE(math->MdsWeights(256, 7, 0, weights));
  EXPECT_FALSE(math->MdsWeights(1, 7, 3, weights));
  EXPECT_FALSE(math->MdsWeights(256, 256, 3, weights));
}

class ErasureModel256 : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    model = new TErasureModel;
    outcomes = new TOutcomeModel;
  }
  static void TearDownTestSuite() {
    delete model;
    delete outcomes;
  }
  static TErasureModel* model;
  static TOutcomeModel* outcomes;
};
TErasureModel* ErasureModel256::model = nullptr;
TOutcomeModel* ErasureModel256::outcomes = nullptr;

// Without erasures the decoder is the errors-only one, and the model is TOutcomeModel's to the
// last bit: mode 5 with f = 0 is mode 1, mode 6 with pe = 0 is mode 4.
TEST_F(ErasureModel256, WithoutErasuresTheErrorsOnlyModesBitForBit) {
  for (auto [n, t] : {std::pair{3, 1}, {15, 2}, {31, 7}, {255, 16}, {255, 60}, {255, 127}}) {
    SCOPED_TRACE(testing::Message() << "n " << n << " t " << t);
    ASSERT_TRUE(model->Prepare(n, t));
    ASSERT_TRUE(outcomes->Prepare(n, t));
    for (int w = 0; w <= n; ++w) {
      const TErasureShares s = model->ForMode(5, w, 0, 0, 0);
      EXPECT_TRUE(SameShares(s, outcomes->ForMode(1, w, 0))) << "w " << w;
      EXPECT_EQ(s.Erased + s.MeanErased + s.TooManyErasures, 0.0L);
    }
    for (Real p : {1e-9L, 1e-4L, 0.01L, 0.2L}) {
      const Real x = ByteErrorProb(p);
      EXPECT_TRUE(SameShares(model->ForMode(6, 0, 0, x, 0), outcomes->ForMode(4, 0, x)))
          << "p " << static_cast<double>(p);
    }
  }
}

// A frame accepted wrongly without correction is a received frame that is another valid one: the
// distortion has weight e + c, c the erased bytes that changed (c ~ Binomial(f, 255/256)), on a
// uniform support with uniform nonzero values, so its probability is also
//   sum over c of P(c) A_(e+c) / (C(n, e+c) 255^(e+c))
// with A the distribution of the whole code: TOutcomeModel's masking probability. The model
// takes the other way, 256^-f times the punctured code's masking; the two agree down to 1e-600.
TEST_F(ErasureModel256, CleanWrongFramesAsTheWholeCodesMasking) {
  const auto binom = std::make_unique<TBinomMath>();
  for (auto [n, t] : {std::pair{15, 2}, {31, 7}, {255, 16}, {255, 60}}) {
    SCOPED_TRACE(testing::Message() << "n " << n << " t " << t);
    ASSERT_TRUE(model->Prepare(n, t));
    ASSERT_TRUE(outcomes->Prepare(n, t));
    for (int f = 0; f <= 2 * t; ++f) {
      std::vector<Real> changed(static_cast<std::size_t>(f + 1));  // P(c)
      for (int c = 0; c <= f; ++c)
        changed[c] = binom->BinomCoef(f, c) * powl(255.0L / 256, c) * powl(256.0L, c - f);
      for (int e = 0; e + f <= n; ++e) {
        Real viaWholeCode = 0;
        for (int c = 0; c <= f; ++c)
          viaWholeCode += changed[c] * outcomes->MaskingGiven(e + c);
        const Real share = model->Given(e, f).CleanWrong;
        if (viaWholeCode == 0) {
          EXPECT_EQ(share, 0.0L) << "e " << e << " f " << f;
        } else {
          EXPECT_LT(Relative(share, viaWholeCode), 1e-15) << "e " << e << " f " << f;
        }
      }
    }
  }
}

// Every (e, f): the five shares add up to 1; the sent frame comes back iff 2e + f <= 2t; at
// f = 2t any error gives a wrong frame; more than 2t erasures are refused.
TEST_F(ErasureModel256, SharesOfEveryErrorAndErasureCount) {
  for (auto [n, t] : {std::pair{7, 1}, {31, 5}, {255, 16}, {255, 127}}) {
    SCOPED_TRACE(testing::Message() << "n " << n << " t " << t);
    ASSERT_TRUE(model->Prepare(n, t));
    for (int f = 0; f <= n; ++f) {
      for (int e = 0; e + f <= n; ++e) {
        SCOPED_TRACE(testing::Message() << "e " << e << " f " << f);
        const TErasureShares s = model->Given(e, f);
        EXPECT_LT(fabsl(ShareSum(s) - 1), 4 * kEps);
        EXPECT_GE(s.Uncorrectable, 0.0L);
        const bool right = f <= 2 * t && 2 * e + f <= 2 * t;
        EXPECT_EQ(s.CleanRight + s.CorrectedRight == 1.0L, right);
        if (f == 2 * t && e > 0) {
          EXPECT_EQ(s.Uncorrectable, 0.0L);
          EXPECT_LT(fabsl(s.CleanWrong + s.CorrectedWrong - 1), kEps);
        }
        if (f > 2 * t) {
          EXPECT_EQ(s.Uncorrectable, 1.0L);
          EXPECT_EQ(s.TooManyErasures, 1.0L);
        }
      }
    }
    // At f = 2t - 1 one check is left: a wrong frame about once in 256.
    if (2 * t - 1 + t + 1 <= n) {
      const Real wrong =
          model->Given(t + 1, 2 * t - 1).CorrectedWrong + model->Given(t + 1, 2 * t - 1).CleanWrong;
      EXPECT_NEAR(static_cast<double>(wrong), 1.0 / 256, 0.1 / 256);
    }
  }
}

// The random mode's own counters against the binomial count of erasures, and its shares adding up
// to 1 from the empty channel to the certain one.
TEST_F(ErasureModel256, RandomErasuresCountedAsTheirBinomial) {
  const auto binom = std::make_unique<TBinomMath>();
  for (auto [n, t] : {std::pair{15, 2}, {255, 16}, {255, 100}}) {
    SCOPED_TRACE(testing::Message() << "n " << n << " t " << t);
    ASSERT_TRUE(model->Prepare(n, t));
    for (Real x : {0.0L, 1e-7L, 0.02L, 1.0L}) {
      for (Real pe : {0.0L, 1e-30L, 0.01L, 0.3L, 1.0L}) {
        SCOPED_TRACE(testing::Message()
                     << "x " << static_cast<double>(x) << " pe " << static_cast<double>(pe));
        const TErasureShares s = model->ForMode(6, 0, 0, x, pe);
        // Sums of up to 256^2 rounded terms on one side, of 256 on the other.
        EXPECT_LT(fabsl(ShareSum(s) - 1), 1e-16);
        EXPECT_LT(Relative(s.MeanErased, n * pe), 1e-16);
        EXPECT_LT(Relative(s.Erased, binom->BinomRangeProb(n, 1, n, pe)), 1e-16);
        EXPECT_LT(Relative(s.TooManyErasures, binom->BinomRangeProb(n, 2 * t + 1, n, pe)), 1e-16);
        EXPECT_LT(Relative(s.MeanDistorted, n * (1 - pe) * x + n * pe * 255 / 256), 1e-16);
      }
    }
  }
}

bool AllZero(const TErasureShares& s) {
  return ShareSum(s) == 0 && s.Distorted == 0 && s.MeanDistorted == 0 && s.Erased == 0 &&
         s.MeanErased == 0 && s.TooManyErasures == 0;
}

TEST_F(ErasureModel256, InvalidArgumentsGiveNothing) {
  TErasureModel fresh;
  EXPECT_EQ(fresh.FrameLen(), 0);
  EXPECT_TRUE(AllZero(fresh.Given(0, 0)));
  EXPECT_TRUE(AllZero(fresh.ForMode(6, 0, 0, 0.1L, 0.1L)));
  for (int alphabet : {1, 257}) {
    TErasureModel wrong(alphabet);
    EXPECT_FALSE(wrong.Prepare(15, 2));
  }

  ASSERT_TRUE(model->Prepare(15, 2));
  const int invalidCodes[][2] = {{2, 1}, {256, 1}, {15, 0}, {15, 8}, {4, 2}};
  for (const auto& c : invalidCodes) {
    EXPECT_FALSE(model->Prepare(c[0], c[1])) << c[0] << " " << c[1];
    EXPECT_EQ(model->FrameLen(), 0);
    EXPECT_TRUE(AllZero(model->Given(3, 1)));
    EXPECT_EQ(model->PuncturedAdjacentGiven(3, 1), 0.0L);
  }

  ASSERT_TRUE(model->Prepare(15, 2));
  EXPECT_EQ(model->FrameLen(), 15);
  EXPECT_EQ(model->Capacity(), 2);
  const int invalidCounts[][2] = {{-1, 0}, {0, -1}, {10, 6}, {16, 0}};
  for (const auto& c : invalidCounts)
    EXPECT_TRUE(AllZero(model->Given(c[0], c[1]))) << c[0] << " " << c[1];
  EXPECT_EQ(model->PuncturedMaskingGiven(3, 5), 0.0L);  // refused: no punctured code
  const Real nan = std::numeric_limits<Real>::quiet_NaN();
  const struct {
    int mode, w, f;
    Real x, pe;
  } invalidModes[] = {{4, 1, 0, 0.1L, 0},   {5, -1, 0, 0, 0},    {5, 0, 16, 0, 0},
                      {5, 10, 6, 0, 0},     {6, 0, 0, -0.1L, 0}, {6, 0, 0, 0, 1.5L},
                      {6, 0, 0, nan, 0.1L}, {6, 0, 0, 0.1L, nan}};
  for (const auto& m : invalidModes)
    EXPECT_TRUE(AllZero(model->ForMode(m.mode, m.w, m.f, m.x, m.pe))) << m.mode << " " << m.w;
  EXPECT_FALSE(AllZero(model->ForMode(5, 0, 15, 0, 0)));  // every byte erased: refused
}

TEST(ErasureModelStop, AStopLeavesTheModelUnprepared) {
  const std::atomic<bool> stop{true};
  TErasureModel model(256, &stop);
  EXPECT_FALSE(model.Prepare(15, 2));
  EXPECT_EQ(model.FrameLen(), 0);
  EXPECT_TRUE(AllZero(model.Given(1, 1)));
}

}  // namespace
