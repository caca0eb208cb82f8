#pragma once

#include <optional>

#include "engine/rules/TGameCommand.h"
#include "engine/rules/TGameSnapshot.h"

// "New stock letters". Undo brings back the old hand, the loose letters it threw away, the
// modified flag and the random state, so the same letters come again when it is repeated.
class TNewStockLettersCommand : public TGameCommand {
 public:
  bool Execute(TGame& game) override;
  void Undo(TGame& game) override;

 private:
  std::optional<TGameSnapshot> Before;
};
