// The calculator window: its tables and status panels on opening, the selection texts, and the
// evaluator's result and message at every keystroke of the hint's example.
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>

#include <memory>

#include "GFCmain.h"
#include "StatusBar.h"
#include "StringGrid.h"
#include "WindowTestSupport.h"

using km::test::Find;

namespace {

const QString kDone = QStringLiteral("Готово");
const QString kSyntax = QStringLiteral("Синтаксическая ошибка");
const QString kBrackets = QStringLiteral("Нарушение баланса скобок");

// The field's product written out as a textbook does it, independent of the window's tables.
int FieldMul(int a, int b, unsigned polynomial) {
  int product = 0;
  for (; b != 0; b >>= 1) {
    if (b & 1) product ^= a;
    a <<= 1;
    if (a & 0x100) a ^= static_cast<int>(polynomial);
  }
  return product;
}

int FieldPow(int a, int e, unsigned polynomial) {
  int r = 1;
  for (int i = 0; i < e; ++i)
    r = FieldMul(r, a, polynomial);
  return r;
}

int FieldDiv(int a, int b, unsigned polynomial) {
  for (int q = 0; q < 256; ++q)
    if (FieldMul(q, b, polynomial) == a) return q;
  return -1;
}

void ClickCell(TStringGrid* grid, int col, int row) {
  const QRect cell = grid->visualRect(grid->model()->index(row, col));
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

}  // namespace

class TestGFCmain : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TForm2> form;
  QLineEdit* edit1() const { return Find<QLineEdit>(form.get(), "Edit1"); }
  QLineEdit* edit2() const { return Find<QLineEdit>(form.get(), "Edit2"); }
  TStatusBar* status() const { return Find<TStatusBar>(form.get(), "StatusBar1"); }

 private slots:
  void init() {
    form = std::make_unique<TForm2>();
    form->show();
  }
  void cleanup() { form.reset(); }

  void opensWithBothTablesAndNothingElse() {
    QCOMPARE(form->size(), QSize(563, 693));
    km::test::VerifyTextsFit(form.get());
    auto* powers = Find<TStringGrid>(form.get(), "StringGrid1");
    auto* logs = Find<TStringGrid>(form.get(), "StringGrid2");
    for (TStringGrid* grid : {powers, logs}) {
      QCOMPARE(grid->cellText(0, 0), QString());
      QCOMPARE(grid->cellText(1, 0), QStringLiteral("0"));
      QCOMPARE(grid->cellText(16, 0), QStringLiteral("15"));
      QCOMPARE(grid->cellText(0, 1), QStringLiteral("0"));
      QCOMPARE(grid->cellText(0, 16), QStringLiteral("240"));
    }
    // alpha^i for every i, as the field's generator x^8 + x^4 + x^3 + x^2 + 1 makes it.
    int power = 1;
    for (int i = 0; i < 256; ++i) {
      QCOMPARE(powers->cellText(i % 16 + 1, i / 16 + 1), QString::number(i == 255 ? 1 : power));
      if (i > 0 && i < 255)
        QCOMPARE(logs->cellText(power % 16 + 1, power / 16 + 1), QString::number(i));
      power = (power << 1) ^ (power & 0x80 ? 0x11d : 0);
    }
    QCOMPARE(logs->cellText(1, 1), QStringLiteral("N/A"));
    QCOMPARE(edit1()->text(), QString());
    QCOMPARE(edit2()->text(), QString());
    QVERIFY(edit2()->isReadOnly());
    QCOMPARE(status()->panelCount(), 3);
    for (int k = 0; k < 3; ++k)
      QCOMPARE(status()->panelText(k), QString());
  }

