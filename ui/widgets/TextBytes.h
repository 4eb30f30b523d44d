// Text and bytes in the interface's single-byte code page, Windows-1251: one byte per character.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace km::ui {

// A character that Windows-1251 cannot write (a symbol, a letter of another script, an emoji)
// becomes "?", so the frame always holds exactly one byte per character typed.
QByteArray BytesFromText(const QString& text);

// The first count bytes as text; a zero byte is shown as a space.
QString TextFromBytes(const std::uint8_t* bytes, int count);

}  // namespace km::ui
