// A code's checks and its one-line description.
#include "CodeParameters.h"

#include <cstdio>

#include "FieldPolynomials.h"

namespace km::codes {
namespace {

// Checks a code's parameters and puts the findings, or the code itself, into words. CheckCode
// stops at the first broken rule and returns its bilingual template with the offending values;
// RussianText and EnglishText then fill in that template, so the language is chosen only at the
// end.
std::string Hex(unsigned value) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%X", value);
  return digits;
}

TCodeProblem Problem(const texts::TCodeText& text, std::string first, std::string second = {}) {
  TCodeProblem problem{text, {std::move(first)}};
  // An empty second argument is left out, so a %2 in the template would then stay as it is.
  if (!second.empty()) problem.Arguments.push_back(std::move(second));
  return problem;
}

// The template with %1, %2 ... replaced by the arguments in their order.
std::string Fill(std::string_view text, const std::vector<std::string>& arguments) {
  std::string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char next = i + 1 < text.size() ? text[i + 1] : '\0';
    // At the end of the text this wraps to a huge index, but the digit test below rejects it
    // first.
    const std::size_t index = static_cast<std::size_t>(next - '1');
    // Only one digit is read, and a placeholder without an argument is copied literally: "%1 of
    // %3" with the arguments 5 and 7 gives "5 of %3".
    if (text[i] == '%' && next >= '1' && next <= '9' && index < arguments.size()) {
      line += arguments[index];
      ++i;
    } else {
      line += text[i];
    }
  }
  return line;
}

}  // namespace

// Depths 9 to 15 are refused although 16 is accepted.
bool IsInterleaveDepth(int depth) {
  return (depth >= 1 && depth <= 8) || depth == 16;
}

std::optional<TCodeProblem> CheckCode(const TCodeParameters& code) {
  using std::to_string;
  if (!IsPrimitivePolynomial(code.Polynomial))
    return Problem(texts::kPolynomialNotPrimitive, Hex(code.Polynomial));
  if (!IsRootStep(code.RootStep)) return Problem(texts::kRootStepInvalid, to_string(code.RootStep));
  // Powers of a primitive element of GF(2^8) repeat after 255, so 0..254 covers each exponent
  // once.
  if (code.FirstRoot < 0 || code.FirstRoot > 254)
    return Problem(texts::kFirstRootRange, to_string(code.FirstRoot));
  if (code.K < 1) return Problem(texts::kInfoLenTooSmall, to_string(code.K));
  if (code.N <= code.K) return Problem(texts::kNoCheckBytes, to_string(code.N), to_string(code.K));
  // This must precede the length check: N = 300 with -50 punctured bytes would add up to 250 and
  // pass.
  if (code.Punctured < 0) return Problem(texts::kPuncturedNegative, to_string(code.Punctured));
  if (code.N + code.Punctured > 255)
    return Problem(texts::kCodeTooLong, to_string(code.N), to_string(code.Punctured));
  if (!IsInterleaveDepth(code.Interleave))
    return Problem(texts::kInterleaveDepth, to_string(code.Interleave));
  return std::nullopt;
}

std::string RussianText(const TCodeProblem& problem) {
  return Fill(problem.Text.Russian, problem.Arguments);
}

std::string EnglishText(const TCodeProblem& problem) {
  return Fill(problem.Text.English, problem.Arguments);
}

// An empty result means the code is valid.
std::string ValidateCode(const TCodeParameters& code) {
  const std::optional<TCodeProblem> problem = CheckCode(code);
  return problem ? RussianText(*problem) : std::string();
}

std::string DescribeCode(const TCodeParameters& code) {
  std::string line = "RS(" + std::to_string(code.N) + "," + std::to_string(code.K) + ") 0x" +
                     Hex(code.Polynomial) + " s=" + std::to_string(code.RootStep) +
                     " b=" + std::to_string(code.FirstRoot);
  // The parts below appear only when they differ from the plain case, as in "RS(255,223) 0x187
  // s=11 b=112 dual I=5".
  if (code.Punctured != 0) line += " punctured=" + std::to_string(code.Punctured);
  if (code.DualBasis) line += " dual";
  if (code.Interleave != 1) line += " I=" + std::to_string(code.Interleave);
  return line;
}

}  // namespace km::codes
