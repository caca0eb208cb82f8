#pragma once

#include <functional>
#include <optional>

#include "engine/rules/TGameCommand.h"
#include "engine/rules/TGameSnapshot.h"
#include "engine/session/TSlotProvenance.h"

// What one step of placing letters did.
struct TPlacement {
  // The step changed the game or the remembered slots (and can be taken back).
  bool Done = false;
  // The board cell that the step laid a letter on, moved it to or emptied.
  TCellPosition Cell{-1, -1};
  // The stock slot that gave up or took the letter; 0 for none.
  int Slot = 0;
};

// One step of placing letters between the stock and the board before a word is put: a drop,
// a typed letter, a letter taken back, two slots swapped, a shuffle, the hint's letters.
// Undo brings back the game and the remembered slots as they were before it. It is no move:
// "Undo last move" takes it back only on the way to the move before it.
class TPlacementCommand : public TGameCommand {
 public:
  using TPlace = std::function<TPlacement(TGame&, TSlotProvenance&)>;
  // The provenance is not owned and must outlive the command.
  TPlacementCommand(TSlotProvenance& provenance, TPlace place)
      : Provenance(provenance), Place(std::move(place)) {}

  // True when the game or the remembered slots differ afterwards.
  bool Execute(TGame& game) override;
  void Undo(TGame& game) override;
  bool IsMove() const override { return false; }
  const TPlacement& Result() const { return Placed; }

 private:
  TSlotProvenance& Provenance;
  TPlace Place;
  TPlacement Placed;
  std::optional<TGameSnapshot> Before;
  TSlotProvenance ProvenanceBefore;
};
