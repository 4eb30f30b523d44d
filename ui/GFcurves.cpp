// The curves window and its two workers: TCurvesThread prepares the outcome model and computes the
// table, TSimulationThread runs the trial loop at the chosen p values.
#include "GFcurves.h"

#include <QChart>
#include <QChartView>
#include <QCloseEvent>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegendMarker>
#include <QLineEdit>
#include <QLineSeries>
#include <QLocale>
#include <QLogValueAxis>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScatterSeries>
#include <QSlider>
#include <QTabWidget>
#include <QThread>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <new>
#include <optional>

#include "CurveSimulation.h"
#include "MessageBoxes.h"
#include "NumberText.h"
#include "OutcomeModel.h"
#include "RandomSource.h"
#include "StatusBar.h"
#include "ToolWindow.h"
#include "TrialRun.h"
#include "TrialSetup.h"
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

// From the largest power of ten at or below `low` to the smallest at or above `high` unless
// `exact`, labelled every `step` decades so that at most about ten labels stand on the axis.
TAxis LogAxis(const QString& title, double low, double high, bool exact) {
  auto* axis = new QLogValueAxis;
  axis->setTitleText(title);
  const double lowDecade = std::floor(std::log10(low));
  const double highDecade = std::max(std::ceil(std::log10(high)), lowDecade + 1);
  const double step = std::max(1.0, std::ceil((highDecade - lowDecade) / 10));
  axis->setBase(std::pow(10.0, step));
  axis->setLabelFormat(QStringLiteral("%.0e"));
  axis->setMinorTickCount(step == 1 ? 8 : 0);
  if (exact) return {axis, low, high};
  // A hair wider than the decades, so that the end labels are not lost to rounding.
  return {axis, std::pow(10.0, lowDecade) * (1 - 1e-9), std::pow(10.0, highDecade) * (1 + 1e-9)};
}

// The smallest and largest drawn values of a chart.
struct TValueSpan {
  double Low = HUGE_VAL;
  double High = 0;
  void Add(double value) {
    Low = std::min(Low, value);
    High = std::max(High, value);
  }
  bool Empty() const { return High <= 0; }
};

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

