// Every text that the workbench's windows show, in one place. The engine's own messages live in
// EngineMessages.h. A text in words is a TText, its Russian source marked for translation:
//   inline constexpr TText kName{QT_TRANSLATE_NOOP("km", "Текст")};
// and its English translation is kept in translations/kestrum_en.ts. Texts that read the same in
// every language (symbols, file names, the English captions) stay plain QStrings.
#pragma once

#include <QString>

#include "TranslatedText.h"

namespace km::texts {

// Program
inline const QString kApplicationTitle = QStringLiteral("Kestrum Mirolex");

// Main window: group boxes
inline constexpr TText kEncoderGroup{QT_TRANSLATE_NOOP("km", "Сторона кодера")};
// The literal is the Russian text and the lookup key at once. Changing a single character of it,
// even a space or a colon, leaves the entry in the translation file unmatched, and the window
// falls back to the Russian text.
inline constexpr TText kMediumGroup{QT_TRANSLATE_NOOP("km", "Среда искажения")};
inline constexpr TText kDecoderGroup{QT_TRANSLATE_NOOP("km", "Сторона декодера")};
inline constexpr TText kFunctionsGroup{
    QT_TRANSLATE_NOOP("km", "Дополнительные функции и информация")};

// Main window: hints
inline constexpr TText kEdit1Hint{QT_TRANSLATE_NOOP("km", "Введите исходную текстовую информацию")};
// This counts check bytes, not correctable errors: without erasures 2t check bytes correct t byte
// errors, so 8 here go with a 4 after kLabel9.
inline constexpr TText kTrackBar1Hint{
    QT_TRANSLATE_NOOP("km", "Задайте количество контрольных байтов")};
// b is the exponent of the first root of the generator polynomial; the other roots follow it at
// the step described by kRootStepHint. The number of check bytes does not depend on it.
inline constexpr TText kTrackBar0Hint{
    QT_TRANSLATE_NOOP("km", "Задайте параметр b для порождающего полинома")};
inline constexpr TText kStringGrid1Hint{
    QT_TRANSLATE_NOOP("km", "Здесь можно ввести искажения вручную в двоичном виде")};
inline constexpr TText kEdit2Hint{
    QT_TRANSLATE_NOOP("km", "Текстовая информация после кодирования и искажения")};
inline constexpr TText kTrackBar2Hint{
    QT_TRANSLATE_NOOP("km", "Задайте количество искажаемых байтов")};
// The error vector is what the decoder worked out: the bytes which, added to the received frame by
// XOR, give the corrected one. It equals the real distortion only if the decoder arrived at the
// frame that was sent.
inline constexpr TText kStringGrid2Hint{
    QT_TRANSLATE_NOOP("km", "Вектор ошибок после декодирования")};
inline constexpr TText kEdit3Hint{
    QT_TRANSLATE_NOOP("km", "Восстановленная текстовая информация после декодирования")};

// Main window: buttons
inline constexpr TText kButton1{QT_TRANSLATE_NOOP("km", "Закодировать и передать кадр в среду")};
inline constexpr TText kButton2{QT_TRANSLATE_NOOP("km", "Внести искажение в кадр")};
inline constexpr TText kButton3{QT_TRANSLATE_NOOP("km", "Принять кадр из среды и декодировать")};
// The numbering goes on outside this section: kButton13 stands with the texts of the curves window
// and kButton14 with those of the erasures.
inline constexpr TText kButton4{QT_TRANSLATE_NOOP("km", "Калькулятор для поля Галуа")};
inline constexpr TText kButton5{QT_TRANSLATE_NOOP("km", "Порождающий полином (кодер)")};
inline constexpr TText kButton6{QT_TRANSLATE_NOOP("km", "Синдром ошибок (декодер)")};
inline constexpr TText kButton7{QT_TRANSLATE_NOOP("km", "Локаторы ошибок (декодер)")};
inline constexpr TText kButton8{QT_TRANSLATE_NOOP("km", "Величины ошибок (декодер)")};
inline constexpr TText kButton9{QT_TRANSLATE_NOOP("km", "Полином ошибок (декодер)")};
inline constexpr TText kButton10{QT_TRANSLATE_NOOP("km", "Расчет вероятностей искажений")};
inline constexpr TText kButton11{QT_TRANSLATE_NOOP("km", "Статистические испытания")};
inline constexpr TText kButton12{QT_TRANSLATE_NOOP("km", "О программе")};

// Main window: labels (plain texts and the beginnings of the counted ones)
inline constexpr TText kLabel1{QT_TRANSLATE_NOOP("km", "Информационный блок на стороне кодера")};
// A piece to go behind kLabel1: the leading space separates the two, and the parenthesis is left
// open, so whoever appends the size also has to append the closing one. kLabel4Size and
// kLabel6Count are built the same way.
inline constexpr TText kLabel1Size{QT_TRANSLATE_NOOP("km", " (размер блока: ")};
inline constexpr TText kLabel2{
    QT_TRANSLATE_NOOP("km", "Размер контрольного блока кадра в байтах: ")};
inline constexpr TText kLabel9{QT_TRANSLATE_NOOP("km", "Кратность исправляемых ошибок: ")};
inline constexpr TText kLabel0{QT_TRANSLATE_NOOP("km", "Параметр b: ")};
inline constexpr TText kLabel3{QT_TRANSLATE_NOOP("km", "Количество искажаемых байтов в кадре: ")};
inline constexpr TText kLabel4{QT_TRANSLATE_NOOP("km", "Кадр в среде искажения")};
inline constexpr TText kLabel4Size{QT_TRANSLATE_NOOP("km", " (размер кадра: ")};
inline constexpr TText kLabel5{QT_TRANSLATE_NOOP("km", "Информационный блок в среде искажения")};
// The number of bytes that are distorted in fact. kLabel6Count speaks of the number the decoder
// calculated, and the two differ when the decoder gives up or corrects towards a wrong codeword.
inline constexpr TText kLabel8{QT_TRANSLATE_NOOP("km", "Общее количество искаженных байтов: ")};
inline constexpr TText kLabel6{
    QT_TRANSLATE_NOOP("km", "Вычисленный вектор ошибок на стороне декодера")};
inline constexpr TText kLabel6Count{
    QT_TRANSLATE_NOOP("km", " (вычисленное количество искаженных байт: ")};
inline constexpr TText kLabel7{QT_TRANSLATE_NOOP("km", "Информационный блок на стороне декодера")};
// Ends in a colon and a space so that the frame size can follow. The text forbids only more than
// the frame holds: with n = 31, distorting all 31 bytes is still allowed.
inline constexpr TText kDistortTooMany{QT_TRANSLATE_NOOP(
    "km", "Искажение: Количество искажаемых байт не должно превышать размера кадра: ")};

// Inspection windows: the evaluation row
inline constexpr TText kEvaluationRow{
    QT_TRANSLATE_NOOP("km", "Вычисление значения полинома при заданном аргументе")};
inline const QString kEvaluationX = QStringLiteral("X:");
inline const QString kEvaluationValue = QStringLiteral("(X):");  // after the entry name: G(X):
// The argument is an element of GF(2^8) written as an integer, hence the range: the field has 256
// elements, and 256 would name none of them.
inline constexpr TText kEvaluationHint{
    QT_TRANSLATE_NOOP("km", "Введите аргумент в диапазоне от 0 до 255")};

// Inspection windows: captions, group captions and the caption labels while empty
inline const QString kForm3Caption = QStringLiteral("Coder Generative-Polynom");
inline const QString kForm4Caption = QStringLiteral("Decoder Error-Syndrome");
inline const QString kForm5Caption = QStringLiteral("Decoder Error-Locators");
inline const QString kForm6Caption = QStringLiteral("Decoder Error-Values");
inline const QString kForm7Caption = QStringLiteral("Decoder Error-Polynom");

inline constexpr TText kGeneratorGroup{QT_TRANSLATE_NOOP("km", "Порождающий полином кодера")};
inline constexpr TText kGeneratorLabel{
    QT_TRANSLATE_NOOP("km", "Коэффициенты порождающего полинома")};
inline constexpr TText kSentFrameGroup{QT_TRANSLATE_NOOP("km", "Переданный кодером кадр")};
// A frame read as a polynomial runs from the highest power down: the first of 31 bytes is the
// coefficient of x^30 and the last one the constant term, which is the reversal FramePolynomial
// carries out.
inline constexpr TText kFrameLabel{QT_TRANSLATE_NOOP("km", "Коэффициенты полинома-кадра")};
inline constexpr TText kReceivedFrameGroup{QT_TRANSLATE_NOOP("km", "Принятый декодером кадр")};
// All components are zero exactly when the received word is a codeword. A distortion that turns
// one codeword into another therefore shows the same zeros as an undistorted frame.
inline constexpr TText kSyndromeGroup{QT_TRANSLATE_NOOP("km", "Синдром ошибок")};
inline constexpr TText kSyndromeLabel{QT_TRANSLATE_NOOP("km", "Компоненты синдрома")};
// TForm5 sizes this block by the polynomial's degree and the one of kRootsGroup by a count. In a
// successful decoding the two numbers agree; fewer roots than the degree mean that the frame
// cannot be corrected.
inline constexpr TText kLocatorGroup{QT_TRANSLATE_NOOP("km", "Полином локаторов ошибок")};
inline constexpr TText kLocatorLabel{QT_TRANSLATE_NOOP("km", "Коэффициенты полинома локаторов")};
inline constexpr TText kRootsGroup{QT_TRANSLATE_NOOP("km", "Локаторы ошибок")};
inline constexpr TText kRootsLabel{QT_TRANSLATE_NOOP("km", "Локаторы в порядке возрастания")};
// In Forney's formula an error value is this polynomial divided by the derivative under
// kDerivativeGroup, both taken at the inverse of the locator, with a factor that depends on b.
inline constexpr TText kEvaluatorGroup{QT_TRANSLATE_NOOP("km", "Полином величин ошибок")};
inline constexpr TText kEvaluatorLabel{QT_TRANSLATE_NOOP("km", "Коэффициенты полинома величин")};
// In a field of characteristic 2 the even powers vanish on differentiating: 1 + ax + bx^2 + cx^3
// gives a + cx^2. Zeros at the odd powers of this polynomial are therefore normal.
inline constexpr TText kDerivativeGroup{
    QT_TRANSLATE_NOOP("km", "Полином формальной производной полинома локаторов ошибок")};
inline constexpr TText kDerivativeLabel{
    QT_TRANSLATE_NOOP("km", "Коэффициенты полинома-производной")};
inline constexpr TText kValuesGroup{QT_TRANSLATE_NOOP("km", "Величины ошибок")};
// Entry i belongs to entry i of the list under kRootsLabel. Sorting one of the lists without the
// other would put values beside the wrong positions.
inline constexpr TText kValuesLabel{
    QT_TRANSLATE_NOOP("km", "Величины в порядке соответствующих им локаторов")};
inline constexpr TText kErrorPolynomGroup{QT_TRANSLATE_NOOP("km", "Вычисленный полином ошибок")};
inline constexpr TText kErrorPolynomLabel{QT_TRANSLATE_NOOP("km", "Коэффициенты полинома ошибок")};

// Credit text, in place of a credit text whose sealed bytes were altered
inline constexpr TText kCreditDamaged{
    QT_TRANSLATE_NOOP("km", "Сведения о разработчике повреждены")};

// About box
inline const QString kAboutCaption = QStringLiteral("About Program");
// The number is part of the lookup key, so raising the version means changing the source text of
// the translation entry as well; otherwise the Russian line appears in the English window.
inline constexpr TText kAboutVersion{QT_TRANSLATE_NOOP("km", "Версия программы: 7.15.0.0")};
inline constexpr TText kAboutAuthority{QT_TRANSLATE_NOOP("km", "Разработчик: ")};
inline constexpr TText kAboutComments{QT_TRANSLATE_NOOP("km", "Создатели теоретических основ:")};
// Six rows of two names: a tab divides the columns and a line feed ends a row. A translation has
// to keep the tabs and line feeds in the same places for the two columns to hold.
inline constexpr TText kAboutScientists{QT_TRANSLATE_NOOP("km",
                                                          "Э. Галуа\tИ. Рид\n"
                                                          "Г. Соломон\tЭ. Берлекэмп\n"
                                                          "Дж. Мэсси\tД. Форни\n"
                                                          "Р. Чень\tУ. Питерсон\n"
                                                          "Д. Горенстейн\tН. Цирлер\n"
                                                          "Р. Боуз\tА. Хоквингем")};
inline const QString kAboutOk = QStringLiteral("OK");

}  // namespace km::texts

