// TClickImage: a picture that reports a click on it.
#pragma once

#include <QLabel>

class TClickImage : public QLabel {
  Q_OBJECT

 public:
  TClickImage(const QString& name, const QString& resource, QSize size, QWidget* parent);

 signals:
  void clicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
};
