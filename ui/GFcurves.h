// TForm10: the curves window. For a code (n, t) and a range of the bit error probability p it draws
// the exact outcome probabilities of the binomial channel, and over the number of distorted bytes
// u the decoder error probability P_E(u) with its limit Q; simulated points of the trial loop go
// on the curves with their 95% intervals. Both computations run on workers of their own.
#pragma once

#include <QString>
#include <QTimer>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "OutcomeCurves.h"

class QChart;
class QChartView;
class QLabel;
class QLineEdit;
class QPointF;
class QProgressBar;
class QPushButton;
class QSlider;
class QTabWidget;
class TCurvesThread;
class TSimulationThread;
class TStatusBar;

class TForm10 : public QWidget {
 public:
  // Answers the save dialog, which opens on `proposed` (the last folder used and a name that says
  // what the file holds): the chosen path, or an empty string when the user cancels.
  using TFileChooser = std::function<QString(const QString& caption, const QString& proposed,
                                             const QString& filter)>;

  explicit TForm10(QWidget* parent = nullptr);
  // Stops both workers and waits for them.
  ~TForm10() override;

  // An empty chooser brings back the file dialog.
  void setFileChooser(TFileChooser chooser) { fileChooser_ = std::move(chooser); }

  bool IsComputing() const;
  bool IsSimulating() const;
  // The table drawn now; empty while the curves are being computed.
  const km::TCurveTable& CurveTable() const { return table_; }
  const km::TDecoderErrorView& DecoderErrors() const { return decoderErrors_; }
  const std::vector<km::TSimulatedCounts>& SimulatedPoints() const { return simulated_; }

 protected:
  // Closing the window stops its workers; showing it again computes the curves anew.
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void buildInputs(QWidget* box);
  void buildSimulation(QWidget* box);
  QChartView* buildChart(const char* name, QChart*& chart);
  void buildExport(class QHBoxLayout* row);

  void TrackBar1Change();
  void TrackBar2Change();
  void TrackBar3Change();
  void RequestCurves();
  void StartCurves();
  void CurvesDone();
  void Button1Click();
  void Button2Click();
  void SimulationDone();
  void PointDone(const km::TSimulatedCounts& counts);
  void UpdateProgress();
  void Button3Click();
  void Button4Click();

  void StopWorkers();
  void LockControls(bool locked);
  void DropCurves();
  void DrawOutcomes();
  struct TValueSpan;
  void AddCurves(QChart* chart, TValueSpan& span);
  void AddSimulatedPoints(QChart* chart, TValueSpan& span);
  void DrawDecoderErrors();
  void ShowReadout(int curve, const QPointF& point, bool state);
  QString SimulatedReadout(int curve, const km::TSimulatedCounts& point) const;
  QString CurvesMessage() const;
  QString PictureCaption() const;
  QString ChooseFile(const QString& caption, const QString& name, const QString& filter,
                     const QString& suffix);

  int n_ = 31;
  int t_ = 4;
  km::TCurveTable table_;
  km::TDecoderErrorView decoderErrors_;
  std::vector<km::TSimulatedCounts> simulated_;  // of the code (n_, t_)
  std::unique_ptr<TCurvesThread> curvesThread_;
  bool curvesPending_ = false;  // the inputs changed while a computation ran
  bool curvesValid_ = false;    // the table drawn belongs to the inputs shown
  // Counted up at every start and stop, so that a finished notice of a worker already given up
  // finds no worker of its own.
  int curvesGeneration_ = 0;
  int simulationGeneration_ = 0;
  std::unique_ptr<TSimulationThread> simulationThread_;
  QTimer requestTimer_;
  QTimer progressTimer_;
  TFileChooser fileChooser_;
  QString lastFolder_;  // where the save dialogs open

  std::array<QLabel*, 3> Labels{};      // Label1..Label3: n, t, frames per point
  std::array<QSlider*, 3> TrackBars{};  // TrackBar1..TrackBar3
  QLineEdit* Edit1 = nullptr;           // p from
  QLineEdit* Edit2 = nullptr;           // p to
  QLineEdit* Edit3 = nullptr;           // the simulated p values
  QPushButton* Button1 = nullptr;       // start the simulation
  QPushButton* Button2 = nullptr;       // stop it
  QPushButton* Button3 = nullptr;       // save the table
  QPushButton* Button4 = nullptr;       // save the picture
  QProgressBar* ProgressBar1 = nullptr;
  QTabWidget* PageControl1 = nullptr;
  QChartView* ChartView1 = nullptr;  // the outcomes over p
  QChartView* ChartView2 = nullptr;  // P_E(u)
  QChart* outcomesChart_ = nullptr;
  QChart* decoderChart_ = nullptr;
  TStatusBar* StatusBar1 = nullptr;
};
