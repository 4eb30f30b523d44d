// The curves window and its two workers: TCurvesThread prepares the outcome model and computes the
// table, TSimulationThread runs the trial loop at the chosen p values.
#include "GFcurves.h"

#include <QChart>
#include <QChartView>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLegendMarker>
#include <QLineEdit>
#include <QLineSeries>
#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QScatterSeries>
#include <QSlider>
#include <QStandardPaths>
#include <QTabWidget>
#include <QThread>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <new>
#include <optional>

#include "CurveAxes.h"
#include "CurveSimulation.h"
#include "MessageBoxes.h"
#include "NumberText.h"
#include "OutcomeModel.h"
#include "RandomSource.h"
#include "StatusBar.h"
#include "ToolWindow.h"
#include "TrialRun.h"
#include "UiTexts.h"
#include "Widgets.h"

using namespace km::texts;
using namespace km::ui;

namespace {

constexpr int kGridPoints = 200;
constexpr int kProgressSteps = 1000;
// The readout's tags of the series that are not outcome curves.
constexpr int kDecoderErrorSeries = km::kCurveCount;
constexpr int kWithinRadiusSeries = km::kCurveCount + 1;
constexpr int kSimulatedSeries = 16;  // + the curve's index

const QColor kCurveColors[km::kCurveCount] = {
    {150, 150, 150}, {230, 120, 0}, {200, 30, 30}, {130, 40, 170}, {110, 170, 240}};
// The two sums are drawn first and wide, under their parts: where one part makes up nearly all of
// a sum, the two would otherwise be one line.
constexpr qreal kCurveWidths[km::kCurveCount] = {6, 2, 2, 2, 6};
const QColor kDecoderErrorColor(20, 90, 200);
constexpr int kDrawingOrder[km::kCurveCount] = {km::kBeyondCapacity, km::kResidual, km::kImpossible,
                                                km::kAdjacent, km::kMasking};

QString RealText(Real value) {
  return QString::fromStdString(km::FormatReal(value, '.'))
      .replace(QLatin1Char('.'), QLocale().decimalPoint());
}

std::optional<Real> ReadPositiveProbability(const QString& text) {
  const Real p = km::ReadProbability(text.trimmed().toStdString());
  if (p > 0 && p <= 1) return p;
  return std::nullopt;
}

// An axis with the range it is to show once its series are attached.
struct TAxis {
  QAbstractAxis* Axis;
  double Low;
  double High;
};

// A logarithmic axis of probabilities over the positions low..high (decimal logarithms): never
// above 1, labelled at least twice, each label the power of ten it stands for.
TAxis LogAxis(const QString& title, double low, double high, bool exact) {
  const km::TDecadeAxis range = km::DecadeAxis(low, high, exact, 0);
  auto* axis = new QValueAxis;
  axis->setTitleText(title);
  axis->setLabelFormat(QStringLiteral("1E%.0f"));
  axis->setTickType(QValueAxis::TicksDynamic);
  axis->setTickAnchor(0);
  axis->setTickInterval(range.Step);
  return {axis, range.Low, range.High};
}

QLineSeries* AddLine(QChart* chart, const QString& name, const QPen& pen, bool inLegend) {
  auto* series = new QLineSeries;
  series->setName(name);
  series->setPen(pen);
  chart->addSeries(series);
  if (!inLegend)
    for (QLegendMarker* marker : chart->legend()->markers(series))
      marker->setVisible(false);
  return series;
}

}  // namespace

// The lowest and highest drawn positions of a chart's vertical axis.
struct TForm10::TValueSpan {
  double Low = HUGE_VAL;
  double High = -HUGE_VAL;
  void Add(double position) {
    Low = std::min(Low, position);
    High = std::max(High, position);
  }
  bool Empty() const { return Low > High; }
};

