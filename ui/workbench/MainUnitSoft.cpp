// The main window's soft decisions: the noisy channel into the medium, the reliability shading of
// the medium's bytes, the soft decoder and the candidates of its last decoding.
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

#include "GFdecerr.h"
#include "GFdecloc.h"
#include "GFdecsyn.h"
#include "GFdecval.h"
#include "MainUnit.h"
#include "RSEngine.h"
#include "RandomSource.h"
#include "SoftCandidatesDialog.h"
#include "SoftTransmission.h"
#include "StatusBar.h"
#include "StringGrid.h"
#include "TextBytes.h"
#include "UiTexts.h"
#include "Widgets.h"

using namespace km::texts;
using namespace km::ui;

namespace {

// The soft decoders as the decoder list offers them: the name ParseSoftDecoder takes, before the
// parameter when there is one, and the parameter offered first.
struct TSoftDecoderChoice {
  QString (*Title)();
  const char* Name;
  const char* Parameter;  // nullptr: the decoder takes none
};

const TSoftDecoderChoice kSoftDecoders[] = {
    {[] { return QString(kSoftHardDecision); }, "hard", nullptr},
    {[] { return QString(kSoftThreshold); }, "threshold", "auto"},
    {[] { return kSoftGmd; }, "gmd", nullptr},
    {[] { return kSoftChase; }, "chase", "4"},
    {[] { return kSoftGmdChase; }, "gmd-chase", "2"},
    {[] { return QString(kSoftRandomErasures); }, "random", "16"},
    {[] { return kSoftOsd; }, "osd", "1"},
};

// From the colour of a byte as likely wrong as right to that of a byte as sure as a noiseless one.
QColor ReliabilityColor(double share) {
  const QColor unreliable(240, 112, 96);
  const QColor reliable(204, 236, 204);
  const auto mix = [share](int from, int to) { return from + int((to - from) * share + 0.5); };
  return QColor(mix(unreliable.red(), reliable.red()), mix(unreliable.green(), reliable.green()),
                mix(unreliable.blue(), reliable.blue()));
}

// A seed for the noise from the process-wide generator, so that a reseeded program replays it.
std::uint64_t NoiseSeed() {
  return (std::uint64_t{RandomInt(0xFFFFFFFFu)} << 32) | RandomInt(0xFFFFFFFFu);
}

QString Hex(std::uint8_t byte) {
  return QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper();
}

}  // namespace

void TForm1::buildSoftChannelRow(QWidget* box, QBoxLayout* column) {
  auto* row = new QHBoxLayout;
  row->setSpacing(4);
  column->addLayout(row);
  ButtonSoft = MakeButton(box, QStringLiteral("ButtonSoft"), kSoftSendButton);
  SpinEbN0 = new QDoubleSpinBox(box);
  SpinEbN0->setObjectName(QStringLiteral("SpinEbN0"));
  SpinEbN0->setToolTip(kEbN0Hint);
  SpinEbN0->setRange(-5, 20);
  SpinEbN0->setDecimals(1);
  SpinEbN0->setSingleStep(0.5);
  SpinEbN0->setValue(4);
  SpinEbN0->setMaximumHeight(ButtonSoft->sizeHint().height());
  row->addWidget(ButtonSoft);
  row->addWidget(MakeLabel(box, QStringLiteral("LabelEbN0"), kEbN0Label));
  row->addWidget(SpinEbN0);
  row->addStretch(1);
  connect(ButtonSoft, &QPushButton::clicked, this, &TForm1::ButtonSoftClick);
}

void TForm1::buildSoftDecoderRow(QWidget* box, QBoxLayout* column) {
  auto* row = new QHBoxLayout;
  row->setSpacing(4);
  column->addLayout(row);
  ComboBox4 = new QComboBox(box);
  ComboBox4->setObjectName(QStringLiteral("ComboBox4"));
  ComboBox4->setToolTip(kMainSoftDecoderHint);
  for (const TSoftDecoderChoice& choice : kSoftDecoders)
    ComboBox4->addItem(choice.Title());
  Edit4 = MakeEdit(box, QStringLiteral("Edit4"), kSoftParameterHint, 8);
  Edit4->setMaximumWidth(60);
  ButtonCandidates = MakeButton(box, QStringLiteral("ButtonCandidates"), kCandidatesButton);
  ButtonCandidates->setToolTip(kCandidatesHint);
  ButtonCandidates->setEnabled(false);
  row->addWidget(MakeLabel(box, QStringLiteral("LabelSoftDecoder"), kMainSoftDecoderLabel));
  row->addWidget(ComboBox4);
  row->addWidget(MakeLabel(box, QStringLiteral("LabelSoftParameter"), kSoftParameterLabel));
  row->addWidget(Edit4);
  // The steps of the last hard decoding beside the candidates of the last soft one.
  ButtonTrace = MakeButton(box, QStringLiteral("ButtonTrace"), kTraceTitle);
  ButtonTrace->setToolTip(kTraceHint);
  ButtonTrace->setEnabled(false);
  row->addStretch(1);
  row->addWidget(ButtonTrace);
  row->addWidget(ButtonCandidates);
  connect(ComboBox4, &QComboBox::currentIndexChanged, this, &TForm1::ComboBox4Change);
  connect(ButtonCandidates, &QPushButton::clicked, this, &TForm1::ButtonCandidatesClick);
  connect(ButtonTrace, &QPushButton::clicked, this, &TForm1::ButtonTraceClick);
}

