// Reading and checking the codec program's command line.
#include "CodecOptions.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

#include "ArgumentError.h"
#include "CodecTexts.h"
#include "Profiles.h"

namespace km::codec {
namespace {

using km::codes::TCodeParameters;

using km::cmdline::TBadArgument;

[[noreturn]] void Fail(std::string_view option, std::string_view value, std::string_view what) {
  km::cmdline::FailArgument(texts::kProgramName, option, value, what);
}

int ReadIntIn(std::string_view option, std::string_view text, int low, int high) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || value < low || value > high) {
    Fail(option, text,
         std::string(texts::kExpectedInteger) + std::to_string(low) + ".." + std::to_string(high));
  }
  return value;
}

unsigned ReadPolynomial(std::string_view option, std::string_view text) {
  std::string_view digits = text;
  if (digits.starts_with("0x") || digits.starts_with("0X")) digits.remove_prefix(2);
  unsigned value = 0;
  const auto [end, error] =
      std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
  if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size() ||
      value < 0x100 || value > 0x1FF)
    Fail(option, text, texts::kExpectedPolynomial);
  return value;
}

TCodecFormat ReadFormat(std::string_view option, std::string_view text) {
  if (text == "csv") return TCodecFormat::Csv;
  if (text == "json") return TCodecFormat::Json;
  if (text == "table") return TCodecFormat::Table;
  Fail(option, text, texts::kExpectedFormat);
}

std::string ReadPath(std::string_view option, std::string_view text) {
  if (text.empty()) Fail(option, "", texts::kExpectedPath);
  return std::string(text);
}

// Which commands take an option.
enum TCommandMask : unsigned {
  kEncode = 1,
  kDecode = 2,
  kIdentify = 4,
  kProfiles = 8,
  kCoding = kEncode | kDecode,
};

struct TOptionRule {
  std::string_view Name;
  bool TakesValue;
  unsigned Commands;
};

constexpr std::array<TOptionRule, 15> kRules = {{
    {"--profile", true, kCoding},
    {"--n", true, kCoding | kIdentify},
    {"--k", true, kCoding},
    {"--poly", true, kCoding},
    {"--prim", true, kCoding},
    {"--fcr", true, kCoding},
    {"--dual-basis", false, kCoding},
    {"--interleave", true, kCoding},
    {"--in", true, kCoding | kIdentify},
    {"--out", true, kCoding | kIdentify | kProfiles},
    {"--binary", false, kCoding | kIdentify},
    {"--format", true, kDecode | kIdentify | kProfiles},
    {"--keep-going", false, kDecode | kIdentify},
    {"--trace", false, kDecode},
    {"--help", false, 0},
}};

struct TCommandName {
  std::string_view Name;
  TCodecAction Action;
  unsigned Mask;
};

constexpr std::array<TCommandName, 4> kCommands = {{
    {"encode", TCodecAction::Encode, kEncode},
    {"decode", TCodecAction::Decode, kDecode},
    {"identify", TCodecAction::Identify, kIdentify},
    {"profiles", TCodecAction::Profiles, kProfiles},
}};

// The values of the code's options as given, each with its text for the error line.
struct TGivenCode {
  std::optional<std::string> profile;
  std::optional<int> n, k, prim, fcr, interleave;
  std::optional<unsigned> poly;
  bool dualBasis = false;
  std::string firstFixedOption;  // the first of --n .. --dual-basis given, for --profile's error
};

std::string DepthList(std::span<const int> depths) {
  std::string list;
  for (const int depth : depths)
    list.append(list.empty() ? "" : ",").append(std::to_string(depth));
  return list;
}

TCodeParameters CodeOfProfile(const TGivenCode& given) {
  const km::codes::TProfile* profile = km::codes::FindProfile(*given.profile);
  if (!profile) Fail("--profile", *given.profile, texts::kUnknownProfile);
  if (!given.firstFixedOption.empty()) Fail(given.firstFixedOption, "", texts::kProfileFixesCode);
  TCodeParameters code = profile->Code;
  if (given.interleave) {
    const auto& depths = profile->Depths;
    if (std::find(depths.begin(), depths.end(), *given.interleave) == depths.end()) {
      Fail("--interleave", std::to_string(*given.interleave),
           std::string(texts::kProfileDepths) + DepthList(depths));
    }
    code.Interleave = *given.interleave;
  }
  return code;
}

