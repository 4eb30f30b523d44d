// The main window over the codes of the standards and of one's own: a CCSDS frame sent in the
// dual basis and corrected, interleaved blocks and the codeword the inspection windows show, a
// code refused, frames pasted into the medium and saved and loaded. The frames are checked by
// the definition of the code, computed here without the program's field or codec.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "CodeTexts.h"
#include "EngineMessages.h"
#include "FrameListDialog.h"
#include "FrameTexts.h"
#include "GFdecerr.h"
#include "GFdecloc.h"
#include "GFdecsyn.h"
#include "GFencext.h"
#include "IdentifyDialog.h"
#include "MainUnit.h"
#include "MessageBoxes.h"
#include "Profiles.h"
#include "Program.h"
#include "UiTexts.h"
#include "WindowTestSupport.h"

using namespace km::test;
using namespace km::texts;
using km::codes::frame_texts::kBadCharacter;
using km::codes::frame_texts::kWrongLength;

namespace {

// GF(2^8) modulo `polynomial` by shifts and additions, alpha = x.
std::uint8_t Multiply(std::uint8_t a, std::uint8_t b, unsigned polynomial) {
  unsigned product = 0;
  unsigned shifted = a;
  for (int bit = 0; bit < 8; ++bit) {
    if ((b >> bit) & 1) product ^= shifted;
    shifted <<= 1;
    if (shifted & 0x100) shifted ^= polynomial;
  }
  return static_cast<std::uint8_t>(product);
}

std::uint8_t AlphaPower(int e, unsigned polynomial) {
  std::uint8_t power = 1;
  for (int i = 0; i < e % 255; ++i)
    power = Multiply(power, 2, polynomial);
  return power;
}

// The codeword's polynomial (byte p the coefficient of x^(n-1-p)) at x, by Horner's rule.
std::uint8_t Evaluate(const std::vector<std::uint8_t>& word, std::uint8_t x, unsigned polynomial) {
  std::uint8_t value = 0;
  for (const std::uint8_t byte : word)
    value = Multiply(value, x, polynomial) ^ byte;
  return value;
}

// Berlekamp's dual basis as CCSDS defines it over 0x187: bit 7-k of a symbol's dual form is
// Tr(z gamma^k), gamma = alpha^117; the table maps the dual form back to z.
std::array<std::uint8_t, 256> CcsdsFromDual() {
  constexpr unsigned kField = 0x187;
  const std::uint8_t gamma = AlphaPower(117, kField);
  std::array<std::uint8_t, 256> fromDual{};
  for (int z = 0; z < 256; ++z) {
    std::uint8_t dual = 0;
    std::uint8_t factor = 1;
    for (int k = 0; k < 8; ++k) {
      std::uint8_t term = Multiply(static_cast<std::uint8_t>(z), factor, kField);
      std::uint8_t trace = 0;
      for (int i = 0; i < 8; ++i) {
        trace ^= term;
        term = Multiply(term, term, kField);
      }
      if (trace & 1) dual |= static_cast<std::uint8_t>(0x80 >> k);
      factor = Multiply(factor, gamma, kField);
    }
    fromDual[dual] = static_cast<std::uint8_t>(z);
  }
  return fromDual;
}

QString Hex(std::uint8_t byte) {
  return QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper();
}

}  // namespace

class TestCodes : public QObject {
  Q_OBJECT

 private:
  TForm1* main() const { return windows_->Form1.get(); }
  TStringGrid* frameGrid() const { return Find<TStringGrid>(main(), "StringGrid1"); }
  QPushButton* button(const char* name) const { return Find<QPushButton>(main(), name); }
  QComboBox* combo(const char* name) const { return Find<QComboBox>(main(), name); }
  const km::workbench::TTransmission& state() const { return main()->transmission(); }

