// The number readers and the result formatter, on std::from_chars and std::to_chars.
#include "NumberText.h"

#include <charconv>
#include <cmath>

namespace km {
namespace {

constexpr int kSignificantDigits = 15;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

int HexDigit(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::size_t SkipBlanks(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t'))
    ++pos;
  return pos;
}

}  // namespace

Real ReadProbability(std::string_view text) {
  std::string s(text);
  if (const std::size_t comma = s.find(','); comma != std::string::npos) s[comma] = '.';
  std::size_t pos = SkipBlanks(s);
  bool negative = false;
  if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) negative = s[pos++] == '-';
  // from_chars would also take "inf", "nan" and a second sign: only a digit or a point may start.
  if (pos == s.size() || !(IsDigit(s[pos]) || s[pos] == '.')) return -1.0L;
  Real value = 0.0L;
  const char* end = s.data() + s.size();
  const auto [stop, error] =
      std::from_chars(s.data() + pos, end, value, std::chars_format::general);
  if (error != std::errc() || stop != end) return -1.0L;
  return negative ? -value : value;
}

std::optional<std::int32_t> ReadInteger(std::string_view text) {
  std::size_t pos = SkipBlanks(text);
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';
  int base = 10;
  if (pos < text.size() && (text[pos] == '$' || text[pos] == 'x' || text[pos] == 'X')) {
    base = 16;
    pos += 1;
  } else if (pos + 1 < text.size() && text[pos] == '0' &&
             (text[pos + 1] == 'x' || text[pos + 1] == 'X')) {
    base = 16;
    pos += 2;
  }
  if (pos == text.size()) return std::nullopt;
  const std::int64_t limit = negative ? std::int64_t{1} << 31 : (std::int64_t{1} << 31) - 1;
  std::int64_t value = 0;
  for (; pos < text.size(); ++pos) {
    const int digit =
        base == 16 ? HexDigit(text[pos]) : (IsDigit(text[pos]) ? text[pos] - '0' : -1);
    if (digit < 0) return std::nullopt;
    value = value * base + digit;
    if (value > limit) return std::nullopt;
  }
  return static_cast<std::int32_t>(negative ? -value : value);
}

std::string FormatReal(Real v, char separator) {
  if (std::isnan(v)) return "NAN";
  if (std::isinf(v)) return v > 0 ? "INF" : "-INF";
  // "-d.ddddddddddddddde-nnnn": the value rounded to 15 significant digits.
  char buf[48];
  const auto result = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific,
                                    kSignificantDigits - 1);
  const std::string_view sci(buf, static_cast<std::size_t>(result.ptr - buf));
  const bool negative = sci.front() == '-';
  const std::size_t ePos = sci.find('e');
  std::string digits;
  for (std::size_t i = negative ? 1 : 0; i < ePos; ++i) {
    if (sci[i] != '.') digits.push_back(sci[i]);
  }
  while (digits.size() > 1 && digits.back() == '0')
    digits.pop_back();
  if (digits == "0") return "0";
  int exponent = 0;
  const char* e = sci.data() + ePos + 1;
  std::from_chars(*e == '+' ? e + 1 : e, sci.data() + sci.size(), exponent);

  std::string out = negative ? "-" : "";
  if (exponent >= -4 && exponent < kSignificantDigits) {
    if (exponent < 0) {
      out.append("0").push_back(separator);
      out.append(static_cast<std::size_t>(-exponent - 1), '0').append(digits);
    } else {
      const auto whole = static_cast<std::size_t>(exponent) + 1;
      if (digits.size() <= whole) {
        out.append(digits).append(whole - digits.size(), '0');
      } else {
        out.append(digits, 0, whole).push_back(separator);
        out.append(digits, whole);
      }
    }
  } else {
    out.push_back(digits[0]);
    if (digits.size() > 1) {
      out.push_back(separator);
      out.append(digits, 1);
    }
    out.push_back('E');
    out.append(std::to_string(exponent));
  }
  return out;
}

}  // namespace km