TCodeParameters CodeOfParameters(const TGivenCode& given) {
  if (!given.n) Fail("--n", "", std::string(texts::kMissingOption) + " (or --profile)");
  if (!given.k) Fail("--k", "", std::string(texts::kMissingOption) + " (or --profile)");
  if (*given.k >= *given.n)
    Fail("--k", std::to_string(*given.k),
         std::string(texts::kKLessThanN) + std::to_string(*given.n));
  TCodeParameters code;
  code.N = *given.n;
  code.K = *given.k;
  code.Polynomial = given.poly.value_or(km::codes::kDefaultPolynomial);
  code.RootStep = given.prim.value_or(1);
  code.FirstRoot = given.fcr.value_or(1);
  code.DualBasis = given.dualBasis;
  code.Interleave = given.interleave.value_or(1);
  if (const auto problem = km::codes::CheckCode(code)) {
    std::string line{texts::kProgramName};
    throw TBadArgument{line.append(": ").append(km::codes::EnglishText(*problem))};
  }
  return code;
}

}  // namespace

TCodecCommand ParseCodecCommand(const std::vector<std::string>& args) {
  TCodecCommand command;
  TCodecOptions& options = command.Options;
  try {
    for (const auto& arg : args) {
      const std::string_view name = std::string_view(arg).substr(0, arg.find('='));
      if (name == "--help" || name == "--version") {
        command.Action = name == "--help" ? TCodecAction::Help : TCodecAction::Version;
        return command;
      }
    }
    if (args.empty()) Fail("", "", texts::kMissingCommand);
    const auto named = std::find_if(kCommands.begin(), kCommands.end(),
                                    [&](const auto& c) { return c.Name == args[0]; });
    if (named == kCommands.end())
      Fail(args[0], "", args[0].starts_with("-") ? texts::kMissingCommand : texts::kUnknownCommand);
    command.Action = named->Action;
    TGivenCode given;
    bool binary = false;
    std::optional<TCodecFormat> format;
    for (std::size_t i = 1; i < args.size(); ++i) {
      const std::string_view arg = args[i];
      if (!arg.starts_with("--")) Fail(arg, "", texts::kStrayArgument);
      const std::size_t equals = arg.find('=');
      const std::string_view name = arg.substr(0, equals);
      const auto rule =
          std::find_if(kRules.begin(), kRules.end(), [&](const auto& r) { return r.Name == name; });
      if (rule == kRules.end()) Fail(name, "", texts::kUnknownOption);
      if (!(rule->Commands & named->Mask))
        Fail(name, "", std::string(texts::kNotForCommand) + std::string(named->Name));
      std::string_view value;
      if (!rule->TakesValue) {
        if (equals != std::string_view::npos) Fail(name, "", texts::kNoValue);
      } else if (equals != std::string_view::npos) {
        value = arg.substr(equals + 1);
      } else if (i + 1 < args.size()) {
        value = args[++i];
      } else {
        Fail(name, "", texts::kMissingValue);
      }
      const auto fixed = [&given, name] {
        if (given.firstFixedOption.empty()) given.firstFixedOption = name;
      };
      if (name == "--profile") {
        given.profile = std::string(value);
      } else if (name == "--n") {
        given.n = ReadIntIn(name, value, 2, 255);
        fixed();
      } else if (name == "--k") {
        given.k = ReadIntIn(name, value, 1, 254);
        fixed();
      } else if (name == "--poly") {
        given.poly = ReadPolynomial(name, value);
        fixed();
      } else if (name == "--prim") {
        given.prim = ReadIntIn(name, value, 1, 254);
        fixed();
      } else if (name == "--fcr") {
        given.fcr = ReadIntIn(name, value, 0, 254);
        fixed();
      } else if (name == "--dual-basis") {
        given.dualBasis = true;
        fixed();
      } else if (name == "--interleave") {
        given.interleave = ReadIntIn(name, value, 1, 16);
      } else if (name == "--in") {
        options.InPath = ReadPath(name, value);
      } else if (name == "--out") {
        options.OutPath = ReadPath(name, value);
      } else if (name == "--binary") {
        binary = true;
      } else if (name == "--format") {
        format = ReadFormat(name, value);
      } else if (name == "--keep-going") {
        options.KeepGoing = true;
      } else if (name == "--trace") {
        options.Trace = true;
      }
    }
    options.Binary = binary;
    if (options.Trace && format) Fail("--format", "", texts::kTraceHasItsFormat);
    // A list of a few profiles is read by people; the records of frames, by programs.
    options.Format = format.value_or(command.Action == TCodecAction::Profiles ? TCodecFormat::Table
                                                                              : TCodecFormat::Csv);
    if (command.Action == TCodecAction::Identify) {
      if (binary && !given.n) Fail("--binary", "", texts::kBinaryIdentifyNeedsN);
      if (!binary && given.n) Fail("--n", std::to_string(*given.n), texts::kNOnlyForBinary);
      options.IdentifyFrameLen = given.n.value_or(0);
    } else if (command.Action != TCodecAction::Profiles) {
      options.Code = given.profile ? CodeOfProfile(given) : CodeOfParameters(given);
    }
  } catch (const TBadArgument& bad) {
    command.Action = TCodecAction::Error;
    command.Error = bad.line;
  }
  return command;
}

}  // namespace km::codec
