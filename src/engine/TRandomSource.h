#pragma once

#include <cstdint>

// A supply of random numbers from 0 to 2^31 - 1. The program's one source is Math; tests
// put in their own to choose the numbers.
class TRandomSource {
 public:
  virtual ~TRandomSource() = default;
  virtual std::int32_t NextRandom() = 0;
};