  // The 16 primitive polynomials of degree 8 in ascending order, found by brute force: x has
  // order 255 modulo each.
  void theFieldComboOffersEveryPrimitivePolynomial() {
    auto* combo = Find<QComboBox>(form.get(), "ComboBox1");
    QStringList primitive;
    for (unsigned p = 0x101; p < 0x200; p += 2) {
      int order = 1;
      for (int x = 2; x != 1; x = FieldMul(x, 2, p))
        if (++order > 255) break;
      if (order == 255)
        primitive << QStringLiteral("0x%1").arg(p, 0, 16).toUpper().replace(u'X', u'x');
    }
    QCOMPARE(primitive.size(), 16);
    QStringList offered;
    for (int i = 0; i < combo->count(); ++i)
      offered << combo->itemText(i);
    QCOMPARE(offered, primitive);
    QCOMPARE(combo->currentText(), QStringLiteral("0x11D"));
  }

  // Each field's tables and values, against the shift-and-xor product: 2 * 128 is x^8 reduced
  // by the polynomial, so 29 over 0x11D but 135 over 0x187.
  void theTablesAndValuesFollowTheChosenField_data() {
    QTest::addColumn<unsigned>("polynomial");
    for (const unsigned p : {0x11Du, 0x187u, 0x12Bu, 0x1F5u, 0x1E7u})
      QTest::newRow(qPrintable(QString::number(p, 16))) << p;
  }
  void theTablesAndValuesFollowTheChosenField() {
    QFETCH(unsigned, polynomial);
    auto* combo = Find<QComboBox>(form.get(), "ComboBox1");
    auto* powers = Find<TStringGrid>(form.get(), "StringGrid1");
    auto* logs = Find<TStringGrid>(form.get(), "StringGrid2");
    edit1()->setText(QStringLiteral("2*128"));
    combo->setCurrentIndex(
        combo->findText(QStringLiteral("0x") + QString::number(polynomial, 16).toUpper()));
    QCOMPARE(combo->currentData().toUInt(), polynomial);
    QCOMPARE(edit2()->text(), QString::number(static_cast<int>(polynomial ^ 0x100)));
    QCOMPARE(status()->panelText(2), kDone);

    int power = 1;
    for (int i = 0; i < 255; ++i) {
      QCOMPARE(powers->cellText(i % 16 + 1, i / 16 + 1), QString::number(power));
      QCOMPARE(logs->cellText(power % 16 + 1, power / 16 + 1), QString::number(i));
      power = FieldMul(power, 2, polynomial);
    }
    QCOMPARE(logs->cellText(1, 1), QStringLiteral("N/A"));

    const struct {
      const char* expression;
      int value;
    } cases[] = {
        {"2*128", FieldMul(2, 128, polynomial)},
        {"87*200+3", FieldMul(87, 200, polynomial) ^ 3},
        {"3^7", FieldPow(3, 7, polynomial)},
        {"100/7", FieldDiv(100, 7, polynomial)},
        {"(3*12+33^13)/56",
         FieldDiv(FieldMul(3, 12, polynomial) ^ FieldPow(33, 13, polynomial), 56, polynomial)},
    };
    for (const auto& c : cases) {
      edit1()->setText(QLatin1String(c.expression));
      QCOMPARE(edit2()->text(), QString::number(c.value));
    }
  }

  // A named entry is named again with the new field's value; so is the result.
  void changingTheFieldRenamesTheSelectedEntries() {
    auto* combo = Find<QComboBox>(form.get(), "ComboBox1");
    ClickCell(Find<TStringGrid>(form.get(), "StringGrid1"), 9, 1);
    ClickCell(Find<TStringGrid>(form.get(), "StringGrid2"), 4, 1);
    QCOMPARE(status()->panelText(0), QStringLiteral("GT[8] = 29"));
    combo->setCurrentIndex(combo->findText(QStringLiteral("0x187")));
    QCOMPARE(status()->panelText(0), QStringLiteral("GT[8] = 135"));
    // log 3 over 0x187: 3 = alpha^k where the textbook powers reach it
    int k = 0;
    for (int x = 1; x != 3; x = FieldMul(x, 2, 0x187))
      ++k;
    QCOMPARE(status()->panelText(1), QStringLiteral("LT[3] = %1").arg(k));
    combo->setCurrentIndex(combo->findText(QStringLiteral("0x11D")));
    QCOMPARE(status()->panelText(0), QStringLiteral("GT[8] = 29"));
    QCOMPARE(status()->panelText(1), QStringLiteral("LT[3] = 25"));
  }

