// TForm1: the main window, the workbench on which one transmission is played: the encoder side,
// the distortion medium, the decoder side and the buttons that open the other windows.
#pragma once

#include <QTime>
#include <QWidget>

#include <functional>
#include <memory>

#include "Transmission.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class TAboutBox;
class TClickImage;
class TForm2;
class TForm3;
class TForm4;
class TForm5;
class TForm6;
class TForm7;
class TForm8;
class TForm9;
class TForm10;
class TMLXENGINE;
class TStatusBar;
class TStringGrid;

// The windows that the main window fills and opens.
struct TSecondaryWindows {
  TForm2* Form2 = nullptr;
  TForm3* Form3 = nullptr;
  TForm4* Form4 = nullptr;
  TForm5* Form5 = nullptr;
  TForm6* Form6 = nullptr;
  TForm7* Form7 = nullptr;
  TForm8* Form8 = nullptr;
  TForm9* Form9 = nullptr;
  TAboutBox* AboutBox = nullptr;
  TForm10* Form10 = nullptr;
};

class TForm1 : public QWidget {
 public:
  using Clock = std::function<QTime()>;

  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

  // Must be called once, before the window is shown.
  void setSecondaryWindows(const TSecondaryWindows& windows) { windows_ = windows; }
  // The time of day that the picture rule reads; the local clock unless replaced.
  void setClock(Clock clock) { clock_ = std::move(clock); }

  const km::workbench::TTransmission& transmission() const { return state_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildEncoderSide(QWidget* box);
  void buildMedium(QWidget* box);
  void buildDecoderSide(QWidget* box);
  void buildWindowButtons(QWidget* box);

  void FormCreate();
  void TrackBar0Change();
  void TrackBar1Change();
  void TrackBar2Change();
  void Edit1Change();
  void Button1Click();
  void RecountDistortion();
  void Button2Click();
  bool StringGrid1SelectCell(int ACol, int ARow);
  void StringGrid1SetEditText(int ACol, int ARow, const QString& Value);
  // Erasures: a cell's mark toggled by Ctrl+click or the context menu, the random erasure, and
  // the count beside the decode button.
  void StringGrid1ToggleErasure(int ACol, int ARow);
  void StringGrid1ContextPopup(const QPoint& pos);
  void TrackBar3Change();
  void Button14Click();
  void ShowErasedCount();
  // The decoder's intermediate results of a decoding with erasures, for the inspection windows.
  void FeedErasureResults(int status);
  void Button3Click();
  bool StringGrid2SelectCell(int ACol, int ARow);
  void Image1Click();
  void Button4Click();
  void Button5Click();
  void Button6Click();
  void Button7Click();
  void Button8Click();
  void Button9Click();
  void Button10Click();
  void Button11Click();
  void Button12Click();
  void Button13Click();
  // True when the program may close: no worker thread runs.
  bool FormCloseQuery();
  void FormClose();

  km::workbench::TTransmission state_;
  std::unique_ptr<TMLXENGINE> Engine;
  TSecondaryWindows windows_;
  Clock clock_;

  QLabel* Label0 = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* Label4 = nullptr;
  QLabel* Label5 = nullptr;
  QLabel* Label6 = nullptr;
  QLabel* Label7 = nullptr;
  QLabel* Label8 = nullptr;
  QLabel* Label9 = nullptr;
  QLabel* Label10 = nullptr;
  QLabel* Label11 = nullptr;
  QLabel* Label12 = nullptr;
  QLineEdit* Edit1 = nullptr;
  QLineEdit* Edit2 = nullptr;
  QLineEdit* Edit3 = nullptr;
  QSlider* TrackBar0 = nullptr;
  QSlider* TrackBar1 = nullptr;
  QSlider* TrackBar2 = nullptr;
  QSlider* TrackBar3 = nullptr;
  QPushButton* Button1 = nullptr;
  QPushButton* Button2 = nullptr;
  QPushButton* Button3 = nullptr;
  QPushButton* Button14 = nullptr;
  TStringGrid* StringGrid1 = nullptr;
  TStringGrid* StringGrid2 = nullptr;
  TClickImage* Image1 = nullptr;
  TClickImage* Image2 = nullptr;
  TStatusBar* StatusBar1 = nullptr;
};
