// The probability calculator window and its worker, TProbMathThread.
#include "GFPmain.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QThread>
#include <QVBoxLayout>

#include <atomic>
#include <cmath>
#include <new>

#include "Binomial.h"
#include "StatusBar.h"
#include "ToolWindow.h"
#include "TrialMessages.h"
#include "UiTexts.h"
#include "Widgets.h"

using namespace km::texts;
using namespace km::ui;

// The worker of one run: it computes the three special cases with the run's math object, which
// the window creates before the start and uses for the six binomial values. Everything but the
// stop flag is written before the start or by the body, and read by the window only in ThreadDone,
// after the body has returned.
class TProbMathThread : public QThread {
 public:
  TProbMathThread(int frameSize, int capacity, TByteProb byteErrorProb)
      : FN(frameSize), FT(capacity), FQ(byteErrorProb) {}

  std::atomic<bool> FStop{false};
  std::unique_ptr<TFrameSpaceMath> FMath;
  // No special-case results: the math object was not created, or a stop was requested.
  bool FAborted = false;
  Real Masking = 0;
  Real Adjacent = 0;
  Real Impossible = 0;

 protected:
  void run() override { Execute(); }

 private:
  void Execute() {
    if (!FAborted) {
      const Real beyond = FMath->BinomRangeProb(FN, FT + 1, FN, FQ);
      Masking = FMath->MaskingProb(FN, FT, FQ);
      Adjacent = FMath->AdjacentProb(FN, FT, FQ);
      Impossible = (beyond - Masking) - Adjacent;
    }
    if (FStop.load()) FAborted = true;
  }

  const int FN;
  const int FT;
  const TByteProb FQ;
};

namespace {

constexpr int kResultWidth = 150;

// The model's text with the locale's decimal separator.
QString ProbabilityText(Real v) {
  return QString::fromStdString(km::FormatReal(v, '.'))
      .replace(QLatin1Char('.'), QLocale().decimalPoint());
}

int Percent(Real share) {
  return static_cast<int>(std::nearbyint(share * 100));  // halves to even
}

QLineEdit* AddResultRow(QWidget* box, QVBoxLayout* column, const char* name, const QString& label,
                        const QColor& color, bool wrap) {
  auto* row = new QHBoxLayout;
  row->setSpacing(6);
  QLineEdit* edit = MakeReadOnlyEdit(box, QLatin1String(name), QString(), color);
  edit->setFixedWidth(kResultWidth);
  QLabel* text = MakeLabel(box, QLatin1String(name) + QStringLiteral("Label"), label,
                           Qt::AlignLeft | Qt::AlignVCenter);
  text->setWordWrap(wrap);
  text->setBuddy(edit);
  row->addWidget(edit, 0, wrap ? Qt::AlignTop : Qt::Alignment());
  row->addWidget(text, 1);
  column->addLayout(row);
  return edit;
}

}  // namespace

TForm8::TForm8(QWidget* parent) : QWidget(parent, kToolWindowFlags) {
  SetupToolWindow(this, "Form8", kForm8Caption, 505, 542);
  QVBoxLayout* column = MakeWindowColumn(this);
  buildInputs(AddGroupBox(column, "GroupBox1", kProbInputGroup));
  buildMainResults(AddGroupBox(column, "GroupBox2", kMainCasesGroup));
  buildSpecialResults(AddGroupBox(column, "GroupBox3", kSpecialCasesGroup));
  QLabel* note = MakeLabel(this, QStringLiteral("Label3"), kModelFieldNote, Qt::AlignLeft);
  note->setWordWrap(true);
  column->addWidget(note);
  column->addStretch(1);
  StatusBar1 = new TStatusBar({}, this);
  column->addWidget(StatusBar1);

  ProgressTimer.setInterval(20);
  connect(&ProgressTimer, &QTimer::timeout, this, &TForm8::UpdateProgress);
  FormCreate();
  connect(Edit0, &QLineEdit::textChanged, this, &TForm8::Edit0Change);
  connect(TrackBar1, &QSlider::valueChanged, this, &TForm8::TrackBar1Change);
  connect(TrackBar2, &QSlider::valueChanged, this, &TForm8::TrackBar2Change);
  connect(Button1, &QPushButton::clicked, this, &TForm8::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TForm8::Button2Click);
  AddResultsCopy(
      this, [this] { return ResultsText(); }, resultFields());
}

QList<QWidget*> TForm8::resultFields() const {
  QList<QWidget*> fields(LabeledEdits.begin(), LabeledEdits.end());
  fields << Edit3 << Edit2 << Edit1;
  return fields;
}

QString TForm8::ResultsText() const {
  QList<QStringList> rows;
  for (QWidget* field : resultFields()) {
    const auto* caption = findChild<QLabel*>(field->objectName() + QStringLiteral("Label"));
    rows << QStringList{caption->text(), static_cast<QLineEdit*>(field)->text()};
  }
  return TabSeparatedRows(rows);
}

