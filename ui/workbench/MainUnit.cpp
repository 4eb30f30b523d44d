// The main window: its layout, the encoder side, the distortion medium and the decoder side.
#include "MainUnit.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include <span>

#include "ClickImage.h"
#include "CloseQuery.h"
#include "GFCmain.h"
#include "GFPmain.h"
#include "GFcurves.h"
#include "GFdecerr.h"
#include "GFdecloc.h"
#include "GFdecsyn.h"
#include "GFdecval.h"
#include "GFencext.h"
#include "GFstats.h"
#include "InfoUnit.h"
#include "MLXabout.h"
#include "RSEngine.h"
#include "RandomSource.h"
#include "Readers.h"
#include "StatusBar.h"
#include "StringGrid.h"
#include "TextBytes.h"
#include "UiTexts.h"
#include "Widgets.h"

using namespace km::texts;
using namespace km::ui;

namespace {

constexpr int kGridColumns = 32;
constexpr int kGridRows = 8;
constexpr int kMaxTextLength = 253;
// Two letters or digits, upper-cased, unfilled positions shown as blanks.
const QString kCellMask = QStringLiteral(">NN; ");

QString Hex(std::uint8_t byte) {
  return QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper();
}

QString Counted(const QString& text, int count) {
  return text + QString::number(count) + QLatin1Char(')');
}

QString CoefficientText(const char* name, int index, const QString& cell) {
  return QStringLiteral("%1[%2] = %3").arg(QLatin1String(name)).arg(index).arg(cell);
}

TStringGrid* MakeFrameGrid(QWidget* parent, const QString& name, const QString& hint,
                           const QColor& background) {
  auto* grid = new TStringGrid(kGridColumns, kGridRows, 18, 15, parent);
  grid->setObjectName(name);
  grid->setToolTip(hint);
  SetBackground(grid, background);
  return grid;
}

QVBoxLayout* Column(QLayout* parent) {
  auto* column = new QVBoxLayout;
  column->setSpacing(2);
  if (auto* row = qobject_cast<QBoxLayout*>(parent)) row->addLayout(column);
  return column;
}

void ShowWindow(QWidget* window) {
  window->show();
  window->raise();
  window->activateWindow();
}

}  // namespace

