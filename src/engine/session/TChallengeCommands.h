#pragma once

#include <optional>

#include "engine/challenge/TChallenge.h"
#include "engine/rules/TGameCommand.h"
#include "engine/rules/TGameSnapshot.h"
#include "engine/rules/TMoveFinder.h"
#include "engine/rules/TPutWordOutcome.h"

// A move while a challenge runs. Undo brings back the game as before the move and the
// challenge as it was then (its bag, its moves, its turn's best score), and marks the
// challenge practice. The challenge and the finder belong to the session and outlive the
// command.
class TChallengeMoveCommand : public TGameCommand {
 public:
  void Undo(TGame& game) override;

 protected:
  TChallengeMoveCommand(TChallenge& challenge, TMoveFinder& finder)
      : Challenge(challenge), Finder(finder) {}
  // What Undo brings back; called first by Execute.
  void RememberBefore(const TGame& game);

  TChallenge& Challenge;
  TMoveFinder& Finder;

 private:
  std::optional<TGameSnapshot> GameBefore;
  std::optional<TChallenge> ChallengeBefore;
};

// "Put word on board" or "Put flipped word" while a challenge runs.
class TChallengePutWordCommand : public TChallengeMoveCommand {
 public:
  TChallengePutWordCommand(TChallenge& challenge, TMoveFinder& finder, bool flipped)
      : TChallengeMoveCommand(challenge, finder), Flipped(flipped) {}

  // True when the word was accepted.
  bool Execute(TGame& game) override;
  const TPutWordOutcome& Outcome() const { return MoveOutcome; }

 private:
  bool Flipped;
  TPutWordOutcome MoveOutcome;
};

// "New stock letters" while a challenge runs: the exchange.
class TChallengeExchangeCommand : public TChallengeMoveCommand {
 public:
  TChallengeExchangeCommand(TChallenge& challenge, TMoveFinder& finder)
      : TChallengeMoveCommand(challenge, finder) {}

  // False, nothing changed, once the challenge has ended.
  bool Execute(TGame& game) override;
};
