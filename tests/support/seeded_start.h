// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "core/problem_banks.h"
#include "core/run_state.h"
#include "core/startup_build.h"

namespace tolvane::test {

// The start-up build from a fixed seed: the banks, and the run state whose
// random source built them and goes on to serve the runs.
struct SeededStart {
  explicit SeededStart(std::uint64_t seed) {
    state.random.setSeedSource(RandomSource::fixedSeeds(seed));
    buildAllBanks(banks, state.random);
  }

  ProblemBanks banks;
  RunState state;
};

}  // namespace tolvane::test
