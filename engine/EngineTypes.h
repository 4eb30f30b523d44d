// The fixed-size byte arrays in which frames and polynomials travel between the engine and its
// callers.
#pragma once

#include <array>
#include <cstdint>

// A polynomial by ascending powers (index k holds the coefficient of x^k), or a list of positions
// or values. It carries no degree or count: those come from the engine's own copy-outs.
using TPolynom = std::array<std::uint8_t, 255>;

// One frame of up to 255 bytes with a spare last entry, or the error polynomial by positions.
using TFrameBytes = std::array<std::uint8_t, 256>;

// The information bytes of one frame: at most 254 (one check byte leaves room for 254).
using TInfoBlock = std::array<std::uint8_t, 254>;

// A power or logarithm table of the field.
using TFieldTable = std::array<std::uint8_t, 256>;
