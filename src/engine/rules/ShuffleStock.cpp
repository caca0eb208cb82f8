/*
 * Walks down from the highest slot, swapping each with a randomly picked slot at or below it.
 */
#include "ShuffleStock.h"

void ShuffleStock(TStock& stock, TRandomSource& random) {
  for (int slot = StockSize; slot > 1; --slot) {
    const int other = 1 + random.NextRandom() % slot;
    stock.SwapSlots(slot, other);
  }
}
