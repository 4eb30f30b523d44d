// The list of a file's frames and the question which code a frame is of: what each row shows,
// the stepping through the frames and the code handed to the main window, over codewords made by
// the textbook encoder.
#include <QPushButton>
#include <QTableWidget>

#include <memory>
#include <random>
#include <vector>

#include "FrameListDialog.h"
#include "IdentifyDialog.h"
#include "TextbookCodes.h"
#include "WindowTestSupport.h"

using km::test::Find;
using Bytes = std::vector<std::uint8_t>;

namespace {

// RS(15,11) over 0x11D with roots alpha^1..alpha^4.
const textbook::Code kSmallCode{0x11D, 1, 1, 4, 15};

// Built from the same kSmallCode that SmallCodeword encodes with, so the dialog's code and the
// frames it decodes cannot drift apart.
km::codes::TCodeParameters SmallCode() {
  return textbook::Description(kSmallCode);
}

// The information bytes are a fixed pattern, 5, 22, 39 up to 17 * 10 + 5 = 175, so each call
// returns the same codeword and a test may compare a shown frame with a fresh copy.
Bytes SmallCodeword() {
  // 15 - 4 = 11 information bytes.
  Bytes info(kSmallCode.N - kSmallCode.CheckLen);
  for (std::size_t i = 0; i < info.size(); ++i)
    info[i] = static_cast<std::uint8_t>(17 * i + 5);
  return textbook::Codeword(kSmallCode, info);
}

// The row's header, then its cells.
QStringList Row(const QTableWidget* table, int row) {
  // The header takes index 0, so table column c is found at index c + 1 of the result.
  QStringList cells{table->model()->headerData(row, Qt::Vertical).toString()};
  for (int col = 0; col < table->columnCount(); ++col)
    cells << table->item(row, col)->text();
  return cells;
}

// A click, then the second click of a double click, as a user's double click arrives.
void DoubleClickRow(QTableWidget* table, int row) {
  // visualRect answers in viewport coordinates, which is why the clicks go to the viewport and not
  // to the table.
  const QPoint at = table->visualRect(table->model()->index(row, 0)).center();
  QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, at);
}

Bytes RandomFrame(unsigned seed, int length) {
  // The standard fixes the output of mt19937 for a given seed, so a test sees the same frame on
  // every run and platform.
  std::mt19937 rng(seed);
  Bytes frame(length);
  for (auto& byte : frame)
    byte = static_cast<std::uint8_t>(rng());
  return frame;
}

}  // namespace

// One object serves all the test slots. Qt Test runs the private slots only, so frameList() and
// picked stay outside them as shared fixture.
class TestDialogs : public QObject {
  Q_OBJECT

 private:
  // Opens the list over three frames, one for each outcome: corrected, error-free and not
  // decodable. Their order fixes the rows and indices the tests expect.
  std::unique_ptr<TFrameListDialog> frameList() {
    Bytes corrupted = SmallCodeword();
    // A non-zero XOR makes exactly one wrong byte, within the two that four check bytes can
    // correct. Byte 6 also lies among the first 12 shown, so the received and the corrected frame
    // read differently in the table.
    corrupted[6] ^= 0x5A;
    std::vector<km::codes::TTextFrame> frames{
        {corrupted, {}},
        {SmallCodeword(), {}},
        {textbook::WithoutALocator(SmallCodeword(), kSmallCode), {}}};
    auto dialog = std::make_unique<TFrameListDialog>(SmallCode(), std::move(frames), nullptr);
    // The index counts from 0, while the row headers count from 1.
    dialog->setPickHandler([this](int index) { picked.push_back(index); });
    dialog->show();
    // QVERIFY returns without a value and so cannot be used in a function that returns the dialog.
    if (!QTest::qWaitForWindowExposed(dialog.get())) qFatal("the frame list is not shown");
    return dialog;
  }

  std::vector<int> picked;

 private slots:
  // Runs before each test, so picks of one test don't leak into the next.
  void init() { picked.clear(); }

  void theFrameListShowsEachFramesDecoding() {
    auto dialog = frameList();
    km::test::VerifyTextsFit(dialog.get());
    auto* table = Find<QTableWidget>(dialog.get(), "Table1");
    QCOMPARE(table->rowCount(), 3);
    const Bytes codeword = SmallCodeword();
    // The cell holds 12 of the 15 bytes, then an ellipsis.
    const QString shown =
        QString::fromStdString(km::codes::FormatFrameLine(std::span(codeword).first(12))) +
        QStringLiteral(" …");
    QCOMPARE(Row(table, 0).mid(0, 4),
             (QStringList{"1", "200: Декодер: В кадре успешно выявлены и исправлены ошибки.", "1",
                          "0"}));
    QCOMPARE(Row(table, 1),
             (QStringList{"2", "203: Декодер: Синдром ошибок равен нулю. Кадр не содержит ошибок.",
                          "0", "0", shown}));
    // A frame that failed to decode leaves both number cells empty, unlike the zeros of an
    // error-free one.
    QCOMPARE(
        Row(table, 2).mid(0, 4),
        (QStringList{"3", "204: Декодер: Не удалось найти полином локаторов ошибок.", "", ""}));
    QVERIFY(Row(table, 0)[4] != shown);  // the frame as received, not corrected
    // The error-free frame counts as recovered along with the corrected one.
    QCOMPARE(km::test::Panel(dialog.get(), 0),
             QStringLiteral("Кадров: 3, восстановлено: 2, не восстановлено: 1"));
    // Showing the list must not report a pick, although frame 0 is already current.
    QVERIFY(picked.empty());
  }

