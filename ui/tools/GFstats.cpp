// The statistics window, TGeneratorThread, which waits for a run's workers, and TTheoryThread,
// which computes the exact model beside it.
#include "GFstats.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QThread>
#include <QVBoxLayout>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>
#include <new>
#include <system_error>

#include "Binomial.h"
#include "BurstChannel.h"
#include "CurveSets.h"
#include "DecimalDefaults.h"
#include "EbN0.h"
#include "MessageBoxes.h"
#include "ModeModel.h"
#include "NumberText.h"
#include "SoftDecoders.h"
#include "StatusBar.h"
#include "StratifiedRun.h"
#include "ToolWindow.h"
#include "TrialMessages.h"
#include "TrialRun.h"
#include "TrialSetup.h"
#include "TrialTheory.h"
#include "UiTexts.h"
#include "Widgets.h"
#include "WrapRadioButton.h"

using namespace km::texts;
using namespace km::ui;
namespace msg = km::trial_messages;

// The body of one run, direct or stratified: it waits for the run's workers, which the window
// starts and stops, so that the window learns of the run's end through the thread's finished
// signal.
class TGeneratorThread : public QThread {
 public:
  explicit TGeneratorThread(const TTrialPlan& plan) : FRun(std::make_unique<TTrialRun>(plan)) {}
  // The strata come from the model of the plan's code, which the run does not keep.
  TGeneratorThread(const TStratifiedPlan& plan, const TOutcomeModel& model)
      : FStratified(std::make_unique<TStratifiedRun>(plan, model)) {}

  void StartWorkers() {
    FStart = std::chrono::steady_clock::now();
    if (FRun)
      FRun->Start();
    else
      FStratified->Start();
  }
  void Stop() {
    if (FRun)
      FRun->Stop();
    else
      FStratified->Stop();
  }
  // A reading of every worker at once. A stratified run's counts, summed over its strata, come
  // once it has ended; till then its frames alone.
  TTrialSnapshot Read() const {
    if (FRun) return FRun->Read();
    TTrialSnapshot snapshot;
    snapshot.Finished = FStratified->Finished();
    snapshot.Counts.Frames = FStratified->FramesDone();
    if (snapshot.Finished) snapshot.Counts = FStratified->Estimate().Counts;
    snapshot.WallMicros =
        static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(
                                       std::chrono::steady_clock::now() - FStart)
                                       .count());
    return snapshot;
  }
  // A stratified run's combined estimate, once its workers have ended.
  std::optional<TStratifiedEstimate> Estimate() const {
    if (!FStratified || !FStratified->Finished()) return {};
    return FStratified->Estimate();
  }

 protected:
  void run() override {
    if (FRun)
      FRun->Wait();
    else
      FStratified->Wait();
  }

 private:
  std::unique_ptr<TTrialRun> FRun;
  std::unique_ptr<TStratifiedRun> FStratified;
  std::chrono::steady_clock::time_point FStart;
};

// The exact model of one run's code and distortion mode. Only the window's thread touches the
// object; the body writes the answer, which the window reads after the thread has finished.
class TTheoryThread : public QThread {
 public:
  explicit TTheoryThread(const TTrialParameters& params) : FParams(params) {}

  std::atomic<bool> FStop{false};
  std::optional<TErasureShares> FShares;  // empty when the model failed or was stopped

 protected:
  // Only the model the mode needs: the erasure model costs 2t + 1 times the outcome model.
  void run() override {
    try {
      const int n = FParams.TrialFrameLen;
      const int t = FParams.TrialCapacity;
      if (UsesErasureModel(FParams.TrialMode)) {
        TErasureModel model(256, &FStop);
        if (model.Prepare(n, t)) FShares = ExpectedShares(TModeModels{nullptr, &model}, FParams);
      } else {
        TOutcomeModel model(&FStop);
        if (model.Prepare(n, t)) FShares = ExpectedShares(TModeModels{&model, nullptr}, FParams);
      }
    } catch (const std::bad_alloc&) {
    }
  }

 private:
  const TTrialParameters FParams;
};

