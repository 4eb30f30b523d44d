// The curves window: the curves of a small code and their gaps, the P_E(u) view, the hover
// readout, simulated points with their intervals, Stop and closing during a run, and both exports
// written and read back.
#include <QChart>
#include <QChartView>
#include <QFile>
#include <QImage>
#include <QLegendMarker>
#include <QLineEdit>
#include <QLineSeries>
#include <QLocale>
#include <QLogValueAxis>
#include <QProgressBar>
#include <QPushButton>
#include <QScatterSeries>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>

#include <cmath>
#include <memory>

#include "GFcurves.h"
#include "NumberText.h"
#include "OutcomeModel.h"
#include "UiTexts.h"
#include "WindowTestSupport.h"

using km::test::Find;
using km::test::Panel;
using namespace km::texts;

class TestGFcurves : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TForm10> form;

  template <class T>
  T* control(const char* name) const {
    return Find<T>(form.get(), name);
  }
  QChart* chart(const char* view) const { return control<QChartView>(view)->chart(); }
  void setCode(int n, int t) {
    control<QSlider>("TrackBar1")->setValue(n);
    control<QSlider>("TrackBar2")->setValue(t);
  }
  bool curvesReady() const { return !form->IsComputing() && !form->CurveTable().empty(); }
  static QString RealText(Real value) {
    return QString::fromStdString(km::FormatReal(value, '.'))
        .replace(QLatin1Char('.'), QLocale().decimalPoint());
  }
  // The line series of one name that stand in the chart, with the number of legend entries.
  static std::vector<QLineSeries*> Lines(QChart* chart, const QString& name, int& legendEntries) {
    std::vector<QLineSeries*> lines;
    legendEntries = 0;
    QCoreApplication::processEvents();
    for (QAbstractSeries* series : chart->series()) {
      auto* line = qobject_cast<QLineSeries*>(series);
      if (line == nullptr || series->name() != name) continue;
      lines.push_back(line);
      for (QLegendMarker* marker : chart->legend()->markers(series))
        legendEntries += marker->isVisible() ? 1 : 0;
    }
    return lines;
  }

 private slots:
  void init() {
    form = std::make_unique<TForm10>();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
  }
  void cleanup() { form.reset(); }

  void opensWithItsControlsAndComputesWhenShown() {
    QCOMPARE(form->objectName(), QStringLiteral("Form10"));
    QCOMPARE(form->windowTitle(), kForm10Caption);
    QCOMPARE(form->minimumSize(), form->maximumSize());
    QCOMPARE(control<QLineEdit>("Edit1")->text(), QStringLiteral("1E-6"));
    QCOMPARE(control<QLineEdit>("Edit2")->text(), QStringLiteral("0,5"));
    QVERIFY(!control<QPushButton>("Button2")->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(curvesReady(), 20000);
    QCOMPARE(form->CurveTable().size(), std::size_t{200});
    km::test::VerifyTextsFit(form.get());
    // 2t + 1 <= n: the capacity slider follows the frame length.
    control<QSlider>("TrackBar1")->setValue(7);
    QCOMPARE(control<QSlider>("TrackBar2")->maximum(), 3);
    QCOMPARE(control<QSlider>("TrackBar2")->value(), 3);
  }

  // The window's table is the model's, bit for bit, and every curve is drawn with positive points
  // and one legend entry.
  void curvesOfASmallCode() {
    setCode(15, 2);
    QTRY_VERIFY_WITH_TIMEOUT(curvesReady(), 20000);
    TOutcomeModel model;
    QVERIFY(model.Prepare(15, 2));
    const std::vector<Real> grid = km::LogSpacedGrid(1e-6L, 0.5L, 200);
    QVERIFY(form->CurveTable() == *km::ComputeCurveTable(model, grid));
    QCOMPARE(Panel(form.get(), 0), kCurvesReady.arg(15).arg(2));
    for (const QString& name : kCurveNames) {
      int legendEntries = 0;
      const std::vector<QLineSeries*> lines = Lines(chart("ChartView1"), name, legendEntries);
      QCOMPARE(legendEntries, 1);
      int points = 0;
      for (const QLineSeries* line : lines)
        for (const QPointF& point : line->points()) {
          QVERIFY2(point.y() > 0, qPrintable(name));
          ++points;
        }
      QCOMPARE(points, 200);
    }
  }

  // Every curve is drawn against the one axis shown, whatever the range of its own values: here
  // P(T > t) reaches 1 at the top of the axis, and masking goes down to 10^-58. The chart is
  // drawn anew with a simulated point.
  void curvesDrawnAgainstTheAxisShown() {
    setCode(31, 4);
    QTRY_VERIFY_WITH_TIMEOUT(curvesReady(), 20000);
    control<QSlider>("TrackBar3")->setValue(6);
    control<QLineEdit>("Edit3")->setText(QStringLiteral("0,05"));
    control<QPushButton>("Button1")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!form->IsSimulating(), 30000);
    QChart* outcomes = chart("ChartView1");
    const auto* axis = qobject_cast<QLogValueAxis*>(outcomes->axes(Qt::Vertical).at(0));
    QVERIFY(axis != nullptr);
    int legendEntries = 0;
    QLineSeries* beyond = Lines(outcomes, kCurveNames[km::kBeyondCapacity], legendEntries)[0];
    const auto height = [&](QLineSeries* series, double y) {
      return outcomes->mapToPosition(QPointF(1e-3, y), series).y();
    };
    const double top = height(beyond, axis->max());
    const double bottom = height(beyond, axis->min());
    for (const QString& name : kCurveNames) {
      QLineSeries* line = Lines(outcomes, name, legendEntries)[0];
      QVERIFY2(std::abs(height(line, 1e-10) - height(beyond, 1e-10)) < 0.5, qPrintable(name));
      const double lowest = outcomes->mapToPosition(line->at(0), line).y();
      QVERIFY2(lowest >= top - 0.5 && lowest <= bottom + 0.5, qPrintable(name));
    }
  }

  // A masking probability of 10^-700 leaves the start of its curve empty, with no point at 0.
  void valuesBelowADoubleLeaveAGap() {
    setCode(101, 50);
    QTRY_VERIFY_WITH_TIMEOUT(curvesReady(), 20000);
    const km::TCurveTable& table = form->CurveTable();
    QVERIFY(!km::Drawable(table.front().Values[km::kMasking]));
    QVERIFY(km::Drawable(table.back().Values[km::kMasking]));
    int legendEntries = 0;
    const auto lines = Lines(chart("ChartView1"), kCurveNames[km::kMasking], legendEntries);
    QCOMPARE(legendEntries, 1);
    int points = 0;
    for (const QLineSeries* line : lines)
      for (const QPointF& point : line->points()) {
        QVERIFY(point.y() > 0);
        QVERIFY(point.x() > static_cast<double>(table.front().P));
        ++points;
      }
    QVERIFY(points > 0 && points < 200);
  }

  void decoderErrorView() {
    setCode(15, 2);
    QTRY_VERIFY_WITH_TIMEOUT(curvesReady(), 20000);
    TOutcomeModel model;
    QVERIFY(model.Prepare(15, 2));
    int legendEntries = 0;
    const auto decoderError = Lines(chart("ChartView2"), kDecoderErrorCurve, legendEntries);
    QCOMPARE(legendEntries, 1);
    QCOMPARE(decoderError.size(), std::size_t{1});
    QCOMPARE(decoderError[0]->count(), 13);  // u = 3..15
    for (int u = 3; u <= 15; ++u) {
      QCOMPARE(decoderError[0]->at(u - 3).x(), double(u));
      QCOMPARE(decoderError[0]->at(u - 3).y(), static_cast<double>(model.DecoderErrorGiven(u)));
    }
    const auto within = Lines(chart("ChartView2"), kWithinRadiusLine, legendEntries);
    QCOMPARE(within.size(), std::size_t{1});
    QCOMPARE(within[0]->count(), 2);
    QCOMPARE(within[0]->at(1).y(), static_cast<double>(model.WithinRadiusShare()));

    // Hovering reads the exact value of the nearest u.
    emit decoderError[0]->hovered(QPointF(7.2, 1e-3), true);
    QCOMPARE(Panel(form.get(), 1), kDecoderErrorReadout.arg(kDecoderErrorCurve)
                                       .arg(7)
                                       .arg(RealText(model.DecoderErrorGiven(7))));
  }

  void hoverReadsTheNearestTableRow() {
    setCode(15, 2);
    QTRY_VERIFY_WITH_TIMEOUT(curvesReady(), 20000);
    int legendEntries = 0;
    const auto adjacent = Lines(chart("ChartView1"), kCurveNames[km::kAdjacent], legendEntries);
    const km::TCurveRow& row = form->CurveTable()[100];
    emit adjacent[0]->hovered(QPointF(static_cast<double>(row.P) * 1.001, 1e-9), true);
    QCOMPARE(Panel(form.get(), 1), kCurveReadout.arg(kCurveNames[km::kAdjacent], RealText(row.P),
                                                     RealText(row.Values[km::kAdjacent])));
  }

  // Two points of a thousand frames each: their shares, drawn in their curves' colours outside
  // the legend, each with its interval around it.
  void simulatedPoints() {
    setCode(15, 2);
    QTRY_VERIFY_WITH_TIMEOUT(curvesReady(), 20000);
    control<QSlider>("TrackBar3")->setValue(6);
    control<QLineEdit>("Edit3")->setText(QStringLiteral("0,01; 0,02"));
    control<QPushButton>("Button1")->click();
    QVERIFY(form->IsSimulating());
    QVERIFY(!control<QSlider>("TrackBar1")->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(!form->IsSimulating(), 30000);
    QVERIFY(control<QSlider>("TrackBar1")->isEnabled());
    QCOMPARE(Panel(form.get(), 0), kSimulationDone.arg(2));
    QCOMPARE(control<QProgressBar>("ProgressBar1")->value(), 1000);
    const auto& points = form->SimulatedPoints();
    QCOMPARE(points.size(), std::size_t{2});
    QCOMPARE(points[1].P, 0.02L);
    QCOMPARE(points[1].Frames, std::int64_t{1000});
    int scattered = 0;
    for (QAbstractSeries* series : chart("ChartView1")->series()) {
      auto* scatter = qobject_cast<QScatterSeries*>(series);
      if (scatter == nullptr) continue;
      for (QLegendMarker* marker : chart("ChartView1")->legend()->markers(series))
        QVERIFY(!marker->isVisible());
      for (const QPointF& point : scatter->points()) {
        QVERIFY(point.y() > 0 && point.y() <= 1);
        ++scattered;
      }
    }
    // P(T > t) is seen in both points: at p = 0,02 in about 38% of the frames.
    QVERIFY(scattered >= 2);
    const km::TShareInterval beyond =
        km::WilsonInterval(km::CurveHits(points[1])[km::kBeyondCapacity], points[1].Frames);
    QVERIFY(beyond.Low < beyond.Share && beyond.Share < beyond.High);
  }

  void refusesSimulatedValuesOutsideTheUnitInterval() {
    control<QLineEdit>("Edit3")->setText(QStringLiteral("0,01; 1,5"));
    control<QPushButton>("Button1")->click();
    QVERIFY(!form->IsSimulating());
    QCOMPARE(Panel(form.get(), 0), kSimulationPointsInvalid);
  }

  void refusesAnEmptyRange() {
    QTRY_VERIFY_WITH_TIMEOUT(curvesReady(), 20000);
    control<QLineEdit>("Edit1")->setText(QStringLiteral("0,6"));
    QTRY_COMPARE_WITH_TIMEOUT(Panel(form.get(), 0), kRangeInvalid, 5000);
    QVERIFY(!control<QPushButton>("Button3")->isEnabled());
  }

  // A run of ten million frames a point, stopped; then another, cut short by closing the window.
  void stopAndCloseDuringARun() {
    setCode(255, 16);
    QTRY_VERIFY_WITH_TIMEOUT(curvesReady(), 20000);
    control<QSlider>("TrackBar3")->setValue(2);
    control<QLineEdit>("Edit3")->setText(QStringLiteral("0,01"));
    control<QPushButton>("Button1")->click();
    QVERIFY(control<QPushButton>("Button2")->isEnabled());
    control<QPushButton>("Button2")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!form->IsSimulating(), 10000);
    QCOMPARE(Panel(form.get(), 0), kSimulationStopped.arg(0));
    QVERIFY(form->SimulatedPoints().empty());

    control<QPushButton>("Button1")->click();
    QVERIFY(form->IsSimulating());
    form->close();
    QVERIFY(!form->IsSimulating());
    QVERIFY(!form->IsComputing());
    QVERIFY(control<QSlider>("TrackBar1")->isEnabled());
    // Shown again, it computes the curves it had not finished.
    form->show();
    QTRY_VERIFY_WITH_TIMEOUT(curvesReady(), 20000);
  }

  void exportsWrittenAndReadBack() {
    setCode(31, 4);
    QTRY_VERIFY_WITH_TIMEOUT(curvesReady(), 20000);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QString answer;
    QStringList captions;
    form->setFileChooser([&](const QString& caption, const QString&) {
      captions << caption;
      return answer;
    });

    answer = dir.filePath(QStringLiteral("curves.csv"));
    control<QPushButton>("Button3")->click();
    QFile file(answer);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const std::optional<km::TCurveTable> read = km::ReadCurveTableCsv(file.readAll().toStdString());
    QVERIFY(read.has_value());
    QVERIFY(*read == form->CurveTable());
    QCOMPARE(Panel(form.get(), 0), kFileSaved.arg(answer));

    for (int tab = 0; tab < 2; ++tab) {
      control<QTabWidget>("PageControl1")->setCurrentIndex(tab);
      answer = dir.filePath(QStringLiteral("curves%1.png").arg(tab));
      control<QPushButton>("Button4")->click();
      const QImage picture(answer);
      QVERIFY(!picture.isNull());
      QCOMPARE(picture.size(), control<QChartView>(tab == 0 ? "ChartView1" : "ChartView2")->size());
    }
    QCOMPARE(captions, QStringList({kSaveTableCaption, kSavePictureCaption, kSavePictureCaption}));

    // Cancelled: nothing happens; unwritable: one error box over the window.
    answer.clear();
    control<QPushButton>("Button3")->click();
    km::test::TBoxRecorder boxes;
    answer = dir.filePath(QStringLiteral("missing/curves.csv"));
    control<QPushButton>("Button3")->click();
    QCOMPARE(boxes.boxes.size(), std::size_t{1});
    QCOMPARE(boxes.boxes[0].icon, km::ui::TBoxIcon::Error);
    QCOMPARE(boxes.boxes[0].text, kFileNotSaved.arg(answer));
    QCOMPARE(boxes.boxes[0].owner, form.get());
  }
};

KM_WINDOW_TEST_MAIN(TestGFcurves)
#include "tst_GFcurves.moc"
