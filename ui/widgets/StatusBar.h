// TStatusBar: a status bar of text panels of fixed widths followed by one panel taking the rest.
#pragma once

#include <QStatusBar>

#include <initializer_list>
#include <vector>

class QLabel;

class TStatusBar : public QStatusBar {
 public:
  TStatusBar(std::initializer_list<int> fixedWidths, QWidget* parent);

  int panelCount() const { return static_cast<int>(panels_.size()); }
  QString panelText(int k) const;
  void setPanelText(int k, const QString& text);
  void clearPanels();

 private:
  std::vector<QLabel*> panels_;
};