namespace {

// The drawable runs of one curve, each its own series of the curve's colour; the first alone
// stands in the legend, and one is made even when nothing can be drawn.
template <class TSpan>
std::vector<QLineSeries*> AddCurve(QChart* chart, const QString& name, const QPen& pen,
                                   const std::vector<std::vector<km::TPlotPoint>>& segments,
                                   TSpan& span) {
  std::vector<QLineSeries*> series;
  series.push_back(AddLine(chart, name, pen, true));
  for (std::size_t s = 0; s < segments.size(); ++s) {
    if (s > 0) series.push_back(AddLine(chart, name, pen, false));
    for (const km::TPlotPoint& point : segments[s]) {
      series.back()->append(point.X, point.Y);
      span.Add(point.Y);
    }
  }
  return series;
}

// An axis follows the data of the series attached to it, so its range is set once every series is.
// Qt Charts 6.4 hands an axis's new range on to the series only when an end moves by more than
// 1E-12, and at times only when both do: each range is set after one a unit wider at both ends.
void AttachAll(QChart* chart, const TAxis& x, const TAxis& y) {
  chart->addAxis(x.Axis, Qt::AlignBottom);
  chart->addAxis(y.Axis, Qt::AlignLeft);
  for (QAbstractSeries* series : chart->series()) {
    series->attachAxis(x.Axis);
    series->attachAxis(y.Axis);
  }
  for (const TAxis& axis : {x, y}) {
    axis.Axis->setRange(axis.Low - 1, axis.High + 1);
    axis.Axis->setRange(axis.Low, axis.High);
  }
}

// A thread the system could not create neither runs nor finishes, and never reports back.
bool Started(QThread& thread) {
  thread.start();
  return thread.isRunning() || thread.isFinished();
}

void ClearChart(QChart* chart) {
  chart->removeAllSeries();
  for (QAbstractAxis* axis : chart->axes()) {
    chart->removeAxis(axis);
    delete axis;
  }
}

std::vector<Real> Probabilities(const km::TCurveTable& table) {
  std::vector<Real> ps;
  for (const km::TCurveRow& row : table)
    ps.push_back(row.P);
  return ps;
}

// The distance on a logarithmic axis from the position `at`; an undrawn value is furthest.
double LogDistance(Real value, double at) {
  const std::optional<double> position = km::LogPosition(value);
  return position ? std::fabs(*position - at) : HUGE_VAL;
}

// The hover readout holds a curve's name and up to three numbers of some twenty characters: its
// panel, like the messages', takes two lines and wraps between words rather than cut a number.
void WrapPanels(TStatusBar* bar) {
  for (QLabel* panel : bar->findChildren<QLabel*>()) {
    panel->setWordWrap(true);
    panel->setFixedHeight(2 * panel->fontMetrics().lineSpacing() + 2 * panel->frameWidth() + 2);
  }
}

// The chart's picture under a caption that names what it shows; the caption also goes into the
// file's text as its title.
QImage CaptionedPicture(QWidget* view, const QString& caption) {
  const QImage chart = view->grab().toImage();
  const int margin = 6;
  const QRect room(margin, margin, chart.width() - 2 * margin, chart.height());
  const QFontMetrics metrics(view->font());
  const int height =
      metrics.boundingRect(room, Qt::TextWordWrap | Qt::AlignLeft, caption).height() + 2 * margin;
  QImage picture(chart.width(), chart.height() + height, QImage::Format_RGB32);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  painter.setFont(view->font());
  painter.setPen(Qt::black);
  painter.drawText(room, Qt::TextWordWrap | Qt::AlignLeft, caption);
  painter.drawImage(0, height, chart);
  painter.end();
  picture.setText(QStringLiteral("Title"), caption);
  return picture;
}

QString InitialFolder() {
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return !documents.isEmpty() && QDir(documents).exists() ? documents : QDir::homePath();
}

}  // namespace

// Prepares the model of one code and computes its table and P_E(u); the window reads the results
// once the thread has finished.
class TCurvesThread : public QThread {
 public:
  TCurvesThread(int n, int t, std::vector<Real> grid) : FN(n), FT(t), FGrid(std::move(grid)) {}

  std::atomic<bool> FStop{false};
  bool FDone = false;
  km::TCurveTable FTable;
  km::TDecoderErrorView FView;

 protected:
  void run() override {
    try {
      const auto model = std::make_unique<TOutcomeModel>(&FStop);
      if (!model->Prepare(FN, FT)) return;
      std::optional<km::TCurveTable> table = km::ComputeCurveTable(*model, FGrid, &FStop);
      if (!table) return;
      FTable = std::move(*table);
      FView = km::DecoderErrorView(*model);
      FDone = true;
    } catch (const std::bad_alloc&) {
    }
  }

 private:
  const int FN;
  const int FT;
  const std::vector<Real> FGrid;
};

// Runs the trials at each chosen p in turn, on every core; every point finished is handed to the
// window's thread as it comes.
class TSimulationThread : public QThread {
 public:
  TSimulationThread(const TCurveSimulationSetup& setup, std::vector<Real> probabilities,
                    TCurveSimulation::TPointDone pointDone)
      : FSetup(setup), FProbabilities(std::move(probabilities)), FPointDone(std::move(pointDone)) {}

