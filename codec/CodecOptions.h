// The codec program's command line: the command, the code (a profile or its parameters) and
// where the frames come from and go, with one error line naming the option that is wrong.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "CodeParameters.h"

namespace km::codec {

enum class TCodecAction { Encode, Decode, Identify, Profiles, Help, Version, Error };
enum class TCodecFormat { Csv, Json, Table };

struct TCodecOptions {
  km::codes::TCodeParameters Code;     // Encode and Decode
  std::optional<std::string> InPath;   // none: standard input
  std::optional<std::string> OutPath;  // none: standard output
  bool Binary = false;
  TCodecFormat Format = TCodecFormat::Csv;
  bool KeepGoing = false;
  // Decode: every codeword's decoding step by step, one JSON object per line (DecodeTrace.h).
  bool Trace = false;
  // Identify --binary: the length the raw frames are cut into (--n).
  int IdentifyFrameLen = 0;
};

struct TCodecCommand {
  TCodecAction Action = TCodecAction::Help;
  TCodecOptions Options;
  std::string Error;  // Error: one line, without a newline
};

// args: the arguments after the program name, the command first; "--name value" or
// "--name=value". --help and --version answer anywhere on the line, before any check.
TCodecCommand ParseCodecCommand(const std::vector<std::string>& args);

}  // namespace km::codec