  void encode(const QString& text, int t, int b) {
    auto* edit = Find<QLineEdit>(main(), "Edit1");
    edit->clear();
    QTest::keyClicks(edit, text);
    Find<QSlider>(main(), "TrackBar1")->setValue(t);
    Find<QSlider>(main(), "TrackBar0")->setValue(b);
    QTest::mouseClick(button("Button1"), Qt::LeftButton);
  }
  void chooseProfile(const char* title) {
    const int index = combo("ComboBox1")->findText(QString::fromLatin1(title));
    QVERIFY(index > 0);
    combo("ComboBox1")->setCurrentIndex(index);
  }
  void chooseDepth(int depth) {
    QComboBox* depths = combo("ComboBox3");
    depths->setCurrentIndex(depths->findData(depth));
    QCOMPARE(depths->currentData().toInt(), depth);
  }
  void setEntry(int i, std::uint8_t byte) {
    TypeIntoEntry(frameGrid(), i, Hex(byte));
    CloseEditor(frameGrid());
  }
  void decode() { QTest::mouseClick(button("Button3"), Qt::LeftButton); }
  std::vector<std::uint8_t> medium() const {
    return {state().MediumFrame.begin(), state().MediumFrame.begin() + state().MediumFrameLen};
  }
  QString mediumLine() const {
    QStringList bytes;
    for (const std::uint8_t byte : medium())
      bytes << Hex(byte);
    return bytes.join(u' ');
  }
  void paste(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    frameGrid()->setFocus();
    QTest::keyClick(frameGrid(), Qt::Key_V, Qt::ControlModifier);
  }

  QLineEdit* textEdit() const { return Find<QLineEdit>(main(), "Edit1"); }
  void pasteIntoText(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    textEdit()->setFocus();
    QTest::keyClick(textEdit(), Qt::Key_V, Qt::ControlModifier);
  }

  std::unique_ptr<km::ui::TProgramWindows> windows_;

 private slots:
  void initTestCase() {
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    km::ui::SetupApplication(*qApp);
    km::ui::SetMessageBoxHandler([](km::ui::TBoxIcon, const QString&, const QString&, QWidget*) {});
  }

  void init() {
    windows_ = km::ui::CreateProgramWindows();
    main()->show();
    QVERIFY(QTest::qWaitForWindowExposed(main()));
  }

  void cleanup() { windows_.reset(); }

  // CCSDS RS(255,223): the text fills the information, the frame goes out in the dual basis, and
  // its polynomial-basis form has every root alpha^(11 j), j = 112..143, of the standard's
  // generator. Sixteen bytes damaged are all corrected.
  void ccsdsFrameSentInTheDualBasisAndCorrected() {
    chooseProfile("CCSDS RS(255,223) E=16");
    QVERIFY(!combo("ComboBox2")->isEnabled());
    QCOMPARE(combo("ComboBox2")->currentText(), QStringLiteral("0x187"));
    QVERIFY(Find<QCheckBox>(main(), "CheckBox1")->isChecked());
    const QString text = QStringLiteral("CCSDS telemetry frame");
    encode(text, 5, 0);  // the profile's t and b stand whatever the track bars were
    QCOMPARE(Panel(main(), 2), QString::fromUtf8(km::messages::kEncodeOk.data()));
    QCOMPARE(state().MediumFrameLen, 255);
    const std::vector<std::uint8_t> sent = medium();
    for (int i = 0; i < 223; ++i) {
      const std::uint8_t expected =
          i < text.size() ? static_cast<std::uint8_t>(text[i].toLatin1()) : 0;
      QCOMPARE(sent[i], expected);
    }
    const auto fromDual = CcsdsFromDual();
    std::vector<std::uint8_t> conventional;
    for (const std::uint8_t byte : sent)
      conventional.push_back(fromDual[byte]);
    for (int j = 112; j <= 143; ++j)
      QCOMPARE(Evaluate(conventional, AlphaPower(11 * j, 0x187), 0x187), std::uint8_t{0});
    QVERIFY(Text(main(), "Label4").contains(kDualMedium.translated()));
    QCOMPARE(windows_->Form3->BasisNote(), kDualBasisNote.arg(QStringLiteral("187")));

    for (int k = 0; k < 16; ++k)
      setEntry(k * 15 + 3, static_cast<std::uint8_t>(sent[k * 15 + 3] ^ (k + 1)));
    QCOMPARE(state().DistortedBytes, 16);
    decode();
    QCOMPARE(Panel(main(), 2), QString::fromUtf8(km::messages::kDecodeOk.data()));
    QVERIFY(std::equal(sent.begin(), sent.end(), state().DecodeFrame.begin()));
    QCOMPARE(Text(main(), "Edit3").left(text.size()), text);
    QCOMPARE(windows_->Form4->BasisNote(), kDualBasisNote.arg(QStringLiteral("187")));
    // The longer texts of a dual-basis frame still have their room.
    const auto* medium = Find<QLabel>(main(), "Label4");
    QVERIFY(medium->fontMetrics().horizontalAdvance(medium->text()) <= medium->width());
    windows_->Form4->show();
    VerifyTextsFit(windows_->Form4.get());
  }

