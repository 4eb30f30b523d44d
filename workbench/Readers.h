// The reader of the frame grid's cells: the hexadecimal byte a cell holds. (The integer reader of
// the inspection windows' X fields is km::ReadInteger in NumberText.h.)
#pragma once

#include <cstdint>
#include <string_view>

namespace km::workbench {

// One or two hexadecimal digits (either case) and nothing else, so a value from 0 to 255.
bool ReadHexByte(std::string_view text, std::uint8_t& value);

}  // namespace km::workbench
