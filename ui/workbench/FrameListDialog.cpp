// The list of a file's frames: the table, the stepping buttons and the summary under them.
#include "FrameListDialog.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <span>

#include "CodecEngine.h"
#include "StatusBar.h"
#include "UiTexts.h"
#include "Widgets.h"

using namespace km::texts;
using namespace km::ui;

namespace {

// The frames' numbers, from 1, are the rows' headers.
enum Column { kStatus, kErrors, kErasures, kBytes };

// Enough of a frame to tell it from its neighbours; the whole line is in the cell's tooltip.
constexpr int kShownBytes = 12;

// A frame of up to 12 bytes is shown whole; one of 255 shows its first 12 and the ellipsis. The
// min() keeps first() within the span, which a shorter frame would otherwise overrun.
QString ShortFrameText(const km::codes::TTextFrame& frame) {
  const auto shown =
      std::span(frame.Bytes).first(std::min<std::size_t>(frame.Bytes.size(), kShownBytes));
  QString text = QString::fromStdString(km::codes::FormatFrameLine(shown));
  if (shown.size() < frame.Bytes.size()) text += QStringLiteral(" …");
  return text;
}

// The flags leave out editing and dragging. The item has no parent here; the table takes ownership
// of it in setItem().
QTableWidgetItem* Cell(const QString& text, Qt::Alignment alignment = Qt::AlignLeft) {
  auto* item = new QTableWidgetItem(text);
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  item->setTextAlignment(alignment | Qt::AlignVCenter);
  return item;
}

// The two statuses that count as success in the summary and fill the errors and erasures cells;
// any other status leaves those cells blank.
bool IsCorrected(int status) {
  return status == TMLXENGINE::kCorrected || status == TMLXENGINE::kZeroSyndrome;
}

}  // namespace

// The initialisers depend on the order of the members in the class: code_ and frames_ come before
// outcomes_, so DecodeFrames() reads the stored frames and not the parameter already moved from.
// All frames are decoded once, here, before any control is built.
TFrameListDialog::TFrameListDialog(const km::codes::TCodeParameters& code,
                                   std::vector<km::codes::TTextFrame> frames, QWidget* parent)
    : QDialog(parent),
      code_(code),
      frames_(std::move(frames)),
      outcomes_(km::workbench::DecodeFrames(code_, frames_)) {
  setObjectName(QStringLiteral("FrameListDialog"));
  setWindowTitle(kFrameListCaption);
  resize(820, 440);
  QVBoxLayout* column = MakeWindowColumn(this);
  QGroupBox* box =
      AddGroupBox(column, "GroupBox1",
                  kFrameListGroup.arg(QString::fromStdString(km::codes::DescribeCode(code_))));
  auto* inside = new QVBoxLayout(box);
  inside->setContentsMargins(6, 2, 6, 6);

  Table1 = MakeChoiceTable(
      box, QStringLiteral("Table1"),
      {kFrameStatusColumn, kFrameErrorsColumn, kFrameErasuresColumn, kFrameBytesColumn});
  inside->addWidget(Table1, 1);

  auto* buttons = new QHBoxLayout;
  ButtonPrevious = MakeButton(box, QStringLiteral("ButtonPrevious"), kPreviousFrameButton);
  ButtonNext = MakeButton(box, QStringLiteral("ButtonNext"), kNextFrameButton);
  ButtonPick = MakeButton(box, QStringLiteral("ButtonPick"), kPickFrameButton);
  ButtonPick->setToolTip(kPickFrameHint);
  ButtonClose = MakeButton(box, QStringLiteral("ButtonClose"), kCloseButton);
  buttons->addWidget(ButtonPrevious);
  buttons->addWidget(ButtonNext);
  buttons->addStretch(1);
  buttons->addWidget(ButtonPick);
  buttons->addWidget(ButtonClose);
  inside->addLayout(buttons);

  StatusBar1 = new TStatusBar({}, this);
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
  column->addWidget(StatusBar1);

  // Filled once Table1 and StatusBar1 exist, as it writes to both, and before the signals are
  // connected. Its setCurrentCell() therefore does not reach updateButtons(), which is why that is
  // called by hand at the end.
  fillTable();
  connect(Table1, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { pick(row); });
  connect(Table1, &QTableWidget::currentCellChanged, this, [this] { updateButtons(); });
  connect(ButtonPick, &QPushButton::clicked, this, [this] { pick(currentIndex()); });
  connect(ButtonPrevious, &QPushButton::clicked, this, [this] { step(-1); });
  connect(ButtonNext, &QPushButton::clicked, this, [this] { step(1); });
  connect(ButtonClose, &QPushButton::clicked, this, &QDialog::close);
  updateButtons();
}

