// Every text the error-probability model shows: the fault of an integer power of zero.
#pragma once

#include <string_view>

namespace km::messages {

// Shown with the caption kFaultCaption of the engine's messages.
inline constexpr std::string_view kMathDivideByZero =
    "Math engine: Run-time division by 0\r\n\r\nAll following results may be invalid";

}  // namespace km::messages
