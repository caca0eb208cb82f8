// Taking moves back: a seeded game played with the move finder's moves and new stock
// letters, undone command by command back to its start.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EngineFixtures.h"
#include "engine/rules/TGame.h"
#include "engine/rules/TGameHistory.h"
#include "engine/rules/TGameSnapshot.h"
#include "engine/rules/TMath.h"
#include "engine/rules/TMoveFinder.h"
#include "engine/rules/TNewStockLettersCommand.h"
#include "engine/rules/TPutWordCommand.h"

namespace {

class TGameHistoryTest : public ::testing::Test {
 protected:
  TGameHistoryTest() {
    Tables = MakeTables(
        {{'A', 8}, {'C', 3}, {'D', 3}, {'E', 9}, {'O', 6}, {'R', 5}, {'S', 5}, {'T', 7}, {'N', 5}},
        {{'A', 1}, {'C', 3}, {'D', 2}, {'E', 1}, {'O', 1}, {'R', 1}, {'S', 1}, {'T', 1}, {'N', 1}},
        {0, 2, 4, 6, 8, 10, 50});
    Words.SetFromText(
        "CAT\r\nCATS\r\nDOG\r\nTO\r\nTOE\r\nNOTE\r\nNOTES\r\nSTONE\r\nONE\r\nEAT\r\nTEA\r\n"
        "SEA\r\nRAT\r\nRATS\r\nTAR\r\nSTAR\r\nSTARE\r\nRODE\r\nCODE\r\nCORE\r\nSCORE\r\n"
        "AN\r\nAT\r\nNO\r\nON\r\nOR\r\nSO\r\nDOE\r\nEON\r\nTEN\r\nNET\r\nSET\r\nTOAD\r\n");
    Game.SetTables(&Tables);
    Game.SetWordsList(&Words);
    Game.SetRandomSource(&Random);
    Finder.SetWordsList(&Words);
    Game.Board().ColumnsCount = 15;
    Game.Board().RowsCount = 15;
    Game.Board().ClearBoard(15, 15);
    Game.NewStockLetters();
    Game.SetGameModified(false);
  }

  // Lays a move's letters as loose letters, each from the first slot that holds it.
  void Lay(const TMove& move) {
    for (const TLaidLetter& laid : move.Letters) {
      int slot = 1;
      while (Game.Stock().Letter(slot) != laid.Letter) ++slot;
      Game.Stock().SetLetter(slot, 0);
      Game.Board().AddLooseLetter(laid.Column, laid.Row);
      Game.Board().SetCell(laid.Column, laid.Row, laid.Letter, true);
    }
  }

