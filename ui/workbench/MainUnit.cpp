// The main window: its layout, the encoder side, the distortion medium and the decoder side.
#include "MainUnit.h"

#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

#include <span>
#include <vector>

#include "ClickImage.h"
#include "CloseQuery.h"
#include "DecodeTrace.h"
#include "FieldPolynomials.h"
#include "FrameListDialog.h"
#include "FrameText.h"
#include "GFCmain.h"
#include "GFPmain.h"
#include "GFcurves.h"
#include "GFdecerr.h"
#include "GFdecloc.h"
#include "GFdecsyn.h"
#include "GFdecval.h"
#include "GFencext.h"
#include "GFstats.h"
#include "IdentifyDialog.h"
#include "InfoUnit.h"
#include "MLXabout.h"
#include "Profiles.h"
#include "Program.h"
#include "RSEngine.h"
#include "RandomSource.h"
#include "Readers.h"
#include "SoftCandidatesDialog.h"
#include "StatusBar.h"
#include "StringGrid.h"
#include "TextBytes.h"
#include "TraceWindow.h"
#include "UiTexts.h"
#include "Widgets.h"

using namespace km::texts;
using namespace km::ui;

namespace {

// Builds the main form and carries a frame through it: information is encoded, the frame's bytes
// are distorted or erased, the result is decoded and the inspection windows are filled. state_
// holds the frames and counts, and the grids, labels and fields are redrawn from it after a
// change. A frame enters through Button1Click, which encodes one, or takeFrame, which adopts a
// loaded one; both drop the results of an earlier decoding. The windows read their polynomials out
// of Engine, so they must be fed right after the decoding they describe; for an interleaved block
// FeedCodeword therefore decodes the chosen codeword again.
constexpr int kGridColumns = 32;
constexpr int kGridRows = 8;
// 253 one-byte characters and the smallest choice of 2 check bytes make a frame of 255.
constexpr int kMaxTextLength = 253;
// Two letters or digits, upper-cased, unfilled positions shown as blanks.
const QString kCellMask = QStringLiteral(">NN; ");

// Always two digits, so that 10 shows as 0A and lines up with the other cells.
QString Hex(std::uint8_t byte) {
  return QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper();
}

// Closes the parenthesis that the caller's text opens. Callers that add a note cut this last
// character off and put it back after the note.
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

// A parent that is not a box layout is left alone, and the new column then belongs to nobody until
// the caller adds it somewhere.
QVBoxLayout* Column(QLayout* parent) {
  auto* column = new QVBoxLayout;
  column->setSpacing(2);
  if (auto* row = qobject_cast<QBoxLayout*>(parent)) row->addLayout(column);
  return column;
}

// At least three digits without a prefix: 285 gives 11D. The list of polynomials puts 0x in front
// itself.
QString PolynomialText(unsigned polynomial) {
  return QStringLiteral("%1").arg(polynomial, 3, 16, QLatin1Char('0')).toUpper();
}

// A hex file holds text only; anything else, and a .bin file whatever its bytes, is frames of raw
// bytes.
bool LooksLikeHexText(const QByteArray& data) {
  // Hex digits are not required here, so that a mistyped line still goes to ParseFrameLine, which
  // can name the wrong column. Empty data passes too and yields no frames.
  return std::all_of(data.begin(), data.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u == '\n' || u == '\r' || u == '\t' || (u >= 0x20 && u < 0x7F);
  });
}

bool IsHexDigit(QChar c) {
  return c.isDigit() || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// Text pasted into the information is read as bytes when it starts with a hex pair (0x allowed)
// and holds nothing but hex digits, blanks, commas and x; anything else is ordinary text.
bool LooksLikeHexBytes(const QString& line) {
  const QString text = line.trimmed();
  const int start = text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive) ? 2 : 0;
  // The size is tested before the two digits are read, so a short text such as "0x4" is refused
  // without reading past its end.
  if (text.size() < start + 2 || !IsHexDigit(text[start]) || !IsHexDigit(text[start + 1]))
    return false;
  // The pair alone is not enough: "Dear" starts with the hex pair De, and its r makes it ordinary
  // text.
  return std::all_of(text.begin(), text.end(), [](QChar c) {
    return IsHexDigit(c) || c.isSpace() || c == u',' || c == u'x' || c == u'X';
  });
}

// The 1-based column of byte `index` of a line that reads as bytes, or just after the line's last
// character when it has fewer: where a wrong count of bytes first goes wrong.
int ByteColumn(const QString& line, int index) {
  // Walks the line run by run and counts pairs of digits. In "41 0x42 43" byte 1 gives column 4,
  // where its 0x begins; in "414243" byte 2 gives column 5. Only the first pair after a 0x is
  // reported at the prefix, the later ones at their own digits.
  int bytes = 0;
  int i = 0;
  while (i < line.size()) {
    if (!IsHexDigit(line[i])) {
      ++i;
      continue;
    }
    const int run = i;
    if (line.mid(i, 2).compare(QLatin1String("0x"), Qt::CaseInsensitive) == 0) i += 2;
    // A digit without a partner is stepped over and not counted as a byte.
    if (i + 1 >= line.size() || !IsHexDigit(line[i])) {
      ++i;
      continue;
    }
    for (bool first = true; i + 1 < line.size() && IsHexDigit(line[i]); i += 2, first = false)
      if (bytes++ == index) return (first ? run : i) + 1;
  }
  // Trailing blanks and commas do not count: "41 42 , " gives column 6, right after the last
  // digit. A line of blanks alone gives column 1.
  int last = static_cast<int>(line.size()) - 1;
  while (last >= 0 && (line[last] == u' ' || line[last] == u','))
    --last;
  return last + 2;
}

// The codes layer fills its details into Russian and English lines of its own.
QString FrameErrorText(const km::codes::TTextError& error) {
  return QString::fromStdString(
      km::ui::ProgramLanguage() == km::ui::TLanguage::English ? error.English : error.Message);
}

// What is wrong with a code in the program's language, empty when it is usable: the codes layer
// keeps both languages of its texts.
QString CodeProblem(const km::codes::TCodeParameters& code) {
  const auto problem = km::codes::CheckCode(code);
  if (!problem) return {};
  const std::string_view line = km::ui::ProgramLanguage() == km::ui::TLanguage::English
                                    ? problem->Text.English
                                    : problem->Text.Russian;
  QString text = QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
  // Each arg() fills the lowest numbered place still open, so the arguments have to come in the
  // order of the text's places.
  for (const std::string& argument : problem->Arguments)
    text = text.arg(QString::fromStdString(argument));
  return text;
}

