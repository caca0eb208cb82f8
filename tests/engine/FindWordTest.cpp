#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "EngineFixtures.h"
#include "engine/rules/FindWord.h"
#include "engine/rules/Scoring.h"
#include "engine/rules/TBoard.h"

namespace {

// Catches every way the word finder can misread an arrangement: direction, span growth,
// side neighbours, gaps, the connection rule, and reading at the board's edge.
TEST(FindWordTest, ArrangementsOfLooseLetters) {
  struct Row {
    const char* Name;
    int Columns, Rows;
    std::vector<std::string> Picture;
    std::string Word;
  };
  const Row rows[] = {
      {"first word in the middle", 15, 15, {"", "", "", "", "", "", "", "......ca"}, "CA"},
      {"first word in the bottom-right corner", 10, 10,
       {"", "", "", "", "", "", "", "", "", "........ab"}, "AB"},
      {"first word down a column", 10, 10, {"", "...t", "...o"}, "TO"},
      {"a single loose letter", 10, 10, {"a"}, ""},
      {"no loose letter", 10, 10, {"CAT"}, ""},
      {"L shape", 10, 10, {"ab", ".c"}, ""},
      {"diagonal pair", 10, 10, {"a", ".b"}, ""},
      {"gap in a column", 10, 10, {"a", ".", "b"}, ""},
      {"gap in a row", 10, 10, {"a.b"}, ""},
      {"gap bridged by a fixed letter", 10, 10, {"c", "A", "t"}, "CAT"},
      {"gap bridged in a row", 10, 10, {"cAt"}, "CAT"},
      {"fixed letters at both ends", 10, 10, {"", "S", "t", "a", "R"}, "STAR"},
      {"only diagonal contact with a fixed letter", 10, 10, {"CAT", "...on"}, ""},
      {"no contact with fixed letters", 10, 10, {"CAT", "", "", ".on"}, ""},
      {"a column word through fixed letters", 10, 10, {"..B", "..A", "..t", "..o"}, "BATO"},
      {"fixed letter beside a loose letter", 10, 10, {"..B", "..A", "..t", ".Xo"}, ""},
      {"fixed letter beside, other side", 10, 10, {"..B", "..A", "..tX", "..o"}, ""},
      {"fixed letter above a row word", 10, 10, {"..X", "..abC"}, ""},
      {"fixed letter below a row word", 10, 10, {"", "Cab", "..X"}, ""},
      {"CATSH", 15, 15, {"", "", "..CATsh"}, "CATSH"},
      {"loose letters before a fixed word", 15, 15, {"", "", "shCAT"}, "SHCAT"},
      {"fixed word crossing, read down", 10, 10, {"..s", ".CAT", "..e"}, "SAE"},
      {"laid T, A, C left to right", 10, 10, {"tac"}, "TAC"},
      {"ends on the last row", 10, 10,
       {"", "", "", "", "", "", "", ".B", ".e", ".d"}, "BED"},
      {"ends in the last column", 10, 10, {"", "", ".......Bed"}, "BED"},
      {"starts on the first row", 10, 10, {".u", ".p", ".S"}, "UPS"},
      {"starts in the first column", 10, 10, {"", "onE"}, "ONE"},
      {"loose cell without a letter in the word", 10, 10, {"a?b"}, ""},
      {"loose cell without a letter at the end", 10, 10, {"ab?"}, ""},
      {"only loose cells without letters", 10, 10, {"??"}, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    TBoard board;
    LayPicture(board, row.Columns, row.Rows, row.Picture);
    EXPECT_EQ(FindWord(board), row.Word);
  }
}

// Catches a finder that reads letters an earlier, larger game left beyond the last row or
// column of a smaller board.
TEST(FindWordTest, DoesNotReadPastTheEdgeOfASmallerBoard) {
  TBoard board;
  LayPicture(board, 30, 30, {});
  for (int i = 0; i < MaxBoardSize; ++i) {
    for (int j = 10; j < MaxBoardSize; ++j) {
      board.SetCell(i, j, 'Z', false);
      board.SetCell(j, i, 'Z', false);
    }
  }
  board.ColumnsCount = 10;
  board.RowsCount = 10;
  board.ClearBoard(10, 10);
  board.SetCell(3, 7, 'S', false);
  board.SetCell(3, 8, 'E', true);
  board.AddLooseLetter(3, 8);
  board.SetCell(3, 9, 'A', true);
  board.AddLooseLetter(3, 9);
  EXPECT_EQ(FindWord(board), "SEA");

  board.ClearBoard(10, 10);
  board.SetCell(8, 2, 'T', true);
  board.AddLooseLetter(8, 2);
  board.SetCell(9, 2, 'O', true);
  board.AddLooseLetter(9, 2);
  EXPECT_EQ(FindWord(board), "TO") << "the fixed letters beyond are not on the board";
  EXPECT_TRUE(board.BoardHasNoFixedLetters(10, 10));
}

// A random board of the given extent, with the rest of the grid filled by letters that would
// change every answer if they were read (mostly fixed, some loose), and a second board with
// the same extent and an empty rest.
struct TBoardPair {
  TBoard Poisoned;
  TBoard Clean;
};

TBoardPair MakeRandomBoards(int columns, int rows, std::mt19937& random) {
  TBoardPair pair;
  auto chance = [&](int percent) { return static_cast<int>(random() % 100) < percent; };
  auto letter = [&] { return static_cast<char>('A' + random() % 26); };
  for (TBoard* board : {&pair.Poisoned, &pair.Clean}) {
    board->ClearBoard(MaxBoardSize, MaxBoardSize);
    board->ColumnsCount = columns;
    board->RowsCount = rows;
  }
  for (int row = 0; row < MaxBoardSize; ++row) {
    for (int column = 0; column < MaxBoardSize; ++column) {
      if (pair.Poisoned.IsOnBoard(column, row)) continue;
      pair.Poisoned.Cell(column, row) = TBoardCell{letter(), chance(20)};
    }
  }
  const int densities[] = {0, 2, 5, 10, 20};
  const int fixedPercent = densities[random() % 5];
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      if (chance(fixedPercent)) {
        const TBoardCell cell{letter(), false};
        pair.Poisoned.Cell(column, row) = cell;
        pair.Clean.Cell(column, row) = cell;
      }
    }
  }
  // Loose letters mostly in one line, often running to the extent's last row or column
  // (or its first), sometimes with a stray one.
  const bool vertical = chance(50);
  const int lineCount = vertical ? columns : rows;
  const int length = vertical ? rows : columns;
  const int pick = static_cast<int>(random() % 4);
  const int line = pick == 0 ? lineCount - 1 : pick == 1 ? 0 : static_cast<int>(random() % lineCount);
  const int count = 2 + static_cast<int>(random() % 6);
  const int placement = static_cast<int>(random() % 3);
  int along = placement == 0 ? length - count : placement == 1 ? 0
                                                                : static_cast<int>(random() % (length - count + 1));
  auto lay = [&](int column, int row) {
    if (pair.Clean.LooseLettersCount() == MaxLooseLetters) return;
    if (pair.Clean.Cell(column, row).Letter != 0) return;
    const TBoardCell cell{letter(), true};
    for (TBoard* board : {&pair.Poisoned, &pair.Clean}) {
      board->Cell(column, row) = cell;
      board->AddLooseLetter(column, row);
    }
  };
  auto fix = [&](int column, int row) {
    const TBoardCell cell{letter(), false};
    pair.Poisoned.Cell(column, row) = cell;
    pair.Clean.Cell(column, row) = cell;
  };
  // Mostly loose letters; now and then a fixed letter that connects them, or a gap.
  for (int i = 0; i < count; ++i, ++along) {
    const int roll = static_cast<int>(random() % 100);
    if (roll < 5) continue;
    if (roll < 15) {
      vertical ? fix(line, along) : fix(along, line);
    } else {
      vertical ? lay(line, along) : lay(along, line);
    }
  }
  if (chance(10)) lay(static_cast<int>(random() % columns), static_cast<int>(random() % rows));
  return pair;
}

