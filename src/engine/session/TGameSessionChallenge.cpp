// The session's challenge games: the deal replaces the classic draw, and the challenge's
// rules replace putting a word and new stock letters while it runs.
#include <memory>
#include <utility>

#include "TGameSession.h"
#include "engine/session/TChallengeCommands.h"

void TGameSession::StartChallenge(const TDeal& deal) {
  CurrentChallenge.Start(CurrentGame, deal, Finder);
  Commands.Clear();
  LaidFrom.Clear();
}

void TGameSession::ResumeChallenge(const TSavedChallenge& saved, const std::string& dictionary) {
  CurrentChallenge.Resume(CurrentGame, saved, dictionary, Finder);
}

void TGameSession::EndChallenge() { CurrentChallenge.EndByPlayer(); }

void TGameSession::LeaveChallenge() { CurrentChallenge = TChallenge{}; }

TPutWordOutcome TGameSession::ChallengePutWord(bool flipped) {
  return KeepWordPut(
      std::make_unique<TChallengePutWordCommand>(CurrentChallenge, Finder, flipped));
}

void TGameSession::ChallengeExchange() {
  RunMove(std::make_unique<TChallengeExchangeCommand>(CurrentChallenge, Finder));
}
