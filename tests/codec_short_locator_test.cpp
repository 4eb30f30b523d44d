// The decoder's closed forms for registers over at most four syndromes (the locator, the roots of
// a quadratic locator, Forney's values at one or two roots) against the literal reference
// decoder, over received frames chosen by the syndromes Berlekamp-Massey reads. Every vector of
// them drawn from {0, 1, alpha, ..., alpha^4} is decoded: that set holds each degenerate relation
// the closed forms branch on (S1 S3 = S2^2, S1 S4 = S2 S3, S2 S4 = S3^2, leading zeros, all
// zeros), so every branch meets Berlekamp-Massey's own result, including the failures (204) and
// the locators whose roots repeat, are missing or lie outside the frame (205, 206).
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "ReferenceCodec.h"
#include "engine_test_support.h"

namespace {

class ShortLocator : public KernelPathTest {
 protected:
  std::unique_ptr<TMLXENGINE> engine = std::make_unique<TMLXENGINE>(GetParam());
  std::unique_ptr<ReferenceCodec> reference = std::make_unique<ReferenceCodec>();
  std::unique_ptr<TGENPOL> field = std::make_unique<TGENPOL>();
  ReferenceResult previous;
  std::mt19937 rng{TestSeed()};
  std::string msg;
  std::array<int, 256> outcomes{};

  // r(x) with S_j = r(alpha^(b+j-1)) = s[j-1] for j = 1..check, nonzero only at x^0..x^(check-1):
  // the Vandermonde system solved by Gaussian elimination.
  std::vector<std::uint8_t> WithSyndromes(const std::vector<std::uint8_t>& s, int b) {
    const int c = static_cast<int>(s.size());
    std::vector<std::vector<std::uint8_t>> m(c, std::vector<std::uint8_t>(c + 1));
    for (int j = 0; j < c; ++j) {
      const std::uint8_t root = field->Exp(static_cast<std::uint8_t>((b + j) % 255));
      std::uint8_t power = 1;
      for (int p = 0; p < c; ++p) {
        m[j][p] = power;
        power = field->Mul(power, root);
      }
      m[j][c] = s[j];
    }
    for (int col = 0; col < c; ++col) {
      int pivot = col;
      while (m[pivot][col] == 0)
        ++pivot;
      std::swap(m[pivot], m[col]);
      const std::uint8_t inverse = field->Inv(m[col][col]);
      for (auto& v : m[col])
        v = field->Mul(v, inverse);
      for (int row = 0; row < c; ++row) {
        if (row == col || m[row][col] == 0) continue;
        const std::uint8_t factor = m[row][col];
        for (int k = 0; k <= c; ++k)
          m[row][k] ^= field->Mul(factor, m[col][k]);
      }
    }
    std::vector<std::uint8_t> r(c);
    for (int p = 0; p < c; ++p)
      r[p] = m[p][c];
    return r;
  }

