// The status bar's panels are sunken labels, each also showing its text as a tooltip.
#include "StatusBar.h"

#include <QFont>
#include <QLabel>

TStatusBar::TStatusBar(std::initializer_list<int> fixedWidths, QWidget* parent)
    : QStatusBar(parent) {
  setObjectName(QStringLiteral("StatusBar1"));
  setSizeGripEnabled(false);
  // The engine's longest messages fill the last panel of the main window at one pixel less than
  // the application font.
  QFont smaller = font();
  smaller.setPixelSize(qMax(smaller.pixelSize() - 1, 1));
  setFont(smaller);
  const auto addPanel = [this](int width) {
    auto* panel = new QLabel(this);
    panel->setObjectName(QStringLiteral("Panel%1").arg(panels_.size()));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setTextFormat(Qt::PlainText);
    if (width > 0) panel->setFixedWidth(width);
    addWidget(panel, width > 0 ? 0 : 1);
    panels_.push_back(panel);
  };
  for (int width : fixedWidths)
    addPanel(width);
  addPanel(0);
}

QString TStatusBar::panelText(int k) const {
  return panels_.at(k)->text();
}

void TStatusBar::setPanelText(int k, const QString& text) {
  panels_.at(k)->setText(text);
  panels_.at(k)->setToolTip(text);
}

void TStatusBar::clearPanels() {
  for (int k = 0; k < panelCount(); ++k)
    setPanelText(k, QString());
}
