// «Ход декодирования» as a user opens it: a frame encoded in the main window, damaged in the
// medium and decoded, then the window's pages read. The locator, the counts and the roots are
// held against the test's own textbook decoder (ReferenceCodec.h), not against the engine; the
// verdicts' words are written out here.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>

#include <algorithm>
#include <vector>

#include "FrameText.h"
#include "GFdecloc.h"
#include "MainUnit.h"
#include "ReferenceCodec.h"
#include "TraceTables.h"
#include "TraceWindow.h"
#include "UiTexts.h"
#include "WindowTestSupport.h"

using namespace km::test;
using namespace km::texts;

namespace {

// "Kestrum Mirolex" with t = 4 and b = 1: 23 bytes.
constexpr int kN = 23;
constexpr int kCheck = 8;
constexpr std::uint8_t kB = 1;

struct TDamage {
  std::vector<std::pair<int, std::uint8_t>> Bytes;  // frame index, new byte
  std::vector<int> Erased;
};

}  // namespace

Q_DECLARE_METATYPE(TDamage)
Q_DECLARE_METATYPE(km::trace::TCoefficients)

class TestTrace : public QObject {
  Q_OBJECT

 private:
  TForm1* main() const { return windows_->Form1.get(); }
  QPushButton* button(const char* name) const { return Find<QPushButton>(main(), name); }
  const km::workbench::TTransmission& state() const { return main()->transmission(); }

  void encodeKestrum() {
    Find<QLineEdit>(main(), "Edit1")->setText(QStringLiteral("Kestrum Mirolex"));
    Find<QSlider>(main(), "TrackBar1")->setValue(kCheck / 2);
    Find<QSlider>(main(), "TrackBar0")->setValue(kB);
    QTest::mouseClick(button("Button1"), Qt::LeftButton);
  }
  // The sent frame with the damage, pasted into the medium as a user would paste it.
  void damage(const TDamage& damage, const TFrameBytes& base) {
    std::vector<std::uint8_t> bytes(base.begin(), base.begin() + kN);
    for (const auto& [i, byte] : damage.Bytes)
      bytes[std::size_t(i)] = byte;
    QVERIFY(main()->pasteIntoMedium(
        QString::fromStdString(km::codes::FormatFrameLine(bytes, damage.Erased))));
  }
  TFrameBytes sentFrame() const {
    TFrameBytes frame{};
    std::copy_n(state().SentFrame.begin(), kN, frame.begin());
    return frame;
  }
  TFrameBytes mediumFrame() const {
    TFrameBytes frame{};
    std::copy_n(state().MediumFrame.begin(), kN, frame.begin());
    return frame;
  }
  TTraceWindow* openTrace() {
    QTest::mouseClick(button("Button3"), Qt::LeftButton);
    if (!button("ButtonTrace")->isEnabled()) return nullptr;
    QTest::mouseClick(button("ButtonTrace"), Qt::LeftButton);
    TTraceWindow* trace = main()->traceWindow();
    if (trace && !QTest::qWaitForWindowExposed(trace)) return nullptr;
    return trace;
  }
  static QTableWidget* table(const TTraceWindow* window, TTraceWindow::TPage page) {
    return window->findChild<QTableWidget*>(QStringLiteral("Table%1").arg(page));
  }
  static QString cell(const QTableWidget* table, int row, int col) {
    const QTableWidgetItem* item = table->item(row, col);
    return item ? item->text() : QString();
  }
  static QString column(const QTableWidget* table, int col) {
    return table->horizontalHeaderItem(col)->text();
  }

  std::unique_ptr<km::ui::TProgramWindows> windows_;

 private slots:
  void init() {
    windows_ = km::ui::CreateProgramWindows();
    main()->show();
    QVERIFY(QTest::qWaitForWindowExposed(main()));
  }
  void cleanup() { windows_.reset(); }

  // The button waits for a decoding; a new frame takes the decoding, and the window, away.
  void theButtonFollowsTheDecoding() {
    QVERIFY(!button("ButtonTrace")->isEnabled());
    encodeKestrum();
    QVERIFY(!button("ButtonTrace")->isEnabled());
    QVERIFY(openTrace());
    QVERIFY(main()->traceWindow()->isVisible());
    encodeKestrum();
    QVERIFY(!button("ButtonTrace")->isEnabled());
    QVERIFY(!main()->traceWindow()->isVisible());
  }

