/*
 * Keeps a flat list with at most one entry per cell: Remember and Follow first drop whatever entry
 * the cell they fill still has.
 */
#include "TSlotProvenance.h"

int TSlotProvenance::TakeSlotOf(TCellPosition cell) {
  for (auto it = Entries.begin(); it != Entries.end(); ++it) {
    if (it->Cell != cell) continue;
    const int slot = it->Slot;
    Entries.erase(it);
    return slot;
  }
  return 0;
}

void TSlotProvenance::Remember(TCellPosition cell, int slot) {
  TakeSlotOf(cell);
  Entries.push_back({cell, slot});
}

void TSlotProvenance::Follow(TCellPosition from, TCellPosition to) {
  // Otherwise two entries could end up on one cell.
  TakeSlotOf(to);
  for (TEntry& entry : Entries) {
    if (entry.Cell == from) entry.Cell = to;
  }
}

bool TSlotProvenance::Remembers(int slot) const {
  for (const TEntry& entry : Entries) {
    if (entry.Slot == slot) return true;
  }
  return false;
}
