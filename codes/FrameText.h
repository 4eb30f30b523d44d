// Frames as text and as raw bytes: the hex lines users paste and files hold ("0A 1B ...",
// "0x0a,0x1b", "0a1b"), with erased positions after a bar ("HEX | 3,7,9"), and frames of a fixed
// length back to back in a binary file.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace km::codes {

struct TTextFrame {
  std::vector<std::uint8_t> Bytes;
  std::vector<int> Erasures;  // positions after the bar, as written
};

// What is wrong with a line: Column is the 1-based character where it goes wrong (0 when the
// line as a whole is, as for a wrong length), Message one line in Russian from FrameTexts.h with
// the details filled in, English the same line for the command line.
struct TTextError {
  int Column = 0;
  std::string Message;
  std::string English;
};

// Reads one frame: hex bytes separated by blanks, commas or nothing, each optionally prefixed
// 0x/0X; an odd number of digits in an unseparated run is an error. expectedLength < 0 takes any
// length; otherwise a different count is an error naming both. Erasure positions must lie in
// 0..length-1 and be distinct. allowErasures false makes a bar an error.
std::optional<TTextFrame> ParseFrameLine(std::string_view line, int expectedLength,
                                         bool allowErasures, TTextError& error);
// The same into a frame whose vectors keep their capacity from line to line, for loops over many
// lines; on false the frame holds what was read before the error.
bool ParseFrameLineInto(std::string_view line, int expectedLength, bool allowErasures,
                        TTextFrame& frame, TTextError& error);

// "0A 1B 2C": upper-case hex, one blank between bytes; with erasures " | 3,7,9" after them.
std::string FormatFrameLine(std::span<const std::uint8_t> bytes,
                            std::span<const int> erasures = {});
// The same appended to `out`, without a line break.
void AppendFrameLine(std::string& out, std::span<const std::uint8_t> bytes,
                     std::span<const int> erasures = {});

// Splits a file's bytes into frames of `length` bytes (length >= 1: a code's block length); a last
// partial frame is an error whose Column is 0 and whose Message names the frame and its length.
std::optional<std::vector<std::vector<std::uint8_t>>> SplitBinaryFrames(
    std::span<const std::uint8_t> data, int length, TTextError& error);

}  // namespace km::codes
