// TForm8: the error-probability calculator window. The six binomial values are computed at Start;
// masking, adjacent correction and impossible correction come from the worker TProbMathThread,
// whose progress two bars follow.
#pragma once

#include <QTimer>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

#include "FrameSpaceMath.h"
#include "Real.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSlider;
class TProbMathThread;
class TStatusBar;

class TForm8 : public QWidget {
 public:
  explicit TForm8(QWidget* parent = nullptr);
  // Asks a running worker to stop and waits for it.
  ~TForm8() override;

  // True from the start of a worker until its body has returned.
  bool IsRunning() const;

  // What the window's copy puts on the clipboard: a line for every result in the window's order,
  // its caption and its value as shown.
  QString ResultsText() const;

  // For tests: called on the worker thread at every progress step of the next runs.
  void setWorkerStepHook(std::function<void()> hook) { stepHook_ = std::move(hook); }

 private:
  void buildInputs(QWidget* box);
  void buildMainResults(QWidget* box);
  void buildSpecialResults(QWidget* box);
  // The nine result fields from the top of the window down.
  QList<QWidget*> resultFields() const;

  void FormCreate();
  void Edit0Change();
  void TrackBar1Change();
  void TrackBar2Change();
  void Button1Click();
  void Button2Click();
  void StartWorker();
  void ThreadDone();

  void LockControls();
  void UnlockControls();
  void ClearResults();
  void ShowMainResults(const std::array<Real, 6>& values);
  void ShowSpecialResults(Real masking, Real adjacent, Real impossible);
  void ResetProgress();
  void UpdateProgress();

  int n = 3;
  int t = 1;
  Real p = 0;
  Real q = 0;
  TMathProgress Progress;
  std::unique_ptr<TProbMathThread> Worker;  // stored from Start to ThreadDone
  QTimer ProgressTimer;
  std::function<void()> stepHook_;

  QLineEdit* Edit0 = nullptr;
  QPushButton* Button1 = nullptr;
  QPushButton* Button2 = nullptr;
  QProgressBar* ProgressBar1 = nullptr;
  QProgressBar* ProgressBar2 = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QSlider* TrackBar1 = nullptr;
  QSlider* TrackBar2 = nullptr;
  std::array<QLineEdit*, 6> LabeledEdits{};  // LabeledEdit1..LabeledEdit6
  QLineEdit* Edit1 = nullptr;                // masking
  QLineEdit* Edit2 = nullptr;                // adjacent correction
  QLineEdit* Edit3 = nullptr;                // correction impossible
  TStatusBar* StatusBar1 = nullptr;
};