// Erasures: the main window's erased bytes and the inspection windows' blocks of a decoding
// with erasures.
namespace km::texts {

// Main window: the frame grid's context menu, the random erasure and the count of erased bytes
inline constexpr TText kEraseByte{QT_TRANSLATE_NOOP("km", "Стереть")};
inline constexpr TText kUneraseByte{QT_TRANSLATE_NOOP("km", "Снять стирание")};
inline constexpr TText kLabel11{QT_TRANSLATE_NOOP("km", "Количество стираемых байтов в кадре: ")};
inline constexpr TText kTrackBar3Hint{
    QT_TRANSLATE_NOOP("km", "Задайте количество стираемых байтов")};
inline constexpr TText kLabel12{QT_TRANSLATE_NOOP("km", "Стереть байт: Ctrl+щелчок или меню")};
inline constexpr TText kButton14{QT_TRANSLATE_NOOP("km", "Стереть случайные байты кадра")};
// An erasure costs the decoder one check byte, an error at an unknown position two. With 8 check
// bytes it can correct 4 errors, or 8 erasures, or 2 errors together with 4 erasures.
inline constexpr TText kButton14Hint{QT_TRANSLATE_NOOP(
    "km",
    "Стереть заданное количество случайных нестертых байтов: их значения теряются, а декодер "
    "знает их позиции")};
inline constexpr TText kLabel10{QT_TRANSLATE_NOOP("km", "Количество стертых байтов: ")};
// The limit is the number of bytes not yet erased, not the frame size: a frame of 31 bytes with 5
// erased has room for 26 more. The text ends in a space for the number to follow.
inline constexpr TText kEraseTooMany{
    QT_TRANSLATE_NOOP("km", "Стирание: Нестертых байтов в кадре меньше, чем стираемых: ")};
// After the decoder's message when the decoding had erasures; %1 errors, %2 erasures.
inline constexpr TText kDecodeCounts{QT_TRANSLATE_NOOP("km", " Ошибок: %1, стираний: %2.")};

// Inspection windows: the blocks of a decoding with erasures
inline constexpr TText kModifiedSyndromeGroup{QT_TRANSLATE_NOOP("km", "Модифицированный синдром")};
// The modified syndrome is the syndrome polynomial multiplied by the erasure locator. With f
// erasures its components after the first f depend on the unknown errors alone, which is why the
// search for the error locator can start there.
inline constexpr TText kModifiedSyndromeLabel{
    QT_TRANSLATE_NOOP("km", "Компоненты модифицированного синдрома")};
// Built from the known positions alone, before any error is looked for; its degree is the number
// of erased bytes.
inline constexpr TText kErasureLocatorGroup{QT_TRANSLATE_NOOP("km", "Полином локаторов стираний")};
inline constexpr TText kErasureLocatorLabel{
    QT_TRANSLATE_NOOP("km", "Коэффициенты полинома локаторов стираний")};
inline constexpr TText kErasureRootsGroup{QT_TRANSLATE_NOOP("km", "Локаторы стираний")};
// The product of the error locator and the erasure locator, so the degrees add up: 2 errors and 4
// erasures give a polynomial of degree 6.
inline constexpr TText kErrataLocatorGroup{
    QT_TRANSLATE_NOOP("km", "Полином локаторов ошибок и стираний")};
inline constexpr TText kErrataLocatorLabel{
    QT_TRANSLATE_NOOP("km", "Коэффициенты полинома локаторов ошибок и стираний")};
inline constexpr TText kErrataRootsGroup{QT_TRANSLATE_NOOP("km", "Локаторы ошибок и стираний")};
inline constexpr TText kErrataEvaluatorGroup{
    QT_TRANSLATE_NOOP("km", "Полином величин ошибок и стираний")};
inline constexpr TText kErrataDerivativeGroup{
    QT_TRANSLATE_NOOP("km", "Полином формальной производной полинома локаторов ошибок и стираний")};
// An erased position may have the value 0, when the byte that stood there was right by chance. An
// error value of 0 would mean no error at all.
inline constexpr TText kErrataValuesGroup{QT_TRANSLATE_NOOP("km", "Величины ошибок и стираний")};

}  // namespace km::texts

// Tool windows: the calculator, the probability calculator, the statistics window and the
// main window's close query.
namespace km::texts {

// Calculator
inline const QString kForm2Caption = QStringLiteral("Calculator for Galois Field (2^8)");
inline constexpr TText kCalcGroup{QT_TRANSLATE_NOOP("km", "Калькулятор для поля Галуа GF(2^8):")};
// This is field arithmetic, not integer arithmetic: 3*12 is 20, since (x + 1)(x^3 + x^2) = x^4 +
// x^2, and the plus sign is an XOR. SaveToolScreenshots types the same expression for its picture.
inline constexpr TText kCalcHint{
    QT_TRANSLATE_NOOP("km", "Введите выражение, например (3*12+33^13)/56")};
inline const QString kCalcEquals = QStringLiteral("=");
// With a primitive field polynomial the powers of alpha = 2 run through all 255 nonzero elements
// before they repeat: alpha^0 and alpha^255 are both 1.
inline constexpr TText kPowerTableGroup{QT_TRANSLATE_NOOP(
    "km", "Таблица степеней примитивного элемента (alpha = 2) поля Галуа GF(2^8)")};
inline constexpr TText kLogTableGroup{QT_TRANSLATE_NOOP(
    "km", "Таблица логарифмов по основанию примитивного элемента поля Галуа GF(2^8)")};
// Zero has no logarithm, because no power of alpha gives it. A 0 in its place would be wrong, as
// that is the logarithm of 1.
inline const QString kNoLogarithm = QStringLiteral("N/A");

// Probability calculator and statistics window: shared controls
inline constexpr TText kStartButton{QT_TRANSLATE_NOOP("km", "Пуск")};
inline constexpr TText kStopButton{QT_TRANSLATE_NOOP("km", "Стоп")};
inline constexpr TText kFrameLenLabel{QT_TRANSLATE_NOOP("km", "Размер кадра в байтах (n): ")};
// A code that corrects t errors spends 2t bytes of the frame on checking: n = 31 and t = 4 leave
// 23 information bytes.
inline constexpr TText kCapacityLabel{
    QT_TRANSLATE_NOOP("km", "Кратность исправляемых ошибок (t): ")};

// Probability calculator
inline const QString kForm8Caption = QStringLiteral("Error Probability Calculator");
// The probability entered is that of a bit, while the distribution counts bytes. A byte is
// distorted when at least one of its 8 bits is, so p = 0.01 gives 1 - 0.99^8, about 0.077 for a
// byte.
inline constexpr TText kProbInputGroup{
    QT_TRANSLATE_NOOP("km", "Расчет вероятностей искажений при биномиальном распределении:")};
inline constexpr TText kBitErrorProbLabel{
    QT_TRANSLATE_NOOP("km", "Вероятность искажения бита (p)")};
inline constexpr TText kMainCasesGroup{
    QT_TRANSLATE_NOOP("km", "Вероятности основных случаев при биномиальном распределении:")};
// The three special cases exclude each other and together make up P (T > t) for a decoder that
// corrects up to t errors: it finds no codeword, it finds a wrong one, or the distorted frame is
// itself a wrong codeword.
inline constexpr TText kSpecialCasesGroup{
    QT_TRANSLATE_NOOP("km", "Вероятности особых случаев невосстановимых искажений (T > t):")};
// The main cases overlap and do not add up to 1 as a list. P (T > 0) and P (T = 0) are
// complementary, as are P (0 <= T <= t) and P (T > t); P (1 <= T <= t) is P (0 <= T <= t) without
// P (T = 0).
inline constexpr TText kAnyDistortedLabel{
    QT_TRANSLATE_NOOP("km", "Вероятность искажения хотя бы 1 байта: P (T > 0)")};
inline constexpr TText kNoneDistortedLabel{
    QT_TRANSLATE_NOOP("km", "Вероятность отсутствия искажений: P (T = 0)")};
inline constexpr TText kOneToTLabel{
    QT_TRANSLATE_NOOP("km", "Вероятность искажения от 1 до t байтов: P (1 <= T <= t)")};
inline constexpr TText kZeroToTLabel{
    QT_TRANSLATE_NOOP("km", "Вероятность искажения не более t байтов: P (0 <= T <= t)")};
inline constexpr TText kBeyondTLabel{
    QT_TRANSLATE_NOOP("km", "Вероятность искажения более t байтов: P (T > t)")};
// The border 2t comes from the minimum distance 2t + 1: up to 2t distorted bytes cannot turn one
// codeword into another. With t = 4, masking takes at least 9 distorted bytes.
inline constexpr TText kBeyond2TLabel{
    QT_TRANSLATE_NOOP("km", "Вероятность искажения более 2 * t байтов: P (T > 2 * t)")};
inline constexpr TText kImpossibleLabel{QT_TRANSLATE_NOOP(
    "km",
    "Вероятность такого искажения, при котором оказыва- ется невозможным исправление "
    "искаженного кадра.")};
// Here the distorted frame lies within t bytes of another codeword. Codewords differ in at least
// 2t + 1 bytes, so this can begin at t + 1 distorted bytes: 5 of them for t = 4.
inline constexpr TText kAdjacentLabel{QT_TRANSLATE_NOOP(
    "km",
    "Вероятность такого искажения, при котором исправ- ление приводит к некоторому допустимому "
    "кадру, не являющемуся исходным - т.е. смежное исправление.")};
// In this case the distortion is itself a nonzero codeword, so the syndrome is zero and the
// decoder has nothing to notice.
inline constexpr TText kMaskingLabel{QT_TRANSLATE_NOOP(
    "km",
    "Вероятность такого искажения, при котором искажен- ный кадр оказывается допустимым, не "
    "являющимся исходным - т.е. происходит маскирование искажения.")};
// The frame-size message is followed by the largest n and "]".
inline constexpr TText kProbFrameLenTooLarge{
    QT_TRANSLATE_NOOP("km", "Размер кадра должен быть не больше ")};
inline constexpr TText kProbDone{QT_TRANSLATE_NOOP("km", "Готово")};
// The two failures are different steps: this one is the creation of the object that does the
// arithmetic, kProbStartFailed the creation and start of the calculation.
inline constexpr TText kProbMathFailed{
    QT_TRANSLATE_NOOP("km", "Ошибка создания математического объекта для расчетов.")};
inline constexpr TText kProbStartFailed{
    QT_TRANSLATE_NOOP("km", "Ошибка создания и запуска расчета.")};

// Statistics window (the generator's messages live in TrialMessages.h)
inline const QString kForm9Caption = QStringLiteral("Mirolex Stats");
inline constexpr TText kTrialGeneratorGroup{
    QT_TRANSLATE_NOOP("km", "Генератор случайных кадров и искажений:")};
inline constexpr TText kDecoderStatsGroup{QT_TRANSLATE_NOOP("km", "Общая статистика декодера:")};
inline constexpr TText kDistortionStatsGroup{QT_TRANSLATE_NOOP("km", "Статистика искажения:")};
inline constexpr TText kUncorrectableStatsGroup{
    QT_TRANSLATE_NOOP("km", "Статистика декодера по неисправимым кадрам")};
inline constexpr TText kDistortCountLabel{
    QT_TRANSLATE_NOOP("km", "Количество искажаемых байтов (w): ")};
inline constexpr TText kFrameCountLabel{
    QT_TRANSLATE_NOOP("km", "Количество генерируемых кадров: ")};
inline constexpr TText kModeFixed{
    QT_TRANSLATE_NOOP("km", "Искажать заданное количество байтов (w)")};
// Uniform over the counts: with w = 4 each of the five counts from 0 to 4 has the share 1/5, so
// about a fifth of the frames stays undistorted.
inline constexpr TText kModeUniformToW{QT_TRANSLATE_NOOP(
    "km", "Искажать равномерно распределенное случайное количество байтов от 0 до w")};
// With w = 4 and n = 31 there are 28 counts, from 4 to 31, each with the share 1/28. Most frames
// then have more distorted bytes than a small t can correct.
inline constexpr TText kModeUniformFromW{QT_TRANSLATE_NOOP(
    "km", "Искажать равномерно распределенное случайное количество байтов от w до n")};
// The number w plays no part in this mode. For n = 31 and p = 0.01 the mean is 31 times 0.077,
// about 2.4 distorted bytes in a frame.
inline constexpr TText kModeBinomial{QT_TRANSLATE_NOOP(
    "km",
    "Искажать биномиально распределенное случайное количество байтов от 0 до n при заданной "
    "вероятности искажения бита (p):")};
// The five verdicts from here to kCleanWrongLabel exclude each other. They pair what the decoder
// reported with a comparison against the original frame, which the trials know and a real receiver
// does not.
inline constexpr TText kCleanRightLabel{QT_TRANSLATE_NOOP(
    "km",
    "Количество кадров, распознанных как неискаженные, причем исходный кадр действительно не был "
    "искажен:")};
inline constexpr TText kCorrectedRightLabel{QT_TRANSLATE_NOOP(
    "km",
    "Количество исправленных кадров, причем исправленный кадр совпал с исходным неискаженным "
    "кадром:")};
inline constexpr TText kUncorrectableLabel{
    QT_TRANSLATE_NOOP("km", "Количество кадров, которые были распознаны как неисправимые:")};
// The measured counterpart of kAdjacentLabel in the probability calculator; kUncorrectableLabel
// corresponds to kImpossibleLabel and kCleanWrongLabel to kMaskingLabel.
inline constexpr TText kCorrectedWrongLabel{QT_TRANSLATE_NOOP(
    "km",
    "Количество исправленных кадров, причем исправленный кадр не совпал с исходным неискаженным "
    "кадром:")};
inline constexpr TText kCleanWrongLabel{QT_TRANSLATE_NOOP(
    "km",
    "Количество кадров, распознанных как неискаженные, причем исходный кадр на самом деле был "
    "искажен:")};
inline constexpr TText kFramesLabel{QT_TRANSLATE_NOOP("km", "Общее количество кадров:")};
inline constexpr TText kDistortedLabel{QT_TRANSLATE_NOOP("km", "Кол-во искаженных кадров:")};
inline constexpr TText kSpeedLabel{QT_TRANSLATE_NOOP(
    "km", "Средняя скорость обработки кадров (за секунду процессорного времени):")};
inline constexpr TText kAvgDistortLabel{
    QT_TRANSLATE_NOOP("km", "Среднее кол-во искажаемых байтов:")};
inline constexpr TText kNoLocatorLabel{
    QT_TRANSLATE_NOOP("km", "Количество кадров, для которых не найден полином локаторов ошибок:")};
// A locator polynomial of degree 4 has to have 4 different roots in the field. Fewer roots show
// that it describes no pattern of 4 errors.
inline constexpr TText kBadRootCountLabel{QT_TRANSLATE_NOOP(
    "km", "Кол-во кадров, для которых найдено некорректное количество локаторов:")};
// This can happen in frames shorter than 255 bytes: with n = 31 the valid positions are 0 to 30,
// and a locator that points to one of 31 to 254 proves that the distortion was beyond correction.
inline constexpr TText kRootsOutsideLabel{QT_TRANSLATE_NOOP(
    "km", "Кол-во кадров, для которых найдены некорректные локаторы (вне кадра):")};
inline constexpr TText kVerifyFailedLabel{
    QT_TRANSLATE_NOOP("km", "Кол-во кадров, после исправления которых получен ненулевой синдром:")};

// Statistics window: the exact model beside the counters
inline constexpr TText kExpectedHeader{QT_TRANSLATE_NOOP("km", "Ожидается")};
inline constexpr TText kDeviationHeader{QT_TRANSLATE_NOOP("km", "Откл., σ")};
inline constexpr TText kExpectedHint{QT_TRANSLATE_NOOP(
    "km", "Ожидаемое значение по точной модели кода и декодера для этого числа кадров")};
// For 10000 frames, an expected share of 0.01 and 130 frames counted, E is 100 and the standard
// error √(10000 · 0.01 · 0.99), about 9.95, so the formula gives 3.0 before the refinement by the
// exact tail.
inline constexpr TText kDeviationHint{QT_TRANSLATE_NOOP(
    "km",
    "Отклонение счетчика от ожидаемого в стандартных ошибках: (N - E) / √(кадры · доля · (1 - "
    "доля)), уточненное по точной вероятности биномиального хвоста")};
// The limit of 5 standard errors is written out in this hint and again in
// kTailProbabilityMarkedHint, so a different limit in the code has to be carried into both texts.
inline constexpr TText kDeviationMarkedHint{QT_TRANSLATE_NOOP(
    "km",
    "Отклонение больше 5 стандартных ошибок: при верных декодере и модели так практически не "
    "бывает")};
// Stands for a figure of the exact model that is still being computed; the model may finish after
// the last frame of the trials.
inline constexpr TText kTheoryPending{QT_TRANSLATE_NOOP("km", "расчет…")};

// Statistics window: the run on many workers and its seed
inline constexpr TText kWorkerCountLabel{QT_TRANSLATE_NOOP("km", "Потоков:")};
inline constexpr TText kWorkerCountHint{QT_TRANSLATE_NOOP(
    "km", "Количество рабочих потоков генератора: от 1 до числа ядер процессора")};
inline constexpr TText kSeedLabel{QT_TRANSLATE_NOOP("km", "Зерно генератора:")};
// The hint makes a promise: the same seed and parameters give the same counters with 1 worker or
// with 8. Any change to the way frames or random numbers are shared among the workers has to keep
// that.
inline constexpr TText kSeedHint{QT_TRANSLATE_NOOP(
    "km",
    "Начальное значение генератора случайных чисел. С тем же зерном и теми же параметрами "
    "испытания дают те же счетчики при любом числе потоков; пустое поле - зерно от часов")};
// With an empty seed field the seed comes from the clock, so a run can be repeated only with the
// seed reported under this caption.
inline constexpr TText kRunSeedCaption{QT_TRANSLATE_NOOP("km", "зерно испытаний: ")};
// The counterpart of kSpeedLabel, which divides by processor time. Four workers busy for 10
// seconds use 40 seconds of processor time, so 1000000 frames are 25000 a second there and 100000
// a second here.
inline constexpr TText kWallSpeedLabel{
    QT_TRANSLATE_NOOP("km", "Средняя скорость обработки кадров (за секунду реального времени):")};

// Main window's close query
inline constexpr TText kProbWorkerRunning{
    QT_TRANSLATE_NOOP("km", "Работает поток расчета вероятностей искажений!")};
inline constexpr TText kGeneratorRunning{
    QT_TRANSLATE_NOOP("km", "Работает генератор статистических испытаний!")};

}  // namespace km::texts

