// Fuzz target for the trial runner's command line: the input is an argument vector, its arguments
// separated by NUL bytes. A refused line must give one line of text that names the program; an
// accepted one must be written in every format, and its CSV rows must give back each option's
// value as it was typed (the last of an option given twice), read here without the parser.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "CommandLineInput.h"
#include "NumberText.h"
#include "Profiles.h"
#include "RunnerOptions.h"
#include "RunnerReport.h"

namespace {

using namespace km::runner;

void Require(bool condition) {
  if (!condition) std::abort();
}

// The value each option was last given, as typed, and whether --stratified was.
struct TTyped {
  std::map<std::string, std::string> values;
  bool stratified = false;
};

TTyped Typed(const std::vector<std::string>& args) {
  TTyped typed;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const std::size_t equals = arg.find('=');
    const std::string name = arg.substr(0, equals);
    if (name == "--stratified") {
      typed.stratified = true;
    } else if (name == "--dual-basis") {
      // changes no count and is not written
    } else if (equals != std::string::npos) {
      typed.values[name] = arg.substr(equals + 1);
    } else {
      Require(i + 1 < args.size());  // an accepted line gives every option its value
      typed.values[name] = args[++i];
    }
  }
  return typed;
}

std::uint64_t Unsigned(std::string_view text) {
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  Require(error == std::errc{} && end == text.data() + text.size());
  return value;
}