  void pagesFollowTheTextbookDecoder_data() {
    QTest::addColumn<TDamage>("damage");
    QTest::newRow("two errors") << TDamage{{{0, 0x4A}, {20, 0xFF}}, {}};
    QTest::newRow("four errors, t of them") << TDamage{{{1, 0}, {5, 1}, {9, 2}, {22, 3}}, {}};
    // Three bytes lost and erased, one erased though intact, two errors: 2 x 2 + 4 = 2t.
    QTest::newRow("errors and erasures")
        << TDamage{{{0, 0x4A}, {2, 0}, {6, 0}, {11, 0}, {20, 0xFF}}, {2, 6, 11, 13}};
    QTest::newRow("erasures only") << TDamage{{{3, 0}, {4, 0}}, {3, 4, 7}};
  }
  void pagesFollowTheTextbookDecoder() {
    QFETCH(TDamage, damage);
    encodeKestrum();
    this->damage(damage, sentFrame());
    const TFrameBytes received = mediumFrame();
    ReferenceCodec reference;
    const ReferenceResult expected =
        reference.Decode(kN, received, kCheck, kB, ReferenceResult{}, damage.Erased);
    QCOMPARE(expected.status, 200);
    TTraceWindow* trace = openTrace();
    QVERIFY(trace);
    const int f = static_cast<int>(damage.Erased.size());

    // One iteration per syndrome read: 2t, or f+1..2t with erasures; the last locator is the
    // textbook's and the one the locator window shows.
    const QTableWidget* bm = table(trace, TTraceWindow::kBerlekampMassey);
    QCOMPARE(bm->rowCount(), kCheck - f);
    QCOMPARE(cell(bm, 0, 0), QString::number(f + 1));
    QCOMPARE(cell(bm, bm->rowCount() - 1, 0), QString::number(kCheck));
    const int degree = expected.locatorDegree;
    const km::trace::TCoefficients locator(expected.locator.begin(),
                                           expected.locator.begin() + degree + 1);
    QCOMPARE(cell(bm, bm->rowCount() - 1, 4), km::ui::PolynomialText(locator));
    const auto* shown = Find<TStringGrid>(windows_->Form5.get(), "StringGrid1");
    for (int i = 0; i <= degree; ++i)
      QCOMPARE(shown->entryText(i), QString::number(expected.locator[std::size_t(i)]));
    QCOMPARE(cell(bm, bm->rowCount() - 1, 3), QString::number(degree));
    const QString syndromes = Text(trace, "LabelSyndromes");
    QVERIFY2(
        syndromes.contains(
            QStringLiteral("S1...S8: %1, %2,").arg(expected.syndrome[1]).arg(expected.syndrome[2])),
        qPrintable(syndromes));
    QCOMPARE(syndromes.contains(QStringLiteral("Γ(x)")), f > 0);

    // Euclid reaches the same locator up to its constant (with erasures alone, at once).
    QVERIFY2(Text(trace, "LabelEuclid").startsWith(kTraceEuclidAgrees.section(':', 0, 0)),
             qPrintable(Text(trace, "LabelEuclid")));

    // Every position of the frame, the roots at the damaged ones, the erased ones marked.
    const QTableWidget* roots = table(trace, TTraceWindow::kRootSearch);
    QCOMPARE(roots->rowCount(), kN);
    const int rootColumn = roots->columnCount() - 2;
    std::vector<int> rootPositions;
    for (int row = 0; row < kN; ++row) {
      const int frameIndex = cell(roots, row, 0).toInt();
      const int j = cell(roots, row, 1).toInt();
      QCOMPARE(frameIndex, kN - 1 - j);
      QCOMPARE(cell(roots, row, 2), QString::number(reference.Exp(std::uint8_t(j))));
      const bool erased = std::ranges::count(damage.Erased, frameIndex) > 0;
      QCOMPARE(cell(roots, row, roots->columnCount() - 1), erased ? kTraceYes : QString());
      if (cell(roots, row, rootColumn) == kTraceYes) rootPositions.push_back(j);
      if (erased) QCOMPARE(roots->item(row, 0)->background().color(), QColor(255, 196, 170));
    }
    // With erasures the roots are Psi's: every erased position and every error.
    const int count = f > 0 ? expected.errataRootCount : expected.rootCount;
    const TPolynom& found = f > 0 ? expected.errataRoots : expected.roots;
    std::vector<int> errata(found.begin(), found.begin() + count);
    std::ranges::sort(errata);
    std::ranges::sort(rootPositions);
    QCOMPARE(rootPositions, errata);

    // Forney: a row per root, the received byte before and the sent one after.
    const QTableWidget* forney = table(trace, TTraceWindow::kForney);
    QCOMPARE(forney->rowCount(), static_cast<int>(errata.size()));
    QCOMPARE(column(forney, 4), f > 0 ? QStringLiteral("Ψ'(X^-1)") : QStringLiteral("Λ'(X^-1)"));
    const TFrameBytes sent = sentFrame();
    for (int row = 0; row < forney->rowCount(); ++row) {
      const int i = cell(forney, row, 0).toInt();
      QCOMPARE(cell(forney, row, 6), QString::number(received[std::size_t(i)]));
      QCOMPARE(cell(forney, row, 7), QString::number(sent[std::size_t(i)]));
      QCOMPARE(cell(forney, row, 5),
               QString::number(received[std::size_t(i)] ^ sent[std::size_t(i)]));
    }

    const QString verdict = Text(trace, "LabelVerdict");
    const QString words =
        QStringLiteral(
            "Кадр исправлен: исправлено ошибок — %1, стираний — %2. Это переданный кадр.")
            .arg(expected.correctedErrors)
            .arg(expected.correctedErasures);
    QVERIFY2(verdict.contains(words), qPrintable(verdict));
    QVERIFY2(verdict.startsWith(QStringLiteral("Декодер: В кадре успешно выявлены и исправлены "
                                               "ошибки. (статус 200)")),
             qPrintable(verdict));
  }

