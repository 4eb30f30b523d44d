// The program's options: which action a command line asks for, where the pictures go, which
// argument an error names, and what the terminal gets for each action.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "CommandLine.h"

namespace {

using km::app::TCommandAction;

TEST(ParseCommandLine, ActionDirectoryAndNamedArgument) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    TCommandAction action;
    const char* directory;  // Run only
    const char* named;      // Error only: the argument the line names, in «»
  };
  const Case cases[] = {
      {"nothing starts the windows", {}, TCommandAction::Run, "", ""},
      {"help", {"--help"}, TCommandAction::Help, "", ""},
      {"version", {"--version"}, TCommandAction::Version, "", ""},
      {"the first answer wins", {"--version", "--help"}, TCommandAction::Version, "", ""},
      {"help beats screenshots", {"--screenshots", "d", "--help"}, TCommandAction::Help, "", ""},
      {"screenshots, separate value",
       {"--screenshots", "/tmp/p q"},
       TCommandAction::Run,
       "/tmp/p q",
       ""},
      {"screenshots, joined value", {"--screenshots=out"}, TCommandAction::Run, "out", ""},
      {"Qt's option and its value", {"-platform", "offscreen"}, TCommandAction::Run, "", ""},
      {"Qt's options around ours",
       {"-platform", "offscreen", "--screenshots", "docs", "-reverse"},
       TCommandAction::Run,
       "docs",
       ""},
      {"Qt's option before ours", {"-reverse", "--version"}, TCommandAction::Version, "", ""},
      {"unknown option", {"--bogus"}, TCommandAction::Error, "", "--bogus"},
      {"Qt's option spelt with two dashes",
       {"--platform", "xcb"},
       TCommandAction::Error,
       "",
       "--platform"},
      {"an error beats help", {"--help", "--bogus"}, TCommandAction::Error, "", "--bogus"},
      {"the first error is named", {"--x", "--y"}, TCommandAction::Error, "", "--x"},
      {"a value on help", {"--help=1"}, TCommandAction::Error, "", "--help=1"},
      {"a lone double dash", {"--"}, TCommandAction::Error, "", "--"},
      {"a stray word", {"docs"}, TCommandAction::Error, "", "docs"},
      {"a stray word after ours", {"--version", "docs"}, TCommandAction::Error, "", "docs"},
      {"screenshots, no value", {"--screenshots"}, TCommandAction::Error, "", "--screenshots"},
      {"screenshots, empty value",
       {"--screenshots", ""},
       TCommandAction::Error,
       "",
       "--screenshots"},
      {"screenshots, empty joined value",
       {"--screenshots="},
       TCommandAction::Error,
       "",
       "--screenshots"},
      {"screenshots, an option for value",
       {"--screenshots", "--help"},
       TCommandAction::Error,
       "",
       "--screenshots"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const km::app::TCommandLine command = km::app::ParseCommandLine(c.args);
    EXPECT_EQ(command.action, c.action);
    if (c.action == TCommandAction::Run) {
      EXPECT_EQ(command.screenshotDir, c.directory);
    }
    if (c.action == TCommandAction::Error) {
      EXPECT_NE(command.error.find(std::string("«") + c.named + "»"), std::string::npos)
          << command.error;
      EXPECT_EQ(command.error.find('\n'), std::string::npos) << command.error;
    } else {
      EXPECT_EQ(command.error, "");
    }
  }
}