TFrameListDialog::~TFrameListDialog() = default;

void TFrameListDialog::setPickHandler(std::function<void(int index)> handler) {
  pickHandler_ = std::move(handler);
}

int TFrameListDialog::currentIndex() const {
  return Table1->currentRow();
}

void TFrameListDialog::fillTable() {
  const int count = static_cast<int>(frames_.size());
  Table1->setRowCount(count);
  int corrected = 0;
  for (int row = 0; row < count; ++row) {
    // Row, frame and outcome share one index, so DecodeFrames() has to return an outcome for each
    // frame, in the frames' order.
    const km::workbench::TFrameOutcome& outcome = outcomes_[row];
    const bool ok = IsCorrected(outcome.Status);
    corrected += ok ? 1 : 0;
    Table1->setItem(
        row, kStatus,
        Cell(QStringLiteral("%1: %2").arg(outcome.Status).arg(CoreText(outcome.Message))));
    Table1->setItem(row, kErrors,
                    Cell(ok ? QString::number(outcome.Errors) : QString(), Qt::AlignRight));
    Table1->setItem(row, kErasures,
                    Cell(ok ? QString::number(outcome.Erasures) : QString(), Qt::AlignRight));
    QTableWidgetItem* bytes = Cell(ShortFrameText(frames_[row]));
    // The tooltip is given the erasures as well as the bytes; the short text in the cell is made
    // from the bytes alone.
    bytes->setToolTip(QString::fromStdString(
        km::codes::FormatFrameLine(frames_[row].Bytes, frames_[row].Erasures)));
    Table1->setItem(row, kBytes, bytes);
  }
  Table1->resizeColumnsToContents();
  // An empty list gets no current cell, so currentIndex() stays -1 and the buttons that depend on
  // it are disabled.
  if (count > 0) Table1->setCurrentCell(0, kStatus);
  // Ten frames with seven corrected give 10, 7 and 3.
  StatusBar1->setPanelText(0, kFrameListSummary.arg(count).arg(corrected).arg(count - corrected));
}

// The check also covers the -1 that ButtonPick passes when no row is current. Picking neither
// closes the dialog nor moves the selection, and without a handler it does nothing.
void TFrameListDialog::pick(int index) {
  if (index < 0 || index >= static_cast<int>(frames_.size())) return;
  if (pickHandler_) pickHandler_(index);
}

// Stops at the ends instead of wrapping round: from row 0 a delta of -1 gives -1 and nothing
// happens. The row is made current before pick(), so the handler already sees the new
// currentIndex(), and the change of cell refreshes the buttons through updateButtons().
void TFrameListDialog::step(int delta) {
  const int index = currentIndex() + delta;
  if (index < 0 || index >= static_cast<int>(frames_.size())) return;
  // The column is kept while stepping; it is -1 when no cell is current, hence the lower bound of
  // 0.
  Table1->setCurrentCell(index, std::max(Table1->currentColumn(), 0));
  pick(index);
}

void TFrameListDialog::updateButtons() {
  const int index = currentIndex();
  const int count = static_cast<int>(frames_.size());
  ButtonPrevious->setEnabled(index > 0);
  // With three rows and the last one current, 2 + 1 < 3 fails and the button is off. The first
  // test is needed for index -1, where -1 + 1 < 3 would hold.
  ButtonNext->setEnabled(index >= 0 && index + 1 < count);
  ButtonPick->setEnabled(index >= 0);
}
