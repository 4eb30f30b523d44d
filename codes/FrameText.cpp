// Reading and writing frames as hex lines and as raw bytes.
#include "FrameText.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "FrameTexts.h"
#include "HexTriples.h"
#include "VectorKernels.h"

namespace km::codes {
namespace {

// Builds the lookup table at compile time. Entries that are not hex digits stay at -1, so a sign
// test is enough to tell a digit from anything else.
constexpr std::array<std::int8_t, 256> MakeHexValues() {
  std::array<std::int8_t, 256> values{};
  values.fill(-1);
  for (int d = 0; d < 10; ++d)
    values['0' + d] = static_cast<std::int8_t>(d);
  for (int d = 0; d < 6; ++d) {
    values['a' + d] = static_cast<std::int8_t>(10 + d);
    values['A' + d] = static_cast<std::int8_t>(10 + d);
  }
  return values;
}
constexpr std::array<std::int8_t, 256> kHexValues = MakeHexValues();

// The cast matters where char is signed: a UTF-8 byte such as 0xD0 would otherwise become a
// negative index.
int HexValue(char c) {
  return kHexValues[static_cast<unsigned char>(c)];
}
// A carriage return counts as a separator, so a line that still carries one from a CRLF file
// parses. A line feed does not, and is reported as a bad character.
bool IsSeparator(char c) {
  return c == ' ' || c == ',' || c == '\t' || c == '\r';
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Columns count characters, so a multi-byte UTF-8 character before the fault counts once.
int ColumnOf(std::string_view line, std::size_t index) {
  int column = 1;
  for (std::size_t i = 0; i < index && i < line.size(); ++i)
    if ((static_cast<unsigned char>(line[i]) & 0xC0) != 0x80) ++column;
  return column;
}

// The whole character starting at `index`, a control character shown as '?' so that the one
// error line stays one line.
std::string CharacterAt(std::string_view line, std::size_t index) {
  const auto lead = static_cast<unsigned char>(line[index]);
  if (lead < 0x20 || lead == 0x7F) return "?";
  std::size_t end = index + 1;
  while (end < line.size() && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80)
    ++end;
  return std::string(line.substr(index, end - index));
}

// Only the pattern is scanned for %1 and %2, never the inserted values, so user text that itself
// contains "%2" appears as typed. Any other percent sign is copied through.
std::string Fill(std::string_view pattern, std::string_view first, std::string_view second) {
  std::string text;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '%' && i + 1 < pattern.size() &&
        (pattern[i + 1] == '1' || pattern[i + 1] == '2')) {
      text.append(pattern[i + 1] == '1' ? first : second);
      ++i;
    } else {
      text.push_back(pattern[i]);
    }
  }
  return text;
}

// Fills in the error in both languages and returns false in every case, so a reader can report and
// leave with one `return Fail(...)`.
bool Fail(TTextError& error, int column, const frame_texts::TFrameText& text,
          std::string_view first = {}, std::string_view second = {}) {
  error.Column = column;
  error.Message = Fill(text.Russian, first, second);
  error.English = Fill(text.English, first, second);
  return false;
}

// Reads line[0..end) and appends to `bytes`; the caller puts `end` at the bar. On failure the
// bytes read before the fault remain in the vector.
bool ReadBytes(std::string_view line, std::size_t end, std::vector<std::uint8_t>& bytes,
               TTextError& error) {
  std::size_t i = 0;
  while (i < end) {
    if (IsSeparator(line[i])) {
      ++i;
      continue;
    }
    // The usual byte, two digits standing alone, read without the run's loop.
    if (i + 1 < end) {
      const int high = HexValue(line[i]);
      const int low = HexValue(line[i + 1]);
      // -1 has every bit set, so the OR is negative if either character is not a digit. For "1B "
      // the values 1 and 11 pass and give 0x1B. "1B2C" fails the separator test and goes to the
      // general path below.
      if ((high | low) >= 0 && (i + 2 == end || IsSeparator(line[i + 2]))) {
        bytes.push_back(static_cast<std::uint8_t>(high << 4 | low));
        i += 2;
        continue;
      }
    }
    // A prefix is recognised only where a token starts. In "0x0A0x1B" the digit run 0A0 stops at
    // the second x, which is then reported as a bad character at column 6.
    if (line[i] == '0' && i + 1 < end && (line[i + 1] == 'x' || line[i + 1] == 'X')) {
      if (i + 2 >= end || IsSeparator(line[i + 2]))
        return Fail(error, ColumnOf(line, i), frame_texts::kPrefixAlone);
      i += 2;
    }
    const std::size_t start = i;
    while (i < end && HexValue(line[i]) >= 0)
      ++i;
    // Tested before the digit count, so "0G" is reported as the bad character G at column 2 and
    // not as an odd run of one digit.
    if (i < end && !IsSeparator(line[i]))
      return Fail(error, ColumnOf(line, i), frame_texts::kBadCharacter, CharacterAt(line, i));
    // The run excludes any 0x, and the column is that of its first digit: "0xABC" gives column 3
    // and the text "ABC".
    if ((i - start) % 2 != 0) {
      return Fail(error, ColumnOf(line, start), frame_texts::kOddDigits,
                  line.substr(start, i - start));
    }
    // The run's length is even here, so d + 1 stays inside it; "0a1b" yields 0x0A and 0x1B.
    for (std::size_t d = start; d < i; d += 2)
      bytes.push_back(static_cast<std::uint8_t>(HexValue(line[d]) << 4 | HexValue(line[d + 1])));
  }
  return true;
}

// `length` is the number of bytes already read from the same line, so the bytes must come first.
// `erasures` must be empty on entry, because both the duplicate test and the final emptiness test
// look at the whole vector.
bool ReadErasures(std::string_view line, std::size_t bar, int length, std::vector<int>& erasures,
                  TTextError& error) {
  std::size_t i = bar + 1;
  while (i < line.size()) {
    if (IsSeparator(line[i])) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < line.size() && !IsSeparator(line[end]))
      ++end;
    const std::string_view token = line.substr(i, end - i);
    const int column = ColumnOf(line, i);
    // from_chars would accept a minus sign. Allowing digits alone keeps `position` from being
    // negative, which is why only the upper bound is tested below. A second bar also ends up here
    // as part of a bad token.
    if (!std::all_of(token.begin(), token.end(), IsDigit)) {
      std::string shown(token);
      for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
      return Fail(error, column, frame_texts::kBadErasure, shown);
    }
    int position = 0;
    const auto [stop, fault] = std::from_chars(token.data(), token.data() + token.size(), position);
    // On overflow from_chars leaves `position` at 0, so without the fault test a number such as
    // 99999999999 would pass as position 0.
    if (fault != std::errc{} || position >= length) {
      return Fail(error, column, frame_texts::kErasureOutOfRange, token,
                  std::to_string(length - 1));
    }
    // Positions keep the order in which they were written, so the search is linear; the range
    // check bounds the list to `length` entries.
    if (std::find(erasures.begin(), erasures.end(), position) != erasures.end())
      return Fail(error, column, frame_texts::kErasureRepeated, token);
    erasures.push_back(position);
    i = end;
  }
  // A bar followed by nothing but separators is an error, reported at the bar itself.
  if (erasures.empty()) return Fail(error, ColumnOf(line, bar), frame_texts::kEmptyErasures);
  return true;
}

}  // namespace