TForm1::TForm1(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      clock_([] { return QTime::currentTime(); }) {
  setObjectName(QStringLiteral("Form1"));
  // The functions group has a fourth row of buttons under the original three, the medium a row
  // for the random erasure.
  setFixedSize(658, 842);
  QVBoxLayout* column = MakeWindowColumn(this);
  buildEncoderSide(AddGroupBox(column, "GroupBox1", kEncoderGroup));
  buildMedium(AddGroupBox(column, "GroupBox2", kMediumGroup));
  buildDecoderSide(AddGroupBox(column, "GroupBox3", kDecoderGroup));
  buildWindowButtons(AddGroupBox(column, "GroupBox4", kFunctionsGroup));
  column->addStretch(1);
  StatusBar1 = new TStatusBar({100, 100}, this);
  column->addWidget(StatusBar1);
  FormCreate();
}

TForm1::~TForm1() {
  // A cell editor still open commits its text while the window is torn down; nothing here may
  // take it any more.
  StringGrid1->releaseHandlers();
  StringGrid2->releaseHandlers();
}

void TForm1::buildEncoderSide(QWidget* box) {
  auto* column = new QVBoxLayout(box);
  column->setSpacing(3);
  Label1 = MakeLabel(box, QStringLiteral("Label1"), QString());
  column->addWidget(Label1);
  Edit1 = MakeEdit(box, QStringLiteral("Edit1"), kEdit1Hint, kMaxTextLength);
  column->addWidget(Edit1);
  auto* row = new QHBoxLayout;
  column->addLayout(row);
  QVBoxLayout* left = Column(row);
  Label2 = MakeLabel(box, QStringLiteral("Label2"), QString());
  TrackBar1 = MakeTrackBar(box, QStringLiteral("TrackBar1"), kTrackBar1Hint, 1, 127, 1);
  left->addWidget(Label2);
  left->addWidget(TrackBar1);
  QVBoxLayout* middle = Column(row);
  Label0 = MakeLabel(box, QStringLiteral("Label0"), QString());
  TrackBar0 = MakeTrackBar(box, QStringLiteral("TrackBar0"), kTrackBar0Hint, 0, 254, 1);
  middle->addWidget(Label0);
  middle->addWidget(TrackBar0);
  QVBoxLayout* right = Column(row);
  Label9 = MakeLabel(box, QStringLiteral("Label9"), QString());
  Button1 = MakeButton(box, QStringLiteral("Button1"), kButton1);
  right->addWidget(Label9);
  right->addWidget(Button1);
  row->setStretch(0, 5);
  row->setStretch(1, 2);
  row->setStretch(2, 4);
  connect(Edit1, &QLineEdit::textChanged, this, &TForm1::Edit1Change);
  connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
}

void TForm1::buildMedium(QWidget* box) {
  auto* column = new QVBoxLayout(box);
  column->setSpacing(3);
  Label4 = MakeLabel(box, QStringLiteral("Label4"), QString());
  column->addWidget(Label4);
  StringGrid1 = MakeFrameGrid(box, QStringLiteral("StringGrid1"), kStringGrid1Hint, CreamColor());
  StringGrid1->setSelectCellHandler(
      [this](int ACol, int ARow) { return StringGrid1SelectCell(ACol, ARow); });
  StringGrid1->setEditTextHandler(kCellMask, [this](int ACol, int ARow, const QString& Value) {
    StringGrid1SetEditText(ACol, ARow, Value);
  });
  column->addWidget(StringGrid1, 0, Qt::AlignHCenter);
  Label5 = MakeLabel(box, QStringLiteral("Label5"), QString());
  column->addWidget(Label5);
  Edit2 = MakeReadOnlyEdit(box, QStringLiteral("Edit2"), kEdit2Hint, CreamColor());
  column->addWidget(Edit2);
  // The random distortion above the random erasure, their buttons in one column.
  auto* rows = new QGridLayout;
  rows->setVerticalSpacing(2);
  rows->setColumnStretch(0, 1);
  column->addLayout(rows);
  Label3 = MakeLabel(box, QStringLiteral("Label3"), QString());
  TrackBar2 = MakeTrackBar(box, QStringLiteral("TrackBar2"), kTrackBar2Hint, 1, 255, 1);
  Label8 = MakeLabel(box, QStringLiteral("Label8"), QString());
  Button2 = MakeButton(box, QStringLiteral("Button2"), kButton2);
  Label11 = MakeLabel(box, QStringLiteral("Label11"), QString());
  TrackBar3 = MakeTrackBar(box, QStringLiteral("TrackBar3"), kTrackBar3Hint, 1, 2, 1);
  Label12 = MakeLabel(box, QStringLiteral("Label12"), kLabel12);
  Button14 = MakeButton(box, QStringLiteral("Button14"), kButton14);
  Button14->setToolTip(kButton14Hint);
  QWidget* const cells[4][2] = {
      {Label3, Label8}, {TrackBar2, Button2}, {Label11, Label12}, {TrackBar3, Button14}};
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 2; ++col)
      rows->addWidget(cells[row][col], row, col);
  connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
  connect(Button14, &QPushButton::clicked, this, &TForm1::Button14Click);
  StringGrid1->setToggleMarkHandler(
      [this](int ACol, int ARow) { StringGrid1ToggleErasure(ACol, ARow); });
  StringGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(StringGrid1, &QWidget::customContextMenuRequested, this,
          &TForm1::StringGrid1ContextPopup);
}