// The statistics window: tail probabilities, the progress and the end of a run.
namespace km::texts {

// Why the sigma figure misleads for rare outcomes: with E = 0.01 and a single frame counted, (1 -
// 0.01) / 0.1 is 9.9 standard errors, although such a count turns up in about one run of a
// hundred.
inline constexpr TText kTailProbabilityHint{QT_TRANSLATE_NOOP(
    "km",
    "Ожидаемое значение слишком мало для нормального приближения. P - вероятность того, что при "
    "верных декодере и модели счетчик отклонится от ожидаемого не меньше, чем сейчас (двусторонний "
    "хвост точного биномиального распределения)")};
// The 5,7E-7 is the two-sided probability of a normal deviation beyond 5 standard errors, so both
// ways of judging a counter mark it at the same rarity. The decimal comma belongs to the Russian
// text.
inline constexpr TText kTailProbabilityMarkedHint{QT_TRANSLATE_NOOP(
    "km",
    "P меньше вероятности отклонения больше 5 стандартных ошибок (5,7E-7): при верных декодере и "
    "модели так практически не бывает")};
inline constexpr TText kRunProgressHint{QT_TRANSLATE_NOOP("km", "Доля сгенерированных кадров")};
// %1 is filled in: 0:12:05, or <0:00:01.
inline constexpr TText kTimeLeft{QT_TRANSLATE_NOOP("km", "Осталось: %1")};
// Status line at the end of a run; %1 and %2 are frame counts.
inline constexpr TText kRunFinished{QT_TRANSLATE_NOOP("km", "Испытания завершены: кадров %1")};
// %1 is the number of frames done and %2 the number asked for. QString::arg fills the lowest
// marker first, so a translation may move the markers about but must not renumber them.
inline constexpr TText kRunStopped{
    QT_TRANSLATE_NOOP("km", "Испытания остановлены: кадров %1 из %2")};

// Stratified runs (modes 4 and 7) and p from Eb/N0 (modes 4 and 6).
inline constexpr TText kStratifiedCheck{QT_TRANSLATE_NOOP("km", "Стратифицированный прогон")};
// The estimate is the sum over u of the exact probability of u times the share observed among
// frames with u distorted bytes. If u = 9 has the probability 1E-8 and 5% of its frames show an
// outcome, it adds 5E-10, which a direct run of a million frames would hardly show.
inline constexpr TText kStratifiedCheckHint{QT_TRANSLATE_NOOP(
    "km",
    "Режимы 4 и 7: кадры с ровно u искаженными байтами для каждого u, доли взвешены точным "
    "распределением u - так видны и очень редкие исходы. Счетчики показывают оценку доли кадров "
    "± стандартная ошибка")};
// No frame seen with an outcome does not make its probability 0, and "0 ± 0" would look like an
// exact result. In that case the value is an upper bound and has to be read as such.
inline constexpr TText kStratifiedValueHint{QT_TRANSLATE_NOOP(
    "km",
    "Стратифицированный прогон: оценка доли кадров ± стандартная ошибка; ≤ - верхняя граница "
    "(95%), если ни один кадр не показал исход")};
// The divisor is the standard error of the weighted estimate, not the √(frames · share · (1 -
// share)) of kDeviationHint, which holds for frames drawn directly.
inline constexpr TText kStratifiedDeviationHint{QT_TRANSLATE_NOOP(
    "km", "Отклонение оценки доли от ожидаемой доли в стандартных ошибках оценки")};
inline constexpr TText kEbN0Check{QT_TRANSLATE_NOOP("km", "p по Eb/N0, дБ:")};
// For n = 31 and t = 4, R is 23/31, about 0.742. At 6.5 dB the ratio Eb/N0 is 10^0.65, about 4.47,
// so p = Q(√6.63) = Q(2.57), about 0.005. Converting the decibels first is essential.
inline constexpr TText kEbN0CheckHint{QT_TRANSLATE_NOOP(
    "km",
    "Режимы 4 и 6: p = Q(√(2 R Eb/N0)), R = (n - 2t)/n (BPSK, АБГШ, жесткие решения) вместо "
    "вероятности искажения бита, введенной выше")};
inline constexpr TText kEbN0FieldHint{QT_TRANSLATE_NOOP("km", "Eb/N0 в дБ, например 6,5")};
inline constexpr TText kEbN0NotNumber{QT_TRANSLATE_NOOP("km", "Eb/N0 должно быть числом (дБ)")};
inline const QString kEbN0ProbShown = QStringLiteral("p = %1");

// Saving a run's results, and the parameters that its copy and its file begin with.
inline constexpr TText kSaveResultsButton{QT_TRANSLATE_NOOP("km", "Сохранить результаты…")};
inline constexpr TText kSaveResultsCaption{
    QT_TRANSLATE_NOOP("km", "Сохранение результатов испытаний")};
// %1 is n and %2 is t: statistics_n31_t4. The pattern carries no file ending.
inline const QString kStatisticsFileName = QStringLiteral("statistics_n%1_t%2");
// The parameter captions from here on end at the colon, while kFrameLenLabel and kCapacityLabel
// end in a space that leaves room for a value in the same string.
inline constexpr TText kFirstRootParameter{
    QT_TRANSLATE_NOOP("km", "Первый корень порождающего многочлена (b):")};
inline constexpr TText kModeParameter{QT_TRANSLATE_NOOP("km", "Режим искажений:")};
inline constexpr TText kBitErrorProbParameter{
    QT_TRANSLATE_NOOP("km", "Вероятность искажения бита (p):")};
inline constexpr TText kErasureCountParameter{
    QT_TRANSLATE_NOOP("km", "Количество стираемых байтов (f):")};
inline constexpr TText kErasureProbParameter{
    QT_TRANSLATE_NOOP("km", "Вероятность стирания байта (pe):")};
inline constexpr TText kStratifiedParameter{QT_TRANSLATE_NOOP("km", "Стратифицированный прогон:")};
inline constexpr TText kSeedParameter{QT_TRANSLATE_NOOP("km", "Зерно испытаний:")};
// A stopped run has fewer frames than were asked for, so its shares are less precise; without this
// line a reader of the saved results could not tell.
inline constexpr TText kPartialParameter{QT_TRANSLATE_NOOP("km", "Испытания остановлены:")};
inline constexpr TText kYes{QT_TRANSLATE_NOOP("km", "да")};
inline constexpr TText kNo{QT_TRANSLATE_NOOP("km", "нет")};

}  // namespace km::texts

