// What the window tests share: an offscreen application with a Russian locale, the controls found
// by their design names, and the message boxes recorded instead of shown.
#pragma once

#include <QApplication>
#include <QLocale>
#include <QString>
#include <QTest>
#include <QWidget>

#include <vector>

#include "MessageBoxes.h"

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

}  // namespace km::test

// The windows are tested offscreen with a comma as the decimal separator, whatever the machine.
#define KM_WINDOW_TEST_MAIN(TestClass)                               \
  int main(int argc, char** argv) {                                  \
    qputenv("QT_QPA_PLATFORM", "offscreen");                         \
    QApplication app(argc, argv);                                    \
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); \
    km::ui::InstallFaultBoxes();                                     \
    TestClass test;                                                  \
    return QTest::qExec(&test, argc, argv);                          \
  }
