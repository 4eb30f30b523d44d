// The tool windows' pictures: each example is played through the controls, as a user would, and
// the runs are waited for with the event loop turning.
#include "ToolScreenshots.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QLegend>
#include <QLegendMarker>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScatterSeries>
#include <QSlider>
#include <QTabWidget>
#include <QThread>

#include <cmath>
#include <functional>
#include <initializer_list>

#include "DecimalDefaults.h"
#include "GFCmain.h"
#include "GFPmain.h"
#include "GFcurves.h"
#include "GFstats.h"
#include "Program.h"
#include "UiTexts.h"

namespace km::ui {
namespace {

template <class T>
T* Control(const QWidget* window, const char* name) {
  return window->findChild<T*>(QLatin1String(name));
}

// Turns the event loop until `done` holds, for half a minute at most.
bool TurnUntil(const std::function<bool()>& done, int milliseconds = 30000) {
  const QDeadlineTimer deadline(milliseconds);
  while (!done() && !deadline.hasExpired()) {
    QApplication::processEvents();
    QThread::msleep(5);
  }
  return done();
}

// Clicks Start and turns the event loop until the run has ended and the inputs are unlocked.
bool RunToTheEnd(QWidget* window, int milliseconds = 30000) {
  auto* start = Control<QPushButton>(window, "Button1");
  start->click();
  return TurnUntil([start] { return start->isEnabled(); }, milliseconds);
}

bool Save(QWidget* window, const QDir& directory, const char* file) {
  window->show();
  QApplication::processEvents();
  // A chart drawn anew leaves its old items to be deleted later, which the loop above never does:
  // their grid lines would stand in the picture.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  const bool saved = window->grab().save(directory.filePath(QLatin1String(file)));
  window->hide();
  return saved;
}

// The curves window's selected set: its code, and the curves drawn of it.
void SetCode(TForm10* curves, int n, int t, std::initializer_list<int> drawn) {
  Control<QSlider>(curves, "TrackBar1")->setValue(n);
  Control<QSlider>(curves, "TrackBar2")->setValue(t);
  for (int k = 0; k < kCurveCount; ++k)
    Control<QCheckBox>(curves, qPrintable(QStringLiteral("CheckBox%1").arg(k + 1)))
        ->setChecked(std::find(drawn.begin(), drawn.end(), k) != drawn.end());
}

void AddSet(TForm10* curves) {
  Control<QPushButton>(curves, "Button5")->click();
}

// Runs the points and waits for the curves of every set.
bool RunCurves(TForm10* curves, const char* points, int milliseconds = 30000) {
  Control<QLineEdit>(curves, "Edit3")->setText(QLatin1String(points));
  return TurnUntil([curves] { return !curves->IsComputing(); }) &&
         RunToTheEnd(curves, milliseconds) &&
         TurnUntil([curves] { return !curves->IsComputing(); });
}

// Frame error rates of RS(255,223) on BPSK over Eb/N0 in dB, published with an open-source FEC
// simulator's reference curves.
void AddPublishedPoints(TForm10* curves) {
  QChart* chart = Control<QChartView>(curves, "ChartView1")->chart();
  auto* points = new QScatterSeries;
  points->setName(texts::kPublishedPointsLegend);
  points->setMarkerShape(QScatterSeries::MarkerShapeStar);
  points->setMarkerSize(13);
  points->setColor(Qt::black);
  points->setBorderColor(Qt::black);
  for (const auto& [dB, fer] :
       {std::pair{6.0, 4.95e-3}, {6.2, 7.78e-4}, {6.4, 9.02e-5}, {6.6, 8.40e-6}})
    points->append(dB, std::log10(fer));
  chart->addSeries(points);
  for (QAbstractAxis* axis : chart->axes())
    points->attachAxis(axis);
}

// Three codes over Eb/N0 with their frame error rates beside the published points; then one code
// on a burst channel behind interleavers of depth 1, 2, 4 and 8.
bool SaveCurveSets(TForm10* curves, const QDir& dir) {
  curves->show();
  Control<QTabWidget>(curves, "PageControl1")->setCurrentIndex(0);
  Control<QSlider>(curves, "TrackBar3")->setValue(4);
  Control<QComboBox>(curves, "ComboBox1")->setCurrentIndex(1);
  Control<QLineEdit>(curves, "Edit1")->setText(QStringLiteral("4"));
  Control<QLineEdit>(curves, "Edit2")->setText(QStringLiteral("8"));
  SetCode(curves, 255, 16, {kBeyondCapacity});
  AddSet(curves);
  SetCode(curves, 255, 8, {kBeyondCapacity});
  AddSet(curves);
  SetCode(curves, 204, 8, {kBeyondCapacity});
  bool saved = RunCurves(curves, "5; 5,5; 6; 6,5; 7; 7,5");
  AddPublishedPoints(curves);
  saved &= Save(curves, dir, "curves-ebn0.png");

  auto* list = Control<QListWidget>(curves, "ListWidget1");
  for (int set : {2, 1}) {
    list->setCurrentRow(set);
    Control<QPushButton>(curves, "Button6")->click();
  }
  Control<QComboBox>(curves, "ComboBox1")->setCurrentIndex(0);
  Control<QLineEdit>(curves, "Edit1")->setText(QStringLiteral("1E-5"));
  Control<QLineEdit>(curves, "Edit2")->setText(QStringLiteral("1E-2"));
  SetCode(curves, 255, 16, {kBeyondCapacity});
  Control<QComboBox>(curves, "ComboBox2")->setCurrentIndex(2);
  const char* chain[] = {"Edit5", "3E-4", "Edit6", "0,1", "Edit7", "0,5", "Edit8", "1"};
  for (int k = 0; k < 8; k += 2)
    Control<QLineEdit>(curves, chain[k])->setText(DecimalDefault(QLatin1String(chain[k + 1])));
  for (const char* depth : {"2", "4", "8"}) {
    AddSet(curves);
    Control<QLineEdit>(curves, "Edit8")->setText(QLatin1String(depth));
  }
  curves->show();
  saved &= RunCurves(curves, "1E-4; 1E-3; 3E-3");
  return saved && Save(curves, dir, "curves-burst.png");
}

// RS(255,239) with soft decisions over Eb/N0: the hard decoder's exact frame error rate, the frame
// errors of the hard, GMD, Chase and ordered-statistics decoders (a thousand frames each,
// stratified where the hard decoder loses few), and the limits of the code: capacity, sphere
// packing, normal approximation.
bool SaveSoftCurves(TForm10* curves, const QDir& dir) {
  auto* list = Control<QListWidget>(curves, "ListWidget1");
  while (list->count() > 1) {
    list->setCurrentRow(list->count() - 1);
    Control<QPushButton>(curves, "Button6")->click();
  }
  Control<QSlider>(curves, "TrackBar3")->setValue(2);
  Control<QComboBox>(curves, "ComboBox1")->setCurrentIndex(1);
  // From 2 dB, so that the sphere-packing bound (about 2.2 dB at 1e-4) is on the chart.
  Control<QLineEdit>(curves, "Edit1")->setText(QStringLiteral("2"));
  Control<QLineEdit>(curves, "Edit2")->setText(QStringLiteral("8"));
  Control<QCheckBox>(curves, "CheckBox6")->setChecked(true);
  SetCode(curves, 255, 8, {kBeyondCapacity});
  Control<QComboBox>(curves, "ComboBox2")->setCurrentIndex(static_cast<int>(TCurveChannel::Soft));
  Control<QLineEdit>(curves, "Edit9")->setText(QStringLiteral("hard"));
  for (const char* decoder : {"gmd", "chase:8", "osd:2"}) {
    AddSet(curves);
    Control<QLineEdit>(curves, "Edit9")->setText(QLatin1String(decoder));
  }
  curves->show();
  // The ordered-statistics decoder's frames beyond t take milliseconds each.
  constexpr int kSoftRunMilliseconds = 240000;
  return RunCurves(curves, DecimalDefault(QStringLiteral("5,5; 6,5")).toLatin1().constData(),
                   kSoftRunMilliseconds) &&
         Save(curves, dir, "curves-soft.png");
}

// Runs the statistics window's trials and waits for the model's expectations, which may come
// after the last frame.
bool RunStatistics(TForm9* statistics) {
  const auto* lastExpectation = Control<QLineEdit>(statistics, "Expected10");
  return RunToTheEnd(statistics) &&
         TurnUntil([lastExpectation] { return !lastExpectation->text().isEmpty(); });
}

// RS(255,223) in the erasure mode with p: every byte erased with pe = 0,05 (12.75 on average),
// the others distorted with p = 0,003 (5.7 on average), so that 2e + f passes 2t in about one
// frame in ten; then on a burst channel of 20-byte bursts behind an interleaver of depth 4.
bool SaveStatisticsModes(TForm9* statistics, const QDir& dir) {
  Control<QSlider>(statistics, "TrackBar1")->setValue(255);
  Control<QSlider>(statistics, "TrackBar2")->setValue(16);
  Control<QSlider>(statistics, "TrackBar4")->setValue(4);
  Control<QLineEdit>(statistics, "SeedEdit")->setText(QStringLiteral("2026"));
  Control<QRadioButton>(statistics, "RadioButton6")->click();
  Control<QLineEdit>(statistics, "Edit1")->setText(DecimalDefault(QStringLiteral("0,003")));
  Control<QLineEdit>(statistics, "ErasureProbEdit")
      ->setText(DecimalDefault(QStringLiteral("0,05")));
  bool saved = RunStatistics(statistics) && Save(statistics, dir, "statistics-erasures.png");

  Control<QRadioButton>(statistics, "RadioButton7")->click();
  const char* chain[] = {"BurstBEdit", "0,002",       "BurstGEdit", "0,05",           "BurstEgEdit",
                         "0,001",      "BurstEbEdit", "0,5",        "InterleaveEdit", "4"};
  for (int k = 0; k < 10; k += 2)
    Control<QLineEdit>(statistics, chain[k])->setText(DecimalDefault(QLatin1String(chain[k + 1])));
  return saved && RunStatistics(statistics) && Save(statistics, dir, "statistics-burst.png");
}

}  // namespace

bool SaveToolScreenshots(const TProgramWindows& windows, const QString& directory) {
  const QDir dir(directory);
  Control<QLineEdit>(windows.Form2.get(), "Edit1")->setText(QStringLiteral("(3*12+33^13)/56"));
  bool saved = Save(windows.Form2.get(), dir, "calculator.png");

  TForm8* probability = windows.Form8.get();
  Control<QLineEdit>(probability, "Edit0")->setText(DecimalDefault(QStringLiteral("0,1")));
  Control<QSlider>(probability, "TrackBar1")->setValue(7);
  Control<QSlider>(probability, "TrackBar2")->setValue(1);
  saved &= RunToTheEnd(probability) && Save(probability, dir, "probability-calculator.png");

  TForm9* statistics = windows.Form9.get();
  Control<QSlider>(statistics, "TrackBar1")->setValue(15);
  Control<QSlider>(statistics, "TrackBar2")->setValue(2);
  Control<QRadioButton>(statistics, "RadioButton4")->click();
  Control<QLineEdit>(statistics, "Edit1")->setText(DecimalDefault(QStringLiteral("0,01")));
  saved &= RunStatistics(statistics) && Save(statistics, dir, "statistics.png");
  saved &= SaveStatisticsModes(statistics, dir);

  TForm10* curves = windows.Form10.get();
  Control<QSlider>(curves, "TrackBar1")->setValue(31);
  Control<QSlider>(curves, "TrackBar2")->setValue(4);
  curves->show();
  saved &= RunToTheEnd(curves) && TurnUntil([curves] { return !curves->IsComputing(); });
  saved &= Save(curves, dir, "curves.png");
  Control<QTabWidget>(curves, "PageControl1")->setCurrentIndex(1);
  saved &= Save(curves, dir, "curves-decoder-error.png");
  return saved && SaveCurveSets(curves, dir) && SaveSoftCurves(curves, dir);
}

}  // namespace km::ui
