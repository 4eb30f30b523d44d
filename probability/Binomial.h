// The error-probability model unit: the random source, the binomial distribution and the
// frame-space probabilities of the code, with the number readers and the result formatter.
#pragma once

#include "RandomSource.h"
#include "Real.h"