  // Five errors with t = 4: the textbook's locator has fewer roots than its degree, and the
  // verdict says so in those numbers.
  void anUncorrectableFrameSaysWhy() {
    encodeKestrum();
    damage({{{0, 1}, {3, 2}, {8, 3}, {12, 4}, {17, 5}}, {}}, sentFrame());
    ReferenceCodec reference;
    const ReferenceResult expected =
        reference.Decode(kN, mediumFrame(), kCheck, kB, ReferenceResult{});
    QCOMPARE(expected.status, 205);
    TTraceWindow* trace = openTrace();
    QVERIFY(trace);
    const QString verdict = Text(trace, "LabelVerdict");
    QVERIFY2(verdict.contains(QStringLiteral("Полином локаторов имеет степень %1, но в поле "
                                             "нашлось лишь %2 его различных корней: положения "
                                             "ошибок определить нельзя.")
                                  .arg(expected.locatorDegree)
                                  .arg(expected.rootCount)),
             qPrintable(verdict));
    QVERIFY(!verdict.contains(QStringLiteral("переданный")));
    QCOMPARE(table(trace, TTraceWindow::kForney)->rowCount(), 0);
    QCOMPARE(table(trace, TTraceWindow::kBerlekampMassey)->rowCount(), kCheck);
  }

  // More erasures than 2t: the decoder refuses the frame before any step, and the window says
  // only that.
  void aRefusedFrameShowsNoSteps() {
    encodeKestrum();
    damage({{}, {0, 1, 2, 3, 4, 5, 6, 7, 8}}, sentFrame());
    TTraceWindow* trace = openTrace();
    QVERIFY(trace);
    QCOMPARE(Text(trace, "LabelSyndromes"),
             kTraceCode.arg(kN).arg(kCheck).arg(kB).arg(9) + u'\n' + kTraceNoIterations);
    for (const auto page : {TTraceWindow::kBerlekampMassey, TTraceWindow::kEuclid,
                            TTraceWindow::kRootSearch, TTraceWindow::kForney})
      QCOMPARE(table(trace, page)->rowCount(), 0);
    QVERIFY(!trace->findChild<QLabel*>(QStringLiteral("LabelEuclid"))->isVisibleTo(trace));
    QCOMPARE(Text(trace, "LabelVerdict"),
             QStringLiteral("Декодер: Количество стираний должно находиться в пределах [0..8] "
                            "(статус 210)"));
  }

