#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixtures.h"
#include "engine/rules/Scoring.h"
#include "engine/rules/TGame.h"

namespace {

// Every letter weighs 1, so random number n draws the letter "A" + n % 26.
TLetterTables EvenTables() {
  TLetterTables tables;
  tables.LetterProbabilities.fill(1);
  for (int i = 0; i < LettersCount; ++i) tables.LetterScores[static_cast<std::size_t>(i)] = i + 1;
  tables.LengthScores = {0, 20, 30, 40, 50, 60, 100};
  return tables;
}

std::string StockText(const TGame& game) {
  std::string text;
  for (int slot = 1; slot <= StockSize; ++slot) {
    text += game.Stock().IsEmpty(slot) ? '.' : game.Stock().Letter(slot);
  }
  return text;
}

void SetStock(TGame& game, const std::string& text) {
  for (int slot = 1; slot <= StockSize; ++slot) {
    const char c = text[static_cast<std::size_t>(slot - 1)];
    game.Stock().SetLetter(slot, c == '.' ? 0 : c);
  }
}

// A board picture as text, the extent only, with loose letters in lower case.
std::string BoardText(const TBoard& board) {
  std::string text;
  for (int row = 0; row < board.RowsCount; ++row) {
    for (int column = 0; column < board.ColumnsCount; ++column) {
      const TBoardCell& cell = board.Cell(column, row);
      text += cell.Letter == 0 ? (cell.Loose ? '?' : '.')
                               : cell.Loose ? static_cast<char>(cell.Letter - 'A' + 'a') : cell.Letter;
    }
    text += '\n';
  }
  return text;
}

class TGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Game.SetTables(&Tables);
    Game.SetWordsList(&Words);
    Game.SetRandomSource(&Numbers);
    Words.SetFromText("cat\r\nsea\r\nale\r\n");
  }
  TLetterTables Tables = EvenTables();
  TWordsList Words;
  TChosenNumbers Numbers;
  TGame Game;
};

// Catches every wrong outcome of a put-word press: a refused word that still scores or
// fixes, an accepted word that skips the words list, the score or the refill, a flipped
// word read the wrong way, a label text that differs, and a non-word that changes anything.
TEST_F(TGameTest, PutWordOutcomes) {
  struct Row {
    const char* Name;
    std::vector<std::string> Picture;
    bool Flipped, Allow, Add;
    bool Found, Known, Accepted, Added;
    std::string Word, Label;
    std::int32_t Gained;
  };
  const Row rows[] = {
      {"known word", {"", "..cat"}, false, false, false, true, true, true, false, "CAT",
       "Last word is in the words list: \"CAT\"", 3 + 1 + 20 + 30},
      {"flipped T, A, C", {"", "..tac"}, true, false, false, true, true, true, false, "CAT",
       "Last word is in the words list: \"CAT\"", 20 + 1 + 3 + 30},
      {"unknown, not allowed", {"", "..dog"}, false, false, true, true, false, false, false, "DOG",
       "Last word was NOT in the words list: \"DOG\"", 0},
      {"unknown, allowed and added", {"", "..dog"}, false, true, true, true, false, true, true,
       "DOG", "Last word was NOT in the words list: \"DOG\"", 4 + 15 + 7 + 30},
      {"unknown, allowed, not added", {"", "..dog"}, false, true, false, true, false, true, false,
       "DOG", "Last word was NOT in the words list: \"DOG\"", 4 + 15 + 7 + 30},
      {"unknown flipped, added as read", {"", "..god"}, true, true, true, true, false, true, true,
       "DOG", "Last word was NOT in the words list: \"DOG\"", 4 + 15 + 7 + 30},
      {"no word: L shape", {"", "..ca", "...t"}, false, true, true, false, false, false, false, "",
       "", 0},
      {"no word: flipped gap", {"", "..c.t"}, true, true, true, false, false, false, false, "", "",
       0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    Words.SetFromText("cat\r\nsea\r\nale\r\n");
    LayPicture(Game.Board(), 10, 10, row.Picture);
    SetStock(Game, "Q.R.S.T");
    Game.SetScore(100);
    Game.SetGameModified(false);
    Numbers = TChosenNumbers({1, 2, 3});
    const std::string boardBefore = BoardText(Game.Board());

    const TPutWordOutcome outcome = Game.PutWord(
        {.Flipped = row.Flipped, .AllowUnknownWords = row.Allow, .AddToWordsList = row.Add});

    EXPECT_EQ(outcome.Found, row.Found);
    EXPECT_EQ(outcome.Known, row.Known);
    EXPECT_EQ(outcome.Accepted, row.Accepted);
    EXPECT_EQ(outcome.Added, row.Added);
    EXPECT_EQ(outcome.Word, row.Word);
    EXPECT_EQ(outcome.ValidWordText, row.Label);
    EXPECT_EQ(outcome.Gained, row.Gained);
    EXPECT_EQ(Words.Count(), row.Added ? 4u : 3u);
    EXPECT_EQ(Words.Modified(), row.Added);
    if (row.Added) {
      EXPECT_EQ(Words.Entries().back(), row.Word);
      EXPECT_EQ(Words.WordsCountText(), "There are 4 words in the word list; new words.");
    }
    if (row.Accepted) {
      EXPECT_EQ(Game.Score(), 100 + row.Gained);
      EXPECT_EQ(Game.Board().LooseLettersCount(), 0);
      std::string fixed = boardBefore;
      for (char& c : fixed) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
      }
      EXPECT_EQ(BoardText(Game.Board()), fixed);
      EXPECT_EQ(StockText(Game), "QBRCSDT");
      EXPECT_TRUE(Game.GameModified());
    } else {
      EXPECT_EQ(Game.Score(), 100);
      EXPECT_EQ(BoardText(Game.Board()), boardBefore);
      EXPECT_EQ(StockText(Game), "Q.R.S.T");
      EXPECT_EQ(Numbers.Used(), 0);
      EXPECT_FALSE(Game.GameModified());
    }
  }
}