  std::atomic<bool> FStop{false};
  TCurveSimulation FSimulation;
  int FPointsDone = 0;
  bool FFailed = false;  // the workers could not be made; read once the thread has finished
  std::int64_t TotalFrames() const {
    return static_cast<std::int64_t>(FSetup.FramesPerPoint) *
           static_cast<std::int64_t>(FProbabilities.size());
  }
  int PointCount() const { return static_cast<int>(FProbabilities.size()); }
  std::int32_t FramesPerPoint() const { return FSetup.FramesPerPoint; }
  Real Probability(int point) const { return FProbabilities[static_cast<std::size_t>(point)]; }

 protected:
  void run() override {
    try {
      FPointsDone = FSimulation.Run(FSetup, FProbabilities, FStop, FPointDone);
    } catch (const std::exception&) {
      FFailed = true;
    }
  }

 private:
  const TCurveSimulationSetup FSetup;
  const std::vector<Real> FProbabilities;
  const TCurveSimulation::TPointDone FPointDone;
};

TForm10::TForm10(QWidget* parent) : QWidget(parent, kToolWindowFlags) {
  SetupToolWindow(this, "Form10", kForm10Caption, 860, 720);
  QVBoxLayout* column = MakeWindowColumn(this);
  auto* top = new QHBoxLayout;
  top->setSpacing(6);
  QGroupBox* inputs = MakeGroupBox(this, QStringLiteral("GroupBox1"), kCurvesInputGroup);
  buildInputs(inputs);
  QGroupBox* simulation = MakeGroupBox(this, QStringLiteral("GroupBox2"), kSimulationGroup);
  buildSimulation(simulation);
  top->addWidget(inputs, 1);
  top->addWidget(simulation, 1);
  column->addLayout(top);

  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  ChartView1 = buildChart("ChartView1", outcomesChart_);
  ChartView2 = buildChart("ChartView2", decoderChart_);
  PageControl1->addTab(ChartView1, kOutcomesTab);
  PageControl1->addTab(ChartView2, kDecoderErrorTab);
  column->addWidget(PageControl1, 1);

  auto* exportRow = new QHBoxLayout;
  buildExport(exportRow);
  column->addLayout(exportRow);
  // The computations' messages, then the hover readout.
  StatusBar1 = new TStatusBar({400}, this);
  WrapPanels(StatusBar1);
  column->addWidget(StatusBar1);
  lastFolder_ = InitialFolder();

  requestTimer_.setSingleShot(true);
  requestTimer_.setInterval(30);
  connect(&requestTimer_, &QTimer::timeout, this, &TForm10::StartCurves);
  progressTimer_.setInterval(50);
  connect(&progressTimer_, &QTimer::timeout, this, &TForm10::UpdateProgress);

  TrackBar1Change();
  TrackBar2Change();
  TrackBar3Change();
  connect(TrackBars[0], &QSlider::valueChanged, this, &TForm10::TrackBar1Change);
  connect(TrackBars[1], &QSlider::valueChanged, this, &TForm10::TrackBar2Change);
  connect(TrackBars[2], &QSlider::valueChanged, this, &TForm10::TrackBar3Change);
  connect(Edit1, &QLineEdit::textChanged, this, &TForm10::RequestCurves);
  connect(Edit2, &QLineEdit::textChanged, this, &TForm10::RequestCurves);
  connect(Button1, &QPushButton::clicked, this, &TForm10::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TForm10::Button2Click);
  connect(Button3, &QPushButton::clicked, this, &TForm10::Button3Click);
  connect(Button4, &QPushButton::clicked, this, &TForm10::Button4Click);
  LockControls(false);
}

TForm10::~TForm10() {
  StopWorkers();
}

void TForm10::buildInputs(QWidget* box) {
  auto* grid = new QGridLayout(box);
  grid->setHorizontalSpacing(6);
  grid->setVerticalSpacing(1);
  const int ranges[2][3] = {{3, 255, n_}, {1, 127, t_}};
  for (int k = 0; k < 2; ++k) {
    Labels[k] = MakeLabel(box, QStringLiteral("Label%1").arg(k + 1), QString(), Qt::AlignLeft);
    TrackBars[k] = MakeTrackBar(box, QStringLiteral("TrackBar%1").arg(k + 1), QString(),
                                ranges[k][0], ranges[k][1], ranges[k][2]);
    grid->addWidget(Labels[k], 0, k * 2, 1, 2);
    grid->addWidget(TrackBars[k], 1, k * 2, 1, 2);
  }
  Edit1 = MakeEdit(box, QStringLiteral("Edit1"), kRangeFromHint, 24);
  Edit2 = MakeEdit(box, QStringLiteral("Edit2"), kRangeToHint, 24);
  Edit1->setText(QStringLiteral("1E-6"));
  Edit2->setText(QStringLiteral("0,5"));
  grid->addWidget(MakeLabel(box, QStringLiteral("Label4"), kRangeFromLabel, Qt::AlignRight), 2, 0);
  grid->addWidget(Edit1, 2, 1);
  grid->addWidget(MakeLabel(box, QStringLiteral("Label5"), kRangeToLabel, Qt::AlignRight), 2, 2);
  grid->addWidget(Edit2, 2, 3);
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(3, 1);
}

