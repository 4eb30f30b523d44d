// Every text of the codes layer. The windows translate the Russian one (marked for Qt's tools,
// with %1 and %2 where the details go); the command-line programs, which have no translator,
// print the English one beside it.
#pragma once

#include <string_view>

#include "Translatable.h"

namespace km::codes::texts {

struct TCodeText {
  std::string_view Russian;
  std::string_view English;
};

inline constexpr TCodeText kPolynomialNotPrimitive{
    KM_TRANSLATABLE("km", "Полином 0x%1 не является примитивным"),
    "The polynomial 0x%1 is not primitive"};
inline constexpr TCodeText kRootStepInvalid{
    KM_TRANSLATABLE(
        "km", "Шаг корней %1 должен лежать в пределах [1..254] и не иметь общих делителей с 255"),
    "The root step %1 must lie in [1..254] and share no factor with 255"};
inline constexpr TCodeText kFirstRootRange{
    KM_TRANSLATABLE("km", "Первый корень b = %1 должен лежать в пределах [0..254]"),
    "The first root b = %1 must lie in [0..254]"};
inline constexpr TCodeText kInfoLenTooSmall{
    KM_TRANSLATABLE("km", "Число информационных байтов k = %1 должно быть не меньше 1"),
    "The information length k = %1 must be at least 1"};
inline constexpr TCodeText kNoCheckBytes{
    KM_TRANSLATABLE(
        "km", "Длина кодового слова n = %1 должна быть больше числа информационных байтов k = %2"),
    "The codeword length n = %1 must exceed the information length k = %2"};
inline constexpr TCodeText kPuncturedNegative{
    KM_TRANSLATABLE("km", "Число невыдаваемых контрольных байтов %1 не может быть отрицательным"),
    "The number of punctured check bytes %1 cannot be negative"};
inline constexpr TCodeText kCodeTooLong{
    KM_TRANSLATABLE(
        "km",
        "Длина кодового слова n = %1 вместе с невыдаваемыми контрольными байтами (%2) больше 255"),
    "The codeword length n = %1 with the punctured check bytes (%2) exceeds 255"};
inline constexpr TCodeText kInterleaveDepth{
    KM_TRANSLATABLE("km", "Глубина перемежения %1 должна быть от 1 до 8 или 16"),
    "The interleaving depth %1 must be 1 to 8 or 16"};

}  // namespace km::codes::texts
