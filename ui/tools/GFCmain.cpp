// The calculator window: the field's polynomial, two 17 x 17 tables with a header row and column,
// the expression row and a status bar naming the selected table entries and the evaluator's
// message.
#include "GFCmain.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "CalcUnit.h"
#include "FieldPolynomials.h"
#include "StatusBar.h"
#include "StringGrid.h"
#include "TextBytes.h"
#include "ToolWindow.h"
#include "UiTexts.h"
#include "Widgets.h"

using namespace km::texts;
using namespace km::ui;

namespace {

constexpr int kTableSide = 17;  // a header and 16 entries

// The header row and column look like buttons and cannot be selected.
bool IsHeaderCell(int ACol, int ARow) {
  return ACol == 0 || ARow == 0;
}

int EntryIndex(int ACol, int ARow) {
  return 16 * (ARow - 1) + (ACol - 1);
}

TStringGrid* MakeTableGrid(QWidget* box, const char* name) {
  auto* grid = new TStringGrid(kTableSide, kTableSide, 30, 15, box);
  grid->setObjectName(QLatin1String(name));
  SetBackground(grid, InfoColor());
  const QBrush header = grid->palette().button();
  for (int k = 0; k < kTableSide; ++k) {
    for (QTableWidgetItem* item : {grid->item(0, k), grid->item(k, 0)}) {
      item->setBackground(header);
      item->setFlags(Qt::ItemIsEnabled);
    }
  }
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(6, 2, 6, 6);
  column->addWidget(grid, 0, Qt::AlignHCenter);
  return grid;
}

QString PolynomialText(unsigned polynomial) {
  return QStringLiteral("0x") + QString::number(polynomial, 16).toUpper();
}

QString EntryText(const char* table, int index, const QString& cell) {
  return QStringLiteral("%1[%2] = %3").arg(QLatin1String(table)).arg(index).arg(cell);
}

}  // namespace

TForm2::TForm2(QWidget* parent) : QWidget(parent, kToolWindowFlags) {
  SetupToolWindow(this, "Form2", kForm2Caption, 563, 693);
  QVBoxLayout* column = MakeWindowColumn(this);

  QGroupBox* box1 = MakeGroupBox(this, QStringLiteral("GroupBox1"), kCalcGroup);
  auto* row = new QHBoxLayout(box1);
  row->setContentsMargins(8, 2, 8, 6);
  ComboBox1 = new QComboBox(box1);
  ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
  ComboBox1->setToolTip(kCalcFieldHint);
  for (const unsigned polynomial : km::PrimitivePolynomials())
    ComboBox1->addItem(PolynomialText(polynomial), polynomial);
  ComboBox1->setCurrentIndex(ComboBox1->findData(km::kDefaultFieldPolynomial));
  QLabel* fieldLabel = MakeLabel(box1, QStringLiteral("Label2"), kCalcFieldLabel);
  fieldLabel->setBuddy(ComboBox1);
  Edit1 = MakeEdit(box1, QStringLiteral("Edit1"), kCalcHint, 250);
  Edit2 = MakeReadOnlyEdit(box1, QStringLiteral("Edit2"), QString(), InfoColor());
  row->addWidget(fieldLabel, 0);
  row->addWidget(ComboBox1, 0);
  row->addSpacing(6);
  row->addWidget(Edit1, 4);
  row->addWidget(MakeLabel(box1, QStringLiteral("Label1"), kCalcEquals), 0);
  row->addWidget(Edit2, 1);
  column->addWidget(box1);

  QGroupBox* box2 = MakeGroupBox(this, QStringLiteral("GroupBox2"), kPowerTableGroup);
  StringGrid1 = MakeTableGrid(box2, "StringGrid1");
  column->addWidget(box2);
  QGroupBox* box3 = MakeGroupBox(this, QStringLiteral("GroupBox3"), kLogTableGroup);
  StringGrid2 = MakeTableGrid(box3, "StringGrid2");
  column->addWidget(box3);
  column->addStretch(1);
  StatusBar1 = new TStatusBar({100, 100}, this);
  column->addWidget(StatusBar1);

  StringGrid1->setSelectCellHandler([this](int ACol, int ARow) {
    return !IsHeaderCell(ACol, ARow) && StringGrid1SelectCell(ACol, ARow);
  });
  StringGrid2->setSelectCellHandler([this](int ACol, int ARow) {
    return !IsHeaderCell(ACol, ARow) && StringGrid2SelectCell(ACol, ARow);
  });
  FormCreate();
  connect(Edit1, &QLineEdit::textChanged, this, &TForm2::Edit1Change);
  connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TForm2::ComboBox1Change);
  AddResultsCopy(this, [this] { return ResultsText(); }, {Edit2});
}

QString TForm2::ResultsText() const {
  if (Edit1->text().isEmpty()) return {};
  if (Edit2->text().isEmpty()) return TabSeparatedRows({{Edit1->text(), StatusBar1->panelText(2)}});
  return TabSeparatedRows({{Edit1->text(), kCalcEquals, Edit2->text()}});
}

TForm2::~TForm2() = default;

void TForm2::FormCreate() {
  Calc = std::make_unique<TGFCalc>();
  for (TStringGrid* grid : {StringGrid1, StringGrid2}) {
    for (int k = 1; k <= 16; ++k) {
      grid->setCellText(k, 0, QString::number(k - 1));
      grid->setCellText(0, k, QString::number(16 * (k - 1)));
    }
    // The first entry is current, as in a grid that has just been opened; no selection event.
    grid->setCurrentCell(1, 1);
  }
  FillTables();
  StatusBar1->clearPanels();
}

void TForm2::FillTables() {
  TFieldTable powers;
  TFieldTable logs;
  Calc->GetPowerTable(powers);
  Calc->GetLogTable(logs);
  for (int i = 0; i < 256; ++i) {
    StringGrid1->setCellText(i % 16 + 1, i / 16 + 1, QString::number(powers[i]));
    StringGrid2->setCellText(i % 16 + 1, i / 16 + 1, QString::number(logs[i]));
  }
  StringGrid2->setCellText(1, 1, kNoLogarithm);
}

// Everything the window shows follows the field: the tables, the entries the status bar names
// and the expression's value.
void TForm2::ComboBox1Change() {
  Calc->SetPolynomial(ComboBox1->currentData().toUInt());
  FillTables();
  if (!StatusBar1->panelText(0).isEmpty())
    StringGrid1SelectCell(StringGrid1->currentColumn(), StringGrid1->currentRow());
  if (!StatusBar1->panelText(1).isEmpty())
    StringGrid2SelectCell(StringGrid2->currentColumn(), StringGrid2->currentRow());
  Edit1Change();
}

void TForm2::Edit1Change() {
  Expression = BytesFromText(Edit1->text()).toStdString();
  if (Expression.empty()) {
    Edit2->clear();
    StatusBar1->setPanelText(2, QString());
    return;
  }
  std::string msg;
  Calc->Evaluate(Expression, Result, msg);
  Edit2->setText(msg == km::messages::kCalcDone ? QString::number(Result) : QString());
  StatusBar1->setPanelText(2, CoreText(msg));
}

bool TForm2::StringGrid1SelectCell(int ACol, int ARow) {
  StatusBar1->setPanelText(
      0, EntryText("GT", EntryIndex(ACol, ARow), StringGrid1->cellText(ACol, ARow)));
  return true;
}

bool TForm2::StringGrid2SelectCell(int ACol, int ARow) {
  StatusBar1->setPanelText(
      1, EntryText("LT", EntryIndex(ACol, ARow), StringGrid2->cellText(ACol, ARow)));
  return true;
}
