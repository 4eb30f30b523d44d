// The program's own command-line options, read before Qt sees the arguments, and the answers the
// program gives on the terminal without opening a window. No Qt, so a test calls it directly.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace km::app {

enum class TCommandAction { Run, Help, Version, Error };

struct TCommandLine {
  TCommandAction action = TCommandAction::Run;
  std::string screenshotDir;    // Run: where the pictures go; empty for the ordinary start
  std::string language = "ru";  // --lang: the windows' language, ru or en; also the help's
  std::string error;            // Error: one line naming the wrong argument
};

// args: the arguments after the program name. Options with two dashes are the program's; an
// argument with one dash is Qt's, and so is a word right after it (its value: -platform
// offscreen). A wrong argument anywhere makes the whole line an error, so nothing runs;
// otherwise the first of --help and --version decides.
TCommandLine ParseCommandLine(const std::vector<std::string>& args);

// Makes the folder of --screenshots, with its parents, and checks that files can be written in
// it, before any window opens: the line saying why not (the folder and the system's reason), or
// nothing when the pictures may be taken.
std::optional<std::string> PrepareScreenshotFolder(const std::string& directory);

// The line for pictures that could not all be saved in a folder that took the check above.
std::string ScreenshotsNotSavedLine(const std::string& directory);

// Prints the help, the version or the error; returns the exit status (0, or 2 for an error), or
// nothing when the windows are to run.
std::optional<int> AnswerOnTerminal(const TCommandLine& command, std::ostream& out,
                                    std::ostream& err);

}  // namespace km::app
