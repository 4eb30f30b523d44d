// The sealed credit text. Sealing runs at compile time: the plain literal below never reaches
// the program file, only its masked bytes and checksum do.
#include "InfoUnit.h"

#include <array>
#include <cstddef>
#include <vector>

#include "Program.h"
#include "UiTexts.h"

namespace km::ui {
namespace {

constexpr std::uint8_t MaskAt(std::size_t i) {
  return static_cast<std::uint8_t>(0xA7 ^ (i * 29 + 11) ^ (i >> 3));
}

constexpr std::uint32_t Fnv1a(std::uint32_t hash, std::uint8_t byte) {
  return (hash ^ byte) * 16777619u;
}

template <std::size_t N>
struct TSealed {
  std::array<std::uint8_t, N> bytes{};
  std::uint32_t check = 2166136261u;
};

template <std::size_t N>
consteval TSealed<N - 1> Seal(const char8_t (&plain)[N]) {
  TSealed<N - 1> sealed;
  for (std::size_t i = 0; i + 1 < N; ++i) {
    const auto byte = static_cast<std::uint8_t>(plain[i]);
    sealed.bytes[i] = static_cast<std::uint8_t>(byte ^ MaskAt(i));
    sealed.check = Fnv1a(sealed.check, byte);
  }
  return sealed;
}

constexpr auto kCredit = Seal(u8"Kestrum Mirolex Lab: кодек Рида-Соломона над полем GF(256)");
// The English windows' credit, sealed too: a translation would stand in the program as plain text.
constexpr auto kCreditEnglish =
    Seal(u8"Kestrum Mirolex Lab: Reed-Solomon codec over the field GF(256)");

}  // namespace

TSealedText SealedCredit() {
  if (ProgramLanguage() == TLanguage::English) return {kCreditEnglish.bytes, kCreditEnglish.check};
  return {kCredit.bytes, kCredit.check};
}

std::optional<QString> Unseal(std::span<const std::uint8_t> bytes, std::uint32_t check) {
  std::vector<char> plain(bytes.size());
  std::uint32_t hash = 2166136261u;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto byte = static_cast<std::uint8_t>(bytes[i] ^ MaskAt(i));
    plain[i] = static_cast<char>(byte);
    hash = Fnv1a(hash, byte);
  }
  if (hash != check) return std::nullopt;
  return QString::fromUtf8(plain.data(), static_cast<qsizetype>(plain.size()));
}

}  // namespace km::ui

QString CreditText() {
  const km::ui::TSealedText sealed = km::ui::SealedCredit();
  return km::ui::Unseal(sealed.bytes, sealed.check).value_or(km::texts::kCreditDamaged);
}
