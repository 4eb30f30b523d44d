// TAboutBox: the modal About dialog: the program's logo, its version, the developer and the
// founders of the theory the program rests on.
#pragma once

#include <QDialog>

class TAboutBox : public QDialog {
 public:
  explicit TAboutBox(QWidget* parent = nullptr);

  // "Разработчик: " and the first 15 characters of the credit text.
  static QString AuthorityText(const QString& credit);
};
