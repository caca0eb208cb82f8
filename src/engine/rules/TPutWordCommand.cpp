#include "TPutWordCommand.h"

#include "engine/rules/TGame.h"

bool TPutWordCommand::Execute(TGame& game) {
  Before.emplace(game);
  MoveOutcome = game.PutWord(Options);
  return MoveOutcome.Accepted;
}

void TPutWordCommand::Undo(TGame& game) {
  if (Before) Before->Restore(game);
}
