// The inspection block: layout, flush, update, the selection text and the evaluation at X.
#include "InspectionBlock.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

#include "NumberText.h"
#include "RSEngine.h"
#include "StringGrid.h"
#include "UiTexts.h"
#include "Widgets.h"

namespace {

// Lays out one block and keeps what it shows in step with its data: update copies the entries into
// coefficients_ and writes them to the grid, and the cell and X handlers read both back. size_
// decides whether the block holds data, so the handlers test it before they use an entry. Events
// take a detour: the grid and the X field call the functions passed in as handlers, and these are
// to call SelectCell and EditChange. x_ and value_ exist only for a plan that evaluates and stay
// null otherwise.
constexpr int kColumns = 16;
constexpr int kCellWidth = 30;
constexpr int kCellHeight = 15;

// Any row count but 16 gets the height for 8 rows. A 16-row polynomial with an evaluation row is
// 313 + 56 = 369 high.
int BlockHeight(int rows, bool evaluates) {
  const int height = rows == 16 ? 313 : 185;
  return evaluates ? height + 56 : height;
}

}  // namespace

TInspectionBlock::TInspectionBlock(const TBlockPlan& plan, int number, const TGENPOL& evaluator,
                                   ShowSelectionFn showSelection, THandlers handlers,
                                   QWidget* parent)
    : QGroupBox(plan.group, parent),
      plan_(plan),
      evaluator_(evaluator),
      showSelection_(std::move(showSelection)),
      size_(emptySize()) {
  using namespace km::ui;
  const auto name = [](const char* kind, int n) { return QStringLiteral("%1%2").arg(kind).arg(n); };
  setObjectName(name("GroupBox", number + 1));
  setFixedSize(kWidth, BlockHeight(plan.rows, evaluates()));

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(6, 2, 6, 4);
  column->setSpacing(2);
  caption_ = MakeLabel(this, name("Label", 4 * number + 1), plan.caption);
  column->addWidget(caption_);
  grid_ = new TStringGrid(kColumns, plan.rows, kCellWidth, kCellHeight, this);
  grid_->setObjectName(name("StringGrid", number + 1));
  SetBackground(grid_, InfoColor());
  grid_->setSelectCellHandler(std::move(handlers.selectCell));
  column->addWidget(grid_, 0, Qt::AlignHCenter);

  if (evaluates()) {
    column->addWidget(MakeLabel(this, name("Label", 4 * number + 2), km::texts::kEvaluationRow));
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(MakeLabel(this, name("Label", 4 * number + 3), km::texts::kEvaluationX));
    x_ = MakeEdit(this, name("Edit", 2 * number + 1), km::texts::kEvaluationHint, 3);
    x_->setFixedWidth(48);
    row->addWidget(x_);
    row->addSpacing(24);
    row->addWidget(
        MakeLabel(this, name("Label", 4 * number + 4), plan.entry + km::texts::kEvaluationValue));
    value_ = MakeReadOnlyEdit(this, name("Edit", 2 * number + 2), QString(), InfoColor());
    value_->setFixedWidth(48);
    row->addWidget(value_);
    row->addStretch(1);
    column->addLayout(row);
    connect(x_, &QLineEdit::textChanged, this, std::move(handlers.editChange));
  }
  column->addStretch(1);
  flush();
}

void TInspectionBlock::flush() {
  // Emptied first: x_->clear() below may send textChanged, and EditChange then finds no data and
  // returns before it evaluates.
  size_ = emptySize();
  coefficients_.fill(0);
  grid_->clearCells();
  if (evaluates()) {
    x_->clear();
    value_->clear();
    x_->setReadOnly(true);
  }
  caption_->setText(plan_.caption);
}

void TInspectionBlock::update(int size, std::span<const std::uint8_t> entries) {
  // The plan's range also guards the copy below: degree 255 shows 256 entries, which fills
  // coefficients_, so no plan may accept a higher degree.
  if (size < plan_.minSize || size > plan_.maxSize) return;
  size_ = size;
  const int count = shownCount();
  coefficients_.fill(0);
  std::copy_n(entries.begin(), count, coefficients_.begin());
  grid_->clearCells();
  for (int i = 0; i < count; ++i)
    grid_->setEntryText(i, QString::number(coefficients_[i]));
  // With first = 1 a list S of 16 entries reads S[1]...S[16]; with first = 0 a polynomial G of
  // degree 16 reads G[0]...G[16].
  caption_->setText(plan_.caption + QStringLiteral(": ") + entryName(0) + QStringLiteral("...") +
                    entryName(count - 1));
  if (evaluates()) {
    x_->setReadOnly(false);
    // An X typed earlier stays in the field, so its value is computed again for the new
    // polynomial.
    EditChange();
  }
}

QString TInspectionBlock::entryName(int index) const {
  return QStringLiteral("%1[%2]").arg(plan_.entry).arg(index + plan_.first);
}

bool TInspectionBlock::SelectCell(int ACol, int ARow) {
  // Cells count row by row: column 3 of row 2 is entry 3 + 16 * 2 = 35.
  const int idx = ACol + kColumns * ARow;
  const bool shown = holdsData() && idx < shownCount();
  showSelection_(shown ? entryName(idx) + QStringLiteral(" = ") + grid_->entryText(idx)
                       : QString());
  return true;
}

void TInspectionBlock::EditChange() {
  if (!holdsData()) return;
  const std::optional<std::int32_t> x = km::ReadInteger(x_->text().toStdString());
  if (!x || *x < 0 || *x > 255) {
    value_->clear();
    return;
  }
  const int count = shownCount();
  // PolyEval is given the number of coefficients, which is the degree plus one.
  value_->setText(
      QString::number(evaluator_.PolyEval(static_cast<std::uint8_t>(*x), count, coefficients_)));
}