void TForm10::buildSimulation(QWidget* box) {
  auto* grid = new QGridLayout(box);
  grid->setHorizontalSpacing(6);
  grid->setVerticalSpacing(1);
  Labels[2] = MakeLabel(box, QStringLiteral("Label3"), QString(), Qt::AlignLeft);
  // 10^3 frames on the left to 10^7 on the right.
  TrackBars[2] = MakeTrackBar(box, QStringLiteral("TrackBar3"), QString(), kFramesPerPointLowest,
                              kFramesPerPointHighest, 4);
  Button1 = MakeButton(box, QStringLiteral("Button1"), kStartButton);
  Button2 = MakeButton(box, QStringLiteral("Button2"), kStopButton);
  grid->addWidget(Labels[2], 0, 0, 1, 2);
  grid->addWidget(TrackBars[2], 1, 0, 1, 2);
  grid->addWidget(Button1, 1, 2);
  grid->addWidget(MakeLabel(box, QStringLiteral("Label6"), kSimulationPointsLabel, Qt::AlignRight),
                  2, 0);
  Edit3 = MakeEdit(box, QStringLiteral("Edit3"), kSimulationPointsHint, 200);
  Edit3->setText(QStringLiteral("0,005; 0,01; 0,02; 0,05"));
  grid->addWidget(Edit3, 2, 1);
  grid->addWidget(Button2, 2, 2);
  ProgressBar1 = new QProgressBar(box);
  ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
  ProgressBar1->setRange(0, kProgressSteps);
  ProgressBar1->setValue(0);
  ProgressBar1->setTextVisible(false);
  ProgressBar1->setFixedHeight(12);
  grid->addWidget(ProgressBar1, 3, 0, 1, 3);
  grid->setColumnStretch(1, 1);
}

QChartView* TForm10::buildChart(const char* name, QChart*& chart) {
  chart = new QChart;
  chart->legend()->setAlignment(Qt::AlignBottom);
  chart->setMargins(QMargins(4, 4, 4, 4));
  auto* view = new QChartView(chart, this);
  view->setObjectName(QLatin1String(name));
  view->setRenderHint(QPainter::Antialiasing);
  return view;
}

void TForm10::buildExport(QHBoxLayout* row) {
  Button3 = MakeButton(this, QStringLiteral("Button3"), kSaveTableButton);
  Button4 = MakeButton(this, QStringLiteral("Button4"), kSavePictureButton);
  row->addStretch(1);
  row->addWidget(Button3);
  row->addWidget(Button4);
}

void TForm10::TrackBar1Change() {
  n_ = TrackBars[0]->value();
  Labels[0]->setText(kFrameLenLabel + QString::number(n_));
  // 2t + 1 <= n: the capacity slider reaches no further.
  TrackBars[1]->setMaximum((n_ - 1) / 2);
  TrackBar2Change();
}

void TForm10::TrackBar2Change() {
  t_ = TrackBars[1]->value();
  Labels[1]->setText(kCapacityLabel + QString::number(t_));
  simulated_.clear();
  RequestCurves();
}

void TForm10::TrackBar3Change() {
  Labels[2]->setText(kFramesPerPointLabel +
                     QString::number(FramesPerPointAt(TrackBars[2]->value())));
}

// A hidden window computes nothing: it asks again when it is shown. Until the new curves are
// drawn nothing is saved, and the readout of the old ones goes.
void TForm10::RequestCurves() {
  curvesValid_ = false;
  Button3->setEnabled(false);
  Button4->setEnabled(false);
  StatusBar1->setPanelText(1, QString());
  if (isVisible()) requestTimer_.start();
}

// A range that is no range draws no curves at all rather than those of the last valid one.
void TForm10::DropCurves() {
  table_.clear();
  decoderErrors_ = {};
  DrawOutcomes();
  DrawDecoderErrors();
}

