// TForm9: the statistics window of the trial generator. It sets the trial parameters, starts a run
// on as many workers as asked (TGeneratorThread waits for them) and refreshes the thirteen
// statistics every 20 ms while it runs, from one reading of all workers at a time, with the share
// of the frames done and the time left. Beside the outcome counters it shows what the exact model
// expects of them, computed for each run by a second worker, TTheoryThread, that the run never
// waits for, and how likely a count at least as far from that is.
#pragma once

#include <QTimer>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>
#include <string_view>

#include "OutcomeModel.h"
#include "TrialRun.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSlider;
class QSpinBox;
class TGeneratorThread;
class TStatusBar;
class TTheoryThread;

class TForm9 : public QWidget {
 public:
  explicit TForm9(QWidget* parent = nullptr);
  // Asks a running generator to stop and waits for it.
  ~TForm9() override;

  // True from the start of a generator until its body has returned.
  bool IsGeneratorRunning() const;

 private:
  void buildInputs(QWidget* box);
  void buildStatistics(QWidget* box, int first, int last, bool withTheory);

  void FormCreate();
  void TrackBar1Change();
  void TrackBar2Change();
  void TrackBar3Change();
  void TrackBar4Change();
  void RadioButton1Click();
  void RadioButton2Click();
  void RadioButton3Click();
  void RadioButton4Click();
  void Edit1Change();
  void Button1Click();
  void Button2Click();
  std::string_view StartGenerator(const TTrialPlan& plan);
  void ThreadDone();
  void StartTheory();
  void TheoryDone();
  void StopTheory();

  void LockControls();
  void UnlockControls();
  void ShowStatistics();
  void ShowProgress();
  void ShowTheory();

  TTrialParameters Params;
  TTrialSnapshot Shown;    // the latest reading of the run, kept after its end
  std::int32_t Speed = 0;  // frames per second of the workers' processor time, as shown
  std::unique_ptr<TGeneratorThread> GeneratorThread;  // stored from Start to ThreadDone
  QTimer RefreshTimer;
  std::unique_ptr<TTheoryThread> TheoryThread;  // the model of the latest run, while it computes
  std::optional<TOutcomeShares> Shares;         // the model's answer for the latest run

  // The model's fields beside Edit2..Edit14: an expected value, and a deviation where the
  // counter is a count of frames with a share of its own.
  struct TTheoryFields {
    QLineEdit* Expected = nullptr;
    QLineEdit* Deviation = nullptr;
  };

  std::array<QLabel*, 4> Labels{};       // Label1..Label4
  std::array<QSlider*, 4> TrackBars{};   // TrackBar1..TrackBar4
  std::array<QRadioButton*, 4> Modes{};  // RadioButton1..RadioButton4
  std::array<QLineEdit*, 13> Fields{};   // Edit2..Edit14
  std::array<TTheoryFields, 13> Theory{};
  QLineEdit* Edit1 = nullptr;
  QSpinBox* WorkerCount = nullptr;
  QLineEdit* SeedEdit = nullptr;
  QLabel* RunSeed = nullptr;
  QLineEdit* WallSpeed = nullptr;
  QProgressBar* RunProgress = nullptr;
  QLabel* TimeLeft = nullptr;
  int DeviationWidth = 0;  // room for the widest deviation or tail probability
  QPushButton* Button1 = nullptr;
  QPushButton* Button2 = nullptr;
  TStatusBar* StatusBar1 = nullptr;
};