  // Another codeword one byte away from the medium's frame: the decoder corrects to it, and the
  // verdict, knowing the sent frame, counts how far it is.
  void aWrongCodewordIsToldFromTheSentOne() {
    encodeKestrum();
    TMLXENGINE engine;
    TInfoBlock info{};
    const QByteArray other = QByteArrayLiteral("Kestrum Mirolix");
    std::copy(other.begin(), other.end(), info.begin());
    TFrameBytes codeword{};
    QCOMPARE(engine.Encode(kN - kCheck, info, kCheck, codeword, kB), 100);
    const TFrameBytes sent = sentFrame();
    int distance = 0;
    for (int i = 0; i < kN; ++i)
      distance += codeword[std::size_t(i)] != sent[std::size_t(i)] ? 1 : 0;
    damage({{{2, std::uint8_t(codeword[2] ^ 0x11)}}, {}}, codeword);
    TTraceWindow* trace = openTrace();
    QVERIFY(trace);
    const QString verdict = Text(trace, "LabelVerdict");
    QVERIFY2(verdict.contains(QStringLiteral("Однако это не переданный кадр: декодер пришёл к "
                                             "другому кодовому слову, которое отличается от "
                                             "переданного в %1 байтах.")
                                  .arg(distance)),
             qPrintable(verdict));
  }

