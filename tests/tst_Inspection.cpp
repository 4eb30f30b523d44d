// The inspection windows on their own: what UpdateInfo accepts and shows, FlushInfo, the
// selection texts, the evaluation at X, and the windows' sizes and captions.
#include <QClipboard>
#include <QtTest>

#include <functional>
#include <tuple>

#include "GFdecerr.h"
#include "GFdecloc.h"
#include "GFdecsyn.h"
#include "GFdecval.h"
#include "GFencext.h"
#include "Program.h"
#include "RSEngine.h"
#include "UiTexts.h"
#include "WindowTestSupport.h"

using namespace km::test;

using namespace km::texts;

namespace {

// Coefficients go in by ascending power, so Poly({1, 72, 58}) stands for 1 + 72x + 58x^2. The
// value-initialised array leaves the higher powers at zero. The index is not checked, so a list
// must not be longer than TPolynom.
TPolynom Poly(std::initializer_list<int> coefficients) {
  TPolynom p{};
  int i = 0;
  for (int c : coefficients)
    p[i++] = static_cast<std::uint8_t>(c);
  return p;
}

// Fills from index 0 and leaves the rest zero, with the same length limit as Poly. What index 0
// means depends on the window: TForm3 and TForm4 take it as the highest power, TForm7 as the power
// 0.
TFrameBytes Frame(std::initializer_list<int> bytes) {
  TFrameBytes f{};
  int i = 0;
  for (int b : bytes)
    f[i++] = static_cast<std::uint8_t>(b);
  return f;
}

// Types into the X field as a user would, so the window's own input handling takes part, then
// reads the result field at once: the window must compute while the keys are handled. Clearing
// first makes calls independent of each other. An empty text sends no keys and leaves the field
// cleared.
QString Evaluate(QWidget* window, const char* x, const char* value, const QString& at) {
  auto* field = Find<QLineEdit>(window, x);
  field->clear();
  QTest::keyClicks(field, at);
  return Text(window, value);
}

// Entry 0 is enough to tell: a shown coefficient of zero reads "0", while an unfilled block has no
// text there at all.
bool Empty(const QWidget* window, const char* grid) {
  return Find<TStringGrid>(window, grid)->entryText(0).isEmpty();
}

}  // namespace

