// Fuzz target for the codec program without its files: a command line and what it reads. A
// refused line must give one line of text that names the program; an accepted one runs on the
// input and must end with one of the statuses a run without files can give. Whatever an encoding
// writes, a decoding with the same options must take back with every frame corrected.
// Input: one byte of the length of the command line, that many bytes of arguments separated by
// NUL bytes, then the input of the run.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "CodecOptions.h"
#include "CodecRun.h"
#include "CodecTexts.h"
#include "CommandLineInput.h"

namespace {

using namespace km::codec;

void Require(bool condition) {
  if (!condition) std::abort();
}

// Every line the program writes to its error stream is whole and names the program.
void RequireErrorLines(const std::string& text) {
  Require(text.empty() || text.back() == '\n');
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);)
    Require(line.starts_with(texts::kProgramName));
}

int Run(TCodecAction action, const TCodecOptions& options, const std::string& input,
        std::string& output) {
  std::istringstream in(input);
  std::ostringstream out, err;
  const int status = RunCodec(action, options, in, out, err);
  Require(status == kExitOk || status == kExitFramesFailed || status == kExitBadInput);
  RequireErrorLines(err.str());
  output = out.str();
  return status;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::size_t argumentBytes = std::min<std::size_t>(data[0], size - 1);
  const std::vector<std::string> args = km::fuzz::ArgumentsOf(data + 1, argumentBytes);
  const std::string input(reinterpret_cast<const char*>(data + 1 + argumentBytes),
                          size - 1 - argumentBytes);

  TCodecCommand command = ParseCodecCommand(args);
  if (command.Action == TCodecAction::Error) {
    Require(command.Error.starts_with(std::string(texts::kProgramName) + ": "));
    Require(command.Error.find_first_of("\n\r") == std::string::npos);
    return 0;
  }
  if (command.Action == TCodecAction::Help || command.Action == TCodecAction::Version) return 0;
  TCodecOptions& options = command.Options;
  options.InPath.reset();  // the streams stand for the files
  options.OutPath.reset();
  std::string output;
  const int status = Run(command.Action, options, input, output);
  if (command.Action == TCodecAction::Encode && status == kExitOk) {
    options.KeepGoing = false;
    std::string decoded;
    Require(Run(TCodecAction::Decode, options, output, decoded) == kExitOk);
  }
  return 0;
}
