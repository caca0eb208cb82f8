/*
 * Turns the player's actions into commands and keeps those that changed something, so they can be
 * undone. Letter placements run through Place, which snapshots the game and the remembered slots;
 * moves go through KeepWordPut or RunMove, which pick up the challenge's commands once one was
 * started. LaidFrom follows the loose letters from step to step and is emptied after a move, while
 * the move's undo carries a copy to bring it back. A new game must drop the history too, since the
 * old commands hold snapshots of the earlier game.
 */
#include "TGameSession.h"

#include <memory>
#include <utility>

#include "engine/rules/ShuffleStock.h"
#include "engine/rules/TNewStockLettersCommand.h"

TGameSession::TGameSession() {
  // The game and the finder hold pointers into this session's own dictionary, one reason why a
  // session must not be copied.
  CurrentGame.SetTables(&CurrentDictionary.Tables);
  CurrentGame.SetWordsList(&CurrentDictionary.WordsList);
  Finder.SetWordsList(&CurrentDictionary.WordsList);
}

std::optional<TCellPosition> TGameSession::NextEmptyCell(TCellPosition from,
                                                         TCellPosition step) const {
  // The step must not be zero in both parts, or a filled starting cell would be tested forever.
  for (TCellPosition cell = from; Board().IsOnBoard(cell.Column, cell.Row);
       cell.Column += step.Column, cell.Row += step.Row) {
    if (Board().IsEmptyCell(cell.Column, cell.Row)) return cell;
  }
  return std::nullopt;
}

TCellPosition TGameSession::EmptyCellNearCentre() const {
  // The division rounds down: 15 columns give column 7, and 8 columns give column 3.
  const TCellPosition centre{(Board().ColumnsCount - 1) / 2, (Board().RowsCount - 1) / 2};
  // Ring 0 is the centre itself, ring 1 the 8 cells around it. Rings can reach past the edge, so
  // this counts on IsEmptyCell being false there.
  for (int ring = 0; ring < MaxBoardSize; ++ring) {
    for (int row = centre.Row - ring; row <= centre.Row + ring; ++row) {
      for (int column = centre.Column - ring; column <= centre.Column + ring; ++column) {
        const bool onRing = row == centre.Row - ring || row == centre.Row + ring ||
                            column == centre.Column - ring || column == centre.Column + ring;
        if (onRing && Board().IsEmptyCell(column, row)) return {column, row};
      }
    }
  }
  return centre;
}

TPlacement TGameSession::Place(TPlacementCommand::TPlace place) {
  auto command = std::make_unique<TPlacementCommand>(LaidFrom, std::move(place));
  const bool done = command->Execute(CurrentGame);
  // Copied out while the command is still owned here; Keep takes it away on the next line.
  TPlacement placed = command->Result();
  if (done) Commands.Keep(std::move(command));
  return placed;
}

void TGameSession::LayLetter(TGame& game, int slot, TCellPosition cell) {
  const char letter = game.Stock().Letter(slot);
  // Goes first because it raises the error for too many loose letters; the cell and the slot are
  // then still as they were.
  game.Board().AddLooseLetter(cell.Column, cell.Row);
  game.Board().SetCell(cell.Column, cell.Row, letter, true);
  game.Stock().SetLetter(slot, 0);
  game.SetGameModified(true);
}