// Catches "New stock letters" that returns the loose letters to the stock, removes fixed
// letters, keeps the list or the commands enabled, touches the score, deals fewer than seven
// letters or deals them out of slot order.
TEST_F(TGameTest, NewStockLettersDiscardsLooseLettersAndDealsSeven) {
  LayPicture(Game.Board(), 10, 10, {"", ".CAT", ".a", ".r", ".m"});
  SetStock(Game, "XY..Z..");
  Game.SetScore(42);
  Game.SetGameModified(false);
  TRecordingObserver observer;
  Game.Board().SetObserver(&observer);
  ASSERT_EQ(observer.Commands, std::vector<bool>{true});
  observer.Commands.clear();
  Numbers = TChosenNumbers({0, 1, 2, 3, 4, 5, 6});

  Game.NewStockLetters();

  EXPECT_EQ(BoardText(Game.Board()).substr(0, 55), std::string("..........\n.CAT......\n") +
                                                       "..........\n..........\n..........\n");
  EXPECT_EQ(observer.Cells, (std::vector<TCellPosition>{{1, 2}, {1, 3}, {1, 4}}));
  EXPECT_EQ(Game.Board().LooseLettersCount(), 0);
  EXPECT_EQ(observer.Commands, std::vector<bool>{false});
  EXPECT_EQ(StockText(Game), "ABCDEFG");
  EXPECT_EQ(Numbers.Used(), 7);
  EXPECT_EQ(Game.Score(), 42);
  EXPECT_TRUE(Game.GameModified());
  EXPECT_EQ(Game.ScoreText(0), "Score 42");
}

// Catches a refill that does not mark the game modified when nothing is empty, and a draw
// without a dictionary that takes a random number or gives anything but "@".
TEST_F(TGameTest, RefillMarksModifiedAndWorksWithoutDictionary) {
  SetStock(Game, "ABCDEFG");
  Game.RefillStockLetters();
  EXPECT_TRUE(Game.GameModified());
  EXPECT_EQ(StockText(Game), "ABCDEFG");

  Game.SetTables(nullptr);
  Game.ClearStockLetters();
  EXPECT_EQ(StockText(Game), ".......");
  Game.RefillStockLetters();
  EXPECT_EQ(StockText(Game), "@@@@@@@");
  EXPECT_EQ(Numbers.Used(), 0);
  EXPECT_EQ(Game.LetterScoreText('@'), "Letter score 0");
  EXPECT_EQ(Game.LetterScoreText('A'), "Letter score 0");
}

// Catches a score that counts fixed letters, takes the bonus by word length instead of the
// number of letters laid, shows a possible score of 0, or shows the possible score after
// the move.
TEST_F(TGameTest, ScoringExampleAndLabels) {
  Tables = MakeTables({}, {{'A', 1}, {'E', 1}, {'L', 2}}, {0, 0, 10});
  SetStock(Game, "...X...");
  LayPicture(Game.Board(), 15, 15, {"", "", "ale"});
  EXPECT_EQ(Game.ScoreText(Game.LooseLettersScore()), "Score 0; possible score now 14");
  const TPutWordOutcome outcome = Game.PutWord({});
  EXPECT_TRUE(outcome.Accepted);
  EXPECT_EQ(Game.Score(), 14);
  EXPECT_EQ(Game.ScoreText(0), "Score 14");
  EXPECT_EQ(Game.LetterScoreText(0), "");

  // Two letters laid through the fixed word: they and the bonus for two count, ALE does not.
  Tables.LengthScores = {0, 5, 10};
  Game.Board().SetCell(3, 2, 'S', true);
  Game.Board().AddLooseLetter(3, 2);
  Game.Board().SetCell(4, 2, 'L', true);
  Game.Board().AddLooseLetter(4, 2);
  EXPECT_EQ(Game.LooseLettersScore(), 0 + 2 + 5);

  Game.Board().ResetLooseLetters();
  EXPECT_EQ(Game.LooseLettersScore(), 0);
  EXPECT_EQ(Game.ScoreText(Game.LooseLettersScore()), "Score 14");
}

