// The extended real in which every probability is computed: results fall far below the range of a
// double (1E-468 and less) and intermediate counts reach 256^253.
#pragma once

#include <limits>

using Real = long double;
static_assert(std::numeric_limits<Real>::digits == 64,
              "probabilities need the 80-bit extended format with its 64-bit significand");
