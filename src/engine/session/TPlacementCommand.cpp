/*
 * Runs one placement step between two snapshots and can put the first one back; it executes once,
 * because the step is dropped afterwards.
 */
#include "TPlacementCommand.h"

bool TPlacementCommand::Execute(TGame& game) {
  Before.emplace(game);
  ProvenanceBefore = Provenance;
  Placed = Place(game, Provenance);
  // What the step captured is not needed again.
  Place = nullptr;
  // Overrides whatever Done the step returned: swapping two equal letters changes nothing and
  // gives false.
  Placed.Done = !(*Before == TGameSnapshot(game)) || !(ProvenanceBefore == Provenance);
  return Placed.Done;
}

void TPlacementCommand::Undo(TGame& game) {
  if (!Before) return;
  Before->Restore(game);
  Provenance = ProvenanceBefore;
}
