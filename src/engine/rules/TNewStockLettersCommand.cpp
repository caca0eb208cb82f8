/*
 * Takes a snapshot of the game before the letters change, which Undo then restores.
 */
#include "TNewStockLettersCommand.h"

#include "engine/rules/TGame.h"

bool TNewStockLettersCommand::Execute(TGame& game) {
  Before.emplace(game);
  game.NewStockLetters();
  return true;
}

void TNewStockLettersCommand::Undo(TGame& game) {
  if (Before) Before->Restore(game);
}