void TForm1::buildDecoderSide(QWidget* box) {
  auto* column = new QVBoxLayout(box);
  column->setSpacing(3);
  Label6 = MakeLabel(box, QStringLiteral("Label6"), QString());
  column->addWidget(Label6);
  StringGrid2 = MakeFrameGrid(box, QStringLiteral("StringGrid2"), kStringGrid2Hint, InfoColor());
  StringGrid2->setSelectCellHandler(
      [this](int ACol, int ARow) { return StringGrid2SelectCell(ACol, ARow); });
  column->addWidget(StringGrid2, 0, Qt::AlignHCenter);
  Label7 = MakeLabel(box, QStringLiteral("Label7"), QString());
  column->addWidget(Label7);
  Edit3 = MakeReadOnlyEdit(box, QStringLiteral("Edit3"), kEdit3Hint, InfoColor());
  column->addWidget(Edit3);
  auto* row = new QHBoxLayout;
  column->addLayout(row);
  Image1 = new TClickImage(QStringLiteral("Image1"), QStringLiteral(":/logos/program.png"),
                           {135, 40}, box);
  Image2 = new TClickImage(QStringLiteral("Image2"), QStringLiteral(":/logos/maker.png"), {135, 40},
                           box);
  QSizePolicy keepPlace = Image2->sizePolicy();
  keepPlace.setRetainSizeWhenHidden(true);
  Image2->setSizePolicy(keepPlace);
  Image2->hide();
  Button3 = MakeButton(box, QStringLiteral("Button3"), kButton3);
  row->addWidget(Image1);
  row->addWidget(Image2);
  row->addStretch(1);
  QVBoxLayout* decodeColumn = Column(row);
  Label10 = MakeLabel(box, QStringLiteral("Label10"), QString());
  decodeColumn->addWidget(Label10);
  decodeColumn->addWidget(Button3);
  connect(Image1, &TClickImage::clicked, this, &TForm1::Image1Click);
  connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
}

void TForm1::buildWindowButtons(QWidget* box) {
  auto* grid = new QGridLayout(box);
  grid->setHorizontalSpacing(8);
  grid->setVerticalSpacing(4);
  const QString captions[] = {kButton4, kButton5,  kButton6,  kButton7, kButton8,
                              kButton9, kButton10, kButton11, kButton12};
  for (int i = 0; i < 9; ++i) {
    QPushButton* button = MakeButton(box, QStringLiteral("Button%1").arg(i + 4), captions[i]);
    button->setFixedSize(200, 20);
    grid->addWidget(button, i / 3, i % 3);
  }
  QPushButton* curves = MakeButton(box, QStringLiteral("Button13"), kButton13);
  curves->setFixedSize(200, 20);
  grid->addWidget(curves, 3, 0);
  const std::pair<int, void (TForm1::*)()> handlers[] = {
      {4, &TForm1::Button4Click},   {5, &TForm1::Button5Click},   {6, &TForm1::Button6Click},
      {7, &TForm1::Button7Click},   {8, &TForm1::Button8Click},   {9, &TForm1::Button9Click},
      {10, &TForm1::Button10Click}, {11, &TForm1::Button11Click}, {12, &TForm1::Button12Click},
      {13, &TForm1::Button13Click}};
  for (const auto& [number, handler] : handlers) {
    connect(box->findChild<QPushButton*>(QStringLiteral("Button%1").arg(number)),
            &QPushButton::clicked, this, handler);
  }
}

void TForm1::FormCreate() {
  Reseed();
  state_ = {};
  Edit1->clear();
  Edit2->clear();
  Edit3->clear();
  StringGrid1->clearCells();
  StringGrid2->clearCells();
  StatusBar1->clearPanels();
  Label1->setText(kLabel1);
  Label4->setText(kLabel4);
  Label5->setText(kLabel5);
  Label6->setText(kLabel6);
  Label7->setText(kLabel7);
  Label8->setText(kLabel8 + QString::number(state_.DistortedBytes));
  TrackBar0Change();
  TrackBar1Change();
  TrackBar2Change();
  TrackBar3Change();
  ShowErasedCount();
  connect(TrackBar0, &QSlider::valueChanged, this, &TForm1::TrackBar0Change);
  connect(TrackBar1, &QSlider::valueChanged, this, &TForm1::TrackBar1Change);
  connect(TrackBar2, &QSlider::valueChanged, this, &TForm1::TrackBar2Change);
  connect(TrackBar3, &QSlider::valueChanged, this, &TForm1::TrackBar3Change);
  Button2->setEnabled(false);
  Button3->setEnabled(false);
  Button14->setEnabled(false);
  setWindowTitle(CreditText());
  Engine = std::make_unique<TMLXENGINE>();
}

void TForm1::TrackBar0Change() {
  Label0->setText(kLabel0 + QString::number(TrackBar0->value()));
}