TForm8::~TForm8() {
  if (Worker) {
    Worker->FStop = true;
    Worker->wait();
  }
}

void TForm8::buildInputs(QWidget* box) {
  auto* grid = new QGridLayout(box);
  grid->setHorizontalSpacing(8);
  grid->setVerticalSpacing(3);
  grid->addWidget(MakeLabel(box, QStringLiteral("Label0"), kBitErrorProbLabel, Qt::AlignLeft), 0,
                  0);
  Edit0 = MakeEdit(box, QStringLiteral("Edit0"), QString(), 12);
  Button1 = MakeButton(box, QStringLiteral("Button1"), kStartButton);
  Button2 = MakeButton(box, QStringLiteral("Button2"), kStopButton);
  grid->addWidget(Edit0, 1, 0);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  grid->addLayout(buttons, 1, 1);
  ProgressBar1 = new QProgressBar(box);
  ProgressBar2 = new QProgressBar(box);
  int row = 2;
  for (QProgressBar* bar : {ProgressBar1, ProgressBar2}) {
    bar->setObjectName(row == 2 ? QStringLiteral("ProgressBar1") : QStringLiteral("ProgressBar2"));
    bar->setTextVisible(false);
    bar->setFixedHeight(8);
    grid->addWidget(bar, row++, 0, 1, 2);
  }
  Label1 = MakeLabel(box, QStringLiteral("Label1"), QString(), Qt::AlignLeft);
  Label2 = MakeLabel(box, QStringLiteral("Label2"), QString(), Qt::AlignLeft);
  TrackBar1 = MakeTrackBar(box, QStringLiteral("TrackBar1"), QString(), 3, 255, 3);
  TrackBar2 = MakeTrackBar(box, QStringLiteral("TrackBar2"), QString(), 1, 127, 1);
  grid->addWidget(Label1, 4, 0);
  grid->addWidget(Label2, 4, 1);
  grid->addWidget(TrackBar1, 5, 0);
  grid->addWidget(TrackBar2, 5, 1);
  grid->setColumnStretch(0, 1);
  grid->setColumnStretch(1, 1);
}

void TForm8::buildMainResults(QWidget* box) {
  auto* column = new QVBoxLayout(box);
  column->setSpacing(3);
  const char* names[] = {"LabeledEdit1", "LabeledEdit2", "LabeledEdit3",
                         "LabeledEdit4", "LabeledEdit5", "LabeledEdit6"};
  const QString labels[] = {kAnyDistortedLabel, kNoneDistortedLabel, kOneToTLabel,
                            kZeroToTLabel,      kBeyondTLabel,       kBeyond2TLabel};
  const QColor colors[] = {{255, 239, 255}, {223, 255, 255}, {223, 255, 223},
                           {239, 255, 239}, {255, 255, 239}, {255, 239, 239}};
  for (int k = 0; k < 6; ++k)
    LabeledEdits[k] = AddResultRow(box, column, names[k], labels[k], colors[k], false);
}

void TForm8::buildSpecialResults(QWidget* box) {
  auto* column = new QVBoxLayout(box);
  column->setSpacing(4);
  Edit3 = AddResultRow(box, column, "Edit3", kImpossibleLabel, QColor(255, 255, 223), true);
  Edit2 = AddResultRow(box, column, "Edit2", kAdjacentLabel, QColor(255, 239, 223), true);
  Edit1 = AddResultRow(box, column, "Edit1", kMaskingLabel, QColor(255, 223, 223), true);
}

void TForm8::FormCreate() {
  n = 3;
  t = 1;
  p = 0;
  q = 0;
  Edit0->setText(QStringLiteral("0"));
  TrackBar1->setValue(n);
  TrackBar2->setValue(t);
  TrackBar1Change();
  TrackBar2Change();
  UnlockControls();
  for (QProgressBar* bar : {ProgressBar1, ProgressBar2})
    bar->setRange(0, 100);
  ResetProgress();
  ClearResults();
  StatusBar1->clearPanels();
}

void TForm8::Edit0Change() {
  p = km::ReadProbability(Edit0->text().toStdString());
}

void TForm8::TrackBar1Change() {
  n = TrackBar1->value();
  Label1->setText(kFrameLenLabel + QString::number(n));
}

void TForm8::TrackBar2Change() {
  t = TrackBar2->value();
  Label2->setText(kCapacityLabel + QString::number(t));
}