std::uint64_t FrameCount(std::string text) {
  std::uint64_t scale = 1;
  switch (text.back()) {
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
  if (scale != 1) text.pop_back();
  return Unsigned(text) * scale;
}

double Decimal(std::string text) {
  if (const std::size_t comma = text.find(','); comma != std::string::npos) text[comma] = '.';
  return static_cast<double>(std::strtold(text.c_str(), nullptr));
}

// The CSV's rows as maps from column to cell.
std::vector<std::map<std::string, std::string>> Rows(const std::string& csv) {
  std::istringstream lines(csv);
  std::string header, line;
  std::getline(lines, header);
  std::vector<std::string> names;
  std::istringstream headerCells(header);
  for (std::string name; std::getline(headerCells, name, ',');)
    names.push_back(name);
  std::vector<std::map<std::string, std::string>> rows;
  while (std::getline(lines, line)) {
    rows.emplace_back();
    std::size_t begin = 0;
    for (const std::string& name : names) {
      const std::size_t end = std::min(line.find(',', begin), line.size());
      rows.back()[name] = line.substr(begin, end - begin);
      begin = end + 1;
    }
  }
  return rows;
}

double Cell(const std::map<std::string, std::string>& row, const std::string& column) {
  const std::string& text = row.at(column);
  Require(!text.empty());
  return std::strtod(text.c_str(), nullptr);
}

void CheckAccepted(const TRunnerOptions& options, const TTyped& typed) {
  TRunHeading heading{
      options.Params,    options.Seed.value_or(0), options.Frames, options.Threads.value_or(1), 1,
      options.Stratified};
  std::string csv;
  for (const TOutputFormat format :
       {TOutputFormat::Table, TOutputFormat::Json, TOutputFormat::Csv}) {
    std::ostringstream out;
    TReportWriter writer(format, heading, out);
    writer.Begin();
    for (std::size_t i = 0; i < options.BitErrorProbs.size(); ++i) {
      TReportRow row;
      row.BitErrorProb = options.BitErrorProbs[i];
      if (!options.EbN0Dbs.empty()) row.EbN0Db = options.EbN0Dbs[i];
      row.Counts.Frames = options.Frames;
      writer.Row(row);
    }
    writer.End();
    csv = out.str();
  }

  const auto rows = Rows(csv);
  Require(!rows.empty() && rows.size() == options.BitErrorProbs.size());
  const auto& v = typed.values;
  const auto given = [&](const char* name) { return v.count(name) > 0; };
  const int mode = static_cast<int>(Unsigned(v.at("--mode")));
  // n and t as a profile or --k give them.
  const km::codes::TProfile* profile =
      given("--profile") ? km::codes::FindProfile(v.at("--profile")) : nullptr;
  Require(!given("--profile") || profile);
  const std::uint64_t n =
      profile ? static_cast<std::uint64_t>(profile->Code.N) : Unsigned(v.at("--n"));
  const std::uint64_t t = profile        ? static_cast<std::uint64_t>(profile->Code.CheckLen() / 2)
                          : given("--k") ? (n - Unsigned(v.at("--k"))) / 2
                                         : Unsigned(v.at("--t"));
  const std::string interleave = given("--interleave")
                                     ? std::to_string(Unsigned(v.at("--interleave")))
                                 : profile ? std::to_string(profile->Code.Interleave)
                                           : "1";
  for (const auto& row : rows) {
    Require(row.at("n") == std::to_string(n));
    Require(row.at("t") == std::to_string(t));
    Require(row.at("mode") == std::to_string(mode));
    Require(row.at("w") == (given("--w") ? std::to_string(Unsigned(v.at("--w"))) : "0"));
    Require(row.at("frames") == std::to_string(FrameCount(v.at("--frames"))));
    if (given("--seed")) Require(row.at("seed") == std::to_string(Unsigned(v.at("--seed"))));
    if (given("--threads"))
      Require(row.at("threads") == std::to_string(Unsigned(v.at("--threads"))));
    Require(row.at("stratified") == (typed.stratified ? "true" : "false"));
    if (mode == 5)
      Require(row.at("f") == (given("--f") ? std::to_string(Unsigned(v.at("--f"))) : "0"));
    else
      Require(row.at("f").empty());
    if (mode == 6)
      Require(Cell(row, "pe") == static_cast<double>(km::ReadProbability(v.at("--pe"))));
    else
      Require(row.at("pe").empty());
    if (given("--p"))
      Require(Cell(row, "p") == static_cast<double>(km::ReadProbability(v.at("--p"))));
    if (given("--ebn0")) Require(Cell(row, "ebn0") == Decimal(v.at("--ebn0")));
    if (!given("--ebn0") && !given("--sweep-ebn0")) Require(row.at("ebn0").empty());
    const char* const burst[][2] = {
        {"--ge-b", "ge_b"}, {"--ge-g", "ge_g"}, {"--ge-eg", "ge_eg"}, {"--ge-eb", "ge_eb"}};
    for (const auto& [option, column] : burst) {
      if (mode == 7)
        Require(Cell(row, column) == static_cast<double>(km::ReadProbability(v.at(option))));
      else
        Require(row.at(column).empty());
    }
    if (mode == 7) {
      Require(row.at("interleave") == interleave);
    } else {
      Require(row.at("interleave").empty());
    }
  }
  // A list of values of p gives one row each, in its order.
  if (given("--sweep")) {
    const std::string& list = v.at("--sweep");
    const char separator = list.find(';') != std::string::npos ? ';' : ',';
    std::size_t begin = 0;
    for (const auto& row : rows) {
      const std::size_t end = std::min(list.find(separator, begin), list.size());
      Require(Cell(row, "p") ==
              static_cast<double>(km::ReadProbability(list.substr(begin, end - begin))));
      begin = end + 1;
    }
    Require(begin == list.size() + 1);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args = km::fuzz::ArgumentsOf(data, size);
  if (size == 0) args.clear();
  const TRunnerCommand command = ParseRunnerCommand(args);
  switch (command.Action) {
    case TRunnerAction::Error:
      Require(command.Error.starts_with("kestrum-mirolex-trials: "));
      Require(command.Error.find_first_of("\n\r") == std::string::npos);
      break;
    case TRunnerAction::Run:
      // A resumed run given too little to run on its own takes the rest from its checkpoint,
      // which the program reads before it parses the line again.
      if (command.Options.ParametersFromCheckpoint) {
        Require(command.Options.ResumePath.has_value());
        break;
      }
      CheckAccepted(command.Options, Typed(args));
      break;
    case TRunnerAction::Help:
    case TRunnerAction::Version:
      break;
  }
  return 0;
}