  // A random codeword of length n plus the pattern whose modified syndromes past the first f are
  // `u` (the first f are 0), with frame bytes 0..f-1 erased; decoded by the engine and the
  // reference, every result compared.
  void DecodeChosen(int n, int b, int f, const std::vector<std::uint8_t>& u) {
    const int check = f + static_cast<int>(u.size());
    TInfoBlock info{};
    for (int i = 0; i < n - check; ++i)
      info[i] = static_cast<std::uint8_t>(rng());
    TFrameBytes frame{};
    ASSERT_EQ(engine->Encode(n - check, info, check, frame, static_cast<std::uint8_t>(b), msg),
              100);
    // Gamma(x) = prod (1 + alpha^(n-1-p) x) over the erased frame bytes p; S = T / Gamma.
    std::vector<std::uint8_t> gamma(check + 1, 0), inverse(check, 0), t(check, 0), s(check, 0);
    std::vector<int> erasures;
    gamma[0] = 1;
    for (int p = 0; p < f; ++p) {
      erasures.push_back(p);
      const std::uint8_t x = field->Exp(static_cast<std::uint8_t>(n - 1 - p));
      for (int k = p + 1; k >= 1; --k)
        gamma[k] ^= field->Mul(x, gamma[k - 1]);
    }
    inverse[0] = 1;
    for (int k = 1; k < check; ++k) {
      for (int i = 1; i <= k; ++i)
        inverse[k] ^= field->Mul(gamma[i], inverse[k - i]);
    }
    for (std::size_t k = 0; k < u.size(); ++k)
      t[f + k] = u[k];
    for (int k = 0; k < check; ++k) {
      for (int i = 0; i <= k; ++i)
        s[k] ^= field->Mul(t[i], inverse[k - i]);
    }
    const std::vector<std::uint8_t> r = WithSyndromes(s, b);
    for (int p = 0; p < check; ++p)
      frame[n - 1 - p] ^= r[p];

    const ReferenceResult expected =
        reference->Decode(n, frame, check, static_cast<std::uint8_t>(b), previous, erasures);
    TFrameBytes errVec{};
    const int status =
        engine->Decode(n, frame, check, errVec, static_cast<std::uint8_t>(b), msg, erasures);
    ASSERT_EQ(status, expected.status);
    ASSERT_EQ(frame, expected.frame);
    for (int i = 0; i < n; ++i)
      ASSERT_EQ(errVec[i], expected.errVec[i]) << "ErrVec byte " << i;
    ExpectSameResults(*engine, expected);
    TPolynom modified;
    engine->GetModifiedSyndrome(modified);
    if (f > 0 && status != 203) {
      for (std::size_t k = 0; k < u.size(); ++k)
        ASSERT_EQ(modified[f + 1 + k], u[k]) << "the chosen register input";
    }
    previous = expected;
    ++outcomes[status];
  }

  // Every vector of `count` values from {0, 1, alpha, ..., alpha^4}.
  void DecodeEveryVector(int n, int b, int f, int count) {
    std::vector<std::uint8_t> u(count);
    int total = 1;
    for (int k = 0; k < count; ++k)
      total *= 6;
    for (int index = 0; index < total; ++index) {
      int rest = index;
      for (auto& v : u) {
        const int pick = rest % 6;
        rest /= 6;
        v = pick == 0 ? 0 : field->Exp(static_cast<std::uint8_t>(pick - 1));
      }
      SCOPED_TRACE("n " + std::to_string(n) + " b " + std::to_string(b) + " f " +
                   std::to_string(f) + " vector " + std::to_string(index));
      ASSERT_NO_FATAL_FAILURE(DecodeChosen(n, b, f, u));
    }
  }
};

TEST_P(ShortLocator, EveryRegisterOfUpToFourSyndromesMatchesBerlekampMassey) {
  SCOPED_TRACE("seed " + std::to_string(TestSeed()) + " (set KM_TEST_SEED to replay)");
  for (int count = 1; count <= 4; ++count) {
    for (const int b : {1, 0, 200}) {
      ASSERT_NO_FATAL_FAILURE(DecodeEveryVector(b == 0 ? 16 : 15, b, 0, count));
      ASSERT_NO_FATAL_FAILURE(DecodeEveryVector(255, b, 0, count));
    }
  }
  EXPECT_GT(outcomes[200], 0);
  EXPECT_GT(outcomes[204], 0);
  EXPECT_GT(outcomes[205], 0);
  EXPECT_GT(outcomes[206], 0);
}

TEST_P(ShortLocator, WithErasuresTheRegisterReadsTheModifiedSyndromes) {
  SCOPED_TRACE("seed " + std::to_string(TestSeed()) + " (set KM_TEST_SEED to replay)");
  for (int f = 1; f <= 3; ++f) {
    for (int count = 0; count <= 4; ++count)
      ASSERT_NO_FATAL_FAILURE(DecodeEveryVector(15, 1 + 50 * f, f, count));
  }
  EXPECT_GT(outcomes[200], 0);
  EXPECT_GT(outcomes[204], 0);
  EXPECT_GT(outcomes[205], 0);
}

INSTANTIATE_TEST_SUITE_P(Paths, ShortLocator, kAllKernelPaths, KernelPathName);

}  // namespace