  TLetterTables Tables;
  TWordsList Words;
  TMath Random{20261225};
  TGame Game;
  TMoveFinder Finder;
  TGameHistory History;
};

// Catches an undo that leaves any part of the game as the command made it (a cell, a loose
// letter, a stock slot, the score, the modified flag or the generator), and a history that
// keeps refused moves.
TEST_F(TGameHistoryTest, UndoingAWholeGameReturnsThroughEveryStateToTheStart) {
  std::vector<TGameSnapshot> before;
  int moves = 0;
  for (int step = 0; step < 40; ++step) {
    const auto move = Finder.FindBestMove(Game.Board(), Game.Stock(), &Tables);
    if (!move || step % 7 == 3) {
      before.emplace_back(Game);
      ASSERT_TRUE(History.Run(Game, std::make_unique<TNewStockLettersCommand>()));
      continue;
    }
    Lay(*move);
    before.emplace_back(Game);
    ASSERT_TRUE(History.Run(
        Game, std::make_unique<TPutWordCommand>(TPutWordOptions{.Flipped = move->Flipped})))
        << move->Word;
    ++moves;
  }
  ASSERT_GT(moves, 10);
  ASSERT_GT(Game.Score(), 0);

  // A move the words list refuses changes nothing and is not kept.
  Game.Board().AddLooseLetter(0, 0);
  Game.Board().SetCell(0, 0, 'Q', true);
  Game.Board().AddLooseLetter(1, 0);
  Game.Board().SetCell(1, 0, 'Q', true);
  const TGameSnapshot refused(Game);
  EXPECT_FALSE(History.Run(Game, std::make_unique<TPutWordCommand>(TPutWordOptions{})));
  EXPECT_EQ(TGameSnapshot(Game), refused);
  EXPECT_EQ(History.Count(), before.size());
  Game.Board().RemoveLooseLetter(0, 0);
  Game.Board().RemoveLooseLetter(1, 0);

  for (std::size_t i = before.size(); i-- > 0;) {
    SCOPED_TRACE("command " + std::to_string(i));
    ASSERT_TRUE(History.UndoLast(Game));
    EXPECT_TRUE(TGameSnapshot(Game) == before[i]);
  }
  EXPECT_FALSE(History.UndoLast(Game));
  EXPECT_FALSE(Game.GameModified());
  EXPECT_EQ(Game.Score(), 0);
}

// Catches undo used to fish for better letters: played again after an undo, a move and a
// new deal bring the very letters they brought the first time.
TEST_F(TGameHistoryTest, RepeatingAnUndoneCommandDrawsTheSameLetters) {
  auto move = Finder.FindBestMove(Game.Board(), Game.Stock(), &Tables);
  for (int deal = 0; deal < 50 && !move; ++deal) {
    Game.NewStockLetters();
    move = Finder.FindBestMove(Game.Board(), Game.Stock(), &Tables);
  }
  ASSERT_TRUE(move);
  Lay(*move);
  ASSERT_TRUE(History.Run(
      Game, std::make_unique<TPutWordCommand>(TPutWordOptions{.Flipped = move->Flipped})));
  const TGameSnapshot afterMove(Game);
  ASSERT_TRUE(History.Run(Game, std::make_unique<TNewStockLettersCommand>()));
  const TGameSnapshot afterDeal(Game);

  ASSERT_TRUE(History.UndoLast(Game));
  ASSERT_TRUE(History.Run(Game, std::make_unique<TNewStockLettersCommand>()));
  EXPECT_TRUE(TGameSnapshot(Game) == afterDeal);

  ASSERT_TRUE(History.UndoLast(Game));
  ASSERT_TRUE(History.UndoLast(Game));
  ASSERT_TRUE(History.Run(
      Game, std::make_unique<TPutWordCommand>(TPutWordOptions{.Flipped = move->Flipped})));
  EXPECT_TRUE(TGameSnapshot(Game) == afterMove);
}

// Lays two letters as loose letters on row 4 from column 4, from the first two slots.
void LayPair(TGame& game, const std::string& pair) {
  for (int i = 0; i < 2; ++i) {
    game.Stock().SetLetter(i + 1, 0);
    game.Board().AddLooseLetter(4 + i, 4);
    game.Board().SetCell(4 + i, 4, pair[static_cast<std::size_t>(i)], true);
  }
}

// Catches an undo that leaves a learned word in the words list (a save after it wrote the
// word), one that keeps the list marked modified or leaves it with a version of its own, so
// that the list no longer counts as the one read from its file.
TEST_F(TGameHistoryTest, UndoTakesALearnedWordBackOutOfTheWordsList) {
  const std::string textBefore = Words.ToText();
  const std::size_t countBefore = Words.Count();
  const std::uint64_t versionBefore = Words.Version();
  LayPair(Game, "ZZ");
  const TGameSnapshot laid(Game);
  auto command = std::make_unique<TPutWordCommand>(
      TPutWordOptions{.AllowUnknownWords = true, .AddToWordsList = true});
  TPutWordCommand& put = *command;
  ASSERT_TRUE(History.Run(Game, std::move(command)));
  ASSERT_TRUE(put.Outcome().Added);
  ASSERT_TRUE(Words.IsInWordsList("ZZ"));
  ASSERT_TRUE(History.UndoLast(Game));
  EXPECT_TRUE(TGameSnapshot(Game) == laid);
  EXPECT_FALSE(Words.IsInWordsList("ZZ"));
  EXPECT_EQ(Words.Count(), countBefore);
  EXPECT_EQ(Words.ToText(), textBefore);
  EXPECT_FALSE(Words.Modified());
  EXPECT_EQ(Words.WordsCountText(), "There are 33 words in the word list.");
  EXPECT_EQ(Words.Version(), versionBefore);
}

// Catches the taking back of learned words going wrong when something happened to the list
// between the move and its undo: two learned words taken back out of order, a list written
// to its file in between (the file holds the word: the next save must write the list again),
// and a list read anew in between (its words are not the move's to take).
TEST_F(TGameHistoryTest, LearnedWordsAreTakenBackOnlyFromTheListTheyWentInto) {
  enum class TBetween { Nothing, SecondWord, Written, ReadAnew };
  struct TCase {
    const char* Name;
    TBetween Between;
    std::string TextAfter;
    bool ModifiedAfter;
  };
  const std::string base = Words.ToText();
  const TCase cases[] = {
      {"nothing in between", TBetween::Nothing, base, false},
      {"a second learned word", TBetween::SecondWord, base, false},
      {"written in between", TBetween::Written, base, true},
      {"read anew in between", TBetween::ReadAnew, "QQ\r\nZZ\r\n", false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Words.SetFromText(base);
    History.Clear();
    Game.Board().ClearBoard(15, 15);
    LayPair(Game, "ZZ");
    const TPutWordOptions learn{.AllowUnknownWords = true, .AddToWordsList = true};
    ASSERT_TRUE(History.Run(Game, std::make_unique<TPutWordCommand>(learn)));
    if (c.Between == TBetween::SecondWord) {
      Game.Board().ClearBoard(15, 15);
      LayPair(Game, "QQ");
      ASSERT_TRUE(History.Run(Game, std::make_unique<TPutWordCommand>(learn)));
      ASSERT_TRUE(History.UndoLast(Game));
      EXPECT_EQ(Words.ToText(), base + "ZZ\r\n");
      EXPECT_TRUE(Words.Modified());
    }
    if (c.Between == TBetween::Written) Words.NoteWritten();
    if (c.Between == TBetween::ReadAnew) Words.SetFromText("QQ\r\nZZ\r\n");
    ASSERT_TRUE(History.UndoLast(Game));
    EXPECT_EQ(Words.ToText(), c.TextAfter);
    EXPECT_EQ(Words.Modified(), c.ModifiedAfter);
  }
}

}  // namespace
