#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "engine/challenge/TChallenge.h"
#include "engine/challenge/TDeal.h"
#include "engine/files/TDictionary.h"
#include "engine/rules/TGame.h"
#include "engine/rules/TGameHistory.h"
#include "engine/rules/TMove.h"
#include "engine/rules/TMoveFinder.h"
#include "engine/rules/TPutWordCommand.h"
#include "engine/rules/TPutWordOutcome.h"
#include "engine/rules/TRandomSource.h"
#include "engine/session/TPlacementCommand.h"
#include "engine/session/TSlotProvenance.h"

// One game as a player plays it: the game with its current dictionary, the commands that
// can be taken back, the best-move search and the stock slots the laid letters came from.
// Every change of the board and the stock during play goes through one of the operations
// below, each a command kept in the history when it changed something, so that any step can
// be taken back (UndoStep) and "Undo last move" (UndoLastMove) takes back a whole move.
//
// The window shows what the outcome and the game say; the board tells its observer which
// cells to repaint. Positions and slots come from the window's hit tests and are taken as
// valid (a cell of the extent, a slot 1 to 7).
class TGameSession {
 public:
  TGameSession();
  TGameSession(const TGameSession&) = delete;
  TGameSession& operator=(const TGameSession&) = delete;

  TGame& Game() { return CurrentGame; }
  const TGame& Game() const { return CurrentGame; }
  const TBoard& Board() const { return CurrentGame.Board(); }
  const TStock& Stock() const { return CurrentGame.Stock(); }
  TDictionary& Dictionary() { return CurrentDictionary; }
  const TDictionary& Dictionary() const { return CurrentDictionary; }
  TMoveFinder& MoveFinder() { return Finder; }
  const TGameHistory& History() const { return Commands; }
  const TSlotProvenance& Provenance() const { return LaidFrom; }

  // The first empty cell from a cell on, a step at a time, while on the board; none when the
  // walk leaves the board first.
  std::optional<TCellPosition> NextEmptyCell(TCellPosition from, TCellPosition step) const;
  // The centre cell, or the first empty cell of the nearest ring around it, row by row; the
  // centre when the board is full.
  TCellPosition EmptyCellNearCentre() const;

  // Dragging: a stock letter dropped on an empty cell ("Too many loose letters." raised,
  // nothing changed, when seven are loose), a loose letter moved to an empty cell (its slot
  // remembered there), a loose letter dropped on an empty stock slot, two slots swapped.
  // Every letter laid from the stock, by any step, remembers its slot.
  TPlacement DropStockLetter(int slot, TCellPosition cell);
  TPlacement MoveLooseLetter(TCellPosition from, TCellPosition to);
  TPlacement ReturnLooseLetter(TCellPosition from, int slot);
  TPlacement SwapStockSlots(int a, int b);
  // Typing: the letter from the first slot holding it, laid on the first empty cell from the
  // cursor on in the typing direction; nothing done when no slot holds it or no cell is free.
  TPlacement TypeLetter(char letter, TCellPosition cursor, TCellPosition step);
  // Backspace: the newest loose letter back to its slot while that is free, otherwise to the
  // first empty slot that no other loose letter came from (or, failing that, the first empty
  // one); Cell is the cell it left, Slot the slot it went to (0 when none was free, the
  // letter staying).
  TPlacement TakeBackNewestLooseLetter();
  // Every loose letter, newest first, back as Backspace takes it, until one finds no free
  // slot: the stock in the order it had before the letters were laid. True when any letter
  // was loose.
  bool TakeBackLooseLetters();
  // "Shuffle stock letters" with a generator of the caller's.
  void ShuffleStock(TRandomSource& random);

  // The hint: the best move for the stock on a board without loose letters (see
  // TMoveFinder), and laying its letters from the stock, each from the first slot holding it.
  bool BestMoveMayTakeLong() const { return Finder.SearchMayTakeLong(); }
  std::optional<TMove> FindBestMove();
  TPlacement LayMove(const TMove& move);

  // The moves: putting the word (kept when accepted) and new stock letters.
  TPutWordOutcome PutWord(const TPutWordOptions& options);
  void NewStockLetters();
  // Runs undo whenever the move just kept is taken back, for what that move changed outside
  // the game (the record it set); nothing when the newest command kept is no move.
  void AlsoUndoNewestMove(std::function<void()> undo);

  // "Undo last move": the newest move and every step after it; false when no move is kept.
  bool UndoLastMove();
  // The newest step or move alone; false when none is kept.
  bool UndoStep();
  // A new game or a loaded one: nothing before it can be taken back, no slot is remembered,
  // and the words list may have been read anew.
  void StartNewHistory();
  // A new game on a board of the size (each 1 to MaxBoardSize): every cell empty, no loose
  // letters, the score 0, the game not modified, and a new history, so that nothing of the
  // game before can come back into the new board. The stock stays as it is.
  void StartGame(int columns, int rows);

  // Challenge games (TGameSessionChallenge.cpp). Once a challenge was started, putting a
  // word and new stock letters play by its rules (see TChallenge), the best move marks it
  // practice while it runs, and an undone move brings back the challenge of before it,
  // marked practice; until LeaveChallenge, which makes the game a classic one again.
  const TChallenge& Challenge() const { return CurrentChallenge; }
  // Deals the challenge on the game (the board size the deal's) and starts a new history.
  void StartChallenge(const TDeal& deal);
  // Takes up a challenge read from a game file once the game and its dictionary are read.
  void ResumeChallenge(const TSavedChallenge& saved, const std::string& dictionary);
  // "End challenge"; nothing when none runs.
  void EndChallenge();
  void LeaveChallenge();

 private:
  TPutWordOutcome ChallengePutWord(bool flipped);
  void ChallengeExchange();
  // Putting the word with a command that gives its outcome: the command kept, and the laid
  // letters forgotten until undo, when the word was accepted.
  template <class TWordCommand>
  TPutWordOutcome KeepWordPut(std::unique_ptr<TWordCommand> command) {
    const bool accepted = command->Execute(CurrentGame);
    TPutWordOutcome outcome = command->Outcome();
    if (accepted) {
      Commands.Keep(std::move(command));
      ForgetLaidSlotsUntilUndo();
    }
    return outcome;
  }
  // A move that changes the game or not (new stock letters, the exchange): kept when it
  // did; no slot remembered after it either way.
  void RunMove(std::unique_ptr<TGameCommand> move);

  TPlacement Place(TPlacementCommand::TPlace place);
  // Lays the letter of a stock slot on an empty cell as a loose letter.
  static void LayLetter(TGame& game, int slot, TCellPosition cell);
  // After a move: its letters are no longer loose, until the move is undone.
  void ForgetLaidSlotsUntilUndo();
  // Takes one loose letter back to a slot as TakeBackNewestLooseLetter says, and gives that
  // slot; 0, the board and the stock unchanged, when no slot is free. The remembered slot is
  // forgotten either way.
  static int TakeBack(TGame& game, TSlotProvenance& laidFrom, TCellPosition cell);

  TGame CurrentGame;
  TDictionary CurrentDictionary;
  TMoveFinder Finder;
  TGameHistory Commands;
  TSlotProvenance LaidFrom;
  TChallenge CurrentChallenge;
};