  void selectingACellNamesItsEntry_data() {
    QTest::addColumn<QString>("grid");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("panel");
    QTest::addColumn<QString>("text");
    QTest::newRow("log of 0") << "StringGrid2" << 1 << 1 << 1 << "LT[0] = N/A";
    QTest::newRow("last power") << "StringGrid1" << 16 << 16 << 0 << "GT[255] = 1";
    QTest::newRow("alpha") << "StringGrid1" << 2 << 1 << 0 << "GT[1] = 2";
    QTest::newRow("first reduced power") << "StringGrid1" << 9 << 1 << 0 << "GT[8] = 29";
    QTest::newRow("log of 3") << "StringGrid2" << 4 << 1 << 1 << "LT[3] = 25";
  }
  void selectingACellNamesItsEntry() {
    QFETCH(QString, grid);
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(int, panel);
    QFETCH(QString, text);
    ClickCell(Find<TStringGrid>(form.get(), grid.toLatin1().constData()), col, row);
    QCOMPARE(status()->panelText(panel), text);
    QCOMPARE(status()->panelText(1 - panel), QString());
  }

  void headersCannotBeSelected() {
    auto* powers = Find<TStringGrid>(form.get(), "StringGrid1");
    ClickCell(powers, 3, 3);
    ClickCell(powers, 0, 5);
    ClickCell(powers, 7, 0);
    QCOMPARE(status()->panelText(0), QStringLiteral("GT[34] = ") + powers->cellText(3, 3));
    QCOMPARE(powers->currentColumn(), 3);
    QCOMPARE(powers->currentRow(), 3);
  }

  // Typing in a table searches nothing: neither another entry nor a header becomes current.
  void typingInATableLeavesTheSelectionAlone() {
    auto* powers = Find<TStringGrid>(form.get(), "StringGrid1");
    ClickCell(powers, 2, 1);
    QCOMPARE(status()->panelText(0), QStringLiteral("GT[1] = 2"));
    for (const char key : {'2', '1', '4'}) {
      QTest::keyClick(powers, key);
      QCOMPARE(powers->currentColumn(), 2);
      QCOMPARE(powers->currentRow(), 1);
    }
    QCOMPARE(status()->panelText(0), QStringLiteral("GT[1] = 2"));
  }

