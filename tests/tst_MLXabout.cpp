// The About box and the sealed credit text.
#include <QPushButton>
#include <QtTest>

#include "InfoUnit.h"
#include "MLXabout.h"
#include "Program.h"
#include "UiTexts.h"
#include "WindowTestSupport.h"

using namespace km::test;

using namespace km::texts;

// The display tests read the box as a user sees it; the others check the credit's shortening and
// its sealed form directly, without a window.
class TestAboutBox : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    km::ui::SetupApplication(*qApp);
  }

  void showsItsFixedTexts() {
    TAboutBox box;
    QCOMPARE(box.windowTitle(), kAboutCaption);
    QCOMPARE(box.size(), QSize(233, 265));
    // Equal limits keep the user from resizing the box.
    QCOMPARE(box.minimumSize(), box.maximumSize());
    QCOMPARE(Text(&box, "Version"), QStringLiteral("Версия программы: 7.15.0.0"));
    QCOMPARE(Text(&box, "Authority"), QStringLiteral("Разработчик: Kestrum Mirolex"));
    QCOMPARE(Text(&box, "Comments"), QStringLiteral("Создатели теоретических основ:"));
    QCOMPARE(Find<QLabel>(&box, "Version")->width(), 153);
    QCOMPARE(Find<QLabel>(&box, "Authority")->width(), 154);
    QCOMPARE(Find<QLabel>(&box, "Scientists")->size(), QSize(185, 81));
    QCOMPARE(Find<QWidget>(&box, "Panel1")->size(), QSize(217, 217));
    QVERIFY(!Find<QLabel>(&box, "LogoImage")->pixmap().isNull());

    // Six lines of two tab-separated columns; a lost tab or line break would upset the table.
    const QStringList lines = Text(&box, "Scientists").split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 6);
    for (const QString& line : lines)
      QCOMPARE(line.split(QLatin1Char('\t')).size(), 2);
    QVERIFY(lines[0].contains(QStringLiteral("Галуа")));

    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    km::test::VerifyTextsFit(&box);
  }

  void okButtonIsTheDefaultAndAccepts() {
    TAboutBox box;
    auto* ok = Find<QPushButton>(&box, "OKButton");
    QCOMPARE(ok->text(), QStringLiteral("OK"));
    QVERIFY(ok->isDefault());
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    // The key goes to the dialog and not to the button, so it closes the box just because OK is
    // the default button.
    QTest::keyClick(&box, Qt::Key_Return);
    // A dialog's result starts as Rejected, so Accepted proves that the key took the accepting
    // path and did not merely close the box.
    QCOMPARE(box.result(), int(QDialog::Accepted));
    QVERIFY(!box.isVisible());
  }

  // The rows lie below, at and above the limit, plus the empty text. The long credit is cut after
  // its fifteenth character, with no ellipsis added.
  void authorityShowsAtMostFifteenCharacters_data() {
    QTest::addColumn<QString>("credit");
    QTest::addColumn<QString>("shown");
    QTest::newRow("short") << "KM Lab"
                           << "KM Lab";
    QTest::newRow("fifteen") << "Kestrum Mirolex"
                             << "Kestrum Mirolex";
    QTest::newRow("long") << "Kestrum Mirolex Lab"
                          << "Kestrum Mirolex";
    QTest::newRow("empty") << ""
                           << "";
  }

  void authorityShowsAtMostFifteenCharacters() {
    QFETCH(QString, credit);
    QFETCH(QString, shown);
    // The limit applies to the credit alone; the label before it is not counted.
    QCOMPARE(TAboutBox::AuthorityText(credit), kAboutAuthority + shown);
  }

  void creditTextIsSealedAndChecked() {
    const km::ui::TSealedText sealed = km::ui::SealedCredit();
    const QString credit = CreditText();
    QVERIFY(credit.startsWith(QStringLiteral("Kestrum Mirolex Lab")));
    const QByteArray plain = credit.toUtf8();
    // Sealing keeps the length, counted in UTF-8 bytes and not in characters.
    QCOMPARE(qsizetype(sealed.bytes.size()), plain.size());
    QVERIFY(QByteArray(reinterpret_cast<const char*>(sealed.bytes.data()),
                       qsizetype(sealed.bytes.size())) != plain);
    // A copy is needed because the sealed data is const. Unsealing it unchanged first shows that
    // the copy is good, so the failure below can come from the altered byte alone.
    std::vector<std::uint8_t> altered(sealed.bytes.begin(), sealed.bytes.end());
    QCOMPARE(km::ui::Unseal(altered, sealed.check), credit);
    // Flips a single bit. Index 3 exists because the credit is longer than three bytes. Unseal
    // must then return no value at all, not a slightly wrong text.
    altered[3] ^= 0x01;
    QVERIFY(!km::ui::Unseal(altered, sealed.check).has_value());
  }
};

QTEST_MAIN(TestAboutBox)
#include "tst_MLXabout.moc"
