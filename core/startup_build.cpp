#include "startup_build.h"

#include "addition_bank.h"
#include "base_fractions.h"
#include "common_den_bank.h"
#include "subtraction_bank.h"

namespace tolvane {

void buildAllBanks(ProblemStore& store, std::int32_t maxDen, std::int32_t answerLimit) {
  buildBaseFractions(store, maxDen);
  buildAdditionBank(store, answerLimit);
  shuffleAdditionBank(store);
  buildSubtractionBank(store, answerLimit);
  shuffleSubtractionBank(store);
  buildCommonDenBank(store);
}

}  // namespace tolvane