// The drawable runs of one curve, each its own series of the curve's colour; the first alone
// stands in the legend, and one is made even when nothing can be drawn.
std::vector<QLineSeries*> AddCurve(QChart* chart, const QString& name, const QPen& pen,
                                   const std::vector<std::vector<km::TPlotPoint>>& segments,
                                   TValueSpan& span) {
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
// Qt Charts 6.4 hands a logarithmic axis's new range on to the series only when both of its ends
// change, so each range is set after one that differs from it at both ends.
void AttachAll(QChart* chart, const TAxis& x, const TAxis& y) {
  chart->addAxis(x.Axis, Qt::AlignBottom);
  chart->addAxis(y.Axis, Qt::AlignLeft);
  for (QAbstractSeries* series : chart->series()) {
    series->attachAxis(x.Axis);
    series->attachAxis(y.Axis);
  }
  for (const TAxis& axis : {x, y}) {
    axis.Axis->setRange(axis.Low / 2, axis.High * 2);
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
  column->addWidget(StatusBar1);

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
  // As in the statistics window: 10^(9 - position) frames, here 10^7 down to 10^3.
  TrackBars[2] = MakeTrackBar(box, QStringLiteral("TrackBar3"), QString(), 2, 6, 4);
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
                     QString::number(FrameCountForPosition(TrackBars[2]->value())));
}

// A hidden window computes nothing: it asks again when it is shown.
void TForm10::RequestCurves() {
  curvesValid_ = false;
  Button3->setEnabled(false);
  if (isVisible()) requestTimer_.start();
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
  DrawOutcomes();
  DrawDecoderErrors();
  StatusBar1->setPanelText(0, kCurvesReady.arg(n_).arg(t_));
}

bool TForm10::IsComputing() const {
  return requestTimer_.isActive() || curvesThread_ != nullptr;
}

bool TForm10::IsSimulating() const {
  return simulationThread_ != nullptr;
}

void TForm10::Button1Click() {
  std::vector<Real> probabilities;
  for (const QString& item :
       Edit3->text().split(QRegularExpression(QStringLiteral("[;\\s]+")), Qt::SkipEmptyParts)) {
    const std::optional<Real> p = ReadPositiveProbability(item);
    if (!p) {
      probabilities.clear();
      break;
    }
    probabilities.push_back(*p);
  }
  if (probabilities.empty()) {
    StatusBar1->setPanelText(0, kSimulationPointsInvalid);
    return;
  }
  const TCurveSimulationSetup setup{n_, t_, FrameCountForPosition(TrackBars[2]->value()),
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
  StatusBar1->setPanelText(0, QString());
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

void TForm10::UpdateProgress() {
  if (!simulationThread_) return;
  const std::int64_t total = simulationThread_->TotalFrames();
  const std::int64_t done = simulationThread_->FSimulation.FramesDone();
  const int value = total > 0 ? static_cast<int>(done * kProgressSteps / total) : 0;
  ProgressBar1->setValue(std::max(ProgressBar1->value(), value));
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
  StatusBar1->setPanelText(0, (complete ? kSimulationDone : kSimulationStopped).arg(done));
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
  std::vector<Real> ps;
  for (const km::TCurveRow& row : table_)
    ps.push_back(row.P);
  TValueSpan span;
  for (const int k : kDrawingOrder) {
    std::vector<Real> values;
    for (const km::TCurveRow& row : table_)
      values.push_back(row.Values[k]);
    for (QLineSeries* series :
         AddCurve(chart, kCurveNames[k], QPen(kCurveColors[k], kCurveWidths[k]),
                  km::PlotSegments(ps, values), span))
      connect(series, &QXYSeries::hovered, this,
              [this, k](const QPointF& point, bool on) { ShowReadout(k, point, on); });
  }
  for (int k = 0; k < km::kCurveCount; ++k) {
    auto* points = new QScatterSeries;
    points->setMarkerSize(7);
    points->setColor(kCurveColors[k]);
    points->setBorderColor(kCurveColors[k]);
    bool any = false;
    for (const km::TSimulatedCounts& counts : simulated_) {
      const km::TShareInterval interval =
          km::WilsonInterval(km::CurveHits(counts)[k], counts.Frames);
      if (!km::Drawable(interval.Share)) continue;
      const double p = static_cast<double>(counts.P);
      points->append(p, static_cast<double>(interval.Share));
      QLineSeries* bar = AddLine(chart, QString(), QPen(kCurveColors[k], 2), false);
      bar->append(p, static_cast<double>(interval.Low));
      bar->append(p, static_cast<double>(interval.High));
      span.Add(static_cast<double>(interval.High));
      span.Add(bar->at(0).y());
      any = true;
    }
    if (!any) {
      delete points;
      continue;
    }
    chart->addSeries(points);
    for (QLegendMarker* marker : chart->legend()->markers(points))
      marker->setVisible(false);
    connect(points, &QXYSeries::hovered, this, [this, k](const QPointF& point, bool on) {
      ShowReadout(kSimulatedSeries + k, point, on);
    });
  }
  if (span.Empty()) span.Add(1);
  AttachAll(
      chart,
      LogAxis(kBitErrorAxis, static_cast<double>(ps.front()), static_cast<double>(ps.back()), true),
      LogAxis(kProbabilityAxis, span.Low, span.High, false));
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
                                      km::PlotSegments(us, view.DecoderError), span))
    connect(series, &QXYSeries::hovered, this,
            [this](const QPointF& point, bool on) { ShowReadout(kDecoderErrorSeries, point, on); });
  const Real first = us.front();
  const Real last = us.back();
  const std::vector<Real> ends = {first, last};
  for (QLineSeries* series :
       AddCurve(chart, kWithinRadiusLine, QPen(kCurveColors[km::kAdjacent], 1.5, Qt::DashLine),
                km::PlotSegments(ends, std::vector<Real>(2, view.WithinRadius)), span)) {
    connect(series, &QXYSeries::hovered, this,
            [this](const QPointF& point, bool on) { ShowReadout(kWithinRadiusSeries, point, on); });
  }
  if (span.Empty()) span.Add(1);
  auto* axis = new QValueAxis;
  axis->setTitleText(kDistortedBytesAxis);
  axis->setLabelFormat(QStringLiteral("%d"));
  // Labels at round counts: every 5, 10 or 25 bytes, as the frame is long.
  axis->setTickType(QValueAxis::TicksDynamic);
  axis->setTickAnchor(0);
  axis->setTickInterval(last <= 40 ? 5 : last <= 100 ? 10 : 25);
  AttachAll(chart, {axis, static_cast<double>(first) - 0.5, static_cast<double>(last) + 0.5},
            LogAxis(kProbabilityAxis, span.Low, span.High, false));
}

// The exact value of the nearest point of the hovered curve, not the cursor's height.
void TForm10::ShowReadout(int curve, const QPointF& point, bool state) {
  if (!state) return;
  const auto logDistance = [&point](Real p) {
    return std::fabs(std::log(static_cast<double>(p)) - std::log(std::max(point.x(), 1e-300)));
  };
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
    const int k = curve - kSimulatedSeries;
    const auto nearest =
        std::min_element(simulated_.begin(), simulated_.end(),
                         [&](const km::TSimulatedCounts& a, const km::TSimulatedCounts& b) {
                           return logDistance(a.P) < logDistance(b.P);
                         });
    const km::TShareInterval interval =
        km::WilsonInterval(km::CurveHits(*nearest)[k], nearest->Frames);
    text = kSimulatedReadout.arg(kCurveNames[k], RealText(nearest->P), RealText(interval.Share),
                                 RealText(interval.Low), RealText(interval.High));
  }
  if (!text.isEmpty()) StatusBar1->setPanelText(1, text);
}

QString TForm10::ChooseFile(const QString& caption, const QString& filter) {
  if (fileChooser_) return fileChooser_(caption, filter);
  return QFileDialog::getSaveFileName(this, caption, QString(), filter);
}

void TForm10::Button3Click() {
  const QString path = ChooseFile(kSaveTableCaption, kCsvFilter);
  if (path.isEmpty()) return;
  QFile file(path);
  const QByteArray text = QByteArray::fromStdString(km::CurveTableCsv(table_));
  const bool saved = file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                     file.write(text) == text.size() && file.flush();
  if (saved)
    StatusBar1->setPanelText(0, kFileSaved.arg(path));
  else
    ShowMessageBox(TBoxIcon::Error, kForm10Caption, kFileNotSaved.arg(path), this);
}

void TForm10::Button4Click() {
  const QString path = ChooseFile(kSavePictureCaption, kPngFilter);
  if (path.isEmpty()) return;
  QChartView* view = PageControl1->currentIndex() == 0 ? ChartView1 : ChartView2;
  if (view->grab().save(path, "PNG"))
    StatusBar1->setPanelText(0, kFileSaved.arg(path));
  else
    ShowMessageBox(TBoxIcon::Error, kForm10Caption, kFileNotSaved.arg(path), this);
}