// The windows' language: Russian unless --lang says otherwise; a missing or unknown language is
// an error naming the option or the word.
TEST(ParseCommandLine, Language) {
  struct Case {
    std::vector<std::string> args;
    const char* language;  // empty: an error
    const char* named;     // Error only: the argument the line names, in «»
  };
  const Case cases[] = {
      {{}, "ru", ""},
      {{"--lang", "en"}, "en", ""},
      {{"--lang=en"}, "en", ""},
      {{"--lang", "ru"}, "ru", ""},
      {{"--lang", "en", "--lang", "ru"}, "ru", ""},
      {{"-platform", "offscreen", "--lang", "en", "--screenshots", "d"}, "en", ""},
      {{"--lang"}, "", "--lang"},
      {{"--lang="}, "", "--lang"},
      {{"--lang", "--help"}, "", "--lang"},
      {{"--lang", "de"}, "", "de"},
      {{"--lang=EN"}, "", "EN"},
  };
  for (const Case& c : cases) {
    const km::app::TCommandLine command = km::app::ParseCommandLine(c.args);
    SCOPED_TRACE(command.error);
    if (*c.language) {
      EXPECT_NE(command.action, TCommandAction::Error);
      EXPECT_EQ(command.language, c.language);
    } else {
      EXPECT_EQ(command.action, TCommandAction::Error);
      EXPECT_NE(command.error.find(std::string("«") + c.named + "»"), std::string::npos);
    }
  }
}

TEST(ParseCommandLine, UnknownOptionListsTheAllowedOnes) {
  const std::string error = km::app::ParseCommandLine({"--bogus"}).error;
  for (const char* option : {"--help", "--version", "--screenshots", "--lang"})
    EXPECT_NE(error.find(option), std::string::npos) << option << " in " << error;
}

TEST(AnswerOnTerminal, StatusAndTheStreamEachActionWritesTo) {
  struct Case {
    std::vector<std::string> args;
    std::optional<int> status;
    std::vector<std::string> out;  // pieces the standard output holds; empty: nothing at all
    bool err;                      // a line on the error stream
  };
  const Case cases[] = {
      {{"--help"}, 0, {"--help", "--version", "--screenshots КАТАЛОГ", "--lang ЯЗЫК"}, false},
      {{"--lang", "en", "--help"},
       0,
       {"Usage:", "--help", "--version", "--screenshots FOLDER", "--lang LANGUAGE"},
       false},
      {{"--lang", "de"}, 2, {}, true},
      {{"--version"}, 0, {"kestrum-mirolex "}, false},
      {{"--bogus"}, 2, {}, true},
      {{"--screenshots"}, 2, {}, true},
      {{}, std::nullopt, {}, false},
      {{"--screenshots", "docs"}, std::nullopt, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.empty() ? "" : c.args.front());
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(km::app::AnswerOnTerminal(km::app::ParseCommandLine(c.args), out, err), c.status);
    for (const std::string& piece : c.out)
      EXPECT_NE(out.str().find(piece), std::string::npos) << piece << " in " << out.str();
    if (c.out.empty()) {
      EXPECT_EQ(out.str(), "");
    }
    EXPECT_EQ(err.str().empty(), !c.err) << err.str();
    if (c.err) {
      EXPECT_EQ(err.str().find('\n'), err.str().size() - 1) << "one line: " << err.str();
    }
  }
}

// The pictures' folder is made with its parents; one that cannot be made or written gives one
// line with the folder and the system's reason, before any window opens.
TEST(PrepareScreenshotFolder, MakesTheFolderOrSaysWhyNot) {
  const std::filesystem::path base =
      std::filesystem::temp_directory_path() / ("km-screenshots-" + std::to_string(getpid()));
  const std::string nested = (base / "a" / "b").string();
  EXPECT_EQ(km::app::PrepareScreenshotFolder(nested), std::nullopt);
  EXPECT_TRUE(std::filesystem::is_directory(nested));
  EXPECT_EQ(km::app::PrepareScreenshotFolder(nested), std::nullopt);  // already there

  const std::string underAFile = "/dev/null/pictures";
  const std::optional<std::string> line = km::app::PrepareScreenshotFolder(underAFile);
  ASSERT_TRUE(line.has_value());
  EXPECT_EQ(line->rfind("kestrum-mirolex: ", 0), 0u) << *line;
  EXPECT_NE(line->find("«/dev/null/pictures»: Not a directory"), std::string::npos) << *line;
  EXPECT_EQ(line->find('\n'), std::string::npos);

  // A file where the folder should be.
  const std::string file = (base / "file").string();
  std::ofstream(file) << "x";
  EXPECT_NE(km::app::PrepareScreenshotFolder(file), std::nullopt);
  std::filesystem::remove_all(base);
}

}  // namespace
