// SPDX-License-Identifier: MIT
#include "random_source.h"

#include <chrono>
#include <memory>
#include <utility>

#if defined(__x86_64__) || defined(__i386__)
#include <x86intrin.h>
#endif

namespace tolvane {
namespace {

// 2^64 divided by the golden ratio, the SplitMix64 increment; because it is odd, repeated addition
// visits every 64-bit state before repeating.
constexpr std::uint64_t kGolden = 0x9E3779B97F4A7C15ULL;

// The SplitMix64 output mix: xor-shifts and multiplies spread every input bit over the output, so
// consecutive states give unrelated values.
constexpr std::uint64_t mix64(std::uint64_t z) {
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

// The processor's time-stamp counter where there is one: a read costs a few
// nanoseconds, against tens for the system clock on a virtual machine.
std::uint64_t clockTicks() {
#if defined(__x86_64__) || defined(__i386__)
  return __rdtsc();
#else
  return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
#endif
}

}  // namespace

RandomSource::SeedSource RandomSource::clockSeeds() {
  // Every copy of the returned function shares this counter, so each call raises it by one; mix64
  // of the scaled counter is xored with the tick count.
  auto counter = std::make_shared<std::uint64_t>(0);
  return [counter] { return clockTicks() ^ mix64(++*counter * kGolden); };
}

RandomSource::SeedSource RandomSource::fixedSeeds(std::uint64_t seed) {
  auto counter = std::make_shared<std::uint64_t>(0);
  // The k-th call returns mix64(seed + k × kGolden), so the same seed replays the same sequence of
  // seeds.
  return [counter, seed] { return mix64(seed + ++*counter * kGolden); };
}

// Seeds at once, so the first draw starts from the source's first seed without an explicit
// Randomize call.
RandomSource::RandomSource(SeedSource seeds) : seeds_(std::move(seeds)) { Randomize(); }

void RandomSource::setSeedSource(SeedSource seeds) {
  seeds_ = std::move(seeds);
  Randomize();
}

void RandomSource::Randomize() { state_ = seeds_(); }

std::uint64_t RandomSource::next() {
  state_ += kGolden;
  return mix64(state_);
}

// The top 53 bits scaled by 2^-53 give a double in [0, 1) that is a multiple of 2^-53.
double RandomSource::Random() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }

std::int32_t RandomSource::Random(std::int32_t n) {
  if (n <= 0) return 0;
  // Lemire's multiply-and-reject: exactly uniform over 0..n-1.
  const auto range = static_cast<std::uint32_t>(n);
  std::uint64_t product = static_cast<std::uint64_t>(static_cast<std::uint32_t>(next() >> 32)) * range;
  auto low = static_cast<std::uint32_t>(product);
  if (low < range) {
    // threshold is 2^32 mod n; for n = 3 it is 1, so a low half of 0 is drawn again. The test low
    // < range skips this modulo in most draws.
    const std::uint32_t threshold = (0u - range) % range;
    while (low < threshold) {
      product = static_cast<std::uint64_t>(static_cast<std::uint32_t>(next() >> 32)) * range;
      low = static_cast<std::uint32_t>(product);
    }
  }
  // The high half of the 64-bit product is the result, in 0..n-1.
  return static_cast<std::int32_t>(product >> 32);
}

}  // namespace tolvane
