// The inspection window's construction (the design's FormCreate) and FlushInfo.
#include "InspectionWindow.h"

#include <QVBoxLayout>

#include "RSEngine.h"
#include "StatusBar.h"
#include "Widgets.h"

// A plan's position k picks its handlers, its number and its status panel. Both handler tables
// hold three entries, so a window takes three plans at most, and a third plan must not offer the
// evaluation, whose handler is null.
TInspectionWindow::TInspectionWindow(const QString& caption, int clientWidth, int clientHeight,
                                     std::initializer_list<TBlockPlan> blocks, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      evaluator_(std::make_unique<TGENPOL>()) {
  setWindowTitle(caption);
  setFixedSize(clientWidth, clientHeight);
  QVBoxLayout* column = km::ui::MakeWindowColumn(this, 3);
  using SelectCell = bool (TInspectionWindow::*)(int, int);
  using EditChange = void (TInspectionWindow::*)();
  static constexpr SelectCell kSelectCell[] = {&TInspectionWindow::StringGrid1SelectCell,
                                               &TInspectionWindow::StringGrid2SelectCell,
                                               &TInspectionWindow::StringGrid3SelectCell};
  // Only the first two blocks of a window ever evaluate a polynomial.
  static constexpr EditChange kEditChange[] = {&TInspectionWindow::Edit1Change,
                                               &TInspectionWindow::Edit3Change, nullptr};
  int k = 0;
  for (const TBlockPlan& plan : blocks) {
    // The handlers outlive the loop while k moves on, so they capture copies of the values of this
    // pass.
    const int panel = k;
    const SelectCell select = kSelectCell[k];
    const EditChange edit = kEditChange[k];
    TInspectionBlock::THandlers handlers{
        [this, select](int ACol, int ARow) { return (this->*select)(ACol, ARow); },
        [this, edit] { (this->*edit)(); }};
    // The text callback reads statusBar_ when it runs, and the bar is created after the loop; a
    // block must not report text while it is being constructed.
    auto* block = new TInspectionBlock(
        plan, k++, *evaluator_,
        [this, panel](const QString& text) { statusBar_->setPanelText(panel, text); },
        std::move(handlers), this);
    column->addWidget(block, 0, Qt::AlignHCenter);
    blocks_.push_back(block);
  }
  column->addStretch(1);
  if (blocks_.size() > 2) {
    statusBar_ = new TStatusBar({100, 100, 100}, this);
  } else {
    statusBar_ = new TStatusBar({100, 100}, this);
  }
  column->addWidget(statusBar_);
  // Comes last because it clears the blocks and the status bar, so both must exist.
  FlushInfo();
}

TInspectionWindow::~TInspectionWindow() = default;

void TInspectionWindow::FlushInfo() {
  for (TInspectionBlock* block : blocks_)
    block->flush();
  statusBar_->clearPanels();
}

// Byte 0 of a frame is the coefficient of the highest power: for n = 3 and bytes a, b, c, poly[0]
// = c and poly[2] = a. Entries from n on stay 0.
std::array<std::uint8_t, 256> FramePolynomial(int n, const TFrameBytes& frame) {
  std::array<std::uint8_t, 256> poly{};
  if (n < 1 || n > 255) return poly;
  for (int i = 0; i < n; ++i)
    poly[i] = frame[n - 1 - i];
  return poly;
}