void ShowWindow(QWidget* window) {
  window->show();
  // show() does nothing for a window that is already open behind others; these two calls bring it
  // to the front and give it the keyboard.
  window->raise();
  window->activateWindow();
}

}  // namespace

TForm1::TForm1(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      clock_([] { return QTime::currentTime(); }),
      chooseFile_([this](bool save) {
        QFileDialog dialog(this, save ? kSaveFrameCaption : kLoadFramesCaption, InitialFolder(),
                           kFrameFilter);
        dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        if (!save) dialog.setFileMode(QFileDialog::ExistingFile);
        // A cancelled dialog answers with an empty path, which the load and save handlers take as
        // nothing chosen.
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
      }) {
  setObjectName(QStringLiteral("Form1"));
  // The functions group has a fourth row of buttons under the original three, the medium a row
  // for the random erasure and one for the noisy channel, the decoder side one for the soft
  // decoder.
  setFixedSize(658, 898);
  QVBoxLayout* column = MakeWindowColumn(this);
  buildEncoderSide(AddGroupBox(column, "GroupBox1", kEncoderGroup));
  buildMedium(AddGroupBox(column, "GroupBox2", kMediumGroup));
  buildDecoderSide(AddGroupBox(column, "GroupBox3", kDecoderGroup));
  buildWindowButtons(AddGroupBox(column, "GroupBox4", kFunctionsGroup));
  column->addStretch(1);
  StatusBar1 = new TStatusBar({100, 100}, this);
  column->addWidget(StatusBar1);
  // Comes last because it clears and fills the controls made above, the status bar included.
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
  auto* textRow = new QHBoxLayout;
  textRow->setSpacing(4);
  column->addLayout(textRow);
  textRow->addWidget(Edit1, 1);
  // Runs before TrackBar0 and TrackBar1 exist, so nothing in it may call a handler that uses the
  // sliders.
  buildCodeRow(box, textRow);
  auto* row = new QHBoxLayout;
  column->addLayout(row);
  QVBoxLayout* left = Column(row);
  Label2 = MakeLabel(box, QStringLiteral("Label2"), QString());
  // The slider holds half the number of check bytes: 1 to 127 stands for the even counts 2 to 254.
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

// The code beside the text: the profiles in a list, the custom code's field, root step, basis and
// depth under the button next to it, which takes no room of the window's until it opens.
void TForm1::buildCodeRow(QWidget* box, QBoxLayout* row) {
  ComboBox1 = new QComboBox(box);
  ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
  ComboBox1->setToolTip(kCodeHint);
  // The custom code takes entry 0, so profile i stands at entry i + 1. chosenCode, chooseCode and
  // ComboBox1Change count on that shift.
  ComboBox1->addItem(kCustomCode);
  for (const km::codes::TProfile& profile : km::codes::Profiles())
    ComboBox1->addItem(QString::fromUtf8(profile.Title.data(), qsizetype(profile.Title.size())));
  auto* more = new QToolButton(box);
  more->setObjectName(QStringLiteral("ButtonCode"));
  more->setText(QStringLiteral("..."));
  more->setToolTip(kCustomCodeHint);
  more->setPopupMode(QToolButton::InstantPopup);
  auto* menu = new QMenu(more);
  auto* panel = new QWidget(menu);
  auto* form = new QGridLayout(panel);
  form->setContentsMargins(6, 4, 6, 4);
  ComboBox2 = new QComboBox(panel);
  ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
  ComboBox2->setToolTip(kPolynomialHint);
  // The number itself is stored as the entry's data; chosenCode reads it back and ShowCodeControls
  // searches by it, so the text can change freely.
  for (const unsigned polynomial : km::PrimitivePolynomials())
    ComboBox2->addItem(QStringLiteral("0x") + PolynomialText(polynomial), polynomial);
  ComboBox2->setCurrentIndex(ComboBox2->findData(km::codes::kDefaultPolynomial));
  SpinEdit1 = new QSpinBox(panel);
  SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
  SpinEdit1->setToolTip(kRootStepHint);
  SpinEdit1->setRange(1, 254);
  CheckBox1 = new QCheckBox(kDualBasisBox, panel);
  CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
  ComboBox3 = new QComboBox(panel);
  ComboBox3->setObjectName(QStringLiteral("ComboBox3"));
  ComboBox3->setToolTip(kInterleaveHint);
  const std::pair<TText, QWidget*> items[] = {
      {kPolynomialLabel, ComboBox2}, {kRootStepLabel, SpinEdit1}, {kInterleaveLabel, ComboBox3}};
  int line = 0;
  for (const auto& [caption, control] : items) {
    form->addWidget(MakeLabel(panel, QString(), caption, Qt::AlignLeft | Qt::AlignVCenter), line,
                    0);
    form->addWidget(control, line++, 1);
  }
  form->addWidget(CheckBox1, line, 0, 1, 2);
  auto* action = new QWidgetAction(menu);
  action->setDefaultWidget(panel);
  menu->addAction(action);
  // Laid out now rather than when the menu first opens, so that its texts have their room at once.
  panel->resize(panel->sizeHint());
  form->setGeometry(panel->rect());
  more->setMenu(menu);
  row->addWidget(MakeLabel(box, QString(), kCodeLabel));
  row->addWidget(ComboBox1);
  row->addWidget(more);
  // Connected after the list is filled: the first addItem changes the current index, and
  // ComboBox1Change would then reach for sliders that are not made yet. FormCreate calls it by
  // hand once everything stands.
  connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TForm1::ComboBox1Change);
}

void TForm1::buildMedium(QWidget* box) {
  auto* column = new QVBoxLayout(box);
  column->setSpacing(3);
  Label4 = MakeLabel(box, QStringLiteral("Label4"), QString());
  column->addWidget(Label4);
  StringGrid1 = MakeFrameGrid(box, QStringLiteral("StringGrid1"), kStringGrid1Hint, CreamColor());
  StringGrid1->setSelectCellHandler(
      [this](int ACol, int ARow) { return StringGrid1SelectCell(ACol, ARow); });
  // The mask lets letters beyond F and half-filled cells through, so the handler checks the text
  // again before it changes a byte.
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
  // Even rows hold labels and odd rows the controls under them, which is what the span in the loop
  // below relies on.
  QWidget* const cells[4][2] = {
      {Label3, Label8}, {TrackBar2, Button2}, {Label11, Label12}, {TrackBar3, Button14}};
  // The labels of the right column reach over the third, which holds buttons only.
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 2; ++col)
      rows->addWidget(cells[row][col], row, col, 1, col == 1 && row % 2 == 0 ? 2 : 1);
  // The question which code the frame is of, beside the medium's buttons.
  QPushButton* identify = MakeButton(box, QStringLiteral("ButtonIdentify"), kIdentifyGroup);
  rows->addWidget(identify, 1, 2);
  connect(identify, &QPushButton::clicked, this, &TForm1::ButtonIdentifyClick);
  // The codeword of an interleaved block that the inspection windows show, under it.
  auto* codewordRow = new QHBoxLayout;
  rows->addLayout(codewordRow, 3, 2);
  SpinEdit2 = new QSpinBox(box);
  SpinEdit2->setObjectName(QStringLiteral("SpinEdit2"));
  SpinEdit2->setToolTip(kCodewordHint);
  // One codeword until a frame enters; Button1Click and takeFrame then set the upper end to the
  // block's number of codewords.
  SpinEdit2->setRange(1, 1);
  // No taller than the button beside it: the window has no height to spare.
  SpinEdit2->setMaximumHeight(Button14->sizeHint().height());
  codewordRow->addWidget(MakeLabel(box, QStringLiteral("Label13"), kCodewordLabel));
  codewordRow->addWidget(SpinEdit2);
  connect(SpinEdit2, &QSpinBox::valueChanged, this, &TForm1::SpinEdit2Change);
  connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
  connect(Button14, &QPushButton::clicked, this, &TForm1::Button14Click);
  StringGrid1->setToggleMarkHandler(
      [this](int ACol, int ARow) { StringGrid1ToggleErasure(ACol, ARow); });
  StringGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(StringGrid1, &QWidget::customContextMenuRequested, this,
          &TForm1::StringGrid1ContextPopup);
  buildSoftChannelRow(box, column);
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
  buildSoftDecoderRow(box, column);
  auto* row = new QHBoxLayout;
  column->addLayout(row);
  Image1 = new TClickImage(QStringLiteral("Image1"), QStringLiteral(":/logos/program.png"),
                           {135, 40}, box);
  Image2 = new TClickImage(QStringLiteral("Image2"), QStringLiteral(":/logos/maker.png"), {135, 40},
                           box);
  QSizePolicy keepPlace = Image2->sizePolicy();
  // The hidden logo keeps its place, so showing it does not push the other controls of the row
  // aside.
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
  // Button4 to Button12 fill three rows of three: i = 5 makes Button9 in row 1, column 2.
  for (int i = 0; i < 9; ++i) {
    QPushButton* button = MakeButton(box, QStringLiteral("Button%1").arg(i + 4), captions[i]);
    button->setFixedSize(200, 20);
    grid->addWidget(button, i / 3, i % 3);
  }
  QPushButton* curves = MakeButton(box, QStringLiteral("Button13"), kButton13);
  curves->setFixedSize(200, 20);
  grid->addWidget(curves, 3, 0);
  QPushButton* load = MakeButton(box, QStringLiteral("ButtonLoadFrames"), kLoadFrames);
  QPushButton* save = MakeButton(box, QStringLiteral("ButtonSaveFrame"), kSaveFrame);
  for (QPushButton* button : {load, save})
    button->setFixedSize(200, 20);
  grid->addWidget(load, 3, 1);
  grid->addWidget(save, 3, 2);
  connect(load, &QPushButton::clicked, this, &TForm1::ButtonLoadClick);
  connect(save, &QPushButton::clicked, this, &TForm1::ButtonSaveClick);
  const std::pair<int, void (TForm1::*)()> handlers[] = {
      {4, &TForm1::Button4Click},   {5, &TForm1::Button5Click},   {6, &TForm1::Button6Click},
      {7, &TForm1::Button7Click},   {8, &TForm1::Button8Click},   {9, &TForm1::Button9Click},
      {10, &TForm1::Button10Click}, {11, &TForm1::Button11Click}, {12, &TForm1::Button12Click},
      {13, &TForm1::Button13Click}};
  for (const auto& [number, handler] : handlers) {
    // The buttons are found by the object names given above, so a number in this table must match
    // a name.
    connect(box->findChild<QPushButton*>(QStringLiteral("Button%1").arg(number)),
            &QPushButton::clicked, this, handler);
  }
}

