// «Какой это код?»: the candidates in a table, the count of frames and codes above it, and the
// load of the chosen code.
#include "IdentifyDialog.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "UiTexts.h"
#include "Widgets.h"

using namespace km::texts;
using namespace km::ui;

namespace {

// Turns a set of frames into a table of candidate codes and hands the chosen one to a handler.
// IdentifyCode() runs once, in the constructor, and only its result is kept, in candidates_. A
// table row is an index into that vector, so load() finds the code by the current row, and sorting
// or removing rows alone would load the wrong one. Until setLoadHandler() is called, loading does
// nothing.
enum Column {
  kPolynomial,
  kRootStep,
  kFirstRoot,
  kLength,
  kInfoLength,
  kBasis,
  kProfile,
  kCorrected
};

QTableWidgetItem* Cell(const QString& text) {
  auto* item = new QTableWidgetItem(text);
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  item->setTextAlignment(Qt::AlignCenter);
  return item;
}

// The prefix is added after toUpper(), so its x stays small: 285 gives 0x11D.
QString PolynomialText(unsigned polynomial) {
  return QStringLiteral("0x") + QString::number(polynomial, 16).toUpper();
}

// An empty list counts as equal: all_of() then never calls the lambda, so front() is not reached
// without a frame.
bool SameLengths(const std::vector<std::vector<std::uint8_t>>& frames) {
  return std::all_of(frames.begin(), frames.end(),
                     [&](const auto& frame) { return frame.size() == frames.front().size(); });
}

}  // namespace

TIdentifyDialog::TIdentifyDialog(std::vector<std::vector<std::uint8_t>> frames, QWidget* parent)
    : QDialog(parent), candidates_(km::codes::IdentifyCode(frames)) {
  setObjectName(QStringLiteral("IdentifyDialog"));
  setWindowTitle(kIdentifyCaption);
  resize(720, 360);
  QVBoxLayout* column = MakeWindowColumn(this);
  QGroupBox* box = AddGroupBox(column, "GroupBox1", kIdentifyGroup);
  auto* inside = new QVBoxLayout(box);
  inside->setContentsMargins(6, 2, 6, 6);

  const int length = frames.empty() ? 0 : static_cast<int>(frames.front().size());
  QString summary;
  // Unequal lengths are reported first, whatever IdentifyCode() found. An empty list of frames
  // passes this test and goes on to the candidates. Five frames of 255 bytes with two candidates
  // put 5, 255 and 2 into the last text.
  if (!SameLengths(frames))
    summary = kIdentifyLengthsDiffer;
  else if (candidates_.empty())
    summary = kIdentifyNone;
  else
    summary = kIdentifyFrames.arg(frames.size()).arg(length).arg(candidates_.size());
  Label1 = MakeLabel(box, QStringLiteral("Label1"), summary, Qt::AlignLeft | Qt::AlignVCenter);
  Label1->setWordWrap(true);
  inside->addWidget(Label1);

  // The rows' headers rank the candidates, the most plausible first.
  Table1 = MakeChoiceTable(box, QStringLiteral("Table1"),
                           {kPolynomialColumn, kRootStepColumn, kFirstRootColumn, kLengthColumn,
                            kInfoLengthColumn, kBasisColumn, kProfileColumn, kCorrectedColumn});
  inside->addWidget(Table1, 1);

  auto* buttons = new QHBoxLayout;
  ButtonLoad = MakeButton(box, QStringLiteral("ButtonLoad"), kLoadCodeButton);
  ButtonLoad->setToolTip(kLoadCodeHint);
  ButtonClose = MakeButton(box, QStringLiteral("ButtonClose"), kCloseButton);
  buttons->addStretch(1);
  buttons->addWidget(ButtonLoad);
  buttons->addWidget(ButtonClose);
  inside->addLayout(buttons);
  column->addSpacing(6);

  // Comes after both Table1 and ButtonLoad are made, since it fills the one and enables or
  // disables the other.
  fillTable();
  // The cell's row is not passed on: the double click has already made it the current row, which
  // load() reads.
  connect(Table1, &QTableWidget::cellDoubleClicked, this, [this] { load(); });
  connect(ButtonLoad, &QPushButton::clicked, this, &TIdentifyDialog::load);
  connect(ButtonClose, &QPushButton::clicked, this, &QDialog::close);
}

TIdentifyDialog::~TIdentifyDialog() = default;

void TIdentifyDialog::setLoadHandler(
    std::function<void(const km::codes::TCodeParameters&)> handler) {
  loadHandler_ = std::move(handler);
}

void TIdentifyDialog::fillTable() {
  const int count = static_cast<int>(candidates_.size());
  Table1->setRowCount(count);
  for (int row = 0; row < count; ++row) {
    const km::codes::TCandidate& candidate = candidates_[row];
    const km::codes::TCodeParameters& code = candidate.Code;
    Table1->setItem(row, kPolynomial, Cell(PolynomialText(code.Polynomial)));
    Table1->setItem(row, kRootStep, Cell(QString::number(code.RootStep)));
    Table1->setItem(row, kFirstRoot, Cell(QString::number(code.FirstRoot)));
    Table1->setItem(row, kLength, Cell(QString::number(code.N)));
    Table1->setItem(row, kInfoLength, Cell(QString::number(code.K)));
    Table1->setItem(row, kBasis, Cell(code.DualBasis ? kDualBasis : kPolynomialBasis));
    // Profile may be null, for a candidate that has none; the cell then stays empty.
    Table1->setItem(row, kProfile,
                    Cell(candidate.Profile ? QString::fromUtf8(candidate.Profile) : QString()));
    Table1->setItem(row, kCorrected, Cell(QString::number(candidate.Errors)));
  }
  Table1->resizeColumnsToContents();
  // The first candidate is made current so that ButtonLoad has a row to act on at once; with no
  // candidates there is no current row and the button is disabled.
  if (count > 0) Table1->setCurrentCell(0, kPolynomial);
  ButtonLoad->setEnabled(count > 0);
}

// The current row is -1 while the table is empty, which the check turns away. The dialog stays
// open, so another candidate can be loaded afterwards. The handler gets a reference into
// candidates_, so one that keeps the code beyond the dialog's life needs its own copy.
void TIdentifyDialog::load() {
  const int row = Table1->currentRow();
  if (row < 0 || row >= static_cast<int>(candidates_.size())) return;
  if (loadHandler_) loadHandler_(candidates_[row].Code);
}
