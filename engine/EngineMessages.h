// Every text the codec engine shows: the field's fault boxes and the encoder's and decoder's
// status messages. The windows convert them from UTF-8; nothing else spells them.
#pragma once

#include <string>
#include <string_view>

namespace km::messages {

inline constexpr std::string_view kFaultCaption = "Error";
inline constexpr std::string_view kLogOfZero =
    "GALOIS engine: Run-time GF(256) Log of 0\r\n\r\nAll following results may be invalid";
inline constexpr std::string_view kDivideByZero =
    "GALOIS engine: Run-time GF(256) Divide by 0\r\n\r\nAll following results may be invalid";

inline constexpr std::string_view kEncodeOk = "Кодер: Кадр успешно сформирован";
inline constexpr std::string_view kEncodeCheckRange =
    "Кодер: Размер контрольного блока должен находиться в пределах [1..";
inline constexpr std::string_view kEncodeInfoRange =
    "Кодер: Размер информационного блока должен находиться в пределах [1..";
inline constexpr std::string_view kEncodeGeneratorFailed =
    "Кодер: Ошибка инициализации порождающего полинома";

inline constexpr std::string_view kDecodeOk =
    "Декодер: В кадре успешно выявлены и исправлены ошибки.";
inline constexpr std::string_view kDecodeCheckRange =
    "Декодер: Размер контрольного блока должен находиться в пределах [1..";
inline constexpr std::string_view kDecodeFrameRange =
    "Декодер: Размер кадра должен находиться в пределах [1..";
inline constexpr std::string_view kDecodeZeroSyndrome =
    "Декодер: Синдром ошибок равен нулю. Кадр не содержит ошибок.";
inline constexpr std::string_view kDecodeNoLocator =
    "Декодер: Не удалось найти полином локаторов ошибок.";
inline constexpr std::string_view kDecodeWrongRootCount =
    "Декодер: Найдено некорректное количество локаторов ошибок.";
inline constexpr std::string_view kDecodeRootsOutside =
    "Декодер: Найдены некорректные локаторы ошибок (вне кадра).";
inline constexpr std::string_view kDecodeVerifyFailed =
    "Декодер: Найденный вектор ошибок не прошел верификацию.";
inline constexpr std::string_view kDecodeErasureRange =
    "Декодер: Позиции стираний должны находиться в пределах [0..";
inline constexpr std::string_view kDecodeErasureRepeated =
    "Декодер: Одна и та же позиция стирания указана дважды.";
inline constexpr std::string_view kDecodeErasureCount =
    "Декодер: Количество стираний должно находиться в пределах [0..";

// "<prefix><bound>]": the range messages close with their upper bound in decimal.
inline void SetRangeMessage(std::string& msg, std::string_view prefix, int bound) {
  msg.assign(prefix);
  msg.append(std::to_string(bound));
  msg.push_back(']');
}

}  // namespace km::messages
