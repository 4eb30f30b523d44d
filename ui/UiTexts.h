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
inline const QString kNotYetHint =
    QStringLiteral("Это окно появится в одной из следующих версий программы");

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
