// Reading and checking the trial runner's options.
#include "RunnerOptions.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>
#include <string_view>

#include "NumberText.h"
#include "RunnerTexts.h"

namespace km::runner {
namespace {

// Thrown by a reader; caught once in ParseRunnerCommand, which makes it the error line.
struct TBadArgument {
  std::string line;
};

[[noreturn]] void Fail(std::string_view option, std::string_view value, std::string_view what) {
  std::string line{texts::kProgramName};
  line.append(": ").append(option);
  if (!value.empty()) line.append(" ").append(value);
  line.append(": ").append(what);
  throw TBadArgument{std::move(line)};
}

std::optional<std::uint64_t> ReadUnsigned(std::string_view text) {
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || text.empty()) return {};
  return value;
}

int ReadIntIn(std::string_view option, std::string_view text, int low, int high) {
  const auto value = ReadUnsigned(text);
  if (!value || *value < static_cast<std::uint64_t>(low) ||
      *value > static_cast<std::uint64_t>(high)) {
    Fail(option, text,
         std::string(texts::kExpectedInteger) + std::to_string(low) + ".." + std::to_string(high));
  }
  return static_cast<int>(*value);
}

std::uint64_t ReadFrames(std::string_view option, std::string_view text) {
  std::uint64_t scale = 1;
  std::string_view digits = text;
  if (!digits.empty()) {
    switch (digits.back()) {
      case 'k':
        scale = 1000;
        break;
      case 'M':
        scale = 1000000;
        break;
      case 'G':
        scale = 1000000000;
        break;
      default:
        break;
    }
    if (scale != 1) digits.remove_suffix(1);
  }
  const auto value = ReadUnsigned(digits);
  if (!value || *value == 0 || *value > kMaxFrames / scale)
    Fail(option, text, texts::kExpectedFrames);
  return *value * scale;
}

Real ReadProbabilityOf(std::string_view option, std::string_view text, std::string_view what) {
  const Real p = km::ReadProbability(text);
  if (!(p >= 0 && p <= 1)) Fail(option, text, what);
  return p;
}

std::vector<Real> ReadSweep(std::string_view option, std::string_view text) {
  // Semicolons leave the commas to the numbers.
  const char separator = text.find(';') != std::string_view::npos ? ';' : ',';
  std::vector<Real> values;
  for (std::size_t begin = 0;;) {
    const std::size_t end = std::min(text.find(separator, begin), text.size());
    values.push_back(
        ReadProbabilityOf(option, text.substr(begin, end - begin), texts::kExpectedSweep));
    if (end == text.size()) break;
    begin = end + 1;
  }
  return values;
}

std::vector<Real> ReadLogSweep(std::string_view option, std::string_view text) {
  const std::size_t first = text.find(':');
  const std::size_t second = text.find(':', first == std::string_view::npos ? first : first + 1);
  if (second == std::string_view::npos) Fail(option, text, texts::kExpectedLogSweep);
  const Real from = km::ReadProbability(text.substr(0, first));
  const Real to = km::ReadProbability(text.substr(first + 1, second - first - 1));
  const auto count = ReadUnsigned(text.substr(second + 1));
  if (!(from > 0 && from <= 1 && to > 0 && to <= 1) || !count || *count < 1 ||
      *count > kMaxSweepCount)
    Fail(option, text, texts::kExpectedLogSweep);
  return LogSweep(from, to, static_cast<int>(*count));
}

TOutputFormat ReadFormat(std::string_view option, std::string_view text) {
  if (text == "table") return TOutputFormat::Table;
  if (text == "csv") return TOutputFormat::Csv;
  if (text == "json") return TOutputFormat::Json;
  Fail(option, text, texts::kExpectedFormat);
}

// The values as given, before the checks that join several options.
struct TGiven {
  std::optional<int> n, t, mode;
  int w = 0;
  std::optional<std::vector<Real>> probs;
  std::string probsOption;  // which of --p, --sweep, --sweep-log gave them
  std::string probsText;    // and its value as given
  std::optional<std::uint64_t> frames;
};

using TReader = std::function<void(std::string_view option, std::string_view value)>;

std::map<std::string_view, TReader> Readers(TGiven& given, TRunnerOptions& options) {
  const auto setProbs = [&given](std::string_view option, std::string_view text,
                                 std::vector<Real> values) {
    if (given.probs && given.probsOption != option) Fail(option, "", texts::kOneProbabilitySource);
    given.probs = std::move(values);
    given.probsOption = option;
    given.probsText = text;
  };
  return {
      {"--n", [&](auto o, auto v) { given.n = ReadIntIn(o, v, 3, 255); }},
      {"--t", [&](auto o, auto v) { given.t = ReadIntIn(o, v, 1, 127); }},
      {"--mode", [&](auto o, auto v) { given.mode = ReadIntIn(o, v, 1, 4); }},
      {"--w", [&](auto o, auto v) { given.w = ReadIntIn(o, v, 0, 255); }},
      {"--p",
       [=](auto o, auto v) {
         setProbs(o, v, {ReadProbabilityOf(o, v, texts::kExpectedProbability)});
       }},
      {"--sweep", [=](auto o, auto v) { setProbs(o, v, ReadSweep(o, v)); }},
      {"--sweep-log", [=](auto o, auto v) { setProbs(o, v, ReadLogSweep(o, v)); }},
      {"--frames", [&](auto o, auto v) { given.frames = ReadFrames(o, v); }},
      {"--threads", [&](auto o, auto v) { options.Threads = ReadIntIn(o, v, 1, kMaxThreads); }},
      {"--seed",
       [&](auto o, auto v) {
         options.Seed = ReadUnsigned(v);
         if (!options.Seed) Fail(o, v, std::string(texts::kExpectedInteger) + "0..2^64-1");
       }},
      {"--format", [&](auto o, auto v) { options.Format = ReadFormat(o, v); }},
  };
}

// The checks that join options, in the order of the statistics window's Start.
void CheckTogether(const TGiven& given, TRunnerOptions& options) {
  if (!given.n) Fail("--n", "", std::string(texts::kMissingOption) + " (3..255)");
  if (!given.t) Fail("--t", "", std::string(texts::kMissingOption) + " (1..127, 2T < N)");
  if (!given.mode) Fail("--mode", "", std::string(texts::kMissingOption) + " (1..4)");
  if (!given.frames) Fail("--frames", "", std::string(texts::kMissingOption) + " (1..10^15)");
  const int n = *given.n;
  const std::string forN = " for --n " + std::to_string(n);
  if (2 * *given.t >= n) {
    Fail("--t", std::to_string(*given.t),
         std::string(texts::kExpectedInteger) + "1.." + std::to_string((n - 1) / 2) + forN);
  }
  if (given.w > n)
    Fail("--w", std::to_string(given.w),
         std::string(texts::kExpectedInteger) + "0.." + std::to_string(n) + forN);
  if (*given.mode == kBinomialCount && !given.probs) Fail("--mode", "4", texts::kNeedsProbability);
  // Modes 1 to 3 never look at p: a value given would be printed as if it had been used.
  if (*given.mode != kBinomialCount && given.probs)
    Fail(given.probsOption, given.probsText, texts::kProbabilityOnlyInBinomialMode);
  options.Params.TrialFrameLen = n;
  options.Params.TrialCapacity = *given.t;
  options.Params.TrialMode = *given.mode;
  options.Params.TrialDistortCount = given.w;
  options.BitErrorProbs = given.probs.value_or(std::vector<Real>{0});
  options.Frames = *given.frames;
}

}  // namespace