void TForm10::StartCurves() {
  if (curvesThread_) {
    curvesThread_->FStop = true;
    curvesPending_ = true;
    return;
  }
  const std::optional<Real> from = ReadPositiveProbability(Edit1->text());
  const std::optional<Real> to = ReadPositiveProbability(Edit2->text());
  const std::vector<Real> grid =
      from && to ? km::LogSpacedGrid(*from, *to, kGridPoints) : std::vector<Real>{};
  if (grid.empty()) {
    DropCurves();
    StatusBar1->setPanelText(0, kRangeInvalid);
    return;
  }
  curvesThread_ = std::make_unique<TCurvesThread>(n_, t_, grid);
  const int generation = ++curvesGeneration_;
  connect(
      curvesThread_.get(), &QThread::finished, this,
      [this, generation] {
        if (generation == curvesGeneration_) CurvesDone();
      },
      Qt::QueuedConnection);
  StatusBar1->setPanelText(0, kCurvesComputing);
  if (Started(*curvesThread_)) return;
  curvesThread_.reset();
  StatusBar1->setPanelText(0, kCurvesStartFailed);
}

void TForm10::CurvesDone() {
  curvesThread_->wait();
  const std::unique_ptr<TCurvesThread> done = std::move(curvesThread_);
  if (curvesPending_) {
    curvesPending_ = false;
    StartCurves();
    return;
  }
  if (!done->FDone) return;
  table_ = std::move(done->FTable);
  decoderErrors_ = std::move(done->FView);
  curvesValid_ = true;
  Button3->setEnabled(true);
  Button4->setEnabled(true);
  StatusBar1->setPanelText(1, QString());
  DrawOutcomes();
  DrawDecoderErrors();
  StatusBar1->setPanelText(0, CurvesMessage());
}

// Whether the curves over p are drawn whole, in part, or not at all: a probability of 0 has no
// place on a logarithmic axis, and the message says so.
QString TForm10::CurvesMessage() const {
  bool some = false;
  bool all = true;
  const auto look = [&some, &all](Real value) {
    const bool drawn = km::LogPosition(value).has_value();
    some = some || drawn;
    all = all && drawn;
  };
  for (const km::TCurveRow& row : table_)
    for (const Real value : row.Values)
      look(value);
  const bool curvesDrawn = some;
  for (const Real value : decoderErrors_.DecoderError)
    look(value);
  look(decoderErrors_.WithinRadius);
  if (all) return kCurvesReady.arg(n_).arg(t_);
  return (curvesDrawn ? kCurvesPartlyDrawn : kCurvesNotDrawn).arg(n_).arg(t_);
}

bool TForm10::IsComputing() const {
  return requestTimer_.isActive() || curvesThread_ != nullptr;
}

bool TForm10::IsSimulating() const {
  return simulationThread_ != nullptr;
}

void TForm10::Button1Click() {
  TSimulationPoints points = ReadSimulationPoints(Edit3->text().toStdString());
  if (points.Problem == TSimulationPoints::TProblem::Separator) {
    StatusBar1->setPanelText(0,
                             kSimulationPointsSeparator.arg(QString::fromStdString(points.Item)));
    return;
  }
  if (points.Problem != TSimulationPoints::TProblem::None) {
    StatusBar1->setPanelText(0, kSimulationPointsInvalid);
    return;
  }
  std::vector<Real> probabilities = std::move(points.Values);
  const TCurveSimulationSetup setup{n_, t_, FramesPerPointAt(TrackBars[2]->value()),
                                    km::ClockSeed(), DefaultWorkerCount()};
  try {
    simulationThread_ = std::make_unique<TSimulationThread>(
        setup, std::move(probabilities), [this](const km::TSimulatedCounts& counts) {
          QMetaObject::invokeMethod(
              this, [this, counts] { PointDone(counts); }, Qt::QueuedConnection);
        });
  } catch (const std::bad_alloc&) {
    StatusBar1->setPanelText(0, kSimulationStartFailed);
    return;
  }
  const int generation = ++simulationGeneration_;
  connect(
      simulationThread_.get(), &QThread::finished, this,
      [this, generation] {
        if (generation == simulationGeneration_) SimulationDone();
      },
      Qt::QueuedConnection);
  simulated_.clear();
  DrawOutcomes();
  ProgressBar1->setValue(0);
  LockControls(true);
  UpdateProgress();
  if (Started(*simulationThread_)) {
    progressTimer_.start();
    return;
  }
  simulationThread_.reset();
  LockControls(false);
  StatusBar1->setPanelText(0, kSimulationStartFailed);
}

