// The error-probability model unit: the random source, the binomial distribution and the
// frame-space probabilities of the code, with the number readers and the result formatter.
#pragma once

#include "BinomialMath.h"
#include "BinomialRandom.h"
#include "FrameSpaceMath.h"
#include "NumberText.h"
#include "ProbabilityMessages.h"
#include "RandomSource.h"
#include "Real.h"
