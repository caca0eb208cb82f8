/*
 * Decides whether the loose letters form one word along a single line, and gives that word. It
 * settles the direction, stretches the span over adjoining letters, and then rejects side
 * neighbours, gaps and words that touch no fixed letter. TBoardLine maps columns and rows to the
 * same position along a line, so these steps are written once for both directions.
 */
#include "FindWord.h"

namespace {

// A line of the board, addressed by the position along it: a column read top to bottom or
// a row read left to right.
class TBoardLine {
 public:
  TBoardLine(const TBoard& board, bool vertical, int line)
      : Board(board), Vertical(vertical), Line(line) {}

  int Length() const { return Vertical ? Board.RowsCount : Board.ColumnsCount; }
  int Along(const TCellPosition& position) const {
    return Vertical ? position.Row : position.Column;
  }
  // The letter at a position along the line, offset across it by -1, 0 or +1.
  char Letter(int along, int across = 0) const {
    // Line + across may be -1 or one past the last line, so the callers rely on LetterOnBoard
    // giving 0 outside the board.
    return Vertical ? Board.LetterOnBoard(Line + across, along)
                    : Board.LetterOnBoard(along, Line + across);
  }
  bool Loose(int along) const {
    return Vertical ? Board.Cell(Line, along).Loose : Board.Cell(along, Line).Loose;
  }

 private:
  const TBoard& Board;
  bool Vertical;
  int Line;
};

bool AllInColumn(const TBoard& board, int column) {
  for (int i = 0; i < board.LooseLettersCount(); ++i) {
    if (board.LooseLetter(i).Column != column) return false;
  }
  return true;
}

bool AllInRow(const TBoard& board, int row) {
  for (int i = 0; i < board.LooseLettersCount(); ++i) {
    if (board.LooseLetter(i).Row != row) return false;
  }
  return true;
}

}  // namespace

std::string FindWord(const TBoard& board) {
  const int count = board.LooseLettersCount();
  if (count < 2) return {};

  const TCellPosition& first = board.LooseLetter(0);
  bool vertical;
  // Two letters in different cells cannot share both column and row, so testing the column first
  // does not favour a direction.
  if (AllInColumn(board, first.Column)) {
    vertical = true;
  } else if (AllInRow(board, first.Row)) {
    vertical = false;
  } else {
    return {};
  }
  const TBoardLine line(board, vertical, vertical ? first.Column : first.Row);

  // The loose letters may be listed in any order, so the span is their minimum and maximum.
  // Positions 7, 4, 5 give 4 to 7, and a letter at 3 then widens it to 3 to 7.
  int start = line.Along(first);
  int end = start;
  for (int i = 1; i < count; ++i) {
    const int along = line.Along(board.LooseLetter(i));
    if (along < start) start = along;
    if (along > end) end = along;
  }
  while (start - 1 >= 0 && line.Letter(start - 1) != 0) --start;
  while (end + 1 < line.Length() && line.Letter(end + 1) != 0) ++end;

  // Only the loose letters are checked for neighbours across the line. A fixed letter in the span
  // may have some, since an earlier word can cross there.
  for (int i = 0; i < count; ++i) {
    const int along = line.Along(board.LooseLetter(i));
    if (line.Letter(along, -1) != 0 || line.Letter(along, +1) != 0) return {};
  }

  std::string word;
  bool throughFixedLetter = false;
  for (int along = start; along <= end; ++along) {
    const char letter = line.Letter(along);
    // The span runs between the outermost loose letters, so cells inside it may be empty. In the
    // example, position 6 must hold a letter already.
    if (letter == 0) return {};
    word += letter;
    if (!line.Loose(along)) throughFixedLetter = true;
  }

  // A word made of loose letters alone is accepted only while the board has no fixed letters, as
  // for the first word.
  if (throughFixedLetter || board.BoardHasNoFixedLetters(board.ColumnsCount, board.RowsCount)) {
    return word;
  }
  return {};
}