// The curves window.
namespace km::texts {

inline constexpr TText kButton13{QT_TRANSLATE_NOOP("km", "Кривые вероятностей")};
inline const QString kForm10Caption = QStringLiteral("Mirolex Curves");
inline constexpr TText kCurvesInputGroup{
    QT_TRANSLATE_NOOP("km", "Код и диапазон вероятности искажения бита (p):")};
inline constexpr TText kRangeFromLabel{QT_TRANSLATE_NOOP("km", "p от:")};
inline constexpr TText kRangeToLabel{QT_TRANSLATE_NOOP("km", "до:")};
inline constexpr TText kRangeFromHint{
    QT_TRANSLATE_NOOP("km", "Наименьшая вероятность искажения бита")};
inline constexpr TText kRangeToHint{
    QT_TRANSLATE_NOOP("km", "Наибольшая вероятность искажения бита")};
inline constexpr TText kSimulationGroup{
    QT_TRANSLATE_NOOP("km", "Статистические испытания при биномиальном распределении:")};
// This caption and those up to kSimulationGroupSoft go with the channels of kChannelNames;
// kSimulationGroupSets names no single channel, because each set brings its own.
inline constexpr TText kSimulationGroupErasure{
    QT_TRANSLATE_NOOP("km", "Статистические испытания на канале со стираниями:")};
inline constexpr TText kSimulationGroupBurst{
    QT_TRANSLATE_NOOP("km", "Статистические испытания на пакетном канале:")};
inline constexpr TText kSimulationGroupSoft{
    QT_TRANSLATE_NOOP("km", "Статистические испытания на канале с шумом, мягкие решения:")};
inline constexpr TText kSimulationGroupSets{
    QT_TRANSLATE_NOOP("km", "Статистические испытания на канале каждого набора:")};
inline constexpr TText kSimulationPointsLabel{QT_TRANSLATE_NOOP("km", "Значения p:")};
// The comma has two roles: followed by a digit it can be a decimal comma, followed by a space it
// separates two values. So "0,01, 0,05" is two values.
inline constexpr TText kSimulationPointsHint{QT_TRANSLATE_NOOP(
    "km",
    "Значения вероятности искажения бита через точку с запятой, пробел или запятую с пробелом, "
    "например 0,01; 0,05")};
inline constexpr TText kFramesPerPointLabel{QT_TRANSLATE_NOOP("km", "Кадров на точку: ")};
inline constexpr TText kOutcomesTab{QT_TRANSLATE_NOOP("km", "Исходы декодирования по p")};
// P_E(u) is the probability that a frame with exactly u distorted bytes is decoded to a wrong
// codeword. It is conditional on u, so it does not depend on p and needs an axis of its own.
inline constexpr TText kDecoderErrorTab{QT_TRANSLATE_NOOP("km", "Ошибка декодера P_E(u)")};
inline constexpr TText kSaveTableButton{QT_TRANSLATE_NOOP("km", "Сохранить таблицу (CSV)")};
inline constexpr TText kSavePictureButton{QT_TRANSLATE_NOOP("km", "Сохранить рисунок (PNG, SVG)")};
inline constexpr TText kSaveTableCaption{QT_TRANSLATE_NOOP("km", "Сохранение таблицы значений")};
inline constexpr TText kSavePictureCaption{QT_TRANSLATE_NOOP("km", "Сохранение рисунка")};
// Qt's file dialog reads the pattern in the parentheses to choose which files it lists, so a
// translation may change the words but has to keep (*.csv).
inline constexpr TText kCsvFilter{QT_TRANSLATE_NOOP("km", "Таблица CSV (*.csv)")};
inline constexpr TText kPngFilter{QT_TRANSLATE_NOOP("km", "Рисунок PNG (*.png)")};
// All three PNG filters have the same pattern *.png, so the path that the dialog returns does not
// tell the scale; only the filter chosen does.
inline constexpr TText kPngFilter2x{
    QT_TRANSLATE_NOOP("km", "Рисунок PNG, вдвое крупнее экранного (*.png)")};
inline constexpr TText kPngFilter3x{
    QT_TRANSLATE_NOOP("km", "Рисунок PNG, втрое крупнее экранного (*.png)")};
inline constexpr TText kSvgFilter{QT_TRANSLATE_NOOP("km", "Рисунок SVG (*.svg)")};

// The curves, in the order of the table's columns.
inline constexpr TText kCurveNames[5] = {
    TText{QT_TRANSLATE_NOOP("km", "P (T > t)")},
    TText{QT_TRANSLATE_NOOP("km", "Невозможность исправления")},
    TText{QT_TRANSLATE_NOOP("km", "Смежное исправление")},
    TText{QT_TRANSLATE_NOOP("km", "Маскирование искажения")},
    TText{QT_TRANSLATE_NOOP("km", "Остаточная ошибка кадра")}};
inline const QString kDecoderErrorCurve = QStringLiteral("P_E(u)");
// This Q is a share of words and not the Gaussian tail Q(x) of the Eb/N0 hints: it is the part of
// all words that lies within t bytes of a codeword. For n = 31 and t = 4 it is about 7.2E-6.
inline const QString kWithinRadiusLine = QStringLiteral("Q");
inline constexpr TText kBitErrorAxis{QT_TRANSLATE_NOOP("km", "Вероятность искажения бита p")};
inline constexpr TText kProbabilityAxis{QT_TRANSLATE_NOOP("km", "Вероятность")};
inline constexpr TText kDistortedBytesAxis{
    QT_TRANSLATE_NOOP("km", "Количество искаженных байтов u")};

// Status line; %1, %2, ... are filled in.
inline constexpr TText kCurvesComputing{QT_TRANSLATE_NOOP("km", "Расчет кривых...")};
inline constexpr TText kCurvesReady{QT_TRANSLATE_NOOP("km", "Кривые рассчитаны: n = %1, t = %2")};
// Zero has no logarithm, so a logarithmic scale has no place for it. A very small probability can
// become exactly 0 in floating point, and the curve then simply ends; this text tells the user
// why.
inline constexpr TText kCurvesPartlyDrawn{QT_TRANSLATE_NOOP(
    "km",
    "Кривые рассчитаны: n = %1, t = %2; значения, равные 0, на логарифмической шкале не показаны")};
// The third case beside kCurvesReady and kCurvesPartlyDrawn: the calculation succeeded, but the
// chart is empty. Without a message of its own this would look like a failure.
inline constexpr TText kCurvesNotDrawn{QT_TRANSLATE_NOOP(
    "km",
    "Кривые рассчитаны: n = %1, t = %2, но все их значения равны 0 и на логарифмической шкале "
    "не видны")};
// The lower bound excludes 0 because the axis of p is logarithmic, while p = 1 is allowed. Equal
// bounds are refused too, since they leave no range to draw.
inline constexpr TText kRangeInvalid{
    QT_TRANSLATE_NOOP("km", "Границы p должны удовлетворять условию 0 < p от < p до <= 1")};
inline constexpr TText kSimulationPointsInvalid{
    QT_TRANSLATE_NOOP("km", "Значения p для испытаний должны быть в диапазоне (0,1]")};
// %1 quotes the piece that cannot be read: "0,01,0,05" has commas without spaces, and nothing
// shows which of them separate values and which are decimal commas.
inline constexpr TText kSimulationPointsSeparator{QT_TRANSLATE_NOOP(
    "km",
    "Неоднозначная запятая в «%1»: разделяйте значения p точкой с запятой, пробелом или запятой "
    "с пробелом")};
// The markers come in pairs around p: point %1 of %2, p as %3, then frames %4 of %5, for example
// point 2 of 5 (p = 0.01), frames 3000 of 10000.
inline constexpr TText kSimulationProgress{
    QT_TRANSLATE_NOOP("km", "Испытания: точка %1 из %2 (p = %3), кадров %4 из %5")};
inline constexpr TText kSimulationDone{QT_TRANSLATE_NOOP("km", "Испытания завершены: точек %1")};
inline constexpr TText kSimulationStopped{
    QT_TRANSLATE_NOOP("km", "Испытания остановлены: точек %1")};
// For a stop in the middle of a point: the whole points are counted in %1, and the frames already
// decoded at the unfinished one are reported in %2. kSimulationStopped is the text without such a
// remainder.
inline constexpr TText kSimulationStoppedPartial{
    QT_TRANSLATE_NOOP("km", "Испытания остановлены: точек %1 и неполная точка из %2 кадров")};
inline constexpr TText kCurvesStartFailed{
    QT_TRANSLATE_NOOP("km", "Ошибка создания и запуска расчета кривых.")};
inline constexpr TText kSimulationStartFailed{
    QT_TRANSLATE_NOOP("km", "Ошибка создания и запуска испытаний.")};
inline constexpr TText kCurveReadout{QT_TRANSLATE_NOOP("km", "%1: p = %2; вероятность = %3")};
inline constexpr TText kDecoderErrorReadout{
    QT_TRANSLATE_NOOP("km", "%1: u = %2; вероятность = %3")};
inline constexpr TText kSimulatedReadout{
    QT_TRANSLATE_NOOP("km", "%1 (испытания): p = %2; доля = %3 [%4; %5]")};
// The frame count takes %2 here, so p, the share and the interval bounds each move up one marker
// against kSimulatedReadout. The two texts cannot share one list of arguments.
inline constexpr TText kPartialSimulatedReadout{
    QT_TRANSLATE_NOOP("km", "%1 (неполная точка, кадров %2): p = %3; доля = %4 [%5; %6]")};
inline constexpr TText kPartialPointLegend{QT_TRANSLATE_NOOP("km", "Неполная точка")};
inline constexpr TText kFileSaved{QT_TRANSLATE_NOOP("km", "Сохранено: %1")};
// One, two or three files can be reported: kFileSaved takes one name, this text two, and
// kThreeFilesSaved further down three.
inline constexpr TText kFilesSaved{QT_TRANSLATE_NOOP("km", "Сохранено: %1 и %2")};
// The simulated points are saved beside the table, under its name with this ending.
inline const QString kPointsFileSuffix = QStringLiteral("_points");
// The names the save dialogs propose, and the caption of a saved picture.
inline const QString kTableFileName = QStringLiteral("curves_n%1_t%2");
// The same pattern as kTableFileName, so the table and the picture of one code differ in their
// file endings alone; the decoder error chart has a name of its own.
inline const QString kOutcomesFileName = QStringLiteral("curves_n%1_t%2");
inline const QString kDecoderErrorFileName = QStringLiteral("decoder_error_n%1_t%2");
inline constexpr TText kPictureCode{
    QT_TRANSLATE_NOOP("km", "Код Рида-Соломона над GF(2^8): n = %1, t = %2, k = %3")};
// Begins with a semicolon because it continues the sentence of kPictureCode, whose k is n - 2t: "n
// = 31, t = 4, k = 23; ...". kPictureDecoderError is the continuation for the other chart.
inline constexpr TText kPictureOutcomes{
    QT_TRANSLATE_NOOP("km", "; биномиальное распределение искажений, p от %1 до %2")};
inline constexpr TText kPictureDecoderError{
    QT_TRANSLATE_NOOP("km", "; вероятность ошибки декодера при u искаженных байтах")};
inline constexpr TText kFileNotSaved{QT_TRANSLATE_NOOP("km", "Не удалось сохранить файл %1")};

// Several sets of curves: a code, a channel and the curves drawn of it.
inline constexpr TText kCurveSetsGroup{QT_TRANSLATE_NOOP("km", "Наборы кривых:")};
inline constexpr TText kCurveSetsHint{QT_TRANSLATE_NOOP(
    "km",
    "Наборы кривых, каждый своим цветом; флажок показывает или скрывает набор. Код выбранного "
    "набора задают ползунки n и t, канал и кривые - поля справа")};
inline constexpr TText kAddSetButton{QT_TRANSLATE_NOOP("km", "Добавить")};
// A new set starts as a copy, with the same code and channel, so its curves lie exactly on those
// of the original until one of its settings is changed.
inline constexpr TText kAddSetHint{
    QT_TRANSLATE_NOOP("km", "Добавить набор: копию выбранного, со своим цветом")};
inline constexpr TText kRemoveSetButton{QT_TRANSLATE_NOOP("km", "Удалить")};
inline constexpr TText kRemoveSetHint{QT_TRANSLATE_NOOP("km", "Удалить выбранный набор")};
inline constexpr TText kChannelLabel{QT_TRANSLATE_NOOP("km", "Канал:")};
// A name's position stands for its channel, so the order must not change on its own. TText has no
// default constructor, hence an array size that does not match the number of names stops the
// compilation in either direction.
inline constexpr TText kChannelNames[4] = {
    TText{QT_TRANSLATE_NOOP("km", "биномиальный")}, TText{QT_TRANSLATE_NOOP("km", "со стираниями")},
    TText{QT_TRANSLATE_NOOP("km", "пакетный")},
    TText{QT_TRANSLATE_NOOP("km", "с шумом, мягкие решения")}};
// In the erasure channel the two chances are not independent draws on the same byte: an erased
// byte is not counted as distorted, which leaves the distortion the share 1 - pe of the bytes.
inline constexpr TText kChannelHint{QT_TRANSLATE_NOOP(
    "km",
    "Биномиальный: каждый байт искажается независимо с вероятностью 1 - (1 - p)^8. Со "
    "стираниями: каждый байт стирается с вероятностью pe, иначе искажается, как в биномиальном. "
    "Пакетный: цепь Гилберта-Эллиота за перемежителем глубины I; в хорошем состоянии байт "
    "искажается, как в биномиальном, в плохом - с вероятностью eb при любом p")};
inline const QString kErasureProbLabel = QStringLiteral("pe:");
inline constexpr TText kErasureProbHint{
    QT_TRANSLATE_NOOP("km", "Вероятность стирания байта (декодер знает стертые позиции)")};
// Matches kBurstHints entry by entry. There is no eg here, unlike in kStatsBurstLabels: in the
// curves the good state follows the axis through 1 - (1 - p)^8, so only the bad state has a
// probability to enter.
inline const QString kBurstLabels[4] = {QStringLiteral("b:"), QStringLiteral("g:"),
                                        QStringLiteral("eb:"), QStringLiteral("I:")};
// The time spent in the bad state is geometrically distributed with the mean 1/g: g = 0.25 gives
// bursts of 4 bytes on average. The number b governs how often bursts begin, not how long they
// last.
inline constexpr TText kBurstHints[4] = {
    TText{QT_TRANSLATE_NOOP("km",
                            "Вероятность перехода из хорошего состояния в плохое за время байта")},
    TText{QT_TRANSLATE_NOOP(
        "km",
        "Вероятность перехода из плохого состояния в хорошее за время байта; средняя "
        "длина пакета 1/g байтов")},
    TText{QT_TRANSLATE_NOOP(
        "km",
        "Вероятность искажения байта в плохом состоянии; в хорошем она следует оси: "
        "1 - (1 - p)^8")},
    TText{QT_TRANSLATE_NOOP("km",
                            "Глубина перемежения I, 1..255: кадр занимает каждый I-й байт блока")}};
inline constexpr TText kSoftDecoderLabel{QT_TRANSLATE_NOOP("km", "Декодер:")};
// The decoder names are typed as they stand in both languages; ETA, T and ORDER are places for a
// number. A translation that altered the names would tell the user to type something else.
inline constexpr TText kSoftDecoderHint{QT_TRANSLATE_NOOP(
    "km",
    "Декодер мягких решений: hard, threshold:auto, gmd, chase:ETA, gmd-chase:ETA, random:T, "
    "osd:ORDER. Линия ошибки кадра - точная P (T > t) жесткого декодера, точки - испытания "
    "выбранного декодера; остальные кривые показывают только точки")};
inline constexpr TText kCurvesShownHint{
    QT_TRANSLATE_NOOP("km", "Рисовать кривую выбранного набора")};
// How the list, the legend and the readout name a set; %1, %2, ... are filled in.
inline const QString kSetCode = QStringLiteral("RS(%1,%2)");
// The set descriptions begin with a comma because they follow kSetCode: "RS(31,23), ... pe = 0,1".
inline constexpr TText kSetErasure{QT_TRANSLATE_NOOP("km", ", стирания pe = %1")};
inline constexpr TText kSetBurst{QT_TRANSLATE_NOOP("km", ", пакеты I = %1")};
inline constexpr TText kSetSoft{QT_TRANSLATE_NOOP("km", ", мягкие: %1")};
inline const QString kSetCurve = QStringLiteral("%1: %2");
// Each error counts twice and each erasure once. For t = 4, 2 errors and 4 erasures make 8 and are
// still correctable, 3 errors and 3 erasures make 9 and are not. Without erasures the condition
// becomes e > t.
inline const QString kErasureBeyondCapacity = QStringLiteral("P (2e + f > 2t)");
inline constexpr TText kSoftBeyondCapacity{
    QT_TRANSLATE_NOOP("km", "Ошибка кадра (линия - жесткий декодер, P (T > t))")};
// Between the names of one line style that the sets drawn name differently.
inline const QString kCurveNameSeparator = QStringLiteral(" / ");
// A set in a picture's caption.
inline const QString kPictureSetCode = QStringLiteral("RS(%1,%2), t = %3");
inline constexpr TText kPictureBinomial{
    QT_TRANSLATE_NOOP("km", ", биномиальное распределение искажений")};
inline constexpr TText kPictureErasure{
    QT_TRANSLATE_NOOP("km", ", стирания с вероятностью pe = %1, иначе биномиальные искажения")};
// The good state's rate is written as a formula and not as a number, because it changes with p
// along the axis; the other four parameters are fixed for the whole curve.
inline constexpr TText kPictureBurst{QT_TRANSLATE_NOOP(
    "km", ", пакетные искажения (b = %1, g = %2, eb = %3, I = %4; eg = 1 - (1 - p)^8)")};
inline constexpr TText kPictureSoft{
    QT_TRANSLATE_NOOP("km", ", BPSK на канале с АБГШ, мягкие решения, декодер %1")};
// %1 takes the descriptions of all sets, joined by kPictureSetSeparator. One of the two range
// texts below can follow, which is why both begin with a full stop.
inline constexpr TText kPictureSets{QT_TRANSLATE_NOOP("km", "Коды Рида-Соломона над GF(2^8): %1")};
inline const QString kPictureSetSeparator = QStringLiteral("; ");
inline constexpr TText kPictureRangeP{QT_TRANSLATE_NOOP("km", ". p от %1 до %2")};
inline constexpr TText kPictureRangeEbN0{
    QT_TRANSLATE_NOOP("km", ". Eb/N0 от %1 до %2 дБ (BPSK, АБГШ, жесткие решения)")};

// The horizontal axis: p or Eb/N0.
inline constexpr TText kAxisLabel{QT_TRANSLATE_NOOP("km", "Ось:")};
// The position gives the axis: 0 for p and 1 for Eb/N0.
inline constexpr TText kAxisNames[2] = {TText{QT_TRANSLATE_NOOP("km", "p")},
                                        TText{QT_TRANSLATE_NOOP("km", "Eb/N0, дБ")}};
// The rate makes the same Eb/N0 mean a different p for every code rate. At 6.5 dB a code with n =
// 31 and t = 4 has p of about 0.005, one with n = 31 and t = 8 about 0.019, so sets share this
// axis but not their values of p.
inline constexpr TText kAxisHint{QT_TRANSLATE_NOOP(
    "km",
    "Горизонтальная ось: вероятность искажения бита p (логарифмическая шкала) или Eb/N0 в дБ "
    "(линейная шкала; BPSK на канале с аддитивным белым гауссовым шумом и жесткими решениями: "
    "p = Q(sqrt(2 R Eb/N0)), R = (n - 2t)/n у каждого набора свой)")};
inline constexpr TText kCurvesInputGroupEbN0{QT_TRANSLATE_NOOP("km", "Код и диапазон Eb/N0 (дБ):")};
inline constexpr TText kEbN0FromLabel{QT_TRANSLATE_NOOP("km", "Eb/N0 от:")};
inline constexpr TText kEbN0FromHint{QT_TRANSLATE_NOOP("km", "Наименьшее Eb/N0, дБ")};
inline constexpr TText kEbN0ToHint{QT_TRANSLATE_NOOP("km", "Наибольшее Eb/N0, дБ")};
inline constexpr TText kEbN0Axis{
    QT_TRANSLATE_NOOP("km", "Eb/N0, дБ (BPSK, АБГШ, жесткие решения)")};
// Unlike p, a value in decibels has no forbidden range: 0 dB is a ratio of 1 and -3 dB about one
// half. Being a number and the order of the two bounds are the only demands.
inline constexpr TText kEbN0RangeInvalid{
    QT_TRANSLATE_NOOP("km", "Границы Eb/N0 должны быть числами (дБ), Eb/N0 от < Eb/N0 до")};
inline constexpr TText kEbN0PointsInvalid{
    QT_TRANSLATE_NOOP("km", "Значения Eb/N0 для испытаний должны быть числами (дБ)")};
inline constexpr TText kEbN0PointsLabel{QT_TRANSLATE_NOOP("km", "Eb/N0, дБ:")};
inline constexpr TText kEbN0PointsHint{QT_TRANSLATE_NOOP(
    "km",
    "Значения Eb/N0 в дБ через точку с запятой, пробел или запятую с пробелом, например 6; 6,5")};
inline constexpr TText kEbN0Readout{QT_TRANSLATE_NOOP("km", "Eb/N0 = %1 дБ; %2")};

// What no code of a soft-decision set's length and rate can beat, on the Eb/N0 axis.
inline constexpr TText kLimitNames[3] = {
    TText{QT_TRANSLATE_NOOP("km", "Предел BPSK (емкость)")},
    TText{QT_TRANSLATE_NOOP("km", "Граница сферической упаковки (1959)")},
    TText{QT_TRANSLATE_NOOP("km", "Нормальная аппроксимация")}};
inline constexpr TText kShowLimits{QT_TRANSLATE_NOOP("km", "Пределы канала")};
// The capacity limit of BPSK depends on the code's rate alone, the other two lines on its length
// as well. The normal approximation estimates what the best codes reach and is not a strict bound.
inline constexpr TText kShowLimitsHint{QT_TRANSLATE_NOOP(
    "km",
    "На оси Eb/N0 показать для кода каждого набора с мягкими решениями предел BPSK (емкость "
    "канала), границу сферической упаковки Шеннона (1959) и нормальную аппроксимацию")};
// The axis title without the hard decisions that kEbN0Axis names; a soft decoder works with the
// reliability of the received values too.
inline constexpr TText kEbN0AxisSoft{QT_TRANSLATE_NOOP("km", "Eb/N0, дБ (BPSK, АБГШ)")};
inline constexpr TText kThreeFilesSaved{QT_TRANSLATE_NOOP("km", "Сохранено: %1, %2 и %3")};
// The limit lines are saved beside the table, under its name with this ending.
inline const QString kLimitsFileSuffix = QStringLiteral("_limits");

// Status line with several sets, or a set that cannot be drawn.
inline constexpr TText kSetsReady{QT_TRANSLATE_NOOP("km", "Кривые рассчитаны: наборов %1")};
inline constexpr TText kSetsPartlyDrawn{QT_TRANSLATE_NOOP(
    "km",
    "Кривые рассчитаны: наборов %1; значения, равные 0, на логарифмической шкале не показаны")};
inline constexpr TText kSetsNotDrawn{QT_TRANSLATE_NOOP(
    "km",
    "Кривые рассчитаны: наборов %1, но все их значения равны 0 и на логарифмической шкале не "
    "видны")};
// b and g must not both be 0 because the chain spends the share b / (b + g) of its time in the bad
// state, which would be 0/0. With b = 0.01 and g = 0.25 the share is about 0.038.
inline constexpr TText kSetInvalid{
    QT_TRANSLATE_NOOP("km",
                      "Параметры канала набора %1 неверны: вероятности от 0 до 1, b и g не равны 0 "
                      "одновременно, I от 1 до 255")};
inline constexpr TText kNoSetShown{QT_TRANSLATE_NOOP("km", "Все наборы скрыты")};

// Simulated points beyond the direct ones.
inline constexpr TText kStratifiedPointLegend{QT_TRANSLATE_NOOP("km", "Стратифицированная точка")};
// A share of 0 has no place on a logarithmic scale either, so an outcome that was not observed
// appears at its upper bound and needs a legend entry that sets it apart from a measured share.
inline constexpr TText kUpperBoundLegend{
    QT_TRANSLATE_NOOP("km", "Не наблюдалось: верхняя граница 95%")};
inline constexpr TText kStratifiedReadout{
    QT_TRANSLATE_NOOP("km", "%1 (стратифицированные испытания): p = %2; доля = %3 [%4; %5]")};
// There is one bound instead of an interval, and the frame count is given because it decides the
// bound: the more frames without the outcome, the lower it lies.
inline constexpr TText kUpperBoundReadout{
    QT_TRANSLATE_NOOP("km", "%1 (испытания, кадров %2): p = %3; не наблюдалось, доля < %4")};
inline constexpr TText kPublishedPointsLegend{
    QT_TRANSLATE_NOOP("km", "Опубликованное моделирование RS(255,223)")};
// Measured points from a CSV of the user's, drawn over the curves.
inline constexpr TText kAddMeasuredButton{QT_TRANSLATE_NOOP("km", "Наложить измерения (CSV)...")};
// A file with decimal commas needs another separator, for example the first line
// "p;share;low;high" followed by "0,01;0,002;0,001;0,004".
inline constexpr TText kAddMeasuredHint{QT_TRANSLATE_NOOP(
    "km",
    "Нанести на график свои точки из файла CSV: первая строка - имена столбцов p (или ebn0, "
    "Eb/N0 в дБ) и share (доля), по желанию low и high (границы интервала); разделитель - "
    "запятая, точка с запятой или табуляция")};
inline constexpr TText kRemoveMeasuredButton{QT_TRANSLATE_NOOP("km", "Убрать измерения")};
inline constexpr TText kRemoveMeasuredHint{
    QT_TRANSLATE_NOOP("km", "Убрать с графика все наложенные измерения")};
inline constexpr TText kOpenMeasuredCaption{QT_TRANSLATE_NOOP("km", "Измерения для наложения")};
inline constexpr TText kMeasuredAdded{QT_TRANSLATE_NOOP("km", "Измерения из %1: точек %2")};
// The file was read without an error, but it has a column only for the axis that is not chosen at
// the moment; the points are counted in %2 and not drawn.
inline constexpr TText kMeasuredOtherAxis{QT_TRANSLATE_NOOP(
    "km", "Измерения из %1: точек %2; для этой оси в файле нет столбца, точки не показаны")};
inline constexpr TText kMeasuredUnreadable{QT_TRANSLATE_NOOP("km", "Не удалось прочитать файл %1")};
inline constexpr TText kMeasuredNoRows{QT_TRANSLATE_NOOP("km", "%1: в файле нет ни одной точки")};
inline constexpr TText kMeasuredNoAxis{
    QT_TRANSLATE_NOOP("km", "%1: в первой строке нет столбца p или ebn0")};
inline constexpr TText kMeasuredNoShare{
    QT_TRANSLATE_NOOP("km", "%1: в первой строке нет столбца share")};
// One bound alone gives no interval to draw, so a file has to name both columns or neither.
inline constexpr TText kMeasuredOneBound{
    QT_TRANSLATE_NOOP("km", "%1: границы интервала нужны обе, low и high")};
// With a comma as separator the first line "p,share" has two fields, but the row "0,01,0,5" has
// four. The decimal comma is therefore noticed by the number of fields, before any number is read
// wrongly.
inline constexpr TText kMeasuredRagged{QT_TRANSLATE_NOOP(
    "km",
    "%1, строка %2: число полей не то, что в первой строке (десятичная запятая при разделителе "
    "запятой?)")};
inline constexpr TText kMeasuredNotANumber{
    QT_TRANSLATE_NOOP("km", "%1, строка %2: в столбце %3 не число")};
// The ranges differ at zero: p = 0 is refused, while a share of 0 is a valid measurement. The
// interval has to enclose the share, with equality allowed at both ends.
inline constexpr TText kMeasuredOutOfRange{QT_TRANSLATE_NOOP(
    "km", "%1, строка %2: %3 вне допустимого: p в (0; 1], доли в [0; 1], low <= share <= high")};
inline constexpr TText kMeasuredReadout{QT_TRANSLATE_NOOP("km", "%1: %2 = %3; доля = %4")};
// The leading space lets it follow kMeasuredReadout directly; points without low and high do
// without it.
inline const QString kMeasuredInterval = QStringLiteral(" [%1; %2]");
// The names the save dialogs propose for several sets: their number and the first set's code.
inline const QString kSetsFileName = QStringLiteral("curves_%1sets_n%2_t%3");
inline const QString kDecoderErrorSetsFileName = QStringLiteral("decoder_error_%1sets_n%2_t%3");

}  // namespace km::texts

