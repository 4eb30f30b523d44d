// 21 bytes at a time: their 42 digits spread to every position but each third by one byte
// permutation, looked up by a second, the blanks blended in: 63 characters per store.
#include <immintrin.h>

#include <array>

#include "HexTriples.h"

namespace km::codes {
namespace {

constexpr std::size_t kStep = 21;

// Position 3i takes the high nibble of byte i (lane i), 3i + 1 its low nibble (lane 32 + i).
constexpr std::array<std::uint8_t, 64> MakeSpread() {
  std::array<std::uint8_t, 64> spread{};
  for (std::size_t i = 0; i < kStep; ++i) {
    spread[3 * i] = static_cast<std::uint8_t>(i);
    spread[3 * i + 1] = static_cast<std::uint8_t>(32 + i);
  }
  return spread;
}
alignas(64) constexpr std::array<std::uint8_t, 64> kSpread = MakeSpread();
alignas(64) constexpr char kDigits[64] = "0123456789ABCDEF";

void WriteStep(const std::uint8_t* bytes, std::size_t count, char* text, __m512i spread,
               __m512i digits, __m512i blanks, __mmask64 blankLanes) {
  const __mmask32 loadMask = _cvtu32_mask32((1u << count) - 1);
  const __m256i in = _mm256_maskz_loadu_epi8(loadMask, bytes);
  const __m256i low = _mm256_and_si256(in, _mm256_set1_epi8(0x0F));
  const __m256i high = _mm256_and_si256(_mm256_srli_epi16(in, 4), _mm256_set1_epi8(0x0F));
  const __m512i nibbles = _mm512_inserti64x4(_mm512_castsi256_si512(high), low, 1);
  const __m512i placed = _mm512_permutexvar_epi8(spread, nibbles);
  const __m512i chars =
      _mm512_mask_blend_epi8(blankLanes, _mm512_permutexvar_epi8(placed, digits), blanks);
  const std::size_t length = 3 * count;
  _mm512_mask_storeu_epi8(text, _cvtu64_mask64(length == 64 ? ~0ull : (1ull << length) - 1), chars);
}

}  // namespace

void WriteHexTriplesAvx512(const std::uint8_t* bytes, std::size_t count, char* text) {
  const __m512i spread = _mm512_load_si512(kSpread.data());
  const __m512i digits = _mm512_load_si512(kDigits);
  const __m512i blanks = _mm512_set1_epi8(' ');
  __mmask64 blankLanes = 0;
  for (std::size_t i = 0; i < kStep; ++i)
    blankLanes |= 1ull << (3 * i + 2);
  std::size_t done = 0;
  for (; done + kStep <= count; done += kStep)
    WriteStep(bytes + done, kStep, text + 3 * done, spread, digits, blanks, blankLanes);
  if (done < count)
    WriteStep(bytes + done, count - done, text + 3 * done, spread, digits, blanks, blankLanes);
}

}  // namespace km::codes
