// TWrapRadioButton: a radio button whose caption wraps onto further lines within its width, the
// indicator beside the first line.
#pragma once

#include <QRadioButton>

class TWrapRadioButton : public QRadioButton {
 public:
  TWrapRadioButton(const QString& name, const QString& caption, QWidget* parent);

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }

 private:
  int textIndent() const;
};
