// The documentation pictures. The controls are found by their design names, as a user would
// find them by sight, and driven through their ordinary signals.
#include "Screenshots.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMouseEvent>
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
#include "RSEngine.h"
#include "RandomSource.h"
#include "SoftCandidatesDialog.h"
#include "StringGrid.h"
#include "ToolScreenshots.h"
#include "TraceWindow.h"

namespace km::ui {
namespace {

template <class T>
T* Control(const QWidget* window, const char* name) {
  return window->findChild<T*>(QLatin1String(name));
}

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

// A Ctrl+click on frame byte i, which marks it as erased.
void CtrlClick(TStringGrid* grid, int i) {
  const QPoint at =
      grid->visualRect(grid->model()->index(i / grid->columnCount(), i % grid->columnCount()))
          .center();
  for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QMouseEvent event(type, at, grid->viewport()->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                      Qt::ControlModifier);
    QApplication::sendEvent(grid->viewport(), &event);
  }
}

// "Kestrum Mirolex" with t = 4 and b = 1 (23 bytes): bytes 2, 6 and 11 lost (00) and erased,
// byte 13 erased though intact, bytes 0 and 20 in error: 2 x 2 + 4 = 8 = 2t, corrected.
void PlayErasureExample(const TProgramWindows& windows) {
  const TForm1* main = windows.Form1.get();
  Control<QLineEdit>(main, "Edit1")->setText(QStringLiteral("Kestrum Mirolex"));
  Control<QSlider>(main, "TrackBar1")->setValue(4);
  Control<QSlider>(main, "TrackBar0")->setValue(1);
  Control<QPushButton>(main, "Button1")->click();
  auto* frame = Control<TStringGrid>(main, "StringGrid1");
  for (int i : {2, 6, 11, 13})
    CtrlClick(frame, i);
  // No cell stays highlighted over its mark.
  frame->selectionModel()->clear();
  const std::pair<int, const char*> edits[] = {
      {0, "4A"}, {2, "00"}, {6, "00"}, {11, "00"}, {20, "FF"}};
  for (const auto& [i, text] : edits)
    frame->takeEditText(frame->model()->index(0, i), QLatin1String(text));
  Control<QPushButton>(main, "Button3")->click();
  // Both locators vanish at X = alpha^-j of an erased position j; byte 2 stands for x^20.
  const QString atErasure = QString::number(TGALOIS().Exp(255 - 20));
  Control<QLineEdit>(windows.Form5.get(), "Edit5")->setText(atErasure);
  Control<QLineEdit>(windows.Form5.get(), "Edit9")->setText(atErasure);
}

// A CCSDS RS(255,223) frame in the dual basis with 16 bytes damaged, all of them corrected.
void PlayCcsdsExample(const TProgramWindows& windows) {
  const TForm1* main = windows.Form1.get();
  auto* codes = Control<QComboBox>(main, "ComboBox1");
  codes->setCurrentIndex(codes->findText(QStringLiteral("CCSDS RS(255,223) E=16")));
  Control<QLineEdit>(main, "Edit1")->setText(QStringLiteral("Kestrum Mirolex: CCSDS telemetry"));
  Control<QPushButton>(main, "Button1")->click();
  auto* frame = Control<TStringGrid>(main, "StringGrid1");
  for (int k = 0; k < 16; ++k) {
    const int i = 5 + 15 * k;
    frame->takeEditText(frame->model()->index(i / frame->columnCount(), i % frame->columnCount()),
                        QStringLiteral("A5"));
  }
  frame->selectionModel()->clear();
  Control<QPushButton>(main, "Button3")->click();
}

// "Kestrum Mirolex: soft decisions" with t = 8 sent over the noisy channel at 4 dB, the noise
// drawn from a fixed seed, and decoded by GMD-Chase with eta = 2; the candidates window opened.
void PlaySoftExample(const TProgramWindows& windows) {
  const TForm1* main = windows.Form1.get();
  // The custom code again, in the polynomial basis and not interleaved, after the CCSDS profile.
  windows.Form1->chooseCode({.N = 47, .K = 31});
  Control<QLineEdit>(main, "Edit1")->setText(QStringLiteral("Kestrum Mirolex: soft decisions"));
  Control<QSlider>(main, "TrackBar1")->setValue(8);
  Control<QSlider>(main, "TrackBar0")->setValue(1);
  Control<QPushButton>(main, "Button1")->click();
  Control<QDoubleSpinBox>(main, "SpinEbN0")->setValue(4);
  Reseed(20261218);
  Control<QPushButton>(main, "ButtonSoft")->click();
  Control<QComboBox>(main, "ComboBox4")->setCurrentIndex(4);
  Control<QLineEdit>(main, "Edit4")->setText(QStringLiteral("2"));
  Control<QPushButton>(main, "Button3")->click();
  Control<QPushButton>(main, "ButtonCandidates")->click();
}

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
  bool saved = Save(windows.Form1.get(), dir, "main-window.png");
  saved &= Save(windows.Form3.get(), dir, "generator-polynomial.png");
  saved &= Save(windows.Form4.get(), dir, "error-syndrome.png");
  saved &= Save(windows.Form5.get(), dir, "error-locators.png");
  saved &= Save(windows.Form6.get(), dir, "error-values.png");
  saved &= Save(windows.Form7.get(), dir, "error-polynomial.png");
  saved &= Save(windows.AboutBox.get(), dir, "about-box.png");
  PlayErasureExample(windows);
  saved &= Save(windows.Form1.get(), dir, "main-window-erasures.png");
  saved &= Save(windows.Form4.get(), dir, "error-syndrome-erasures.png");
  saved &= Save(windows.Form5.get(), dir, "error-locators-erasures.png");
  saved &= Save(windows.Form6.get(), dir, "error-values-erasures.png");
  // The same decoding step by step, on its Berlekamp-Massey page.
  Control<QPushButton>(windows.Form1.get(), "ButtonTrace")->click();
  if (TTraceWindow* trace = windows.Form1->traceWindow()) {
    saved &= Save(trace, dir, "trace-window.png");
    trace->close();
  }
  PlayCcsdsExample(windows);
  saved &= Save(windows.Form1.get(), dir, "main-window-ccsds.png");
  PlaySoftExample(windows);
  saved &= Save(windows.Form1.get(), dir, "main-window-soft.png");
  if (TSoftCandidatesDialog* candidates = windows.Form1->candidatesWindow())
    saved &= Save(candidates, dir, "soft-candidates.png");
  saved &= SaveToolScreenshots(windows, directory);
  return saved;
}

}  // namespace km::ui