void TForm1::TrackBar1Change() {
  Label2->setText(kLabel2 + QString::number(2 * TrackBar1->value()));
  Label9->setText(kLabel9 + QString::number(TrackBar1->value()));
}

void TForm1::TrackBar2Change() {
  Label3->setText(kLabel3 + QString::number(TrackBar2->value()));
}

void TForm1::TrackBar3Change() {
  Label11->setText(kLabel11 + QString::number(TrackBar3->value()));
}

void TForm1::Edit1Change() {
  Label1->setText(kLabel1 + Counted(kLabel1Size, int(BytesFromText(Edit1->text()).size())));
}

void TForm1::Button1Click() {
  StringGrid1->clearCells();
  Edit2->clear();
  StatusBar1->setPanelText(0, QString());
  StatusBar1->setPanelText(2, QString());
  Label4->setText(kLabel4);
  Button2->setEnabled(false);
  Button3->setEnabled(false);
  Button14->setEnabled(false);
  windows_.Form3->FlushInfo();

  const QByteArray text = BytesFromText(Edit1->text());
  std::string msg;
  const int status =
      state_.Encode(*Engine,
                    std::span(reinterpret_cast<const std::uint8_t*>(text.constData()),
                              static_cast<std::size_t>(text.size())),
                    2 * TrackBar1->value(), static_cast<std::uint8_t>(TrackBar0->value()), msg);
  StatusBar1->setPanelText(2, CoreText(msg));
  RecountDistortion();
  // A new frame carries no erasures; up to all of its bytes may be erased at random.
  ShowErasedCount();
  TrackBar3->setMaximum(state_.MediumFrameLen);
  if (status != TMLXENGINE::kEncoded) return;
  const int n = state_.MediumFrameLen;
  for (int i = 0; i < n; ++i)
    StringGrid1->setEntryText(i, Hex(state_.MediumFrame[i]));
  Button2->setEnabled(true);
  Button3->setEnabled(true);
  Button14->setEnabled(true);
  TPolynom generator;
  Engine->GetGenPoly(generator);
  windows_.Form3->UpdateInfo(n, state_.MediumFrame, Engine->GetGenDegree(), generator);
  Label4->setText(kLabel4 + Counted(kLabel4Size, n));
}

void TForm1::RecountDistortion() {
  state_.RecountDistortion();
  Edit2->setText(TextFromBytes(state_.MediumFrame.data(), state_.InfoLen()));
  Label8->setText(kLabel8 + QString::number(state_.DistortedBytes));
}

void TForm1::Button2Click() {
  StatusBar1->setPanelText(2, QString());
  const int w = TrackBar2->value();
  if (!state_.DistortAtRandom(w, [](std::uint32_t m) { return RandomInt(m); })) {
    StatusBar1->setPanelText(2, kDistortTooMany + QString::number(state_.MediumFrameLen));
    return;
  }
  for (int i = 0; i < w; ++i) {
    const int p = state_.DistortedPosition(i);
    StringGrid1->setEntryText(p, Hex(state_.MediumFrame[p]));
  }
  RecountDistortion();
  Button2->setEnabled(false);
}

bool TForm1::StringGrid1SelectCell(int ACol, int ARow) {
  const int idx = ACol + kGridColumns * ARow;
  if (!state_.CanSelectFrameCell(idx)) return false;
  StatusBar1->setPanelText(
      0, CoefficientText("C", state_.CoefficientIndex(idx), StringGrid1->cellText(ACol, ARow)));
  return true;
}

void TForm1::StringGrid1SetEditText(int ACol, int ARow, const QString& Value) {
  const int idx = ACol + kGridColumns * ARow;
  if (!state_.CanSelectFrameCell(idx)) {  // no byte beyond the frame is ever edited
    StringGrid1->setCellText(ACol, ARow, QString());
    return;
  }
  std::uint8_t byte = 0;
  if (!km::workbench::ReadHexByte(Value.toStdString(), byte)) {
    StringGrid1->setCellText(ACol, ARow, Hex(state_.MediumFrame[idx]));
    return;
  }
  state_.SetMediumByte(idx, byte);
  RecountDistortion();
  StatusBar1->setPanelText(0, CoefficientText("C", state_.CoefficientIndex(idx), Value));
}

