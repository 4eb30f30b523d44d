// The inspection window's construction (the design's FormCreate), FlushInfo and the columns of a
// decoding with erasures.
#include "InspectionWindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

#include "RSEngine.h"
#include "StatusBar.h"
#include "Widgets.h"

namespace {

// Builds a window of stacked blocks and switches it between two fixed sizes, its own and the one
// widened by the erasures' columns. addBlock appends each block to blocks_, and that position is
// the number by which block(k) and the handlers find it again. A click or a typed X goes from the
// control to a window handler and from there back to the block, whose selection text ends in a
// status panel. The status bar is made after the blocks that report to it, so no selection may be
// reported before the constructor reaches that point.
constexpr int kBlockSpacing = 3;
constexpr int kColumnSpacing = 6;
constexpr int kNoteHeight = 15;

// The height of blocks stacked in a column.
int StackHeight(const std::vector<TInspectionBlock*>& blocks) {
  int height = 0;
  for (const TInspectionBlock* block : blocks)
    height += block->height();
  // Three blocks have two gaps between them. Without the test an empty column would come out as
  // -3.
  return blocks.empty() ? 0 : height + kBlockSpacing * (static_cast<int>(blocks.size()) - 1);
}

QVBoxLayout* AddColumn(QBoxLayout* row) {
  auto* column = new QVBoxLayout;
  column->setSpacing(kBlockSpacing);
  row->addLayout(column);
  return column;
}

}  // namespace

TInspectionWindow::TInspectionWindow(const QString& caption, int clientWidth, int clientHeight,
                                     std::initializer_list<TBlockPlan> blocks, QWidget* parent,
                                     std::initializer_list<TColumn> erasureColumns)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      evaluator_(std::make_unique<TGENPOL>()),
      ownSize_(clientWidth, clientHeight) {
  setWindowTitle(caption);
  setFixedSize(ownSize_);
  QVBoxLayout* window = km::ui::MakeWindowColumn(this, kBlockSpacing);
  basisNote_ = km::ui::MakeLabel(this, QStringLiteral("LabelBasis"), QString());
  basisNote_->setFixedHeight(kNoteHeight);
  window->addWidget(basisNote_);
  auto* row = new QHBoxLayout;
  row->setSpacing(kColumnSpacing);
  window->addLayout(row);
  QVBoxLayout* column = AddColumn(row);
  int panel = 0;
  for (const TBlockPlan& plan : blocks)
    addBlock(plan, panel++, column);
  column->addStretch(1);
  // Measured before the erasure columns are built, because addBlock appends their blocks to
  // blocks_ as well.
  const int ownBlocksHeight = StackHeight(blocks_);
  const int lastPanel = panel;  // the panel that takes the rest of the width

  if (erasureColumns.size() > 0) {
    erasureColumns_ = new QWidget(this);
    auto* columns = new QHBoxLayout(erasureColumns_);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(kColumnSpacing);
    int tallest = 0;
    for (const TColumn& plans : erasureColumns) {
      QVBoxLayout* added = AddColumn(columns);
      std::vector<TInspectionBlock*> stacked;
      for (const TBlockPlan& plan : plans)
        stacked.push_back(addBlock(plan, lastPanel, added));
      added->addStretch(1);
      tallest = std::max(tallest, StackHeight(stacked));
    }
    const int count = static_cast<int>(erasureColumns.size());
    // Two columns take 2 * 517 + 6 = 1040 pixels.
    const int width = count * TInspectionBlock::kWidth + (count - 1) * kColumnSpacing;
    erasureColumns_->setFixedSize(width, tallest);
    row->addWidget(erasureColumns_, 0, Qt::AlignTop);
    erasureColumns_->hide();
    // The height grows by what the tallest column has over the window's own blocks and does not
    // shrink. Own blocks of 185 + 3 + 185 = 373 beside a column of 313 + 3 + 313 = 629 add 256.
    widenedSize_ = {clientWidth + kColumnSpacing + width,
                    std::max(clientHeight, clientHeight - ownBlocksHeight + tallest)};
  }

  if (blocks.size() > 2) {
    statusBar_ = new TStatusBar({100, 100, 100}, this);
  } else {
    statusBar_ = new TStatusBar({100, 100}, this);
  }
  window->addWidget(statusBar_);
  FlushInfo();
}

