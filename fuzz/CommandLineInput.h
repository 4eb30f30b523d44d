// How the command-line fuzz targets read an input: the arguments of one command line, NUL bytes
// separating them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace km::fuzz {

// The arguments after the program's name; the first one starts the input, so an input without a
// NUL byte is one argument.
inline std::vector<std::string> ArgumentsOf(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0)
      args.emplace_back();
    else
      args.back().push_back(static_cast<char>(data[i]));
  }
  return args;
}

}  // namespace km::fuzz
