/*
 * Runs a put-word move after a snapshot, so that Undo can reverse it.
 */
#include "TPutWordCommand.h"

#include "engine/rules/TGame.h"

bool TPutWordCommand::Execute(TGame& game) {
  Before.emplace(game);
  const TWordsList* words = game.CurrentWordsList();
  // Marked before PutWord, which may append the word to this same list.
  if (words != nullptr) WordsBefore = words->Mark();
  MoveOutcome = game.PutWord(Options);
  if (MoveOutcome.Added) WordsVersionAfter = words->Version();
  return MoveOutcome.Accepted;
}

void TPutWordCommand::Undo(TGame& game) {
  if (!Before) return;
  Before->Restore(game);
  if (MoveOutcome.Added) game.TakeBackNewWords(WordsBefore, WordsVersionAfter);
}