// Tries the letter's own slot, then an empty slot no other loose letter came from, then any empty
// slot. If slot 3 is taken, slots 1 and 5 are empty and another loose letter came from 1, a letter
// from 3 goes to 5.
int TGameSession::TakeBack(TGame& game, TSlotProvenance& laidFrom, TCellPosition cell) {
  int slot = laidFrom.TakeSlotOf(cell);
  if (slot != 0 && !game.Stock().IsEmpty(slot)) slot = 0;
  // A letter whose own slot is taken leaves the slots of the other loose letters to them
  // while it can.
  for (int free = 1; slot == 0 && free <= StockSize; ++free) {
    if (game.Stock().IsEmpty(free) && !laidFrom.Remembers(free)) slot = free;
  }
  for (int free = 1; slot == 0 && free <= StockSize; ++free) {
    if (game.Stock().IsEmpty(free)) slot = free;
  }
  // The board is untouched so far, so the letter stays where it lies.
  if (slot == 0) return 0;
  // The letter has to be read from the cell before RemoveLooseLetter takes it off.
  game.Stock().SetLetter(slot, game.Board().Cell(cell.Column, cell.Row).Letter);
  game.Board().RemoveLooseLetter(cell.Column, cell.Row);
  return slot;
}

TPlacement TGameSession::DropStockLetter(int slot, TCellPosition cell) {
  return Place([=](TGame& game, TSlotProvenance& laidFrom) {
    LayLetter(game, slot, cell);
    laidFrom.Remember(cell, slot);
    return TPlacement{true, cell, slot};
  });
}

TPlacement TGameSession::MoveLooseLetter(TCellPosition from, TCellPosition to) {
  return Place([=](TGame& game, TSlotProvenance& laidFrom) {
    TBoard& board = game.Board();
    const char letter = board.Cell(from.Column, from.Row).Letter;
    board.SetCell(to.Column, to.Row, letter, true);
    board.SetCell(from.Column, from.Row, 0, false);
    board.MoveLooseLetter(from.Column, from.Row, to.Column, to.Row);
    // Carries the remembered slot along to the new cell, so a later take-back still finds it.
    laidFrom.Follow(from, to);
    game.SetGameModified(true);
    return TPlacement{true, to, 0};
  });
}

TPlacement TGameSession::ReturnLooseLetter(TCellPosition from, int slot) {
  return Place([=](TGame& game, TSlotProvenance& laidFrom) {
    // As in TakeBack, the letter is copied to the slot before it leaves the board. The slot given
    // here counts, so the remembered one is dropped unused.
    game.Stock().SetLetter(slot, game.Board().Cell(from.Column, from.Row).Letter);
    game.Board().RemoveLooseLetter(from.Column, from.Row);
    laidFrom.TakeSlotOf(from);
    return TPlacement{true, from, slot};
  });
}

TPlacement TGameSession::SwapStockSlots(int a, int b) {
  return Place([=](TGame& game, TSlotProvenance&) {
    game.Stock().SwapSlots(a, b);
    return TPlacement{true, {-1, -1}, a};
  });
}

TPlacement TGameSession::TypeLetter(char letter, TCellPosition cursor, TCellPosition step) {
  int slot = 1;
  while (slot <= StockSize && Stock().Letter(slot) != letter) ++slot;
  // The search stops at StockSize + 1, that is 8, when no slot holds the letter.
  if (slot > StockSize) return {};
  const std::optional<TCellPosition> cell = NextEmptyCell(cursor, step);
  if (!cell) return {};
  return DropStockLetter(slot, *cell);
}

TPlacement TGameSession::TakeBackNewestLooseLetter() {
  const int count = Board().LooseLettersCount();
  if (count == 0) return {};
  // The newest loose letter is the last in the board's list.
  const TCellPosition cell = Board().LooseLetter(count - 1);
  return Place([=](TGame& game, TSlotProvenance& laidFrom) {
    // Even when no slot is free, forgetting the remembered slot counts as a change, so the step
    // can still be kept for undo.
    return TPlacement{true, cell, TakeBack(game, laidFrom, cell)};
  });
}

bool TGameSession::TakeBackLooseLetters() {
  const int count = Board().LooseLettersCount();
  Place([=](TGame& game, TSlotProvenance& laidFrom) {
    // Runs from the end because each letter taken back leaves the list, and the lower indexes must
    // keep their meaning.
    for (int i = count - 1; i >= 0; --i) {
      const TCellPosition cell = game.Board().LooseLetter(i);
      // Without a free slot for this letter there is none for the older ones either.
      if (TakeBack(game, laidFrom, cell) == 0) break;
    }
    return TPlacement{};
  });
  return count > 0;
}

