// SPDX-License-Identifier: MIT
#include "fraction_primitives.h"

#include <utility>

namespace tolvane {

// Works in the registers themselves: the loop overwrites GcdX and GcdY, leaving GcdX at 0 and GcdY
// equal to GcdResult, so a caller must copy any input it still needs.
void computeGcd(RegisterFile& reg) {
  if (reg.GcdX <= 0 || reg.GcdY <= 0) {
    reg.GcdResult = 0;
    return;
  }
  if (reg.GcdX > reg.GcdY) std::swap(reg.GcdX, reg.GcdY);
  std::int32_t r = 0;
  do {
    r = reg.GcdY % reg.GcdX;
    reg.GcdY = reg.GcdX;
    reg.GcdX = r;
  } while (r != 0);
  reg.GcdResult = reg.GcdY;
}

void reduceWorkFraction(RegisterFile& reg, RandomSource& random) {
  // Reseeds before any arithmetic, so draws made after this call do not continue the earlier
  // sequence.
  random.Randomize();
  reg.GcdX = reg.WorkNum;
  reg.GcdY = reg.WorkDen;
  computeGcd(reg);
  if (reg.GcdResult > 0) {
    reg.WorkNum = reg.WorkNum / reg.GcdResult;
    reg.WorkDen = reg.WorkDen / reg.GcdResult;
  }
  if (reg.WorkDen > 0 && reg.WorkNum >= reg.WorkDen) {
    const std::int32_t q = reg.WorkNum / reg.WorkDen;
    reg.WorkNum = reg.WorkNum - q * reg.WorkDen;
    reg.WorkWhole = reg.WorkWhole + q;
  }
}

void bringToCommonDenominator(RegisterFile& reg) {
  const std::int32_t denA = reg.DenA();
  const std::int32_t denB = reg.DenB();
  if (denA == denB) return;
  // The product and the two denominators are taken before computeGcd, which overwrites GcdX and
  // GcdY.
  const std::int32_t product = denA * denB;
  reg.GcdX = denA;
  reg.GcdY = denB;
  computeGcd(reg);
  const std::int32_t g = reg.GcdResult;
  if (g <= 0) return;
  // The numerators are scaled with the saved copies denA and denB, because DenA is rewritten two
  // lines below.
  reg.NumA() = (reg.NumA() * denB) / g;
  reg.NumB() = (reg.NumB() * denA) / g;
  reg.DenA() = product / g;
  reg.DenB() = reg.DenA();
}

}  // namespace tolvane
