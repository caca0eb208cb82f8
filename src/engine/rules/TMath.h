#pragma once

#include <cstdint>

#include "engine/rules/TRandomSource.h"

// The program's random generator: a 64-bit linear congruential state (a low and a high
// 32-bit word), seeded from whole seconds. The numbers of a given seed are always the same.
class TMath : public TRandomSource {
 public:
  // Seeded from the current calendar time.
  TMath();
  explicit TMath(std::uint32_t seconds) { SetSeed(seconds); }

  // Low word = seconds, high word = 0, then the low word alone advances once.
  void SetSeed(std::uint32_t seconds);
  // Advances the whole state and gives its high word without the top bit.
  std::int32_t NextRandom() override;
  std::uint64_t SavedState() const override { return State; }
  void RestoreState(std::uint64_t state) override { State = state; }

  std::uint32_t LowWord() const { return static_cast<std::uint32_t>(State); }
  std::uint32_t HighWord() const { return static_cast<std::uint32_t>(State >> 32); }

 private:
  std::uint64_t State = 0;
};
