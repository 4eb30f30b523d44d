// The row kernels of every vector path that has them (the locator, the error values, the erasure
// locator, the product of polynomials, the short codes' sums of products) against textbook versions
// written here with their own arithmetic, on random inputs over several fields, at every length
// where the kernels change their number of vectors.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "VectorKernels.h"

namespace {

using km::kernels::KernelPath;
using Poly = std::vector<std::uint8_t>;  // ascending powers

// GF(2^8) modulo `polynomial`, multiplication by shifts; alpha = x.
struct TextbookField {
  // Needs bit 8 set and no higher bit, because Mul cancels the carry out of bit 7 with it.
  // Declared first, so it is set before the constructor's first Mul.
  unsigned polynomial;
  std::array<std::uint8_t, 256> powers{};
  // Entry 0 keeps its initial zero: 0 has no inverse, and the search starts at 1.
  std::array<std::uint8_t, 256> inverses{};

  explicit TextbookField(unsigned p) : polynomial(p) {
    powers[0] = 1;
    for (int e = 1; e < 256; ++e)
      powers[e] = Mul(powers[e - 1], 2);
    // By search, not from the powers, so that it holds for any polynomial.
    for (int a = 1; a < 256; ++a) {
      for (int b = 1; b < 256; ++b) {
        if (Mul(static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b)) == 1)
          inverses[a] = static_cast<std::uint8_t>(b);
      }
    }
  }
  // Shift and add: x is a times 2^bit, reduced at once so that it stays below 0x100. Modulo 0x11D,
  // 0x80 times 2 shifts x to 0x100, reduces it to 0x1D, and bit 1 of b adds that to r.
  std::uint8_t Mul(std::uint8_t a, std::uint8_t b) const {
    unsigned r = 0, x = a;
    for (int bit = 0; bit < 8; ++bit) {
      if (b & (1 << bit)) r ^= x;
      x <<= 1;
      if (x & 0x100) x ^= polynomial;
    }
    return static_cast<std::uint8_t>(r);
  }
  std::uint8_t Inverse(std::uint8_t a) const { return inverses[a]; }
  // Horner's rule from the highest coefficient down. The size is made signed first, so an empty
  // polynomial starts at k = -1 and gives 0.
  std::uint8_t Eval(const Poly& p, std::uint8_t x) const {
    std::uint8_t v = 0;
    for (int k = static_cast<int>(p.size()) - 1; k >= 0; --k)
      v = Mul(v, x) ^ p[k];
    return v;
  }
  // True when 255 is the smallest positive exponent that brings alpha back to 1, so that its
  // powers reach all 255 nonzero elements.
  bool Primitive() const {
    for (int e = 1; e < 255; ++e) {
      if (powers[e] == 1) return false;
    }
    return powers[255] == 1;
  }
};

// Massey's algorithm as published: C(x) = C(x) - d / b x^m B(x).
int Massey(const TextbookField& f, const std::vector<std::uint8_t>& s, Poly& c) {
  const int n = static_cast<int>(s.size());
  c.assign(n + 1, 0);
  Poly b(n + 1, 0);
  c[0] = b[0] = 1;
  // L is the register length, b the C(x) from before the last length change, bd the discrepancy of
  // that step and m the steps since. For s = {0, 0, 5} the zeros raise m to 3, then d = 5 gives C
  // = 1 + 5x^3 and L = 3.
  int L = 0, m = 1;
  std::uint8_t bd = 1;
  for (int r = 0; r < n; ++r) {
    // c[0] stays 1, so the sum starts from s[r] itself. L is at most r here, which keeps s[r - i]
    // inside the sequence.
    std::uint8_t d = s[r];
    for (int i = 1; i <= L; ++i)
      d ^= f.Mul(c[i], s[r - i]);
    if (d == 0) {
      ++m;
      continue;
    }
    const std::uint8_t scale = f.Mul(d, f.Inverse(bd));
    // Copied before the update, since a length change saves the old C(x), not the new one, as
    // B(x).
    const Poly previous = c;
    for (int i = 0; i + m <= n; ++i)
      c[i + m] ^= f.Mul(scale, b[i]);
    if (2 * L <= r) {
      L = r + 1 - L;
      b = previous;
      bd = d;
      m = 1;
    } else {
      ++m;
    }
  }
  return L;
}

