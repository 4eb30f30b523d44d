// The two small text readers of the windows: the integer reader of the X fields and the
// hexadecimal byte of a frame-grid cell. Both take plain ASCII text and never throw.
#pragma once

#include <cstdint>
#include <string_view>

namespace km::workbench {

// Optional leading blanks, an optional sign, then decimal digits, or hexadecimal digits (either
// case) introduced by "$", "x", "X", "0x" or "0X"; nothing may follow the digits. False for an
// empty text, a lone sign or prefix, any other character and a value outside the signed 32-bit
// range; value is left alone then.
bool ReadInteger(std::string_view text, std::int32_t& value);

// One or two hexadecimal digits (either case) and nothing else, so a value from 0 to 255.
bool ReadHexByte(std::string_view text, std::uint8_t& value);

}  // namespace km::workbench
