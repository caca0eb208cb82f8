/*
 * Steps a 64-bit linear congruential state and draws the random numbers from its upper half.
 */
#include "TMath.h"

#include <ctime>

namespace {
constexpr std::uint32_t SeedMultiplier = 22695477u;
constexpr std::uint64_t StateMultiplier = (std::uint64_t{346} << 32) + 20021u;
}  // namespace

TMath::TMath() { SetSeed(static_cast<std::uint32_t>(std::time(nullptr))); }

void TMath::SetSeed(std::uint32_t seconds) {
  // The product wraps in 32 bits, so no carry reaches the high word.
  const std::uint32_t low = seconds * SeedMultiplier + 1u;
  State = low;
}

std::int32_t TMath::NextRandom() {
  State = State * StateMultiplier + 1u;
  return static_cast<std::int32_t>(HighWord() & 0x7FFFFFFFu);
}
