// The one line a command-line program prints for an argument it cannot take, and the exception
// that carries that line from the reader that found the fault to the place that prints it.
#pragma once

#include <string>
#include <string_view>

namespace km::cmdline {

// Thrown by an option reader; caught once where the command line is read, which makes it the
// error line.
struct TBadArgument {
  std::string line;
};

// An argument as the error line shows it: a line break or another control character typed into
// it would split the one line or move the terminal's cursor, so each shows as '?'.
inline std::string Shown(std::string_view text) {
  std::string shown(text);
  for (char& c : shown)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  return shown;
}

// "program: option value: what"; an empty option or value is left out with its separator.
[[noreturn]] inline void FailArgument(std::string_view program, std::string_view option,
                                      std::string_view value, std::string_view what) {
  std::string line{program};
  if (!option.empty()) line.append(": ").append(Shown(option));
  if (!value.empty()) line.append(" ").append(Shown(value));
  line.append(": ").append(what);
  throw TBadArgument{std::move(line)};
}

}  // namespace km::cmdline
