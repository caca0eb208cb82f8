#include "TGameHistory.h"

#include <algorithm>
#include <utility>

bool TGameHistory::Run(TGame& game, std::unique_ptr<TGameCommand> command) {
  if (!command->Execute(game)) return false;
  Commands.push_back(std::move(command));
  return true;
}

void TGameHistory::Keep(std::unique_ptr<TGameCommand> command) {
  Commands.push_back(std::move(command));
}

bool TGameHistory::UndoLast(TGame& game) {
  if (Commands.empty()) return false;
  Commands.back()->Undo(game);
  Commands.pop_back();
  return true;
}

bool TGameHistory::HoldsMove() const {
  return std::any_of(Commands.begin(), Commands.end(),
                     [](const auto& command) { return command->IsMove(); });
}

bool TGameHistory::UndoLastMove(TGame& game) {
  if (!HoldsMove()) return false;
  bool undoneMove = false;
  while (!undoneMove) {
    undoneMove = Commands.back()->IsMove();
    UndoLast(game);
  }
  return true;
}