// Index of the highest nonzero coefficient, or -1 when there is none.
int Degree(const std::uint8_t* p, int size) {
  int degree = size - 1;
  while (degree >= 0 && p[degree] == 0)
    --degree;
  return degree;
}

// A path's kernels with the tables they read, for one field.
struct PathField {
  const km::kernels::VectorKernelTable* kernels;
  alignas(64) km::kernels::GfniField gfni;
  alignas(64) km::kernels::ProductTables tables;

  // Both tables come from the textbook products and powers, so the kernels and the expected values
  // work in one field. The full product table is needed just during construction and is large
  // enough to belong on the heap.
  PathField(KernelPath path, const TextbookField& f) : kernels(km::kernels::VectorKernelsOf(path)) {
    auto product = std::make_unique<km::kernels::ProductTable>();
    for (int a = 0; a < 256; ++a) {
      for (int b = 0; b < 256; ++b)
        (*product)[a][b] = f.Mul(static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b));
    }
    km::kernels::BuildProductTables(path, *product, tables);
    km::kernels::BuildGfniField(f.polynomial, f.powers, gfni);
  }
};

constexpr unsigned kPolynomials[] = {0x11D, 0x12B, 0x12D, 0x14D, 0x187, 0x1F5};

class VectorKernels : public ::testing::TestWithParam<KernelPath> {
 protected:
  // A skip here keeps the test body from running instructions the processor lacks. A supported
  // path may still have null kernels, so each test also checks its own entry.
  void SetUp() override {
    if (!km::kernels::Supports(GetParam())) GTEST_SKIP() << "this processor lacks these kernels";
  }
  const km::kernels::VectorKernelTable& Kernels() const {
    return *km::kernels::VectorKernelsOf(GetParam());
  }
  // Builds fresh tables for each polynomial. A failed Primitive assertion returns from this
  // function, so the polynomials after it are not tried.
  template <class Check>
  void ForEachField(Check check) {
    for (unsigned polynomial : kPolynomials) {
      SCOPED_TRACE(::testing::Message() << "polynomial 0x" << std::hex << polynomial);
      const TextbookField f(polynomial);
      ASSERT_TRUE(f.Primitive());
      auto path = std::make_unique<PathField>(GetParam(), f);
      check(f, *path);
    }
  }
  std::mt19937 rng{2024};
  std::uint8_t Byte() { return static_cast<std::uint8_t>(rng()); }
};

// Syndromes of real error patterns (the locator has the errors' degree) and arbitrary sequences
// (registers longer than half the sequence, zero discrepancies from runs of zeros).
TEST_P(VectorKernels, LocatorMatchesMassey) {
  if (!Kernels().findLocator) GTEST_SKIP() << "no such kernel on this path";
  ForEachField([&](const TextbookField& f, PathField& p) {
    for (int check : {1, 2, 5, 16, 31, 32, 33, 63, 64, 65, 127, 128, 129, 146, 200, 254}) {
      // Kind 0 has the syndromes of errors, 1 random bytes, 2 zeros in its first half, 3 zeros at
      // about half of its places. For check = 16, kind 2 with a nonzero s[8] makes L jump from 0
      // to 9.
      for (int kind = 0; kind < 4; ++kind) {
        std::vector<std::uint8_t> s(check);
        if (kind == 0) {
          // e errors at distinct positions: S_j = sum Y X^j.
          const int errors = check / 2;
          for (int i = 0; i < errors; ++i) {
            // 37 and 255 share no factor and i stays below 127, so the exponents differ and the
            // positions are distinct.
            const std::uint8_t x = f.powers[(i * 37 + check) % 255];
            const std::uint8_t y = static_cast<std::uint8_t>(1 + rng() % 255);
            std::uint8_t power = x;
            for (int j = 0; j < check; ++j, power = f.Mul(power, x))
              s[j] ^= f.Mul(y, power);
          }
        } else {
          for (auto& v : s)
            v = kind == 3 && rng() % 2 ? 0 : Byte();
          if (kind == 2) std::fill(s.begin(), s.begin() + check / 2, std::uint8_t{0});
        }
        Poly expected;
        const int L = Massey(f, s, expected);
        alignas(64) std::array<std::uint8_t, 256> locator;
        // The fill shows whether the kernel also writes the zeros up to byte 255, and -2 is a
        // value that Degree cannot return.
        locator.fill(0xA5);
        int degree = -2;
        SCOPED_TRACE(::testing::Message() << "check " << check << " kind " << kind);
        EXPECT_EQ(p.kernels->findLocator(&p.gfni, p.tables.data(), s.data(), check, locator.data(),
                                         &degree),
                  L);
        expected.resize(256, 0);
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), locator.begin()));
        EXPECT_EQ(degree, Degree(expected.data(), 256));
      }
    }
  });
}

