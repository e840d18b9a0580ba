// SPDX-License-Identifier: MIT
#pragma once

#include "random_source.h"
#include "register_file.h"

namespace tolvane {

// GcdResult := gcd(GcdX, GcdY) by Euclid; 0 when either input is not positive.
void computeGcd(RegisterFile& reg);

// Reduces WorkNum/WorkDen in place and adds any whole part taken out to
// WorkWhole (which the caller clears). Reseeds the generator on every call.
void reduceWorkFraction(RegisterFile& reg, RandomSource& random);

// Brings NumA/DenA and NumB/DenB to their least common denominator.
void bringToCommonDenominator(RegisterFile& reg);

}  // namespace tolvane
