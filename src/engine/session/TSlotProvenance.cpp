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
