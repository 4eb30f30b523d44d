// The probability calculator window: its opening state, the nine values of a worked case, the
// refusals of Start, and Stop and destruction during the heaviest run, slowed down by a step hook.
#include <QAbstractSpinBox>
#include <QAction>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "GFPmain.h"
#include "StatusBar.h"
#include "WindowTestSupport.h"

using km::test::Find;

namespace {

const char* const kResultFields[] = {"LabeledEdit1", "LabeledEdit2", "LabeledEdit3",
                                     "LabeledEdit4", "LabeledEdit5", "LabeledEdit6",
                                     "Edit1",        "Edit2",        "Edit3"};

long double ShownValue(const QString& text) {
  bool ok = false;
  const long double v = QString(text).replace(u',', u'.').toDouble(&ok);
  return ok ? v : -2;
}

}  // namespace

class TestGFPmain : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TForm8> form;
  std::atomic<int> steps{0};

  template <class T>
  T* control(const char* name) const {
    return Find<T>(form.get(), name);
  }
  QString status() const { return control<TStatusBar>("StatusBar1")->panelText(0); }
  QString field(const char* name) const { return control<QLineEdit>(name)->text(); }
  void setInputs(const QString& p, int n, int t) {
    control<QLineEdit>("Edit0")->setText(p);
    control<QSlider>("TrackBar1")->setValue(n);
    control<QSlider>("TrackBar2")->setValue(t);
  }
  void start() { control<QPushButton>("Button1")->click(); }
  void waitForTheEnd() {
    QTRY_VERIFY_WITH_TIMEOUT(control<QPushButton>("Button1")->isEnabled(), 60000);
  }
  void verifyUnlocked(bool unlocked) {
    for (const char* name : {"Edit0", "TrackBar1", "TrackBar2", "Button1"})
      QCOMPARE(control<QWidget>(name)->isEnabled(), unlocked);
    QCOMPARE(control<QPushButton>("Button2")->isEnabled(), !unlocked);
  }
  // Each progress step takes a millisecond: the run n = 255, t = 73 then lasts some eight seconds.
  void slowTheWorkerDown() {
    form->setWorkerStepHook([this] {
      ++steps;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
  }

 private slots:
  void init() {
    steps = 0;
    form = std::make_unique<TForm8>();
    form->show();
  }
  void cleanup() { form.reset(); }

  void opensIdleWithTheFirstCode() {
    QCOMPARE(form->size(), QSize(505, 542));
    km::test::VerifyTextsFit(form.get());
    QCOMPARE(field("Edit0"), QStringLiteral("0"));
    QCOMPARE(control<QLabel>("Label1")->text(), QStringLiteral("Размер кадра в байтах (n): 3"));
    QCOMPARE(control<QLabel>("Label2")->text(),
             QStringLiteral("Кратность исправляемых ошибок (t): 1"));
    QCOMPARE(control<QSlider>("TrackBar1")->minimum(), 3);
    QCOMPARE(control<QSlider>("TrackBar1")->maximum(), 255);
    QCOMPARE(control<QSlider>("TrackBar2")->maximum(), 127);
    verifyUnlocked(true);
    for (const char* name : kResultFields)
      QCOMPARE(field(name), QString());
    QCOMPARE(control<QProgressBar>("ProgressBar1")->value(), 0);
    QCOMPARE(status(), QString());
    QVERIFY(!form->IsRunning());
    control<QSlider>("TrackBar1")->setValue(200);
    QCOMPARE(control<QLabel>("Label1")->text(), QStringLiteral("Размер кадра в байтах (n): 200"));
  }

  // The binomial model sees a code only through n and t: the window says so, since the main
  // window's code may be over another field, with another root step or in the dual basis.
  void saysTheModelIgnoresTheCodesField() {
    auto* note = control<QLabel>("Label3");
    QVERIFY(note->isVisible());
    QCOMPARE(note->text(), QStringLiteral("Модель зависит только от n, t и канала, но не от "
                                          "полинома поля, шага корней и базиса кода."));
  }

  void resultFieldsHaveTheirColours_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QColor>("color");
    const QColor colors[] = {{255, 239, 255}, {223, 255, 255}, {223, 255, 223},
                             {239, 255, 239}, {255, 255, 239}, {255, 239, 239},
                             {255, 223, 223}, {255, 239, 223}, {255, 255, 223}};
    for (int k = 0; k < 9; ++k)
      QTest::newRow(kResultFields[k]) << QString::fromLatin1(kResultFields[k]) << colors[k];
  }
  void resultFieldsHaveTheirColours() {
    QFETCH(QString, name);
    QFETCH(QColor, color);
    auto* edit = control<QLineEdit>(name.toLatin1().constData());
    QCOMPARE(edit->palette().color(QPalette::Base), color);
    QVERIFY(edit->isReadOnly());
  }

  // n = 7, t = 1, p = 0,1: the six values at once, the three special cases when the worker ends.
  void theWorkedCaseShowsTheNineValues() {
    setInputs(QStringLiteral("0,1"), 7, 1);
    start();
    const long double expected[] = {0.99726107255L,    0.00273892744995L, 0.0253663059383L,
                                    0.0281052333882L,  0.971894766612L,   0.87121153692L,
                                    1.33200488759E-5L, 0.0257132105915L,  0.946168235971L};
    for (int k = 0; k < 6; ++k)
      QVERIFY2(qAbs(ShownValue(field(kResultFields[k])) / expected[k] - 1) < 1e-11,
               kResultFields[k]);
    waitForTheEnd();
    for (int k = 0; k < 9; ++k)
      QVERIFY2(qAbs(ShownValue(field(kResultFields[k])) / expected[k] - 1) < 1e-11,
               qPrintable(field(kResultFields[k])));
    QVERIFY(field("Edit1").startsWith(QStringLiteral("1,33200488759")));
    QVERIFY(field("Edit1").endsWith(QStringLiteral("E-5")));
    QCOMPARE(status(), QStringLiteral("Готово"));
    km::test::VerifyTextsFit(form.get());
    QCOMPARE(control<QProgressBar>("ProgressBar1")->value(), 0);
    QCOMPARE(control<QProgressBar>("ProgressBar2")->value(), 0);
    verifyUnlocked(true);
    QVERIFY(!form->IsRunning());
  }

  // Ctrl+C, or the window's context menu (a right click on a result opens it too), copies the
  // nine results from the top down, each with its caption, as shown.
  void theResultsAreCopiedWithTheirCaptions() {
    setInputs(QStringLiteral("0,1"), 7, 1);
    start();
    waitForTheEnd();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    control<QPushButton>("Button1")->setFocus();
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(control<QPushButton>("Button1"), Qt::Key_C, Qt::ControlModifier);
    const QStringList lines = QGuiApplication::clipboard()->text().split(u'\n');
    QCOMPARE(lines.size(), 9);
    const char* const shownOrder[] = {"LabeledEdit1", "LabeledEdit2", "LabeledEdit3",
                                      "LabeledEdit4", "LabeledEdit5", "LabeledEdit6",
                                      "Edit3",        "Edit2",        "Edit1"};
    for (int k = 0; k < 9; ++k) {
      const QString caption =
          control<QLabel>(qPrintable(QLatin1String(shownOrder[k]) + QStringLiteral("Label")))
              ->text();
      QCOMPARE(lines[k], caption + u'\t' + field(shownOrder[k]));
    }
    QVERIFY(lines[0].startsWith(
        QStringLiteral("Вероятность искажения хотя бы 1 байта: P (T > 0)\t0,99726107255")));
    QVERIFY(lines[8].endsWith(u'\t' + field("Edit1")));
    QVERIFY(field("Edit1").startsWith(QStringLiteral("1,33200488759")));

    auto* copy = control<QAction>("CopyResults");
    QCOMPARE(copy->text(), QStringLiteral("Копировать результаты"));
    QCOMPARE(form->contextMenuPolicy(), Qt::ActionsContextMenu);
    QVERIFY(form->actions().contains(copy));
    QCOMPARE(control<QLineEdit>("Edit1")->contextMenuPolicy(), Qt::NoContextMenu);
    QGuiApplication::clipboard()->clear();
    copy->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), lines.join(u'\n'));
  }

  // n = 50, t = 24 at p = 0,9: P(T = 0) is (1 - p)^400, 1.0E-400, and P(1 <= T <= t) and
  // P(T <= t) are 1.21548631945057E-194 (Python's fractions at the extended 0.9); from the
  // complement 1 - x of a rounded x they were off in the 11th digit (9.9999999997411E-401).
  void aLargeBitErrorProbabilityKeepsItsDigits() {
    setInputs(QStringLiteral("0,9"), 50, 24);
    start();
    waitForTheEnd();
    const struct {
      const char* field;
      double mantissa;
      int exponent;
    } expected[] = {{"LabeledEdit2", 1.000000000000000087, -400},
                    {"LabeledEdit3", 1.215486319450572455, -194},
                    {"LabeledEdit4", 1.215486319450572455, -194}};
    for (const auto& e : expected) {
      const QStringList parts = field(e.field).replace(u',', u'.').split(u'E');
      QVERIFY2(parts.size() == 2, qPrintable(field(e.field)));
      QVERIFY2(qAbs(parts[0].toDouble() / e.mantissa - 1) < 1e-13, qPrintable(field(e.field)));
      QCOMPARE(parts[1].toInt(), e.exponent);
    }
  }

  // Ctrl+C copies the results wherever the focus is, a typed field included, unless text is
  // selected in a field: then that selection, as anywhere else.
  void ctrlCCopiesTheResultsWhereverTheFocusIs_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<QString>("copied");  // empty: the results
    QTest::newRow("Start") << "Button1" << false << QString();
    QTest::newRow("a result") << "LabeledEdit3" << false << QString();
    QTest::newRow("p, as the run left it") << "Edit0" << false << QString();
    QTest::newRow("the n slider") << "TrackBar1" << false << QString();
    QTest::newRow("p selected") << "Edit0" << true << "0,1";
    QTest::newRow("a result selected") << "Edit1" << true << "copied result";
  }
  void ctrlCCopiesTheResultsWhereverTheFocusIs() {
    QFETCH(QString, focus);
    QFETCH(bool, selected);
    QFETCH(QString, copied);
    setInputs(QStringLiteral("0,1"), 7, 1);
    start();
    waitForTheEnd();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    auto* target = control<QWidget>(qPrintable(focus));
    // Fields get the focus by a click, as a user gives it; buttons and sliders directly, as a
    // click would act on them.
    auto* edit = qobject_cast<QLineEdit*>(target);
    if (edit == nullptr && qobject_cast<QAbstractSpinBox*>(target) != nullptr)
      edit = target->findChild<QLineEdit*>();
    if (edit != nullptr)
      QTest::mouseClick(edit, Qt::LeftButton);
    else
      target->setFocus();
    QVERIFY(target->hasFocus());
    if (selected) {
      edit->selectAll();
      if (copied == QLatin1String("copied result")) copied = edit->text();
    }
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(target, Qt::Key_C, Qt::ControlModifier);
    const QString text = QGuiApplication::clipboard()->text();
    control<QAction>("CopyResults")->trigger();
    const QString results = QGuiApplication::clipboard()->text();
    QVERIFY(results.startsWith(QStringLiteral("Вероятность искажения хотя бы 1 байта")));
    QCOMPARE(text, copied.isEmpty() ? results : copied);
  }

  void aNoiselessChannelGivesOnesAndZeros() {
    setInputs(QStringLiteral("0"), 3, 1);
    start();
    waitForTheEnd();
    for (const char* name : kResultFields) {
      const bool one = qstrcmp(name, "LabeledEdit2") == 0 || qstrcmp(name, "LabeledEdit4") == 0;
      QCOMPARE(field(name), one ? QStringLiteral("1") : QStringLiteral("0"));
    }
  }

  void startRefusesBadInputs_data() {
    QTest::addColumn<QString>("p");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("t");
    QTest::addColumn<QString>("message");
    const QString range =
        QStringLiteral("Вероятность искажения одного бита должна быть в диапазоне [0,1]");
    const QString capacity =
        QStringLiteral("Кратность исправляемых ошибок должна быть меньше половины размера кадра");
    QTest::newRow("letters") << "abc" << 7 << 1 << range;
    QTest::newRow("two commas") << "0,1,2" << 7 << 1 << range;
    QTest::newRow("trailing text") << "0.1x" << 7 << 1 << range;
    QTest::newRow("empty") << "" << 7 << 1 << range;
    QTest::newRow("above one") << "1,5" << 7 << 1 << range;
    QTest::newRow("negative") << "-1e-3" << 7 << 1 << range;
    QTest::newRow("t too large") << "0,001" << 4 << 2 << capacity;
    QTest::newRow("p checked first") << "2" << 4 << 2 << range;
  }
  void startRefusesBadInputs() {
    QFETCH(QString, p);
    QFETCH(int, n);
    QFETCH(int, t);
    QFETCH(QString, message);
    setInputs(p, n, t);
    start();
    QCOMPARE(status(), message);
    QVERIFY(!form->IsRunning());
    verifyUnlocked(true);
    for (const char* name : kResultFields)
      QCOMPARE(field(name), QString());
  }

  void theWidestCodesStart_data() {
    QTest::addColumn<QString>("p");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("t");
    QTest::newRow("smallest") << "1e-3" << 3 << 1;
    QTest::newRow("largest t") << " 0,001" << 255 << 127;
    QTest::newRow("certain distortion") << "1" << 255 << 1;
  }
  void theWidestCodesStart() {
    QFETCH(QString, p);
    QFETCH(int, n);
    QFETCH(int, t);
    setInputs(p, n, t);
    start();
    waitForTheEnd();
    QCOMPARE(status(), QStringLiteral("Готово"));
    // Some of these fall far below the range of a double: 0,00799...^255 for P(T > 2t).
    static const QRegularExpression number(
        QStringLiteral("^[0-9](,[0-9]+)?(E-?[1-9][0-9]*)?$|^0,[0-9]+$"));
    for (const char* name : kResultFields)
      QVERIFY2(number.match(field(name)).hasMatch(), qPrintable(field(name)));
  }

  void stopEndsTheHeaviestRunPromptly() {
    slowTheWorkerDown();
    setInputs(QStringLiteral("0,5"), 255, 73);
    start();
    QVERIFY(form->IsRunning());
    verifyUnlocked(false);
    const QString beyond = field("LabeledEdit5");
    QVERIFY(!beyond.isEmpty());
    QTRY_VERIFY(control<QProgressBar>("ProgressBar1")->value() > 0);  // the timer follows
    control<QPushButton>("Button2")->click();
    const int stepsAtStop = steps;
    QTRY_VERIFY_WITH_TIMEOUT(!form->IsRunning(), 60000);
    waitForTheEnd();
    // The worker sees the stop at its next steps, however busy the machine: thousands are left.
    QVERIFY2(steps - stepsAtStop < 100, qPrintable(QString::number(steps - stepsAtStop)));
    for (const char* name : {"Edit1", "Edit2", "Edit3"})
      QCOMPARE(field(name), QString());
    QCOMPARE(field("LabeledEdit5"), beyond);
    QCOMPARE(status(), QString());
    QCOMPARE(control<QProgressBar>("ProgressBar1")->value(), 0);
    QCOMPARE(control<QProgressBar>("ProgressBar2")->value(), 0);
    verifyUnlocked(true);
  }

  void closingTheWindowDuringARunStopsTheWorker() {
    slowTheWorkerDown();
    setInputs(QStringLiteral("0,5"), 255, 73);
    start();
    QTRY_VERIFY(steps > 0);
    form->close();  // hiding leaves the run going
    QVERIFY(form->IsRunning());
    const int stepsAtClose = steps;
    form.reset();
    QVERIFY2(steps - stepsAtClose < 100, qPrintable(QString::number(steps - stepsAtClose)));
  }
};

KM_WINDOW_TEST_MAIN(TestGFPmain)
#include "tst_GFPmain.moc"
