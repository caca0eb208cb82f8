/*
 * Runs a challenge's moves after copying the game and the challenge, so that undo can put back
 * both, whatever the move changed.
 */
#include "TChallengeCommands.h"

#include "engine/rules/TGame.h"

void TChallengeMoveCommand::RememberBefore(const TGame& game) {
  GameBefore.emplace(game);
  ChallengeBefore = Challenge;
}

void TChallengeMoveCommand::Undo(TGame& game) {
  if (GameBefore) GameBefore->Restore(game);
  if (ChallengeBefore) Challenge = *ChallengeBefore;
  // Must follow the assignment above, which would overwrite the mark.
  Challenge.MarkPractice();
}

bool TChallengePutWordCommand::Execute(TGame& game) {
  RememberBefore(game);
  MoveOutcome = Challenge.PutWord(game, Flipped, Finder);
  return MoveOutcome.Accepted;
}

bool TChallengeExchangeCommand::Execute(TGame& game) {
  RememberBefore(game);
  return Challenge.Exchange(game, Finder);
}