TSoftCandidatesDialog* TForm1::candidatesWindow() const {
  return candidates_;
}

void TForm1::ShowSoftSendState() {
  const bool frame = state_.CanEraseFrameCell(0);
  const bool fits = km::workbench::CanSendSoft(state_);
  ButtonSoft->setEnabled(fits);
  ButtonSoft->setToolTip(frame && !fits ? kSoftSendBlockHint : kSoftSendHint);
}

void TForm1::ButtonSoftClick() {
  TRandomSource random(NoiseSeed());
  if (!km::workbench::SendSoft(state_, SpinEbN0->value(), random)) return;
  ShowMediumFrame();
  const km::workbench::TSoftReception& soft = *state_.Soft;
  const QLocale locale;
  StatusBar1->setPanelText(2, kSoftSent.arg(locale.toString(soft.EbN0Db, 'f', 1))
                                  .arg(locale.toString(soft.BitErrorProb, 'g', 3))
                                  .arg(state_.DistortedBytes));
}

void TForm1::ShowSoftValues() {
  const auto& soft = state_.Soft;
  if (!soft && shadedCells_ == 0) return;
  const int cells = std::max(shadedCells_, soft ? state_.MediumFrameLen : 0);
  const QLocale locale;
  for (int i = 0; i < cells; ++i) {
    if (soft && i < state_.MediumFrameLen) {
      StringGrid1->setEntryShade(
          i, ReliabilityColor(km::workbench::ReliabilityShare(*soft, i)),
          kReliabilityHint.arg(locale.toString(soft->Frame.Reliability[std::size_t(i)], 'f', 2)));
    } else {
      StringGrid1->setEntryShade(i, QColor(), QString());
    }
  }
  shadedCells_ = soft ? state_.MediumFrameLen : 0;
}

void TForm1::ComboBox4Change() {
  const char* parameter = kSoftDecoders[std::max(ComboBox4->currentIndex(), 0)].Parameter;
  Edit4->setText(parameter ? QLatin1String(parameter) : QLatin1String());
  Edit4->setEnabled(parameter != nullptr);
}

QString TForm1::SoftDecoderText() const {
  const TSoftDecoderChoice& choice = kSoftDecoders[std::max(ComboBox4->currentIndex(), 0)];
  QString text = QLatin1String(choice.Name);
  if (choice.Parameter) text += QLatin1Char(':') + Edit4->text().trimmed();
  return text;
}

void TForm1::DecodeSoftValues() {
  decodedStatus_ = 0;
  ForgetTrace();
  std::string error;
  const auto spec = km::soft::ParseSoftDecoder(SoftDecoderText().toStdString(), error);
  if (!spec) {
    StatusBar1->setPanelText(2, kSoftParameterWrong.arg(Edit4->text()));
    return;
  }
  const int n = state_.MediumFrameLen;
  TSoftDecodingRecord record;
  record.Spec = *spec;
  record.Decoder = QString::fromStdString(km::soft::SoftDecoderName(*spec));
  record.Frame = state_.Soft->Frame;
  record.Result = km::workbench::DecodeSoft(state_, *Engine, *spec, &record.Candidates);
  const km::soft::TSoftResult& result = record.Result;
  const QLocale locale;
  if (result.Found) {
    StatusBar1->setPanelText(2, kSoftFound.arg(record.Decoder)
                                    .arg(locale.toString(result.Metric, 'f', 2))
                                    .arg(result.Decodings));
    Label6->setText(kLabel6 + kLabel6Count + QString::number(state_.FoundErrorCount()) +
                    QLatin1Char(')'));
    for (int i = 0; i < n; ++i)
      StringGrid2->setEntryText(i, Hex(state_.FoundErrors[i]));
  } else {
    StatusBar1->setPanelText(2, kSoftFailed.arg(record.Decoder).arg(result.Decodings));
  }
  Edit3->setText(TextFromBytes(state_.DecodeFrame.data(), state_.InfoLen()));
  Edit3->setCursorPosition(0);
  ForgetSoftDecoding();
  lastSoft_ = std::move(record);
  ButtonCandidates->setEnabled(true);
}

void TForm1::ForgetSoftDecoding() {
  lastSoft_.reset();
  ButtonCandidates->setEnabled(false);
  if (candidates_) candidates_->close();
}

void TForm1::ButtonCandidatesClick() {
  if (!lastSoft_) return;
  if (candidates_) candidates_->close();
  candidates_ = new TSoftCandidatesDialog(lastSoft_->Decoder, lastSoft_->Frame.N,
                                          lastSoft_->Candidates, lastSoft_->Result, this);
  candidates_->setAttribute(Qt::WA_DeleteOnClose);
  candidates_->setOpenHandler([this](int index) { OpenSoftCandidate(index); });
  candidates_->show();
}

void TForm1::OpenSoftCandidate(int index) {
  if (!lastSoft_ || lastSoft_->Frame.N != state_.MediumFrameLen) return;
  const km::soft::TSoftCandidate& candidate = lastSoft_->Candidates[std::size_t(index)];
  const TFrameBytes word =
      km::workbench::CandidateWord(lastSoft_->Frame, lastSoft_->Spec.Kind, candidate);
  state_.SetMedium(std::span(word.data(), std::size_t(state_.MediumFrameLen)), candidate.Erasures);
  ShowMediumFrame();
  Button3Click();
}