void TForm10::Button2Click() {
  if (simulationThread_) simulationThread_->FStop = true;
}

void TForm10::PointDone(const km::TSimulatedCounts& counts) {
  simulated_.push_back(counts);
  DrawOutcomes();
}

// The bar and the status line: which point runs, at which p, and how many of its frames are done.
void TForm10::UpdateProgress() {
  if (!simulationThread_) return;
  const TSimulationThread& run = *simulationThread_;
  const std::int64_t total = run.TotalFrames();
  const std::int64_t done = run.FSimulation.FramesDone();
  const int value = total > 0 ? static_cast<int>(done * kProgressSteps / total) : 0;
  ProgressBar1->setValue(std::max(ProgressBar1->value(), value));
  const TSimulationProgress at = ProgressAt(done, run.FramesPerPoint(), run.PointCount());
  StatusBar1->setPanelText(0, kSimulationProgress.arg(at.Point + 1)
                                  .arg(run.PointCount())
                                  .arg(RealText(run.Probability(at.Point)))
                                  .arg(at.FramesOfPoint)
                                  .arg(run.FramesPerPoint()));
}

void TForm10::SimulationDone() {
  simulationThread_->wait();
  progressTimer_.stop();
  UpdateProgress();
  const int done = simulationThread_->FPointsDone;
  const bool complete = done == simulationThread_->PointCount();
  const bool failed = simulationThread_->FFailed;
  simulationThread_.reset();
  LockControls(false);
  if (failed) {
    StatusBar1->setPanelText(0, kSimulationStartFailed);
    return;
  }
  if (complete) {
    StatusBar1->setPanelText(0, kSimulationDone.arg(done));
  } else if (!simulated_.empty() && simulated_.back().Partial) {
    StatusBar1->setPanelText(0, kSimulationStoppedPartial.arg(done).arg(simulated_.back().Frames));
  } else {
    StatusBar1->setPanelText(0, kSimulationStopped.arg(done));
  }
}

void TForm10::StopWorkers() {
  requestTimer_.stop();
  progressTimer_.stop();
  curvesPending_ = false;
  // Both are asked first, so that they wind down together.
  if (curvesThread_) curvesThread_->FStop = true;
  if (simulationThread_) simulationThread_->FStop = true;
  if (curvesThread_) curvesThread_->wait();
  if (simulationThread_) simulationThread_->wait();
  // The finished notices still on their way are left to find no worker of their generation.
  ++curvesGeneration_;
  ++simulationGeneration_;
  curvesThread_.reset();
  simulationThread_.reset();
}

void TForm10::closeEvent(QCloseEvent* event) {
  const bool computing = IsComputing();
  StopWorkers();
  if (computing) curvesValid_ = false;
  LockControls(false);
  QWidget::closeEvent(event);
}

void TForm10::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!curvesValid_ && !IsComputing()) RequestCurves();
}

void TForm10::LockControls(bool locked) {
  for (QWidget* input : TrackBars)
    input->setEnabled(!locked);
  Edit3->setEnabled(!locked);
  Button1->setEnabled(!locked);
  Button2->setEnabled(locked);
}

void TForm10::DrawOutcomes() {
  QChart* chart = outcomesChart_;
  ClearChart(chart);
  if (table_.empty()) return;
  TValueSpan span;
  AddCurves(chart, span);
  AddSimulatedPoints(chart, span);
  // p > 0 on every row, so both ends have their place.
  const double pLow = *km::LogPosition(table_.front().P);
  const double pHigh = *km::LogPosition(table_.back().P);
  if (span.Empty()) span.Add(0);
  AttachAll(chart, LogAxis(kBitErrorAxis, pLow, pHigh, true),
            LogAxis(kProbabilityAxis, span.Low, span.High, false));
}

void TForm10::AddCurves(QChart* chart, TValueSpan& span) {
  const std::vector<Real> ps = Probabilities(table_);
  for (const int k : kDrawingOrder) {
    std::vector<Real> values;
    for (const km::TCurveRow& row : table_)
      values.push_back(row.Values[k]);
    for (QLineSeries* series :
         AddCurve(chart, kCurveNames[k], QPen(kCurveColors[k], kCurveWidths[k]),
                  km::PlotSegments(ps, values, true), span))
      connect(series, &QXYSeries::hovered, this,
              [this, k](const QPointF& point, bool on) { ShowReadout(k, point, on); });
  }
}

