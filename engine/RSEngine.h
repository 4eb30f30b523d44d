// The codec engine unit: the field, the generator polynomial and the Reed-Solomon codec.
#pragma once

#include "CodecEngine.h"
#include "EngineMessages.h"
#include "EngineTypes.h"
#include "FaultNotifier.h"
#include "GaloisField.h"
#include "GeneratorPolynomial.h"
