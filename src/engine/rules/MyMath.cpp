/*
 * Draws an index with a chance proportional to its weight, from a given random source or from the
 * shared Math.
 */
#include "MyMath.h"

TMath Math;

namespace {
// Addition with the wrap-around of 32-bit signed arithmetic, without undefined behaviour.
std::int32_t AddWrapped(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
}  // namespace

int RandomIndexByWeights(int count, const std::int32_t* weights, TRandomSource& source) {
  std::int32_t sum = 0;
  for (int i = 0; i < count; ++i) sum = AddWrapped(sum, weights[i]);
  std::int32_t r = 0;
  // Guards the remainder against division by zero.
  if (sum != 0) {
    r = source.NextRandom() % sum;
  }
  std::int32_t total = 0;
  for (int i = 0; i < count; ++i) {
    total = AddWrapped(total, weights[i]);
    // Weights 2, 0, 3 have the sum 5, and a random 7 gives r = 2. The totals 2, 2, 5 first exceed
    // it at index 2. The strict comparison is what keeps an index of weight 0 from being drawn
    // here.
    if (total > r) return i;
  }
  return -1;
}

int RandomIndexByWeights(int count, const std::int32_t* weights) {
  return RandomIndexByWeights(count, weights, Math);
}
