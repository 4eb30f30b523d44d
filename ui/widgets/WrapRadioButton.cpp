// The wrapping radio button: the style draws the indicator, the caption is laid out in the rest.
#include "WrapRadioButton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace {

// Makes a radio button whose height depends on its width. For a given width, heightForWidth()
// wraps the caption in what textIndent() leaves beside the indicator, and paintEvent() draws it
// with the same indent and wrapping, so the measured and painted lines agree.
constexpr int kHintWidth = 300;

}  // namespace

TWrapRadioButton::TWrapRadioButton(const QString& name, const QString& caption, QWidget* parent)
    : QRadioButton(caption, parent) {
  setObjectName(name);
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

int TWrapRadioButton::textIndent() const {
  QStyleOptionButton option;
  initStyleOption(&option);
  return style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, &option, this) +
         style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, &option, this);
}

int TWrapRadioButton::heightForWidth(int width) const {
  // The 10000 is only room to wrap downwards, and a width below the indent is held at 1 pixel. An
  // empty caption still gets one line.
  const QRect text = fontMetrics().boundingRect(QRect(0, 0, qMax(width - textIndent(), 1), 10000),
                                                Qt::TextWordWrap, this->text());
  return qMax(text.height(), fontMetrics().height()) + 2;
}

QSize TWrapRadioButton::sizeHint() const {
  return {kHintWidth, heightForWidth(kHintWidth)};
}

QSize TWrapRadioButton::minimumSizeHint() const {
  return {textIndent() + fontMetrics().averageCharWidth() * 10, fontMetrics().height() + 2};
}

void TWrapRadioButton::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  QStyleOptionButton indicator = option;
  // Styles centre the indicator vertically, so it is placed in a copy one line high; in the full
  // rect it would slide to the middle of a wrapped caption.
  indicator.rect.setHeight(fontMetrics().height() + 2);
  indicator.rect = style()->subElementRect(QStyle::SE_RadioButtonIndicator, &indicator, this);
  painter.drawPrimitive(QStyle::PE_IndicatorRadioButton, indicator);
  const QRect text = rect().adjusted(textIndent(), 1, 0, 0);
  painter.drawItemText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, palette(),
                       isEnabled(), this->text(), QPalette::WindowText);
  if (hasFocus()) {
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = fontMetrics().boundingRect(text, Qt::TextWordWrap, this->text());
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
  }
}