void TForm8::Button1Click() {
  QString refusal;
  if (!(p >= 0 && p <= 1)) {
    refusal = CoreText(km::trial_messages::kBitErrorProbRange);
  } else if (n < 3 || n > 255) {
    refusal = kProbFrameLenTooLarge + QString::number(255) + QLatin1Char(']');
  } else if (t < 1 || 2 * t + 1 > n) {
    refusal = CoreText(km::trial_messages::kCapacityTooLarge);
  }
  StatusBar1->setPanelText(0, refusal);
  if (!refusal.isEmpty()) return;
  bool started = false;
  try {
    StartWorker();
    Worker->start();
    // A thread the system could not create neither runs nor finishes, and never reports back.
    started = Worker->isRunning() || Worker->isFinished();
  } catch (const std::bad_alloc&) {
  }
  if (started) return;
  ProgressTimer.stop();
  Worker.reset();
  UnlockControls();
  StatusBar1->setPanelText(0, kProbStartFailed);
}

// The run's preparation, on this thread: the worker, the locked inputs, the math object with the
// six binomial values, and the progress timer.
void TForm8::StartWorker() {
  // q with its complement (1 - p)^8, which 1 - q would round away near p = 1.
  const TByteProb byte = ByteProbOf(p);
  q = byte.Error;
  Worker = std::make_unique<TProbMathThread>(n, t, byte);
  connect(Worker.get(), &QThread::finished, this, &TForm8::ThreadDone, Qt::QueuedConnection);
  LockControls();
  ResetProgress();
  for (auto* field : {&Progress.FrameSize, &Progress.Capacity, &Progress.Weight, &Progress.Radius})
    field->store(0);
  try {
    Worker->FMath = std::make_unique<TFrameSpaceMath>(&Worker->FStop, &Progress);
  } catch (const std::bad_alloc&) {
    Worker->FAborted = true;
    StatusBar1->setPanelText(0, kProbMathFailed);
    return;
  }
  Worker->FMath->SetStepHook(stepHook_);
  ClearResults();
  const TFrameSpaceMath& m = *Worker->FMath;
  ShowMainResults({m.BinomRangeProb(n, 1, n, byte), m.BinomProb(n, 0, byte),
                   m.BinomRangeProb(n, 1, t, byte), m.BinomRangeProb(n, 0, t, byte),
                   m.BinomRangeProb(n, t + 1, n, byte), m.BinomRangeProb(n, 2 * t + 1, n, byte)});
  ProgressTimer.start();
}

void TForm8::ThreadDone() {
  ProgressTimer.stop();
  Worker->wait();  // the body has returned; the thread is on its way out
  if (!Worker->FAborted) {
    ShowSpecialResults(Worker->Masking, Worker->Adjacent, Worker->Impossible);
    StatusBar1->setPanelText(0, kProbDone);
  }
  ResetProgress();
  UnlockControls();
  Worker.reset();
}

void TForm8::Button2Click() {
  if (IsRunning()) Worker->FStop = true;
}

bool TForm8::IsRunning() const {
  return Worker != nullptr && !Worker->isFinished();
}

void TForm8::LockControls() {
  for (QWidget* input : std::initializer_list<QWidget*>{Edit0, TrackBar1, TrackBar2, Button1})
    input->setEnabled(false);
  Button2->setEnabled(true);
}

void TForm8::UnlockControls() {
  for (QWidget* input : std::initializer_list<QWidget*>{Edit0, TrackBar1, TrackBar2, Button1})
    input->setEnabled(true);
  Button2->setEnabled(false);
}

void TForm8::ClearResults() {
  for (QLineEdit* edit : LabeledEdits)
    edit->clear();
  for (QLineEdit* edit : {Edit1, Edit2, Edit3})
    edit->clear();
}

void TForm8::ShowMainResults(const std::array<Real, 6>& values) {
  for (int k = 0; k < 6; ++k)
    LabeledEdits[k]->setText(ProbabilityText(values[k]));
}

void TForm8::ShowSpecialResults(Real masking, Real adjacent, Real impossible) {
  Edit1->setText(ProbabilityText(masking));
  Edit2->setText(ProbabilityText(adjacent));
  Edit3->setText(ProbabilityText(impossible));
}

void TForm8::ResetProgress() {
  ProgressBar1->setValue(0);
  ProgressBar2->setValue(0);
}

// The first bar follows the radii of the current weight, radius b weighing b + 1 terms; the
// second follows the weights, weight w weighing w - 2t terms.
void TForm8::UpdateProgress() {
  if (!IsRunning()) return;
  const int radius = Progress.Radius.load();
  const int capacity = Progress.Capacity.load();
  const int a = radius * (radius + 3);
  const int c = capacity * (capacity + 3);
  ProgressBar1->setValue(Percent(a > 0 && c > 0 ? Real(a) / Real(c) : 0));
  const int f = Progress.Weight.load() - 2 * capacity;
  const int g = Progress.FrameSize.load() - 2 * capacity;
  ProgressBar2->setValue(Percent(f > 0 && g > 0 ? Real((f + 1) * f) / Real((g + 1) * g) : 0));
}
