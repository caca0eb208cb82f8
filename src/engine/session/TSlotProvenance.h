#pragma once

#include <vector>

#include "engine/rules/TBoard.h"

// Which stock slot each loose letter was laid from (dropped, typed or laid by the hint), so
// that taking it back restores the stock's order. Loose letters read from a game file have
// none. An entry belongs to the cell the letter lies on and follows it when it is moved.
class TSlotProvenance {
 public:
  // Replaces what was remembered for the cell.
  void Remember(TCellPosition cell, int slot);
  // The slot remembered for the cell, or 0; the entry is forgotten either way.
  int TakeSlotOf(TCellPosition cell);
  // The letter on one cell was moved to another.
  void Follow(TCellPosition from, TCellPosition to);
  // Whether some loose letter came from the slot.
  bool Remembers(int slot) const;
  void Clear() { Entries.clear(); }
  bool Empty() const { return Entries.empty(); }

  friend bool operator==(const TSlotProvenance&, const TSlotProvenance&) = default;

 private:
  struct TEntry {
    TCellPosition Cell;
    int Slot = 0;
    friend bool operator==(const TEntry&, const TEntry&) = default;
  };
  std::vector<TEntry> Entries;
};