TEST_P(VectorKernels, ErrorValuesMatchForney) {
  if (!Kernels().errorValues) GTEST_SKIP() << "no such kernel on this path";
  ForEachField([&](const TextbookField& f, PathField& p) {
    for (int L : {3, 4, 16, 31, 32, 33, 63, 64, 65, 100, 128, 129}) {
      for (int points : {1, L / 2, L - 1, L}) {
        if (points < 1) continue;
        std::vector<std::uint8_t> s(L);
        for (auto& v : s)
          v = Byte();
        alignas(64) std::array<std::uint8_t, 256> lambda{}, derivative{}, x{}, scale{};
        for (int k = 0; k <= L; ++k)
          lambda[k] = k == 0 ? 1 : Byte();
        // In characteristic 2 the derivative keeps just the odd powers, moved down by one: for L =
        // 3, derivative[0] = lambda[1] and derivative[2] = lambda[3].
        for (int k = 0; k < L; k += 2)
          derivative[k] = lambda[k + 1];
        for (int i = 0; i < points; ++i) {
          // At x = 0 both polynomials shrink to their constant terms, a case that random bytes
          // alone would seldom reach.
          x[i] = static_cast<std::uint8_t>(i % 5 == 4 ? 0 : Byte());
          scale[i] = static_cast<std::uint8_t>(1 + rng() % 255);
        }
        // The evaluator is S(x) Lambda(x) modulo x^L, so products of degree L and above are left
        // out.
        Poly omega(L, 0);
        for (int i = 0; i < L; ++i) {
          for (int e = 0; e <= i; ++e)
            omega[i] ^= f.Mul(lambda[e], s[i - e]);
        }
        const Poly derivativePoly(derivative.begin(), derivative.begin() + L);
        alignas(64) std::array<std::uint8_t, 256> evaluator{}, values{};
        p.kernels->errorValues(&p.gfni, p.tables.data(), s.data(), lambda.data(), L,
                               derivative.data(), x.data(), scale.data(), points, evaluator.data(),
                               values.data());
        SCOPED_TRACE(::testing::Message() << "L " << L << " points " << points);
        EXPECT_TRUE(std::equal(omega.begin(), omega.end(), evaluator.begin()));
        for (int i = 0; i < points; ++i) {
          const std::uint8_t numerator = f.Eval(omega, x[i]);
          const std::uint8_t denominator = f.Mul(f.Eval(derivativePoly, x[i]), scale[i]);
          const std::uint8_t value =
              numerator == 0 || denominator == 0 ? 0 : f.Mul(numerator, f.Inverse(denominator));
          EXPECT_EQ(values[i], value) << "point " << i;
        }
      }
    }
  });
}

