#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/rules/TGameCommand.h"

class TGame;

// The commands played since the game started, newest last, to be taken back one by one.
class TGameHistory {
 public:
  // Executes the command on the game and keeps it when it changed the game. Returns the
  // command's answer. What the command throws passes on, and the command is not kept.
  bool Run(TGame& game, std::unique_ptr<TGameCommand> command);
  // Keeps a command whose Execute has just changed the game (for callers that read the
  // command after running it).
  void Keep(std::unique_ptr<TGameCommand> command);
  // Runs undo right after the newest command's own Undo whenever that command is taken
  // back: for what it changed outside the game (a record it set). Only while CanUndo.
  void AlsoUndoNewest(std::function<void()> undo);
  // Takes back the newest command; false when there is none.
  bool UndoLast(TGame& game);
  // Takes back the newest move and every command after it, newest first; false, and
  // nothing taken back, when no move is kept.
  bool UndoLastMove(TGame& game);
  // A new game or a loaded one: nothing before it can be taken back.
  void Clear() { Commands.clear(); }
  std::size_t Count() const { return Commands.size(); }
  bool CanUndo() const { return !Commands.empty(); }
  bool HoldsMove() const;
  // The newest command; only while CanUndo.
  const TGameCommand& Newest() const { return *Commands.back().Command; }

 private:
  struct TEntry {
    std::unique_ptr<TGameCommand> Command;
    std::vector<std::function<void()>> AlsoUndo;
  };
  std::vector<TEntry> Commands;
};
