// The clickable picture.
#include "ClickImage.h"

#include <QMouseEvent>
#include <QPixmap>

TClickImage::TClickImage(const QString& name, const QString& resource, QSize size, QWidget* parent)
    : QLabel(parent) {
  setObjectName(name);
  setFixedSize(size);
  setPixmap(QPixmap(resource));
  setAlignment(Qt::AlignCenter);
  setAttribute(Qt::WA_TranslucentBackground);
}

void TClickImage::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit clicked();
  QLabel::mousePressEvent(event);
}
