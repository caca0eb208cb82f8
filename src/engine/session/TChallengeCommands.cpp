#include "TChallengeCommands.h"

#include "engine/rules/TGame.h"

bool TChallengePutWordCommand::Execute(TGame& game) {
  GameBefore.emplace(game);
  ChallengeBefore = Challenge;
  MoveOutcome = Challenge.PutWord(game, Flipped, Finder);
  return MoveOutcome.Accepted;
}

void TChallengePutWordCommand::Undo(TGame& game) {
  if (GameBefore) GameBefore->Restore(game);
  if (ChallengeBefore) Challenge = *ChallengeBefore;
  Challenge.MarkPractice();
}

bool TChallengeExchangeCommand::Execute(TGame& game) {
  GameBefore.emplace(game);
  ChallengeBefore = Challenge;
  return Challenge.Exchange(game, Finder);
}

void TChallengeExchangeCommand::Undo(TGame& game) {
  if (GameBefore) GameBefore->Restore(game);
  if (ChallengeBefore) Challenge = *ChallengeBefore;
  Challenge.MarkPractice();
}
