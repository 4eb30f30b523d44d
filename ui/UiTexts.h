// Every text that the workbench's windows show, in one place. The engine's own messages live in
// EngineMessages.h.
#pragma once

#include <QString>

namespace km::texts {

// Program
inline const QString kApplicationTitle = QStringLiteral("Kestrum Mirolex");

// Main window: group boxes
inline const QString kEncoderGroup = QStringLiteral("Сторона кодера");
inline const QString kMediumGroup = QStringLiteral("Среда искажения");
inline const QString kDecoderGroup = QStringLiteral("Сторона декодера");
inline const QString kFunctionsGroup = QStringLiteral("Дополнительные функции и информация");

// Main window: hints
inline const QString kEdit1Hint = QStringLiteral("Введите исходную текстовую информацию");
inline const QString kTrackBar1Hint = QStringLiteral("Задайте количество контрольных байтов");
inline const QString kTrackBar0Hint =
    QStringLiteral("Задайте параметр b для порождающего полинома");
inline const QString kStringGrid1Hint =
    QStringLiteral("Здесь можно ввести искажения вручную в двоичном виде");
inline const QString kEdit2Hint =
    QStringLiteral("Текстовая информация после кодирования и искажения");
inline const QString kTrackBar2Hint = QStringLiteral("Задайте количество искажаемых байтов");
inline const QString kStringGrid2Hint = QStringLiteral("Вектор ошибок после декодирования");
inline const QString kEdit3Hint =
    QStringLiteral("Восстановленная текстовая информация после декодирования");

// Main window: buttons
inline const QString kButton1 = QStringLiteral("Закодировать и передать кадр в среду");
inline const QString kButton2 = QStringLiteral("Внести искажение в кадр");
inline const QString kButton3 = QStringLiteral("Принять кадр из среды и декодировать");
inline const QString kButton4 = QStringLiteral("Калькулятор для поля Галуа");
inline const QString kButton5 = QStringLiteral("Порождающий полином (кодер)");
inline const QString kButton6 = QStringLiteral("Синдром ошибок (декодер)");
inline const QString kButton7 = QStringLiteral("Локаторы ошибок (декодер)");
inline const QString kButton8 = QStringLiteral("Величины ошибок (декодер)");
inline const QString kButton9 = QStringLiteral("Полином ошибок (декодер)");
inline const QString kButton10 = QStringLiteral("Расчет вероятностей искажений");
inline const QString kButton11 = QStringLiteral("Статистические испытания");
inline const QString kButton12 = QStringLiteral("О программе");

// Main window: labels (plain texts and the beginnings of the counted ones)
inline const QString kLabel1 = QStringLiteral("Информационный блок на стороне кодера");
inline const QString kLabel1Size = QStringLiteral(" (размер блока: ");
inline const QString kLabel2 = QStringLiteral("Размер контрольного блока кадра в байтах: ");
inline const QString kLabel9 = QStringLiteral("Кратность исправляемых ошибок: ");
inline const QString kLabel0 = QStringLiteral("Параметр b: ");
inline const QString kLabel3 = QStringLiteral("Количество искажаемых байтов в кадре: ");
inline const QString kLabel4 = QStringLiteral("Кадр в среде искажения");
inline const QString kLabel4Size = QStringLiteral(" (размер кадра: ");
inline const QString kLabel5 = QStringLiteral("Информационный блок в среде искажения");
inline const QString kLabel8 = QStringLiteral("Общее количество искаженных байтов: ");
inline const QString kLabel6 = QStringLiteral("Вычисленный вектор ошибок на стороне декодера");
inline const QString kLabel6Count = QStringLiteral(" (вычисленное количество искаженных байт: ");
inline const QString kLabel7 = QStringLiteral("Информационный блок на стороне декодера");
inline const QString kDistortTooMany =
    QStringLiteral("Искажение: Количество искажаемых байт не должно превышать размера кадра: ");

// Inspection windows: the evaluation row
inline const QString kEvaluationRow =
    QStringLiteral("Вычисление значения полинома при заданном аргументе");
inline const QString kEvaluationX = QStringLiteral("X:");
inline const QString kEvaluationValue = QStringLiteral("(X):");  // after the entry name: G(X):
inline const QString kEvaluationHint = QStringLiteral("Введите аргумент в диапазоне от 0 до 255");

// Inspection windows: captions, group captions and the caption labels while empty
inline const QString kForm3Caption = QStringLiteral("Coder Generative-Polynom");
inline const QString kForm4Caption = QStringLiteral("Decoder Error-Syndrome");
inline const QString kForm5Caption = QStringLiteral("Decoder Error-Locators");
inline const QString kForm6Caption = QStringLiteral("Decoder Error-Values");
inline const QString kForm7Caption = QStringLiteral("Decoder Error-Polynom");

inline const QString kGeneratorGroup = QStringLiteral("Порождающий полином кодера");
inline const QString kGeneratorLabel = QStringLiteral("Коэффициенты порождающего полинома");
inline const QString kSentFrameGroup = QStringLiteral("Переданный кодером кадр");
inline const QString kFrameLabel = QStringLiteral("Коэффициенты полинома-кадра");
inline const QString kReceivedFrameGroup = QStringLiteral("Принятый декодером кадр");
inline const QString kSyndromeGroup = QStringLiteral("Синдром ошибок");
inline const QString kSyndromeLabel = QStringLiteral("Компоненты синдрома");
inline const QString kLocatorGroup = QStringLiteral("Полином локаторов ошибок");
inline const QString kLocatorLabel = QStringLiteral("Коэффициенты полинома локаторов");
inline const QString kRootsGroup = QStringLiteral("Локаторы ошибок");
inline const QString kRootsLabel = QStringLiteral("Локаторы в порядке возрастания");
inline const QString kEvaluatorGroup = QStringLiteral("Полином величин ошибок");
inline const QString kEvaluatorLabel = QStringLiteral("Коэффициенты полинома величин");
inline const QString kDerivativeGroup =
    QStringLiteral("Полином формальной производной полинома локаторов ошибок");
inline const QString kDerivativeLabel = QStringLiteral("Коэффициенты полинома-производной");
inline const QString kValuesGroup = QStringLiteral("Величины ошибок");
inline const QString kValuesLabel =
    QStringLiteral("Величины в порядке соответствующих им локаторов");
inline const QString kErrorPolynomGroup = QStringLiteral("Вычисленный полином ошибок");
inline const QString kErrorPolynomLabel = QStringLiteral("Коэффициенты полинома ошибок");

// Credit text, in place of a credit text whose sealed bytes were altered
inline const QString kCreditDamaged = QStringLiteral("Сведения о разработчике повреждены");

// About box
inline const QString kAboutCaption = QStringLiteral("About Program");
inline const QString kAboutVersion = QStringLiteral("Версия программы: 7.15.0.0");
inline const QString kAboutAuthority = QStringLiteral("Разработчик: ");
inline const QString kAboutComments = QStringLiteral("Создатели теоретических основ:");
inline const QString kAboutScientists = QStringLiteral(
    "Э. Галуа\tИ. Рид\n"
    "Г. Соломон\tЭ. Берлекэмп\n"
    "Дж. Мэсси\tД. Форни\n"
    "Р. Чень\tУ. Питерсон\n"
    "Д. Горенстейн\tН. Цирлер\n"
    "Р. Боуз\tА. Хоквингем");
inline const QString kAboutOk = QStringLiteral("OK");

}  // namespace km::texts

