// The integer reader and the hexadecimal byte reader.
#include "Readers.h"

#include <cstdint>

namespace km::workbench {
namespace {

int DigitValue(char c, int base) {
  int d = -1;
  if (c >= '0' && c <= '9') d = c - '0';
  if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
  if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
  return d < base ? d : -1;
}

// Reads the whole of digits in base as a magnitude no larger than limit.
bool ReadMagnitude(std::string_view digits, int base, std::int64_t limit, std::int64_t& out) {
  if (digits.empty()) return false;
  std::int64_t magnitude = 0;
  for (char c : digits) {
    const int d = DigitValue(c, base);
    if (d < 0) return false;
    magnitude = magnitude * base + d;
    if (magnitude > limit) return false;
  }
  out = magnitude;
  return true;
}

}  // namespace

bool ReadInteger(std::string_view text, std::int32_t& value) {
  std::size_t pos = 0;
  while (pos < text.size() && text[pos] == ' ')
    ++pos;
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    negative = text[pos] == '-';
    ++pos;
  }
  std::string_view rest = text.substr(pos);
  int base = 10;
  if (rest.starts_with("0x") || rest.starts_with("0X")) {
    base = 16;
    rest.remove_prefix(2);
  } else if (rest.starts_with('$') || rest.starts_with('x') || rest.starts_with('X')) {
    base = 16;
    rest.remove_prefix(1);
  }
  const std::int64_t limit = negative ? std::int64_t{INT32_MAX} + 1 : std::int64_t{INT32_MAX};
  std::int64_t magnitude = 0;
  if (!ReadMagnitude(rest, base, limit, magnitude)) return false;
  value = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
  return true;
}

bool ReadHexByte(std::string_view text, std::uint8_t& value) {
  if (text.empty() || text.size() > 2) return false;
  std::int64_t magnitude = 0;
  if (!ReadMagnitude(text, 16, 255, magnitude)) return false;
  value = static_cast<std::uint8_t>(magnitude);
  return true;
}

}  // namespace km::workbench