TEST_P(VectorKernels, ErasureLocatorIsTheProductOfItsFactors) {
  if (!Kernels().erasureLocator) GTEST_SKIP() << "no such kernel on this path";
  ForEachField([&](const TextbookField& f, PathField& p) {
    for (int count : {0, 1, 6, 31, 32, 33, 63, 64, 127, 128, 200, 254}) {
      std::vector<std::uint8_t> x(count);
      for (auto& v : x)
        v = Byte();
      Poly expected(256, 0);
      expected[0] = 1;
      for (int i = 0; i < count; ++i) {
        // Multiplies by 1 + x[i] z in place. Going down, expected[k - 1] is still the old
        // coefficient; for factors 2 and 3 the steps are {1}, {1, 2}, {1, 1, 6}.
        for (int k = i + 1; k >= 1; --k)
          expected[k] ^= f.Mul(x[i], expected[k - 1]);
      }
      alignas(64) std::array<std::uint8_t, 256> gamma;
      gamma.fill(0xA5);
      p.kernels->erasureLocator(&p.gfni, p.tables.data(), x.data(), count, gamma.data());
      EXPECT_TRUE(std::equal(expected.begin(), expected.end(), gamma.begin())) << "count " << count;
    }
  });
}

TEST_P(VectorKernels, MultiplyTruncatesTheProduct) {
  if (!Kernels().multiply) GTEST_SKIP() << "no such kernel on this path";
  ForEachField([&](const TextbookField& f, PathField& p) {
    for (int count : {1, 5, 31, 32, 33, 64, 65, 128, 129, 255}) {
      for (int lengthA : {1, count / 2 + 1, count, count + 3}) {
        // As one factor grows the other shrinks: count = 5 pairs lengths 1, 3, 5, 8 with 5, 4, 3,
        // 1. For count = 1 the last pair would be 4 and -1, which is skipped.
        const int lengthB = count - lengthA / 2;
        if (lengthB < 1) continue;
        std::vector<std::uint8_t> a(lengthA), b(lengthB);
        for (auto& v : a)
          v = Byte();
        for (auto& v : b)
          v = Byte();
        Poly expected(256, 0);
        for (int i = 0; i < lengthA; ++i) {
          for (int j = 0; j < lengthB && i + j < count; ++j)
            expected[i + j] ^= f.Mul(a[i], b[j]);
        }
        alignas(64) std::array<std::uint8_t, 256> out;
        out.fill(0xA5);
        p.kernels->multiply(&p.gfni, p.tables.data(), a.data(), lengthA, b.data(), lengthB, count,
                            out.data());
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), out.begin()))
            << "count " << count << " lengthA " << lengthA;
      }
    }
  });
}

TEST_P(VectorKernels, ShortProductsAreFourSumsOfSixteenProducts) {
  if (!Kernels().shortProducts) GTEST_SKIP() << "no such kernel on this path";
  ForEachField([&](const TextbookField& f, PathField& p) {
    for (int round = 0; round < 50; ++round) {
      alignas(64) std::array<std::uint8_t, 64> coefficients;
      std::array<std::uint8_t, 16> x;
      for (auto& v : coefficients)
        v = Byte();
      for (auto& v : x)
        v = round == 0 ? 0xFF : Byte();
      std::array<std::uint8_t, 4> y{}, expected{};
      // Sum c takes its 16 coefficients from byte 16c on, so the four rows fill the 64 bytes.
      for (int c = 0; c < 4; ++c) {
        for (int i = 0; i < 16; ++i)
          expected[c] ^= f.Mul(x[i], coefficients[16 * c + i]);
      }
      p.kernels->shortProducts(&p.gfni, x.data(), coefficients.data(), y.data());
      EXPECT_EQ(y, expected) << "round " << round;
    }
  });
}

INSTANTIATE_TEST_SUITE_P(Paths, VectorKernels,
                         ::testing::Values(KernelPath::kAvx2, KernelPath::kGfni,
                                           KernelPath::kAvx512),
                         [](const ::testing::TestParamInfo<KernelPath>& param) {
                           // The name becomes part of the test's name, so it may hold just
                           // letters, digits and underscores.
                           return std::string(km::kernels::KernelPathName(param.param));
                         });

}  // namespace