// Defined here, where TGENPOL is a complete type, as the unique_ptr to it requires.
TInspectionWindow::~TInspectionWindow() = default;

TInspectionBlock* TInspectionWindow::addBlock(const TBlockPlan& plan, int panel,
                                              QBoxLayout* column) {
  // The count before push_back is the index the new block is about to get, so the handlers can
  // look it up by k later.
  const int k = static_cast<int>(blocks_.size());
  // The first blocks' handlers are the window's named ones: the grids of the first three, the X
  // fields of the first two (a third block of a window's own never evaluates).
  using SelectCell = bool (TInspectionWindow::*)(int, int);
  using EditChange = void (TInspectionWindow::*)();
  static constexpr SelectCell kSelectCell[] = {&TInspectionWindow::StringGrid1SelectCell,
                                               &TInspectionWindow::StringGrid2SelectCell,
                                               &TInspectionWindow::StringGrid3SelectCell};
  static constexpr EditChange kEditChange[] = {&TInspectionWindow::Edit1Change,
                                               &TInspectionWindow::Edit3Change};
  TInspectionBlock::THandlers handlers{
      [this, k](int ACol, int ARow) { return block(k).SelectCell(ACol, ARow); },
      [this, k] { block(k).EditChange(); }};
  // From the fourth block on, the lambdas that carry k stay in place.
  if (k < 3) {
    handlers.selectCell = [this, select = kSelectCell[k]](int ACol, int ARow) {
      return (this->*select)(ACol, ARow);
    };
  }
  if (k < 2) handlers.editChange = [this, edit = kEditChange[k]] { (this->*edit)(); };
  auto* block = new TInspectionBlock(
      plan, k, *evaluator_,
      [this, panel](const QString& text) { statusBar_->setPanelText(panel, text); },
      std::move(handlers), this);
  column->addWidget(block, 0, Qt::AlignHCenter);
  blocks_.push_back(block);
  return block;
}

void TInspectionWindow::FlushInfo() {
  for (TInspectionBlock* block : blocks_)
    block->flush();
  statusBar_->clearPanels();
  if (erasureColumns_) {
    erasureColumns_->hide();
    // The fixed size does not follow the hidden columns by itself, so the window is set back to
    // its own size.
    setFixedSize(ownSize_);
  }
}

void TInspectionWindow::SetBasisNote(const QString& text) {
  basisNote_->setText(text);
}

QString TInspectionWindow::BasisNote() const {
  return basisNote_->text();
}

bool TInspectionWindow::ShowsErasureColumns() const {
  // isHidden() tells whether the columns themselves were hidden. isVisible() would also be false
  // while the whole window is closed.
  return erasureColumns_ && !erasureColumns_->isHidden();
}

void TInspectionWindow::ShowErasureColumns() {
  // A window built without erasure columns has a null pointer here and keeps its size.
  if (!erasureColumns_ || ShowsErasureColumns()) return;
  erasureColumns_->show();
  setFixedSize(widenedSize_);
}

std::array<std::uint8_t, 256> FramePolynomial(int n, const TFrameBytes& frame) {
  std::array<std::uint8_t, 256> poly{};
  // A length outside 1..255 gives the zero polynomial and reads nothing from the frame.
  if (n < 1 || n > 255) return poly;
  // For n = 4 the frame bytes 0, 1, 2, 3 become the coefficients 3, 2, 1, 0, so the first byte
  // belongs to the highest power.
  for (int i = 0; i < n; ++i)
    poly[i] = frame[n - 1 - i];
  return poly;
}