void TForm1::StringGrid1ToggleErasure(int ACol, int ARow) {
  const int idx = ACol + kGridColumns * ARow;
  if (!state_.CanEraseFrameCell(idx)) return;
  state_.ToggleErasure(idx);
  StringGrid1->setEntryMarked(idx, state_.IsErased(idx));
  ShowErasedCount();
}

// The erasure's toggle where the cell holds a byte of the frame, and the grid's copy everywhere.
void TForm1::StringGrid1ContextPopup(const QPoint& pos) {
  const QModelIndex cell = StringGrid1->indexAt(pos);
  const int idx = cell.column() + kGridColumns * cell.row();
  auto* menu = new QMenu(this);
  menu->setObjectName(QStringLiteral("PopupMenu1"));
  menu->setAttribute(Qt::WA_DeleteOnClose);
  if (cell.isValid() && state_.CanEraseFrameCell(idx)) {
    QAction* toggle = menu->addAction(state_.IsErased(idx) ? kUneraseByte : kEraseByte);
    connect(toggle, &QAction::triggered, this,
            [this, col = cell.column(), row = cell.row()] { StringGrid1ToggleErasure(col, row); });
    menu->addSeparator();
  }
  menu->addAction(StringGrid1->copyAction());
  menu->popup(StringGrid1->viewport()->mapToGlobal(pos));
}

void TForm1::Button14Click() {
  StatusBar1->setPanelText(2, QString());
  if (!state_.EraseAtRandom(TrackBar3->value(), [](std::uint32_t m) { return RandomInt(m); })) {
    StatusBar1->setPanelText(
        2, kEraseTooMany + QString::number(state_.MediumFrameLen - state_.ErasedBytes));
    return;
  }
  for (int i = 0; i < state_.MediumFrameLen; ++i) {
    StringGrid1->setEntryText(i, Hex(state_.MediumFrame[i]));
    StringGrid1->setEntryMarked(i, state_.IsErased(i));
  }
  RecountDistortion();
  ShowErasedCount();
}

void TForm1::ShowErasedCount() {
  Label10->setText(kLabel10 + QString::number(state_.ErasedBytes));
}

void TForm1::Button3Click() {
  Edit3->clear();
  StatusBar1->setPanelText(1, QString());
  StatusBar1->setPanelText(2, QString());
  Label6->setText(kLabel6);
  StringGrid2->clearCells();
  for (TInspectionWindow* window : std::initializer_list<TInspectionWindow*>{
           windows_.Form4, windows_.Form5, windows_.Form6, windows_.Form7})
    window->FlushInfo();

  std::string msg;
  const int status = state_.Decode(*Engine, msg);
  const int erasures = state_.DecodedErasures;
  QString message = CoreText(msg);
  if (km::workbench::ReportsCorrectedCounts(status, erasures))
    message += kDecodeCounts.arg(state_.CorrectedErrors).arg(state_.CorrectedErasures);
  StatusBar1->setPanelText(2, message);
  const int n = state_.MediumFrameLen;
  if (km::workbench::HasRestoredText(status))
    Edit3->setText(TextFromBytes(state_.DecodeFrame.data(), state_.InfoLen()));
  if (status == TMLXENGINE::kCorrected) {
    Label6->setText(kLabel6 + Counted(kLabel6Count, state_.FoundErrorCount()));
    for (int i = 0; i < n; ++i) {
      StringGrid2->setEntryText(i, Hex(state_.FoundErrors[i]));
      StringGrid2->setEntryMarked(i, state_.IsErased(i));
    }
  }

  TPolynom first;
  TPolynom second;
  TPolynom third;
  if (km::workbench::FeedsSyndrome(status)) {
    Engine->GetSyndrome(first);
    windows_.Form4->UpdateInfo(n, state_.MediumFrame, state_.MediumCheckLen, first);
  }
  if (km::workbench::FeedsLocators(status)) {
    Engine->GetLocator(first);
    Engine->GetRoots(second);
    windows_.Form5->UpdateInfo(Engine->GetLocatorDegree(), first, Engine->GetRootCount(), second);
  }
  if (km::workbench::FeedsErrorValues(status)) {
    // With erasures the decoder computes no evaluator and derivative of the errors' own: their
    // blocks stay empty (degree -1) and the errata's stand beside them.
    const bool own = km::workbench::FeedsErrorEvaluator(status, erasures);
    Engine->GetEvaluator(first);
    Engine->GetDerivative(second);
    Engine->GetErrorValues(third);
    windows_.Form6->UpdateInfo(own ? Engine->GetEvaluatorDegree() : -1, first,
                               own ? Engine->GetDerivativeDegree() : -1, second,
                               Engine->GetRootCount(), third);
  }
  if (km::workbench::FeedsErrorPolynom(status)) {
    TFrameBytes errors;
    Engine->GetErrorVector(errors);
    windows_.Form7->UpdateInfo(n, errors);
  }
  FeedErasureResults(status);
}

