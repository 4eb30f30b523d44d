// The dual basis against CCSDS's published matrix, and over every other field against its
// definition: the basis {l_k} with Tr(l_k gamma^j) = 1 exactly when j = k.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "DualBasis.h"
#include "FieldPolynomials.h"
#include "TextbookCodes.h"

namespace {

TEST(DualBasis, CcsdsIsThePublishedMatrixBothWays) {
  const km::codes::TDualBasis basis(0x187);
  // All 256 bytes are tried in both directions, so the two tables are checked in full and not only
  // on the basis elements.
  for (int z = 0; z < 256; ++z) {
    const auto conventional = static_cast<std::uint8_t>(z);
    const std::uint8_t dual = textbook::CcsdsToDual(conventional);
    EXPECT_EQ(basis.ToDual(conventional), dual) << "conventional " << z;
    EXPECT_EQ(basis.FromDual(dual), conventional) << "dual " << int(dual);
  }
}

TEST(DualBasis, SpansConvertInPlace) {
  const km::codes::TDualBasis basis(0x187);
  std::vector<std::uint8_t> bytes{0x00, 0x01, 0x80, 0xFF, 0x5A};
  // The span overloads overwrite their argument, so the expected values must come from a copy.
  const std::vector<std::uint8_t> original = bytes;
  basis.ToDual(bytes);
  for (std::size_t i = 0; i < bytes.size(); ++i)
    EXPECT_EQ(bytes[i], textbook::CcsdsToDual(original[i]));
  basis.FromDual(bytes);
  EXPECT_EQ(bytes, original);
}

class DualBasisOfField : public testing::TestWithParam<unsigned> {};

TEST_P(DualBasisOfField, IsTheTraceDualOfThePowersOfGamma) {
  const unsigned polynomial = GetParam();
  const textbook::Field field(polynomial);
  const km::codes::TDualBasis basis(polynomial);
  // The CCSDS basis is built on the powers of alpha^117; in every other field gamma is alpha
  // itself.
  const int gammaExponent = polynomial == 0x187 ? 117 : 1;
  EXPECT_EQ(km::codes::DualBasisExponent(polynomial), gammaExponent);
  const std::uint8_t gamma = field.Power(gammaExponent);
  // Sets powers[0] to gamma^0 = 1; the loop fills the other seven, each from the one before it.
  std::array<std::uint8_t, 8> powers{1};
  for (int j = 1; j < 8; ++j)
    powers[j] = field.Mul(powers[j - 1], gamma);
  for (int k = 0; k < 8; ++k) {
    // The element whose dual coordinates are the single bit of l_k.
    const std::uint8_t element = basis.FromDual(static_cast<std::uint8_t>(0x80 >> k));
    // The 64 traces must form the identity matrix, which determines the basis uniquely.
    for (int j = 0; j < 8; ++j)
      EXPECT_EQ(field.Trace(field.Mul(element, powers[j])), j == k ? 1 : 0)
          << "k " << k << " j " << j;
  }
  // The conversion is linear and one to one.
  std::array<bool, 256> seen{};
  for (int a = 0; a < 256; ++a) {
    const auto x = static_cast<std::uint8_t>(a);
    EXPECT_EQ(basis.FromDual(basis.ToDual(x)), x);
    seen[basis.ToDual(x)] = true;
    // In these fields addition is XOR, so the image of a sum must be the XOR of the images.
    EXPECT_EQ(basis.ToDual(static_cast<std::uint8_t>(x ^ 0x5C)),
              basis.ToDual(x) ^ basis.ToDual(0x5C));
  }
  // 256 different images of 256 bytes mean that no two bytes share a dual form.
  EXPECT_EQ(std::count(seen.begin(), seen.end(), true), 256);
}

// The parameter is printed in decimal, so the test of 0x187 is named x391.
INSTANTIATE_TEST_SUITE_P(Every, DualBasisOfField,
                         testing::ValuesIn(km::PrimitivePolynomials().begin(),
                                           km::PrimitivePolynomials().end()),
                         [](const auto& param) { return "x" + std::to_string(param.param); });

}  // namespace
