// Reading the program's options and answering --help, --version and wrong arguments.
#include "CommandLine.h"

#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <ostream>
#include <string_view>
#include <utility>

#include "CommandLineTexts.h"

namespace km::app {
namespace {

constexpr std::string_view kScreenshots = "--screenshots";
constexpr std::string_view kScreenshotsIs = "--screenshots=";
constexpr std::string_view kLang = "--lang";
constexpr std::string_view kLangIs = "--lang=";

bool IsQtOption(std::string_view arg) {
  return arg.size() > 1 && arg[0] == '-' && arg[1] != '-';
}

std::string ErrorLine(std::string_view what, std::string_view arg, std::string_view hint) {
  std::string line{texts::kProgramName};
  line.append(": ").append(what).append(" «").append(arg).append("»").append(hint);
  return line;
}

}  // namespace

TCommandLine ParseCommandLine(const std::vector<std::string>& args) {
  TCommandLine command;
  std::optional<TCommandAction> answer;
  std::string error;
  const auto fail = [&error](std::string line) {
    if (error.empty()) error = std::move(line);
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (arg == "--help" || arg == "--version") {
      if (!answer) answer = arg == "--help" ? TCommandAction::Help : TCommandAction::Version;
    } else if (arg == kScreenshots) {
      // A following option is not taken for the directory: "--screenshots --help" lacks it.
      if (i + 1 < args.size() && !args[i + 1].starts_with('-') && !args[i + 1].empty())
        command.screenshotDir = args[++i];
      else
        fail(ErrorLine(texts::kMissingDirectory, kScreenshots, ""));
    } else if (arg.starts_with(kScreenshotsIs)) {
      if (arg.size() > kScreenshotsIs.size())
        command.screenshotDir = arg.substr(kScreenshotsIs.size());
      else
        fail(ErrorLine(texts::kMissingDirectory, kScreenshots, ""));
    } else if (arg == kLang || arg.starts_with(kLangIs)) {
      std::string_view language;
      if (arg != kLang)
        language = arg.substr(kLangIs.size());
      else if (i + 1 < args.size() && !args[i + 1].starts_with('-'))
        language = args[++i];
      if (language.empty())
        fail(ErrorLine(texts::kMissingLanguage, kLang, ""));
      else if (language != "ru" && language != "en")
        fail(ErrorLine(texts::kUnknownLanguage, language, texts::kAllowedLanguages));
      else
        command.language = language;
    } else if (IsQtOption(arg)) {
      if (i + 1 < args.size() && !args[i + 1].starts_with('-')) ++i;
    } else if (arg.starts_with('-')) {
      fail(ErrorLine(texts::kUnknownOption, arg, texts::kAllowedOptions));
    } else {
      fail(ErrorLine(texts::kStrayArgument, arg, texts::kAllowedOptions));
    }
  }
  if (!error.empty()) {
    command.action = TCommandAction::Error;
    command.error = std::move(error);
  } else if (answer) {
    command.action = *answer;
  }
  return command;
}

std::optional<std::string> PrepareScreenshotFolder(const std::string& directory) {
  std::error_code error;
  std::filesystem::create_directories(directory, error);
  if (!error && !std::filesystem::is_directory(directory, error) && !error)
    error = std::make_error_code(std::errc::not_a_directory);
  // A folder of someone else's, or on a file system mounted read-only.
  if (!error && access(directory.c_str(), W_OK | X_OK) != 0)
    error = std::error_code(errno, std::generic_category());
  if (!error) return std::nullopt;
  return ErrorLine(texts::kScreenshotFolderFailed, directory, ": " + error.message());
}

std::string ScreenshotsNotSavedLine(const std::string& directory) {
  return ErrorLine(texts::kScreenshotsNotSaved, directory, "");
}

std::optional<int> AnswerOnTerminal(const TCommandLine& command, std::ostream& out,
                                    std::ostream& err) {
  switch (command.action) {
    case TCommandAction::Help:
      out << (command.language == "en" ? texts::kHelpEnglish : texts::kHelp);
      return 0;
    case TCommandAction::Version:
      out << texts::kProgramName << ' ' << KM_VERSION << '\n';
      return 0;
    case TCommandAction::Error:
      err << command.error << '\n';
      return 2;
    case TCommandAction::Run:
      break;
  }
  return std::nullopt;
}

}  // namespace km::app
