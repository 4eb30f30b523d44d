// The windows in English (--lang en): the main window's and the curves window's texts, the
// engine's messages as the status line shows them, and every window's English texts fitting
// their controls. The expected texts are written out here, not taken from the translation.
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QGroupBox>
#include <QLegendMarker>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QValueAxis>

#include <memory>
#include <string>

#include "EngineMessages.h"
#include "GFCmain.h"
#include "GFPmain.h"
#include "GFcurves.h"
#include "GFdecerr.h"
#include "GFdecloc.h"
#include "GFdecsyn.h"
#include "GFdecval.h"
#include "GFencext.h"
#include "GFstats.h"
#include "MLXabout.h"
#include "MainUnit.h"
#include "Program.h"
#include "TraceWindow.h"
#include "TranslatedText.h"
#include "TrialMessages.h"
#include "UiTexts.h"
#include "WindowTestSupport.h"

using km::test::Find;
using km::test::Panel;
using km::test::Text;

class TestEnglish : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    windows_ = km::ui::CreateProgramWindows();
    windows_->Form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(windows_->Form1.get()));
  }
  void cleanup() { windows_.reset(); }

  void mainWindowSpeaksEnglish() {
    TForm1* main = windows_->Form1.get();
    QCOMPARE(main->windowTitle(),
             QStringLiteral("Kestrum Mirolex Lab: Reed-Solomon codec over the field GF(256)"));
    QCOMPARE(Find<QGroupBox>(main, "GroupBox1")->title(), QStringLiteral("Encoder side"));
    QCOMPARE(Find<QPushButton>(main, "Button1")->text(),
             QStringLiteral("Encode the frame and send it into the medium"));
    QCOMPARE(Find<QSlider>(main, "TrackBar1")->toolTip(),
             QStringLiteral("Set the number of check bytes"));
    QCOMPARE(Text(main, "Label2"), QStringLiteral("Check block size of the frame in bytes: 2"));
    // The frame grid's context menu on an erased byte.
    QCOMPARE(km::texts::kUneraseByte.translated(), QStringLiteral("Remove erasure"));

    QTest::keyClicks(Find<QLineEdit>(main, "Edit1"), QStringLiteral("abc"));
    QTest::mouseClick(Find<QPushButton>(main, "Button1"), Qt::LeftButton);
    QCOMPARE(Panel(main, 2), QStringLiteral("Encoder: The frame was formed successfully"));
    QCOMPARE(Text(main, "Label4"),
             QStringLiteral("Frame in the distortion medium (frame size: 5)"));
    QTest::mouseClick(Find<QPushButton>(main, "Button3"), Qt::LeftButton);
    QCOMPARE(Panel(main, 2),
             QStringLiteral("Decoder: The error syndrome is zero. The frame contains no errors."));
  }

  // The decoding's steps in English: the button, the pages, the tables' columns, the verdict
  // built from the core's templates, all drawn whole.
  void traceWindowSpeaksEnglish() {
    TForm1* main = windows_->Form1.get();
    QTest::keyClicks(Find<QLineEdit>(main, "Edit1"), QStringLiteral("abc"));
    Find<QSlider>(main, "TrackBar1")->setValue(2);
    QTest::mouseClick(Find<QPushButton>(main, "Button1"), Qt::LeftButton);
    auto* frame = Find<TStringGrid>(main, "StringGrid1");
    frame->takeEditText(frame->model()->index(0, 1), QStringLiteral("37"));
    QTest::mouseClick(Find<QPushButton>(main, "Button3"), Qt::LeftButton);
    auto* open = Find<QPushButton>(main, "ButtonTrace");
    QCOMPARE(open->text(), QStringLiteral("Decoding steps"));
    QTest::mouseClick(open, Qt::LeftButton);
    TTraceWindow* trace = main->traceWindow();
    QVERIFY(trace);
    QVERIFY(QTest::qWaitForWindowExposed(trace));
    QCOMPARE(trace->windowTitle(), QStringLiteral("Decoding steps"));
    const auto* pages = Find<QTabWidget>(trace, "Pages");
    const QStringList titles{QStringLiteral("Berlekamp-Massey"), QStringLiteral("Euclid"),
                             QStringLiteral("Root search"), QStringLiteral("Forney"),
                             QStringLiteral("Verdict")};
    for (int page = 0; page < titles.size(); ++page)
      QCOMPARE(pages->tabText(page), titles[page]);
    const auto* bm = Find<QTableWidget>(trace, "Table0");
    QCOMPARE(bm->horizontalHeaderItem(2)->text(), QStringLiteral("L before"));
    QCOMPARE(bm->horizontalHeaderItem(6)->text(), QStringLiteral("L changed"));
    QCOMPARE(Find<QTableWidget>(trace, "Table3")->horizontalHeaderItem(6)->text(),
             QStringLiteral("Byte before"));
    QCOMPARE(Text(trace, "LabelVerdict"),
             QStringLiteral("Decoder: Errors in the frame were found and corrected successfully. "
                            "(status 200)\n\nCorrected: 1 errors and 0 erasures. It is the frame "
                            "sent."));
    QCOMPARE(Find<QPushButton>(trace, "ButtonSave0")->text(), QStringLiteral("Save CSV..."));
    km::test::VerifyTextsFit(trace);
  }

  // A range message is translated up to its bound; a whole message ending in "]" is translated
  // whole; a message without a translation stays as the core wrote it.
  void coreMessagesAsTheWindowsShowThem() {
    std::string range;
    km::messages::SetRangeMessage(range, km::messages::kDecodeFrameRange, 255);
    QCOMPARE(km::texts::CoreText(range),
             QStringLiteral("Decoder: The frame size must lie in [1..255]"));
    QCOMPARE(km::texts::CoreText(km::trial_messages::kFrameLenRange),
             QStringLiteral("The frame size must lie in [3,255]"));
    QCOMPARE(km::texts::CoreText(km::messages::kLogOfZero),
             QString::fromUtf8(km::messages::kLogOfZero.data(),
                               static_cast<qsizetype>(km::messages::kLogOfZero.size())));
    QCOMPARE(km::texts::CoreText("[12]"), QStringLiteral("[12]"));
  }

  void curvesWindowLegendAndAxesInEnglish() {
    TForm10* curves = windows_->Form10.get();
    curves->show();
    QVERIFY(QTest::qWaitForWindowExposed(curves));
    QTRY_VERIFY_WITH_TIMEOUT(!curves->IsComputing() && !curves->CurveTable(0).empty(), 20000);
    QVERIFY(Panel(curves, 0).startsWith(QStringLiteral("Curves computed: n = ")));
    QChart* chart = Find<QChartView>(curves, "ChartView1")->chart();
    QStringList titles;
    for (QAbstractAxis* axis : chart->axes())
      titles << axis->titleText();
    QVERIFY2(titles.contains(QStringLiteral("Bit error probability p")),
             qPrintable(titles.join('|')));
    QVERIFY2(titles.contains(QStringLiteral("Probability")), qPrintable(titles.join('|')));
    QCoreApplication::processEvents();
    QStringList legend;
    for (QLegendMarker* marker : chart->legend()->markers())
      if (marker->isVisible()) legend << marker->label();
    QVERIFY2(legend.contains(QStringLiteral("Adjacent correction")), qPrintable(legend.join('|')));
    QCOMPARE(Find<QPushButton>(curves, "Button3")->text(), QStringLiteral("Save table (CSV)"));
  }

  // The numbers a window puts into its fields use the point its English results use, so that a
  // list reads as the numbers it holds; what is typed may use a point or a comma.
  void defaultsUseTheDecimalPoint() {
    TForm9* statistics = windows_->Form9.get();
    QStringList burst;
    for (const char* name : {"BurstBEdit", "BurstGEdit", "BurstEgEdit", "BurstEbEdit"})
      burst << Find<QLineEdit>(statistics, name)->text();
    QCOMPARE(burst, (QStringList{"0.01", "0.1", "0", "0.5"}));
    QCOMPARE(Text(statistics, "BurstStationary"),
             QStringLiteral(
                 "Mean burst length 1/g: 10 bytes; mean probability of a byte error: 0.04545"));
    // The chain typed with a comma or with a point is the same chain.
    QLineEdit* eb = Find<QLineEdit>(statistics, "BurstEbEdit");
    for (const QString& typed : {QStringLiteral("0,25"), QStringLiteral("0.25")}) {
      eb->setText(typed);
      QCOMPARE(Text(statistics, "BurstStationary"),
               QStringLiteral(
                   "Mean burst length 1/g: 10 bytes; mean probability of a byte error: 0.02273"));
    }

    TForm10* curves = windows_->Form10.get();
    QCOMPARE(Find<QLineEdit>(curves, "Edit1")->text(), QStringLiteral("1E-6"));
    QCOMPARE(Find<QLineEdit>(curves, "Edit2")->text(), QStringLiteral("0.5"));
    QCOMPARE(Find<QLineEdit>(curves, "Edit3")->text(), QStringLiteral("0.005; 0.01; 0.02; 0.05"));
  }

  // English texts are longer or shorter than the Russian ones; each must still be drawn whole.
  void everyWindowFitsItsEnglishTexts() {
    QWidget* all[] = {windows_->Form1.get(),  windows_->Form2.get(),   windows_->Form3.get(),
                      windows_->Form4.get(),  windows_->Form5.get(),   windows_->Form6.get(),
                      windows_->Form7.get(),  windows_->Form8.get(),   windows_->Form9.get(),
                      windows_->Form10.get(), windows_->AboutBox.get()};
    for (QWidget* window : all) {
      window->show();
      QVERIFY(QTest::qWaitForWindowExposed(window));
      km::test::VerifyTextsFit(window);
      if (QTest::currentTestFailed()) QFAIL(qPrintable(window->objectName()));
    }
  }

 private:
  std::unique_ptr<km::ui::TProgramWindows> windows_;
};

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  km::ui::SetupApplication(app, km::ui::TLanguage::English);
  TestEnglish test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_English.moc"
