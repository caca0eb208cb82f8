// The move finder: the same moves as the plain search through every entry at every place,
// on random boards and on cases made by hand; the index built once and kept in step.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "EngineFixtures.h"
#include "MoveReference.h"
#include "engine/rules/TMoveFinder.h"

namespace {

std::string Describe(const std::optional<TMove>& move) {
  if (!move) return "no move";
  std::string text = move->Word + (move->Flipped ? " flipped" : "") +
                     (move->Vertical ? " down from (" : " across from (") +
                     std::to_string(move->Column) + ", " + std::to_string(move->Row) + ") score " +
                     std::to_string(move->Score) + " laying";
  for (const TLaidLetter& laid : move->Letters) {
    text += " " + std::string(1, laid.Letter) + "(" + std::to_string(laid.Column) + "," +
            std::to_string(laid.Row) + ")";
  }
  return text;
}

TStock MakeStock(const std::string& letters) {
  TStock stock;
  for (int slot = 1; slot <= StockSize && slot <= static_cast<int>(letters.size()); ++slot) {
    const char letter = letters[static_cast<std::size_t>(slot - 1)];
    stock.SetLetter(slot, letter == '.' ? 0 : letter);
  }
  return stock;
}

const TLetterTables ScoreTables =
    MakeTables({}, {{'A', 1}, {'C', 3}, {'D', 2}, {'E', 1}, {'O', 1}, {'R', 2}, {'S', 1}, {'T', 1}},
               {0, 2, 4, 6, 8, 10, 50});

// Catches a finder that misses a move, suggests one that the put-word commands refuse,
// scores a move otherwise than the game does, or breaks ties otherwise than documented.
TEST(MoveFinderTest, FindsTheSameMoveAsThePlainSearchOnRandomBoards) {
  std::mt19937 random(20261225);
  const std::string alphabet = "AEOSTRCD";
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  auto letter = [&] {
    return alphabet[static_cast<std::size_t>(pick(static_cast<int>(alphabet.size())))];
  };
  int withMove = 0;
  const int boards = 240;
  for (int round = 0; round < boards; ++round) {
    const int columns = MinBoardSize + round % (MaxBoardSize - MinBoardSize + 1);
    const int rows = MinBoardSize + (round * 7) % (MaxBoardSize - MinBoardSize + 1);
    TWordsList list;
    std::string text;
    for (int i = 0; i < 25; ++i) {
      std::string word;
      const int length = 2 + pick(5);
      for (int j = 0; j < length; ++j) word += letter();
      const int kind = pick(20);
      if (kind == 0) word[0] = static_cast<char>(word[0] - 'A' + 'a');  // lower case
      if (kind == 1) word += "-";                                       // not A to Z
      if (kind == 2) word[1] = static_cast<char>(0xC9);                 // a letter with accent
      text += word + "\r\n";
    }
    list.SetFromText(text);

    TBoard board;
    board.ClearBoard(MaxBoardSize, MaxBoardSize);
    board.ColumnsCount = columns;
    board.RowsCount = rows;
    // Some boards stay empty: the first move of a game.
    const int density = round % 6 == 0 ? 0 : 2 + pick(30);
    for (int row = 0; row < rows; ++row) {
      for (int column = 0; column < columns; ++column) {
        if (pick(100) >= density) continue;
        char fixed = letter();
        if (pick(40) == 0) fixed = static_cast<char>(fixed - 'A' + 'a');
        if (pick(60) == 0) fixed = '@';
        board.SetCell(column, row, fixed, false);
      }
    }
    // Letters beyond the extent, left by a larger game, never take part.
    if (columns < MaxBoardSize) board.SetCell(columns, 0, 'A', false);

    std::string hand;
    for (int slot = 0; slot < StockSize; ++slot) {
      const int kind = pick(20);
      hand += kind == 0 ? '.' : kind == 1 ? '@' : letter();
    }
    const TStock stock = MakeStock(hand);
    TMoveFinder finder;
    finder.SetWordsList(&list);
    const auto found = finder.FindBestMove(board, stock, &ScoreTables);
    const auto expected = FindBestMoveByBruteForce(board, stock, &ScoreTables, list);
    SCOPED_TRACE("board " + std::to_string(round) + " (" + std::to_string(columns) + " x " +
                 std::to_string(rows) + "), stock " + hand);
    EXPECT_EQ(Describe(found), Describe(expected));
    EXPECT_EQ(found, expected);
    if (expected) ++withMove;
  }
  // The random boards must exercise moves, not only the case of none.
  EXPECT_GT(withMove, boards / 2);
}

struct TMoveCase {
  const char* Name;
  int Columns;
  int Rows;
  std::vector<std::string> Picture;
  const char* Stock;
  const char* WordsList;
  const char* Expected;  // Describe() of the best move
};

// Catches faults in the rules that the random boards reach only seldom.
TEST(MoveFinderTest, FindsTheBestMoveOfHandMadeCases) {
  const TMoveCase cases[] = {
      {"the first move of a game lies anywhere; ties go to the top-left, across",
       10,
       10,
       {},
       "CATQQQQ",
       "AT\r\nCAT\r\n",
       "CAT across from (0, 0) score 9 laying C(0,0) A(1,0) T(2,0)"},
      {"a move through two fixed letters",
       12,
       12,
       {"", "", "", "", "", "....A.T"},
       "CRSQQQQ",
       "CARTS\r\n",
       "CARTS across from (3, 5) score 10 laying C(3,5) R(5,5) S(7,5)"},
      {"a move that works only flipped",
       10,
       10,
       {"", "", "", "", "", "", "", "", "", ".........A"},
       "CTQQQQQ",
       "ACT\r\n",
       "ACT flipped across from (7, 9) score 6 laying T(7,9) C(8,9)"},
      {"a side neighbour blocks the only place",
       10,
       10,
       {"", "", "", "", ".....X", "...CA"},
       "TSQQQQQ",
       "CAT\r\nCATS\r\n",
       "no move"},
      {"without the side neighbour the move is there",
       10,
       10,
       {"", "", "", "", "", "...CA"},
       "TSQQQQQ",
       "CAT\r\nCATS\r\n",
       "CATS across from (3, 5) score 4 laying T(5,5) S(6,5)"},
      {"a stock that makes nothing",
       10,
       10,
       {"", "", "", "", "", "...CAT"},
       "QQXZJVW",
       "CAT\r\nCATS\r\nACT\r\n",
       "no move"},
      {"an entry in lower case",
       10,
       10,
       {},
       "DOGQQQQ",
       "dog\r\n",
       "DOG across from (0, 0) score 7 laying D(0,0) O(1,0) G(2,0)"},
      {"entries with letters outside A to Z",
       10,
       10,
       {},
       "CAT@ QQ",
       "CA@T\r\nC-AT\r\nCAT \r\nC\xC4T\r\n",
       "no move"},
      {"a plain move beats a flipped one of the same score",
       10,
       10,
       {},
       "TOQQQQQ",
       "TO\r\n",
       "TO across from (0, 0) score 4 laying T(0,0) O(1,0)"},
  };
  for (const TMoveCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TBoard board;
    LayPicture(board, c.Columns, c.Rows, c.Picture);
    TWordsList list;
    list.SetFromText(c.WordsList);
    const TStock stock = MakeStock(c.Stock);
    TMoveFinder finder;
    finder.SetWordsList(&list);
    const auto found = finder.FindBestMove(board, stock, &ScoreTables);
    EXPECT_EQ(Describe(found), c.Expected);
    EXPECT_EQ(found, FindBestMoveByBruteForce(board, stock, &ScoreTables, list));
  }
}

// Catches an index built when the list is set (slowing down every dictionary load), built
// again for every learned word, or left behind by a learned word or a reloaded list.
TEST(MoveFinderTest, BuildsItsIndexOnceAtFirstUseAndFollowsTheList) {
  TWordsList list;
  list.SetFromText("CAT\r\n");
  TMoveFinder finder;
  finder.SetWordsList(&list);
  EXPECT_EQ(finder.IndexBuilds(), 0);
  TBoard board;
  LayPicture(board, 10, 10, {});
  const TStock stock = MakeStock("CATDOGQ");
  EXPECT_EQ(Describe(finder.FindBestMove(board, stock, &ScoreTables)),
            "CAT across from (0, 0) score 9 laying C(0,0) A(1,0) T(2,0)");
  EXPECT_EQ(finder.IndexBuilds(), 1);

  list.AddNewWord("DOGCAT");
  EXPECT_EQ(finder.FindBestMove(board, stock, &ScoreTables)->Word, "DOGCAT");
  EXPECT_EQ(finder.IndexBuilds(), 1);

  // The list read again from its file: the learned word is gone, and so is its move.
  list.SetFromText("CAT\r\n");
  finder.WordsListReloaded();
  EXPECT_EQ(finder.FindBestMove(board, stock, &ScoreTables)->Word, "CAT");
  EXPECT_EQ(finder.IndexBuilds(), 1);

  // Another list altogether.
  list.SetFromText("DOG\r\n");
  finder.WordsListReloaded();
  EXPECT_EQ(finder.FindBestMove(board, stock, &ScoreTables)->Word, "DOG");
  EXPECT_EQ(finder.IndexBuilds(), 2);

  // Even unannounced, a list that no longer ends as it did is indexed anew.
  list.SetFromText("TAG\r\nGOAT\r\n");
  EXPECT_EQ(finder.FindBestMove(board, stock, &ScoreTables)->Word, "GOAT");
}

// Catches a whole-list comparison after every announced reload, also of a list that was
// kept as it was (each new game announces one, and a big list takes long to compare), and
// an index left behind by a list written anew that ends as the old one did.
TEST(MoveFinderTest, ComparesTheWholeListOnlyWhenItsVersionChanged) {
  TWordsList list;
  list.SetFromText("CAT\r\nDOG\r\n");
  TMoveFinder finder;
  finder.SetWordsList(&list);
  TBoard board;
  LayPicture(board, 10, 10, {});
  const TStock stock = MakeStock("CATOQQQ");
  EXPECT_TRUE(finder.SearchMayTakeLong());
  EXPECT_EQ(finder.FindBestMove(board, stock, &ScoreTables)->Word, "CAT");
  EXPECT_FALSE(finder.SearchMayTakeLong());

  finder.WordsListReloaded();
  EXPECT_FALSE(finder.SearchMayTakeLong());
  EXPECT_EQ(finder.FindBestMove(board, stock, &ScoreTables)->Word, "CAT");
  EXPECT_EQ(finder.WholeListChecks(), 0);
  EXPECT_EQ(finder.IndexBuilds(), 1);

  // A learned word is taken in at once.
  list.AddNewWord("TACO");
  EXPECT_FALSE(finder.SearchMayTakeLong());
  EXPECT_EQ(finder.FindBestMove(board, stock, &ScoreTables)->Word, "TACO");

  // The same words read again: compared once, not rebuilt.
  list.SetFromText("CAT\r\nDOG\r\n");
  finder.WordsListReloaded();
  EXPECT_TRUE(finder.SearchMayTakeLong());
  EXPECT_EQ(finder.FindBestMove(board, stock, &ScoreTables)->Word, "CAT");
  EXPECT_EQ(finder.WholeListChecks(), 1);
  EXPECT_EQ(finder.IndexBuilds(), 1);

  // Unannounced, of the same length and with the same last entry.
  list.SetFromText("COT\r\nDOG\r\n");
  EXPECT_EQ(finder.FindBestMove(board, stock, &ScoreTables)->Word, "COT");
  EXPECT_EQ(finder.IndexBuilds(), 2);
}

}  // namespace