void TForm1::FormCreate() {
  Reseed();
  // Reset before the labels below take their counts from it.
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
  // The sliders' signals are connected further down, so the captions get their first values from
  // direct calls.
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
  ShowSoftSendState();
  ComboBox4Change();
  setWindowTitle(CreditText());
  Engine = std::make_unique<TMLXENGINE>();
  // eventFilter sees the paste keys of these two controls before the controls do.
  StringGrid1->installEventFilter(this);
  Edit1->installEventFilter(this);
  // Fills the list of depths, which has been empty so far, and enables the custom code's controls.
  ComboBox1Change();
}

void TForm1::TrackBar0Change() {
  Label0->setText(kLabel0 + QString::number(TrackBar0->value()));
}

void TForm1::TrackBar1Change() {
  // One slider gives both numbers: at 8 the captions show 16 and 8.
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
  // Typing replaces pasted bytes, so they are dropped. While pasteIntoInformation writes their
  // text into the field, the flag keeps them.
  if (!showingPasted_) state_.PastedInfo.clear();
  // Counts bytes and not characters, since a pasted block may be longer than the text that the
  // field can show.
  Label1->setText(kLabel1 + Counted(kLabel1Size, int(InformationBytes().size())));
}

QByteArray TForm1::InformationBytes() const {
  // Pasted bytes take precedence over the field, whose text is cut at its maximum length and need
  // not turn back into the same bytes.
  if (state_.PastedInfo.empty()) return BytesFromText(Edit1->text());
  return QByteArray(reinterpret_cast<const char*>(state_.PastedInfo.data()),
                    static_cast<qsizetype>(state_.PastedInfo.size()));
}

