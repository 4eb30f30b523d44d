// The tool windows' pictures: each example is played through the controls, as a user would, and
// the runs are waited for with the event loop turning.
#include "ToolScreenshots.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QThread>

#include <functional>

#include "GFCmain.h"
#include "GFPmain.h"
#include "GFcurves.h"
#include "GFstats.h"
#include "Program.h"

namespace km::ui {
namespace {

template <class T>
T* Control(const QWidget* window, const char* name) {
  return window->findChild<T*>(QLatin1String(name));
}

// Turns the event loop until `done` holds, for half a minute at most.
bool TurnUntil(const std::function<bool()>& done) {
  const QDeadlineTimer deadline(30000);
  while (!done() && !deadline.hasExpired()) {
    QApplication::processEvents();
    QThread::msleep(5);
  }
  return done();
}

// Clicks Start and turns the event loop until the run has ended and the inputs are unlocked.
bool RunToTheEnd(QWidget* window) {
  auto* start = Control<QPushButton>(window, "Button1");
  start->click();
  return TurnUntil([start] { return start->isEnabled(); });
}

bool Save(QWidget* window, const QDir& directory, const char* file) {
  window->show();
  QApplication::processEvents();
  const bool saved = window->grab().save(directory.filePath(QLatin1String(file)));
  window->hide();
  return saved;
}

}  // namespace

bool SaveToolScreenshots(const TProgramWindows& windows, const QString& directory) {
  const QDir dir(directory);
  Control<QLineEdit>(windows.Form2.get(), "Edit1")->setText(QStringLiteral("(3*12+33^13)/56"));
  bool saved = Save(windows.Form2.get(), dir, "calculator.png");

  TForm8* probability = windows.Form8.get();
  Control<QLineEdit>(probability, "Edit0")->setText(QStringLiteral("0,1"));
  Control<QSlider>(probability, "TrackBar1")->setValue(7);
  Control<QSlider>(probability, "TrackBar2")->setValue(1);
  saved &= RunToTheEnd(probability) && Save(probability, dir, "probability-calculator.png");

  TForm9* statistics = windows.Form9.get();
  Control<QSlider>(statistics, "TrackBar1")->setValue(15);
  Control<QSlider>(statistics, "TrackBar2")->setValue(2);
  Control<QRadioButton>(statistics, "RadioButton4")->click();
  Control<QLineEdit>(statistics, "Edit1")->setText(QStringLiteral("0,01"));
  // The model's expectations may come after the last frame.
  const auto* lastExpectation = Control<QLineEdit>(statistics, "Expected10");
  saved &= RunToTheEnd(statistics) &&
           TurnUntil([lastExpectation] { return !lastExpectation->text().isEmpty(); }) &&
           Save(statistics, dir, "statistics.png");

  TForm10* curves = windows.Form10.get();
  Control<QSlider>(curves, "TrackBar1")->setValue(31);
  Control<QSlider>(curves, "TrackBar2")->setValue(4);
  curves->show();
  saved &= RunToTheEnd(curves) && TurnUntil([curves] { return !curves->IsComputing(); });
  saved &= Save(curves, dir, "curves.png");
  Control<QTabWidget>(curves, "PageControl1")->setCurrentIndex(1);
  saved &= Save(curves, dir, "curves-decoder-error.png");
  return saved;
}

}  // namespace km::ui
