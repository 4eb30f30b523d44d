// Every text the expression evaluator gives back: one message per evaluation status.
#pragma once

#include <string_view>

namespace km::messages {

inline constexpr std::string_view kCalcDone = "Готово";
inline constexpr std::string_view kCalcSyntax = "Синтаксическая ошибка";
inline constexpr std::string_view kCalcBadOperand = "Недопустимый операнд";
inline constexpr std::string_view kCalcBrackets = "Нарушение баланса скобок";
inline constexpr std::string_view kCalcBufferOverflow = "Переполнение внутреннего буфера";
inline constexpr std::string_view kCalcStackOverflow = "Переполнение внутреннего стека";
inline constexpr std::string_view kCalcDivideByZero = "Ошибка деления на нуль";

}  // namespace km::messages