bool TForm1::pasteIntoInformation(const QString& text) {
  QString line = text;
  // Line breaks and tabs become blanks one for one, so the columns in an error message still fit
  // the pasted text.
  for (QChar& c : line)
    if (c == u'\t' || c == u'\r' || c == u'\n') c = u' ';
  // A profile fixes the information's length; the custom code's k follows it.
  const bool profile = ComboBox1->currentIndex() > 0;
  km::codes::TTextError error;
  // A count of -1 accepts any number of bytes, which is then checked against the size of the
  // information block below.
  const auto frame = km::codes::ParseFrameLine(
      line.toStdString(), profile ? chosenCode().BlockInfoLen() : -1, false, error);
  QString wrong = frame ? QString() : FrameErrorText(error);
  int column = error.Column;
  constexpr int kLongestInfo = static_cast<int>(std::tuple_size_v<TInfoBlock>);
  if (frame && frame->Bytes.size() > std::size_t{kLongestInfo}) {
    wrong = kPasteInfoTooLong.arg(frame->Bytes.size()).arg(kLongestInfo);
    // Byte indexes start at 0, so index kLongestInfo is the first byte too many.
    column = ByteColumn(line, kLongestInfo);
  } else if (!frame && column == 0) {
    // Only the count is wrong: the place named is where the first byte too many or too few is.
    column = ByteColumn(line, profile ? chosenCode().BlockInfoLen() : 0);
  }
  // Leaves before the field or the stored bytes change, so a refused paste keeps the information
  // as it was.
  if (!wrong.isEmpty()) {
    StatusBar1->setPanelText(2, kPasteInfoRefusedAt.arg(column).arg(wrong));
    return false;
  }
  // The flag goes back to its old value on leaving the function, after the direct call of
  // Edit1Change below has also run under it.
  const QScopedValueRollback keep(showingPasted_, true);
  // Stored ahead of setText, because the Edit1Change it sets off counts these bytes.
  state_.PastedInfo = frame->Bytes;
  Edit1->setText(TextFromBytes(frame->Bytes.data(), static_cast<int>(frame->Bytes.size())));
  Edit1Change();  // also when the text shows as it did
  StatusBar1->setPanelText(2, QString());
  return true;
}

void TForm1::Button1Click() {
  const km::codes::TCodeParameters code = chosenCode();
  // A code of the codes layer is refused before anything changes; the engine's own frame keeps
  // the engine's messages.
  if (!km::workbench::TTransmission::IsPlainCode(code)) {
    const QString wrong = CodeProblem(code);
    if (!wrong.isEmpty()) {
      StatusBar1->setPanelText(2, wrong);
      return;
    }
  }
  // Everything of the old frame goes before the encoder runs, so a failed encoding leaves empty
  // grids and the distort, erase and decode buttons off.
  StringGrid1->clearCells();
  Edit2->clear();
  StatusBar1->setPanelText(0, QString());
  StatusBar1->setPanelText(2, QString());
  Label4->setText(kLabel4);
  Button2->setEnabled(false);
  Button3->setEnabled(false);
  Button14->setEnabled(false);
  windows_.Form3->FlushInfo();
  decodedStatus_ = 0;
  ForgetSoftDecoding();
  ForgetTrace();
  // Stays false when the encoding fails. Traces compare with the sent frame only once this is
  // true.
  sentKnown_ = false;

  const QByteArray text = InformationBytes();
  std::string msg;
  const int status =
      state_.EncodeCode(*Engine, code,
                        std::span(reinterpret_cast<const std::uint8_t*>(text.constData()),
                                  static_cast<std::size_t>(text.size())),
                        msg);
  StatusBar1->setPanelText(2, CoreText(msg));
  // Also needed after a failure, so that the received text and the count of distorted bytes do not
  // keep the old frame's values.
  RecountDistortion();
  // A new frame carries no erasures; up to all of its bytes may be erased at random.
  ShowErasedCount();
  TrackBar3->setMaximum(state_.MediumFrameLen);
  // Sizes the grids for the new frame first, because the loop below writes one cell per byte.
  ShowBlockSize();
  ShowSoftSendState();
  if (status != TMLXENGINE::kEncoded) return;
  sentKnown_ = true;
  const int n = state_.MediumFrameLen;
  for (int i = 0; i < n; ++i)
    StringGrid1->setEntryText(i, Hex(state_.MediumFrame[i]));
  Button2->setEnabled(true);
  Button3->setEnabled(true);
  Button14->setEnabled(true);
  TPolynom generator;
  Engine->GetGenPoly(generator);
  {
    // Changing the range or the value would otherwise run SpinEdit2Change, which fills Form3 too;
    // it is filled once, further down.
    const QSignalBlocker quiet(SpinEdit2);
    SpinEdit2->setRange(1, state_.CodewordCount());
    SpinEdit2->setValue(1);
  }
  // Form3 shows one codeword, and the selector has just been set to the first, which has index 0.
  const km::workbench::TCodewordView sent = state_.CodewordOf(state_.SentFrame, 0);
  windows_.Form3->UpdateInfo(sent.FrameLen, sent.Bytes, Engine->GetGenDegree(), generator);
  ShowBasisNotes();
  Label4->setText(kLabel4 + Counted(kLabel4Size, n));
  // chopped(1) takes off the parenthesis that Counted put at the end, so that the note stands
  // inside it.
  if (state_.Code.DualBasis) Label4->setText(Label4->text().chopped(1) + kDualMedium + u')');
}

// Has to follow each change of the medium's bytes: it renews the count, the text read from the
// information part, the caption and the soft values in one go.
void TForm1::RecountDistortion() {
  state_.RecountDistortion();
  Edit2->setText(TextFromBytes(state_.MediumFrame.data(), state_.InfoLen()));
  // setText leaves the cursor at the end, and a long text would then show its tail.
  Edit2->setCursorPosition(0);
  Label8->setText(kLabel8 + QString::number(state_.DistortedBytes));
  ShowSoftValues();
}

void TForm1::Button2Click() {
  StatusBar1->setPanelText(2, QString());
  const int w = TrackBar2->value();
  // A refusal means that the slider asks for more bytes than the frame has, so the message names
  // the frame's length.
  if (!state_.DistortAtRandom(w, [](std::uint32_t m) { return RandomInt(m); })) {
    StatusBar1->setPanelText(2, kDistortTooMany + QString::number(state_.MediumFrameLen));
    return;
  }
  // Redraws just the w cells that changed, whose positions the state has kept from the draw.
  for (int i = 0; i < w; ++i) {
    const int p = state_.DistortedPosition(i);
    StringGrid1->setEntryText(p, Hex(state_.MediumFrame[p]));
  }
  RecountDistortion();
  // One random distortion for each frame: Button1Click and takeFrame turn the button on again.
  Button2->setEnabled(false);
}

bool TForm1::StringGrid1SelectCell(int ACol, int ARow) {
  // The grid is 32 cells wide, so column 5 of row 2 is byte 5 + 32 * 2 = 69.
  const int idx = ACol + kGridColumns * ARow;
  // Returning false refuses the selection of a cell that CanSelectFrameCell rejects, and the panel
  // keeps its text.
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
  // Text that is not a hex byte is replaced by the byte the frame still holds, so the grid and the
  // state agree again.
  if (!km::workbench::ReadHexByte(Value.toStdString(), byte)) {
    StringGrid1->setCellText(ACol, ARow, Hex(state_.MediumFrame[idx]));
    return;
  }
  // The state changes first, because RecountDistortion compares and shows what it finds there.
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
  // Asked for separately because a mark changes no byte, and RecountDistortion, which would do it,
  // is not called here.
  ShowSoftValues();
}

