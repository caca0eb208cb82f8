#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "EngineFixtures.h"
#include "engine/rules/TGame.h"
#include "engine/rules/TMath.h"
#include "engine/rules/TStock.h"

namespace {

// Counts the numbers the game takes from its generator.
class TCountingSource : public TRandomSource {
 public:
  explicit TCountingSource(TRandomSource& inner) : Inner(inner) {}
  std::int32_t NextRandom() override {
    ++Count;
    return Inner.NextRandom();
  }
  int Count = 0;

 private:
  TRandomSource& Inner;
};

struct TLaid {
  int Column, Row;
  char Letter;
};

struct TMove {
  std::vector<TLaid> Letters;
  bool Flipped, Allow, Add;
  std::string Word;
  bool Known, Accepted;
};

// Plays a whole game from a seed, as the window would: deals, redeals until the stock holds
// the letters of the next move, drops them on the board and presses a put-word command.
// A replica generator with the same seed predicts every letter dealt.
class TScenario {
 public:
  explicit TScenario(std::uint32_t seed) : GameRandom(seed), Counter(GameRandom), Replica(seed) {
    Tables = MakeTables({{'C', 2}, {'A', 5}, {'T', 4}, {'E', 5}, {'R', 3}, {'S', 3}},
                        {{'C', 3}, {'A', 1}, {'T', 1}, {'E', 1}, {'R', 2}, {'S', 1}},
                        {0, 2, 4, 6, 8, 10, 50});
    Words.SetFromText("CAT\r\nTEA\r\nEAT\r\nRAT\r\nSEA\r\n");
    Game.SetTables(&Tables);
    Game.SetWordsList(&Words);
    Game.SetRandomSource(&Counter);
  }

  // A new game: empty 15 x 15 board, score 0, a dealt stock, not modified.
  void NewGame() {
    Game.Board().ColumnsCount = 15;
    Game.Board().RowsCount = 15;
    Game.Board().ClearBoard(15, 15);
    Game.SetScore(0);
    NewStockLetters();
    Game.SetGameModified(false);
  }

  void NewStockLetters() {
    const std::int32_t score = Game.Score();
    const int before = Counter.Count;
    Game.NewStockLetters();
    EXPECT_EQ(Counter.Count - before, StockSize);
    std::string expected;
    for (int slot = 1; slot <= StockSize; ++slot) expected += DrawLetter(&Tables, Replica);
    EXPECT_EQ(StockText(), expected);
    EXPECT_EQ(Game.Score(), score);
    EXPECT_EQ(Game.Board().LooseLettersCount(), 0);
    EXPECT_TRUE(Game.GameModified());
  }

  // Lays the move's letters from the stock, redealing first until it holds them all.
  // Returns the slots emptied, in laying order.
  std::vector<int> Lay(const TMove& move) {
    for (int deal = 0; !StockHolds(move); ++deal) {
      if (deal == 1000) {
        ADD_FAILURE() << "no stock with the letters of " << move.Word;
        return {};
      }
      NewStockLetters();
    }
    std::vector<int> slots;
    for (const TLaid& laid : move.Letters) {
      int slot = 1;
      while (Game.Stock().Letter(slot) != laid.Letter) ++slot;
      Game.Board().SetCell(laid.Column, laid.Row, laid.Letter, true);
      Game.Board().AddLooseLetter(laid.Column, laid.Row);
      Game.Stock().SetLetter(slot, 0);
      Game.SetGameModified(true);
      slots.push_back(slot);
    }
    return slots;
  }