namespace {

QString FromCore(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Three decimals, with the locale's separator.
QString AverageText(Real average) {
  return QString::number(static_cast<double>(average), 'f', 3)
      .replace(QLatin1Char('.'), QLocale().decimalPoint());
}

struct TStatisticField {
  TText caption;
  QColor color;
};

// The counters the model predicts, by their field, Edit2..Edit17, with the share that predicts
// them; the means of distorted and erased bytes have an expectation but no share.
struct TTheoryRow {
  int edit;
  std::uint64_t TTrialCounts::*counter;
  Real TErasureShares::*share;
};
const TTheoryRow kTheoryRows[] = {
    {2, &TTrialCounts::CleanRight, &TErasureShares::CleanRight},
    {3, &TTrialCounts::CorrectedRight, &TErasureShares::CorrectedRight},
    {4, &TTrialCounts::Uncorrectable, &TErasureShares::Uncorrectable},
    {5, &TTrialCounts::CorrectedWrong, &TErasureShares::CorrectedWrong},
    {6, &TTrialCounts::CleanWrong, &TErasureShares::CleanWrong},
    {8, &TTrialCounts::Distorted, &TErasureShares::Distorted},
    {15, &TTrialCounts::Erased, &TErasureShares::Erased},
    {17, &TTrialCounts::TooManyErasures, &TErasureShares::TooManyErasures}};
constexpr int kSpeedEdit = 9;
constexpr int kMeanDistortEdit = 10;
constexpr int kMeanErasedEdit = 16;
constexpr int kFramesEdit = 7;
constexpr int kModeFieldWidth = 90;
constexpr int kBurstFieldWidth = 62;
constexpr int kExpectedWidth = 84;
// The widest text of the deviation column but for tails below 1E-999, which scroll.
const QString kWidestDeviation = QStringLiteral("P = 8,8E-888");
const QColor kTheoryColor(245, 245, 245);
const QColor kMarkedColor(255, 150, 150);

bool HasDeviation(int edit) {
  return std::any_of(std::begin(kTheoryRows), std::end(kTheoryRows),
                     [edit](const TTheoryRow& row) { return row.edit == edit; });
}

// A counter's field with its caption on one row of `column`; the row, for fields between them.
QHBoxLayout* AddStatisticRow(QVBoxLayout* column, QLineEdit* edit, QLabel* label) {
  auto* row = new QHBoxLayout;
  edit->setFixedWidth(76);
  label->setWordWrap(true);
  row->addWidget(edit, 0, Qt::AlignVCenter);
  row->addWidget(label, 1);
  column->addLayout(row);
  return row;
}

QLabel* MakeHeader(QWidget* box, const QString& text, int width) {
  QLabel* header = MakeLabel(box, QString(), text, Qt::AlignHCenter | Qt::AlignBottom);
  header->setFixedWidth(width);
  return header;
}

// Edit2..Edit17 with their captions Label5..Label20.
const TStatisticField kStatisticFields[16] = {
    {kCleanRightLabel, {223, 255, 255}},    {kCorrectedRightLabel, {223, 255, 223}},
    {kUncorrectableLabel, {255, 255, 223}}, {kCorrectedWrongLabel, {255, 239, 223}},
    {kCleanWrongLabel, {255, 223, 223}},    {kFramesLabel, {223, 223, 255}},
    {kDistortedLabel, {255, 239, 255}},     {kSpeedLabel, {223, 223, 255}},
    {kAvgDistortLabel, {255, 239, 255}},    {kNoLocatorLabel, {255, 255, 223}},
    {kBadRootCountLabel, {255, 255, 223}},  {kRootsOutsideLabel, {255, 255, 223}},
    {kVerifyFailedLabel, {255, 255, 223}},  {kErasedLabel, {255, 232, 216}},
    {kAvgErasedLabel, {255, 232, 216}},     {kTooManyErasuresLabel, {255, 255, 223}}};

// The default channel of mode 7: bursts of 10 bytes on average, a byte in eleven in the bad state,
// where half the bytes are distorted.
const char* const kBurstDefaults[5] = {"0,01", "0,1", "0", "0,5", "1"};

// Four significant digits, with the locale's separator: a guide to the typed parameters, which
// the model itself takes whole.
QString FourDigits(Real value) {
  return QString::number(static_cast<double>(value), 'g', 4)
      .replace(QLatin1Char('.'), QLocale().decimalPoint());
}

char DecimalSeparator() {
  return QLocale().decimalPoint().at(0).toLatin1();
}

// A parameter's caption in the window's copy.
QString ParameterCaption(km::workbench::TRunParameter parameter) {
  using P = km::workbench::TRunParameter;
  switch (parameter) {
    case P::FrameLen:
      return QString(kFrameLenLabel).trimmed();
    case P::Capacity:
      return QString(kCapacityLabel).trimmed();
    case P::FirstRoot:
      return kFirstRootParameter;
    case P::Mode:
      return kModeParameter;
    case P::DistortCount:
      return QString(kDistortCountLabel).trimmed();
    case P::BitErrorProb:
      return kBitErrorProbParameter;
    case P::EbN0:
      return kEbN0PointsLabel;
    case P::ErasureCount:
      return kErasureCountParameter;
    case P::ErasureProb:
      return kErasureProbParameter;
    case P::BurstToBad:
      return kStatsBurstLabels[0];
    case P::BurstToGood:
      return kStatsBurstLabels[1];
    case P::BurstGoodError:
      return kStatsBurstLabels[2];
    case P::BurstBadError:
      return kStatsBurstLabels[3];
    case P::Interleave:
      return kStatsBurstLabels[4];
    case P::SoftDecoder:
      return kSoftDecoderLabel;
    case P::Stratified:
      return kStratifiedParameter;
    case P::Seed:
      return kSeedParameter;
    case P::FramesAsked:
      return QString(kFrameCountLabel).trimmed();
    case P::Partial:
      return kPartialParameter;
    case P::Threads:
      return kWorkerCountLabel;
  }
  return {};
}

// A parameter's value in the window's copy: numbers with the locale's separator, yes or no.
QString ParameterValue(const km::workbench::TParameterValue& parameter) {
  if (parameter.Value == "true") return kYes;
  if (parameter.Value == "false") return kNo;
  return QString::fromStdString(parameter.Value)
      .replace(QLatin1Char('.'), QLocale().decimalPoint());
}

}  // namespace

TForm9::TForm9(QWidget* parent) : QWidget(parent, kToolWindowFlags) {
  // Wider than the counters alone need: the model's two columns stand beside them. The row of
  // stratified runs, Eb/N0 and the save button adds to the height.
  SetupToolWindow(this, "Form9", kForm9Caption, 820, 900);
  DeviationWidth = fontMetrics().horizontalAdvance(kWidestDeviation) + 12;
  QVBoxLayout* column = MakeWindowColumn(this);
  buildInputs(AddGroupBox(column, "GroupBox1", kTrialGeneratorGroup));
  buildStatistics(AddGroupBox(column, "GroupBox2", kDecoderStatsGroup), 2, 6, true);
  auto* row = new QHBoxLayout;
  row->setSpacing(6);
  QGroupBox* distortion = MakeGroupBox(this, QStringLiteral("GroupBox3"), kDistortionStatsGroup);
  buildStatistics(distortion, 7, 10, true);
  QGroupBox* failures = MakeGroupBox(this, QStringLiteral("GroupBox4"), kUncorrectableStatsGroup);
  buildStatistics(failures, 11, 14, false);
  DecodingsEdit = MakeReadOnlyEdit(failures, QStringLiteral("DecodingsEdit"), QString(),
                                   kStatisticFields[kMeanDistortEdit - 2].color);
  DecodingsLabel = MakeLabel(failures, QStringLiteral("DecodingsLabel"), kDecodingsLabel,
                             Qt::AlignLeft | Qt::AlignVCenter);
  AddStatisticRow(static_cast<QVBoxLayout*>(failures->layout()), DecodingsEdit, DecodingsLabel);
  // The distortion box carries the model's two columns as well: it gets the larger part.
  row->addWidget(distortion, 3);
  row->addWidget(failures, 2);
  column->addLayout(row);
  ErasureGroup = AddGroupBox(column, "GroupBox5", kErasureStatsGroup);
  buildStatistics(ErasureGroup, 15, 17, true);
  QLabel* note = MakeLabel(this, QStringLiteral("ModelFieldNote"), kModelFieldNote, Qt::AlignLeft);
  note->setWordWrap(true);
  column->addWidget(note);
  column->addStretch(1);
  StatusBar1 = new TStatusBar({}, this);
  column->addWidget(StatusBar1);

  RefreshTimer.setInterval(20);
  connect(&RefreshTimer, &QTimer::timeout, this, &TForm9::ShowStatistics);
  FormCreate();
  connect(TrackBars[0], &QSlider::valueChanged, this, &TForm9::TrackBar1Change);
  connect(TrackBars[1], &QSlider::valueChanged, this, &TForm9::TrackBar2Change);
  connect(TrackBars[2], &QSlider::valueChanged, this, &TForm9::TrackBar3Change);
  connect(TrackBars[3], &QSlider::valueChanged, this, &TForm9::TrackBar4Change);
  connect(Modes[0], &QRadioButton::clicked, this, &TForm9::RadioButton1Click);
  connect(Modes[1], &QRadioButton::clicked, this, &TForm9::RadioButton2Click);
  connect(Modes[2], &QRadioButton::clicked, this, &TForm9::RadioButton3Click);
  connect(Modes[3], &QRadioButton::clicked, this, &TForm9::RadioButton4Click);
  connect(Modes[4], &QRadioButton::clicked, this, &TForm9::RadioButton5Click);
  connect(Modes[5], &QRadioButton::clicked, this, &TForm9::RadioButton6Click);
  connect(Modes[6], &QRadioButton::clicked, this, &TForm9::RadioButton7Click);
  connect(Modes[7], &QRadioButton::clicked, this, &TForm9::RadioButton8Click);
  connect(SoftDecoderEdit, &QLineEdit::textChanged, this, &TForm9::SoftDecoderChange);
  connect(Edit1, &QLineEdit::textChanged, this, &TForm9::Edit1Change);
  for (QLineEdit* edit : {ErasureCountEdit, ErasureProbEdit})
    connect(edit, &QLineEdit::textChanged, this, &TForm9::ErasureFieldsChange);
  for (QLineEdit* edit : BurstEdits)
    connect(edit, &QLineEdit::textChanged, this, &TForm9::BurstFieldsChange);
  connect(StratifiedCheck, &QCheckBox::toggled, this, &TForm9::EnableModeFields);
  connect(EbN0Check, &QCheckBox::toggled, this, [this] {
    EnableModeFields();
    ReadBitErrorProb();
  });
  connect(EbN0Edit, &QLineEdit::textChanged, this, &TForm9::ReadBitErrorProb);
  connect(Button1, &QPushButton::clicked, this, &TForm9::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TForm9::Button2Click);
  connect(Button3, &QPushButton::clicked, this, &TForm9::Button3Click);
  connect(SaveAction, &QAction::triggered, this, &TForm9::Button3Click);
  // A right click on a counter or its figures opens the window's menu with the copy.
  QList<QWidget*> figures{WallSpeed};
  for (int k = 0; k < static_cast<int>(Fields.size()); ++k)
    figures << Fields[k] << Theory[k].Expected << Theory[k].Deviation;
  figures.removeAll(nullptr);
  AddResultsCopy(
      this, [this] { return ResultsText(); }, figures);
  // The window's menu saves the results too, beside their copy.
  addAction(SaveAction);
}

void TForm9::EnableSave(bool enabled) {
  Button3->setEnabled(enabled);
  SaveAction->setEnabled(enabled);
}

QString TForm9::ResultsText() const {
  QList<QStringList> rows;
  if (HasRun) {
    for (const km::workbench::TParameterValue& parameter : RunParameters(RunRecord()))
      rows << QStringList{ParameterCaption(parameter.Parameter), ParameterValue(parameter)};
  }
  const int last = km::workbench::HasErasureCounters(RunParams.TrialMode) ? 17 : 14;
  for (int k = 2; k <= last; ++k) {
    QStringList row{Captions[k - 2]->text(), Fields[k - 2]->text()};
    for (const QLineEdit* theory : {Theory[k - 2].Expected, Theory[k - 2].Deviation})
      if (theory != nullptr) row << theory->text();
    // A stratified estimate's standard error, which its field has no room for, in a column of
    // its own after the model's.
    if (!StdErrors[k - 2].isEmpty()) {
      while (row.size() < 4)
        row << QString();
      row << StdErrors[k - 2];
    }
    rows << row;
    // The speed over the wall clock stands under the speed over processor time.
    if (k == kSpeedEdit) rows << QStringList{WallSpeedLabel->text(), WallSpeed->text()};
  }
  if (RunParams.TrialMode == kSoftChannel)
    rows << QStringList{DecodingsLabel->text(), DecodingsEdit->text()};
  return TabSeparatedRows(rows);
}

TForm9::~TForm9() {
  StopTheory();
  if (GeneratorThread) {
    GeneratorThread->Stop();
    GeneratorThread->wait();
  }
}

void TForm9::buildInputs(QWidget* box) {
  auto* column = new QVBoxLayout(box);
  column->setSpacing(2);
  auto* sliders = new QGridLayout;
  sliders->setHorizontalSpacing(6);
  sliders->setVerticalSpacing(1);
  const int ranges[4][2] = {{3, 255}, {1, 127}, {0, 255}, {0, 6}};
  const QString longestEchoes[4] = {kFrameLenLabel + QStringLiteral("255"),
                                    kCapacityLabel + QStringLiteral("127"),
                                    kDistortCountLabel + QStringLiteral("255"),
                                    kFrameCountLabel + QString::number(FrameCountForPosition(0))};
  int columnWidths[2] = {0, 0};
  for (int k = 0; k < 4; ++k) {
    Labels[k] = MakeLabel(box, QStringLiteral("Label%1").arg(k + 1), QString(), Qt::AlignLeft);
    // The echo's length must not move the sliders: each column is as wide as its longest echo
    // from the start, whatever the label says now.
    Labels[k]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    columnWidths[k % 2] =
        std::max(columnWidths[k % 2], Labels[k]->fontMetrics().horizontalAdvance(longestEchoes[k]));
    TrackBars[k] = MakeTrackBar(box, QStringLiteral("TrackBar%1").arg(k + 1), QString(),
                                ranges[k][0], ranges[k][1], ranges[k][0]);
    sliders->addWidget(Labels[k], 2 * (k / 2), k % 2);
    sliders->addWidget(TrackBars[k], 2 * (k / 2) + 1, k % 2);
  }
  Button1 = MakeButton(box, QStringLiteral("Button1"), kStartButton);
  Button2 = MakeButton(box, QStringLiteral("Button2"), kStopButton);
  sliders->addWidget(Button1, 1, 2);
  sliders->addWidget(Button2, 3, 2);
  // The number of workers beside Start, above it.
  auto* workers = new QHBoxLayout;
  workers->addWidget(MakeLabel(box, QStringLiteral("WorkerCountLabel"), kWorkerCountLabel,
                               Qt::AlignRight | Qt::AlignVCenter));
  WorkerCount = new QSpinBox(box);
  WorkerCount->setObjectName(QStringLiteral("WorkerCount"));
  WorkerCount->setToolTip(kWorkerCountHint);
  WorkerCount->setRange(1, DefaultWorkerCount());
  workers->addWidget(WorkerCount);
  sliders->addLayout(workers, 0, 2);
  for (int col = 0; col < 2; ++col) {
    sliders->setColumnMinimumWidth(col, columnWidths[col]);
    sliders->setColumnStretch(col, 1);
  }
  column->addLayout(sliders);

  const QString captions[] = {kModeFixed,    kModeUniformToW,    kModeUniformFromW,
                              kModeBinomial, kModeFixedErasures, kModeRandomErasures,
                              kModeBurst,    kModeSoft};
  for (int k = 0; k < static_cast<int>(Modes.size()); ++k)
    Modes[k] = new TWrapRadioButton(QStringLiteral("RadioButton%1").arg(k + 1), captions[k], box);
  for (int k = 0; k < 3; ++k)
    column->addWidget(Modes[k]);
  // A mode with one parameter has its field beside it, at the end of its caption.
  const auto addModeWithField = [box, column](QRadioButton* mode, const QString& name,
                                              const QString& hint) {
    auto* row = new QHBoxLayout;
    QLineEdit* edit = MakeEdit(box, name, hint, 12);
    edit->setFixedWidth(kModeFieldWidth);
    row->addWidget(mode, 1);
    row->addWidget(edit, 0, Qt::AlignBottom);
    column->addLayout(row);
    return edit;
  };
  Edit1 = addModeWithField(Modes[3], QStringLiteral("Edit1"), QString());
  ErasureCountEdit =
      addModeWithField(Modes[4], QStringLiteral("ErasureCountEdit"), kErasureCountHint);
  ErasureProbEdit =
      addModeWithField(Modes[5], QStringLiteral("ErasureProbEdit"), kErasureProbFieldHint);
  column->addWidget(Modes[6]);
  // The burst channel's five fields under its caption, indented as the captions are, with what
  // they give beside them.
  auto* burst = new QHBoxLayout;
  burst->setSpacing(4);
  burst->addSpacing(20);
  const char* const burstNames[5] = {"BurstBEdit", "BurstGEdit", "BurstEgEdit", "BurstEbEdit",
                                     "InterleaveEdit"};
  for (int k = 0; k < 5; ++k) {
    burst->addWidget(MakeLabel(box, QStringLiteral("BurstLabel%1").arg(k + 1), kStatsBurstLabels[k],
                               Qt::AlignRight | Qt::AlignVCenter));
    BurstEdits[k] = MakeEdit(box, QLatin1String(burstNames[k]), kStatsBurstHints[k], 12);
    BurstEdits[k]->setFixedWidth(kBurstFieldWidth);
    burst->addWidget(BurstEdits[k]);
    burst->addSpacing(6);
  }
  BurstStationary = MakeLabel(box, QStringLiteral("BurstStationary"), QString(),
                              Qt::AlignLeft | Qt::AlignVCenter);
  BurstStationary->setWordWrap(true);
  BurstStationary->setTextInteractionFlags(Qt::TextSelectableByMouse);
  burst->addWidget(BurstStationary, 1);
  column->addLayout(burst);
  SoftDecoderEdit =
      addModeWithField(Modes[7], QStringLiteral("SoftDecoderEdit"), kStatsSoftDecoderHint);

  // A stratified run, p from Eb/N0, and the results saved.
  auto* extras = new QHBoxLayout;
  StratifiedCheck = new QCheckBox(kStratifiedCheck, box);
  StratifiedCheck->setObjectName(QStringLiteral("StratifiedCheck"));
  StratifiedCheck->setToolTip(kStratifiedCheckHint);
  extras->addWidget(StratifiedCheck);
  extras->addSpacing(16);
  EbN0Check = new QCheckBox(kEbN0Check, box);
  EbN0Check->setObjectName(QStringLiteral("EbN0Check"));
  EbN0Check->setToolTip(kEbN0CheckHint);
  extras->addWidget(EbN0Check);
  EbN0Edit = MakeEdit(box, QStringLiteral("EbN0Edit"), kEbN0FieldHint, 12);
  EbN0Edit->setFixedWidth(kBurstFieldWidth);
  extras->addWidget(EbN0Edit);
  EbN0Prob =
      MakeLabel(box, QStringLiteral("EbN0Prob"), QString(), Qt::AlignLeft | Qt::AlignVCenter);
  EbN0Prob->setTextInteractionFlags(Qt::TextSelectableByMouse);
  extras->addWidget(EbN0Prob, 1);
  Button3 = MakeButton(box, QStringLiteral("Button3"), kSaveResultsButton);
  extras->addWidget(Button3);
  SaveAction = new QAction(kSaveResultsButton, this);
  SaveAction->setObjectName(QStringLiteral("SaveResults"));
  column->addLayout(extras);

  auto* seed = new QHBoxLayout;
  seed->addWidget(
      MakeLabel(box, QStringLiteral("SeedLabel"), kSeedLabel, Qt::AlignLeft | Qt::AlignVCenter));
  SeedEdit = MakeEdit(box, QStringLiteral("SeedEdit"), kSeedHint, 24);
  SeedEdit->setFixedWidth(170);
  seed->addWidget(SeedEdit);
  RunSeed = MakeLabel(box, QStringLiteral("RunSeed"), QString(), Qt::AlignLeft | Qt::AlignVCenter);
  RunSeed->setTextInteractionFlags(Qt::TextSelectableByMouse);
  seed->addWidget(RunSeed, 1);
  // How far the run has come, beside its seed.
  RunProgress = new QProgressBar(box);
  RunProgress->setObjectName(QStringLiteral("RunProgress"));
  RunProgress->setToolTip(kRunProgressHint);
  RunProgress->setValue(0);
  seed->addWidget(RunProgress, 1);
  TimeLeft =
      MakeLabel(box, QStringLiteral("TimeLeft"), QString(), Qt::AlignLeft | Qt::AlignVCenter);
  TimeLeft->setFixedWidth(TimeLeft->fontMetrics().horizontalAdvance(kTimeLeft.arg("000:00:00")));
  seed->addWidget(TimeLeft);
  column->addLayout(seed);
}

void TForm9::buildStatistics(QWidget* box, int first, int last, bool withTheory) {
  auto* column = new QVBoxLayout(box);
  column->setSpacing(2);
  if (withTheory) {
    auto* headers = new QHBoxLayout;
    headers->addSpacing(76);
    headers->addWidget(MakeHeader(box, kExpectedHeader, kExpectedWidth));
    headers->addWidget(MakeHeader(box, kDeviationHeader, DeviationWidth));
    headers->addStretch(1);
    column->addLayout(headers);
  }
  for (int k = first; k <= last; ++k) {
    const TStatisticField& field = kStatisticFields[k - 2];
    QLineEdit* edit =
        MakeReadOnlyEdit(box, QStringLiteral("Edit%1").arg(k), QString(), field.color);
    QLabel* label = MakeLabel(box, QStringLiteral("Label%1").arg(k + 3), field.caption,
                              Qt::AlignLeft | Qt::AlignVCenter);
    QHBoxLayout* row = AddStatisticRow(column, edit, label);
    Fields[k - 2] = edit;
    Captions[k - 2] = label;
    if (!withTheory) continue;
    // Rows the model says nothing about keep the columns' room, so that captions line up.
    TTheoryFields& theory = Theory[k - 2];
    if (HasDeviation(k) || k == kMeanDistortEdit || k == kMeanErasedEdit) {
      theory.Expected =
          MakeReadOnlyEdit(box, QStringLiteral("Expected%1").arg(k), kExpectedHint, kTheoryColor);
      theory.Expected->setFixedWidth(kExpectedWidth);
      row->insertWidget(1, theory.Expected, 0, Qt::AlignVCenter);
    } else {
      row->insertSpacing(1, kExpectedWidth);
    }
    if (HasDeviation(k)) {
      theory.Deviation =
          MakeReadOnlyEdit(box, QStringLiteral("Deviation%1").arg(k), kDeviationHint, kTheoryColor);
      theory.Deviation->setFixedWidth(DeviationWidth);
      row->insertWidget(2, theory.Deviation, 0, Qt::AlignVCenter);
    } else {
      row->insertSpacing(2, DeviationWidth);
    }
    // The speed over the wall clock goes under the speed over processor time.
    if (k == kSpeedEdit) {
      WallSpeed = MakeReadOnlyEdit(box, QStringLiteral("WallSpeed"), QString(), field.color);
      WallSpeedLabel = MakeLabel(box, QStringLiteral("WallSpeedLabel"), kWallSpeedLabel,
                                 Qt::AlignLeft | Qt::AlignVCenter);
      QHBoxLayout* wallRow = AddStatisticRow(column, WallSpeed, WallSpeedLabel);
      wallRow->insertSpacing(1, kExpectedWidth);
      wallRow->insertSpacing(2, DeviationWidth);
    }
  }
}

void TForm9::FormCreate() {
  Reseed();
  Params = {};
  const int positions[] = {Params.TrialFrameLen, Params.TrialCapacity, Params.TrialDistortCount, 3};
  for (int k = 0; k < 4; ++k)
    TrackBars[k]->setValue(positions[k]);
  TrackBar1Change();
  TrackBar2Change();
  TrackBar3Change();
  TrackBar4Change();
  Params.TrialMode = kFixedCount;
  Modes[0]->setChecked(true);
  Edit1->setText(QStringLiteral("0"));
  Params.TrialBitErrorProb = 0;
  Params.TrialByteErrorProb = 0;
  ErasureCountEdit->setText(QStringLiteral("0"));
  ErasureProbEdit->setText(QStringLiteral("0"));
  ErasureFieldsChange();
  for (int k = 0; k < 5; ++k)
    BurstEdits[k]->setText(DecimalDefault(QLatin1String(kBurstDefaults[k])));
  BurstFieldsChange();
  SoftDecoderEdit->setText(QString::fromLatin1(km::kHardDecoder.data(),
                                               static_cast<qsizetype>(km::kHardDecoder.size())));
  SoftDecoderChange();
  WorkerCount->setValue(DefaultWorkerCount());
  SeedEdit->clear();
  StratifiedCheck->setChecked(false);
  EbN0Check->setChecked(false);
  EbN0Edit->clear();
  lastFolder_ = InitialFolder();
  UnlockControls();
  StatusBar1->clearPanels();
}

void TForm9::TrackBar1Change() {
  Params.TrialFrameLen = TrackBars[0]->value();
  Labels[0]->setText(kFrameLenLabel + QString::number(Params.TrialFrameLen));
  ReadBitErrorProb();
}

void TForm9::TrackBar2Change() {
  Params.TrialCapacity = TrackBars[1]->value();
  Labels[1]->setText(kCapacityLabel + QString::number(Params.TrialCapacity));
  ReadBitErrorProb();
}

void TForm9::TrackBar3Change() {
  Params.TrialDistortCount = TrackBars[2]->value();
  Labels[2]->setText(kDistortCountLabel + QString::number(Params.TrialDistortCount));
}

void TForm9::TrackBar4Change() {
  Params.TrialFrameCount = FrameCountForPosition(TrackBars[3]->value());
  Labels[3]->setText(kFrameCountLabel + QString::number(Params.TrialFrameCount));
}

void TForm9::ModeClick(int mode) {
  Params.TrialMode = mode;
  EnableModeFields();
  ReadBitErrorProb();
}

void TForm9::Edit1Change() {
  ReadBitErrorProb();
}

// From Eb/N0 in dB, p = Q(sqrt(2 R Eb/N0)) with the code's rate, shown beside the field; a text
// that is no number gives p = -1, which Start refuses after its own message.
void TForm9::ReadBitErrorProb() {
  if (!UsesEbN0()) {
    Params.TrialBitErrorProb = km::ReadProbability(Edit1->text().toStdString());
    EbN0Prob->clear();
    return;
  }
  const std::optional<Real> dB = km::ReadDecibels(EbN0Edit->text().toStdString());
  Params.TrialEbN0Db = dB.value_or(std::numeric_limits<Real>::quiet_NaN());
  const Real rate = CodeRate(Params.TrialFrameLen, Params.TrialCapacity);
  Params.TrialBitErrorProb = dB && rate > 0 ? BpskBitErrorProb(*dB, rate) : -1;
  EbN0Prob->setText(Params.TrialBitErrorProb >= 0
                        ? kEbN0ProbShown.arg(FourDigits(Params.TrialBitErrorProb))
                        : QString());
}

bool TForm9::UsesEbN0() const {
  const int mode = Params.TrialMode;
  return mode == kSoftChannel ||
         (EbN0Check->isChecked() && (mode == kBinomialCount || mode == kRandomErasures));
}

bool TForm9::UsesStrata() const {
  const int mode = Params.TrialMode;
  return StratifiedCheck->isChecked() &&
         (mode == kBinomialCount || mode == kBurstChannel || mode == kSoftChannel);
}

// A text that names no decoder leaves none, which Start refuses.
void TForm9::SoftDecoderChange() {
  std::string error;
  const auto decoder =
      km::soft::ParseSoftDecoder(SoftDecoderEdit->text().trimmed().toStdString(), error);
  Params.TrialSoftDecoders.clear();
  if (decoder) Params.TrialSoftDecoders.push_back(*decoder);
}

// A text that is no number becomes a value that Start refuses: f = -1, pe = -1.
void TForm9::ErasureFieldsChange() {
  Params.TrialErasureCount = km::ReadInteger(ErasureCountEdit->text().toStdString()).value_or(-1);
  Params.TrialErasureProb = km::ReadProbability(ErasureProbEdit->text().toStdString());
}

// The chain as typed (-1 for a probability, 0 for a depth that is no number, which Start
// refuses), and what it gives while it is a valid one.
void TForm9::BurstFieldsChange() {
  TBurstParams& burst = Params.TrialBurst;
  Real* const probabilities[4] = {&burst.B, &burst.G, &burst.Eg, &burst.Eb};
  for (int k = 0; k < 4; ++k)
    *probabilities[k] = km::ReadProbability(BurstEdits[k]->text().toStdString());
  burst.Interleave = km::ReadInteger(BurstEdits[4]->text().toStdString()).value_or(0);
  const TBurstChannel channel(burst);
  if (!channel.Valid()) {
    BurstStationary->setText(kBurstStationaryInvalid);
    return;
  }
  const Real length = channel.MeanBurstLength();
  BurstStationary->setText(
      kBurstStationary.arg(std::isinf(static_cast<double>(length)) ? kInfinity : FourDigits(length),
                           FourDigits(channel.MeanByteErrorRate())));
}

// The fields of a mode take input only in their mode; p stays open in every mode but where it
// comes from Eb/N0. The erasure counters show in the erasure modes alone.
void TForm9::EnableModeFields() {
  const int mode = Params.TrialMode;
  ErasureCountEdit->setEnabled(mode == kFixedErasures);
  ErasureProbEdit->setEnabled(mode == kRandomErasures);
  for (QLineEdit* edit : BurstEdits)
    edit->setEnabled(mode == kBurstChannel);
  SoftDecoderEdit->setEnabled(mode == kSoftChannel);
  StratifiedCheck->setEnabled(mode == kBinomialCount || mode == kBurstChannel ||
                              mode == kSoftChannel);
  EbN0Check->setEnabled(mode == kBinomialCount || mode == kRandomErasures);
  EbN0Edit->setEnabled(UsesEbN0());
  Edit1->setEnabled(!UsesEbN0());
  ErasureGroup->setVisible(km::workbench::HasErasureCounters(mode));
  DecodingsEdit->setVisible(mode == kSoftChannel);
  DecodingsLabel->setVisible(mode == kSoftChannel);
}

void TForm9::Button1Click() {
  const std::optional<Real> dB = km::ReadDecibels(EbN0Edit->text().toStdString());
  // An Eb/N0 that is no number is refused in the place of p, after the code.
  const bool dBMissing = UsesEbN0() && !dB;
  TTrialParameters checked = Params;
  if (dBMissing) {
    checked.TrialBitErrorProb = 0;
    checked.TrialEbN0Db = 0;
  }
  QString refusal = CoreText(CheckTrialParameters(checked));
  if (refusal.isEmpty() && dBMissing) refusal = kEbN0NotNumber;
  const TSeedText seed = ReadSeed(SeedEdit->text().toStdString());
  if (refusal.isEmpty() && !seed.Valid) refusal = CoreText(msg::kSeedNotNumber);
  StatusBar1->setPanelText(0, refusal);
  if (!refusal.isEmpty()) {
    ClearResults();
    return;
  }
  Params.TrialByteErrorProb = ByteErrorProb(Params.TrialBitErrorProb);
  TTrialPlan plan;
  plan.Params = Params;
  plan.Frames = static_cast<std::uint64_t>(Params.TrialFrameCount);
  plan.Seed = seed.Seed ? *seed.Seed : km::ClockSeed();
  plan.Workers = WorkerCount->value();
  const std::string_view failure = StartGenerator(plan);
  if (failure.empty()) {
    RunParams = Params;
    HasRun = true;
    RunStratified = UsesStrata();
    RunEbN0 = UsesEbN0() ? dB : std::nullopt;
    RunSeedValue = plan.Seed;
    RunWorkers = plan.Workers;
    RunSeed->setText(kRunSeedCaption + QString::number(plan.Seed));
    if (Params.TrialMode == kSoftChannel)
      ClearTheory();
    else
      StartTheory();
    return;
  }
  GeneratorThread.reset();
  ClearResults();
  UnlockControls();
  StatusBar1->setPanelText(0, CoreText(failure));
}

void TForm9::ClearResults() {
  StopTheory();
  HasRun = false;
  Shown = {};
  Speed = 0;
  Shares.reset();
  Estimate.reset();
  for (QLineEdit* field : Fields) {
    field->clear();
    field->setToolTip(QString());
  }
  WallSpeed->clear();
  DecodingsEdit->clear();
  StdErrors.fill(QString());
  ClearTheory();
  RunSeed->clear();
  RunProgress->setValue(RunProgress->minimum());
  TimeLeft->clear();
  EnableSave(false);
}

km::workbench::TStatisticsRun TForm9::RunRecord() const {
  km::workbench::TStatisticsRun run;
  run.Params = RunParams;
  run.EbN0Db = RunEbN0;
  run.Stratified = RunStratified;
  run.Seed = RunSeedValue;
  run.FramesAsked = static_cast<std::uint64_t>(RunParams.TrialFrameCount);
  run.Threads = RunWorkers;
  run.Counts = Shown.Counts;
  run.FramesPerCpuSecond = Speed;
  run.FramesPerWallSecond = Shown.FramesPerWallSecond();
  run.Expected = Shares;
  run.Estimate = Estimate;
  return run;
}

// A name that says what the file holds, in the last folder used.
void TForm9::Button3Click() {
  if (!HasRun || IsGeneratorRunning()) return;
  const QString proposed =
      QDir(lastFolder_)
          .filePath(kStatisticsFileName.arg(RunParams.TrialFrameLen).arg(RunParams.TrialCapacity) +
                    QStringLiteral(".csv"));
  bool saved = false;
  const QString path =
      SaveCsvText(this, fileChooser_, kSaveResultsCaption, proposed,
                  QByteArray::fromStdString(km::workbench::StatisticsCsv(RunRecord())), saved);
  if (path.isEmpty()) return;
  lastFolder_ = QFileInfo(path).absolutePath();
  if (saved)
    StatusBar1->setPanelText(0, kFileSaved.arg(path));
  else
    ShowMessageBox(TBoxIcon::Error, kForm9Caption, kFileNotSaved.arg(path), this);
}

// The run's start, on this thread: the locked inputs, the workers with their codec engines, the
// thread that waits for them and the refresh timer. The message of what failed, or an empty view.
std::string_view TForm9::StartGenerator(const TTrialPlan& plan) {
  try {
    if (UsesStrata()) {
      // The model of the code guides the strata's frames: milliseconds even for t = 127.
      TOutcomeModel model;
      model.Prepare(plan.Params.TrialFrameLen, plan.Params.TrialCapacity);
      TStratifiedPlan stratified;
      stratified.Params = plan.Params;
      stratified.Frames = plan.Frames;
      stratified.Seed = plan.Seed;
      stratified.Workers = plan.Workers;
      GeneratorThread = std::make_unique<TGeneratorThread>(stratified, model);
    } else {
      GeneratorThread = std::make_unique<TGeneratorThread>(plan);
    }
  } catch (const std::bad_alloc&) {
    return msg::kGeneratorStartFailed;
  }
  connect(GeneratorThread.get(), &QThread::finished, this, &TForm9::ThreadDone,
          Qt::QueuedConnection);
  LockControls();
  try {
    GeneratorThread->StartWorkers();
  } catch (const std::bad_alloc&) {
    return msg::kEngineCreationFailed;
  } catch (const std::system_error&) {
    return msg::kGeneratorStartFailed;
  }
  GeneratorThread->start();
  // A thread the system could not create neither runs nor finishes, and never reports back: the
  // workers are then stopped and joined with the run.
  if (!GeneratorThread->isRunning() && !GeneratorThread->isFinished())
    return msg::kGeneratorStartFailed;
  Shown = {};
  Speed = 0;
  Estimate.reset();
  for (QLineEdit* field : Fields) {
    field->clear();
    field->setToolTip(UsesStrata() ? QString(kStratifiedValueHint) : QString());
  }
  WallSpeed->clear();
  DecodingsEdit->clear();
  StdErrors.fill(QString());
  RunProgress->setRange(0, Params.TrialFrameCount);
  RunProgress->setValue(0);
  TimeLeft->clear();
  RefreshTimer.start();
  return {};
}

void TForm9::ThreadDone() {
  RefreshTimer.stop();
  GeneratorThread->wait();  // the body has returned; the thread is on its way out
  Estimate = GeneratorThread->Estimate();
  ShowStatistics();
  TimeLeft->clear();
  const auto frames = static_cast<qulonglong>(Shown.Counts.Frames);
  StatusBar1->setPanelText(0, frames < static_cast<qulonglong>(Params.TrialFrameCount)
                                  ? kRunStopped.arg(frames).arg(Params.TrialFrameCount)
                                  : kRunFinished.arg(frames));
  UnlockControls();
  GeneratorThread.reset();
}

// The model of the run just started, on a worker of its own: a code with 127 errors takes a good
// part of a second, and neither this thread nor the run waits for it.
void TForm9::StartTheory() {
  StopTheory();
  Shares.reset();
  for (TTheoryFields& theory : Theory) {
    for (QLineEdit* edit : {theory.Expected, theory.Deviation}) {
      if (edit == nullptr) continue;
      edit->clear();
      edit->setPlaceholderText(kTheoryPending);
    }
  }
  try {
    TheoryThread = std::make_unique<TTheoryThread>(Params);
    connect(TheoryThread.get(), &QThread::finished, this, &TForm9::TheoryDone,
            Qt::QueuedConnection);
    TheoryThread->start();
  } catch (const std::bad_alloc&) {
    TheoryThread.reset();
  }
}

// Queued: a finished signal of a model that was stopped and replaced meanwhile finds no thread
// or another one, which has not finished yet.
void TForm9::TheoryDone() {
  if (!TheoryThread || !TheoryThread->isFinished()) return;
  TheoryThread->wait();
  Shares = TheoryThread->FShares;
  TheoryThread.reset();
  for (TTheoryFields& theory : Theory) {
    for (QLineEdit* edit : {theory.Expected, theory.Deviation})
      if (edit != nullptr) edit->setPlaceholderText(QString());
  }
  ShowTheory();
}

void TForm9::ClearTheory() {
  StopTheory();
  Shares.reset();
  for (TTheoryFields& theory : Theory) {
    for (QLineEdit* edit : {theory.Expected, theory.Deviation}) {
      if (edit == nullptr) continue;
      edit->clear();
      edit->setPlaceholderText(QString());
      SetBackground(edit, kTheoryColor);
    }
  }
}

void TForm9::StopTheory() {
  if (!TheoryThread) return;
  TheoryThread->FStop = true;
  TheoryThread->wait();
  TheoryThread.reset();
}

void TForm9::Button2Click() {
  if (IsGeneratorRunning()) GeneratorThread->Stop();
}

bool TForm9::IsGeneratorRunning() const {
  return GeneratorThread != nullptr && !GeneratorThread->isFinished();
}

void TForm9::LockControls() {
  Button1->setEnabled(false);
  for (QWidget* input : TrackBars)
    input->setEnabled(false);
  for (QWidget* input : Modes)
    input->setEnabled(false);
  Edit1->setEnabled(false);
  ErasureCountEdit->setEnabled(false);
  ErasureProbEdit->setEnabled(false);
  for (QLineEdit* edit : BurstEdits)
    edit->setEnabled(false);
  SoftDecoderEdit->setEnabled(false);
  WorkerCount->setEnabled(false);
  SeedEdit->setEnabled(false);
  StratifiedCheck->setEnabled(false);
  EbN0Check->setEnabled(false);
  EbN0Edit->setEnabled(false);
  Button2->setEnabled(true);
  EnableSave(false);
}

void TForm9::UnlockControls() {
  Button1->setEnabled(true);
  for (QWidget* input : TrackBars)
    input->setEnabled(true);
  for (QWidget* input : Modes)
    input->setEnabled(true);
  Edit1->setEnabled(true);
  EnableModeFields();
  WorkerCount->setEnabled(true);
  SeedEdit->setEnabled(true);
  Button2->setEnabled(false);
  EnableSave(HasRun);
}

// While a generator is registered: its completion handler still refreshes once, after the thread
// has ended, so that the final values are shown.
void TForm9::ShowStatistics() {
  if (!GeneratorThread) return;
  // One reading for every field, so that the counts add up in every refresh.
  Shown = GeneratorThread->Read();
  const TTrialCounts& counts = Shown.Counts;
  // Once the run is over its speed counts however little processor time it took.
  const auto timedFrames = static_cast<std::int32_t>(Shown.TimedFrames);
  const auto userMicros = static_cast<std::int64_t>(Shown.UserMicros);
  Speed = Shown.Finished ? FinalFramesPerSecond(timedFrames, userMicros,
                                                static_cast<std::int64_t>(Shown.CpuMicros))
                         : FramesPerSecondFor(timedFrames, userMicros, Speed);
  const std::pair<int, std::uint64_t> values[] = {
      {2, counts.CleanRight},    {3, counts.CorrectedRight},
      {4, counts.Uncorrectable}, {5, counts.CorrectedWrong},
      {6, counts.CleanWrong},    {7, counts.Frames},
      {8, counts.Distorted},     {9, static_cast<std::uint64_t>(Speed)},
      {11, counts.NoLocator},    {12, counts.BadRootCount},
      {13, counts.RootsOutside}, {14, counts.VerifyFailed},
      {15, counts.Erased},       {17, counts.TooManyErasures}};
  for (const auto& [edit, value] : values)
    Fields[edit - 2]->setText(QString::number(value));
  Fields[kMeanDistortEdit - 2]->setText(AverageText(counts.AvgDistorted()));
  Fields[kMeanErasedEdit - 2]->setText(AverageText(counts.AvgErased()));
  WallSpeed->setText(QString::number(std::llround(Shown.FramesPerWallSecond())));
  DecodingsEdit->setText(AverageText(counts.AvgDecodings()));
  if (RunStratified) ShowStratifiedCounters();
  ShowProgress();
  ShowTheory();
}

// A stratified run's counters are its estimates of the channel's shares, which its counts (the
// strata weighted otherwise) are not: nothing but the frames while it runs, then the estimates.
// Its workers' processor time is not measured.
void TForm9::ShowStratifiedCounters() {
  Fields[kSpeedEdit - 2]->clear();
  // The strata's frames are not the channel's: the mean is their weighted one.
  if (Estimate)
    DecodingsEdit->setText(AverageText(Estimate->Of(&TTrialCounts::Decodings).Share));
  else
    DecodingsEdit->clear();
  for (int k = 2; k <= 17; ++k) {
    if (k == kFramesEdit || k == kSpeedEdit) continue;
    QLineEdit* field = Fields[k - 2];
    if (!Estimate) {
      field->clear();
      continue;
    }
    if (k == kMeanDistortEdit || k == kMeanErasedEdit) {
      const auto sum = k == kMeanDistortEdit ? &TTrialCounts::DistortSum : &TTrialCounts::ErasedSum;
      field->setText(AverageText(Estimate->Of(sum).Share));
      continue;
    }
    static constexpr std::uint64_t TTrialCounts::*kCounters[] = {&TTrialCounts::CleanRight,
                                                                 &TTrialCounts::CorrectedRight,
                                                                 &TTrialCounts::Uncorrectable,
                                                                 &TTrialCounts::CorrectedWrong,
                                                                 &TTrialCounts::CleanWrong,
                                                                 nullptr,
                                                                 &TTrialCounts::Distorted,
                                                                 nullptr,
                                                                 nullptr,
                                                                 &TTrialCounts::NoLocator,
                                                                 &TTrialCounts::BadRootCount,
                                                                 &TTrialCounts::RootsOutside,
                                                                 &TTrialCounts::VerifyFailed,
                                                                 &TTrialCounts::Erased,
                                                                 nullptr,
                                                                 &TTrialCounts::TooManyErasures};
    const auto texts = km::workbench::StratifiedCounterTexts(Estimate->Of(kCounters[k - 2]),
                                                             std::nullopt, DecimalSeparator());
    field->setText(QString::fromStdString(texts.Value));
    field->setToolTip(kStratifiedValueHint + QStringLiteral("\n") +
                      QString::fromStdString(texts.Value + ' ' + texts.StdError));
    StdErrors[k - 2] = QString::fromStdString(texts.StdError);
  }
}

void TForm9::ShowProgress() {
  const auto total = static_cast<std::uint64_t>(Params.TrialFrameCount);
  const std::uint64_t done = std::min(Shown.Counts.Frames, total);
  RunProgress->setValue(static_cast<int>(done));
  const std::string left = TimeLeftText(done, total, Shown.FramesPerWallSecond());
  TimeLeft->setText(left.empty() ? QString() : kTimeLeft.arg(FromCore(left)));
}

// The counters as they stand beside what the model expects of as many frames, each judged as its
// run's frames allow: one by one, or by the interleaver's blocks where the frames of a block share
// the channel. Kept after the run, so that the model's answer may come after the last frame.
void TForm9::ShowTheory() {
  if (!Shares) return;
  const char separator = DecimalSeparator();
  const bool onBlocks = JudgedOnBlocks(RunParams);
  for (const TTheoryRow& row : kTheoryRows) {
    if (RunStratified) {
      // The shares, and the estimate's deviation once the run has one.
      const TTheoryFields& theory = Theory[row.edit - 2];
      const Real share = (*Shares).*row.share;
      const auto texts = Estimate ? km::workbench::StratifiedCounterTexts(Estimate->Of(row.counter),
                                                                          share, separator)
                                  : km::workbench::TStratifiedTexts{};
      theory.Expected->setText(QString::fromStdString(km::workbench::ShareText(share, separator)));
      theory.Deviation->setText(QString::fromStdString(texts.Deviation));
      SetBackground(theory.Deviation, texts.Marked ? kMarkedColor : kTheoryColor);
      theory.Deviation->setToolTip(texts.Marked ? kDeviationMarkedHint : kStratifiedDeviationHint);
      continue;
    }
    const TCounterExpectation e =
        CompareRunCounter(Shown.Counts, row.counter, (*Shares).*row.share, RunParams);
    const TTheoryFields& theory = Theory[row.edit - 2];
    theory.Expected->setText(QString::fromStdString(ExpectedCountText(e.Expected, separator)));
    theory.Deviation->setText(QString::fromStdString(CounterDeviationText(e, separator)));
    SetBackground(theory.Deviation, e.Marked ? kMarkedColor : kTheoryColor);
    if (e.Marked)
      theory.Deviation->setToolTip(e.InStandardErrors ? kDeviationMarkedHint
                                                      : kTailProbabilityMarkedHint);
    else if (e.InStandardErrors)
      theory.Deviation->setToolTip(onBlocks ? kBlockDeviationHint : kDeviationHint);
    else
      theory.Deviation->setToolTip(onBlocks ? kBlockTailHint : kTailProbabilityHint);
  }
  Theory[kMeanDistortEdit - 2].Expected->setText(AverageText(Shares->MeanDistorted));
  Theory[kMeanErasedEdit - 2].Expected->setText(AverageText(Shares->MeanErased));
}