// The erasure's toggle where the cell holds a byte of the frame, and the grid's copy everywhere.
void TForm1::StringGrid1ContextPopup(const QPoint& pos) {
  const QModelIndex cell = StringGrid1->indexAt(pos);
  // Outside the cells the index has row and column -1, which makes -1 + 32 * -1 = -33, so
  // isValid() is tested before the state is asked.
  const int idx = cell.column() + kGridColumns * cell.row();
  auto* menu = new QMenu(this);
  menu->setObjectName(QStringLiteral("PopupMenu1"));
  // popup() returns at once while the menu is still open, so the menu deletes itself on closing.
  // The toggle's lambda copies row and column for the same reason.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  if (cell.isValid() && state_.CanEraseFrameCell(idx)) {
    QAction* toggle = menu->addAction(state_.IsErased(idx) ? kUneraseByte : kEraseByte);
    connect(toggle, &QAction::triggered, this,
            [this, col = cell.column(), row = cell.row()] { StringGrid1ToggleErasure(col, row); });
    menu->addSeparator();
  }
  menu->addAction(StringGrid1->copyAction());
  // The position counts from the viewport's corner and not from the grid's frame.
  menu->popup(StringGrid1->viewport()->mapToGlobal(pos));
}

void TForm1::Button14Click() {
  StatusBar1->setPanelText(2, QString());
  if (!state_.EraseAtRandom(TrackBar3->value(), [](std::uint32_t m) { return RandomInt(m); })) {
    StatusBar1->setPanelText(
        2, kEraseTooMany + QString::number(state_.MediumFrameLen - state_.ErasedBytes));
    return;
  }
  // The call does not tell which positions it drew, so each cell gets its byte and mark again.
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
  // Form3 is not emptied, since it shows the sent codeword, which decoding does not change.
  for (TInspectionWindow* window : std::initializer_list<TInspectionWindow*>{
           windows_.Form4, windows_.Form5, windows_.Form6, windows_.Form7})
    window->FlushInfo();
  // Soft values have a decoding of their own. The results of the last one are already cleared at
  // this point, and the rest of this method is skipped.
  if (state_.Soft) {
    DecodeSoftValues();
    return;
  }

  std::string msg;
  const int status = state_.Decode(*Engine, msg);
  const int erasures = state_.DecodedErasures;
  QString message = CoreText(msg);
  // The counts are added to the message only for outcomes where they mean something.
  if (km::workbench::ReportsCorrectedCounts(status, erasures))
    message += kDecodeCounts.arg(state_.CorrectedErrors).arg(state_.CorrectedErasures);
  StatusBar1->setPanelText(2, message);
  const int n = state_.MediumFrameLen;
  if (km::workbench::HasRestoredText(status))
    Edit3->setText(TextFromBytes(state_.DecodeFrame.data(), state_.InfoLen()));
  // A profile's information is longer than the field: its beginning, the text, stays in sight.
  Edit3->setCursorPosition(0);
  // Only a corrected frame has error bytes to show; after any other outcome the grid stays empty.
  if (status == TMLXENGINE::kCorrected) {
    Label6->setText(kLabel6 + Counted(kLabel6Count, state_.FoundErrorCount()));
    for (int i = 0; i < n; ++i) {
      StringGrid2->setEntryText(i, Hex(state_.FoundErrors[i]));
      StringGrid2->setEntryMarked(i, state_.IsErased(i));
    }
  }

  // Remembered so that SpinEdit2Change knows whether there is a decoding to show. Zero stands for
  // none.
  decodedStatus_ = status;
  // A plain frame is a single codeword and Engine still holds its results, so the windows read
  // them as they are. In an interleaved block one codeword has to be decoded again first.
  if (state_.IsPlainFrame()) {
    FeedDecoderWindows(status, state_.Codeword(0));
    TraceCodeword(0);
  } else {
    FeedCodeword(SpinEdit2->value() - 1);
  }
}

// Serves Button3Click and SpinEdit2Change. The windows are emptied here because on a change of
// codeword they still hold the previous one, and a decoding that stops early fills only some of
// them.
void TForm1::FeedCodeword(int c) {
  for (TInspectionWindow* window : std::initializer_list<TInspectionWindow*>{
           windows_.Form4, windows_.Form5, windows_.Form6, windows_.Form7})
    window->FlushInfo();
  // Puts this codeword's results into Engine, from which the next call reads them.
  const int status = state_.DecodeCodeword(*Engine, c);
  FeedDecoderWindows(status, state_.Codeword(c));
  TraceCodeword(c);
}

// The same decoding once more, on a copy, after the inspection windows have taken the engine's
// results: the engine ends with the same results, and the main window's decoding stays as it is.
void TForm1::TraceCodeword(int c) {
  const km::workbench::TCodewordView view = state_.Codeword(c);
  // A separate copy, as the traced decoding may correct the bytes it is given.
  TFrameBytes frame = view.Bytes;
  const TFrameBytes sent = state_.CodewordOf(state_.SentFrame, c).Bytes;
  // A loaded frame has no known sent codeword, and the trace gets a null pointer in its place.
  trace_ = std::make_unique<km::trace::TDecodeTrace>(km::trace::TraceDecode(
      *Engine, view.FrameLen, frame, view.CheckLen, state_.MediumB,
      std::span(view.Erasures.data(), static_cast<std::size_t>(view.ErasureCount)),
      sentKnown_ ? &sent : nullptr));
  ButtonTrace->setEnabled(true);
  // A trace window made earlier follows along; otherwise the trace waits for ButtonTraceClick.
  if (traceWindow_) traceWindow_->showTrace(*trace_);
}

void TForm1::ForgetTrace() {
  trace_.reset();
  ButtonTrace->setEnabled(false);
  // The window is closed but kept, and the next ButtonTraceClick shows it again with the new
  // trace.
  if (traceWindow_) traceWindow_->close();
}

TTraceWindow* TForm1::traceWindow() const {
  return traceWindow_;
}

void TForm1::ButtonTraceClick() {
  if (!trace_) return;
  if (!traceWindow_) {
    traceWindow_ = new TTraceWindow(this);
    // ShowBasisNotes skips the trace window while there is none, so a new one takes the current
    // note from Form3.
    traceWindow_->setBasisNote(windows_.Form3->BasisNote());
  }
  traceWindow_->showTrace(*trace_);
  ShowWindow(traceWindow_);
}

