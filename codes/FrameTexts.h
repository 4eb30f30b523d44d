// Every text a frame line's error can say, in Russian for the windows (marked for translation)
// and in English for the command line. A template's %1 and %2 are the values FrameText fills in.
#pragma once

#include <string_view>

#include "Translatable.h"

namespace km::codes::frame_texts {

// Both templates are filled with the same two arguments, so %1 and %2 must mean the same thing in
// each language.
struct TFrameText {
  std::string_view Russian;
  std::string_view English;
};

// %1 is the count found and %2 the count wanted.
inline constexpr TFrameText kWrongLength = {
    KM_TRANSLATABLE("km", "В строке %1 байт(ов), а нужно %2"), "%1 bytes, expected %2"};
inline constexpr TFrameText kBadCharacter = {KM_TRANSLATABLE("km", "Недопустимый символ «%1»"),
                                             "unexpected character '%1'"};
// %1 is the whole run of digits without its 0x.
inline constexpr TFrameText kOddDigits = {
    KM_TRANSLATABLE("km", "Нечётное число шестнадцатеричных цифр подряд: %1"),
    "an odd number of hex digits in a row: %1"};
// Used when 0x ends the bytes or a separator follows it; "0xG" is a bad character instead.
inline constexpr TFrameText kPrefixAlone = {KM_TRANSLATABLE("km", "После 0x нет цифр"),
                                            "0x without digits"};
inline constexpr TFrameText kErasuresNotAllowed = {
    KM_TRANSLATABLE("km", "Стёртые позиции здесь не указываются"), "erasures are not allowed here"};
inline constexpr TFrameText kEmptyErasures = {
    KM_TRANSLATABLE("km", "После черты нет стёртых позиций"), "no erased positions after the bar"};
// Control characters in %1 have already been replaced by '?'.
inline constexpr TFrameText kBadErasure = {
    KM_TRANSLATABLE("km", "Стёртая позиция должна быть целым числом, а не «%1»"),
    "an erased position must be a whole number, not '%1'"};
// %2 is the last valid position, not the length: 254 for a frame of 255 bytes.
inline constexpr TFrameText kErasureOutOfRange = {
    KM_TRANSLATABLE("km", "Стёртая позиция %1 вне диапазона [0,%2]"),
    "erased position %1 outside 0..%2"};
inline constexpr TFrameText kErasureRepeated = {
    KM_TRANSLATABLE("km", "Стёртая позиция %1 указана дважды"), "erased position %1 given twice"};
// %1 is the frame's number counted from 1, %2 the bytes it does have.
inline constexpr TFrameText kPartialFrame = {
    KM_TRANSLATABLE("km", "Последний кадр %1 неполный: %2 байт(ов)"),
    "the last frame, %1, is partial: %2 bytes"};

}  // namespace km::codes::frame_texts