// The statistics window: the erasure modes, the burst channel and the erasure counters.
namespace km::texts {

// The modes beside the four of the window, each with its fields.
inline constexpr TText kModeFixedErasures{QT_TRANSLATE_NOOP(
    "km",
    "Искажать заданное количество байтов (w) и стирать заданное количество других байтов (f):")};
// Erasure is decided first and only the bytes left can be distorted. With n = 31, pe = 0.1 and p =
// 0.01 a frame has on average 3.1 erased and about 2.2 distorted bytes.
inline constexpr TText kModeRandomErasures{QT_TRANSLATE_NOOP(
    "km",
    "Стирать каждый байт с заданной вероятностью (pe), а нестертый искажать с вероятностью "
    "1 - (1 - p)^8 при заданной выше вероятности искажения бита (p):")};
// The interleaver spreads a burst over the frames of a block: with I = 5, ten bytes in a row hit
// each of the five frames twice instead of one frame ten times.
inline constexpr TText kModeBurst{QT_TRANSLATE_NOOP(
    "km",
    "Искажать пакетами: канал Гилберта-Эллиота (хорошее и плохое состояния) за перемежителем, "
    "блок из I кадров передается побайтно вперемежку:")};
// The text carries the number of its mode. The hints of the stratified run and of Eb/N0 name modes
// by number as well, so renumbering the modes means changing all these texts.
inline constexpr TText kModeSoft{QT_TRANSLATE_NOOP("km", "8 - канал с шумом, мягкие решения")};
inline constexpr TText kStatsSoftDecoderHint{QT_TRANSLATE_NOOP(
    "km",
    "Декодер мягких решений: hard, threshold:auto, gmd, chase:ETA, gmd-chase:ETA, random:T, "
    "osd:ORDER. Eb/N0 в дБ - в поле Eb/N0 ниже")};
inline constexpr TText kDecodingsLabel{QT_TRANSLATE_NOOP("km", "Декодирований на кадр:")};
// The erased bytes are other bytes than the distorted ones, so both numbers share the frame: with
// n = 31 and w = 4 at most 27 bytes can be erased.
inline constexpr TText kErasureCountHint{
    QT_TRANSLATE_NOOP("km", "Количество стираемых байтов в каждом кадре (f): от 0 до n - w")};
inline constexpr TText kErasureProbFieldHint{QT_TRANSLATE_NOOP(
    "km", "Вероятность стирания байта (pe), от 0 до 1; декодер знает позиции стертых байтов")};
// Five entries in step with kStatsBurstHints. The good state has its own field eg here, since the
// statistics window has no axis of p for it to follow.
inline const QString kStatsBurstLabels[5] = {QStringLiteral("b:"), QStringLiteral("g:"),
                                             QStringLiteral("eg:"), QStringLiteral("eb:"),
                                             QStringLiteral("I:")};
// With I = 3 the frame j = 1 takes the bytes 1, 4, 7 and so on. Starting in the stationary state
// means starting bad with the probability b / (b + g), so the mean rate is the same from the first
// byte of a block on.
inline constexpr TText kStatsBurstHints[5] = {
    TText{QT_TRANSLATE_NOOP("km",
                            "Вероятность перехода из хорошего состояния в плохое за время байта")},
    TText{QT_TRANSLATE_NOOP(
        "km",
        "Вероятность перехода из плохого состояния в хорошее за время байта; средняя "
        "длина пакета 1/g байтов")},
    TText{QT_TRANSLATE_NOOP("km", "Вероятность искажения байта в хорошем состоянии")},
    TText{QT_TRANSLATE_NOOP("km", "Вероятность искажения байта в плохом состоянии")},
    TText{QT_TRANSLATE_NOOP(
        "km",
        "Глубина перемежения I, от 1 до 255: кадр j блока занимает байты j, j + I, "
        "j + 2I, ...; каждый блок начинается в стационарном состоянии")}};
// What the chain's parameters give; %1 the mean burst length in bytes, %2 the mean byte error
// rate.
inline constexpr TText kBurstStationary{QT_TRANSLATE_NOOP(
    "km", "Средняя длина пакета 1/g: %1 байт; средняя вероятность искажения байта: %2")};
inline constexpr TText kBurstStationaryInvalid{QT_TRANSLATE_NOOP("km", "Параметры канала неверны")};
// For a mean such as 1/g at g = 0: a burst that has begun then never ends, and its mean length has
// no finite value.
inline const QString kInfinity = QStringLiteral("∞");

// The erasure counters and their group.
inline constexpr TText kErasureStatsGroup{QT_TRANSLATE_NOOP("km", "Статистика стираний:")};
inline constexpr TText kErasedLabel{
    QT_TRANSLATE_NOOP("km", "Кол-во кадров, в которых стерт хотя бы 1 байт:")};
inline constexpr TText kAvgErasedLabel{QT_TRANSLATE_NOOP("km", "Среднее кол-во стираемых байтов:")};
// More than 2t erasures leave more unknown bytes than there are check equations: with t = 4 the
// ninth erasure is one too many. As these frames are among the uncorrectable ones, adding both
// counters would count them twice.
inline constexpr TText kTooManyErasuresLabel{QT_TRANSLATE_NOOP(
    "km",
    "Кол-во кадров, отвергнутых декодером из-за более чем 2t стираний (входят в неисправимые):")};

// Deviations of a run whose frames come in interleaver blocks, judged on the blocks.
inline constexpr TText kBlockDeviationHint{QT_TRANSLATE_NOOP(
    "km",
    "Кадры блока перемежения зависимы, блоки независимы: отклонение счетчика от ожидаемого в "
    "стандартных ошибках, оцененных по разбросу счетчика между блоками")};
// The P given here is an upper bound and not the exact tail of kTailProbabilityHint: the frames of
// one block depend on each other, so the binomial distribution does not describe the counter.
inline constexpr TText kBlockTailHint{QT_TRANSLATE_NOOP(
    "km",
    "Блоков с этим исходом (или без него) слишком мало для оценки разброса. P - граница "
    "вероятности отклониться от ожидаемого не меньше, чем сейчас, верная для любой цепи "
    "(блоки независимы, в блоке не больше I кадров)")};

// Copying what the windows show.

// The context menus' item of the grids and of the windows whose figures are copied whole.
inline constexpr TText kCopyCells{QT_TRANSLATE_NOOP("km", "Копировать")};
inline constexpr TText kCopyResults{QT_TRANSLATE_NOOP("km", "Копировать результаты")};

}  // namespace km::texts

