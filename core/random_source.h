// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>

namespace tolvane {

// Stands in for the run-time library's Randomize, Random and Random(n).
// The state is one 64-bit word (SplitMix64), so a reseed costs nanoseconds:
// the start-up build reseeds about 60,000 times.
class RandomSource {
 public:
  using SeedSource = std::function<std::uint64_t()>;

  // Seeds from the steady clock, mixed with a per-source counter so that two
  // reseeds within one clock tick still differ.
  static SeedSource clockSeeds();
  // A deterministic sequence of seeds: the same seed gives the same run.
  static SeedSource fixedSeeds(std::uint64_t seed);

  explicit RandomSource(SeedSource seeds = clockSeeds());

  void setSeedSource(SeedSource seeds);

  void Randomize();
  // 0 <= r < 1
  double Random();
  // 0 <= r < n, uniform; 0 for n <= 0.
  std::int32_t Random(std::int32_t n);

 private:
  std::uint64_t next();

  std::uint64_t state_ = 0;
  SeedSource seeds_;
};

}  // namespace tolvane
