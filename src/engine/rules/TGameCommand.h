#pragma once

class TGame;

// A command of the game that can be taken back: Execute plays it on a game, Undo puts that
// game back as it was just before. Undo is called only after an Execute that returned true,
// on the same game, with every later command already undone.
class TGameCommand {
 public:
  virtual ~TGameCommand() = default;
  // False when the command changed nothing worth taking back (a refused move).
  virtual bool Execute(TGame& game) = 0;
  virtual void Undo(TGame& game) = 0;
  // A move ("Put word", "New stock letters") is what "Undo last move" takes back; the steps
  // that only place letters before a move are not.
  virtual bool IsMove() const { return true; }
};
