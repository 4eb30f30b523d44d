// Message boxes on the user-interface thread, whoever asks for them.
#include "MessageBoxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QThread>

#include <mutex>
#include <string>

#include "FaultNotifier.h"

namespace km::ui {
namespace {

std::mutex handler_mutex;
TBoxHandler installed_handler;

void ShowModalBox(TBoxIcon icon, const QString& caption, const QString& text, QWidget* owner) {
  QMessageBox box(icon == TBoxIcon::Error ? QMessageBox::Critical : QMessageBox::Warning, caption,
                  text, QMessageBox::Ok, owner);
  box.exec();
}

}  // namespace

TBoxHandler SetMessageBoxHandler(TBoxHandler handler) {
  std::lock_guard lock(handler_mutex);
  TBoxHandler previous = std::move(installed_handler);
  installed_handler = std::move(handler);
  return previous;
}

void ShowMessageBox(TBoxIcon icon, const QString& caption, const QString& text, QWidget* owner) {
  TBoxHandler handler;
  {
    std::lock_guard lock(handler_mutex);
    handler = installed_handler;
  }
  auto show = [&] {
    QWidget* over = owner ? owner : QApplication::activeWindow();
    handler ? handler(icon, caption, text, over) : ShowModalBox(icon, caption, text, over);
  };
  if (QThread::currentThread() == qApp->thread()) {
    show();
  } else {
    QMetaObject::invokeMethod(qApp, show, Qt::BlockingQueuedConnection);
  }
}

void InstallFaultBoxes() {
  km::SetFaultHandler([](std::string_view caption, std::string_view text) {
    QString message = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    message.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    ShowMessageBox(TBoxIcon::Error,
                   QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())),
                   message);
  });
}

}  // namespace km::ui