// The code of the workbench: a standard's profile or a code of one's own, its field and basis,
// interleaved blocks, frames pasted, loaded and saved.
namespace km::texts {

// Main window: the choice of the code
inline constexpr TText kCodeLabel{QT_TRANSLATE_NOOP("km", "Код:")};
inline constexpr TText kCustomCode{QT_TRANSLATE_NOOP("km", "Свой код")};
// A block of 5 codewords with k = 223 holds 1115 information bytes; a text of 100 bytes leaves
// 1015 of them to be filled with zeros.
inline constexpr TText kCodeHint{
    QT_TRANSLATE_NOOP("km",
                      "Код стандарта задает n и k: текст заполняет k информационных байтов каждого "
                      "кодового слова блока, недостающие байты дополняются нулями")};
inline constexpr TText kCustomCodeHint{
    QT_TRANSLATE_NOOP("km", "Поле, шаг корней, базис и глубина перемежения своего кода")};
inline constexpr TText kPolynomialLabel{QT_TRANSLATE_NOOP("km", "Поле:")};
inline constexpr TText kPolynomialHint{
    QT_TRANSLATE_NOOP("km", "Примитивный полином поля GF(2^8) для своего кода")};
inline constexpr TText kRootStepLabel{QT_TRANSLATE_NOOP("km", "Шаг s:")};
// 255 is 3 · 5 · 17, so s = 11 is allowed and s = 3 is not: beta = alpha^3 has only 85 different
// powers, and two positions 85 bytes apart in a frame would get the same locator.
inline constexpr TText kRootStepHint{QT_TRANSLATE_NOOP(
    "km",
    "Шаг корней порождающего полинома: корни beta^b, beta^(b+1), ... при beta = alpha^s; "
    "s взаимно просто с 255")};
inline constexpr TText kDualBasisBox{QT_TRANSLATE_NOOP("km", "Дуальный базис")};
inline constexpr TText kInterleaveLabel{QT_TRANSLATE_NOOP("km", "Глубина I:")};
inline constexpr TText kInterleaveHint{
    QT_TRANSLATE_NOOP("km", "Количество кодовых слов в блоке, перемежаемых побайтно")};
// %1 information bytes per codeword, %2 codewords.
inline constexpr TText kProfileFill{QT_TRANSLATE_NOOP(
    "km", "Текст заполняет %1 информационных байтов каждого из %2 кодовых слов (остаток - нули)")};
// %1 the block's length.
inline constexpr TText kBlockTooLong{QT_TRANSLATE_NOOP(
    "km", "Кодер: Блок из %1 байтов не помещается в среду искажения (не более 4080 байтов)")};
inline constexpr TText kCodewordLabel{QT_TRANSLATE_NOOP("km", "Кодовое слово:")};
// Interleaved codewords are decoded one by one, so the windows that show a polynomial or a
// syndrome need one of them picked.
inline constexpr TText kCodewordHint{QT_TRANSLATE_NOOP(
    "km", "Кодовое слово блока, которое показывают окна порождающего полинома и декодера")};
// A piece to be appended, as the comma at its beginning shows.
inline constexpr TText kDualMedium{QT_TRANSLATE_NOOP("km", ", дуальный базис")};

// Inspection windows: the basis of their values; %1 the field polynomial in hex.
inline constexpr TText kPolynomialBasisNote{
    QT_TRANSLATE_NOOP("km", "Значения в полиномиальном базисе поля 0x%1")};
// The values shown and the bytes in the medium are in different bases here, so the same byte reads
// differently in the two places without anything being wrong.
inline constexpr TText kDualBasisNote{QT_TRANSLATE_NOOP(
    "km", "Значения в полиномиальном базисе поля 0x%1; кадр в среде - в дуальном базисе")};
// %1 the codeword, %2 the codewords of the block.
inline constexpr TText kCodewordNote{QT_TRANSLATE_NOOP("km", "; кодовое слово %1 из %2")};

// Frames pasted, loaded and saved
// %1 the column where the text goes wrong, %2 what is wrong.
inline constexpr TText kPasteRefusedAt{
    QT_TRANSLATE_NOOP("km", "Вставка: символ %1: %2. Кадр не изменен.")};
// For a fault of the pasted text as a whole, where no single character is to blame. %1 is the
// reason here, while in kPasteRefusedAt %1 is the column and %2 the reason.
inline constexpr TText kPasteRefused{QT_TRANSLATE_NOOP("km", "Вставка: %1. Кадр не изменен.")};
// Hex bytes pasted into the information block; %1 the column, %2 what is wrong.
inline constexpr TText kPasteInfoRefusedAt{
    QT_TRANSLATE_NOOP("km", "Вставка: символ %1: %2. Информационный блок не изменен.")};
// %1 the bytes pasted, %2 the most the custom code's information holds.
inline constexpr TText kPasteInfoTooLong{
    QT_TRANSLATE_NOOP("km", "В строке %1 байт(ов), а информационный блок вмещает не более %2")};
inline constexpr TText kPasteNoFrame{
    QT_TRANSLATE_NOOP("km", "Вставка: Сначала закодируйте кадр выбранным кодом.")};
// Milder than kPasteNoFrame: a loaded frame will do here, while pasting asks for a frame encoded
// with the chosen code.
inline constexpr TText kIdentifyNoFrame{
    QT_TRANSLATE_NOOP("km", "Какой это код: Сначала закодируйте или загрузите кадр.")};
inline constexpr TText kLoadFrames{QT_TRANSLATE_NOOP("km", "Загрузить кадры...")};
inline constexpr TText kSaveFrame{QT_TRANSLATE_NOOP("km", "Сохранить кадр...")};
inline constexpr TText kLoadFramesCaption{QT_TRANSLATE_NOOP("km", "Загрузить кадры")};
inline constexpr TText kSaveFrameCaption{QT_TRANSLATE_NOOP("km", "Сохранить кадр")};
// Three filters in one string, divided by the two semicolons that Qt's file dialog splits at. A
// translation has to keep these and the patterns in the parentheses.
inline constexpr TText kFrameFilter{QT_TRANSLATE_NOOP(
    "km", "Кадры в шестнадцатеричном виде (*.txt *.hex);;Двоичные кадры (*.bin);;Все файлы (*)")};
// %1 the file.
inline constexpr TText kFileUnreadable{QT_TRANSLATE_NOOP("km", "Файл %1 не удалось прочитать.")};
inline constexpr TText kFileUnwritable{QT_TRANSLATE_NOOP("km", "Файл %1 не удалось записать.")};
// %1 the line, %2 the column, %3 what is wrong.
inline constexpr TText kLoadRefusedAt{
    QT_TRANSLATE_NOOP("km", "Загрузка: строка %1, символ %2: %3")};
// %1 the line, %2 what is wrong.
inline constexpr TText kLoadRefused{QT_TRANSLATE_NOOP("km", "Загрузка: строка %1: %2")};
// %1 frames loaded, %2 the file.
inline constexpr TText kFramesLoaded{QT_TRANSLATE_NOOP("km", "Загружено кадров: %1 из файла %2")};
inline constexpr TText kFrameSaved{QT_TRANSLATE_NOOP("km", "Кадр сохранен в файл %1")};

}  // namespace km::texts

