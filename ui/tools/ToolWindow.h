// The frame shared by the calculator, the probability calculator and the statistics window: a
// window of fixed client size with the system menu and the minimise button only.
#pragma once

#include <QWidget>

namespace km::ui {

inline constexpr Qt::WindowFlags kToolWindowFlags =
    Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
    Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;

inline void SetupToolWindow(QWidget* window, const char* name, const QString& caption, int width,
                            int height) {
  window->setObjectName(QLatin1String(name));
  window->setWindowTitle(caption);
  window->setFixedSize(width, height);
}

}  // namespace km::ui