  // Presses the move's command and checks everything it must have done.
  void Put(const TMove& move) {
    const std::string stockBefore = StockText();
    const std::int32_t scoreBefore = Game.Score();
    const int drawsBefore = Counter.Count;
    std::int32_t gain = LengthBonus.at(static_cast<int>(move.Letters.size()));
    for (const TLaid& laid : move.Letters) gain += LetterPoints.at(laid.Letter);

    const TPutWordOutcome outcome = Game.PutWord(
        {.Flipped = move.Flipped, .AllowUnknownWords = move.Allow, .AddToWordsList = move.Add});

    EXPECT_TRUE(outcome.Found);
    EXPECT_EQ(outcome.Word, move.Word);
    EXPECT_EQ(outcome.Known, move.Known);
    EXPECT_EQ(outcome.Accepted, move.Accepted);
    if (!move.Accepted) {
      EXPECT_EQ(Game.Score(), scoreBefore);
      EXPECT_EQ(StockText(), stockBefore);
      EXPECT_EQ(Counter.Count, drawsBefore);
      EXPECT_EQ(Game.Board().LooseLettersCount(), static_cast<int>(move.Letters.size()));
      return;
    }
    Total += gain;
    EXPECT_EQ(outcome.Gained, gain);
    EXPECT_EQ(Game.Score(), Total);
    EXPECT_EQ(Game.Board().LooseLettersCount(), 0);
    for (const TLaid& laid : move.Letters) {
      EXPECT_EQ(Game.Board().Cell(laid.Column, laid.Row).Letter, laid.Letter);
      EXPECT_FALSE(Game.Board().Cell(laid.Column, laid.Row).Loose);
    }
    EXPECT_EQ(Counter.Count - drawsBefore, static_cast<int>(move.Letters.size()));
    std::string expected = stockBefore;
    for (char& c : expected) {
      if (c == '.') c = DrawLetter(&Tables, Replica);
    }
    EXPECT_EQ(StockText(), expected);
  }

  std::string StockText() const {
    std::string text;
    for (int slot = 1; slot <= StockSize; ++slot) {
      text += Game.Stock().IsEmpty(slot) ? '.' : Game.Stock().Letter(slot);
    }
    return text;
  }

  TMath GameRandom;
  TCountingSource Counter;
  TMath Replica;
  TLetterTables Tables;
  TWordsList Words;
  TGame Game;
  std::int32_t Total = 0;
  const std::map<char, std::int32_t> LetterPoints{{'C', 3}, {'A', 1}, {'T', 1},
                                                  {'E', 1}, {'R', 2}, {'S', 1}};
  const std::map<int, std::int32_t> LengthBonus{{1, 0}, {2, 2}, {3, 4}, {4, 6},
                                                {5, 8}, {6, 10}, {7, 50}};

 private:
  bool StockHolds(const TMove& move) const {
    std::string stock = StockText();
    for (const TLaid& laid : move.Letters) {
      const auto at = stock.find(laid.Letter);
      if (at == std::string::npos) return false;
      stock[at] = '.';
    }
    return true;
  }
};

// Catches scoring and refill faults that single operations hide: a wrong running score,
// refills that draw for full slots or out of slot order, redeals that touch the score, an
// unknown word that scores when refused or is not added when accepted, and a flipped word
// read the wrong way, over a whole game from each of several seeds.
TEST(GameScenarioTest, SeededGameFromFirstWordToLast) {
  const std::vector<TMove> moves = {
      {{{5, 7, 'C'}, {6, 7, 'A'}, {7, 7, 'T'}}, false, false, false, "CAT", true, true},
      {{{6, 5, 'T'}, {6, 6, 'E'}}, false, false, false, "TEA", true, true},
      {{{4, 5, 'E'}, {5, 5, 'A'}}, false, false, false, "EAT", true, true},
      {{{7, 8, 'A'}, {7, 9, 'R'}}, true, false, false, "RAT", true, true},
      {{{8, 9, 'E'}, {9, 9, 'S'}}, false, false, true, "RES", false, false},
  };
  const TMove acceptRes{{{8, 9, 'E'}, {9, 9, 'S'}}, false, true, true, "RES", false, true};

  for (const std::uint32_t seed : {1u, 1700000000u, 4294967295u}) {
    SCOPED_TRACE(seed);
    TScenario scenario(seed);
    scenario.NewGame();
    EXPECT_FALSE(scenario.Game.GameModified());
    for (const TMove& move : moves) {
      SCOPED_TRACE(move.Word);
      scenario.Lay(move);
      scenario.Put(move);
    }
    scenario.Put(acceptRes);

    EXPECT_EQ(scenario.Game.Score(), (3 + 1 + 1 + 4) + (1 + 1 + 2) + (1 + 1 + 2) + (1 + 2 + 2) +
                                         (1 + 1 + 2));
    EXPECT_EQ(scenario.Words.Count(), 6u);
    EXPECT_EQ(scenario.Words.Entries().back(), "RES");
    EXPECT_TRUE(scenario.Words.Modified());
    EXPECT_TRUE(scenario.Game.GameModified());
    EXPECT_EQ(scenario.Game.ScoreText(0), "Score 26");
  }
}

}  // namespace
