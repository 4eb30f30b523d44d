// Program start: the application, its windows in the program's order, and the event loop with
// only the main window shown.
#include <QApplication>
#include <QTimer>

#include "MainUnit.h"
#include "Program.h"
#include "Screenshots.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  km::ui::SetupApplication(app);
  const auto windows = km::ui::CreateProgramWindows();
  windows->Form1->show();

  // The documentation's pictures (scripts/screenshots.sh): taken once the windows are up.
  const QString pictures = qEnvironmentVariable("KM_SCREENSHOT_DIR");
  if (!pictures.isEmpty()) {
    QTimer::singleShot(300, windows->Form1.get(), [&windows, pictures] {
      QApplication::exit(km::ui::SaveScreenshots(*windows, pictures) ? 0 : 1);
    });
  }
  return QApplication::exec();
}