// Qt Test runs the private slots in the order declared and pairs a slot with the one of the same
// name ending in _data. The tests build their windows locally, so no contents pass from one test
// to the next.
class TestInspection : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test runs this once before the other slots, so locale and application setup are in place
  // when the first window is built.
  void initTestCase() {
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    km::ui::SetupApplication(*qApp);
  }

  // The windows are not shown here, so these sizes must already hold after construction.
  void captionsAndClientSizes() {
    const TForm3 form3;
    const TForm4 form4;
    const TForm5 form5;
    const TForm6 form6;
    const TForm7 form7;
    const std::tuple<const QWidget*, QString, QSize, int> windows[] = {
        {&form3, kForm3Caption, {530, 774}, 3},
        {&form4, kForm4Caption, {532, 724}, 3},
        {&form5, kForm5Caption, {532, 465}, 3},
        {&form6, kForm6Caption, {532, 713}, 4},
        {&form7, kForm7Caption, {532, 402}, 3}};
    for (const auto& [window, caption, size, panels] : windows) {
      QCOMPARE(window->windowTitle(), caption);
      QCOMPARE(window->size(), size);
      // Equal minimum and maximum sizes mean that the user cannot resize the window.
      QCOMPARE(window->minimumSize(), window->maximumSize());
      QCOMPARE(Find<TStatusBar>(window, "StatusBar1")->panelCount(), panels);
    }
    QCOMPARE(Find<QGroupBox>(&form6, "GroupBox2")->title(), kDerivativeGroup);
    QCOMPARE(Find<QGroupBox>(&form6, "GroupBox2")->size(), QSize(517, 241));
    QCOMPARE(Find<QGroupBox>(&form6, "GroupBox3")->size(), QSize(517, 185));
    QCOMPARE(Find<QGroupBox>(&form4, "GroupBox1")->size(), QSize(517, 369));
    QCOMPARE(Find<QGroupBox>(&form4, "GroupBox2")->size(), QSize(517, 313));
    QCOMPARE(Find<TStringGrid>(&form5, "StringGrid1")->rowCount(), 8);
    // Three characters are enough for the decimal values 0 to 255.
    QCOMPARE(Find<QLineEdit>(&form3, "Edit3")->maxLength(), 3);
    QCOMPARE(Find<QLineEdit>(&form3, "Edit3")->toolTip(), kEvaluationHint);
    QCOMPARE(Text(&form6, "Label8"), QStringLiteral("DL(X):"));
  }

  // The degree and the count are judged separately, hence two flags for what is shown. The caption
  // carries an index range when the polynomial is accepted and is the bare label otherwise.
  void sizesOutsideTheAcceptedRangeLeaveABlockEmpty_data() {
    QTest::addColumn<int>("degree");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("polynomShown");
    QTest::addColumn<bool>("listShown");
    QTest::addColumn<QString>("caption");
    QTest::newRow("degree 0 shows L[0]")
        << 0 << 1 << true << true << kLocatorLabel + QStringLiteral(": L[0]...L[0]");
    QTest::newRow("degree -1 is empty") << -1 << 0 << false << false << QString(kLocatorLabel);
    // 127 is the largest accepted value for both the degree and the count here; the next row goes
    // one beyond it.
    QTest::newRow("largest") << 127 << 127 << true << true
                             << kLocatorLabel + QStringLiteral(": L[0]...L[127]");
    QTest::newRow("one too many") << 128 << 128 << false << false << QString(kLocatorLabel);
    // A rejected list must not take the polynomial with it: degree 2 is shown although the count
    // 128 is refused.
    QTest::newRow("list alone out of range")
        << 2 << 128 << true << false << kLocatorLabel + QStringLiteral(": L[0]...L[2]");
  }

  void sizesOutsideTheAcceptedRangeLeaveABlockEmpty() {
    QFETCH(int, degree);
    QFETCH(int, count);
    QFETCH(bool, polynomShown);
    QFETCH(bool, listShown);
    QFETCH(QString, caption);
    TForm5 form;
    form.UpdateInfo(degree, Poly({7}), count, Poly({9}));
    QCOMPARE(!Empty(&form, "StringGrid1"), polynomShown);
    QCOMPARE(!Empty(&form, "StringGrid2"), listShown);
    QCOMPARE(Text(&form, "Label1"), caption);
    // The X field takes input just when there is a polynomial to evaluate.
    QCOMPARE(Find<QLineEdit>(&form, "Edit1")->isReadOnly(), !polynomShown);
    if (polynomShown) {
      // Poly({7}) has only the constant term. With degree 0 the last entry is therefore 7; with
      // degree 2 entry 2 reads "0" and entry 3 is blank, so a zero leading coefficient is still
      // shown up to the given degree.
      QCOMPARE(Find<TStringGrid>(&form, "StringGrid1")->entryText(degree),
               QString::number(degree == 0 ? 7 : 0));
      if (degree < 127)
        QCOMPARE(Find<TStringGrid>(&form, "StringGrid1")->entryText(degree + 1), QString());
    }
    if (listShown) {
      QCOMPARE(Text(&form, "Label5"),
               kRootsLabel + QStringLiteral(": LOC[1]...LOC[%1]").arg(count));
    }
  }

  // Covers both ends of the accepted sizes, then a real code word whose values at the generator's
  // roots are known in advance.
  void generatorAndFrameBlocks() {
    TForm3 form;
    // Degree 0 leaves the generator block empty, unlike the locator in TForm5, while a frame of
    // one byte is already accepted.
    form.UpdateInfo(1, Frame({1}), 0, Poly({}));
    QVERIFY(Empty(&form, "StringGrid1"));
    QVERIFY(!Empty(&form, "StringGrid2"));
    // Empties the frame grid just filled, so the oversized call below starts from two empty
    // blocks.
    form.FlushInfo();
    // Both sizes are one above the largest that longestCaptionsFit uses, 255 bytes and degree 254.
    form.UpdateInfo(256, Frame({1}), 255, Poly({}));
    QVERIFY(Empty(&form, "StringGrid1"));
    QVERIFY(Empty(&form, "StringGrid2"));

    // t = 3: G[6] shows 1 whatever the record holds, and G vanishes at its six roots.
    TMLXENGINE engine;
    TInfoBlock info{};
    info[0] = 'k';
    TFrameBytes frame{};
    std::string msg;
    QCOMPARE(engine.Encode(1, info, 6, frame, 1, msg), 100);
    TPolynom generator;
    engine.GetGenPoly(generator);
    // Zeroing the leading coefficient proves that the window supplies the 1 itself, in the
    // evaluation as well as in the grid: without the x^6 term, G at a root would equal the root's
    // sixth power, which is not zero.
    generator[6] = 0;
    form.UpdateInfo(7, frame, engine.GetGenDegree(), generator);
    QCOMPARE(Text(&form, "Label1"), kGeneratorLabel + QStringLiteral(": G[0]...G[6]"));
    auto* grid = Find<TStringGrid>(&form, "StringGrid1");
    QCOMPARE(grid->entryText(6), QStringLiteral("1"));
    QCOMPARE(grid->entryText(7), QString());
    // The roots are Exp(1) to Exp(6). The encoded frame is a multiple of G, so F(X) in Edit3 and
    // Edit4 must vanish at the same points.
    for (int e = 1; e <= 6; ++e) {
      const QString root = QString::number(engine.Exp(static_cast<std::uint8_t>(e)));
      QCOMPARE(Evaluate(&form, "Edit1", "Edit2", root), QStringLiteral("0"));
      QCOMPARE(Evaluate(&form, "Edit3", "Edit4", root), QStringLiteral("0"));
    }
    // At X = 0 just the constant term is left, so the result must equal the entry G[0].
    QCOMPARE(Evaluate(&form, "Edit1", "Edit2", QStringLiteral("0")), grid->entryText(0));
    // F lists the frame from its last byte: F[0] is the last, F[6] the first.
    QCOMPARE(Find<TStringGrid>(&form, "StringGrid2")->entryText(6), QStringLiteral("107"));
  }

  // At X = 1 the value is the XOR of the bytes: 61 ^ 37 ^ 63 ^ 59 ^ 17 ^ 3D ^ 13 = 55 hex, or 85.
  // At X = 0 it is C[0], the frame's last byte, 13 hex or 19.
  void evaluationReadsTheIntegerReader_data() {
    QTest::addColumn<QString>("x");
    QTest::addColumn<QString>("value");
    // C(x) of the frame 61 37 63 59 17 3D 13.
    QTest::newRow("one") << "1"
                         << "85";
    QTest::newRow("zero gives C[0]") << "0"
                                     << "19";
    QTest::newRow("blanks and sign") << " +1"
                                     << "85";
    QTest::newRow("dollar hex") << "$01"
                                << "85";
    QTest::newRow("0x hex") << "0x0"
                            << "19";
    QTest::newRow("empty") << ""
                           << "";
    // A well-formed number, but one above the largest byte, so there is no field element to
    // evaluate at.
    QTest::newRow("256") << "256"
                         << "";
    QTest::newRow("negative") << "-1"
                              << "";
    // Blanks are accepted before the number, as in the row " +1", but not after it.
    QTest::newRow("trailing blank") << "1 "
                                    << "";
    QTest::newRow("letters") << "abc"
                             << "";
  }

  void evaluationReadsTheIntegerReader() {
    QFETCH(QString, x);
    QFETCH(QString, value);
    TForm4 form;
    // Typed before any data arrives, to check that the result stays blank. Evaluate clears the
    // field later, so this input does not reach the row's own case.
    QTest::keyClicks(Find<QLineEdit>(&form, "Edit1"), QStringLiteral("1"));
    QCOMPARE(Text(&form, "Edit2"), QString());  // an empty block computes nothing
    form.UpdateInfo(7, Frame({0x61, 0x37, 0x63, 0x59, 0x17, 0x3D, 0x13}), 4,
                    Poly({0, 85, 114, 230, 145}));
    QCOMPARE(Evaluate(&form, "Edit1", "Edit2", x), value);
  }

  // Follows a click on a grid entry to the text in that grid's status bar panel, both inside and
  // beyond the filled entries.
  void selectionTexts() {
    TForm6 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // The arguments come in pairs of size and data: O of degree 1, DL of degree 0, then two
    // values.
    form.UpdateInfo(1, Poly({85, 117}), 0, Poly({32}), 2, Poly({85, 3}));
    const auto click = [&form](const char* grid, int i) {
      ClickEntry(Find<TStringGrid>(&form, grid), i);
    };
    click("StringGrid1", 1);
    QCOMPARE(Panel(&form, 0), QStringLiteral("O[1] = 117"));
    click("StringGrid2", 0);
    QCOMPARE(Panel(&form, 1), QStringLiteral("DL[0] = 32"));
    // Values are numbered from 1 but stored from index 0, so entry 1 is VAL[2] and holds the
    // second element, 3.
    click("StringGrid3", 1);
    QCOMPARE(Panel(&form, 2), QStringLiteral("VAL[2] = 3"));
    // Beyond the shown entries the panel is emptied, yet the cell is selected.
    click("StringGrid1", 2);
    QCOMPARE(Panel(&form, 0), QString());
    QCOMPARE(CurrentEntry(Find<TStringGrid>(&form, "StringGrid1")), 2);
    click("StringGrid3", 17);
    QCOMPARE(Panel(&form, 2), QString());

    form.FlushInfo();
    // Flushing must also drop the current cell, otherwise a selection would outlive the data it
    // described.
    for (const TStringGrid* grid : form.findChildren<TStringGrid*>())
      QVERIFY(!grid->currentIndex().isValid());
    QCOMPARE(Panel(&form, 1), QString());
    // A click after the flush must not bring back the old O[0] = 85.
    click("StringGrid1", 0);
    QCOMPARE(Panel(&form, 0), QString());
    QVERIFY(Find<QLineEdit>(&form, "Edit3")->isReadOnly());
    QCOMPARE(Text(&form, "Label9"), kValuesLabel);
  }

  // The blocks' grids copy their entries as shown, by Ctrl+C or their context menu: the whole
  // grid with nothing selected (its blank rest left out), else the selection.
  void gridsCopyTheirEntries() {
    TForm4 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.UpdateInfo(7, Frame({0x61, 0x37, 0x63, 0x59, 0x17, 0x3D, 0x13}), 4,
                    Poly({0, 85, 114, 230, 145}));
    auto* frame = Find<TStringGrid>(&form, "StringGrid1");
    // The key event is sent to the grid itself, which takes the focus as it would in use.
    frame->setFocus();
    QTest::keyClick(frame, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), Entries(frame, 7).join(u'\t'));
    // Seven tab-separated parts show that the grid's blank cells added no trailing tabs.
    QCOMPARE(QGuiApplication::clipboard()->text().split(u'\t').size(), 7);
    ClickEntry(frame, 2);
    QTest::keyClick(frame, Qt::Key_C, Qt::ControlModifier);
    // One selected entry is copied alone, with no separator.
    QCOMPARE(QGuiApplication::clipboard()->text(), frame->entryText(2));
    // The copy action is the grid's sole action, so nothing else can turn up among its actions.
    QCOMPARE(frame->actions(), QList<QAction*>{frame->copyAction()});
  }

  // A typed character searches nothing: F[0] = 5 stays current, though F[16] = 57 below it
  // starts with 5.
  void typingInAGridLeavesTheCurrentCellAlone() {
    TForm3 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    TFrameBytes frame{};
    // The filler 1 makes sure that F[0] and F[16] are the sole entries starting with 5.
    frame.fill(1);
    frame[19] = 5;
    // In a frame of 20 bytes F[i] is byte 19 - i, so index 3 is F[16] and index 19 is F[0].
    frame[3] = 57;
    form.UpdateInfo(20, frame, 4, Poly({0, 85, 114, 230, 145}));
    auto* grid = Find<TStringGrid>(&form, "StringGrid2");
    ClickEntry(grid, 0);
    QCOMPARE(Panel(&form, 1), QStringLiteral("F[0] = 5"));
    // Qt's item views search for typed text by default and would move the current cell to the
    // entry 57.
    QTest::keyClick(grid, '5');
    QCOMPARE(CurrentEntry(grid), 0);
    QCOMPARE(Panel(&form, 1), QStringLiteral("F[0] = 5"));
  }

  void syndromeStartsAtS1AndErrorPolynomByPowers() {
    TForm4 syndrome;
    syndrome.show();
    QVERIFY(QTest::qWaitForWindowExposed(&syndrome));
    // Element 0 of the syndrome array is not part of the syndrome. The 99 there would show up in
    // the grid if the block began one element too early.
    syndrome.UpdateInfo(7, Frame({0x61, 0x37, 0x63, 0x59, 0x17, 0x3D, 0x13}), 4,
                        Poly({99, 85, 114, 230, 145}));
    // Five entries are read for four values, so the trailing blank in the expected text checks
    // that the fifth is empty.
    QCOMPARE(Entries(Find<TStringGrid>(&syndrome, "StringGrid2"), 5), Split("85 114 230 145 "));
    QCOMPARE(Text(&syndrome, "Label5"), kSyndromeLabel + QStringLiteral(": S[1]...S[4]"));
    ClickEntry(Find<TStringGrid>(&syndrome, "StringGrid2"), 3);
    QCOMPARE(Panel(&syndrome, 1), QStringLiteral("S[4] = 145"));

    TForm7 errors;
    // Here the array index is the power itself, not reversed as for a frame: element 5 is E[5], so
    // E(x) = 85x^5.
    errors.UpdateInfo(7, Frame({0, 0, 0, 0, 0, 85, 0}));
    QCOMPARE(Text(&errors, "Label1"), kErrorPolynomLabel + QStringLiteral(": E[0]...E[6]"));
    QCOMPARE(Evaluate(&errors, "Edit1", "Edit2", QStringLiteral("1")), QStringLiteral("85"));
    // X = 1 cannot tell the powers apart, as it gives 85 for any of them. X = 2 can: the expected
    // value is 85 times 2^5, with Exp(5) as that power.
    QCOMPARE(Evaluate(&errors, "Edit1", "Edit2", QStringLiteral("2")),
             QString::number(TGALOIS().Mul(85, TGALOIS().Exp(5))));
  }

  // The blocks of a decoding with erasures stand in columns of their own, hidden until filled:
  // the windows keep their look, size and blocks' places without them.
  void erasureColumnsAppearOnlyWhenFilled() {
    TForm4 form4;
    TForm5 form5;
    TForm6 form6;
    // Each row holds a window, its own size, its widened size and the call that fills the blocks.
    // TForm5 comes twice because either of its two updates must open the full width by itself. The
    // widths grow in steps of 523: 532 + 523 = 1055, and 1055 + 523 = 1578.
    const std::tuple<TInspectionWindow*, QSize, QSize, std::function<void()>> windows[] = {
        {&form4,
         {532, 724},
         {1055, 724},
         [&form4] {
           form4.UpdateErasureInfo(4, Poly({0, 198, 151, 174, 65}));
         }},
        {&form5,
         {532, 465},
         {1578, 721},
         [&form5] {
           form5.UpdateErasureInfo(2, Poly({1, 72, 58}), 2, Poly({3, 6}));
         }},
        {&form5,
         {532, 465},
         {1578, 721},
         [&form5] {
           form5.UpdateErrataInfo(3, Poly({1, 74, 170, 116}), 3, Poly({1, 3, 6}));
         }},
        {&form6, {532, 713}, {1578, 781}, [&form6] {
           form6.UpdateErrataInfo(2, Poly({198, 6, 157}), 2, Poly({74, 0, 116}), 3,
                                  Poly({1, 166, 97}));
         }}};
    for (const auto& [window, own, widened, update] : windows) {
      window->show();
      QVERIFY(QTest::qWaitForWindowExposed(window));
      // Taken before the update, so the later comparisons show that widening and flushing leave
      // the first block in place.
      const QRect firstBlock = Find<QGroupBox>(window, "GroupBox1")->geometry();
      QVERIFY(!window->ShowsErasureColumns());
      QCOMPARE(window->size(), own);
      update();
      QVERIFY(window->ShowsErasureColumns());
      QCOMPARE(window->size(), widened);
      QCOMPARE(window->minimumSize(), window->maximumSize());
      QCOMPARE(Find<QGroupBox>(window, "GroupBox1")->geometry(), firstBlock);
      // Flushing must undo the widening completely; the second TForm5 row relies on starting from
      // the original size.
      window->FlushInfo();
      QVERIFY(!window->ShowsErasureColumns());
      QCOMPARE(window->size(), own);
      QCOMPARE(Find<QGroupBox>(window, "GroupBox1")->geometry(), firstBlock);
      window->hide();
    }
  }

  void erasureBlocks() {
    TForm5 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.UpdateErasureInfo(2, Poly({1, 72, 58}), 2, Poly({3, 6}));
    QCOMPARE(Text(&form, "Label9"), kErasureLocatorLabel + QStringLiteral(": GM[0]...GM[2]"));
    QCOMPARE(Text(&form, "Label13"), kRootsLabel + QStringLiteral(": GLOC[1]...GLOC[2]"));
    QCOMPARE(Text(&form, "Label17"), kErrataLocatorLabel);  // not filled yet
    // The first update fills the erasure blocks alone, so the errata locator's X field stays
    // locked until UpdateErrataInfo.
    QVERIFY(Find<QLineEdit>(&form, "Edit9")->isReadOnly());
    QCOMPARE(Find<QGroupBox>(&form, "GroupBox5")->title(), kErrataLocatorGroup);
    form.UpdateErrataInfo(3, Poly({1, 74, 170, 116}), 3, Poly({1, 3, 6}));
    QCOMPARE(Entries(Find<TStringGrid>(&form, "StringGrid6"), 4), Split("1 3 6 "));
    // Their selections go to the last panel.
    ClickEntry(Find<TStringGrid>(&form, "StringGrid3"), 1);
    QCOMPARE(Panel(&form, 2), QStringLiteral("GM[1] = 72"));
    ClickEntry(Find<TStringGrid>(&form, "StringGrid6"), 2);
    QCOMPARE(Panel(&form, 2), QStringLiteral("PLOC[3] = 6"));
    // With degree 3 the last coefficient is entry 3. Entry 4 is blank, and selecting it must clear
    // the text left in the shared panel by the previous click.
    ClickEntry(Find<TStringGrid>(&form, "StringGrid5"), 4);
    QCOMPARE(Panel(&form, 2), QString());
    QCOMPARE(Panel(&form, 0), QString());
    // Gamma(x) = 1 + 72x + 58x^2 at X = 0 and 1 (computed by hand: 1 ^ 72 ^ 58 = 115).
    QCOMPARE(Evaluate(&form, "Edit5", "Edit6", QStringLiteral("0")), QStringLiteral("1"));
    QCOMPARE(Evaluate(&form, "Edit5", "Edit6", QStringLiteral("1")), QStringLiteral("115"));
    // 256 is outside the byte range, so the earlier result 115 must disappear instead of staying
    // beside the new X.
    QCOMPARE(Evaluate(&form, "Edit5", "Edit6", QStringLiteral("256")), QString());

    TForm4 syndrome;
    // As with S, element 0 is skipped: T[1] is 198, and the 99 must not appear.
    syndrome.UpdateErasureInfo(4, Poly({99, 198, 151, 174, 65}));
    QCOMPARE(Entries(Find<TStringGrid>(&syndrome, "StringGrid3"), 5), Split("198 151 174 65 "));
    QCOMPARE(Text(&syndrome, "Label9"), kModifiedSyndromeLabel + QStringLiteral(": T[1]...T[4]"));

    TForm6 values;
    values.UpdateErrataInfo(2, Poly({198, 6, 157}), 2, Poly({74, 0, 116}), 3, Poly({1, 166, 97}));
    QCOMPARE(Text(&values, "Label13"), kEvaluatorLabel + QStringLiteral(": OP[0]...OP[2]"));
    QCOMPARE(Text(&values, "Label17"), kDerivativeLabel + QStringLiteral(": DPS[0]...DPS[2]"));
    QCOMPARE(Text(&values, "Label21"), kValuesLabel + QStringLiteral(": PVAL[1]...PVAL[3]"));
    // Psi'(1) = 74 ^ 0 ^ 116.
    QCOMPARE(Evaluate(&values, "Edit9", "Edit10", QStringLiteral("1")), QStringLiteral("62"));
    // The errors' own blocks stay as they were.
    QVERIFY(Empty(&values, "StringGrid1"));
    QCOMPARE(Text(&values, "Label1"), kEvaluatorLabel);

    // Sizes outside the accepted ranges leave a block empty, as in the other blocks.
    form.FlushInfo();
    // 255 is one above the largest accepted size of these blocks, 254. The flush before it removes
    // the earlier contents, which would otherwise fill the same grids.
    form.UpdateErasureInfo(255, Poly({1}), 255, Poly({1}));
    QVERIFY(Empty(&form, "StringGrid3"));
    QVERIFY(Empty(&form, "StringGrid4"));
  }

  // Uses the largest accepted sizes, since three-digit indices give the captions their greatest
  // length. The windows are shown first so that the texts are measured in a real layout.
  void longestCaptionsFit() {
    TForm6 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.UpdateInfo(127, Poly({1}), 127, Poly({1}), 127, Poly({1}));
    km::test::VerifyTextsFit(&form);
    TForm3 form3;
    form3.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form3));
    form3.UpdateInfo(255, Frame({1}), 254, Poly({1}));
    km::test::VerifyTextsFit(&form3);

    // The blocks filled by UpdateInfo are still in place, so the whole widened window is checked
    // with its longest captions together.
    form.UpdateErrataInfo(253, Poly({1}), 253, Poly({1}), 254, Poly({1}));
    km::test::VerifyTextsFit(&form);
    TForm5 form5;
    form5.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form5));
    form5.UpdateErasureInfo(254, Poly({1}), 254, Poly({1}));
    form5.UpdateErrataInfo(254, Poly({1}), 254, Poly({1}));
    // Confirms that 254 was accepted. A refused size would leave the short bare label, and the fit
    // check would pass without testing anything.
    QCOMPARE(Text(&form5, "Label21"), kRootsLabel + QStringLiteral(": PLOC[1]...PLOC[254]"));
    km::test::VerifyTextsFit(&form5);
    TForm4 form4;
    form4.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form4));
    form4.UpdateErasureInfo(254, Poly({1}));
    km::test::VerifyTextsFit(&form4);
  }
};

// Supplies main with the application object that qApp refers to. The moc file is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestInspection)
#include "tst_Inspection.moc"
