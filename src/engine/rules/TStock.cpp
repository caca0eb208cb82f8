/*
 * Draws letters by weight and fills the empty slots of the hand from slot 1 up, with a separate
 * draw for each, so the same tables, hand and random state give the same letters again.
 */
#include "TStock.h"

#include <utility>

#include "engine/rules/MyMath.h"

char DrawLetter(const TLetterTables* tables, TRandomSource& random) {
  // Null tables become empty ones, so both cases take the same path below.
  static const TLetterTables NoTables{};
  const TLetterTables& weights = tables != nullptr ? *tables : NoTables;
  const int index =
      RandomIndexByWeights(weights.Count(), weights.LetterProbabilities.data(), random);
  return weights.LetterAt(index);
}

std::string TStock::SlotText(int slot) const {
  const char letter = Letter(slot);
  return letter == 0 ? std::string() : std::string(1, letter);
}

void TStock::SwapSlots(int a, int b) { std::swap(Slots.at(Index(a)), Slots.at(Index(b))); }

int TStock::FillEmptySlots(const TLetterTables* tables, TRandomSource& random) {
  int drawn = 0;
  for (int slot = 1; slot <= StockSize; ++slot) {
    if (!IsEmpty(slot)) continue;
    SetLetter(slot, DrawLetter(tables, random));
    ++drawn;
  }
  return drawn;
}
