// The verdict of a traced decoding in words: one template per way a decoding ends. VerdictText
// translates a template first and fills its numbers (%1, %2, ...) in after, so that a translation
// may place them where its language wants them. The refusals' texts are the engine's own
// (EngineMessages.h).
#pragma once

#include <string_view>

#include "Translatable.h"

namespace km::trace::texts {

// %1 errors, %2 erasures.
inline constexpr std::string_view kCorrected =
    KM_TRANSLATABLE("km", "Кадр исправлен: исправлено ошибок — %1, стираний — %2.");
inline constexpr std::string_view kClean =
    KM_TRANSLATABLE("km",
                    "Все синдромы равны нулю: принятый кадр является кодовым словом и остаётся без "
                    "изменений.");
// %1 erasures.
inline constexpr std::string_view kCleanWithErasures =
    KM_TRANSLATABLE("km",
                    "Все синдромы равны нулю: принятый кадр является кодовым словом и остаётся без "
                    "изменений; стёртые байты (%1) приняты такими, какими пришли.");
// %1 the register length L, %2 the bound (2t - f) / 2.
inline constexpr std::string_view kLengthTooLong = KM_TRANSLATABLE(
    "km",
    "Длина регистра L = %1 больше (2t - f) / 2 = %2 — наибольшего числа ошибок, которое "
    "позволяет исправить оставшаяся избыточность: ошибок произошло больше, чем исправляет "
    "код.");
// %1 the locator's degree, %2 the register length L.
inline constexpr std::string_view kDegreeShort = KM_TRANSLATABLE(
    "km",
    "Степень полинома локаторов (%1) меньше длины регистра L = %2: такой полином не "
    "указывает положения ошибок, ошибок произошло больше, чем исправляет код.");
// %1 the locator's degree, %2 the roots found among all 255 positions.
inline constexpr std::string_view kTooFewRoots = KM_TRANSLATABLE(
    "km",
    "Полином локаторов имеет степень %1, но в поле нашлось лишь %2 его различных корней: "
    "положения ошибок определить нельзя.");
// The same with erasures: a root on an erased position locates no further error.
inline constexpr std::string_view kTooFewRootsWithErasures = KM_TRANSLATABLE(
    "km",
    "Полином локаторов имеет степень %1, но в поле нашлось лишь %2 его различных корней "
    "вне стёртых позиций: положения ошибок определить нельзя.");
// %1 the position j (the power x^j) of the root.
inline constexpr std::string_view kRootOutside = KM_TRANSLATABLE(
    "km",
    "Полином локаторов имеет корень в позиции %1, за пределами укороченного кадра: ошибка "
    "вне кадра невозможна, значит, ошибок больше, чем исправляет код.");
// %1 the index j of the first nonzero syndrome S_j of the corrected frame.
inline constexpr std::string_view kVerificationFailed = KM_TRANSLATABLE(
    "km",
    "Исправленный кадр не прошёл проверку: его синдром S%1 не равен нулю, то есть он не "
    "является кодовым словом, и исправление отвергнуто.");
// Appended when the sent frame is known. %1 the distance in bytes.
inline constexpr std::string_view kWrongCodeword = KM_TRANSLATABLE(
    "km",
    "Однако это не переданный кадр: декодер пришёл к другому кодовому слову, которое "
    "отличается от переданного в %1 байтах.");
inline constexpr std::string_view kSentCodeword = KM_TRANSLATABLE("km", "Это переданный кадр.");

}  // namespace km::trace::texts
