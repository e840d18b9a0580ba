#include <cstdio>
#include <memory>

#include "core/problem_store.h"
#include "core/startup_build.h"

int main() {
  auto store = std::make_unique<tolvane::ProblemStore>();
  tolvane::buildAllBanks(*store);
  std::printf("base %d, addition %d, subtraction %d, common denominator %d\n",
              store->BaseFractions.count(), store->AddBank.count(), store->SubBank.count(),
              store->CommonDenBank.count());
  return 0;
}