void TForm1::FeedErasureResults(int status) {
  const int erasures = state_.DecodedErasures;
  TPolynom first;
  TPolynom second;
  TPolynom third;
  if (km::workbench::FeedsModifiedSyndrome(status, erasures)) {
    Engine->GetModifiedSyndrome(first);
    windows_.Form4->UpdateErasureInfo(state_.MediumCheckLen, first);
  }
  if (km::workbench::FeedsErasureLocator(status, erasures)) {
    Engine->GetErasureLocator(first);
    const int count = state_.ErasureLocators(second);
    windows_.Form5->UpdateErasureInfo(Engine->GetErasureLocatorDegree(), first, count, second);
  }
  if (km::workbench::FeedsErrataLocator(status, erasures)) {
    Engine->GetErrataLocator(first);
    Engine->GetErrataRoots(second);
    windows_.Form5->UpdateErrataInfo(Engine->GetErrataLocatorDegree(), first,
                                     Engine->GetErrataRootCount(), second);
  }
  if (km::workbench::FeedsErrataValues(status, erasures)) {
    Engine->GetErrataEvaluator(first);
    Engine->GetErrataDerivative(second);
    Engine->GetErrataValues(third);
    windows_.Form6->UpdateErrataInfo(Engine->GetErrataEvaluatorDegree(), first,
                                     Engine->GetErrataDerivativeDegree(), second,
                                     Engine->GetErrataRootCount(), third);
  }
}

bool TForm1::StringGrid2SelectCell(int ACol, int ARow) {
  const int idx = ACol + kGridColumns * ARow;
  if (!state_.CanSelectErrorCell(idx)) return false;
  StatusBar1->setPanelText(1, CoefficientText("E", state_.ErrorCoefficientIndex(idx),
                                              StringGrid2->cellText(ACol, ARow)));
  return true;
}

void TForm1::Image1Click() {
  const QTime now = clock_();
  Image2->setVisible(km::workbench::RevealsMakerLogo(TrackBar1->value(), TrackBar2->value(),
                                                     now.hour(), now.minute()));
}

void TForm1::Button12Click() {
  windows_.AboutBox->exec();
}

void TForm1::Button4Click() {
  ShowWindow(windows_.Form2);
}
void TForm1::Button5Click() {
  ShowWindow(windows_.Form3);
}
void TForm1::Button6Click() {
  ShowWindow(windows_.Form4);
}
void TForm1::Button7Click() {
  ShowWindow(windows_.Form5);
}
void TForm1::Button8Click() {
  ShowWindow(windows_.Form6);
}
void TForm1::Button9Click() {
  ShowWindow(windows_.Form7);
}
void TForm1::Button10Click() {
  ShowWindow(windows_.Form8);
}
void TForm1::Button11Click() {
  ShowWindow(windows_.Form9);
}
void TForm1::Button13Click() {
  ShowWindow(windows_.Form10);
}

bool TForm1::FormCloseQuery() {
  return km::ui::CloseQuery(*windows_.Form8, *windows_.Form9);
}

void TForm1::FormClose() {
  for (QWidget* window : std::initializer_list<QWidget*>{
           windows_.Form2, windows_.Form3, windows_.Form4, windows_.Form5, windows_.Form6,
           windows_.Form7, windows_.Form8, windows_.Form9, windows_.AboutBox, windows_.Form10})
    window->close();
}

void TForm1::closeEvent(QCloseEvent* event) {
  if (!FormCloseQuery()) {
    event->ignore();
    return;
  }
  FormClose();
  event->accept();
}