// Each point in its curve's colour with its interval; a partial point hollow, and one legend entry
// says what a hollow point is.
void TForm10::AddSimulatedPoints(QChart* chart, TValueSpan& span) {
  const bool anyPartial = std::any_of(simulated_.begin(), simulated_.end(),
                                      [](const km::TSimulatedCounts& c) { return c.Partial; });
  for (int k = 0; k < km::kCurveCount; ++k) {
    for (const bool partial : {false, true}) {
      auto* points = new QScatterSeries;
      points->setMarkerSize(7);
      points->setColor(partial ? QColor(Qt::white) : kCurveColors[k]);
      points->setBorderColor(kCurveColors[k]);
      for (const km::TSimulatedCounts& counts : simulated_) {
        if (counts.Partial != partial) continue;
        const km::TShareInterval interval =
            km::WilsonInterval(km::CurveHits(counts)[k], counts.Frames);
        const std::optional<double> p = km::LogPosition(counts.P);
        const std::optional<double> share = km::LogPosition(interval.Share);
        if (!p || !share) continue;
        points->append(*p, *share);
        // A share above 0 has an interval above 0.
        const double low = *km::LogPosition(interval.Low);
        const double high = *km::LogPosition(interval.High);
        QLineSeries* bar = AddLine(chart, QString(), QPen(kCurveColors[k], 2), false);
        bar->append(*p, low);
        bar->append(*p, high);
        span.Add(low);
        span.Add(high);
      }
      // The legend's hollow point is that of the first curve, drawn in grey.
      const bool inLegend = partial && anyPartial && k == km::kBeyondCapacity;
      if (points->count() == 0 && !inLegend) {
        delete points;
        continue;
      }
      if (inLegend) points->setName(kPartialPointLegend);
      chart->addSeries(points);
      for (QLegendMarker* marker : chart->legend()->markers(points))
        marker->setVisible(inLegend);
      connect(points, &QXYSeries::hovered, this, [this, k](const QPointF& point, bool on) {
        ShowReadout(kSimulatedSeries + k, point, on);
      });
    }
  }
}

void TForm10::DrawDecoderErrors() {
  QChart* chart = decoderChart_;
  ClearChart(chart);
  const km::TDecoderErrorView& view = decoderErrors_;
  if (view.DecoderError.empty()) return;
  std::vector<Real> us;
  for (std::size_t i = 0; i < view.DecoderError.size(); ++i)
    us.push_back(view.FirstU + static_cast<int>(i));
  TValueSpan span;
  for (QLineSeries* series : AddCurve(chart, kDecoderErrorCurve, QPen(kDecoderErrorColor, 2),
                                      km::PlotSegments(us, view.DecoderError, false), span))
    connect(series, &QXYSeries::hovered, this,
            [this](const QPointF& point, bool on) { ShowReadout(kDecoderErrorSeries, point, on); });
  const int first = view.FirstU;
  const int last = view.FirstU + static_cast<int>(view.DecoderError.size()) - 1;
  const std::vector<Real> ends = {static_cast<Real>(first), static_cast<Real>(last)};
  for (QLineSeries* series :
       AddCurve(chart, kWithinRadiusLine, QPen(kCurveColors[km::kAdjacent], 1.5, Qt::DashLine),
                km::PlotSegments(ends, std::vector<Real>(2, view.WithinRadius), false), span)) {
    connect(series, &QXYSeries::hovered, this,
            [this](const QPointF& point, bool on) { ShowReadout(kWithinRadiusSeries, point, on); });
  }
  if (span.Empty()) span.Add(0);
  auto* axis = new QValueAxis;
  axis->setTitleText(kDistortedBytesAxis);
  axis->setLabelFormat(QStringLiteral("%d"));
  // Labels at round counts, at least two of them however short the frame.
  axis->setTickType(QValueAxis::TicksDynamic);
  axis->setTickAnchor(0);
  axis->setTickInterval(km::LinearTickInterval(first, last));
  AttachAll(chart, {axis, first - 0.5, last + 0.5},
            LogAxis(kProbabilityAxis, span.Low, span.High, false));
}

