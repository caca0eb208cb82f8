/*
 * Copies a game's changeable state through its public accessors and writes it back the same way.
 * Both directions walk the cells row by row, so one running index matches letters and flags to
 * their cells. The random source's state is included, so a move replayed after Restore draws the
 * same letters, given the same source.
 */
#include "TGameSnapshot.h"

TGameSnapshot::TGameSnapshot(const TGame& game)
    : ColumnsCount(game.Board().ColumnsCount),
      RowsCount(game.Board().RowsCount),
      Score(game.Score()),
      Modified(game.GameModified()),
      RandomState(game.RandomSource().SavedState()) {
  const TBoard& board = game.Board();
  for (int row = 0; row < RowsCount; ++row) {
    for (int column = 0; column < ColumnsCount; ++column) {
      Letters.push_back(board.Cell(column, row).Letter);
      LooseFlags.push_back(board.Cell(column, row).Loose);
    }
  }
  for (int i = 0; i < board.LooseLettersCount(); ++i) LooseLetters.push_back(board.LooseLetter(i));
  for (int slot = 1; slot <= StockSize; ++slot) {
    // Stock slots count from 1, the array from 0.
    Stock[static_cast<std::size_t>(slot - 1)] = game.Stock().Letter(slot);
  }
}

void TGameSnapshot::Restore(TGame& game) const {
  TBoard& board = game.Board();
  // The extent goes back first; cells outside it are left as they are.
  board.ColumnsCount = ColumnsCount;
  board.RowsCount = RowsCount;
  std::size_t index = 0;
  for (int row = 0; row < RowsCount; ++row) {
    for (int column = 0; column < ColumnsCount; ++column, ++index) {
      const TBoardCell& cell = board.Cell(column, row);
      if (cell.Letter != Letters[index] || cell.Loose != LooseFlags[index]) {
        board.SetCell(column, row, Letters[index], LooseFlags[index]);
      }
    }
  }
  // SetCell leaves the list alone, so it is rebuilt here; without the reset, the old entries would
  // remain and could fill its seven places.
  board.ResetLooseLetters();
  for (const TCellPosition& position : LooseLetters) {
    board.AddLooseLetter(position.Column, position.Row);
  }
  for (int slot = 1; slot <= StockSize; ++slot) {
    game.Stock().SetLetter(slot, Stock[static_cast<std::size_t>(slot - 1)]);
  }
  game.SetScore(Score);
  game.SetGameModified(Modified);
  game.RandomSource().RestoreState(RandomState);
}