void TGameSession::ShuffleStock(TRandomSource& random) {
  // Capturing the generator by reference is enough, as Place runs the step before it returns and
  // the command then drops it.
  Place([&random](TGame& game, TSlotProvenance&) {
    ::ShuffleStock(game.Stock(), random);
    return TPlacement{};
  });
}

std::optional<TMove> TGameSession::FindBestMove() {
  // Asking for the hint is what counts, so the mark is set even if the search finds no move.
  if (CurrentChallenge.Running()) CurrentChallenge.MarkPractice();
  return Finder.FindBestMove(Board(), Stock(), &CurrentDictionary.Tables);
}

TPlacement TGameSession::LayMove(const TMove& move) {
  return Place([move](TGame& game, TSlotProvenance& laidFrom) {
    for (const TLaidLetter& laid : move.Letters) {
      // LayLetter empties the slot it uses, so a second A is found in the next slot holding one:
      // with A in slots 1 and 4, the first comes from 1 and the second from 4. A letter that no
      // slot holds is skipped.
      for (int slot = 1; slot <= StockSize; ++slot) {
        if (game.Stock().Letter(slot) != laid.Letter) continue;
        LayLetter(game, slot, {laid.Column, laid.Row});
        laidFrom.Remember({laid.Column, laid.Row}, slot);
        break;
      }
    }
    return TPlacement{};
  });
}

TPutWordOutcome TGameSession::PutWord(const TPutWordOptions& options) {
  // Asks Started, not Running, so a challenge that has ended still handles the move by its own
  // rules until it is left.
  if (CurrentChallenge.Started()) return ChallengePutWord(options.Flipped);
  return KeepWordPut(std::make_unique<TPutWordCommand>(options));
}

void TGameSession::NewStockLetters() {
  if (CurrentChallenge.Started()) {
    ChallengeExchange();
    return;
  }
  RunMove(std::make_unique<TNewStockLettersCommand>());
}

void TGameSession::RunMove(std::unique_ptr<TGameCommand> move) {
  // The copy of the slots must be attached before they are cleared. A move that changed nothing
  // gets no undo step, yet its slots are forgotten as well.
  if (Commands.Run(CurrentGame, std::move(move))) ForgetLaidSlotsUntilUndo();
  LaidFrom.Clear();
}

// Call only right after a move was kept, since the undo step attaches to the newest command. The
// copy is captured before LaidFrom is cleared.
void TGameSession::ForgetLaidSlotsUntilUndo() {
  // The letters that the move's undo brings back come with their slots.
  Commands.AlsoUndoNewest([this, laidFrom = LaidFrom] { LaidFrom = laidFrom; });
  LaidFrom.Clear();
}

void TGameSession::AlsoUndoNewestMove(std::function<void()> undo) {
  // Without this test the undo could attach to a mere placement and run when only that step is
  // taken back.
  if (Commands.CanUndo() && Commands.Newest().IsMove()) Commands.AlsoUndoNewest(std::move(undo));
}

bool TGameSession::UndoLastMove() { return Commands.UndoLastMove(CurrentGame); }

bool TGameSession::UndoStep() { return Commands.UndoLast(CurrentGame); }

void TGameSession::StartNewHistory() {
  Commands.Clear();
  LaidFrom.Clear();
  Finder.WordsListReloaded();
}

void TGameSession::StartGame(int columns, int rows) {
  TBoard& board = CurrentGame.Board();
  board.ColumnsCount = columns;
  board.RowsCount = rows;
  board.ClearBoard(columns, rows);
  CurrentGame.SetScore(0);
  CurrentGame.SetGameModified(false);
  // Snapshots of the old game hold its board, so an undo from before this point would bring that
  // board back.
  StartNewHistory();
}