bool ParseFrameLineInto(std::string_view line, int expectedLength, bool allowErasures,
                        TTextFrame& frame, TTextError& error) {
  // clear() drops the previous line's contents but keeps the capacity, which is what makes reusing
  // one frame across lines cheap.
  frame.Bytes.clear();
  frame.Erasures.clear();
  const std::size_t bar = line.find('|');
  if (bar != std::string_view::npos && !allowErasures)
    return Fail(error, ColumnOf(line, bar), frame_texts::kErasuresNotAllowed);
  // Without a bar, `bar` is npos, the largest size_t, so the minimum selects the whole line.
  if (!ReadBytes(line, std::min(bar, line.size()), frame.Bytes, error)) return false;
  const int length = static_cast<int>(frame.Bytes.size());
  // Checked before the erasures, since their range depends on the byte count: a frame of the wrong
  // length is reported as such and not as a position out of range.
  if (expectedLength >= 0 && length != expectedLength) {
    return Fail(error, 0, frame_texts::kWrongLength, std::to_string(length),
                std::to_string(expectedLength));
  }
  return bar == std::string_view::npos || ReadErasures(line, bar, length, frame.Erasures, error);
}

std::optional<TTextFrame> ParseFrameLine(std::string_view line, int expectedLength,
                                         bool allowErasures, TTextError& error) {
  TTextFrame frame;
  // A partly read frame is discarded here; the caller gets only the error.
  if (!ParseFrameLineInto(line, expectedLength, allowErasures, frame, error)) return {};
  return frame;
}

