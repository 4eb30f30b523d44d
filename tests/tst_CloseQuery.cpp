// The main window's close query: refused with a warning per running worker, the probability
// calculator's first, each tool window brought up; allowed once the workers have ended.
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

#include <chrono>
#include <memory>
#include <thread>

#include "CloseQuery.h"
#include "GFPmain.h"
#include "GFstats.h"
#include "WindowTestSupport.h"

using km::test::Find;

namespace {

const QString kProbability = QStringLiteral("Работает поток расчета вероятностей искажений!");
const QString kGenerator = QStringLiteral("Работает генератор статистических испытаний!");

}  // namespace

class TestCloseQuery : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TForm8> probability;
  std::unique_ptr<TForm9> statistics;

  // The heaviest code, each progress step slowed to a millisecond: some eight seconds.
  void startProbability() {
    probability->setWorkerStepHook(
        [] { std::this_thread::sleep_for(std::chrono::milliseconds(1)); });
    Find<QLineEdit>(probability.get(), "Edit0")->setText(QStringLiteral("0,5"));
    Find<QSlider>(probability.get(), "TrackBar1")->setValue(255);
    Find<QSlider>(probability.get(), "TrackBar2")->setValue(73);
    Find<QPushButton>(probability.get(), "Button1")->click();
  }
  // A billion frames.
  void startGenerator() {
    Find<QSlider>(statistics.get(), "TrackBar4")->setValue(0);
    Find<QPushButton>(statistics.get(), "Button1")->click();
  }
  void stopBoth() {
    for (QWidget* window :
         {static_cast<QWidget*>(probability.get()), static_cast<QWidget*>(statistics.get())}) {
      auto* stop = Find<QPushButton>(window, "Button2");
      if (stop->isEnabled()) stop->click();
      QTRY_VERIFY_WITH_TIMEOUT(Find<QPushButton>(window, "Button1")->isEnabled(), 30000);
    }
  }

 private slots:
  void init() {
    probability = std::make_unique<TForm8>();
    statistics = std::make_unique<TForm9>();
  }
  void cleanup() {
    statistics.reset();
    probability.reset();
  }

  void theCloseIsRefusedWhileAWorkerRuns_data() {
    QTest::addColumn<bool>("probabilityRuns");
    QTest::addColumn<bool>("generatorRuns");
    QTest::addColumn<QStringList>("warnings");
    QTest::newRow("none") << false << false << QStringList{};
    QTest::newRow("probability") << true << false << QStringList{kProbability};
    QTest::newRow("generator") << false << true << QStringList{kGenerator};
    QTest::newRow("both") << true << true << QStringList{kProbability, kGenerator};
  }
  void theCloseIsRefusedWhileAWorkerRuns() {
    QFETCH(bool, probabilityRuns);
    QFETCH(bool, generatorRuns);
    QFETCH(QStringList, warnings);
    if (probabilityRuns) startProbability();
    if (generatorRuns) startGenerator();

    km::test::TBoxRecorder boxes;
    QCOMPARE(km::ui::CloseQuery(*probability, *statistics), warnings.isEmpty());
    QCOMPARE(int(boxes.boxes.size()), warnings.size());
    for (int k = 0; k < warnings.size(); ++k) {
      QCOMPARE(boxes.boxes[k].text, warnings[k]);
      QVERIFY(boxes.boxes[k].icon == km::ui::TBoxIcon::Warning);
      QWidget* tool = warnings[k] == kProbability ? static_cast<QWidget*>(probability.get())
                                                  : static_cast<QWidget*>(statistics.get());
      QCOMPARE(boxes.boxes[k].owner, tool);
    }
    // The windows of the running tools are brought up; the workers go on.
    QCOMPARE(probability->isVisible(), probabilityRuns);
    QCOMPARE(statistics->isVisible(), generatorRuns);
    QCOMPARE(probability->IsRunning(), probabilityRuns);
    QCOMPARE(statistics->IsGeneratorRunning(), generatorRuns);

    stopBoth();
    boxes.boxes.clear();
    QVERIFY(km::ui::CloseQuery(*probability, *statistics));
    QVERIFY(boxes.boxes.empty());
  }

  // The main window is the active one when its close is asked for; the box must stand over the
  // tool, so that closing it leaves the tool in front rather than the main window.
  void aHiddenToolIsBroughtUpAndKeepsTheFront() {
    QWidget mainWindow;
    mainWindow.show();
    mainWindow.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&mainWindow));
    startGenerator();
    QVERIFY(!statistics->isVisible());

    km::test::TBoxRecorder boxes;
    QVERIFY(!km::ui::CloseQuery(*probability, *statistics));
    QCOMPARE(int(boxes.boxes.size()), 1);
    QCOMPARE(boxes.boxes[0].owner, static_cast<QWidget*>(statistics.get()));
    QVERIFY(statistics->isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(statistics.get()));
    stopBoth();
  }

  void aWorkerThatHasEndedByItselfDoesNotHoldTheClose() {
    Find<QSlider>(statistics.get(), "TrackBar4")->setValue(6);  // a thousand frames
    Find<QPushButton>(statistics.get(), "Button1")->click();
    Find<QPushButton>(probability.get(), "Button1")->click();  // n = 3, t = 1, p = 0
    QTRY_VERIFY(!statistics->IsGeneratorRunning() && !probability->IsRunning());
    km::test::TBoxRecorder boxes;
    QVERIFY(km::ui::CloseQuery(*probability, *statistics));
    QVERIFY(boxes.boxes.empty());
  }
};

KM_WINDOW_TEST_MAIN(TestCloseQuery)
#include "tst_CloseQuery.moc"
