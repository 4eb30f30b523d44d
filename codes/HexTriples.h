// Bytes as "HH " triples, upper-case: the bulk of writing a frame as a hex line, on the fastest
// instructions the processor has.
#pragma once

#include <cstddef>
#include <cstdint>

namespace km::codes {

// text[0..3 * count) = each byte's two digits and a blank.
void WriteHexTriples(const std::uint8_t* bytes, std::size_t count, char* text);
// The same with AVX-512 (BW, VBMI), for processors that have it.
void WriteHexTriplesAvx512(const std::uint8_t* bytes, std::size_t count, char* text);

}  // namespace km::codes
