/*
 * Keeps two records in step: the grid of cells and the list of loose positions. AddLooseLetter and
 * MoveLooseLetter change the list alone and SetCell the grid alone, so their callers pair them,
 * while RemoveLooseLetter and FixLooseLetters update both. Methods that change the list's length
 * note the commands' state first and hand it to CommandsChanged, which reports only a real change.
 */
#include "TBoard.h"

#include <algorithm>

#include "base/Err.h"

void TBoard::SetObserver(TBoardObserver* observer) {
  Observer = observer;
  if (Observer != nullptr) Observer->PutWordCommandsChanged(PutWordCommandsEnabled());
}

void TBoard::SetCell(int column, int row, char letter, bool loose) {
  TBoardCell& cell = Cell(column, row);
  cell.Letter = letter;
  cell.Loose = loose;
  Changed(column, row);
}

void TBoard::ClearBoard(int columns, int rows) {
  columns = std::min(columns, MaxBoardSize);
  rows = std::min(rows, MaxBoardSize);
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) Cell(column, row) = TBoardCell{};
  }
  // The observer hears this while the loose-letter list still holds its old positions; the reset
  // follows.
  if (Observer != nullptr) Observer->BoardCleared();
  ResetLooseLetters();
}

void TBoard::ResetLooseLetters() {
  const bool wasEnabled = PutWordCommandsEnabled();
  // Only the count drops; old positions stay in the array, beyond the part that is read.
  LooseCount = 0;
  CommandsChanged(wasEnabled);
}

void TBoard::AddLooseLetter(int column, int row) {
  // Checked before anything is written, so a refused letter leaves the list as it was and the
  // index stays within the array.
  if (LooseCount >= MaxLooseLetters) {
    RaiseAndThrow(TSite("TGridloreForm::AddLooseLetter"), "Too many loose letters.");
  }
  const bool wasEnabled = PutWordCommandsEnabled();
  LooseLetters[static_cast<std::size_t>(LooseCount)] = TCellPosition{column, row};
  ++LooseCount;
  CommandsChanged(wasEnabled);
}

void TBoard::RemoveLooseLetter(int column, int row) {
  const TCellPosition position{column, row};
  for (int i = 0; i < LooseCount; ++i) {
    if (LooseLetters[static_cast<std::size_t>(i)] != position) continue;
    const bool wasEnabled = PutWordCommandsEnabled();
    SetCell(column, row, 0, false);
    // This fills the gap without shifting but changes the order: removing B from A, B, C, D leaves
    // A, D, C.
    LooseLetters[static_cast<std::size_t>(i)] = LooseLetters[static_cast<std::size_t>(LooseCount - 1)];
    --LooseCount;
    CommandsChanged(wasEnabled);
    return;
  }
}

void TBoard::MoveLooseLetter(int fromColumn, int fromRow, int toColumn, int toRow) {
  const TCellPosition from{fromColumn, fromRow};
  for (int i = 0; i < LooseCount; ++i) {
    TCellPosition& entry = LooseLetters[static_cast<std::size_t>(i)];
    if (entry == from) entry = TCellPosition{toColumn, toRow};
  }
}

void TBoard::FixLooseLetters() {
  for (int i = 0; i < LooseCount; ++i) {
    const TCellPosition& entry = LooseLetters[static_cast<std::size_t>(i)];
    Cell(entry.Column, entry.Row).Loose = false;
    Changed(entry.Column, entry.Row);
  }
  // The reset comes last because the loop needs the list to find the cells.
  ResetLooseLetters();
}

bool TBoard::BoardHasNoFixedLetters(int columns, int rows) const {
  columns = std::min(columns, MaxBoardSize);
  rows = std::min(rows, MaxBoardSize);
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const TBoardCell& cell = Cell(column, row);
      // Loose letters are passed over, so a board holding nothing else still counts as having no
      // fixed letters.
      if (cell.Letter != 0 && !cell.Loose) return false;
    }
  }
  return true;
}

void TBoard::Changed(int column, int row) {
  if (Observer != nullptr) Observer->CellChanged(column, row);
}

void TBoard::CommandsChanged(bool wasEnabled) {
  const bool enabled = PutWordCommandsEnabled();
  // Going from one loose letter to two reports true, from two to three nothing, and from two to
  // one false.
  if (Observer != nullptr && enabled != wasEnabled) Observer->PutWordCommandsChanged(enabled);
}
