#pragma once

#include <optional>

#include "engine/challenge/TChallenge.h"
#include "engine/rules/TGameCommand.h"
#include "engine/rules/TGameSnapshot.h"
#include "engine/rules/TMoveFinder.h"
#include "engine/rules/TPutWordOutcome.h"

// "Put word on board" or "Put flipped word" while a challenge runs. Undo brings back the
// game as before the move and the challenge as it was then (its bag, its moves, its turn's
// best score), and marks the challenge practice. The challenge and the finder belong to the
// session and outlive the command.
class TChallengePutWordCommand : public TGameCommand {
 public:
  TChallengePutWordCommand(TChallenge& challenge, TMoveFinder& finder, bool flipped)
      : Challenge(challenge), Finder(finder), Flipped(flipped) {}

  // True when the word was accepted.
  bool Execute(TGame& game) override;
  void Undo(TGame& game) override;
  const TPutWordOutcome& Outcome() const { return MoveOutcome; }

 private:
  TChallenge& Challenge;
  TMoveFinder& Finder;
  bool Flipped;
  TPutWordOutcome MoveOutcome;
  std::optional<TGameSnapshot> GameBefore;
  std::optional<TChallenge> ChallengeBefore;
};

// "New stock letters" while a challenge runs: the exchange. Undo as above.
class TChallengeExchangeCommand : public TGameCommand {
 public:
  TChallengeExchangeCommand(TChallenge& challenge, TMoveFinder& finder)
      : Challenge(challenge), Finder(finder) {}

  // False, nothing changed, once the challenge has ended.
  bool Execute(TGame& game) override;
  void Undo(TGame& game) override;

 private:
  TChallenge& Challenge;
  TMoveFinder& Finder;
  std::optional<TGameSnapshot> GameBefore;
  std::optional<TChallenge> ChallengeBefore;
};
