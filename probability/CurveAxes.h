// The positions and labels of the curves window's axes, without widgets. A logarithmic axis is
// drawn as a linear one over the decimal logarithms of the values: a double holds the logarithm of
// every positive 80-bit value, while a chart that works in doubles loses the values below 1E-308
// and, in Qt Charts 6.4, draws no axis whose ends lie within 1E-12 of each other.
#pragma once

#include <optional>

#include "Real.h"

namespace km {

// Where a value stands on a logarithmic axis: its decimal logarithm. Nothing for 0, a negative
// value, an infinity or a NaN, which leave a gap.
std::optional<double> LogPosition(Real value);

// A logarithmic axis from the decade Low to the decade High (positions, not values), labelled at
// the multiples of Step decades.
struct TDecadeAxis {
  double Low = -1;
  double High = 0;
  int Step = 1;
};

// For positions from low to high (low <= high): from the whole decade at or below low to the one at
// or above high, at least one decade, with a label every Step decades (1, 2, 5, 10, 20, 50, ...)
// so that at most eleven labels stand on the axis, the lowest at the bottom. With `exact` the ends
// are low and high themselves when at least two labels fall strictly between them. The top never
// passes the decade `topDecade` (0 for a probability).
TDecadeAxis DecadeAxis(double low, double high, bool exact, int topDecade);

// The step between the labels of a linear axis of whole numbers from first to last (first < last):
// the smallest of 1, 2, 5, 10, 25, 50, 100 that leaves at most ten steps, so at least two labels.
int LinearTickInterval(int first, int last);

// The step between the labels of a linear axis from low to high (low < high, both finite): the
// smallest 1, 2 or 5 times a power of ten that leaves at most ten steps, so at least four labels.
double LinearStep(double low, double high);

}  // namespace km
