// InfoUnit: the credit text that names the program's developer. The text is kept sealed (masked
// bytes and a checksum of the plain text) and opened at run time, so that it does not stand in
// the program file as plain text and an altered copy is noticed.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <span>

// The credit text; a text in place of it says so when its sealed bytes were altered.
QString CreditText();

namespace km::ui {

struct TSealedText {
  std::span<const std::uint8_t> bytes;  // the UTF-8 bytes, each XORed with its mask byte
  std::uint32_t check;                  // FNV-1a of the plain bytes
};

// The credit in the windows' language.
TSealedText SealedCredit();
// The plain text, or nothing when the bytes no longer match their checksum.
std::optional<QString> Unseal(std::span<const std::uint8_t> bytes, std::uint32_t check);

}  // namespace km::ui
