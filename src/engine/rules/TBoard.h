#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

inline constexpr int MinBoardSize = 10;
inline constexpr int MaxBoardSize = 30;
inline constexpr int DefaultBoardSize = 15;
inline constexpr int MaxLooseLetters = 7;

struct TBoardCell {
  char Letter = 0;  // 0: no letter
  bool Loose = false;
};

struct TCellPosition {
  std::int32_t Column = 0;
  std::int32_t Row = 0;
  friend bool operator==(const TCellPosition&, const TCellPosition&) = default;
};

// What the board tells its view: a cell changed and must be repainted, the whole extent
// was emptied, and the put-word commands' enabled state (enabled exactly while two or more
// letters are loose). The view reads the cells from the board; it keeps no copy of them nor
// of the commands' state.
class TBoardObserver {
 public:
  virtual ~TBoardObserver() = default;
  virtual void CellChanged(int column, int row) = 0;
  // ClearBoard ran: every cell of the extent may have changed.
  virtual void BoardCleared() = 0;
  // Called when the state changes, and once when the observer is set.
  virtual void PutWordCommandsChanged(bool enabled) = 0;
};

// The board model: a fixed 30 x 30 grid of which the top-left ColumnsCount x RowsCount cells
// are in use, and the list of loose letters in the order they were laid. Cells outside the
// extent may hold letters of an earlier, larger game; nothing here reads them.
class TBoard {
 public:
  std::int32_t ColumnsCount = DefaultBoardSize;
  std::int32_t RowsCount = DefaultBoardSize;

  // The observer (may be null) is not owned; it is told the commands' state at once.
  void SetObserver(TBoardObserver* observer);

  // Cell access by (column, row), both from 0; the caller keeps within 0 .. 29. Changes made
  // through the writable reference are not reported to the observer.
  const TBoardCell& Cell(int column, int row) const { return Grid[Index(column, row)]; }
  TBoardCell& Cell(int column, int row) { return Grid[Index(column, row)]; }
  // Sets a cell and has it repainted.
  void SetCell(int column, int row, char letter, bool loose);
  // True for a cell of the extent in use.
  bool IsOnBoard(int column, int row) const {
    return column >= 0 && row >= 0 && column < ColumnsCount && row < RowsCount;
  }
  // The letter of a cell of the extent; 0 for an empty cell and for any position off the
  // board, which is never read.
  char LetterOnBoard(int column, int row) const {
    return IsOnBoard(column, row) ? Cell(column, row).Letter : 0;
  }
  bool HoldsLetter(int column, int row) const { return LetterOnBoard(column, row) != 0; }
  // A cell of the extent that a letter may be laid on: no letter, not loose.
  bool IsEmptyCell(int column, int row) const {
    return IsOnBoard(column, row) && Cell(column, row).Letter == 0 && !Cell(column, row).Loose;
  }
  // A cell of the extent that holds a loose letter.
  bool HoldsLooseLetter(int column, int row) const {
    return IsOnBoard(column, row) && Cell(column, row).Loose && Cell(column, row).Letter != 0;
  }

  // row x ColumnsCount + column: the number a game file stores the cell under.
  std::int32_t CellNumber(int column, int row) const { return row * ColumnsCount + column; }

  int LooseLettersCount() const { return LooseCount; }
  const TCellPosition& LooseLetter(int index) const {
    return LooseLetters[static_cast<std::size_t>(index)];
  }
  bool PutWordCommandsEnabled() const { return LooseCount >= 2; }

  // Empties every cell with column < columns and row < rows (both taken as at most 30),
  // then ResetLooseLetters. The observer hears BoardCleared.
  void ClearBoard(int columns, int rows);
  // The list becomes empty (cells untouched); the put-word commands are disabled.
  void ResetLooseLetters();
  // Appends a position; raises "Too many loose letters." (TGridloreForm::AddLooseLetter) and
  // changes nothing when seven are listed. The cell itself is the caller's.
  void AddLooseLetter(int column, int row);
  // Empties and repaints a listed cell; the last entry takes its slot. A position that is not
  // listed changes nothing.
  void RemoveLooseLetter(int column, int row);
  // Every entry equal to the first position takes the second; cells are the caller's.
  void MoveLooseLetter(int fromColumn, int fromRow, int toColumn, int toRow);
  // The listed cells' letters become fixed (repainted in list order); then ResetLooseLetters.
  void FixLooseLetters();
  // No cell with column < columns and row < rows (both taken as at most 30) holds a fixed
  // letter (a letter that is not loose).
  bool BoardHasNoFixedLetters(int columns, int rows) const;

 private:
  static std::size_t Index(int column, int row) {
    return static_cast<std::size_t>(row) * MaxBoardSize + static_cast<std::size_t>(column);
  }
  void Changed(int column, int row);
  // Tells the observer when the commands' state differs from what it was before a change.
  void CommandsChanged(bool wasEnabled);

  std::array<TBoardCell, MaxBoardSize * MaxBoardSize> Grid{};
  std::array<TCellPosition, MaxLooseLetters> LooseLetters{};
  int LooseCount = 0;
  TBoardObserver* Observer = nullptr;
};
