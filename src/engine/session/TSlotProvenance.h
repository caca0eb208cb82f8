#pragma once

#include <vector>

#include "engine/rules/TBoard.h"

// Which stock slot a loose letter was laid from, for the letters whose slot is remembered
// (those laid by typing and by the hint). A letter with no remembered slot goes back to the
// first empty one. An entry belongs to the cell the letter was laid on.
class TSlotProvenance {
 public:
  void Remember(TCellPosition cell, int slot) { Entries.push_back({cell, slot}); }
  // The slot remembered for the cell, or 0; the entry is forgotten either way.
  int TakeSlotOf(TCellPosition cell);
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
