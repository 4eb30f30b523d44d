// The documentation pictures. The controls are found by their design names, as a user would
// find them by sight, and driven through their ordinary signals.
#include "Screenshots.h"

#include <QDir>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QSlider>

#include "GFdecerr.h"
#include "GFdecloc.h"
#include "GFdecsyn.h"
#include "GFdecval.h"
#include "GFencext.h"
#include "MLXabout.h"
#include "MainUnit.h"
#include "Program.h"
#include "StringGrid.h"
#include "ToolScreenshots.h"

namespace km::ui {
namespace {

// findChild searches the whole child tree by object name and type and gives null when nothing
// matches, so a control renamed in its window has to be renamed here too.
template <class T>
T* Control(const QWidget* window, const char* name) {
  return window->findChild<T*>(QLatin1String(name));
}

// The order matters: the text and both sliders are set before the frame is encoded, the cell is
// altered before Button3 decodes, and the inspection windows get their arguments when the
// decoder's results are there.
void PlayWorkedExample(const TProgramWindows& windows) {
  const TForm1* main = windows.Form1.get();
  Control<QLineEdit>(main, "Edit1")->setText(QStringLiteral("abc"));
  Control<QSlider>(main, "TrackBar1")->setValue(2);
  Control<QSlider>(main, "TrackBar0")->setValue(0);
  Control<QPushButton>(main, "Button1")->click();
  auto* frame = Control<TStringGrid>(main, "StringGrid1");
  frame->takeEditText(frame->model()->index(0, 1), QStringLiteral("37"));
  Control<QPushButton>(main, "Button3")->click();
  Control<QLineEdit>(windows.Form3.get(), "Edit1")->setText(QStringLiteral("3"));
  Control<QLineEdit>(windows.Form4.get(), "Edit1")->setText(QStringLiteral("1"));
  Control<QLineEdit>(windows.Form5.get(), "Edit1")->setText(QStringLiteral("108"));
  Control<QLineEdit>(windows.Form7.get(), "Edit1")->setText(QStringLiteral("1"));
}

// The window is shown for the grab and hidden again only if it was hidden before, so the set of
// open windows stays the same.
bool Save(QWidget* window, const QDir& directory, const char* file) {
  const bool wasVisible = window->isVisible();
  window->show();
  const bool saved = window->grab().save(directory.filePath(QLatin1String(file)));
  if (!wasVisible) window->hide();
  return saved;
}

}  // namespace

bool SaveScreenshots(const TProgramWindows& windows, const QString& directory) {
  PlayWorkedExample(windows);
  const QDir dir(directory);
  if (!dir.mkpath(QStringLiteral("."))) return false;
  // Save stands to the right of &=, which does not short-circuit, so one failed picture does not
  // keep the later ones from being taken.
  bool saved = Save(windows.Form1.get(), dir, "main-window.png");
  saved &= Save(windows.Form3.get(), dir, "generator-polynomial.png");
  saved &= Save(windows.Form4.get(), dir, "error-syndrome.png");
  saved &= Save(windows.Form5.get(), dir, "error-locators.png");
  saved &= Save(windows.Form6.get(), dir, "error-values.png");
  saved &= Save(windows.Form7.get(), dir, "error-polynomial.png");
  saved &= Save(windows.AboutBox.get(), dir, "about-box.png");
  saved &= SaveToolScreenshots(windows, directory);
  return saved;
}

}  // namespace km::ui
