// TForm9: the statistics window of the trial generator. It sets the trial parameters and one of
// eight distortion modes (the four of counts of distorted bytes, two with erasures, the burst
// channel behind an interleaver, BPSK with a soft decoder), starts a run on as many workers as
// asked (TGeneratorThread waits for them) and refreshes the statistics every 20 ms while it runs,
// from one reading of all workers at a time, with the share of the frames done and the time left.
// Beside the counters it shows what the exact model of the mode expects of them, computed for each
// run by a second worker, TTheoryThread, that the run never waits for, and how likely a count at
// least as far from that is. A run may be stratified (modes 4, 7 and 8), p may come from Eb/N0
// (modes 4 and 6; mode 8 runs at an Eb/N0), and a run's results are copied and saved with the
// parameters that repeat it.
#pragma once

#include <QTimer>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "ErasureModel.h"
#include "StatisticsResults.h"
#include "Strata.h"
#include "TrialRun.h"
#include "Widgets.h"

class QAction;
class QCheckBox;
class QGroupBox;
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
  // Answers the save dialog, which opens on `proposed` (the last folder used and a name that says
  // what the file holds): the chosen path, or an empty string when the user cancels.
  using TFileChooser = km::ui::TFileChooser;

  explicit TForm9(QWidget* parent = nullptr);
  // Asks a running generator to stop and waits for it.
  ~TForm9() override;

  // True from the start of a generator until its body has returned.
  bool IsGeneratorRunning() const;

  // What the window's copy puts on the clipboard: after a run, a line for each of its parameters
  // (RunParameters, with the window's captions), then a line for every counter in the window's
  // order, its caption, value, and the model's expectation and deviation where it has them, as
  // shown; the erasure counters in modes 5 and 6 only.
  QString ResultsText() const;

  // An empty chooser brings back the file dialog.
  void setFileChooser(TFileChooser chooser) { fileChooser_ = std::move(chooser); }

 private:
  void buildInputs(QWidget* box);
  void buildStatistics(QWidget* box, int first, int last, bool withTheory);

  void FormCreate();
  void TrackBar1Change();
  void TrackBar2Change();
  void TrackBar3Change();
  void TrackBar4Change();
  // The mode buttons' handlers, RadioButtonKClick for mode K.
  void RadioButton1Click() { ModeClick(kFixedCount); }
  void RadioButton2Click() { ModeClick(kUniformToW); }
  void RadioButton3Click() { ModeClick(kUniformFromW); }
  void RadioButton4Click() { ModeClick(kBinomialCount); }
  void RadioButton5Click() { ModeClick(kFixedErasures); }
  void RadioButton6Click() { ModeClick(kRandomErasures); }
  void RadioButton7Click() { ModeClick(kBurstChannel); }
  void RadioButton8Click() { ModeClick(kSoftChannel); }
  void ModeClick(int mode);
  void Edit1Change();
  void ErasureFieldsChange();
  void BurstFieldsChange();
  void SoftDecoderChange();
  void EnableModeFields();
  // p as the run will take it: typed in, or from Eb/N0 where that is chosen.
  void ReadBitErrorProb();
  bool UsesEbN0() const;
  bool UsesStrata() const;
  void Button1Click();
  void Button2Click();
  // Saves the shown run's results as CSV.
  void Button3Click();
  // The button and the menu item that save, together.
  void EnableSave(bool enabled);
  std::string_view StartGenerator(const TTrialPlan& plan);
  void ThreadDone();
  void StartTheory();
  void TheoryDone();
  void StopTheory();
  // Mode 8 has no model: its fields stay empty.
  void ClearTheory();

  void LockControls();
  void UnlockControls();
  void ShowStatistics();
  void ShowProgress();
  void ShowTheory();
  void ShowStratifiedCounters();
  // A refused Start leaves nothing of the run before on screen.
  void ClearResults();
  km::workbench::TStatisticsRun RunRecord() const;

  TTrialParameters Params;
  TTrialParameters RunParams;  // those of the latest run, which the model's figures belong to
  TTrialSnapshot Shown;        // the latest reading of the run, kept after its end
  std::int32_t Speed = 0;      // frames per second of the workers' processor time, as shown
  std::unique_ptr<TGeneratorThread> GeneratorThread;  // stored from Start to ThreadDone
  QTimer RefreshTimer;
  std::unique_ptr<TTheoryThread> TheoryThread;  // the model of the latest run, while it computes
  std::optional<TErasureShares> Shares;         // the model's answer for the latest run
  // What the latest run was, beside RunParams, for its copy and its file; HasRun while it shows.
  bool HasRun = false;
  bool RunStratified = false;
  std::optional<Real> RunEbN0;
  std::uint64_t RunSeedValue = 0;
  int RunWorkers = 1;
  std::optional<TStratifiedEstimate> Estimate;  // of a stratified run, once it has ended
  QString lastFolder_;                          // where the save dialog opens
  TFileChooser fileChooser_;

  // The model's fields beside Edit2..Edit17: an expected value, and a deviation where the
  // counter is a count of frames with a share of its own.
  struct TTheoryFields {
    QLineEdit* Expected = nullptr;
    QLineEdit* Deviation = nullptr;
  };

  std::array<QLabel*, 4> Labels{};       // Label1..Label4
  std::array<QSlider*, 4> TrackBars{};   // TrackBar1..TrackBar4
  std::array<QRadioButton*, 8> Modes{};  // RadioButton1..RadioButton8
  std::array<QLineEdit*, 16> Fields{};   // Edit2..Edit17
  std::array<QLabel*, 16> Captions{};    // Label5..Label20, beside them
  std::array<TTheoryFields, 16> Theory{};
  std::array<QString, 16> StdErrors{};  // a stratified run's, of the counters beside them
  QLineEdit* Edit1 = nullptr;
  QLineEdit* ErasureCountEdit = nullptr;   // f, mode 5
  QLineEdit* ErasureProbEdit = nullptr;    // pe, mode 6
  std::array<QLineEdit*, 5> BurstEdits{};  // b, g, eg, eb and I, mode 7
  QLabel* BurstStationary = nullptr;       // the mean burst length and byte error rate
  QLineEdit* SoftDecoderEdit = nullptr;    // mode 8
  QLineEdit* DecodingsEdit = nullptr;      // mode 8: the decodings per frame
  QLabel* DecodingsLabel = nullptr;
  QCheckBox* StratifiedCheck = nullptr;  // modes 4, 7 and 8
  QCheckBox* EbN0Check = nullptr;        // modes 4 and 6
  QLineEdit* EbN0Edit = nullptr;
  QLabel* EbN0Prob = nullptr;  // the p that Eb/N0 gives
  QGroupBox* ErasureGroup = nullptr;
  QSpinBox* WorkerCount = nullptr;
  QLineEdit* SeedEdit = nullptr;
  QLabel* RunSeed = nullptr;
  QLineEdit* WallSpeed = nullptr;
  QLabel* WallSpeedLabel = nullptr;
  QProgressBar* RunProgress = nullptr;
  QLabel* TimeLeft = nullptr;
  int DeviationWidth = 0;  // room for the widest deviation or tail probability
  QPushButton* Button1 = nullptr;
  QPushButton* Button2 = nullptr;
  QPushButton* Button3 = nullptr;  // save the results
  QAction* SaveAction = nullptr;   // the same in the window's menu
  TStatusBar* StatusBar1 = nullptr;
};