// The list of a file's frames and the question which code a frame belongs to.
namespace km::texts {

// The list of frames
inline const QString kFrameListCaption = QStringLiteral("Received Frames");
inline constexpr TText kFrameListGroup{
    QT_TRANSLATE_NOOP("km", "Кадры из файла, декодированные кодом %1")};
inline constexpr TText kFrameStatusColumn{QT_TRANSLATE_NOOP("km", "Статус декодера")};
inline constexpr TText kFrameErrorsColumn{QT_TRANSLATE_NOOP("km", "Ошибки")};
inline constexpr TText kFrameErasuresColumn{QT_TRANSLATE_NOOP("km", "Стирания")};
inline constexpr TText kFrameBytesColumn{QT_TRANSLATE_NOOP("km", "Кадр")};
// Restored means that the decoder arrived at a codeword. Whether it is the one that was sent
// cannot be told from a received frame alone.
inline constexpr TText kFrameListSummary{
    QT_TRANSLATE_NOOP("km", "Кадров: %1, восстановлено: %2, не восстановлено: %3")};
inline constexpr TText kPickFrameButton{QT_TRANSLATE_NOOP("km", "Взять кадр")};
inline constexpr TText kPickFrameHint{QT_TRANSLATE_NOOP(
    "km", "Передать выбранный кадр в главное окно (или двойной щелчок по строке)")};
inline constexpr TText kPreviousFrameButton{QT_TRANSLATE_NOOP("km", "Предыдущий")};
inline constexpr TText kNextFrameButton{QT_TRANSLATE_NOOP("km", "Следующий")};
inline constexpr TText kCloseButton{QT_TRANSLATE_NOOP("km", "Закрыть")};

// Which code is this?
inline const QString kIdentifyCaption = QStringLiteral("Code Identification");
inline constexpr TText kIdentifyGroup{QT_TRANSLATE_NOOP("km", "Какой это код?")};
inline constexpr TText kIdentifyFrames{
    QT_TRANSLATE_NOOP("km", "Кадров: %1, размер кадра: %2. Подходящих кодов: %3")};
inline constexpr TText kIdentifyNone{QT_TRANSLATE_NOOP(
    "km",
    "Ни один код не подходит: кадр не является кодовым словом ни одного кода Рида-Соломона "
    "над GF(2^8)")};
// A code has one length n, so frames of different lengths rule out a common code at once; this is
// a different answer from kIdentifyNone, which is about the content of the frames.
inline constexpr TText kIdentifyLengthsDiffer{
    QT_TRANSLATE_NOOP("km", "Ни один код не подходит: кадры разной длины")};
inline constexpr TText kPolynomialColumn{QT_TRANSLATE_NOOP("km", "Полином поля")};
inline constexpr TText kRootStepColumn{QT_TRANSLATE_NOOP("km", "Шаг корней s")};
inline constexpr TText kFirstRootColumn{QT_TRANSLATE_NOOP("km", "Первый корень b")};
inline const QString kLengthColumn = QStringLiteral("n");
inline const QString kInfoLengthColumn = QStringLiteral("k");
inline constexpr TText kBasisColumn{QT_TRANSLATE_NOOP("km", "Базис")};
inline constexpr TText kProfileColumn{QT_TRANSLATE_NOOP("km", "Профиль")};
// A frame with errors can still point to its code if those errors are corrected first; the more
// had to be corrected, the weaker the evidence.
inline constexpr TText kCorrectedColumn{QT_TRANSLATE_NOOP("km", "Исправлено ошибок")};
inline constexpr TText kPolynomialBasis{QT_TRANSLATE_NOOP("km", "полиномиальный")};
inline constexpr TText kDualBasis{QT_TRANSLATE_NOOP("km", "дуальный")};
inline constexpr TText kLoadCodeButton{QT_TRANSLATE_NOOP("km", "Загрузить")};
inline constexpr TText kLoadCodeHint{QT_TRANSLATE_NOOP(
    "km", "Установить выбранный код в главном окне (или двойной щелчок по строке)")};

// The calculator's field
inline constexpr TText kCalcFieldLabel{QT_TRANSLATE_NOOP("km", "Полином поля:")};
inline constexpr TText kCalcFieldHint{QT_TRANSLATE_NOOP(
    "km", "Выберите примитивный полином, по модулю которого вычисляется поле GF(2^8)")};

// The probability models: what they depend on
inline constexpr TText kModelFieldNote{QT_TRANSLATE_NOOP(
    "km",
    "Модель зависит только от n, t и канала, но не от полинома поля, шага корней и "
    "базиса кода.")};

}  // namespace km::texts