  void steppingPicksEachFrameInTurn() {
    auto dialog = frameList();
    auto* previous = Find<QPushButton>(dialog.get(), "ButtonPrevious");
    auto* next = Find<QPushButton>(dialog.get(), "ButtonNext");
    QCOMPARE(dialog->currentIndex(), 0);
    QVERIFY(!previous->isEnabled());
    QTest::mouseClick(next, Qt::LeftButton);
    QTest::mouseClick(next, Qt::LeftButton);
    QVERIFY(!next->isEnabled());
    QCOMPARE(dialog->currentIndex(), 2);
    QTest::mouseClick(previous, Qt::LeftButton);
    QVERIFY(next->isEnabled());
    // From frame 0 the steps go to 1, 2 and back to 1; the starting frame is not reported.
    QCOMPARE(picked, (std::vector<int>{1, 2, 1}));
  }

  void aFrameIsTakenByItsButtonOrADoubleClick() {
    auto dialog = frameList();
    auto* table = Find<QTableWidget>(dialog.get(), "Table1");
    QTest::mouseClick(Find<QPushButton>(dialog.get(), "ButtonPick"), Qt::LeftButton);
    DoubleClickRow(table, 2);
    QCOMPARE(dialog->currentIndex(), 2);
    // The button hands over the current frame 0. The double click adds a single 2, so its first
    // click only selects.
    QCOMPARE(picked, (std::vector<int>{0, 2}));
  }

  // A CCSDS codeword as sent, in the dual basis: the textbook codeword of 0x187, s = 11,
  // b = 112 converted by the standard's matrix.
  void aCcsdsCodewordIsNamedFirstAndLoads() {
    // 32 check bytes of 255 leave the 223 information bytes encoded below.
    const textbook::Code ccsds{0x187, 11, 112, 32, 255, true};
    const Bytes frame = textbook::Codeword(ccsds, RandomFrame(7, 223));
    TIdentifyDialog dialog({frame}, nullptr);
    std::vector<km::codes::TCodeParameters> loaded;
    dialog.setLoadHandler([&](const km::codes::TCodeParameters& code) { loaded.push_back(code); });
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    km::test::VerifyTextsFit(&dialog);
    auto* table = Find<QTableWidget>(&dialog, "Table1");
    // Stops here on an empty table, where Row would dereference a null item. Further codes may fit
    // too, so only the first row is fixed.
    QVERIFY(table->rowCount() >= 1);
    QCOMPARE(Row(table, 0),
             (QStringList{"1", "0x187", "11", "112", "255", "223", "дуальный", "ccsds-223", "0"}));
    QVERIFY(km::test::Text(&dialog, "Label1")
                .startsWith(QStringLiteral("Кадров: 1, размер кадра: 255. Подходящих кодов: ")));

    // No row has been clicked yet, so the button must load the first one by itself.
    QTest::mouseClick(Find<QPushButton>(&dialog, "ButtonLoad"), Qt::LeftButton);
    DoubleClickRow(table, 0);
    QCOMPARE(loaded.size(), std::size_t{2});
    for (const auto& code : loaded) {
      QCOMPARE(code.Polynomial, 0x187u);
      QCOMPARE(code.RootStep, 11);
      QCOMPARE(code.FirstRoot, 112);
      QCOMPARE(code.N, 255);
      QCOMPARE(code.K, 223);
      QVERIFY(code.DualBasis);
    }
  }

  void framesOfNoCodeSaySo_data() {
    QTest::addColumn<QList<int>>("lengths");
    QTest::addColumn<QString>("message");
    const QString none = QStringLiteral(
        "Ни один код не подходит: кадр не является кодовым словом ни одного кода Рида-Соломона "
        "над GF(2^8)");
    QTest::newRow("random 255") << QList<int>{255} << none;
    QTest::newRow("random 40") << QList<int>{40} << none;
    QTest::newRow("lengths differ")
        << QList<int>{40, 41} << QStringLiteral("Ни один код не подходит: кадры разной длины");
  }
  void framesOfNoCodeSaySo() {
    QFETCH(QList<int>, lengths);
    QFETCH(QString, message);
    // The length doubles as the seed, so each data row always gets the same frames.
    std::vector<Bytes> frames;
    for (const int length : lengths)
      frames.push_back(RandomFrame(static_cast<unsigned>(length), length));
    TIdentifyDialog dialog(frames, nullptr);
    bool loaded = false;
    dialog.setLoadHandler([&](const km::codes::TCodeParameters&) { loaded = true; });
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    km::test::VerifyTextsFit(&dialog);
    QCOMPARE(Find<QTableWidget>(&dialog, "Table1")->rowCount(), 0);
    QCOMPARE(km::test::Text(&dialog, "Label1"), message);
    auto* load = Find<QPushButton>(&dialog, "ButtonLoad");
    QVERIFY(!load->isEnabled());
    // A click on the disabled button must not reach the load handler.
    QTest::mouseClick(load, Qt::LeftButton);
    QVERIFY(!loaded);
  }
};

KM_WINDOW_TEST_MAIN(TestDialogs)
#include "tst_Dialogs.moc"