  // A frame loaded from a file stands for the sent one too, but the verdict may not call it sent.
  void aLoadedFrameLeavesTheSentFrameUnknown() {
    encodeKestrum();
    std::vector<std::uint8_t> bytes(state().SentFrame.begin(), state().SentFrame.begin() + kN);
    bytes[4] ^= 0x5A;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("frame.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromStdString(km::codes::FormatFrameLine(bytes) + '\n'));
    file.close();
    main()->setFileChooser([path](bool) { return path; });
    QTest::mouseClick(button("ButtonLoadFrames"), Qt::LeftButton);
    QVERIFY(!button("ButtonTrace")->isEnabled());
    TTraceWindow* trace = openTrace();
    QVERIFY(trace);
    const QString verdict = Text(trace, "LabelVerdict");
    QVERIFY2(verdict.contains(QStringLiteral("исправлено ошибок — 1")), qPrintable(verdict));
    QVERIFY2(verdict.endsWith(kTraceSentUnknown), qPrintable(verdict));
    QVERIFY(!verdict.contains(QStringLiteral("Это переданный кадр")));
  }

  // An interleaved block: the trace follows the codeword the inspection windows show.
  void theTraceFollowsTheCodewordShown() {
    main()->chooseCode({.N = 12, .K = 8, .Interleave = 2});
    Find<QLineEdit>(main(), "Edit1")->setText(QStringLiteral("Kestrum Mirolex!"));
    QTest::mouseClick(button("Button1"), Qt::LeftButton);
    QCOMPARE(state().MediumFrameLen, 24);
    // Block bytes 1 and 5 are bytes 0 and 2 of the second codeword; the first stays clean.
    std::vector<std::uint8_t> bytes(state().SentFrame.begin(), state().SentFrame.begin() + 24);
    bytes[1] ^= 0x21;
    bytes[5] ^= 0x42;
    QVERIFY(main()->pasteIntoMedium(QString::fromStdString(km::codes::FormatFrameLine(bytes))));
    TTraceWindow* trace = openTrace();
    QVERIFY(trace);
    QVERIFY(Text(trace, "LabelSyndromes").startsWith(kTraceCode.arg(12).arg(4).arg(1).arg(0)));
    QCOMPARE(table(trace, TTraceWindow::kBerlekampMassey)->rowCount(), 0);
    QVERIFY(Text(trace, "LabelVerdict").contains(QStringLiteral("Все синдромы равны нулю")));
    Find<QSpinBox>(main(), "SpinEdit2")->setValue(2);
    const QTableWidget* forney = table(trace, TTraceWindow::kForney);
    QCOMPARE(table(trace, TTraceWindow::kBerlekampMassey)->rowCount(), 4);
    QCOMPARE(forney->rowCount(), 2);
    QCOMPARE(cell(forney, 0, 0), QStringLiteral("2"));
    QCOMPARE(cell(forney, 0, 5), QString::number(0x42));
    QCOMPARE(cell(forney, 1, 0), QStringLiteral("0"));
    QCOMPARE(cell(forney, 1, 5), QString::number(0x21));
    QVERIFY(Text(trace, "LabelVerdict").contains(QStringLiteral("Это переданный кадр.")));
  }

  // Ctrl+C copies the selected cells, or the whole table with its header.
  void copyGivesTabSeparatedCells() {
    encodeKestrum();
    damage({{{0, 0x4A}, {20, 0xFF}}, {}}, sentFrame());
    TTraceWindow* trace = openTrace();
    QVERIFY(trace);
    QTableWidget* bm = table(trace, TTraceWindow::kBerlekampMassey);
    bm->clearSelection();
    bm->setFocus();
    QTest::keyClick(bm, Qt::Key_C, Qt::ControlModifier);
    const QStringList lines = QGuiApplication::clipboard()->text().split(u'\n');
    QCOMPARE(lines.size(), kCheck + 1);
    QCOMPARE(lines[0], QStringLiteral("r\tΔr\tL до\tL после\tΛ(r)(x)\tB(x)\tL изменилась"));
    QCOMPARE(lines[8].section(u'\t', 4, 4), cell(bm, 7, 4));
    bm->setRangeSelected(QTableWidgetSelectionRange(1, 0, 2, 1), true);
    QTest::keyClick(bm, Qt::Key_C, Qt::ControlModifier);
    const QString selection = QStringLiteral("2\t%1\n3\t%2").arg(cell(bm, 1, 1), cell(bm, 2, 1));
    QCOMPARE(QGuiApplication::clipboard()->text(), selection);
    // The context menu's copy gives the same.
    QGuiApplication::clipboard()->clear();
    bm->findChild<QAction*>(QStringLiteral("CopyAction"))->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), selection);
  }

  // The save button writes the page's table through the chooser; a file that cannot be written
  // says so in a box.
  void tablesSaveAsCsv() {
    encodeKestrum();
    damage({{{0, 0x4A}, {20, 0xFF}}, {}}, sentFrame());
    TTraceWindow* trace = openTrace();
    QVERIFY(trace);
    QTemporaryDir dir;
    QString proposed;
    QString answer = dir.filePath(QStringLiteral("steps"));
    trace->setFileChooser([&](const QString&, const QString& name, const QString&) {
      proposed = name;
      return answer;
    });
    QTest::mouseClick(Find<QPushButton>(trace, "ButtonSave0"), Qt::LeftButton);
    QVERIFY(proposed.endsWith(QStringLiteral("berlekamp-massey.csv")));
    QFile file(dir.filePath(QStringLiteral("steps.csv")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), kCheck + 1);
    QCOMPARE(lines[0], QStringLiteral("r,Δr,L до,L после,Λ(r)(x),B(x),L изменилась"));
    const QTableWidget* bm = table(trace, TTraceWindow::kBerlekampMassey);
    QCOMPARE(lines[1].section(u',', 0, 1), QStringLiteral("1,%1").arg(cell(bm, 0, 1)));

    TBoxRecorder boxes;
    answer = dir.filePath(QStringLiteral("no/such/folder/steps.csv"));
    QTest::mouseClick(Find<QPushButton>(trace, "ButtonSave3"), Qt::LeftButton);
    QCOMPARE(boxes.boxes.size(), std::size_t{1});
    QCOMPARE(boxes.boxes[0].text, kFileNotSaved.arg(answer));
  }

  // A cell with a comma, a quote or a line break goes in quotes, its quotes doubled.
  void csvQuotesWhatWouldBreakIt() {
    km::ui::TTraceTable table;
    table.Columns = {QStringLiteral("a"), QStringLiteral("b,c")};
    table.Rows = {{QStringLiteral("say \"x\""), QStringLiteral("1\n2")}, {QStringLiteral("3")}};
    QCOMPARE(km::ui::TableCsv(table), QStringLiteral("a,\"b,c\"\n\"say \"\"x\"\"\",\"1\n2\"\n3\n"));
  }

  void polynomialsReadByAscendingPowers_data() {
    QTest::addColumn<km::trace::TCoefficients>("coefficients");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << km::trace::TCoefficients{} << QStringLiteral("0");
    QTest::newRow("one") << km::trace::TCoefficients{1} << QStringLiteral("1");
    QTest::newRow("x") << km::trace::TCoefficients{0, 1} << QStringLiteral("x");
    QTest::newRow("gaps") << km::trace::TCoefficients{1, 0, 23, 0, 1}
                          << QStringLiteral("1 + 23x^2 + x^4");
    QTest::newRow("no constant") << km::trace::TCoefficients{0, 145, 1}
                                 << QStringLiteral("145x + x^2");
  }
  void polynomialsReadByAscendingPowers() {
    QFETCH(km::trace::TCoefficients, coefficients);
    QFETCH(QString, text);
    QCOMPARE(km::ui::PolynomialText(coefficients), text);
  }
};

KM_WINDOW_TEST_MAIN(TestTrace)

#include "tst_Trace.moc"
