// Every text the codec engine shows: the field's fault boxes and the encoder's and decoder's
// status messages. The windows convert them from UTF-8 and translate the marked ones (the fault
// boxes read the same in every language); nothing else spells them.
#pragma once

#include <string>
#include <string_view>

#include "Translatable.h"

namespace km::messages {

// Holds the texts as compile-time constants in two forms: complete messages, and range prefixes
// that stop at an open "[1.." or "[0..". SetRangeMessage completes a prefix with the upper bound
// and the closing bracket. The fault texts go from TGALOIS to RaiseFault as caption and text,
// without the translation mark the others carry.
inline constexpr std::string_view kFaultCaption = "Error";
inline constexpr std::string_view kLogOfZero =
    "GALOIS engine: Run-time GF(256) Log of 0\r\n\r\nAll following results may be invalid";
// Raised for a zero divisor even when the dividend is zero too; TGALOIS::Div then returns 0.
inline constexpr std::string_view kDivideByZero =
    "GALOIS engine: Run-time GF(256) Divide by 0\r\n\r\nAll following results may be invalid";

inline constexpr std::string_view kEncodeOk =
    KM_TRANSLATABLE("km", "Кодер: Кадр успешно сформирован");
// An unfinished text: with a bound of 254, SetRangeMessage makes it end in "[1..254]".
inline constexpr std::string_view kEncodeCheckRange =
    KM_TRANSLATABLE("km", "Кодер: Размер контрольного блока должен находиться в пределах [1..");
inline constexpr std::string_view kEncodeInfoRange =
    KM_TRANSLATABLE("km", "Кодер: Размер информационного блока должен находиться в пределах [1..");
inline constexpr std::string_view kEncodeGeneratorFailed =
    KM_TRANSLATABLE("km", "Кодер: Ошибка инициализации порождающего полинома");

inline constexpr std::string_view kDecodeOk =
    KM_TRANSLATABLE("km", "Декодер: В кадре успешно выявлены и исправлены ошибки.");
inline constexpr std::string_view kDecodeCheckRange =
    KM_TRANSLATABLE("km", "Декодер: Размер контрольного блока должен находиться в пределах [1..");
inline constexpr std::string_view kDecodeFrameRange =
    KM_TRANSLATABLE("km", "Декодер: Размер кадра должен находиться в пределах [1..");
// Zero syndromes prove only that the frame is a codeword; errors that turn one codeword into
// another give them as well.
inline constexpr std::string_view kDecodeZeroSyndrome =
    KM_TRANSLATABLE("km", "Декодер: Синдром ошибок равен нулю. Кадр не содержит ошибок.");
inline constexpr std::string_view kDecodeNoLocator =
    KM_TRANSLATABLE("km", "Декодер: Не удалось найти полином локаторов ошибок.");
inline constexpr std::string_view kDecodeWrongRootCount =
    KM_TRANSLATABLE("km", "Декодер: Найдено некорректное количество локаторов ошибок.");
inline constexpr std::string_view kDecodeRootsOutside =
    KM_TRANSLATABLE("km", "Декодер: Найдены некорректные локаторы ошибок (вне кадра).");
inline constexpr std::string_view kDecodeVerifyFailed =
    KM_TRANSLATABLE("km", "Декодер: Найденный вектор ошибок не прошел верификацию.");
// The range starts at 0 because erasures are frame indices: ReadErasures accepts 0 to n-1.
inline constexpr std::string_view kDecodeErasureRange =
    KM_TRANSLATABLE("km", "Декодер: Позиции стираний должны находиться в пределах [0..");
// ReadErasures reports a repeat only once every position has passed the range check, and before it
// looks at the count.
inline constexpr std::string_view kDecodeErasureRepeated =
    KM_TRANSLATABLE("km", "Декодер: Одна и та же позиция стирания указана дважды.");
// Zero is allowed here, and ReadErasures takes at most as many erasures as there are check bytes.
inline constexpr std::string_view kDecodeErasureCount =
    KM_TRANSLATABLE("km", "Декодер: Количество стираний должно находиться в пределах [0..");

// "<prefix><bound>]": the range messages close with their upper bound in decimal.
inline void SetRangeMessage(std::string& msg, std::string_view prefix, int bound) {
  // Assigning first discards whatever msg held, so one string can be reused between calls.
  msg.assign(prefix);
  msg.append(std::to_string(bound));
  msg.push_back(']');
}

}  // namespace km::messages
