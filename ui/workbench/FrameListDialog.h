// TFrameListDialog: the frames of a file, each decoded with the current code, one row per frame:
// its number, the decoder's status and message, the errors and erasures corrected and the frame
// itself. The user takes a frame into the main window by a double click or «Взять кадр», or steps
// through them with «Предыдущий» and «Следующий»; the main window loads whichever is picked.
#pragma once

#include <QDialog>

#include <functional>
#include <vector>

#include "CodeParameters.h"
#include "FrameBatch.h"
#include "FrameText.h"

class QPushButton;
class QTableWidget;
class TStatusBar;

class TFrameListDialog : public QDialog {
 public:
  TFrameListDialog(const km::codes::TCodeParameters& code,
                   std::vector<km::codes::TTextFrame> frames, QWidget* parent);
  ~TFrameListDialog() override;

  // Called with the frame's index (0-based, into the frames given) each time one is picked:
  // taken from the list or reached by stepping.
  void setPickHandler(std::function<void(int index)> handler);

  // The row the list stands on, -1 while it is empty.
  int currentIndex() const;
  const std::vector<km::workbench::TFrameOutcome>& outcomes() const { return outcomes_; }

 private:
  void fillTable();
  void pick(int index);
  void step(int delta);
  void updateButtons();

  km::codes::TCodeParameters code_;
  std::vector<km::codes::TTextFrame> frames_;
  std::vector<km::workbench::TFrameOutcome> outcomes_;
  std::function<void(int)> pickHandler_;

  QTableWidget* Table1 = nullptr;
  QPushButton* ButtonPick = nullptr;
  QPushButton* ButtonPrevious = nullptr;
  QPushButton* ButtonNext = nullptr;
  QPushButton* ButtonClose = nullptr;
  TStatusBar* StatusBar1 = nullptr;
};
