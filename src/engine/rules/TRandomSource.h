#pragma once

#include <cstdint>

// A supply of random numbers from 0 to 2^31 - 1. The program's one source is Math; tests
// put in their own to choose the numbers.
class TRandomSource {
 public:
  virtual ~TRandomSource() = default;
  virtual std::int32_t NextRandom() = 0;
  // The source's whole state, so that a move taken back draws the same letters when it is
  // played again. A source without a state to keep gives 0 and ignores a restore.
  virtual std::uint64_t SavedState() const { return 0; }
  virtual void RestoreState(std::uint64_t /*state*/) {}
};