  // A root step sharing a factor with 255 is refused with the codes layer's text and leaves the
  // frame in the medium as it was.
  void customCodeRefused() {
    encode(QStringLiteral("abc"), 2, 1);
    const std::vector<std::uint8_t> before = medium();
    Find<QSpinBox>(main(), "SpinEdit1")->setValue(51);
    encode(QStringLiteral("abcd"), 2, 1);
    QCOMPARE(Panel(main(), 2),
             QString::fromUtf8(km::codes::texts::kRootStepInvalid.Russian.data()).arg(51));
    QCOMPARE(medium(), before);
  }

  // A profile offers only the depths its standard allows; a block of two codewords fills twice
  // the grid's first rows, and a frame encoded after it gives the grid its rows back.
  void profileDepthsAndTheMediumsLength() {
    encode(QStringLiteral("abc"), 2, 1);
    chooseProfile("CCSDS RS(255,223) E=16");
    QStringList depths;
    for (int i = 0; i < combo("ComboBox3")->count(); ++i)
      depths << combo("ComboBox3")->itemText(i);
    QCOMPARE(depths, Split("1 2 3 4 5 8"));
    chooseDepth(2);
    QTest::mouseClick(button("Button1"), Qt::LeftButton);
    QCOMPARE(Panel(main(), 2), QString::fromUtf8(km::messages::kEncodeOk.data()));
    QCOMPARE(state().MediumFrameLen, 510);
    QCOMPARE(frameGrid()->rowCount(), 16);
    QCOMPARE(frameGrid()->entryText(509), Hex(medium()[509]));
    combo("ComboBox1")->setCurrentIndex(0);
    QCOMPARE(combo("ComboBox3")->count(), 9);
    chooseDepth(1);
    encode(QStringLiteral("abc"), 2, 1);
    QCOMPARE(frameGrid()->rowCount(), 8);
  }

  // A CCSDS block at depth 5, 1275 bytes, pasted back with 16 bytes of every codeword damaged, is
  // corrected; the selector on codeword 5 shows the syndromes of its received bytes by the
  // definition: S_k = r(alpha^(11 (112 + k - 1))) of the codeword in the polynomial basis.
  void longBlockCorrectedAndItsFifthCodewordsSyndromes() {
    chooseProfile("CCSDS RS(255,223) E=16");
    chooseDepth(5);
    encode(QStringLiteral("interleaved telemetry"), 5, 0);
    QCOMPARE(Panel(main(), 2), QString::fromUtf8(km::messages::kEncodeOk.data()));
    QCOMPARE(state().MediumFrameLen, 1275);
    const std::vector<std::uint8_t> sent = medium();
    std::vector<std::uint8_t> received = sent;
    for (int c = 0; c < 5; ++c)
      for (int e = 0; e < 16; ++e)
        received[(e * 15 + c) * 5 + c] ^= static_cast<std::uint8_t>(e + 1 + c);
    QStringList line;
    for (const std::uint8_t byte : received)
      line << Hex(byte);
    paste(line.join(u' '));
    QCOMPARE(medium(), received);
    QCOMPARE(state().DistortedBytes, 80);
    QCOMPARE(frameGrid()->entryText(1274), Hex(received[1274]));
    decode();
    QCOMPARE(Panel(main(), 2), QString::fromUtf8(km::messages::kDecodeOk.data()));
    QVERIFY(std::equal(sent.begin(), sent.end(), state().DecodeFrame.begin()));

    Find<QSpinBox>(main(), "SpinEdit2")->setValue(5);
    const auto fromDual = CcsdsFromDual();
    std::vector<std::uint8_t> word;
    for (int p = 4; p < 1275; p += 5)
      word.push_back(fromDual[received[p]]);
    QStringList syndromes;
    for (int k = 1; k <= 32; ++k)
      syndromes << QString::number(Evaluate(word, AlphaPower(11 * (112 + k - 1), 0x187), 0x187));
    QCOMPARE(Entries(Find<TStringGrid>(windows_->Form4.get(), "StringGrid2"), 32), syndromes);
  }

