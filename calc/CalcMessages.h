// Every text the expression evaluator gives back: one message per evaluation status, marked for
// the windows' translation.
#pragma once

#include <string_view>

#include "Translatable.h"

namespace km::messages {

inline constexpr std::string_view kCalcDone = KM_TRANSLATABLE("km", "Готово");
inline constexpr std::string_view kCalcSyntax = KM_TRANSLATABLE("km", "Синтаксическая ошибка");
inline constexpr std::string_view kCalcBadOperand = KM_TRANSLATABLE("km", "Недопустимый операнд");
inline constexpr std::string_view kCalcBrackets = KM_TRANSLATABLE("km", "Нарушение баланса скобок");
inline constexpr std::string_view kCalcBufferOverflow =
    KM_TRANSLATABLE("km", "Переполнение внутреннего буфера");
inline constexpr std::string_view kCalcStackOverflow =
    KM_TRANSLATABLE("km", "Переполнение внутреннего стека");
inline constexpr std::string_view kCalcDivideByZero =
    KM_TRANSLATABLE("km", "Ошибка деления на нуль");

}  // namespace km::messages
