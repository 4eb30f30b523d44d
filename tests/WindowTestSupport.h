// What the window tests share: an offscreen application with a Russian locale, the controls found
// by their design names, and the message boxes recorded instead of shown.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QStatusBar>
#include <QString>
#include <QTest>
#include <QWidget>

#include <vector>

#include "MessageBoxes.h"
#include "Program.h"

namespace km::test {

template <class T>
T* Control(const QWidget* window, const char* name) {
  T* control = window->findChild<T*>(QLatin1String(name));
  if (control == nullptr) qFatal("no control %s", name);
  return control;
}

struct TRecordedBox {
  km::ui::TBoxIcon icon;
  QString caption;
  QString text;
};

// Records every box shown while it lives; the boxes never block.
class TBoxRecorder {
 public:
  TBoxRecorder() {
    previous_ = km::ui::SetMessageBoxHandler(
        [this](km::ui::TBoxIcon icon, const QString& caption, const QString& text) {
          boxes.push_back({icon, caption, text});
        });
  }
  ~TBoxRecorder() { km::ui::SetMessageBoxHandler(std::move(previous_)); }
  TBoxRecorder(const TBoxRecorder&) = delete;
  TBoxRecorder& operator=(const TBoxRecorder&) = delete;

  std::vector<TRecordedBox> boxes;

 private:
  km::ui::TBoxHandler previous_;
};

// Every caption of the shown window is drawn whole: labels, buttons and group titles get the room
// their text needs with the program's font, every field shows its whole text, and the status
// bar has its height.
inline void VerifyTextsFit(const QWidget* window) {
  for (const QLabel* label : window->findChildren<QLabel*>()) {
    if (label->text().isEmpty() || !label->isVisible()) continue;
    const bool fits = label->wordWrap() ? label->height() >= label->heightForWidth(label->width())
                                        : label->width() >= label->sizeHint().width() &&
                                              label->height() >= label->sizeHint().height();
    QVERIFY2(fits, qPrintable(label->objectName() + QLatin1Char(' ') + label->text()));
  }
  for (const QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
    const bool fits = button->hasHeightForWidth()
                          ? button->height() >= button->heightForWidth(button->width())
                          : button->width() >= button->sizeHint().width();
    QVERIFY2(fits, qPrintable(button->objectName()));
  }
  for (const QLineEdit* edit : window->findChildren<QLineEdit*>())
    QVERIFY2(edit->width() >= edit->fontMetrics().horizontalAdvance(edit->text()) + 8,
             qPrintable(edit->objectName() + QLatin1Char(' ') + edit->text()));
  for (const QGroupBox* box : window->findChildren<QGroupBox*>())
    QVERIFY2(box->width() >= box->fontMetrics().horizontalAdvance(box->title()) + 8,
             qPrintable(box->objectName()));
  for (const QStatusBar* bar : window->findChildren<QStatusBar*>())
    QVERIFY2(bar->height() >= bar->sizeHint().height(), qPrintable(bar->objectName()));
}

}  // namespace km::test

// The windows are tested offscreen, with the program's font and fault boxes and a comma as the
// decimal separator, whatever the machine.
#define KM_WINDOW_TEST_MAIN(TestClass)                               \
  int main(int argc, char** argv) {                                  \
    qputenv("QT_QPA_PLATFORM", "offscreen");                         \
    QApplication app(argc, argv);                                    \
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); \
    km::ui::SetupApplication(app);                                   \
    TestClass test;                                                  \
    return QTest::qExec(&test, argc, argv);                          \
  }
