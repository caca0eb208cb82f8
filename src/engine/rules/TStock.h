#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "engine/rules/TLetterTables.h"
#include "engine/rules/TRandomSource.h"

inline constexpr int StockSize = 7;

// One letter drawn by the weights of the tables' letter probabilities: "A" plus the chosen
// index, modulo 256. With no tables or all weights 0 no random number is taken and the
// result is the character below "A".
char DrawLetter(const TLetterTables* tables, TRandomSource& random);

// The player's hand: slots 1 to 7, each holding one character or empty (0). Slot numbers
// outside 1 .. 7 throw std::out_of_range.
class TStock {
 public:
  char Letter(int slot) const { return Slots.at(Index(slot)); }
  void SetLetter(int slot, char letter) { Slots.at(Index(slot)) = letter; }
  bool IsEmpty(int slot) const { return Letter(slot) == 0; }
  // The slot as its panel shows it: the letter as a one-character text, empty for none.
  std::string SlotText(int slot) const;
  // The two slots exchange their contents, letters or emptiness alike.
  void SwapSlots(int a, int b);
  // ClearStockLetters: every slot empty.
  void Clear() { Slots.fill(0); }
  // Each empty slot, slot 1 first, receives DrawLetter; filled slots stay. Returns how many
  // letters were drawn.
  int FillEmptySlots(const TLetterTables* tables, TRandomSource& random);

 private:
  static std::size_t Index(int slot) { return static_cast<std::size_t>(slot - 1); }
  std::array<char, StockSize> Slots{};
};
