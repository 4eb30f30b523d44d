// The Galois-field calculator unit: the expression evaluator and its stack.
#pragma once

#include "CalcMessages.h"
#include "CalcStack.h"
#include "GFCalc.h"
