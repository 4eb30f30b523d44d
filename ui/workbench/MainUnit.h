// TForm1: the main window, the workbench on which one transmission is played: the encoder side,
// the distortion medium, the decoder side and the buttons that open the other windows.
#pragma once

#include <QPointer>
#include <QTime>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "CodeParameters.h"
#include "FrameText.h"
#include "SoftDecoders.h"
#include "Transmission.h"

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QSpinBox;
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
class TSoftCandidatesDialog;
class TStatusBar;
class TStringGrid;
class TTraceWindow;
namespace km::trace {
struct TDecodeTrace;
}

// The last soft decoding, for the candidates window.
struct TSoftDecodingRecord {
  km::soft::TSoftDecoderSpec Spec;
  QString Decoder;  // its name
  km::soft::TSoftFrame Frame;
  std::vector<km::soft::TSoftCandidate> Candidates;
  km::soft::TSoftResult Result;
};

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
  // Asks for a file to open (save false) or to save to, as a file dialog would; an empty name
  // cancels.
  using FileChooser = std::function<QString(bool save)>;

  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

  // Must be called once, before the window is shown.
  void setSecondaryWindows(const TSecondaryWindows& windows) { windows_ = windows; }
  // The time of day that the picture rule reads; the local clock unless replaced.
  void setClock(Clock clock) { clock_ = std::move(clock); }

  // The file dialogs unless replaced.
  void setFileChooser(FileChooser chooser) { chooseFile_ = std::move(chooser); }

  const km::workbench::TTransmission& transmission() const { return state_; }
  // The code the next encoding uses, as the code controls stand: a profile's, or the custom
  // code with the text's length and the track bars' 2t and b. Empty text gives K = 0.
  km::codes::TCodeParameters chosenCode() const;
  // Sets the code controls to a code: its profile when it has one, otherwise the custom code.
  void chooseCode(const km::codes::TCodeParameters& code);
  // Takes a frame as if pasted into the medium: hex bytes with optional erasure marks. False,
  // with the medium unchanged and the reason in the status bar, when the text is refused.
  bool pasteIntoMedium(const QString& text);
  // Takes hex bytes as if pasted into the information text: exactly the code's information
  // length K*I of them for a profile, 1 to 254 for the custom code. The text shows them and the
  // encoder takes them until the text is edited. False, with nothing changed and the reason in
  // the status bar, when the text is refused.
  bool pasteIntoInformation(const QString& text);
  // The last soft decoding while its frame is in the medium or was opened from its candidates.
  const std::optional<TSoftDecodingRecord>& lastSoftDecoding() const { return lastSoft_; }
  // The candidates window of the last soft decoding, while it is open.
  TSoftCandidatesDialog* candidatesWindow() const;
  // «Ход декодирования» once it has been opened.
  TTraceWindow* traceWindow() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildEncoderSide(QWidget* box);
  void buildMedium(QWidget* box);
  void buildDecoderSide(QWidget* box);
  void buildWindowButtons(QWidget* box);
  void buildCodeRow(QWidget* box, QBoxLayout* row);

  // The code controls: a profile fixes everything but the text; the custom code's own controls
  // are enabled only for it.
  void ComboBox1Change();
  void ShowCodeControls(const km::codes::TCodeParameters& code);
  void SpinEdit2Change();
  // Feeds the inspection windows with codeword c of the block in the medium (after a decoding).
  void FeedCodeword(int c);
  void FeedDecoderWindows(int status, const km::workbench::TCodewordView& view);
  void ShowBasisNotes();
  // The grids' rows and the random distortion's reach for the block in the medium.
  void ShowBlockSize();
  void ShowMediumFrame();
  void ButtonLoadClick();
  void ButtonSaveClick();
  // «Какой это код?» on the medium frame; the code chosen there takes over the frame.
  void ButtonIdentifyClick();
  // Puts a frame from outside into the medium as a block of `code`.
  void takeFrame(const km::codes::TCodeParameters& code, const km::codes::TTextFrame& frame);

  void FormCreate();
  void TrackBar0Change();
  void TrackBar1Change();
  void TrackBar2Change();
  void Edit1Change();
  // The information the next encoding takes: the pasted bytes, else the text's.
  QByteArray InformationBytes() const;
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
  void FeedErasureResults(int status, const km::workbench::TCodewordView& view);
  // Soft decisions: the frame sent over the noisy channel, its bytes shaded by their reliability,
  // the decoder chosen with its parameter, the soft decoding and its candidates.
  void buildSoftChannelRow(QWidget* box, QBoxLayout* column);
  void buildSoftDecoderRow(QWidget* box, QBoxLayout* column);
  void ButtonSoftClick();
  void ShowSoftSendState();
  void ShowSoftValues();
  void ComboBox4Change();
  // The chosen decoder as ParseSoftDecoder reads it.
  QString SoftDecoderText() const;
  void DecodeSoftValues();
  void ButtonCandidatesClick();
  // Forgets the last soft decoding and closes its window: the frame it decoded is gone.
  void ForgetSoftDecoding();
  // Puts the word candidate `index` was decoded from, with its erasures, into the medium and
  // decodes it there, so that the inspection windows show that decoding.
  void OpenSoftCandidate(int index);
  void Button3Click();
  // Retraces the decoding of codeword c that the inspection windows show, for the trace window.
  void TraceCodeword(int c);
  // No decoding to trace any more: the medium holds a new frame or was decoded soft.
  void ForgetTrace();
  void ButtonTraceClick();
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
  FileChooser chooseFile_;
  // The status of the last decoding, while the medium is unchanged since; 0 before any.
  int decodedStatus_ = 0;
  // While the text is set to show pasted bytes, its change keeps them.
  bool showingPasted_ = false;
  // The medium cells that ShowSoftValues shaded.
  int shadedCells_ = 0;
  std::optional<TSoftDecodingRecord> lastSoft_;
  QPointer<TSoftCandidatesDialog> candidates_;
  // The last hard decoding retraced, while decodedStatus_ stands.
  std::unique_ptr<km::trace::TDecodeTrace> trace_;
  QPointer<TTraceWindow> traceWindow_;
  // The medium's frame came from this window's encoder, so the sent frame is known.
  bool sentKnown_ = false;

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
  QComboBox* ComboBox1 = nullptr;      // the profiles, the custom code first
  QComboBox* ComboBox2 = nullptr;      // the field polynomial
  QSpinBox* SpinEdit1 = nullptr;       // the root step
  QCheckBox* CheckBox1 = nullptr;      // the dual basis
  QComboBox* ComboBox3 = nullptr;      // the interleaving depth
  QSpinBox* SpinEdit2 = nullptr;       // the codeword the inspection windows show
  QPushButton* ButtonSoft = nullptr;   // the noisy channel
  QDoubleSpinBox* SpinEbN0 = nullptr;  // its Eb/N0
  QComboBox* ComboBox4 = nullptr;      // the soft decoder
  QLineEdit* Edit4 = nullptr;          // its parameter
  QPushButton* ButtonCandidates = nullptr;
  QPushButton* ButtonTrace = nullptr;  // «Ход декодирования»
};