  // Every prefix that ends in an operator or an open bracket is a syntax error, every other one
  // with an unclosed bracket is unbalanced; the complete subexpressions have their values.
  // The tables copy their cells as shown: a range selected by dragging, and with nothing
  // selected the whole table with its header row and column; the logarithm of 0 as N/A.
  void theTablesCopyTheirCells() {
    auto* powers = Find<TStringGrid>(form.get(), "StringGrid1");
    auto* logs = Find<TStringGrid>(form.get(), "StringGrid2");
    QClipboard* clipboard = QGuiApplication::clipboard();
    powers->clearSelection();
    powers->setFocus();
    QTest::keyClick(powers, Qt::Key_C, Qt::ControlModifier);
    const QStringList lines = clipboard->text().split(u'\n');
    QCOMPARE(lines.size(), 17);
    QCOMPARE(lines[0], QStringLiteral("\t0\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12\t13\t14\t15"));
    // alpha^0..15 under x^8 + x^4 + x^3 + x^2 + 1
    QCOMPARE(lines[1],
             QStringLiteral("0\t1\t2\t4\t8\t16\t32\t64\t128\t29\t58\t116\t232\t205\t135\t19\t38"));
    QVERIFY(lines[16].startsWith(QStringLiteral("240\t")));

    // log(0) .. log(2) in the first row of entries, then down to log(18): a drag over a block of
    // three columns and two rows (the logarithms checked with Python over x^8 + x^4 + x^3 + x^2 +
    // 1: log 16 = 4, log 17 = 100, log 18 = 224).
    const auto center = [logs](int col, int row) {
      return logs->visualRect(logs->model()->index(row, col)).center();
    };
    QTest::mousePress(logs->viewport(), Qt::LeftButton, {}, center(1, 1));
    QMouseEvent move(QEvent::MouseMove, center(3, 2), logs->viewport()->mapToGlobal(center(3, 2)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(logs->viewport(), &move);
    QTest::mouseRelease(logs->viewport(), Qt::LeftButton, {}, center(3, 2));
    QCOMPARE(logs->selectedItems().size(), 6);
    logs->copyAction()->trigger();
    QCOMPARE(clipboard->text(), QStringLiteral("N/A\t0\t1\n4\t100\t224"));
    QCOMPARE(logs->contextMenuPolicy(), Qt::ActionsContextMenu);
  }

  // The expression with its value, or with the evaluator's message where it has none.
  void theResultIsCopiedWithItsExpression() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    auto* copy = Find<QAction>(form.get(), "CopyResults");
    QCOMPARE(copy->text(), QStringLiteral("Копировать результаты"));
    QCOMPARE(edit2()->contextMenuPolicy(), Qt::NoContextMenu);
    clipboard->setText(QStringLiteral("old"));
    copy->trigger();
    QCOMPARE(clipboard->text(), QString());
    edit1()->setText(QStringLiteral("(3*12+33^13)/56"));
    copy->trigger();
    QCOMPARE(clipboard->text(), QStringLiteral("(3*12+33^13)/56\t=\t") + edit2()->text());
    QVERIFY(!edit2()->text().isEmpty());
    edit1()->setText(QStringLiteral("(3*12"));
    copy->trigger();
    QCOMPARE(clipboard->text(), QStringLiteral("(3*12\t") + kBrackets);
  }

  void typingTheHintsExampleShowsEachIntermediateMessage() {
    const QString example = QStringLiteral("(3*12+33^13)/56");
    const QMap<QString, QString> values = {
        {QStringLiteral("(3*12+33^13)"), QStringLiteral("46")},
        {QStringLiteral("(3*12+33^13)/5"), QStringLiteral("253")},
        {example, QStringLiteral("149")}};
    int open = 0;
    for (const QChar c : example) {
      QTest::keyClick(edit1(), c.toLatin1());
      const QString typed = edit1()->text();
      open += c == u'(' ? 1 : c == u')' ? -1 : 0;
      const bool endsInOperator = QStringLiteral("(+-*/^").contains(c);
      const QString expected = endsInOperator ? kSyntax : open > 0 ? kBrackets : kDone;
      QCOMPARE(status()->panelText(2), expected);
      QCOMPARE(edit2()->text(), values.value(typed));
      QCOMPARE(expected == kDone, values.contains(typed));
    }
  }

  void deletingTheExpressionClearsResultAndMessage() {
    edit1()->setText(QStringLiteral("2*3"));
    QCOMPARE(edit2()->text(), QStringLiteral("6"));
    edit1()->selectAll();
    QTest::keyClick(edit1(), Qt::Key_Delete);
    QCOMPARE(edit2()->text(), QString());
    QCOMPARE(status()->panelText(2), QString());
  }

  void spacesOnlyAreASyntaxErrorAndStayInTheField() {
    edit1()->setText(QStringLiteral("6"));
    edit1()->setText(QStringLiteral("   "));
    QCOMPARE(status()->panelText(2), kSyntax);
    QCOMPARE(edit2()->text(), QString());
    QCOMPARE(edit1()->text(), QStringLiteral("   "));
  }

  void zeroToThePowerZeroRaisesTheFieldsFaultAndGivesOne() {
    km::test::TBoxRecorder boxes;
    edit1()->setText(QStringLiteral("0^0"));
    QCOMPARE(boxes.boxes.size(), size_t{1});
    QCOMPARE(boxes.boxes[0].caption, QStringLiteral("Error"));
    QCOMPARE(edit2()->text(), QStringLiteral("1"));
    QCOMPARE(status()->panelText(2), kDone);
  }
};

KM_WINDOW_TEST_MAIN(TestGFCmain)
#include "tst_GFCmain.moc"
