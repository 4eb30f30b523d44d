// Program start: the application and its main window.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationDisplayName(QStringLiteral("Kestrum Mirolex"));
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Kestrum Mirolex"));
  window.show();
  return QApplication::exec();
}
