#pragma once

#include <optional>

#include "engine/rules/TGameCommand.h"
#include "engine/rules/TGameSnapshot.h"
#include "engine/rules/TPutWordOutcome.h"

// A press of "Put word on board" or "Put flipped word". Undo brings back the loose letters,
// the stock, the score, the modified flag and the random state; a word that the move added
// to the words list stays there.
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
};
