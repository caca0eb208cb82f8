#pragma once

#include <cstdint>
#include <optional>

#include "engine/rules/TGameCommand.h"
#include "engine/rules/TGameSnapshot.h"
#include "engine/rules/TPutWordOutcome.h"
#include "engine/rules/TWordsList.h"

// A press of "Put word on board" or "Put flipped word". Undo brings back the loose letters,
// the stock, the score, the modified flag and the random state, and takes a word that the
// move added back out of the words list, with the list's modified flag as it was.
class TPutWordCommand : public TGameCommand {
 public:
  explicit TPutWordCommand(const TPutWordOptions& options) : Options(options) {}

  // True when the move was accepted.
  bool Execute(TGame& game) override;
  void Undo(TGame& game) override;
  const TPutWordOutcome& Outcome() const { return MoveOutcome; }

 private:
  TPutWordOptions Options;
  TPutWordOutcome MoveOutcome;
  std::optional<TGameSnapshot> Before;
  TWordsList::TMark WordsBefore;
  std::uint64_t WordsVersionAfter = 0;
};