  // An interleaved block of the custom code: codeword c holds the text's bytes c, c + I, ...
  // and every codeword has the roots alpha^1..alpha^4; the selector puts codeword 2 and its
  // decoding into the inspection windows.
  void codewordSelectorFeedsTheInspectionWindows() {
    chooseDepth(2);
    encode(QStringLiteral("abcdef"), 2, 1);
    QCOMPARE(state().MediumFrameLen, 14);
    const std::vector<std::uint8_t> block = medium();
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(block.data()), 6), QByteArray("abcdef"));
    std::array<std::vector<std::uint8_t>, 2> words;
    for (int p = 0; p < 14; ++p)
      words[p % 2].push_back(block[p]);
    for (const auto& word : words)
      for (int j = 1; j <= 4; ++j)
        QCOMPARE(Evaluate(word, AlphaPower(j, 0x11D), 0x11D), std::uint8_t{0});

    setEntry(3, block[3] ^ 0x40);  // byte 1 of codeword 2
    decode();
    QCOMPARE(Panel(main(), 2), QString::fromUtf8(km::messages::kDecodeOk.data()));
    QCOMPARE(Find<QSpinBox>(main(), "SpinEdit2")->maximum(), 2);
    const auto frameEntries = [this] {
      return Entries(Find<TStringGrid>(windows_->Form4.get(), "StringGrid1"), 7);
    };
    const auto expectedEntries = [&](int c, int damaged) {
      QStringList entries;
      for (int i = 6; i >= 0; --i)
        entries << QString::number(words[c][i] ^ (i == damaged ? 0x40 : 0));
      return entries;
    };
    QCOMPARE(frameEntries(), expectedEntries(0, -1));
    // Codeword 1 came through whole (203): it has no error polynomial.
    QVERIFY(Find<TStringGrid>(windows_->Form7.get(), "StringGrid1")->entryText(0).isEmpty());
    Find<QSpinBox>(main(), "SpinEdit2")->setValue(2);
    QCOMPARE(frameEntries(), expectedEntries(1, 1));
    QCOMPARE(Entries(Find<TStringGrid>(windows_->Form7.get(), "StringGrid1"), 7),
             Split("0 0 0 0 0 64 0"));
    QCOMPARE(windows_->Form5->BasisNote(),
             kPolynomialBasisNote.arg(QStringLiteral("11D")) + kCodewordNote.arg(2).arg(2));
  }

  // Ctrl+V in the medium takes a whole frame with its erasure marks; a wrong length or a bad
  // character is refused with its position named, the medium unchanged.
  void pasteIntoTheMedium() {
    encode(QStringLiteral("abc"), 2, 0);
    QCOMPARE(mediumLine(), QStringLiteral("61 62 63 59 17 3D 13"));
    paste(QStringLiteral("0x61,0x62 6364\t17 3D 14 | 1,5"));
    QCOMPARE(mediumLine(), QStringLiteral("61 62 63 64 17 3D 14"));
    QCOMPARE(state().ErasedBytes, 2);
    QVERIFY(frameGrid()->entryMarked(1) && frameGrid()->entryMarked(5));
    QCOMPARE(frameGrid()->entryText(6), QStringLiteral("14"));
    QCOMPARE(state().DistortedBytes, 2);

    const QString before = mediumLine();
    paste(QStringLiteral("61 62 63 59 17 3D"));
    QCOMPARE(Panel(main(), 2),
             kPasteRefused.arg(QString::fromUtf8(kWrongLength.Russian).arg(6).arg(7)));
    QCOMPARE(mediumLine(), before);
    paste(QStringLiteral("61 62 6Z 59 17 3D 13"));
    QCOMPARE(Panel(main(), 2),
             kPasteRefusedAt.arg(8).arg(
                 QString::fromUtf8(kBadCharacter.Russian).arg(QStringLiteral("Z"))));
    QCOMPARE(mediumLine(), before);
    QCOMPARE(state().ErasedBytes, 2);
  }

  // Ctrl+V of hex bytes in the text sets the information to exactly those bytes, 00 and 98 among
  // them, which no Windows-1251 text holds; the CCSDS frame then carries them and the dual-basis
  // definition's roots. Typing into the text gives the information back to the text.
  void hexPastedIntoTheInformation() {
    chooseProfile("CCSDS RS(255,223) E=16");
    std::vector<std::uint8_t> info(223);
    for (int i = 0; i < 223; ++i)
      info[i] = static_cast<std::uint8_t>(i * 151 + 0x98);
    QCOMPARE(info[0], std::uint8_t{0x98});
    QVERIFY(std::find(info.begin(), info.end(), 0) != info.end());
    QString line;
    for (int i = 0; i < 223; ++i)  // every separator the reader takes, and none
      line += (i % 3 == 0 ? QStringLiteral("0x") : QString()) + Hex(info[i]).toLower() +
              QStringLiteral(", ").mid(i % 3 == 0 ? 0 : 3 - i % 3, 1);
    pasteIntoText(line + QStringLiteral("\n"));
    QCOMPARE(Panel(main(), 2), QString());
    QVERIFY(Text(main(), "Label1").contains(QStringLiteral("223")));
    QTest::mouseClick(button("Button1"), Qt::LeftButton);
    QCOMPARE(Panel(main(), 2), QString::fromUtf8(km::messages::kEncodeOk.data()));
    const std::vector<std::uint8_t> sent = medium();
    QVERIFY(std::equal(info.begin(), info.end(), sent.begin()));
    const auto fromDual = CcsdsFromDual();
    std::vector<std::uint8_t> conventional;
    for (const std::uint8_t byte : sent)
      conventional.push_back(fromDual[byte]);
    for (int j = 112; j <= 143; ++j)
      QCOMPARE(Evaluate(conventional, AlphaPower(11 * j, 0x187), 0x187), std::uint8_t{0});

    textEdit()->selectAll();
    QTest::keyClicks(textEdit(), QStringLiteral("typed"));
    QTest::mouseClick(button("Button1"), Qt::LeftButton);
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(medium().data()), 6), QByteArray("typed", 6));
  }

  // Hex of the wrong length or with a bad character is refused with the column where it goes
  // wrong, the text and the information unchanged; text that is not hex is pasted as text. The
  // custom code's k follows the bytes pasted.
  void hexPasteRefusalsAndOrdinaryText() {
    pasteIntoText(QStringLiteral("00 98 41"));
    QCOMPARE(textEdit()->text().size(), 3);
    Find<QSlider>(main(), "TrackBar1")->setValue(2);
    Find<QSlider>(main(), "TrackBar0")->setValue(1);
    QTest::mouseClick(button("Button1"), Qt::LeftButton);
    const std::vector<std::uint8_t> frame = medium();
    QCOMPARE(frame.size(), std::size_t{7});
    QCOMPARE(std::vector<std::uint8_t>(frame.begin(), frame.begin() + 3),
             (std::vector<std::uint8_t>{0x00, 0x98, 0x41}));
    for (int j = 1; j <= 4; ++j)
      QCOMPARE(Evaluate(frame, AlphaPower(j, 0x11D), 0x11D), std::uint8_t{0});

    const QString before = textEdit()->text();
    const std::vector<std::uint8_t> pasted = state().PastedInfo;
    struct TCase {
      QString Line;
      int Column;
      QString Wrong;
    };
    QString longLine;
    for (int i = 0; i < 256; ++i)
      longLine += QStringLiteral("0A ");
    const TCase cases[] = {
        {QStringLiteral("61 62x63"), 6,
         QString::fromUtf8(kBadCharacter.Russian).arg(QStringLiteral("x"))},
        {longLine, 3 * 254 + 1, kPasteInfoTooLong.arg(256).arg(254)},
    };
    for (const TCase& refused : cases) {
      pasteIntoText(refused.Line);
      QCOMPARE(Panel(main(), 2), kPasteInfoRefusedAt.arg(refused.Column).arg(refused.Wrong));
      QCOMPARE(textEdit()->text(), before);
      QCOMPARE(state().PastedInfo, pasted);
    }
    chooseProfile("CCSDS RS(255,223) E=16");
    QString shortLine;
    for (int i = 0; i < 222; ++i)
      shortLine += QStringLiteral("11");
    const TCase wrongLength[] = {{shortLine, 445, {}},
                                 {shortLine + QStringLiteral("2233"), 447, {}}};
    for (int k = 0; k < 2; ++k) {
      pasteIntoText(wrongLength[k].Line);
      QCOMPARE(Panel(main(), 2),
               kPasteInfoRefusedAt.arg(wrongLength[k].Column)
                   .arg(QString::fromUtf8(kWrongLength.Russian).arg(222 + 2 * k).arg(223)));
      QCOMPARE(state().PastedInfo, pasted);
    }

    textEdit()->clear();
    pasteIntoText(QStringLiteral("12 apples"));
    QCOMPARE(textEdit()->text(), QStringLiteral("12 apples"));
    QVERIFY(state().PastedInfo.empty());
  }

  // The medium saved as a hex line with its marks and as raw bytes, each loaded back.
  void saveAndLoadFrames() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    encode(QStringLiteral("hello"), 3, 1);
    setEntry(2, 0x00);
    QTest::mouseClick(frameGrid()->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      frameGrid()->visualRect(frameGrid()->model()->index(0, 4)).center());
    QCOMPARE(state().ErasedBytes, 1);
    const std::vector<std::uint8_t> saved = medium();
    for (const QString& name : {QStringLiteral("frame.txt"), QStringLiteral("frame.bin")}) {
      const QString path = folder.filePath(name);
      main()->setFileChooser([path](bool) { return path; });
      QTest::mouseClick(button("ButtonSaveFrame"), Qt::LeftButton);
      QCOMPARE(Panel(main(), 2), kFrameSaved.arg(QDir::toNativeSeparators(path)));
      encode(QStringLiteral("other"), 3, 1);
      QTest::mouseClick(button("ButtonLoadFrames"), Qt::LeftButton);
      QCOMPARE(medium(), saved);
      QCOMPARE(state().ErasedBytes, name.endsWith(QStringLiteral(".txt")) ? 1 : 0);
    }
    QFile text(folder.filePath(QStringLiteral("frame.txt")));
    QVERIFY(text.open(QIODevice::ReadOnly));
    QStringList line = {QStringLiteral("68 65 00 6C 6F")};
    for (int i = 5; i < 11; ++i)
      line << Hex(saved[i]);
    QCOMPARE(QString::fromLatin1(text.readAll()), line.join(u' ') + QStringLiteral(" | 4\n"));
  }

  // A file of several frames: the first enters the medium and the list opens beside the window;
  // stepping to the next frame puts that one, with its erasure marks, into the medium.
  void loadingSeveralFramesOpensTheirList() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    encode(QStringLiteral("abc"), 2, 0);
    const QString path = folder.filePath(QStringLiteral("frames.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(
        "61 62 63 59 17 3D 13\n\n0x61 0x00 0x63 0x59 0x17 0x3D 0x13 | 1,6\n616263591717 13\n");
    file.close();
    main()->setFileChooser([path](bool) { return path; });
    QTest::mouseClick(button("ButtonLoadFrames"), Qt::LeftButton);
    QCOMPARE(Panel(main(), 2), kFramesLoaded.arg(3).arg(QDir::toNativeSeparators(path)));
    QCOMPARE(mediumLine(), QStringLiteral("61 62 63 59 17 3D 13"));
    auto* list = main()->findChild<TFrameListDialog*>();
    QVERIFY(list && list->isVisible());
    QCOMPARE(list->outcomes().size(), std::size_t{3});
    QCOMPARE(list->outcomes()[1].Status, 200);
    QTest::mouseClick(Find<QPushButton>(list, "ButtonNext"), Qt::LeftButton);
    QCOMPARE(mediumLine(), QStringLiteral("61 00 63 59 17 3D 13"));
    QCOMPARE(state().ErasedBytes, 2);
    QVERIFY(frameGrid()->entryMarked(1) && frameGrid()->entryMarked(6));
    decode();
    QCOMPARE(Text(main(), "Edit3"), QStringLiteral("abc"));
  }

  // «Какой это код?» on a CCSDS frame names the profile first; loading it switches the window's
  // code back from the custom one and the frame decodes as CCSDS.
  void identifiedCodeIsLoaded() {
    chooseProfile("CCSDS RS(255,223) E=16");
    encode(QStringLiteral("which code"), 2, 0);
    combo("ComboBox1")->setCurrentIndex(0);
    QTest::mouseClick(button("ButtonIdentify"), Qt::LeftButton);
    auto* dialog = main()->findChild<TIdentifyDialog*>();
    QVERIFY(dialog && dialog->isVisible());
    QVERIFY(!dialog->candidates().empty());
    const km::codes::TCodeParameters ccsds = km::codes::FindProfile("ccsds-223")->Code;
    QCOMPARE(dialog->candidates().front().Code, ccsds);
    QTest::mouseClick(Find<QPushButton>(dialog, "ButtonLoad"), Qt::LeftButton);
    QCOMPARE(combo("ComboBox1")->currentText(), QStringLiteral("CCSDS RS(255,223) E=16"));
    QCOMPARE(state().Code, ccsds);
    decode();
    QCOMPARE(Panel(main(), 2), QString::fromUtf8(km::messages::kDecodeZeroSyndrome.data()));
  }
};

QTEST_MAIN(TestCodes)
#include "tst_Codes.moc"
