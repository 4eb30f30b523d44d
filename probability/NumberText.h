// Numbers as the windows read and show them: the probability reader, the integer reader of the
// inspection windows and the result formatter. Independent of the C locale: the decimal separator
// shown is passed in.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Real.h"

namespace km {

// The first comma becomes a decimal point; the whole text must then be one decimal number:
// leading blanks, an optional sign, digits with an optional fraction, an optional exponent with E
// or e, nothing after it. Anything else, an empty text included, gives -1.
Real ReadProbability(std::string_view text);

// Leading blanks, an optional sign, then decimal digits, or hexadecimal digits of either case
// after $, x, X, 0x or 0X; nothing after the digits. Empty when the text is not such a number or
// the value lies outside the signed 32-bit range.
std::optional<std::int32_t> ReadInteger(std::string_view text);

// At most 15 significant digits, no trailing zeros. Fixed notation when the value rounded to 15
// digits is 0 or 1E-4 <= |v| < 1E15, otherwise d<separator>dddE-n (no plus sign, no leading zeros
// in the exponent): 0,0025, 9E-5, 1,33200488759E-5, 1E20. Works over the whole extended range.
std::string FormatReal(Real v, char separator);

}  // namespace km