// The status tells how far the decoding came, and each test lets through just the results that
// exist at that point. first, second and third are scratch buffers, which each branch fills again
// before it uses them. Windows without new results keep the empty state that FlushInfo gave them.
void TForm1::FeedDecoderWindows(int status, const km::workbench::TCodewordView& view) {
  const int n = view.FrameLen;
  const int erasures = view.ErasureCount;
  TPolynom first;
  TPolynom second;
  TPolynom third;
  if (km::workbench::FeedsSyndrome(status)) {
    Engine->GetSyndrome(first);
    windows_.Form4->UpdateInfo(n, view.Bytes, view.CheckLen, first);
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
    // The values sit beside the roots, so the root count is their length too.
    windows_.Form6->UpdateInfo(own ? Engine->GetEvaluatorDegree() : -1, first,
                               own ? Engine->GetDerivativeDegree() : -1, second,
                               Engine->GetRootCount(), third);
  }
  if (km::workbench::FeedsErrorPolynom(status)) {
    TFrameBytes errors;
    Engine->GetErrorVector(errors);
    windows_.Form7->UpdateInfo(n, errors);
  }
  FeedErasureResults(status, view);
}

// The second half of FeedDecoderWindows: these predicates also look at the number of erasures, and
// the results go into the blocks beside the usual ones.
void TForm1::FeedErasureResults(int status, const km::workbench::TCodewordView& view) {
  const int erasures = view.ErasureCount;
  TPolynom first;
  TPolynom second;
  TPolynom third;
  if (km::workbench::FeedsModifiedSyndrome(status, erasures)) {
    Engine->GetModifiedSyndrome(first);
    windows_.Form4->UpdateErasureInfo(view.CheckLen, first);
  }
  if (km::workbench::FeedsErasureLocator(status, erasures)) {
    Engine->GetErasureLocator(first);
    // These locators come from the view, which holds the erased positions, while the polynomial
    // before them comes from Engine.
    view.Locators(second);
    windows_.Form5->UpdateErasureInfo(Engine->GetErasureLocatorDegree(), first, erasures, second);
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
  // Refuses cells that CanSelectErrorCell rejects, so the panel names an error coefficient only
  // where there is one.
  if (!state_.CanSelectErrorCell(idx)) return false;
  StatusBar1->setPanelText(1, CoefficientText("E", state_.ErrorCoefficientIndex(idx),
                                              StringGrid2->cellText(ACol, ARow)));
  return true;
}

void TForm1::Image1Click() {
  const QTime now = clock_();
  // Decided afresh on each click from the two sliders and the time of day, so a later click can
  // also hide the picture again.
  Image2->setVisible(km::workbench::RevealsMakerLogo(TrackBar1->value(), TrackBar2->value(),
                                                     now.hour(), now.minute()));
}

void TForm1::Button12Click() {
  // exec() is modal and returns when the box closes, unlike ShowWindow, which leaves the main
  // window usable.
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
  // Made on demand, so it may not exist; the other windows come ready in windows_.
  if (traceWindow_) traceWindow_->close();
}

km::codes::TCodeParameters TForm1::chosenCode() const {
  // Entry 0, the custom code, gives -1, and an empty selection gives -2. Both take the path below.
  const int profile = ComboBox1->currentIndex() - 1;
  if (profile >= 0) {
    km::codes::TCodeParameters code = km::codes::Profiles()[static_cast<std::size_t>(profile)].Code;
    // The depth comes from the list, which ComboBox1Change has filled with the profile's depths,
    // and replaces the one stored in the profile.
    code.Interleave = ComboBox3->currentData().toInt();
    return code;
  }
  km::codes::TCodeParameters code;
  code.Polynomial = ComboBox2->currentData().toUInt();
  code.RootStep = SpinEdit1->value();
  code.FirstRoot = TrackBar0->value();
  code.DualBasis = CheckBox1->isChecked();
  code.Interleave = ComboBox3->currentData().toInt();
  const int textLen = static_cast<int>(InformationBytes().size());
  // Rounds up so that the codewords together hold the whole text: 500 bytes at depth 3 give (500 +
  // 2) / 3 = 167 for each, room for 501.
  code.K = (textLen + code.Interleave - 1) / code.Interleave;
  code.N = code.K + 2 * TrackBar1->value();
  return code;
}

void TForm1::chooseCode(const km::codes::TCodeParameters& code) {
  const km::codes::TProfile* profile = km::codes::ProfileOf(code);
  const auto profiles = km::codes::Profiles();
  // Both pointers lie in the profile table, so their difference is the index, and 1 is added for
  // the custom entry. A code that matches no profile becomes the custom one.
  ComboBox1->setCurrentIndex(profile ? static_cast<int>(profile - profiles.data()) + 1 : 0);
  // Must come after the list's change: ComboBox1Change refills the depths and sets the profile's
  // own values, and the code's depth can be chosen only from the new list.
  ShowCodeControls(code);
}

void TForm1::ShowCodeControls(const km::codes::TCodeParameters& code) {
  // findData gives -1 for a value the list does not offer, which leaves the box without a
  // selection.
  ComboBox2->setCurrentIndex(ComboBox2->findData(code.Polynomial));
  SpinEdit1->setValue(code.RootStep);
  CheckBox1->setChecked(code.DualBasis);
  ComboBox3->setCurrentIndex(ComboBox3->findData(code.Interleave));
  TrackBar0->setValue(code.FirstRoot);
  // The reverse of chosenCode, where the slider's value is doubled. The information's length has
  // no control here, as the custom code takes it from the text.
  TrackBar1->setValue(code.CheckLen() / 2);
}

void TForm1::ComboBox1Change() {
  const int index = ComboBox1->currentIndex();
  const bool custom = index <= 0;
  // A profile fixes these values, so they can be seen but not changed. The depth stays free within
  // the profile's list.
  for (QWidget* control :
       std::initializer_list<QWidget*>{ComboBox2, SpinEdit1, CheckBox1, TrackBar0, TrackBar1})
    control->setEnabled(custom);
  // A profile offers the depths its standard allows, the custom code every depth.
  ComboBox3->clear();
  if (custom) {
    // The first depth added to the emptied box becomes the chosen one.
    for (int depth = 1; depth <= 16; ++depth)
      if (km::codes::IsInterleaveDepth(depth)) ComboBox3->addItem(QString::number(depth), depth);
    return;
  }
  const km::codes::TProfile& profile = km::codes::Profiles()[static_cast<std::size_t>(index - 1)];
  for (const int depth : profile.Depths)
    ComboBox3->addItem(QString::number(depth), depth);
  const km::codes::TCodeParameters code = profile.Code;
  // Follows the filling of the depths, because it selects the profile's depth by searching that
  // list.
  ShowCodeControls(code);
  // Tells how much information the profile wants: K bytes for each codeword, and how many
  // codewords there are.
  StatusBar1->setPanelText(2, kProfileFill.arg(code.K).arg(code.Interleave));
}

void TForm1::SpinEdit2Change() {
  // A plain frame has no second codeword to switch to, and without a frame there is nothing to
  // show.
  if (state_.IsPlainFrame() || !state_.CanEraseFrameCell(0)) return;
  const int c = SpinEdit2->value() - 1;
  windows_.Form3->FlushInfo();
  TPolynom generator;
  Engine->GetGenPoly(generator);
  const km::workbench::TCodewordView sent = state_.CodewordOf(state_.SentFrame, c);
  // Form3 gets the same codeword of the sent frame, so that it matches what the decoder windows
  // show.
  windows_.Form3->UpdateInfo(sent.FrameLen, sent.Bytes, Engine->GetGenDegree(), generator);
  // Without a decoding the decoder windows have nothing to say about the codeword and are left
  // alone.
  if (decodedStatus_ != 0) FeedCodeword(c);
  ShowBasisNotes();
}

void TForm1::ShowBasisNotes() {
  const km::codes::TCodeParameters& code = state_.Code;
  QString note =
      (code.DualBasis ? kDualBasisNote : kPolynomialBasisNote).arg(PolynomialText(code.Polynomial));
  // The codeword's number is added only for blocks of several codewords, and counts from 1 as in
  // the selector.
  if (state_.CodewordCount() > 1)
    note += kCodewordNote.arg(SpinEdit2->value()).arg(state_.CodewordCount());
  for (TInspectionWindow* window : std::initializer_list<TInspectionWindow*>{
           windows_.Form3, windows_.Form4, windows_.Form5, windows_.Form6, windows_.Form7})
    window->SetBasisNote(note);
  if (traceWindow_) traceWindow_->setBasisNote(note);
}

void TForm1::ShowBlockSize() {
  // Rounds up to whole rows with a minimum of 8: 255 bytes need (255 + 31) / 32 = 8, and 1020
  // bytes need 1051 / 32 = 32.
  const int rows = std::max(kGridRows, (state_.MediumFrameLen + kGridColumns - 1) / kGridColumns);
  StringGrid1->setRows(rows);
  StringGrid2->setRows(rows);
  // The range grows for long blocks but does not fall below 255, so a short frame can still be
  // asked for too many; Button2Click then reports it.
  TrackBar2->setMaximum(std::max(255, state_.MediumFrameLen));
}

// Draws bytes and marks together. pasteIntoMedium and takeFrame use it after they have put a whole
// frame into state_.
void TForm1::ShowMediumFrame() {
  for (int i = 0; i < state_.MediumFrameLen; ++i) {
    StringGrid1->setEntryText(i, Hex(state_.MediumFrame[i]));
    StringGrid1->setEntryMarked(i, state_.IsErased(i));
  }
  RecountDistortion();
  ShowErasedCount();
}

bool TForm1::pasteIntoMedium(const QString& text) {
  // Asking whether byte 0 can be erased serves here, and in the load, save and identify handlers,
  // as the test for a frame in the medium.
  if (!state_.CanEraseFrameCell(0)) {
    StatusBar1->setPanelText(2, kPasteNoFrame);
    return false;
  }
  // A copy of the grid comes as tab-separated rows: one frame all the same.
  QString line = text;
  for (QChar& c : line)
    if (c == u'\t' || c == u'\r' || c == u'\n') c = u' ';
  km::codes::TTextError error;
  // The length must be the one of the frame in place, since the code in state_ stays the same.
  const auto frame =
      km::codes::ParseFrameLine(line.toStdString(), state_.MediumFrameLen, true, error);
  if (!frame) {
    // Column 0 means that the error belongs to no single place, so the message then names none.
    StatusBar1->setPanelText(2, error.Column > 0
                                    ? kPasteRefusedAt.arg(error.Column).arg(FrameErrorText(error))
                                    : kPasteRefused.arg(FrameErrorText(error)));
    return false;
  }
  // Reached only with a line that was read in full, so a refused paste leaves bytes and erasures
  // as they were.
  state_.SetMedium(frame->Bytes, frame->Erasures);
  ShowMediumFrame();
  StatusBar1->setPanelText(2, QString());
  return true;
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  // Hex bytes go into the information as they are; other text is typed in as ever.
  if (watched == Edit1 && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
    const QString text = QGuiApplication::clipboard()->text();
    // Passed on, so that the field pastes ordinary text itself.
    if (!LooksLikeHexBytes(text)) return QWidget::eventFilter(watched, event);
    // The key is used up even when the bytes are refused; otherwise the field would paste them as
    // text after all.
    pasteIntoInformation(text);
    event->accept();
    return true;
  }
  if (watched == StringGrid1 &&
      (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) &&
      static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
    // Accepting ShortcutOverride claims the key, so that it arrives as a KeyPress and not as a
    // shortcut. The paste happens on the KeyPress alone, or it would run twice.
    if (event->type() == QEvent::KeyPress) pasteIntoMedium(QGuiApplication::clipboard()->text());
    event->accept();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void TForm1::ButtonLoadClick() {
  const QString path = chooseFile_(false);
  if (path.isEmpty()) return;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    StatusBar1->setPanelText(2, kFileUnreadable.arg(QDir::toNativeSeparators(path)));
    return;
  }
  const QByteArray data = file.readAll();
  // The frames take the length of the code in the medium or of the chosen profile; the custom
  // code with no frame yet takes the file's.
  const bool lengthFixed = state_.CanEraseFrameCell(0) || ComboBox1->currentIndex() > 0;
  km::codes::TCodeParameters code = state_.CanEraseFrameCell(0) ? state_.Code : chosenCode();
  // -1 lets the first frame of a text set the length. From then on length holds its size, and a
  // line of another size is refused.
  int length = lengthFixed ? code.BlockLen() : -1;
  std::vector<km::codes::TTextFrame> frames;
  km::codes::TTextError error;
  if (!path.endsWith(QStringLiteral(".bin"), Qt::CaseInsensitive) && LooksLikeHexText(data)) {
    const QList<QByteArray> lines = data.split('\n');
    for (int i = 0; i < lines.size(); ++i) {
      // Trimming also removes the carriage return that splitting at the line feed leaves behind.
      const std::string line = lines[i].trimmed().toStdString();
      // Blank lines are skipped but still counted, so that i + 1 in the messages is the line
      // number an editor shows.
      if (line.empty()) continue;
      auto frame = km::codes::ParseFrameLine(line, length, true, error);
      if (!frame) {
        StatusBar1->setPanelText(
            2, error.Column > 0
                   ? kLoadRefusedAt.arg(i + 1).arg(error.Column).arg(FrameErrorText(error))
                   : kLoadRefused.arg(i + 1).arg(FrameErrorText(error)));
        // One bad line refuses the whole load, and the medium has not been touched yet.
        return;
      }
      length = static_cast<int>(frame->Bytes.size());
      frames.push_back(std::move(*frame));
    }
  } else {
    const auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(data.constData()),
                                 static_cast<std::size_t>(data.size()));
    // Raw bytes carry no line ends, so without a fixed length all of them together are one frame.
    const auto split =
        km::codes::SplitBinaryFrames(bytes, length > 0 ? length : int(bytes.size()), error);
    if (!split) {
      StatusBar1->setPanelText(2, kLoadRefused.arg(1).arg(FrameErrorText(error)));
      return;
    }
    for (const auto& frame : *split)
      frames.push_back({frame, {}});
  }
  if (frames.empty()) return;
  if (!lengthFixed) {
    // The division rounds down: 511 bytes at depth 2 give 255, and two codewords of 255 make 510.
    // The comparison with BlockLen below refuses such a length.
    code.N = length / code.Interleave;
    // The slider supplies the number of check bytes, which the bytes alone do not tell. If nothing
    // is left for the information, CodeProblem has to refuse the code.
    code.K = code.N - 2 * TrackBar1->value();
  }
  const QString wrong = CodeProblem(code);
  if (!wrong.isEmpty() || code.BlockLen() != length) {
    StatusBar1->setPanelText(2, wrong.isEmpty() ? kBlockTooLong.arg(length) : wrong);
    return;
  }
  // The first change to the form's state; the checks above have passed for the code and the block
  // length.
  takeFrame(code, frames.front());
  StatusBar1->setPanelText(2, kFramesLoaded.arg(frames.size()).arg(QDir::toNativeSeparators(path)));
  if (frames.size() == 1) return;
  // The list stays open beside the window; each frame picked in it enters the medium.
  auto* list = new TFrameListDialog(code, frames, this);
  list->setAttribute(Qt::WA_DeleteOnClose);
  // The list outlives this call, so its handler keeps copies of the code and the frames.
  list->setPickHandler([this, code, frames](int index) {
    takeFrame(code, frames[static_cast<std::size_t>(index)]);
  });
  list->show();
}

void TForm1::ButtonIdentifyClick() {
  if (!state_.CanEraseFrameCell(0)) {
    StatusBar1->setPanelText(2, kIdentifyNoFrame);
    return;
  }
  // Copies only the bytes in use, as the medium's buffer can be longer than the frame.
  std::vector<std::uint8_t> frame(state_.MediumFrame.begin(),
                                  state_.MediumFrame.begin() + state_.MediumFrameLen);
  // Sized from the count of erased bytes to give ErasurePositions its room; the positions it
  // reports are then taken by count.
  std::vector<int> erased(static_cast<std::size_t>(state_.ErasedBytes));
  const int count = state_.ErasurePositions(erased);
  km::codes::TTextFrame marked{frame, {erased.begin(), erased.begin() + count}};
  // The dialog gets the bytes alone. The erasures travel in marked and come back when a code is
  // loaded.
  auto* dialog = new TIdentifyDialog({frame}, this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  // marked is a copy made at the click: the dialog is not modal, and the medium may have changed
  // by the time a code is chosen.
  dialog->setLoadHandler([this, marked](const km::codes::TCodeParameters& code) {
    chooseCode(code);
    // A code with another block length sets just the controls, and the medium stays as it is.
    if (code.BlockLen() == static_cast<int>(marked.Bytes.size())) takeFrame(code, marked);
  });
  dialog->show();
}

// Adopts a frame with its code in place of an encoding. The state changes first, then everything
// derived from the old frame is dropped, and the controls are drawn from the new state at the end.
void TForm1::takeFrame(const km::codes::TCodeParameters& code, const km::codes::TTextFrame& frame) {
  state_.TakeFrame(code, frame.Bytes, frame.Erasures);
  decodedStatus_ = 0;
  ForgetSoftDecoding();
  ForgetTrace();
  // The frame taken stands for the sent one as well, but nobody knows what was sent.
  sentKnown_ = false;
  StringGrid1->clearCells();
  StringGrid2->clearCells();
  Edit3->clear();
  for (TInspectionWindow* window : std::initializer_list<TInspectionWindow*>{
           windows_.Form3, windows_.Form4, windows_.Form5, windows_.Form6, windows_.Form7})
    window->FlushInfo();
  {
    // Without the blocker the reset would run SpinEdit2Change and fill Form3, which has just been
    // emptied.
    const QSignalBlocker quiet(SpinEdit2);
    SpinEdit2->setRange(1, state_.CodewordCount());
    SpinEdit2->setValue(1);
  }
  // The rows must be there before ShowMediumFrame writes one cell per byte; a long block needs
  // more than the usual 8.
  ShowBlockSize();
  ShowMediumFrame();
  // As in Button1Click, a whole frame's worth of bytes may be erased at random.
  TrackBar3->setMaximum(state_.MediumFrameLen);
  Button2->setEnabled(true);
  Button3->setEnabled(true);
  Button14->setEnabled(true);
  ShowSoftSendState();
  ShowBasisNotes();
  Label4->setText(kLabel4 + Counted(kLabel4Size, state_.MediumFrameLen));
  if (code.DualBasis) Label4->setText(Label4->text().chopped(1) + kDualMedium + u')');
}

void TForm1::ButtonSaveClick() {
  if (!state_.CanEraseFrameCell(0)) return;
  const QString path = chooseFile_(true);
  if (path.isEmpty()) return;
  const auto bytes =
      std::span(state_.MediumFrame.data(), static_cast<std::size_t>(state_.MediumFrameLen));
  QByteArray data;
  // Raw bytes have no place for erasures, so the marks are kept only in the text form.
  if (path.endsWith(QStringLiteral(".bin"), Qt::CaseInsensitive)) {
    data = QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
  } else {
    std::vector<int> erased(static_cast<std::size_t>(state_.ErasedBytes));
    const int count = state_.ErasurePositions(erased);
    data = QByteArray::fromStdString(
        km::codes::FormatFrameLine(bytes, std::span(erased.data(), std::size_t(count))) + '\n');
  }
  QFile file(path);
  // A write that takes fewer bytes than asked counts as a failure, just like a file that cannot be
  // opened.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(data) != data.size()) {
    StatusBar1->setPanelText(2, kFileUnwritable.arg(QDir::toNativeSeparators(path)));
    return;
  }
  StatusBar1->setPanelText(2, kFrameSaved.arg(QDir::toNativeSeparators(path)));
}

void TForm1::closeEvent(QCloseEvent* event) {
  // A refusal keeps the main window open and leaves the other windows alone, because FormClose
  // runs only after consent.
  if (!FormCloseQuery()) {
    event->ignore();
    return;
  }
  FormClose();
  event->accept();
}
