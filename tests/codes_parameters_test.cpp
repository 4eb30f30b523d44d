// The checks of a code, with the texts a window and a command line show, its one-line
// description, and the profiles' lookups.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "CodeParameters.h"
#include "Profiles.h"

namespace {

using km::codes::TCodeParameters;

// The base of every case below. Only the lengths are set, so the defaults of the other fields must
// themselves make a usable code; the "usable" case checks that.
TCodeParameters Valid() {
  return TCodeParameters{.N = 40, .K = 30};
}

// One code with the exact text expected in each language. The name becomes part of the test's
// name, so it must be unique and free of hyphens and blanks.
struct ProblemCase {
  const char* name;
  TCodeParameters code;
  const char* russian;  // "" for a usable code
  const char* english;
};

// Applies one change to a fresh valid code, so a case differs from a usable one only in what its
// lambda sets and no case affects another. The parameter is a plain function pointer, so the
// lambdas cannot capture anything.
TCodeParameters With(void (*change)(TCodeParameters&)) {
  TCodeParameters code = Valid();
  change(code);
  return code;
}

// Limits are tried from both sides where that matters: 250 + 5 = 255 bytes pass and 250 + 6 = 256
// do not; depths 8 and 16 pass and 9, 15 and 17 do not. Since 255 = 3 * 5 * 17, the root steps 3
// and 34 = 2 * 17 are refused, while 254 = 2 * 127 has no factor in common with it. The texts
// quote the offending values, so changing a value means changing both texts.
const ProblemCase kProblems[] = {
    {"usable", Valid(), "", ""},
    {"not_primitive", With([](TCodeParameters& c) { c.Polynomial = 0x11B; }),
     "Полином 0x11B не является примитивным", "The polynomial 0x11B is not primitive"},
    {"no_x8", With([](TCodeParameters& c) { c.Polynomial = 0x1D; }),
     "Полином 0x1D не является примитивным", "The polynomial 0x1D is not primitive"},
    {"step_factor_3", With([](TCodeParameters& c) { c.RootStep = 3; }),
     "Шаг корней 3 должен лежать в пределах [1..254] и не иметь общих делителей с 255",
     "The root step 3 must lie in [1..254] and share no factor with 255"},
    {"step_factor_17", With([](TCodeParameters& c) { c.RootStep = 34; }),
     "Шаг корней 34 должен лежать в пределах [1..254] и не иметь общих делителей с 255",
     "The root step 34 must lie in [1..254] and share no factor with 255"},
    {"step_zero", With([](TCodeParameters& c) { c.RootStep = 0; }),
     "Шаг корней 0 должен лежать в пределах [1..254] и не иметь общих делителей с 255",
     "The root step 0 must lie in [1..254] and share no factor with 255"},
    {"step_256", With([](TCodeParameters& c) { c.RootStep = 256; }),
     "Шаг корней 256 должен лежать в пределах [1..254] и не иметь общих делителей с 255",
     "The root step 256 must lie in [1..254] and share no factor with 255"},
    {"step_254", With([](TCodeParameters& c) { c.RootStep = 254; }), "", ""},
    {"b_negative", With([](TCodeParameters& c) { c.FirstRoot = -1; }),
     "Первый корень b = -1 должен лежать в пределах [0..254]",
     "The first root b = -1 must lie in [0..254]"},
    {"b_255", With([](TCodeParameters& c) { c.FirstRoot = 255; }),
     "Первый корень b = 255 должен лежать в пределах [0..254]",
     "The first root b = 255 must lie in [0..254]"},
    {"b_254", With([](TCodeParameters& c) { c.FirstRoot = 254; }), "", ""},
    {"k_zero", With([](TCodeParameters& c) { c.K = 0; }),
     "Число информационных байтов k = 0 должно быть не меньше 1",
     "The information length k = 0 must be at least 1"},
    {"n_equal_k", With([](TCodeParameters& c) { c.N = 30; }),
     "Длина кодового слова n = 30 должна быть больше числа информационных байтов k = 30",
     "The codeword length n = 30 must exceed the information length k = 30"},
    {"n_below_k", With([](TCodeParameters& c) { c.N = 20; }),
     "Длина кодового слова n = 20 должна быть больше числа информационных байтов k = 30",
     "The codeword length n = 20 must exceed the information length k = 30"},
    {"punctured_negative", With([](TCodeParameters& c) { c.Punctured = -1; }),
     "Число невыдаваемых контрольных байтов -1 не может быть отрицательным",
     "The number of punctured check bytes -1 cannot be negative"},
    {"n_256", With([](TCodeParameters& c) { c.N = 256; }),
     "Длина кодового слова n = 256 вместе с невыдаваемыми контрольными байтами (0) больше 255",
     "The codeword length n = 256 with the punctured check bytes (0) exceeds 255"},
    {"punctured_past_255", With([](TCodeParameters& c) { c.N = 250, c.Punctured = 6; }),
     "Длина кодового слова n = 250 вместе с невыдаваемыми контрольными байтами (6) больше 255",
     "The codeword length n = 250 with the punctured check bytes (6) exceeds 255"},
    {"punctured_to_255", With([](TCodeParameters& c) { c.N = 250, c.Punctured = 5; }), "", ""},
    {"one_info_one_check", With([](TCodeParameters& c) { c.N = 2, c.K = 1; }), "", ""},
    {"depth_0", With([](TCodeParameters& c) { c.Interleave = 0; }),
     "Глубина перемежения 0 должна быть от 1 до 8 или 16",
     "The interleaving depth 0 must be 1 to 8 or 16"},
    {"depth_9", With([](TCodeParameters& c) { c.Interleave = 9; }),
     "Глубина перемежения 9 должна быть от 1 до 8 или 16",
     "The interleaving depth 9 must be 1 to 8 or 16"},
    {"depth_15", With([](TCodeParameters& c) { c.Interleave = 15; }),
     "Глубина перемежения 15 должна быть от 1 до 8 или 16",
     "The interleaving depth 15 must be 1 to 8 or 16"},
    {"depth_17", With([](TCodeParameters& c) { c.Interleave = 17; }),
     "Глубина перемежения 17 должна быть от 1 до 8 или 16",
     "The interleaving depth 17 must be 1 to 8 or 16"},
    {"depth_8", With([](TCodeParameters& c) { c.Interleave = 8; }), "", ""},
    {"depth_16", With([](TCodeParameters& c) { c.Interleave = 16; }), "", ""},
    // The first field in order is named when several are wrong.
    {"polynomial_before_depth",
     With([](TCodeParameters& c) { c.Polynomial = 0x100, c.Interleave = 0; }),
     "Полином 0x100 не является примитивным", "The polynomial 0x100 is not primitive"},
};

class CodeProblems : public testing::TestWithParam<ProblemCase> {};

// Runs each case through both ways of asking: ValidateCode, which gives the Russian text at once,
// and CheckCode, which gives a problem to be worded in either language. The two must agree.
TEST_P(CodeProblems, NameTheFirstWrongFieldInBothLanguages) {
  const ProblemCase& c = GetParam();
  EXPECT_EQ(km::codes::ValidateCode(c.code), c.russian);
  const auto problem = km::codes::CheckCode(c.code);
  // An empty English text marks a usable code, for which CheckCode must return nothing. This is an
  // ASSERT because the texts below have no meaning once the two disagree.
  ASSERT_EQ(problem.has_value(), *c.english != '\0');
  if (problem) {
    EXPECT_EQ(km::codes::RussianText(*problem), c.russian);
    EXPECT_EQ(km::codes::EnglishText(*problem), c.english);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, CodeProblems, testing::ValuesIn(kProblems),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(CodeProblems, TemplatesKeepTheirPlaceholdersForTheWindows) {
  // N = 20 against K = 30 is a problem with two arguments, so their order can be checked as well.
  const auto problem = km::codes::CheckCode(With([](TCodeParameters& c) { c.N = 20; }));
  ASSERT_TRUE(problem);
  EXPECT_EQ(problem->Text.Russian,
            "Длина кодового слова n = %1 должна быть больше числа информационных байтов k = %2");
  // The arguments are kept as strings in the order of the placeholders: "20" for %1 and "30" for
  // %2. Swapping them would still give a fluent but false sentence.
  EXPECT_EQ(problem->Arguments, (std::vector<std::string>{"20", "30"}));
}

TEST(DescribeCode, NamesEveryParameterThatDiffersFromPlain) {
  TCodeParameters ccsds = km::codes::FindProfile("ccsds-223")->Code;
  // A depth other than 1, so that the description has to end with I=5. The two codes after it show
  // that depth 1, the conventional basis and zero punctured bytes are left out, while s and b are
  // printed even when they are 1 or 0.
  ccsds.Interleave = 5;
  EXPECT_EQ(km::codes::DescribeCode(ccsds), "RS(255,223) 0x187 s=11 b=112 dual I=5");
  EXPECT_EQ(km::codes::DescribeCode(km::codes::FindProfile("wimax-40")->Code),
            "RS(40,36) 0x11D s=1 b=0 punctured=12");
  EXPECT_EQ(km::codes::DescribeCode(km::codes::FindProfile("dm-10")->Code),
            "RS(8,3) 0x12D s=1 b=1");
}

TEST(Profiles, EveryOneIsUsableAndFoundByItsNameAndItsCode) {
  std::set<std::string, std::less<>> names;
  // Taken by reference, because the end of the loop compares the address of this very element with
  // what FindProfile returns.
  for (const km::codes::TProfile& profile : km::codes::Profiles()) {
    SCOPED_TRACE(std::string(profile.Name));
    // insert reports false in `second` when the name is already in the set, which is how a
    // repeated name is caught.
    EXPECT_TRUE(names.insert(std::string(profile.Name)).second) << "name repeated";
    EXPECT_FALSE(profile.Title.empty());
    EXPECT_FALSE(profile.Source.empty());
    ASSERT_FALSE(profile.Depths.empty());
    // The depth stored in the profile's own code is the first in its list, so the unmodified code
    // is one of those the inner loop looks up.
    EXPECT_EQ(profile.Code.Interleave, profile.Depths.front());
    for (const int depth : profile.Depths) {
      TCodeParameters code = profile.Code;
      code.Interleave = depth;
      EXPECT_EQ(km::codes::ValidateCode(code), "");
      // The lookup must lead back to the same profile at each allowed depth, not only at the first
      // one.
      const km::codes::TProfile* found = km::codes::ProfileOf(code);
      ASSERT_NE(found, nullptr);
      // Two profiles of one code would make ProfileOf ambiguous.
      EXPECT_EQ(found->Name, profile.Name);
    }
    // Looking the name up in capitals shows that FindProfile ignores case.
    std::string upper(profile.Name);
    // std::toupper is undefined for negative values other than EOF, and plain char may be signed,
    // hence the cast to unsigned char first.
    for (char& ch : upper)
      ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    EXPECT_EQ(km::codes::FindProfile(upper), &profile);
  }
  // "ccsds" only begins the names "ccsds-223" and "ccsds-239"; a name has to match in full.
  EXPECT_EQ(km::codes::FindProfile("ccsds"), nullptr);
}

TEST(Profiles, AreNotFoundAtADepthTheirStandardDoesNotAllow) {
  TCodeParameters ccsds = km::codes::FindProfile("ccsds-239")->Code;
  // Depth 6 passes the general check of 1 to 8 or 16, so it is the profile's own list of depths
  // that has to rule it out.
  ccsds.Interleave = 6;
  EXPECT_EQ(km::codes::ProfileOf(ccsds), nullptr);
  TCodeParameters otu = km::codes::FindProfile("g709")->Code;
  // Depth 1 is usable for a code in general, but this profile does not list it.
  otu.Interleave = 1;
  EXPECT_EQ(km::codes::ProfileOf(otu), nullptr);
  TCodeParameters dvb = km::codes::FindProfile("dvb")->Code;
  // The lengths and the field still match DVB's; a different first root alone makes it another
  // code.
  dvb.FirstRoot = 1;
  EXPECT_EQ(km::codes::ProfileOf(dvb), nullptr);
}

}  // namespace