// ---- Erasures: the main window's erased bytes and the inspection windows' blocks of a decoding
// ---- with erasures.
namespace km::texts {

// Main window: the frame grid's context menu, the random erasure and the count of erased bytes
inline const QString kEraseByte = QStringLiteral("Стереть");
inline const QString kUneraseByte = QStringLiteral("Снять стирание");
inline const QString kLabel11 = QStringLiteral("Количество стираемых байтов в кадре: ");
inline const QString kTrackBar3Hint = QStringLiteral("Задайте количество стираемых байтов");
inline const QString kLabel12 = QStringLiteral("Стереть байт: Ctrl+щелчок или меню");
inline const QString kButton14 = QStringLiteral("Стереть случайные байты кадра");
inline const QString kButton14Hint = QStringLiteral(
    "Стереть заданное количество случайных нестертых байтов: их значения теряются, а декодер "
    "знает их позиции");
inline const QString kLabel10 = QStringLiteral("Количество стертых байтов: ");
inline const QString kEraseTooMany =
    QStringLiteral("Стирание: Нестертых байтов в кадре меньше, чем стираемых: ");
// After the decoder's message when the decoding had erasures; %1 errors, %2 erasures.
inline const QString kDecodeCounts = QStringLiteral(" Ошибок: %1, стираний: %2.");

// Inspection windows: the blocks of a decoding with erasures
inline const QString kModifiedSyndromeGroup = QStringLiteral("Модифицированный синдром");
inline const QString kModifiedSyndromeLabel =
    QStringLiteral("Компоненты модифицированного синдрома");
inline const QString kErasureLocatorGroup = QStringLiteral("Полином локаторов стираний");
inline const QString kErasureLocatorLabel =
    QStringLiteral("Коэффициенты полинома локаторов стираний");
inline const QString kErasureRootsGroup = QStringLiteral("Локаторы стираний");
inline const QString kErrataLocatorGroup = QStringLiteral("Полином локаторов ошибок и стираний");
inline const QString kErrataLocatorLabel =
    QStringLiteral("Коэффициенты полинома локаторов ошибок и стираний");
inline const QString kErrataRootsGroup = QStringLiteral("Локаторы ошибок и стираний");
inline const QString kErrataEvaluatorGroup = QStringLiteral("Полином величин ошибок и стираний");
inline const QString kErrataDerivativeGroup =
    QStringLiteral("Полином формальной производной полинома локаторов ошибок и стираний");
inline const QString kErrataValuesGroup = QStringLiteral("Величины ошибок и стираний");

}  // namespace km::texts
// ---- End of the erasures' texts.