// Catches label texts that differ from the window's: the possible score shown when 0 or
// negative, letter scores of characters outside "A" to "Z", and the empty text for no letter.
TEST(ScoringTextTest, ScoreAndLetterScoreLabels) {
  struct ScoreRow {
    std::int32_t Score, Possible;
    const char* Text;
  };
  const ScoreRow scoreRows[] = {
      {0, 0, "Score 0"},
      {5, 0, "Score 5"},
      {5, -3, "Score 5"},
      {0, 14, "Score 0; possible score now 14"},
      {2147483647, 8000, "Score 2147483647; possible score now 8000"},
  };
  for (const ScoreRow& row : scoreRows) {
    SCOPED_TRACE(row.Text);
    EXPECT_EQ(ScoreText(row.Score, row.Possible), row.Text);
  }
  const TLetterTables tables = MakeTables({}, {{'A', 1}, {'L', 2}, {'Z', 10}}, {});
  struct LetterRow {
    char Letter;
    const TLetterTables* Tables;
    const char* Text;
  };
  const LetterRow letterRows[] = {
      {0, &tables, ""},   {'A', &tables, "Letter score 1"}, {'L', &tables, "Letter score 2"},
      {'Z', &tables, "Letter score 10"}, {'a', &tables, "Letter score 0"},
      {'@', &tables, "Letter score 0"},  {'Z', nullptr, "Letter score 0"}, {0, nullptr, ""},
  };
  for (const LetterRow& row : letterRows) {
    SCOPED_TRACE(row.Text);
    EXPECT_EQ(LetterScoreText(row.Letter, row.Tables), row.Text);
  }
}

// Catches a score that wraps past 2147483647 into negative numbers (signed overflow).
TEST_F(TGameTest, ScoreStopsAtTheLargestStoredValue) {
  struct Row {
    std::int32_t Before;
    std::int32_t After;
  };
  const Row rows[] = {
      {2147483000, 2147483054},
      {2147483593, 2147483647},
      {2147483600, 2147483647},
      {2147483640, 2147483647},
      {2147483647, 2147483647},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Before);
    LayPicture(Game.Board(), 10, 10, {"cat"});
    SetStock(Game, "ABCD...");
    Numbers = TChosenNumbers({0, 0, 0});
    Game.SetScore(row.Before);
    const TPutWordOutcome outcome = Game.PutWord({.AllowUnknownWords = true});
    EXPECT_EQ(outcome.Gained, 54);
    EXPECT_EQ(Game.Score(), row.After);
  }
  EXPECT_EQ(AddToScore(0, 0), 0);
  EXPECT_EQ(AddToScore(2147483647, 2147483647), 2147483647);
}

// Catches a crash or a wrong result on a loose cell without a letter (only a game file makes
// one): it never forms a word, scores no letter points, is not a fixed letter, and removal,
// fixing and "New stock letters" leave a plain empty cell.
TEST_F(TGameTest, LooseCellWithoutLetter) {
  LayPicture(Game.Board(), 10, 10, {"", "a?b", "", ".CAT"});
  SetStock(Game, "QRST...");
  Game.SetScore(7);
  Numbers = TChosenNumbers({0, 0, 0, 0, 0, 0, 0});
  EXPECT_EQ(Game.Board().LooseLettersCount(), 3);
  EXPECT_TRUE(Game.Board().PutWordCommandsEnabled());
  EXPECT_EQ(Game.FindWord(), "");
  EXPECT_FALSE(Game.PutWord({.AllowUnknownWords = true, .AddToWordsList = true}).Found);
  EXPECT_EQ(Game.Score(), 7);
  EXPECT_EQ(Words.Count(), 3u);
  EXPECT_EQ(Game.LooseLettersScore(), 1 + 2 + 30);

  Game.Board().RemoveLooseLetter(1, 1);
  EXPECT_EQ(Game.Board().LooseLettersCount(), 2);
  EXPECT_FALSE(Game.Board().Cell(1, 1).Loose);
  EXPECT_EQ(Game.FindWord(), "") << "A and B with a gap between them";

  LayPicture(Game.Board(), 10, 10, {"?", "?"});
  EXPECT_TRUE(Game.Board().BoardHasNoFixedLetters(10, 10));
  EXPECT_EQ(Game.FindWord(), "");
  EXPECT_EQ(Game.LooseLettersScore(), 20);
  Game.Board().FixLooseLetters();
  EXPECT_EQ(BoardText(Game.Board()).substr(0, 22), "..........\n..........\n");

  LayPicture(Game.Board(), 10, 10, {"?b"});
  Game.NewStockLetters();
  EXPECT_EQ(BoardText(Game.Board()).substr(0, 11), "..........\n");
  EXPECT_EQ(Game.Board().LooseLettersCount(), 0);
}

}  // namespace
