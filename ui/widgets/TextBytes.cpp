// Windows-1251 through Qt's ICU codecs, one character at a time so that unwritable ones are seen.
#include "TextBytes.h"

#include <QList>
#include <QStringDecoder>
#include <QStringEncoder>

namespace km::ui {
namespace {

constexpr auto kCodePage = "windows-1251";

}  // namespace

QByteArray BytesFromText(const QString& text) {
  QStringEncoder encoder(kCodePage);
  QByteArray bytes;
  for (const char32_t ch : text.toUcs4()) {
    const QByteArray one = encoder.encode(QString::fromUcs4(&ch, 1));
    // ICU writes an unwritable character as the SUB control (0x1A), or not at all.
    const bool written = one.size() == 1 && (one[0] != '\x1A' || ch == 0x1A);
    bytes.append(written ? one[0] : '?');
    encoder.resetState();
  }
  return bytes;
}

QString TextFromBytes(const std::uint8_t* bytes, int count) {
  QByteArray raw(reinterpret_cast<const char*>(bytes), qMax(count, 0));
  raw.replace('\0', ' ');
  QStringDecoder decoder(kCodePage);
  return decoder.decode(raw);
}

}  // namespace km::ui
