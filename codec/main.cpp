// kestrum-mirolex-codec: encodes, decodes and identifies frames of Reed-Solomon codes over
// GF(2^8) on the command line.
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "CodecOptions.h"
#include "CodecRun.h"
#include "CodecTexts.h"

// Parses the command line, answers help, version and argument errors at once, and passes the
// remaining actions to RunCodec with the streams chosen. A path given in the options replaces the
// matching standard stream, and the exit code tells bad arguments from files that cannot be
// opened.
int main(int argc, char** argv) {
  using namespace km::codec;
  // This has to come before the first input or output on the standard streams.
  std::ios::sync_with_stdio(false);
  const TCodecCommand command = ParseCodecCommand(std::vector<std::string>(argv + 1, argv + argc));
  switch (command.Action) {
    case TCodecAction::Help:
      std::cout << texts::kHelp;
      return kExitOk;
    case TCodecAction::Version:
      std::cout << texts::kProgramName << ' ' << KM_VERSION << '\n';
      return kExitOk;
    case TCodecAction::Error:
      std::cerr << command.Error << '\n';
      return kExitBadInput;
    default:
      break;
  }
  const TCodecOptions& options = command.Options;
  std::ifstream inFile;
  std::ofstream outFile;
  if (options.InPath) {
    // The input is opened first, so a missing one ends the run before the output file is
    // truncated. Binary mode keeps raw frame bytes from being translated as text.
    inFile.open(*options.InPath, std::ios::binary);
    if (!inFile) {
      std::cerr << texts::kProgramName << ": " << texts::kCannotRead << *options.InPath << '\n';
      return kExitFileError;
    }
  }
  if (options.OutPath) {
    outFile.open(*options.OutPath, std::ios::binary | std::ios::trunc);
    if (!outFile) {
      std::cerr << texts::kProgramName << ": " << texts::kCannotWrite << *options.OutPath << '\n';
      return kExitFileError;
    }
  }
  std::istream& in = options.InPath ? static_cast<std::istream&>(inFile) : std::cin;
  std::ostream& out = options.OutPath ? static_cast<std::ostream&>(outFile) : std::cout;
  return RunCodec(command.Action, options, in, out, std::cerr);
}
