#include <gtest/gtest.h>

#include <vector>

#include "EngineFixtures.h"
#include "base/Err.h"
#include "engine/rules/TBoard.h"

namespace {

std::vector<TCellPosition> ListOf(const TBoard& board) {
  std::vector<TCellPosition> list;
  for (int i = 0; i < board.LooseLettersCount(); ++i) list.push_back(board.LooseLetter(i));
  return list;
}

void LayLoose(TBoard& board, int column, int row, char letter) {
  board.SetCell(column, row, letter, true);
  board.AddLooseLetter(column, row);
}

// Catches an eighth loose letter that is appended, overwrites an entry, enables anything or
// raises under another name or text.
TEST(TBoardTest, EighthLooseLetterRaisesAndChangesNothing) {
  TBoard board;
  for (int i = 0; i < MaxLooseLetters; ++i) LayLoose(board, i, 0, 'A');
  const auto before = ListOf(board);
  TRecordingObserver observer;
  board.SetObserver(&observer);
  observer.Commands.clear();
  Err.ClearError();

  EXPECT_THROW(board.AddLooseLetter(9, 9), TRaisedErr);

  EXPECT_EQ(ListOf(board), before);
  EXPECT_TRUE(observer.Commands.empty());
  EXPECT_TRUE(observer.Cells.empty());
  EXPECT_TRUE(Err.ErrorFlag);
  EXPECT_EQ(Err.RaiseFunction, "TGridloreForm::AddLooseLetter");
  EXPECT_EQ(Err.Description, "Too many loose letters.");
  EXPECT_EQ(Err.Parameter1, "");
  EXPECT_EQ(Err.Parameter2, "");
  EXPECT_EQ(Err.SystemErrorCode, 0);
  EXPECT_EQ(ReportFileName(Err.RaiseFile), "TBoard.cpp");
  Err.ClearError();
}

// Catches a removal that shifts the list instead of moving the last entry into the gap,
// forgets to empty or repaint the cell, or removes an unlisted position.
TEST(TBoardTest, RemoveLooseLetterReordersAndEmptiesTheCell) {
  struct Row {
    const char* Name;
    std::vector<TCellPosition> Laid;
    TCellPosition Removed;
    std::vector<TCellPosition> Left;
    bool Emptied;
  };
  const TCellPosition a{1, 1}, b{2, 1}, c{3, 1};
  const Row rows[] = {
      {"first of three", {a, b, c}, a, {c, b}, true},
      {"middle of three", {a, b, c}, b, {a, c}, true},
      {"last of three", {a, b, c}, c, {a, b}, true},
      {"the only one", {a}, a, {}, true},
      {"unlisted, one listed", {a}, b, {a}, false},
      {"unlisted, three listed", {a, b, c}, TCellPosition{5, 5}, {a, b, c}, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    TBoard board;
    for (const auto& p : row.Laid) LayLoose(board, p.Column, p.Row, 'Q');
    TRecordingObserver observer;
    board.SetObserver(&observer);

    board.RemoveLooseLetter(row.Removed.Column, row.Removed.Row);

    EXPECT_EQ(ListOf(board), row.Left);
    const TBoardCell& cell = board.Cell(row.Removed.Column, row.Removed.Row);
    if (row.Emptied) {
      EXPECT_EQ(cell.Letter, 0);
      EXPECT_FALSE(cell.Loose);
      EXPECT_EQ(observer.Cells, std::vector<TCellPosition>{row.Removed});
    } else {
      EXPECT_TRUE(observer.Cells.empty());
    }
    for (const auto& p : row.Left) {
      EXPECT_EQ(board.Cell(p.Column, p.Row).Letter, 'Q');
      EXPECT_TRUE(board.Cell(p.Column, p.Row).Loose);
    }
  }
}

// Catches a view that is told the put-word commands' state late, wrongly or not at all:
// enabled exactly while two or more letters are loose.
TEST(TBoardTest, PutWordCommandsFollowTheLooseLetterCount) {
  TBoard board;
  TRecordingObserver observer;
  board.SetObserver(&observer);
  EXPECT_EQ(observer.Commands, std::vector<bool>{false});
  EXPECT_FALSE(board.PutWordCommandsEnabled());

  struct Step {
    const char* Name;
    void (*Act)(TBoard&);
    bool Enabled;
    std::vector<bool> Told;
  };
  const Step steps[] = {
      {"first letter", [](TBoard& b) { LayLoose(b, 0, 0, 'A'); }, false, {}},
      {"second letter", [](TBoard& b) { LayLoose(b, 1, 0, 'B'); }, true, {true}},
      {"third letter", [](TBoard& b) { LayLoose(b, 2, 0, 'C'); }, true, {}},
      {"back to two", [](TBoard& b) { b.RemoveLooseLetter(2, 0); }, true, {}},
      {"back to one", [](TBoard& b) { b.RemoveLooseLetter(1, 0); }, false, {false}},
      {"two again", [](TBoard& b) { LayLoose(b, 1, 0, 'B'); }, true, {true}},
      {"moved", [](TBoard& b) { b.MoveLooseLetter(1, 0, 5, 5); }, true, {}},
      {"fixed", [](TBoard& b) { b.FixLooseLetters(); }, false, {false}},
      {"two more", [](TBoard& b) { LayLoose(b, 3, 3, 'D'); LayLoose(b, 4, 3, 'E'); }, true, {true}},
      {"reset", [](TBoard& b) { b.ResetLooseLetters(); }, false, {false}},
      {"reset again", [](TBoard& b) { b.ResetLooseLetters(); }, false, {}},
      {"two, then cleared", [](TBoard& b) { LayLoose(b, 6, 6, 'F'); LayLoose(b, 7, 6, 'G'); b.ClearBoard(15, 15); }, false, {true, false}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.Name);
    observer.Commands.clear();
    step.Act(board);
    EXPECT_EQ(board.PutWordCommandsEnabled(), step.Enabled);
    EXPECT_EQ(observer.Commands, step.Told);
  }
}

// Catches a move that touches the cells or misses the entry, and fixing that leaves a flag,
// loses a letter, repaints out of list order or keeps the list.
TEST(TBoardTest, MoveAndFixLooseLetters) {
  TBoard board;
  LayLoose(board, 4, 4, 'C');
  LayLoose(board, 2, 4, 'A');
  LayLoose(board, 3, 4, 'T');
  board.MoveLooseLetter(4, 4, 5, 4);
  EXPECT_EQ(ListOf(board), (std::vector<TCellPosition>{{5, 4}, {2, 4}, {3, 4}}));
  EXPECT_EQ(board.Cell(4, 4).Letter, 'C');
  board.MoveLooseLetter(9, 9, 0, 0);
  EXPECT_EQ(board.LooseLettersCount(), 3);

  board.Cell(4, 4) = TBoardCell{};
  board.SetCell(5, 4, 'C', true);
  TRecordingObserver observer;
  board.SetObserver(&observer);
  board.FixLooseLetters();
  EXPECT_EQ(board.LooseLettersCount(), 0);
  EXPECT_EQ(observer.Cells, (std::vector<TCellPosition>{{5, 4}, {2, 4}, {3, 4}}));
  for (int column : {2, 3, 5}) {
    EXPECT_FALSE(board.Cell(column, 4).Loose);
    EXPECT_NE(board.Cell(column, 4).Letter, 0);
  }
}

// Catches ClearBoard clearing past the given size or keeping the loose-letter list, and
// BoardHasNoFixedLetters counting loose letters or cells outside the extent.
TEST(TBoardTest, ClearBoardAndFixedLetterTestKeepToTheirExtent) {
  TBoard board;
  LayPicture(board, 10, 10, {"ab", "..C"});
  board.SetCell(20, 20, 'Z', false);
  TRecordingObserver observer;
  board.SetObserver(&observer);

  EXPECT_FALSE(board.BoardHasNoFixedLetters(10, 10));
  EXPECT_TRUE(board.BoardHasNoFixedLetters(2, 10)) << "only loose letters in two columns";
  EXPECT_TRUE(board.BoardHasNoFixedLetters(10, 1));
  EXPECT_FALSE(board.BoardHasNoFixedLetters(30, 30));

  board.ClearBoard(10, 10);
  EXPECT_EQ(observer.Clears, 1);
  EXPECT_EQ(board.LooseLettersCount(), 0);
  EXPECT_EQ(board.Cell(0, 0).Letter, 0);
  EXPECT_FALSE(board.Cell(0, 0).Loose);
  EXPECT_EQ(board.Cell(2, 1).Letter, 0);
  EXPECT_EQ(board.Cell(20, 20).Letter, 'Z');
  EXPECT_TRUE(board.BoardHasNoFixedLetters(10, 10));
  EXPECT_TRUE(board.BoardHasNoFixedLetters(20, 30));
  EXPECT_FALSE(board.BoardHasNoFixedLetters(21, 21));
}

// Catches a cell number counted by the grid's capacity instead of the extent's columns.
TEST(TBoardTest, CellNumberCountsRowsOfTheExtent) {
  TBoard board;
  board.ColumnsCount = 10;
  board.RowsCount = 12;
  EXPECT_EQ(board.CellNumber(0, 0), 0);
  EXPECT_EQ(board.CellNumber(9, 0), 9);
  EXPECT_EQ(board.CellNumber(0, 1), 10);
  EXPECT_EQ(board.CellNumber(9, 11), 119);
  board.ColumnsCount = 15;
  board.RowsCount = 15;
  EXPECT_EQ(board.CellNumber(14, 14), 224);
}

}  // namespace