// Soft decisions: the noisy channel into the medium, the soft decoders and their candidates.
namespace km::texts {

// Main window: the noisy channel
inline constexpr TText kSoftSendButton{QT_TRANSLATE_NOOP("km", "Передать через канал с шумом")};
// The medium holds bytes, so it can take only the hard decisions. The reliabilities travel beside
// them, and a decoder that ignores them sees an ordinary distorted frame.
inline constexpr TText kSoftSendHint{QT_TRANSLATE_NOOP(
    "km",
    "Передать закодированный кадр через канал BPSK с белым гауссовским шумом при заданном Eb/N0: "
    "в среду попадают жесткие решения, а декодер знает надежность каждого байта")};
// The text lists every condition under which the button works, so a condition added or dropped in
// the code has to be changed here as well.
inline constexpr TText kSoftSendBlockHint{QT_TRANSLATE_NOOP(
    "km",
    "Канал с шумом передает только одно кодовое слово в полиномиальном базисе поля 0x11D с шагом "
    "корней 1, без перемежения и без невыпускаемых контрольных байтов")};
inline constexpr TText kEbN0Label{QT_TRANSLATE_NOOP("km", "Eb/N0, дБ:")};
// Eb is the energy of an information bit, not of a transmitted one. In RS(31,23) the check bytes
// take their share, and a transmitted bit gets 23/31 of Eb, about 1.3 dB less.
inline constexpr TText kEbN0Hint{
    QT_TRANSLATE_NOOP("km", "Отношение энергии бита информации к спектральной плотности шума, дБ")};
// %1 Eb/N0 in dB, %2 the bit error probability, %3 the bytes received wrong.
inline constexpr TText kSoftSent{QT_TRANSLATE_NOOP(
    "km", "Канал с шумом: Eb/N0 = %1 дБ, вероятность ошибки бита %2, искажено байтов: %3")};
// %1 the smallest |L| of the byte's bits.
inline constexpr TText kReliabilityHint{
    QT_TRANSLATE_NOOP("km", "Надежность байта (наименьший |L| его битов): %1")};

// Main window: the soft decoder
inline constexpr TText kMainSoftDecoderLabel{QT_TRANSLATE_NOOP("km", "Мягкий декодер:")};
inline constexpr TText kMainSoftDecoderHint{QT_TRANSLATE_NOOP(
    "km",
    "Декодер, которым принимается кадр из канала с шумом; кадр без мягких значений декодируется "
    "как обычно")};
// The seven decoder names from here to kSoftOsd stand in the same order as the typed forms in
// kSoftDecoderHint, from hard to osd.
inline constexpr TText kSoftHardDecision{QT_TRANSLATE_NOOP("km", "Жесткое решение")};
inline constexpr TText kSoftThreshold{QT_TRANSLATE_NOOP("km", "Порог стирания")};
inline const QString kSoftGmd = QStringLiteral("GMD");
inline const QString kSoftChase = QStringLiteral("Chase-η");
inline const QString kSoftGmdChase = QStringLiteral("GMD×Chase");
inline constexpr TText kSoftRandomErasures{QT_TRANSLATE_NOOP("km", "Случайные стирания")};
inline const QString kSoftOsd = QStringLiteral("OSD");
inline constexpr TText kSoftParameterLabel{QT_TRANSLATE_NOOP("km", "Параметр:")};
// One field serves several decoders, so the meaning of a number changes with the decoder chosen.
// For Chase the cost grows as 2^η: η = 4 means 16 test vectors and the largest value, 10, means
// 1024.
inline constexpr TText kSoftParameterHint{QT_TRANSLATE_NOOP(
    "km",
    "η для Chase-η и GMD×Chase (от 0 до 10), порог θ или auto для порога стирания, число "
    "декодирований T для случайных стираний, порядок для OSD")};
// %1 the parameter as typed.
inline constexpr TText kSoftParameterWrong{
    QT_TRANSLATE_NOOP("km", "Мягкий декодер: недопустимый параметр %1")};
// %1 the decoder, %2 the chosen codeword's metric, %3 the decodings run.
inline constexpr TText kSoftFound{
    QT_TRANSLATE_NOOP("km", "Мягкий декодер %1: метрика %2, декодирований: %3")};
// %1 the decoder, %2 the decodings run.
inline constexpr TText kSoftFailed{
    QT_TRANSLATE_NOOP("km", "Мягкий декодер %1: отказ, декодирований: %2")};
inline constexpr TText kCandidatesButton{QT_TRANSLATE_NOOP("km", "Кандидаты...")};
inline constexpr TText kCandidatesHint{
    QT_TRANSLATE_NOOP("km", "Кандидаты последнего мягкого декодирования")};

// The candidates window
inline const QString kCandidatesCaption = QStringLiteral("Soft Decoder Candidates");
// %1 the decoder.
inline constexpr TText kCandidatesGroup{QT_TRANSLATE_NOOP("km", "Кандидаты мягкого декодера %1")};
inline constexpr TText kCandidateTrialColumn{
    QT_TRANSLATE_NOOP("km", "Тестовый вектор или стирания")};
// Names the trial that changes nothing and erases nothing: it decodes the received bytes as they
// are.
inline constexpr TText kCandidateHardDecisions{QT_TRANSLATE_NOOP("km", "жесткие решения")};
inline constexpr TText kCandidateWordColumn{QT_TRANSLATE_NOOP("km", "Кодовое слово")};
inline constexpr TText kCandidateMetricColumn{QT_TRANSLATE_NOOP("km", "Метрика")};
inline constexpr TText kCandidateChoiceColumn{QT_TRANSLATE_NOOP("km", "Выбор")};
inline constexpr TText kChosenSmallestMetric{QT_TRANSLATE_NOOP("km", "выбран: наименьшая метрика")};
// A stronger verdict than kChosenSmallestMetric, which compares only the candidates that were
// tried. The sufficient condition shows that no other codeword can have a better metric, so
// further trials could not change the choice.
inline constexpr TText kChosenProved{
    QT_TRANSLATE_NOOP("km", "выбран: выполнено достаточное условие")};
// %1 candidates, %2 of them codewords, %3 decodings.
inline constexpr TText kCandidatesSummary{
    QT_TRANSLATE_NOOP("km", "Кандидатов: %1, кодовых слов среди них: %2, декодирований: %3")};
inline constexpr TText kCandidatesFailed{
    QT_TRANSLATE_NOOP("km", "Ни один кандидат не дал кодового слова: декодер отказал")};
inline constexpr TText kOpenCandidateButton{QT_TRANSLATE_NOOP("km", "Открыть в окнах декодера")};
// The word taken over is the one this candidate was decoded from and not the codeword found. Only
// with the same replacements and erasures do the decoder windows go through the same steps.
inline constexpr TText kOpenCandidateHint{QT_TRANSLATE_NOOP(
    "km",
    "Принять в среду слово, из которого декодирован кандидат (жесткие решения, у тестового "
    "вектора Chase с его заменами), с его стираниями и декодировать, чтобы окна декодера "
    "показали это декодирование (или двойной щелчок по строке)")};

}  // namespace km::texts

// The trace window: a decoding step by step, a page per stage of the decoder.
namespace km::texts {

// The window's title and the main window's button that opens it.
inline constexpr TText kTraceTitle{QT_TRANSLATE_NOOP("km", "Ход декодирования")};
// The steps come in the order in which the results are needed: a locator polynomial from
// Berlekamp-Massey, with Euclid as a second way to it, then its roots, then the values at these
// positions.
inline constexpr TText kTraceHint{QT_TRANSLATE_NOOP(
    "km",
    "Шаги, которые привели декодер к результату: Берлекэмп - Мэсси, Евклид, поиск корней, "
    "Форни и итог")};
inline constexpr TText kTraceBerlekampMasseyPage{QT_TRANSLATE_NOOP("km", "Берлекэмп - Мэсси")};
inline constexpr TText kTraceEuclidPage{QT_TRANSLATE_NOOP("km", "Евклид")};
inline constexpr TText kTraceRootSearchPage{QT_TRANSLATE_NOOP("km", "Поиск корней")};
inline constexpr TText kTraceForneyPage{QT_TRANSLATE_NOOP("km", "Форни")};
inline constexpr TText kTraceVerdictPage{QT_TRANSLATE_NOOP("km", "Итог")};
// %1 the frame's length n, %2 2t, %3 b, %4 the erased bytes.
inline constexpr TText kTraceCode{
    QT_TRANSLATE_NOOP("km", "Кадр: n = %1, 2t = %2, b = %3, стертых байтов: %4")};
// %1 2t, %2 the syndromes.
inline constexpr TText kTraceSyndromes{QT_TRANSLATE_NOOP("km", "Синдромы S1...S%1: %2")};
// Without erasures the product over the erased positions is empty and Γ(x) is 1, so the modified
// syndromes equal the plain ones.
inline constexpr TText kTraceErasureLocator{QT_TRANSLATE_NOOP("km", "Локатор стираний Γ(x) = %1")};
// %1 2t, %2 the modified syndromes, %3 the first one the iterations read (f + 1).
inline constexpr TText kTraceModifiedSyndromes{
    QT_TRANSLATE_NOOP("km", "Модифицированные синдромы T1...T%1: %2 (итерации читают T%3...T%1)")};
inline constexpr TText kTraceNoIterations{QT_TRANSLATE_NOOP("km", "Итераций нет")};
inline constexpr TText kTraceLengthBefore{QT_TRANSLATE_NOOP("km", "L до")};
inline constexpr TText kTraceLengthAfter{QT_TRANSLATE_NOOP("km", "L после")};
// L grows only if the discrepancy is not 0 and 2L is smaller than the step number r; the new
// length is then r - L. Without erasures, step 3 with L = 1 gives L = 2.
inline constexpr TText kTraceLengthChanged{QT_TRANSLATE_NOOP("km", "L изменилась")};
inline constexpr TText kTraceYes{QT_TRANSLATE_NOOP("km", "да")};
inline constexpr TText kTraceNo{QT_TRANSLATE_NOOP("km", "нет")};
inline constexpr TText kTraceQuotient{QT_TRANSLATE_NOOP("km", "Частное q(x)")};
inline constexpr TText kTraceRemainder{QT_TRANSLATE_NOOP("km", "Остаток r(x)")};
// Each Euclidean step divides the last two remainders, and u(x) is updated with the same quotient
// q(x). When the remainder's degree has fallen far enough, u(x) is the locator up to a constant
// factor.
inline constexpr TText kTraceAuxiliary{QT_TRANSLATE_NOOP("km", "Вспомогательный u(x)")};
// %1 the factor c.
inline constexpr TText kTraceEuclidAgrees{
    QT_TRANSLATE_NOOP("km",
                      "Локатор Евклида равен локатору Берлекэмпа - Мэсси с точностью до множителя: "
                      "u(x) = c·Λ(x), c = %1")};
// A constant factor alone does not count as a difference, because it leaves the roots, and with
// them the error positions, where they are.
inline constexpr TText kTraceEuclidDiffers{
    QT_TRANSLATE_NOOP("km", "Локатор Евклида и локатор Берлекэмпа - Мэсси различаются")};
inline constexpr TText kTraceFrameByte{QT_TRANSLATE_NOOP("km", "Байт кадра")};
inline constexpr TText kTraceRoot{QT_TRANSLATE_NOOP("km", "Корень")};
inline constexpr TText kTraceErased{QT_TRANSLATE_NOOP("km", "Стерт")};
// The value is added by XOR, which links the three columns: a byte 37 with the value 5 becomes 32.
// A value of 0 at an erased position leaves the byte as it was.
inline constexpr TText kTraceValue{QT_TRANSLATE_NOOP("km", "Значение")};
inline constexpr TText kTraceBefore{QT_TRANSLATE_NOOP("km", "Байт до")};
inline constexpr TText kTraceAfter{QT_TRANSLATE_NOOP("km", "Байт после")};
// %1 the status, %2 the decoder's message.
inline constexpr TText kTraceStatus{QT_TRANSLATE_NOOP("km", "%2 (статус %1)")};
// A zero syndrome after the correction proves that the result is a codeword, not that it is the
// right one. Only a comparison with the encoded frame can decide that, and a frame from elsewhere
// offers none.
inline constexpr TText kTraceSentUnknown{QT_TRANSLATE_NOOP(
    "km",
    "Переданный кадр неизвестен (кадр в среде не закодирован в этом окне): совпадает ли "
    "найденное кодовое слово с переданным, сказать нельзя")};
inline constexpr TText kTraceSaveCsv{QT_TRANSLATE_NOOP("km", "Сохранить CSV...")};
inline constexpr TText kTraceSaveCaption{
    QT_TRANSLATE_NOOP("km", "Сохранение таблицы хода декодирования")};

}  // namespace km::texts