// ---- Tool windows: the calculator, the probability calculator, the statistics window and the
// ---- main window's close query.
namespace km::texts {

// Calculator
inline const QString kForm2Caption = QStringLiteral("Calculator for Galois Field (2^8)");
inline const QString kCalcGroup = QStringLiteral("Калькулятор для поля Галуа GF(2^8):");
inline const QString kCalcHint = QStringLiteral("Введите выражение, например (3*12+33^13)/56");
inline const QString kCalcEquals = QStringLiteral("=");
inline const QString kPowerTableGroup =
    QStringLiteral("Таблица степеней примитивного элемента (alpha = 2) поля Галуа GF(2^8)");
inline const QString kLogTableGroup =
    QStringLiteral("Таблица логарифмов по основанию примитивного элемента поля Галуа GF(2^8)");
inline const QString kNoLogarithm = QStringLiteral("N/A");

// Probability calculator and statistics window: shared controls
inline const QString kStartButton = QStringLiteral("Пуск");
inline const QString kStopButton = QStringLiteral("Стоп");
inline const QString kFrameLenLabel = QStringLiteral("Размер кадра в байтах (n): ");
inline const QString kCapacityLabel = QStringLiteral("Кратность исправляемых ошибок (t): ");

// Probability calculator
inline const QString kForm8Caption = QStringLiteral("Error Probability Calculator");
inline const QString kProbInputGroup =
    QStringLiteral("Расчет вероятностей искажений при биномиальном распределении:");
inline const QString kBitErrorProbLabel = QStringLiteral("Вероятность искажения бита (p)");
inline const QString kMainCasesGroup =
    QStringLiteral("Вероятности основных случаев при биномиальном распределении:");
inline const QString kSpecialCasesGroup =
    QStringLiteral("Вероятности особых случаев невосстановимых искажений (T > t):");
inline const QString kAnyDistortedLabel =
    QStringLiteral("Вероятность искажения хотя бы 1 байта: P (T > 0)");
inline const QString kNoneDistortedLabel =
    QStringLiteral("Вероятность отсутствия искажений: P (T = 0)");
inline const QString kOneToTLabel =
    QStringLiteral("Вероятность искажения от 1 до t байтов: P (1 <= T <= t)");
inline const QString kZeroToTLabel =
    QStringLiteral("Вероятность искажения не более t байтов: P (0 <= T <= t)");
inline const QString kBeyondTLabel =
    QStringLiteral("Вероятность искажения более t байтов: P (T > t)");
inline const QString kBeyond2TLabel =
    QStringLiteral("Вероятность искажения более 2 * t байтов: P (T > 2 * t)");
inline const QString kImpossibleLabel = QStringLiteral(
    "Вероятность такого искажения, при котором оказыва- ется невозможным исправление "
    "искаженного кадра.");
inline const QString kAdjacentLabel = QStringLiteral(
    "Вероятность такого искажения, при котором исправ- ление приводит к некоторому допустимому "
    "кадру, не являющемуся исходным - т.е. смежное исправление.");
inline const QString kMaskingLabel = QStringLiteral(
    "Вероятность такого искажения, при котором искажен- ный кадр оказывается допустимым, не "
    "являющимся исходным - т.е. происходит маскирование искажения.");
// The frame-size message is followed by the largest n and "]".
inline const QString kProbFrameLenTooLarge = QStringLiteral("Размер кадра должен быть не больше ");
inline const QString kProbDone = QStringLiteral("Готово");
inline const QString kProbMathFailed =
    QStringLiteral("Ошибка создания математического объекта для расчетов.");
inline const QString kProbStartFailed = QStringLiteral("Ошибка создания и запуска расчета.");

// Statistics window (the generator's messages live in TrialMessages.h)
inline const QString kForm9Caption = QStringLiteral("Mirolex Stats");
inline const QString kTrialGeneratorGroup =
    QStringLiteral("Генератор случайных кадров и искажений:");
inline const QString kDecoderStatsGroup = QStringLiteral("Общая статистика декодера:");
inline const QString kDistortionStatsGroup = QStringLiteral("Статистика искажения:");
inline const QString kUncorrectableStatsGroup =
    QStringLiteral("Статистика декодера по неисправимым кадрам");
inline const QString kDistortCountLabel = QStringLiteral("Количество искажаемых байтов (w): ");
inline const QString kFrameCountLabel = QStringLiteral("Количество генерируемых кадров: ");
inline const QString kModeFixed = QStringLiteral("Искажать заданное количество байтов (w)");
inline const QString kModeUniformToW =
    QStringLiteral("Искажать равномерно распределенное случайное количество байтов от 0 до w");
inline const QString kModeUniformFromW =
    QStringLiteral("Искажать равномерно распределенное случайное количество байтов от w до n");
inline const QString kModeBinomial = QStringLiteral(
    "Искажать биномиально распределенное случайное количество байтов от 0 до n при заданной "
    "вероятности искажения бита (p):");
inline const QString kCleanRightLabel = QStringLiteral(
    "Количество кадров, распознанных как неискаженные, причем исходный кадр действительно не был "
    "искажен:");
inline const QString kCorrectedRightLabel = QStringLiteral(
    "Количество исправленных кадров, причем исправленный кадр совпал с исходным неискаженным "
    "кадром:");
inline const QString kUncorrectableLabel =
    QStringLiteral("Количество кадров, которые были распознаны как неисправимые:");
inline const QString kCorrectedWrongLabel = QStringLiteral(
    "Количество исправленных кадров, причем исправленный кадр не совпал с исходным неискаженным "
    "кадром:");
inline const QString kCleanWrongLabel = QStringLiteral(
    "Количество кадров, распознанных как неискаженные, причем исходный кадр на самом деле был "
    "искажен:");
inline const QString kFramesLabel = QStringLiteral("Общее количество кадров:");
inline const QString kDistortedLabel = QStringLiteral("Кол-во искаженных кадров:");
inline const QString kSpeedLabel =
    QStringLiteral("Средняя скорость обработки кадров (за секунду процессорного времени):");
inline const QString kAvgDistortLabel = QStringLiteral("Среднее кол-во искажаемых байтов:");
inline const QString kNoLocatorLabel =
    QStringLiteral("Количество кадров, для которых не найден полином локаторов ошибок:");
inline const QString kBadRootCountLabel =
    QStringLiteral("Кол-во кадров, для которых найдено некорректное количество локаторов:");
inline const QString kRootsOutsideLabel =
    QStringLiteral("Кол-во кадров, для которых найдены некорректные локаторы (вне кадра):");
inline const QString kVerifyFailedLabel =
    QStringLiteral("Кол-во кадров, после исправления которых получен ненулевой синдром:");

// Statistics window: the exact model beside the counters
inline const QString kExpectedHeader = QStringLiteral("Ожидается");
inline const QString kDeviationHeader = QStringLiteral("Откл., σ");
inline const QString kExpectedHint =
    QStringLiteral("Ожидаемое значение по точной модели кода и декодера для этого числа кадров");
inline const QString kDeviationHint = QStringLiteral(
    "Отклонение счетчика от ожидаемого в стандартных ошибках: (N - E) / √(кадры · доля · (1 - "
    "доля)), уточненное по точной вероятности биномиального хвоста");
inline const QString kDeviationMarkedHint = QStringLiteral(
    "Отклонение больше 5 стандартных ошибок: при верных декодере и модели так практически не "
    "бывает");
inline const QString kTheoryPending = QStringLiteral("расчет…");

// Statistics window: the run on many workers and its seed
inline const QString kWorkerCountLabel = QStringLiteral("Потоков:");
inline const QString kWorkerCountHint =
    QStringLiteral("Количество рабочих потоков генератора: от 1 до числа ядер процессора");
inline const QString kSeedLabel = QStringLiteral("Зерно генератора:");
inline const QString kSeedHint = QStringLiteral(
    "Начальное значение генератора случайных чисел. С тем же зерном и теми же параметрами "
    "испытания дают те же счетчики при любом числе потоков; пустое поле - зерно от часов");
inline const QString kRunSeedCaption = QStringLiteral("зерно испытаний: ");
inline const QString kWallSpeedLabel =
    QStringLiteral("Средняя скорость обработки кадров (за секунду реального времени):");

// Main window's close query
inline const QString kProbWorkerRunning =
    QStringLiteral("Работает поток расчета вероятностей искажений!");
inline const QString kGeneratorRunning =
    QStringLiteral("Работает генератор статистических испытаний!");

}  // namespace km::texts
// ---- End of the tool windows' texts.