// The exact value of the nearest point of the hovered curve, not the cursor's height.
void TForm10::ShowReadout(int curve, const QPointF& point, bool state) {
  if (!state) return;
  const auto logDistance = [&point](Real p) { return LogDistance(p, point.x()); };
  QString text;
  if (curve < km::kCurveCount && !table_.empty()) {
    const auto row = std::min_element(table_.begin(), table_.end(),
                                      [&](const km::TCurveRow& a, const km::TCurveRow& b) {
                                        return logDistance(a.P) < logDistance(b.P);
                                      });
    text = kCurveReadout.arg(kCurveNames[curve], RealText(row->P), RealText(row->Values[curve]));
  } else if (curve == kDecoderErrorSeries && !decoderErrors_.DecoderError.empty()) {
    const int last =
        decoderErrors_.FirstU + static_cast<int>(decoderErrors_.DecoderError.size()) - 1;
    const int u = std::clamp(static_cast<int>(std::lround(point.x())), decoderErrors_.FirstU, last);
    text = kDecoderErrorReadout.arg(kDecoderErrorCurve)
               .arg(u)
               .arg(RealText(decoderErrors_.DecoderError[u - decoderErrors_.FirstU]));
  } else if (curve == kWithinRadiusSeries) {
    text = kDecoderErrorReadout.arg(kWithinRadiusLine)
               .arg(std::lround(point.x()))
               .arg(RealText(decoderErrors_.WithinRadius));
  } else if (curve >= kSimulatedSeries && !simulated_.empty()) {
    const auto nearest =
        std::min_element(simulated_.begin(), simulated_.end(),
                         [&](const km::TSimulatedCounts& a, const km::TSimulatedCounts& b) {
                           return logDistance(a.P) < logDistance(b.P);
                         });
    text = SimulatedReadout(curve - kSimulatedSeries, *nearest);
  }
  if (!text.isEmpty()) StatusBar1->setPanelText(1, text);
}

QString TForm10::SimulatedReadout(int curve, const km::TSimulatedCounts& point) const {
  const km::TShareInterval interval = km::WilsonInterval(km::CurveHits(point)[curve], point.Frames);
  const QString share = RealText(interval.Share);
  const QString low = RealText(interval.Low);
  const QString high = RealText(interval.High);
  if (!point.Partial)
    return kSimulatedReadout.arg(kCurveNames[curve], RealText(point.P), share, low, high);
  return kPartialSimulatedReadout.arg(kCurveNames[curve], QString::number(point.Frames),
                                      RealText(point.P), share, low, high);
}

// The code, and on the first page the channel and the range of p.
QString TForm10::PictureCaption() const {
  const QString code = kPictureCode.arg(n_).arg(t_).arg(n_ - 2 * t_);
  if (PageControl1->currentIndex() != 0) return code + kPictureDecoderError;
  return code + kPictureOutcomes.arg(RealText(table_.front().P), RealText(table_.back().P));
}

// A name that says what the file holds, in the last folder used; the extension is added when the
// name has none.
QString TForm10::ChooseFile(const QString& caption, const QString& name, const QString& filter,
                            const QString& suffix) {
  const QString proposed = QDir(lastFolder_).filePath(name + QLatin1Char('.') + suffix);
  QString path;
  if (fileChooser_) {
    path = fileChooser_(caption, proposed, filter);
  } else {
    QFileDialog dialog(this, caption, proposed, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(suffix);
    if (dialog.exec() == QDialog::Accepted) path = dialog.selectedFiles().value(0);
  }
  if (path.isEmpty()) return path;
  if (QFileInfo(path).suffix().isEmpty()) path += QLatin1Char('.') + suffix;
  lastFolder_ = QFileInfo(path).absolutePath();
  return path;
}

void TForm10::Button3Click() {
  const QString path = ChooseFile(kSaveTableCaption, kTableFileName.arg(n_).arg(t_), kCsvFilter,
                                  QStringLiteral("csv"));
  if (path.isEmpty()) return;
  QFile file(path);
  const QByteArray text =
      QByteArray::fromStdString(km::CurveTableCsv({n_, t_, table_, simulated_}));
  const bool saved = file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                     file.write(text) == text.size() && file.flush();
  if (saved)
    StatusBar1->setPanelText(0, kFileSaved.arg(path));
  else
    ShowMessageBox(TBoxIcon::Error, kForm10Caption, kFileNotSaved.arg(path), this);
}

void TForm10::Button4Click() {
  const bool outcomes = PageControl1->currentIndex() == 0;
  const QString name = (outcomes ? kOutcomesFileName : kDecoderErrorFileName).arg(n_).arg(t_);
  const QString path = ChooseFile(kSavePictureCaption, name, kPngFilter, QStringLiteral("png"));
  if (path.isEmpty()) return;
  if (CaptionedPicture(outcomes ? ChartView1 : ChartView2, PictureCaption()).save(path, "PNG"))
    StatusBar1->setPanelText(0, kFileSaved.arg(path));
  else
    ShowMessageBox(TBoxIcon::Error, kForm10Caption, kFileNotSaved.arg(path), this);
}
