// Fuzz target for frames as text and as raw bytes. A line is read both by the parser and by a
// plain reading of the format written here, which must agree on whether it is a frame and on its
// bytes and erasures; a refusal must be one line with a column inside the line; a frame written
// out must read back as itself, in exactly the written form; and raw data must split into whole
// frames or be refused.
// Input: one byte of flags (bit 0: erasures allowed), one of the expected length (byte - 1, so 0
// stands for any length), one of the binary frame length (byte + 1), then the line, which is also
// the raw data to split and a frame to write out.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "FrameText.h"

namespace {

using namespace km::codes;

void Require(bool condition) {
  if (!condition) std::abort();
}

bool IsBlank(char c) {
  return c == ' ' || c == ',' || c == '\t' || c == '\r';
}

int Digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < text.size()) {
    if (IsBlank(text[i])) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && !IsBlank(text[end]))
      ++end;
    words.push_back(text.substr(i, end - i));
    i = end;
  }
  return words;
}

// The frame the line holds by the format's definition: words of an optional 0x and an even,
// nonzero number of hex digits, then after a bar at least one distinct decimal position.
std::optional<TTextFrame> Plainly(std::string_view line, int expectedLength, bool allowErasures) {
  const std::size_t bar = line.find('|');
  if (bar != std::string_view::npos && !allowErasures) return {};
  TTextFrame frame;
  for (std::string_view word : Words(line.substr(0, bar))) {
    if (word.starts_with("0x") || word.starts_with("0X")) word.remove_prefix(2);
    if (word.empty() || word.size() % 2 != 0) return {};
    for (std::size_t i = 0; i < word.size(); i += 2) {
      if (Digit(word[i]) < 0 || Digit(word[i + 1]) < 0) return {};
      frame.Bytes.push_back(static_cast<std::uint8_t>(Digit(word[i]) * 16 + Digit(word[i + 1])));
    }
  }
  const auto length = static_cast<long long>(frame.Bytes.size());
  if (expectedLength >= 0 && length != expectedLength) return {};
  if (bar == std::string_view::npos) return frame;
  const std::vector<std::string_view> words = Words(line.substr(bar + 1));
  if (words.empty()) return {};
  std::vector<bool> seen(frame.Bytes.size(), false);
  for (std::string_view word : words) {
    long long position = 0;
    for (char c : word) {
      if (c < '0' || c > '9') return {};
      position = std::min(position * 10 + (c - '0'), length);
    }
    if (position >= length || seen[position]) return {};
    seen[position] = true;
    frame.Erasures.push_back(static_cast<int>(position));
  }
  return frame;
}

std::string Written(std::span<const std::uint8_t> bytes, std::span<const int> erasures) {
  std::string text;
  char hex[4];
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    std::snprintf(hex, sizeof hex, "%02X", bytes[i]);
    if (i > 0) text += ' ';
    text += hex;
  }
  for (std::size_t i = 0; i < erasures.size(); ++i)
    text += (i == 0 ? " | " : ",") + std::to_string(erasures[i]);
  return text;
}

bool OneLine(const std::string& text) {
  return !text.empty() && text.find_first_of("\n\r") == std::string::npos;
}

void CheckRefusal(const TTextError& error, std::string_view line) {
  Require(OneLine(error.Message) && OneLine(error.English));
  std::size_t characters = 0;
  for (char c : line)
    characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  Require(error.Column >= 0 && static_cast<std::size_t>(error.Column) <= characters + 1);
}

void CheckWrittenFrame(std::span<const std::uint8_t> bytes, std::span<const int> erasures) {
  const std::string text = FormatFrameLine(bytes, erasures);
  Require(text == Written(bytes, erasures));
  TTextError error;
  const auto again = ParseFrameLine(text, static_cast<int>(bytes.size()), true, error);
  Require(again.has_value());
  Require(std::equal(bytes.begin(), bytes.end(), again->Bytes.begin(), again->Bytes.end()));
  Require(
      std::equal(erasures.begin(), erasures.end(), again->Erasures.begin(), again->Erasures.end()));
}

void CheckSplit(std::span<const std::uint8_t> data, int length) {
  TTextError error;
  const auto frames = SplitBinaryFrames(data, length, error);
  if (!frames) {
    Require(data.size() % length != 0);
    Require(error.Column == 0 && OneLine(error.Message) && OneLine(error.English));
    return;
  }
  Require(frames->size() == data.size() / length);
  std::size_t at = 0;
  for (const auto& frame : *frames) {
    Require(frame.size() == static_cast<std::size_t>(length));
    Require(std::equal(frame.begin(), frame.end(), data.begin() + at));
    at += frame.size();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  const bool allowErasures = data[0] & 1;
  const int expectedLength = data[1] - 1;
  const int binaryLength = data[2] + 1;
  const std::span<const std::uint8_t> rest(data + 3, size - 3);
  const std::string_view line(reinterpret_cast<const char*>(rest.data()), rest.size());

  TTextError error;
  const auto frame = ParseFrameLine(line, expectedLength, allowErasures, error);
  const auto plain = Plainly(line, expectedLength, allowErasures);
  Require(frame.has_value() == plain.has_value());
  if (frame) {
    Require(frame->Bytes == plain->Bytes && frame->Erasures == plain->Erasures);
    CheckWrittenFrame(frame->Bytes, frame->Erasures);
  } else {
    CheckRefusal(error, line);
  }
  // A frame reused from an earlier line must read the same.
  TTextFrame reused{{1, 2, 3}, {0}};
  TTextError reusedError;
  Require(ParseFrameLineInto(line, expectedLength, allowErasures, reused, reusedError) ==
          frame.has_value());
  if (frame) Require(reused.Bytes == frame->Bytes && reused.Erasures == frame->Erasures);

  CheckWrittenFrame(rest, {});
  CheckSplit(rest, binaryLength);
  return 0;
}