// Catches any read of a cell outside the extent by the word finder, the fixed-letter test or
// scoring: on random boards of every size from 10 x 10 to 30 x 30, the answers with poisoned
// cells beyond the extent equal those with empty cells there.
TEST(FindWordTest, RandomBoardsOfEverySizeNeverReadOutsideTheExtent) {
  std::mt19937 random(20240601u);
  TLetterTables tables;
  for (int i = 0; i < LettersCount; ++i) tables.LetterScores[static_cast<std::size_t>(i)] = i + 1;
  for (int i = 0; i < LengthScoresCount; ++i) tables.LengthScores[static_cast<std::size_t>(i)] = 100 * (i + 1);
  int words = 0;
  int boards = 0;
  for (int columns = MinBoardSize; columns <= MaxBoardSize; ++columns) {
    for (int rows = MinBoardSize; rows <= MaxBoardSize; ++rows) {
      for (int n = 0; n < 12; ++n) {
        const TBoardPair pair = MakeRandomBoards(columns, rows, random);
        const std::string word = FindWord(pair.Clean);
        ++boards;
        if (!word.empty()) ++words;
        if (FindWord(pair.Poisoned) != word ||
            pair.Poisoned.BoardHasNoFixedLetters(columns, rows) !=
                pair.Clean.BoardHasNoFixedLetters(columns, rows) ||
            LooseLettersScore(pair.Poisoned, &tables) != LooseLettersScore(pair.Clean, &tables)) {
          ADD_FAILURE() << columns << " x " << rows << " board " << n << ": clean word \"" << word
                        << "\", poisoned word \"" << FindWord(pair.Poisoned) << "\"";
          return;
        }
      }
    }
  }
  // The boards must often form words, or the comparison proves little.
  EXPECT_GT(words, boards / 5) << words << " words on " << boards << " boards";
}

}  // namespace
