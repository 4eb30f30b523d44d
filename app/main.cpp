// Program start: the command line first, answered on the terminal without any window, then the
// application, its windows in the program's order, and the event loop with only the main window
// shown.
#include <QApplication>
#include <QFile>
#include <QTimer>
#include <iostream>

#include "CommandLine.h"
#include "MainUnit.h"
#include "Program.h"
#include "Screenshots.h"

int main(int argc, char** argv) {
  // Before QApplication, which needs a display: --help and --version must work without one.
  const km::app::TCommandLine command = km::app::ParseCommandLine({argv + 1, argv + argc});
  if (const auto status = km::app::AnswerOnTerminal(command, std::cout, std::cerr)) return *status;
  if (!command.screenshotDir.empty()) {
    if (const auto problem = km::app::PrepareScreenshotFolder(command.screenshotDir)) {
      std::cerr << *problem << '\n';
      return 1;
    }
  }

  QApplication app(argc, argv);
  km::ui::SetupApplication(
      app, command.language == "en" ? km::ui::TLanguage::English : km::ui::TLanguage::Russian);
  const auto windows = km::ui::CreateProgramWindows();
  windows->Form1->show();

  // The documentation's pictures (scripts/screenshots.sh): taken once the windows are up.
  if (!command.screenshotDir.empty()) {
    const QString pictures = QFile::decodeName(command.screenshotDir.c_str());
    QTimer::singleShot(300, windows->Form1.get(), [&windows, &command, pictures] {
      const bool saved = km::ui::SaveScreenshots(*windows, pictures);
      if (!saved) std::cerr << km::app::ScreenshotsNotSavedLine(command.screenshotDir) << '\n';
      QApplication::exit(saved ? 0 : 1);
    });
  }
  return QApplication::exec();
}