// Writes exactly 3 * count characters with no terminating zero, so `text` must have that much
// room. The byte 0x1B becomes "1B ".
void WriteHexTriples(const std::uint8_t* bytes, std::size_t count, char* text) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  for (std::size_t i = 0; i < count; ++i) {
    text[3 * i] = kDigits[bytes[i] >> 4];
    text[3 * i + 1] = kDigits[bytes[i] & 0xF];
    text[3 * i + 2] = ' ';
  }
}

void AppendFrameLine(std::string& out, std::span<const std::uint8_t> bytes,
                     std::span<const int> erasures) {
  // The processor is asked once, on the first call, and the answer serves every later line.
  static const bool kAvx512 = km::kernels::Supports(km::kernels::KernelPath::kAvx512);
  // With no bytes there is no trailing blank, and the pop_back below would remove a character the
  // caller had already put in `out`.
  if (!bytes.empty()) {
    const std::size_t start = out.size();
    // Room for the last blank is needed too, as the writers store whole triples: 3 bytes take 9
    // characters, and 8 remain after the pop_back.
    out.resize(start + 3 * bytes.size());
    (kAvx512 ? WriteHexTriplesAvx512 : WriteHexTriples)(bytes.data(), bytes.size(),
                                                        out.data() + start);
    out.pop_back();  // the last byte's blank
  }
  for (std::size_t i = 0; i < erasures.size(); ++i) {
    out.append(i == 0 ? " | " : ",");
    out.append(std::to_string(erasures[i]));
  }
}

std::string FormatFrameLine(std::span<const std::uint8_t> bytes, std::span<const int> erasures) {
  std::string line;
  AppendFrameLine(line, bytes, erasures);
  return line;
}

std::optional<std::vector<std::vector<std::uint8_t>>> SplitBinaryFrames(
    std::span<const std::uint8_t> data, int length, TTextError& error) {
  const auto size = static_cast<std::size_t>(length);
  // For 10 bytes and a length of 4, 2 bytes are left over and the message names frame 10 / 4 + 1 =
  // 3, counting from 1. Empty data passes and gives an empty list, which differs from the empty
  // optional of an error.
  if (const std::size_t partial = data.size() % size; partial != 0) {
    Fail(error, 0, frame_texts::kPartialFrame, std::to_string(data.size() / size + 1),
         std::to_string(partial));
    return {};
  }
  std::vector<std::vector<std::uint8_t>> frames;
  frames.reserve(data.size() / size);
  // The size is a multiple of the frame length by now, so at + size never runs past the end.
  for (std::size_t at = 0; at < data.size(); at += size)
    frames.emplace_back(data.begin() + static_cast<std::ptrdiff_t>(at),
                        data.begin() + static_cast<std::ptrdiff_t>(at + size));
  return frames;
}

}  // namespace km::codes
