// Every text of the trial generator and of the checks its window makes before a run.
#pragma once

#include <string_view>

namespace km::trial_messages {

inline constexpr std::string_view kFrameLenRange = "Размер кадра должен быть в в диапазоне [3,255]";
inline constexpr std::string_view kCapacityTooLarge =
    "Кратность исправляемых ошибок должна быть меньше половины размера кадра";
inline constexpr std::string_view kDistortCountTooLarge =
    "Количество искажаемых байтов должно быть не больше размера кадра";
inline constexpr std::string_view kFrameCountNotPositive =
    "Количество генерирумых кадров должно быть больше нуля";
inline constexpr std::string_view kBitErrorProbRange =
    "Вероятность искажения одного бита должна быть в диапазоне [0,1]";
inline constexpr std::string_view kBurstToBadRange =
    "Вероятность перехода в плохое состояние должна быть в диапазоне [0,1]";
inline constexpr std::string_view kBurstToGoodRange =
    "Вероятность перехода в хорошее состояние должна быть в диапазоне [0,1]";
inline constexpr std::string_view kBurstGoodErrorRange =
    "Вероятность искажения байта в хорошем состоянии должна быть в диапазоне [0,1]";
inline constexpr std::string_view kBurstBadErrorRange =
    "Вероятность искажения байта в плохом состоянии должна быть в диапазоне [0,1]";
inline constexpr std::string_view kBurstNoTransition =
    "Вероятности переходов между состояниями не могут быть обе равны нулю";
inline constexpr std::string_view kInterleaveRange =
    "Глубина перемежения должна быть в диапазоне [1,255]";
inline constexpr std::string_view kErasureCountRange =
    "Количество стираемых байтов должно быть в диапазоне от 0 до размера кадра";
inline constexpr std::string_view kErrataTooMany =
    "Количество искажаемых и стираемых байтов вместе должно быть не больше размера кадра";
inline constexpr std::string_view kErasureProbRange =
    "Вероятность стирания одного байта должна быть в диапазоне [0,1]";
inline constexpr std::string_view kEngineCreationFailed =
    "Ошибка создания кодека RS-кодов для генератора.";
inline constexpr std::string_view kBinomialCreationFailed =
    "Ошибка создания биномиального распределения для генератора.";
inline constexpr std::string_view kGeneratorStartFailed = "Ошибка создания и запуска генератора.";
inline constexpr std::string_view kSeedNotNumber =
    "Зерно генератора должно быть целым числом от 0 до 18446744073709551615";

}  // namespace km::trial_messages