std::vector<Real> LogSweep(Real from, Real to, int count) {
  std::vector<Real> values;
  for (int i = 0; i < count; ++i) {
    const Real step = count > 1 ? static_cast<Real>(i) / (count - 1) : 0;
    values.push_back(i == count - 1 && count > 1 ? to : from * std::pow(to / from, step));
  }
  return values;
}

TRunnerCommand ParseRunnerCommand(const std::vector<std::string>& args) {
  TRunnerCommand command;
  TGiven given;
  std::optional<TRunnerAction> answer;
  try {
    const auto readers = Readers(given, command.Options);
    for (std::size_t i = 0; i < args.size(); ++i) {
      const std::string_view arg = args[i];
      const std::size_t equals = arg.find('=');
      const std::string_view name = arg.substr(0, equals);
      if (!arg.starts_with("--")) Fail(arg, "", texts::kStrayArgument);
      if (name == "--help" || name == "--version") {
        if (equals != std::string_view::npos) Fail(name, "", texts::kNoValue);
        if (!answer) answer = name == "--help" ? TRunnerAction::Help : TRunnerAction::Version;
        continue;
      }
      const auto reader = readers.find(name);
      if (reader == readers.end()) Fail(name, "", texts::kUnknownOption);
      std::string_view value;
      if (equals != std::string_view::npos)
        value = arg.substr(equals + 1);
      else if (i + 1 < args.size())
        value = args[++i];
      else
        Fail(name, "", texts::kMissingValue);
      reader->second(name, value);
    }
    if (answer) {
      command.Action = *answer;
      return command;
    }
    CheckTogether(given, command.Options);
  } catch (const TBadArgument& bad) {
    command.Action = TRunnerAction::Error;
    command.Error = bad.line;
  }
  return command;
}

}  // namespace km::runner
