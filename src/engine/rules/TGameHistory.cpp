/*
 * Keeps executed commands as a stack that owns them, each with callbacks to run when it is undone.
 * Run adds at the back and UndoLast takes from there, so commands are undone in the reverse of the
 * order they were played.
 */
#include "TGameHistory.h"

#include <algorithm>
#include <utility>

bool TGameHistory::Run(TGame& game, std::unique_ptr<TGameCommand> command) {
  if (!command->Execute(game)) return false;
  Keep(std::move(command));
  return true;
}

void TGameHistory::Keep(std::unique_ptr<TGameCommand> command) {
  Commands.push_back({std::move(command), {}});
}

void TGameHistory::AlsoUndoNewest(std::function<void()> undo) {
  if (!Commands.empty()) Commands.back().AlsoUndo.push_back(std::move(undo));
}

bool TGameHistory::UndoLast(TGame& game) {
  if (Commands.empty()) return false;
  TEntry& entry = Commands.back();
  entry.Command->Undo(game);
  // Callbacks run last added first, and the entry is dropped only after they finish.
  for (auto undo = entry.AlsoUndo.rbegin(); undo != entry.AlsoUndo.rend(); ++undo) (*undo)();
  Commands.pop_back();
  return true;
}

bool TGameHistory::HoldsMove() const {
  return std::any_of(Commands.begin(), Commands.end(),
                     [](const TEntry& entry) { return entry.Command->IsMove(); });
}

bool TGameHistory::UndoLastMove(TGame& game) {
  // A kept move guarantees that the loop below stops before the stack runs empty.
  if (!HoldsMove()) return false;
  bool undoneMove = false;
  while (!undoneMove) {
    // Read before UndoLast, which destroys the command. With a move followed by two placing steps,
    // three commands are undone.
    undoneMove = Commands.back().Command->IsMove();
    UndoLast(game);
  }
  return true;
}
