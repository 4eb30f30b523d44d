// TInspectionWindow: the common frame of the five inspection windows: a fixed-size window of
// inspection blocks one under another, a status bar with one panel per block, and the window's
// own polynomial evaluator. The main window fills the blocks through each window's UpdateInfo.
// A window may also hold the blocks of a decoding with erasures, in columns to the right of the
// others: hidden, with the window at its own size, until a decoding with erasures fills them.
#pragma once

#include <QWidget>

#include <initializer_list>
#include <memory>
#include <vector>

#include "EngineTypes.h"
#include "InspectionBlock.h"

class QBoxLayout;
class QLabel;
class TGENPOL;
class TStatusBar;

class TInspectionWindow : public QWidget {
 public:
  ~TInspectionWindow() override;

  // Empties every block and every status panel, hides the erasures' columns and gives the window
  // back its own size.
  void FlushInfo();

  // The handlers of the blocks' grids (StringGrid1 to StringGrid3) and X fields (Edit1 in the
  // first block, Edit3 in the second).
  bool StringGrid1SelectCell(int ACol, int ARow) { return block(0).SelectCell(ACol, ARow); }
  bool StringGrid2SelectCell(int ACol, int ARow) { return block(1).SelectCell(ACol, ARow); }
  bool StringGrid3SelectCell(int ACol, int ARow) { return block(2).SelectCell(ACol, ARow); }
  void Edit1Change() { block(0).EditChange(); }
  void Edit3Change() { block(1).EditChange(); }

  bool ShowsErasureColumns() const;

  // The line above the blocks that names the basis and field of their values; FlushInfo keeps it.
  void SetBasisNote(const QString& text);
  QString BasisNote() const;

 protected:
  using TColumn = std::initializer_list<TBlockPlan>;

  // erasureColumns: the blocks of a decoding with erasures, column by column, numbered after the
  // others; each names its selection in the last status panel.
  TInspectionWindow(const QString& caption, int clientWidth, int clientHeight,
                    std::initializer_list<TBlockPlan> blocks, QWidget* parent,
                    std::initializer_list<TColumn> erasureColumns = {});

  TInspectionBlock& block(int k) const { return *blocks_.at(k); }
  // Shows the erasures' columns and widens the window for them (taller too, if they need it).
  void ShowErasureColumns();

 private:
  TInspectionBlock* addBlock(const TBlockPlan& plan, int panel, QBoxLayout* column);

  std::unique_ptr<TGENPOL> evaluator_;
  std::vector<TInspectionBlock*> blocks_;
  TStatusBar* statusBar_ = nullptr;
  QLabel* basisNote_ = nullptr;
  QWidget* erasureColumns_ = nullptr;
  QSize ownSize_;
  QSize widenedSize_;
};

// A frame of n bytes as the polynomial it stands for: entry i is frame byte n-1-i.
std::array<std::uint8_t, 256> FramePolynomial(int n, const TFrameBytes& frame);