// ---- The statistics window: tail probabilities, the progress and the end of a run.
namespace km::texts {

inline const QString kTailProbabilityHint = QStringLiteral(
    "Ожидаемое значение слишком мало для нормального приближения. P - вероятность того, что при "
    "верных декодере и модели счетчик отклонится от ожидаемого не меньше, чем сейчас (двусторонний "
    "хвост точного биномиального распределения)");
inline const QString kTailProbabilityMarkedHint = QStringLiteral(
    "P меньше вероятности отклонения больше 5 стандартных ошибок (5,7E-7): при верных декодере и "
    "модели так практически не бывает");
inline const QString kRunProgressHint = QStringLiteral("Доля сгенерированных кадров");
// %1 is filled in: 0:12:05, or <0:00:01.
inline const QString kTimeLeft = QStringLiteral("Осталось: %1");
// Status line at the end of a run; %1 and %2 are frame counts.
inline const QString kRunFinished = QStringLiteral("Испытания завершены: кадров %1");
inline const QString kRunStopped = QStringLiteral("Испытания остановлены: кадров %1 из %2");

}  // namespace km::texts
// ---- End of the statistics window's added texts.

// ---- The curves window.
namespace km::texts {

inline const QString kButton13 = QStringLiteral("Кривые вероятностей");
inline const QString kForm10Caption = QStringLiteral("Mirolex Curves");
inline const QString kCurvesInputGroup =
    QStringLiteral("Код и диапазон вероятности искажения бита (p):");
inline const QString kRangeFromLabel = QStringLiteral("p от:");
inline const QString kRangeToLabel = QStringLiteral("до:");
inline const QString kRangeFromHint = QStringLiteral("Наименьшая вероятность искажения бита");
inline const QString kRangeToHint = QStringLiteral("Наибольшая вероятность искажения бита");
inline const QString kSimulationGroup =
    QStringLiteral("Статистические испытания при биномиальном распределении:");
inline const QString kSimulationPointsLabel = QStringLiteral("Значения p:");
inline const QString kSimulationPointsHint = QStringLiteral(
    "Значения вероятности искажения бита через точку с запятой, пробел или запятую с пробелом, "
    "например 0,01; 0,05");
inline const QString kFramesPerPointLabel = QStringLiteral("Кадров на точку: ");
inline const QString kOutcomesTab = QStringLiteral("Исходы декодирования по p");
inline const QString kDecoderErrorTab = QStringLiteral("Ошибка декодера P_E(u)");
inline const QString kSaveTableButton = QStringLiteral("Сохранить таблицу (CSV)");
inline const QString kSavePictureButton = QStringLiteral("Сохранить рисунок (PNG)");
inline const QString kSaveTableCaption = QStringLiteral("Сохранение таблицы значений");
inline const QString kSavePictureCaption = QStringLiteral("Сохранение рисунка");
inline const QString kCsvFilter = QStringLiteral("Таблица CSV (*.csv)");
inline const QString kPngFilter = QStringLiteral("Рисунок PNG (*.png)");

// The curves, in the order of the table's columns.
inline const QString kCurveNames[5] = {
    QStringLiteral("P (T > t)"), QStringLiteral("Невозможность исправления"),
    QStringLiteral("Смежное исправление"), QStringLiteral("Маскирование искажения"),
    QStringLiteral("Остаточная ошибка кадра")};
inline const QString kDecoderErrorCurve = QStringLiteral("P_E(u)");
inline const QString kWithinRadiusLine = QStringLiteral("Q");
inline const QString kBitErrorAxis = QStringLiteral("Вероятность искажения бита p");
inline const QString kProbabilityAxis = QStringLiteral("Вероятность");
inline const QString kDistortedBytesAxis = QStringLiteral("Количество искаженных байтов u");

// Status line; %1, %2, ... are filled in.
inline const QString kCurvesComputing = QStringLiteral("Расчет кривых...");
inline const QString kCurvesReady = QStringLiteral("Кривые рассчитаны: n = %1, t = %2");
inline const QString kCurvesPartlyDrawn = QStringLiteral(
    "Кривые рассчитаны: n = %1, t = %2; значения, равные 0, на логарифмической шкале не показаны");
inline const QString kCurvesNotDrawn = QStringLiteral(
    "Кривые рассчитаны: n = %1, t = %2, но все их значения равны 0 и на логарифмической шкале "
    "не видны");
inline const QString kRangeInvalid =
    QStringLiteral("Границы p должны удовлетворять условию 0 < p от < p до <= 1");
inline const QString kSimulationPointsInvalid =
    QStringLiteral("Значения p для испытаний должны быть в диапазоне (0,1]");
inline const QString kSimulationPointsSeparator = QStringLiteral(
    "Неоднозначная запятая в «%1»: разделяйте значения p точкой с запятой, пробелом или запятой "
    "с пробелом");
inline const QString kSimulationProgress =
    QStringLiteral("Испытания: точка %1 из %2 (p = %3), кадров %4 из %5");
inline const QString kSimulationDone = QStringLiteral("Испытания завершены: точек %1");
inline const QString kSimulationStopped = QStringLiteral("Испытания остановлены: точек %1");
inline const QString kSimulationStoppedPartial =
    QStringLiteral("Испытания остановлены: точек %1 и неполная точка из %2 кадров");
inline const QString kCurvesStartFailed =
    QStringLiteral("Ошибка создания и запуска расчета кривых.");
inline const QString kSimulationStartFailed =
    QStringLiteral("Ошибка создания и запуска испытаний.");
inline const QString kCurveReadout = QStringLiteral("%1: p = %2; вероятность = %3");
inline const QString kDecoderErrorReadout = QStringLiteral("%1: u = %2; вероятность = %3");
inline const QString kSimulatedReadout =
    QStringLiteral("%1 (испытания): p = %2; доля = %3 [%4; %5]");
inline const QString kPartialSimulatedReadout =
    QStringLiteral("%1 (неполная точка, кадров %2): p = %3; доля = %4 [%5; %6]");
inline const QString kPartialPointLegend = QStringLiteral("Неполная точка");
inline const QString kFileSaved = QStringLiteral("Сохранено: %1");
// The names the save dialogs propose, and the caption of a saved picture.
inline const QString kTableFileName = QStringLiteral("curves_n%1_t%2");
inline const QString kOutcomesFileName = QStringLiteral("curves_n%1_t%2");
inline const QString kDecoderErrorFileName = QStringLiteral("decoder_error_n%1_t%2");
inline const QString kPictureCode =
    QStringLiteral("Код Рида-Соломона над GF(2^8): n = %1, t = %2, k = %3");
inline const QString kPictureOutcomes =
    QStringLiteral("; биномиальное распределение искажений, p от %1 до %2");
inline const QString kPictureDecoderError =
    QStringLiteral("; вероятность ошибки декодера при u искаженных байтах");
inline const QString kFileNotSaved = QStringLiteral("Не удалось сохранить файл %1");

// Several sets of curves: a code, a channel and the curves drawn of it.
inline const QString kCurveSetsGroup = QStringLiteral("Наборы кривых:");
inline const QString kCurveSetsHint = QStringLiteral(
    "Наборы кривых, каждый своим цветом; флажок показывает или скрывает набор. Код выбранного "
    "набора задают ползунки n и t, канал и кривые - поля справа");
inline const QString kAddSetButton = QStringLiteral("Добавить");
inline const QString kAddSetHint =
    QStringLiteral("Добавить набор: копию выбранного, со своим цветом");
inline const QString kRemoveSetButton = QStringLiteral("Удалить");
inline const QString kRemoveSetHint = QStringLiteral("Удалить выбранный набор");
inline const QString kChannelLabel = QStringLiteral("Канал:");
inline const QString kChannelNames[3] = {
    QStringLiteral("биномиальный"), QStringLiteral("со стираниями"), QStringLiteral("пакетный")};
inline const QString kChannelHint = QStringLiteral(
    "Биномиальный: каждый байт искажается независимо с вероятностью 1 - (1 - p)^8. Со "
    "стираниями: каждый байт стирается с вероятностью pe, иначе искажается, как в биномиальном. "
    "Пакетный: цепь Гилберта-Эллиота за перемежителем глубины I; в хорошем состоянии байт "
    "искажается, как в биномиальном, в плохом - с вероятностью eb при любом p");
inline const QString kErasureProbLabel = QStringLiteral("pe:");
inline const QString kErasureProbHint =
    QStringLiteral("Вероятность стирания байта (декодер знает стертые позиции)");
inline const QString kBurstLabels[4] = {QStringLiteral("b:"), QStringLiteral("g:"),
                                        QStringLiteral("eb:"), QStringLiteral("I:")};
inline const QString kBurstHints[4] = {
    QStringLiteral("Вероятность перехода из хорошего состояния в плохое за время байта"),
    QStringLiteral("Вероятность перехода из плохого состояния в хорошее за время байта; средняя "
                   "длина пакета 1/g байтов"),
    QStringLiteral("Вероятность искажения байта в плохом состоянии; в хорошем она следует оси: "
                   "1 - (1 - p)^8"),
    QStringLiteral("Глубина перемежения I, 1..255: кадр занимает каждый I-й байт блока")};
inline const QString kCurvesShownHint = QStringLiteral("Рисовать кривую выбранного набора");
// How the list, the legend and the readout name a set; %1, %2, ... are filled in.
inline const QString kSetCode = QStringLiteral("RS(%1,%2)");
inline const QString kSetErasure = QStringLiteral(", стирания pe = %1");
inline const QString kSetBurst = QStringLiteral(", пакеты I = %1");
inline const QString kSetCurve = QStringLiteral("%1: %2");
inline const QString kErasureBeyondCapacity = QStringLiteral("P (2e + f > 2t)");
// A set in a picture's caption.
inline const QString kPictureSetCode = QStringLiteral("RS(%1,%2), t = %3");
inline const QString kPictureBinomial = QStringLiteral(", биномиальное распределение искажений");
inline const QString kPictureErasure =
    QStringLiteral(", стирания с вероятностью pe = %1, иначе биномиальные искажения");
inline const QString kPictureBurst =
    QStringLiteral(", пакетные искажения (b = %1, g = %2, eb = %3, I = %4; eg = 1 - (1 - p)^8)");
inline const QString kPictureSets = QStringLiteral("Коды Рида-Соломона над GF(2^8): %1");
inline const QString kPictureSetSeparator = QStringLiteral("; ");
inline const QString kPictureRangeP = QStringLiteral(". p от %1 до %2");
inline const QString kPictureRangeEbN0 =
    QStringLiteral(". Eb/N0 от %1 до %2 дБ (BPSK, АБГШ, жесткие решения)");

// The horizontal axis: p or Eb/N0.
inline const QString kAxisLabel = QStringLiteral("Ось:");
inline const QString kAxisNames[2] = {QStringLiteral("p"), QStringLiteral("Eb/N0, дБ")};
inline const QString kAxisHint = QStringLiteral(
    "Горизонтальная ось: вероятность искажения бита p (логарифмическая шкала) или Eb/N0 в дБ "
    "(линейная шкала; BPSK на канале с аддитивным белым гауссовым шумом и жесткими решениями: "
    "p = Q(sqrt(2 R Eb/N0)), R = (n - 2t)/n у каждого набора свой)");
inline const QString kCurvesInputGroupEbN0 = QStringLiteral("Код и диапазон Eb/N0 (дБ):");
inline const QString kEbN0FromLabel = QStringLiteral("Eb/N0 от:");
inline const QString kEbN0FromHint = QStringLiteral("Наименьшее Eb/N0, дБ");
inline const QString kEbN0ToHint = QStringLiteral("Наибольшее Eb/N0, дБ");
inline const QString kEbN0Axis = QStringLiteral("Eb/N0, дБ (BPSK, АБГШ, жесткие решения)");
inline const QString kEbN0RangeInvalid =
    QStringLiteral("Границы Eb/N0 должны быть числами (дБ), Eb/N0 от < Eb/N0 до");
inline const QString kEbN0PointsInvalid =
    QStringLiteral("Значения Eb/N0 для испытаний должны быть числами (дБ)");
inline const QString kEbN0PointsLabel = QStringLiteral("Eb/N0, дБ:");
inline const QString kEbN0PointsHint = QStringLiteral(
    "Значения Eb/N0 в дБ через точку с запятой, пробел или запятую с пробелом, например 6; 6,5");
inline const QString kEbN0Readout = QStringLiteral("Eb/N0 = %1 дБ; %2");

// Status line with several sets, or a set that cannot be drawn.
inline const QString kSetsReady = QStringLiteral("Кривые рассчитаны: наборов %1");
inline const QString kSetsPartlyDrawn = QStringLiteral(
    "Кривые рассчитаны: наборов %1; значения, равные 0, на логарифмической шкале не показаны");
inline const QString kSetsNotDrawn = QStringLiteral(
    "Кривые рассчитаны: наборов %1, но все их значения равны 0 и на логарифмической шкале не "
    "видны");
inline const QString kSetInvalid = QStringLiteral(
    "Параметры канала набора %1 неверны: вероятности от 0 до 1, b и g не равны 0 "
    "одновременно, I от 1 до 255");
inline const QString kNoSetShown = QStringLiteral("Все наборы скрыты");

// Simulated points beyond the direct ones.
inline const QString kStratifiedPointLegend = QStringLiteral("Стратифицированная точка");
inline const QString kUpperBoundLegend = QStringLiteral("Не наблюдалось: верхняя граница 95%");
inline const QString kStratifiedReadout =
    QStringLiteral("%1 (стратифицированные испытания): p = %2; доля = %3 [%4; %5]");
inline const QString kUpperBoundReadout =
    QStringLiteral("%1 (испытания, кадров %2): p = %3; не наблюдалось, доля < %4");
inline const QString kPublishedPointsLegend =
    QStringLiteral("Опубликованное моделирование RS(255,223)");
// The names the save dialogs propose for several sets: their number and the first set's code.
inline const QString kSetsFileName = QStringLiteral("curves_%1sets_n%2_t%3");
inline const QString kDecoderErrorSetsFileName = QStringLiteral("decoder_error_%1sets_n%2_t%3");

}  // namespace km::texts
// ---- End of the curves window's texts.

