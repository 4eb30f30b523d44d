// The hexadecimal byte reader of the frame grid's cells.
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

bool ReadHexByte(std::string_view text, std::uint8_t& value) {
  if (text.empty() || text.size() > 2) return false;
  std::int64_t magnitude = 0;
  if (!ReadMagnitude(text, 16, 255, magnitude)) return false;
  value = static_cast<std::uint8_t>(magnitude);
  return true;
}

}  // namespace km::workbench