// ---- The statistics window: the erasure modes, the burst channel and the erasure counters.
namespace km::texts {

// The modes beside the four of the window, each with its fields.
inline const QString kModeFixedErasures = QStringLiteral(
    "Искажать заданное количество байтов (w) и стирать заданное количество других байтов (f):");
inline const QString kModeRandomErasures = QStringLiteral(
    "Стирать каждый байт с заданной вероятностью (pe), а нестертый искажать с вероятностью "
    "1 - (1 - p)^8 при заданной выше вероятности искажения бита (p):");
inline const QString kModeBurst = QStringLiteral(
    "Искажать пакетами: канал Гилберта-Эллиота (хорошее и плохое состояния) за перемежителем, "
    "блок из I кадров передается побайтно вперемежку:");
inline const QString kErasureCountHint =
    QStringLiteral("Количество стираемых байтов в каждом кадре (f): от 0 до n - w");
inline const QString kErasureProbFieldHint = QStringLiteral(
    "Вероятность стирания байта (pe), от 0 до 1; декодер знает позиции стертых байтов");
inline const QString kStatsBurstLabels[5] = {QStringLiteral("b:"), QStringLiteral("g:"),
                                             QStringLiteral("eg:"), QStringLiteral("eb:"),
                                             QStringLiteral("I:")};
inline const QString kStatsBurstHints[5] = {
    QStringLiteral("Вероятность перехода из хорошего состояния в плохое за время байта"),
    QStringLiteral("Вероятность перехода из плохого состояния в хорошее за время байта; средняя "
                   "длина пакета 1/g байтов"),
    QStringLiteral("Вероятность искажения байта в хорошем состоянии"),
    QStringLiteral("Вероятность искажения байта в плохом состоянии"),
    QStringLiteral("Глубина перемежения I, от 1 до 255: кадр j блока занимает байты j, j + I, "
                   "j + 2I, ...; каждый блок начинается в стационарном состоянии")};
// What the chain's parameters give; %1 the mean burst length in bytes, %2 the mean byte error
// rate.
inline const QString kBurstStationary =
    QStringLiteral("Средняя длина пакета 1/g: %1 байт; средняя вероятность искажения байта: %2");
inline const QString kBurstStationaryInvalid = QStringLiteral("Параметры канала неверны");
inline const QString kInfinity = QStringLiteral("∞");

// The erasure counters and their group.
inline const QString kErasureStatsGroup = QStringLiteral("Статистика стираний:");
inline const QString kErasedLabel =
    QStringLiteral("Кол-во кадров, в которых стерт хотя бы 1 байт:");
inline const QString kAvgErasedLabel = QStringLiteral("Среднее кол-во стираемых байтов:");
inline const QString kTooManyErasuresLabel = QStringLiteral(
    "Кол-во кадров, отвергнутых декодером из-за более чем 2t стираний (входят в неисправимые):");

// Deviations of a run whose frames come in interleaver blocks, judged on the blocks.
inline const QString kBlockDeviationHint = QStringLiteral(
    "Кадры блока перемежения зависимы, блоки независимы: отклонение счетчика от ожидаемого в "
    "стандартных ошибках, оцененных по разбросу счетчика между блоками");
inline const QString kBlockTailHint = QStringLiteral(
    "Блоков с этим исходом (или без него) слишком мало для оценки разброса. P - граница "
    "вероятности отклониться от ожидаемого не меньше, чем сейчас, верная для любой цепи "
    "(блоки независимы, в блоке не больше I кадров)");

}  // namespace km::texts
// ---- End of the statistics window's modes and erasure counters.

// ---- Copying what the windows show.
namespace km::texts {

// The context menus' item of the grids and of the windows whose figures are copied whole.
inline const QString kCopyCells = QStringLiteral("Копировать");
inline const QString kCopyResults = QStringLiteral("Копировать результаты");

}  // namespace km::texts
// ---- End of the copying texts.
