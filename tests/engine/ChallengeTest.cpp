// Challenge games played whole, as a session would play them, without a window: the deal,
// the bag, the rules, the end, the par, saving and loading, and the records.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "EngineFixtures.h"
#include "base/Err.h"
#include "engine/challenge/ChallengeFileSection.h"
#include "engine/challenge/ChallengePar.h"
#include "engine/challenge/ChallengeResult.h"
#include "engine/challenge/TChallenge.h"
#include "engine/challenge/TChallengeRecords.h"
#include "engine/challenge/TDeal.h"
#include "engine/files/TGameAndSettingsFiles.h"
#include "engine/files/TRecords.h"
#include "engine/rules/MyMath.h"
#include "engine/rules/TGame.h"
#include "engine/rules/TMoveFinder.h"
#include "support/ScriptedUser.h"
#include "support/TempFolder.h"

namespace {

// A language of six letters and a few dozen short words.
TLetterTables SmallTables() {
  return MakeTables({{'A', 6}, {'C', 2}, {'E', 5}, {'R', 3}, {'S', 3}, {'T', 4}},
                    {{'A', 1}, {'C', 3}, {'E', 1}, {'R', 2}, {'S', 1}, {'T', 1}},
                    {0, 2, 4, 6, 8, 10, 50});
}

const char* const SmallWords =
    "ACE\r\nACES\r\nACRE\r\nACT\r\nACTS\r\nARC\r\nARCS\r\nARE\r\nART\r\nARTS\r\nATE\r\n"
    "CAR\r\nCARE\r\nCARS\r\nCART\r\nCAT\r\nCATS\r\nEAR\r\nEARS\r\nEAST\r\nEAT\r\nEATS\r\n"
    "ERA\r\nRAT\r\nRATE\r\nRATS\r\nREST\r\nSAT\r\nSEA\r\nSEAT\r\nSET\r\nSTAR\r\nTAR\r\n"
    "TEA\r\nTEAR\r\nTEAS\r\nTEE\r\nTREE\r\nAA\r\nEE\r\nTA\r\nAT\r\n";

// The game of a session: its tables, words list, move finder, and a random source that
// fails the test when anything draws from it (a challenge's letters come from its bag).
struct TPlayer {
  explicit TPlayer(const TLetterTables& tables, const std::string& words) : Tables(tables) {
    Words.SetFromText(words);
    Game.SetTables(&Tables);
    Game.SetWordsList(&Words);
    Game.SetRandomSource(&NoDraws);
    Finder.SetWordsList(&Words);
  }

  void Start(std::int32_t deal, int columns, int rows) {
    Challenge.Start(Game, TDeal{deal, "Small", columns, rows}, Finder);
  }

  // Lays the move's letters from the stock as loose letters.
  void Lay(const TMove& move) {
    for (const TLaidLetter& laid : move.Letters) {
      int slot = 1;
      while (slot <= StockSize && Game.Stock().Letter(slot) != laid.Letter) ++slot;
      ASSERT_LE(slot, StockSize) << "the stock lacks " << laid.Letter;
      Game.Stock().SetLetter(slot, 0);
      Game.Board().SetCell(laid.Column, laid.Row, laid.Letter, true);
      Game.Board().AddLooseLetter(laid.Column, laid.Row);
    }
  }

  // One turn by the move finder: its best move, or an exchange when there is none.
  void PlayBestTurn() {
    const std::optional<TMove> best = BestMoveNow(Game, Finder);
    if (!best) {
      ASSERT_TRUE(Challenge.Exchange(Game, Finder));
      return;
    }
    EXPECT_EQ(Challenge.TurnBestScore(), best->Score);
    Lay(*best);
    const TPutWordOutcome outcome = Challenge.PutWord(Game, best->Flipped, Finder);
    ASSERT_TRUE(outcome.Accepted) << best->Word;
    EXPECT_EQ(outcome.Gained, best->Score);
  }

  void PlayToEnd() {
    for (int turn = 0; Challenge.Running() && turn < 1000; ++turn) {
      PlayBestTurn();
      if (::testing::Test::HasFatalFailure()) return;
    }
    EXPECT_FALSE(Challenge.Running());
  }

  std::string StockText() const {
    std::string text;
    for (int slot = 1; slot <= StockSize; ++slot) text += Game.Stock().Letter(slot);
    return text;
  }

  TLetterTables Tables;
  TWordsList Words;
  TChosenNumbers NoDraws;
  TGame Game;
  TMoveFinder Finder;
  TChallenge Challenge;
};

std::vector<std::int32_t> WordScores(const std::vector<TChallengeMove>& moves) {
  std::vector<std::int32_t> scores;
  for (const TChallengeMove& move : moves) {
    if (!move.Exchange) scores.push_back(move.Score);
  }
  return scores;
}

// Catches bag sizes that do not follow the board: the three fixed points and the straight
// lines between them by the number of cells.
TEST(ChallengeDealTest, BagSizeFollowsTheCellsOfTheBoard) {
  struct TRow {
    int Columns, Rows, Letters;
  };
  for (const TRow row : {TRow{10, 10, 50}, TRow{15, 15, 100}, TRow{30, 30, 200},
                         TRow{12, 12, 68}, TRow{10, 30, 111}, TRow{20, 20, 126},
                         TRow{30, 10, 111}}) {
    SCOPED_TRACE(std::to_string(row.Columns) + " x " + std::to_string(row.Rows));
    EXPECT_EQ(ChallengeBagSize(row.Columns, row.Rows), row.Letters);
    const TLetterTables tables = SmallTables();
    EXPECT_EQ(DealLetters(TDeal{7, "Small", row.Columns, row.Rows}, &tables).size(),
              static_cast<std::size_t>(row.Letters));
  }
}

// Catches a deal number that is not the date, or bounds that let 0 or nine digits through.
TEST(ChallengeDealTest, TodaysDealIsTheDateAndNumbersStayInRange) {
  EXPECT_EQ(DealNumberOfDate(2026, 12, 26), 20261226);
  EXPECT_EQ(DealNumberOfDate(EncodeDate(2027, 1, 5) + 0.75), 20270105);
  EXPECT_FALSE(IsDealNumber(0));
  EXPECT_TRUE(IsDealNumber(1));
  EXPECT_TRUE(IsDealNumber(99999999));
  EXPECT_FALSE(IsDealNumber(100000000));
  EXPECT_EQ(ChallengeCaption(20261226), "Challenge 20261226");
}

// Catches a deal that depends on anything but its number, dictionary and size (the game's
// own generator, the clock), letters outside the dictionary's weights, or a stock that is
// not the deal's first seven letters.
TEST(ChallengeDealTest, SameDealGivesSameLettersAndGameTwice) {
  TPlayer first(SmallTables(), SmallWords);
  TPlayer second(SmallTables(), SmallWords);
  first.Start(20261226, 10, 10);
  Math.NextRandom();
  second.Start(20261226, 10, 10);
  EXPECT_EQ(first.Challenge.Letters(), second.Challenge.Letters());
  EXPECT_EQ(first.StockText(), first.Challenge.Letters().substr(0, 7));
  EXPECT_EQ(first.StockText(), second.StockText());
  EXPECT_EQ(first.Challenge.LettersLeft(), 43);
  EXPECT_EQ(first.Challenge.Letters().find_first_not_of("ACERST"), std::string::npos);

  first.PlayToEnd();
  second.PlayToEnd();
  EXPECT_EQ(first.Challenge.Moves(), second.Challenge.Moves());
  EXPECT_EQ(first.Game.Score(), second.Game.Score());
  EXPECT_EQ(first.NoDraws.Used(), 0);
  EXPECT_EQ(second.NoDraws.Used(), 0);

  const TLetterTables tables = SmallTables();
  EXPECT_NE(DealLetters(TDeal{20261227, "Small", 10, 10}, &tables), first.Challenge.Letters());
}

// Catches a par that plays by other rules than the challenge (the refill, the exchange, the
// end, the scoring): the deal played whole by the move finder through the challenge must
// score exactly the par, turn by turn, on several deals and two board sizes.
TEST(ChallengeParTest, ParEqualsWholeGamePlayedByTheMoveFinder) {
  for (const std::int32_t deal : {2, 3, 4, 20261226}) {
    for (const int size : {10, 15}) {
      SCOPED_TRACE("deal " + std::to_string(deal) + ", " + std::to_string(size) + " x " +
                   std::to_string(size));
      TPlayer player(SmallTables(), SmallWords);
      player.Start(deal, size, size);
      const TParInput input = MakeParInput(player.Challenge, player.Game);
      player.PlayToEnd();
      if (HasFatalFailure()) return;
      const TPar par = ComputePar(input);
      ASSERT_TRUE(par.Complete);
      EXPECT_EQ(par.Score, player.Game.Score());
      EXPECT_EQ(par.WordScores(), WordScores(player.Challenge.Moves()));
      EXPECT_EQ(par.Turns.size(), player.Challenge.Moves().size());
      EXPECT_GT(par.WordScores().size(), 3u);
      std::int32_t running = 0;
      int words = 0;
      for (const TChallengeMove& move : player.Challenge.Moves()) {
        EXPECT_EQ(move.BestScore, move.Score) << "turn " << move.Turn;
        if (move.Exchange) continue;
        running += move.Score;
        EXPECT_EQ(par.ScoreAfterWords(++words), running) << "turn " << move.Turn;
      }
      EXPECT_EQ(par.ScoreAfterWords(0), 0);
      EXPECT_EQ(par.ScoreAfterWords(1000), par.Score);
      EXPECT_EQ(ComputePar(input).WordScores(), par.WordScores());
    }
  }
}

// Catches a par handed the game's move finder that plays otherwise than one building its
// own index, and a finder copy that builds the index again for a copy of its own list, or
// keeps it for a list whose words differ.
TEST(ChallengeParTest, ParTakesTheGamesFinderAndItsIndexAsTheyAre) {
  TPlayer player(SmallTables(), SmallWords);
  player.Start(20261226, 15, 15);
  ASSERT_EQ(player.Finder.IndexBuilds(), 1);
  const TParInput own = MakeParInput(player.Challenge, player.Game);
  const TParInput shared = MakeParInput(player.Challenge, player.Game, &player.Finder);
  ASSERT_NE(shared.Finder, nullptr);
  EXPECT_EQ(own.Finder, nullptr);
  const TPar par = ComputePar(shared);
  EXPECT_EQ(par.WordScores(), ComputePar(own).WordScores());
  EXPECT_EQ(par.Score, ComputePar(own).Score);

  EXPECT_EQ(shared.Finder->IndexBuilds(), 1);
  TMoveFinder copy = player.Finder;
  copy.SetIndexedWordsList(shared.WordsList.get());
  EXPECT_FALSE(copy.SearchMayTakeLong());
  copy.FindBestMove(player.Game.Board(), player.Game.Stock(), &player.Tables);
  EXPECT_EQ(copy.IndexBuilds(), 1);
  TWordsList other;
  other.SetFromText("CAT\r\n");
  copy.SetIndexedWordsList(&other);
  EXPECT_TRUE(copy.SearchMayTakeLong());
  copy.FindBestMove(player.Game.Board(), player.Game.Stock(), &player.Tables);
  EXPECT_EQ(copy.IndexBuilds(), 2);
}

// Catches a cancel flag that is not heeded, or a cancelled par that claims to be complete
// and would then set records.
TEST(ChallengeParTest, CancelledParStopsAndCountsForNoRecord) {
  TPlayer player(SmallTables(), SmallWords);
  player.Start(4, 10, 10);
  const std::atomic<bool> cancel{true};
  const TPar par = ComputePar(MakeParInput(player.Challenge, player.Game), &cancel);
  EXPECT_FALSE(par.Complete);
  EXPECT_TRUE(par.Turns.empty());
  player.Challenge.EndByPlayer();
  EXPECT_FALSE(MakeChallengeResult(player.Challenge, player.Game.Score(), par).CountsForRecords());
}

// Catches an end that is missed or reached too early: played by the finder, the deals end
// both with every letter used and with no move left once the bag is empty, and each end
// holds what it says.
TEST(ChallengeEndTest, FinderPlayEndsWithAllLettersUsedAndWithNoMoveLeft) {
  bool allUsed = false;
  bool noMove = false;
  for (std::int32_t deal = 1; deal <= 10; ++deal) {
    SCOPED_TRACE("deal " + std::to_string(deal));
    TPlayer player(SmallTables(), SmallWords);
    player.Start(deal, 15, 15);
    player.PlayToEnd();
    EXPECT_EQ(player.Challenge.LettersLeft(), 0);
    switch (player.Challenge.EndReason()) {
      case TChallengeEnd::AllLettersUsed:
        allUsed = true;
        EXPECT_EQ(player.StockText(), std::string(7, '\0'));
        break;
      case TChallengeEnd::NoMoveLeft:
        noMove = true;
        EXPECT_NE(player.StockText(), std::string(7, '\0'));
        EXPECT_FALSE(BestMoveNow(player.Game, player.Finder).has_value());
        break;
      default:
        ADD_FAILURE() << "ended by " << static_cast<int>(player.Challenge.EndReason());
    }
  }
  EXPECT_TRUE(allUsed);
  EXPECT_TRUE(noMove);
}

// Catches exchanges that cost other than seven letters, keep the loose letters, touch the
// score or the game's generator, and an end missed when no word can ever be made: with an
// empty words list the 50 letters go in seven exchanges and the last letter is left.
TEST(ChallengeEndTest, ExchangesCostSevenLettersUntilNoMoveIsLeft) {
  TPlayer player(SmallTables(), "");
  player.Start(20261226, 10, 10);
  const std::string letters = player.Challenge.Letters();
  player.Game.Board().SetCell(4, 4, player.Game.Stock().Letter(1), true);
  player.Game.Board().AddLooseLetter(4, 4);
  player.Game.Stock().SetLetter(1, 0);
  for (int exchange = 1; exchange <= 7; ++exchange) {
    SCOPED_TRACE("exchange " + std::to_string(exchange));
    ASSERT_TRUE(player.Challenge.Running());
    const int left = player.Challenge.LettersLeft();
    ASSERT_TRUE(player.Challenge.Exchange(player.Game, player.Finder));
    EXPECT_EQ(player.Challenge.LettersLeft(), std::max(left - 7, 0));
    const std::string next = letters.substr(static_cast<std::size_t>(7 * exchange), 7);
    EXPECT_EQ(player.StockText(), next + std::string(7 - next.size(), '\0'));
    EXPECT_EQ(player.Game.Board().LooseLettersCount(), 0);
    EXPECT_EQ(player.Game.Board().Cell(4, 4).Letter, 0);
    EXPECT_EQ(player.Game.Score(), 0);
    EXPECT_TRUE(player.Game.GameModified());
  }
  EXPECT_EQ(player.Challenge.EndReason(), TChallengeEnd::NoMoveLeft);
  EXPECT_FALSE(player.Challenge.Exchange(player.Game, player.Finder));
  ASSERT_EQ(player.Challenge.Moves().size(), 7u);
  EXPECT_TRUE(player.Challenge.Moves().back().Exchange);
  EXPECT_EQ(player.NoDraws.Used(), 0);
}

// Catches an exchange with an empty bag that leaves the game running with nothing to play.
TEST(ChallengeEndTest, ExchangeWithEmptyBagUsesUpTheLetters) {
  TPlayer player(SmallTables(), SmallWords);
  player.Start(2, 10, 10);
  while (player.Challenge.Running() && player.Challenge.LettersLeft() > 0) player.PlayBestTurn();
  ASSERT_TRUE(player.Challenge.Running());
  ASSERT_TRUE(player.Challenge.Exchange(player.Game, player.Finder));
  EXPECT_EQ(player.Challenge.EndReason(), TChallengeEnd::AllLettersUsed);
}

// Catches "End challenge" that leaves the commands working on afterwards.
TEST(ChallengeEndTest, EndedByPlayerTakesNoMoreTurns) {
  TPlayer player(SmallTables(), SmallWords);
  player.Start(4, 10, 10);
  player.PlayBestTurn();
  player.PlayBestTurn();
  const std::int32_t score = player.Game.Score();
  const int left = player.Challenge.LettersLeft();
  player.Challenge.EndByPlayer();
  EXPECT_EQ(player.Challenge.EndReason(), TChallengeEnd::EndedByPlayer);
  EXPECT_FALSE(player.Challenge.Running());
  const std::optional<TMove> best = BestMoveNow(player.Game, player.Finder);
  ASSERT_TRUE(best.has_value());
  player.Lay(*best);
  EXPECT_FALSE(player.Challenge.PutWord(player.Game, best->Flipped, player.Finder).Found);
  EXPECT_FALSE(player.Challenge.Exchange(player.Game, player.Finder));
  EXPECT_EQ(player.Game.Score(), score);
  EXPECT_EQ(player.Challenge.LettersLeft(), left);
  EXPECT_EQ(player.Game.Board().LooseLettersCount(), static_cast<int>(best->Letters.size()));
}

// Catches a challenge that takes unknown words (whatever the classic options say) or adds
// them to the words list.
TEST(ChallengeRulesTest, UnknownWordIsRefusedAndTheListStaysAsItWas) {
  TPlayer player(SmallTables(), SmallWords);
  player.Start(20261226, 10, 10);
  // Two stock letters that make no word of the list either way.
  int a = 0;
  int b = 0;
  for (int i = 1; i <= StockSize && a == 0; ++i) {
    for (int j = 1; j <= StockSize && a == 0; ++j) {
      const std::string word{player.Game.Stock().Letter(i), player.Game.Stock().Letter(j)};
      if (i != j && !player.Words.IsInWordsList(word) &&
          !player.Words.IsInWordsList(std::string(word.rbegin(), word.rend()))) {
        a = i;
        b = j;
      }
    }
  }
  ASSERT_NE(a, 0);
  const std::string word{player.Game.Stock().Letter(a), player.Game.Stock().Letter(b)};
  const std::size_t count = player.Words.Count();
  const std::uint64_t version = player.Words.Version();
  const int left = player.Challenge.LettersLeft();
  player.Lay(TMove{word, false, false, 3, 3, {{3, 3, word[0]}, {4, 3, word[1]}}, 0});
  for (const bool flipped : {false, true}) {
    const TPutWordOutcome outcome = player.Challenge.PutWord(player.Game, flipped, player.Finder);
    EXPECT_TRUE(outcome.Found);
    EXPECT_FALSE(outcome.Known);
    EXPECT_FALSE(outcome.Accepted);
    EXPECT_FALSE(outcome.Added);
    const std::string looked = flipped ? std::string(word.rbegin(), word.rend()) : word;
    EXPECT_EQ(outcome.ValidWordText, "Last word was NOT in the words list: \"" + looked + "\"");
  }
  EXPECT_EQ(player.Words.Count(), count);
  EXPECT_EQ(player.Words.Version(), version);
  EXPECT_FALSE(player.Words.Modified());
  EXPECT_EQ(player.Game.Score(), 0);
  EXPECT_EQ(player.Game.Board().LooseLettersCount(), 2);
  EXPECT_TRUE(player.Challenge.Moves().empty());
  EXPECT_EQ(player.Challenge.LettersLeft(), left);
  EXPECT_EQ(player.Challenge.LettersLeftText(), "Letters left: 43");
}

// Catches a move list that records the wrong place or direction of a word.
TEST(ChallengeRulesTest, MovesRecordWhereEachWordLies) {
  TPlayer player(SmallTables(), SmallWords);
  player.Start(4, 10, 10);
  for (int turn = 0; turn < 6 && player.Challenge.Running(); ++turn) {
    const std::optional<TMove> best = BestMoveNow(player.Game, player.Finder);
    player.PlayBestTurn();
    if (!best) continue;
    const TChallengeMove& move = player.Challenge.Moves().back();
    EXPECT_EQ(move.Word, best->Word);
    EXPECT_EQ(move.Column, best->Column);
    EXPECT_EQ(move.Row, best->Row);
    EXPECT_EQ(move.Vertical, best->Vertical);
    EXPECT_EQ(move.Flipped, best->Flipped);
  }
  TChallengeMove move;
  move.Word = "CAT";
  move.Column = 3;
  move.Row = 7;
  EXPECT_EQ(MovePlaceText(move), "column 4, row 8, across");
  move.Vertical = true;
  move.Flipped = true;
  EXPECT_EQ(MovePlaceText(move), "column 4, row 8, down, flipped");
  move.Exchange = true;
  EXPECT_EQ(MovePlaceText(move), "");
}

// Catches a share rounded the wrong way, a par of 0 that divides by zero, or a text that
// differs from the one the result shows.
TEST(ChallengeResultTest, ShareOfParAndItsTexts) {
  struct TRow {
    std::int32_t Score, Par, Share;
    const char* Text;
  };
  for (const TRow row : {TRow{412, 455, 91, "You 412, par 455: 91 %"},
                         TRow{455, 455, 100, "You 455, par 455: 100 %"},
                         TRow{500, 455, 110, "You 500, par 455: 110 %"},
                         TRow{1, 2, 50, "You 1, par 2: 50 %"},
                         TRow{1, 200, 1, "You 1, par 200: 1 %"},
                         TRow{0, 0, 100, "You 0, par 0: 100 %"},
                         TRow{2147483647, 2147483647, 100,
                              "You 2147483647, par 2147483647: 100 %"}}) {
    SCOPED_TRACE(row.Text);
    EXPECT_EQ(ShareOfPar(row.Score, row.Par), row.Share);
    EXPECT_EQ(ChallengeResultText(row.Score, row.Par), row.Text);
  }
  EXPECT_EQ(ParProgressText(1, 12), "Par after 1 move: 12");
  EXPECT_EQ(ParProgressText(3, 57), "Par after 3 moves: 57");
}

class ChallengeFileTest : public ::testing::Test {
 protected:
  ChallengeFileTest() {
    Err.ClearError();
    Sandbox.Folder.Make("program/GridloreDictionaries");
    Sandbox.Folder.Make("program/GridloreGames");
  }
  std::string GamePath() const { return Sandbox.ProgramDirectory + "GridloreGames/game.glg"; }

  // Saves the player's game with its challenge section (or none).
  void Save(TPlayer& player, bool withChallenge) {
    TDictionary dictionary;
    dictionary.DictionaryFileName = "Small.gld";
    TGameAndSettingsFiles records(player.Game, dictionary);
    records.UpdateDesktopLink = [](bool) {};
    const TSavedChallenge saved = player.Challenge.Saved();
    records.WriteMoreSections = [&](TStoredTextList& list) {
      WriteChallengeSection(list, withChallenge ? &saved : nullptr);
    };
    ASSERT_TRUE(records.GameList.SaveAs(GamePath(), false));
  }

  // Loads the game file into the player; what its challenge section held.
  std::optional<TSavedChallenge> Load(TPlayer& player) {
    TDictionary dictionary;
    TGameAndSettingsFiles records(player.Game, dictionary);
    std::optional<TSavedChallenge> saved;
    records.ReadMoreSections = [&](TStoredTextList& list) { saved = ReadChallengeSection(list); };
    EXPECT_TRUE(records.GameList.LoadFrom(GamePath()));
    return saved;
  }

  TSandboxEnvironment Sandbox;
  TScriptedUser User;
  TRecordedErrors Errors;
};

// Catches a saved challenge that does not go on as it would have: after save and load the
// board, stock, score, bag and moves are the same, and the rest of the game is played the
// same as by the challenge that was never saved.
TEST_F(ChallengeFileTest, SavedChallengeGoesOnAsIfNeverSaved) {
  TPlayer original(SmallTables(), SmallWords);
  original.Start(20261226, 15, 15);
  for (int turn = 0; turn < 8; ++turn) original.PlayBestTurn();
  original.Challenge.MarkPractice();
  Save(original, true);

  const std::string text = ReadWholeFile(GamePath());
  EXPECT_NE(text.find("[Map]"), std::string::npos);
  EXPECT_GT(text.find("[Challenge]\r\nDeal=20261226\r\nDrawn="), text.find("[Map]"));
  EXPECT_NE(text.find("\r\nPractice=TRUE\r\nEnd=0\r\nMoves=8\r\nMove1=W,"), std::string::npos);

  TPlayer loaded(SmallTables(), SmallWords);
  const std::optional<TSavedChallenge> saved = Load(loaded);
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(*saved, original.Challenge.Saved());
  loaded.Challenge.Resume(loaded.Game, *saved, "Small", loaded.Finder);
  EXPECT_TRUE(loaded.Challenge.Running());
  EXPECT_TRUE(loaded.Challenge.IsPractice());
  EXPECT_EQ(loaded.Challenge.Deal(), original.Challenge.Deal());
  EXPECT_EQ(loaded.Challenge.Letters(), original.Challenge.Letters());
  EXPECT_EQ(loaded.Challenge.LettersLeft(), original.Challenge.LettersLeft());
  EXPECT_EQ(loaded.Challenge.TurnBestScore(), original.Challenge.TurnBestScore());
  EXPECT_EQ(loaded.StockText(), original.StockText());
  EXPECT_EQ(loaded.Game.Score(), original.Game.Score());
  for (int row = 0; row < 15; ++row) {
    for (int column = 0; column < 15; ++column) {
      EXPECT_EQ(loaded.Game.Board().Cell(column, row).Letter,
                original.Game.Board().Cell(column, row).Letter);
    }
  }

  original.PlayToEnd();
  loaded.PlayToEnd();
  EXPECT_EQ(loaded.Challenge.Moves(), original.Challenge.Moves());
  EXPECT_EQ(loaded.Game.Score(), original.Game.Score());
  EXPECT_EQ(loaded.Challenge.EndReason(), original.Challenge.EndReason());
  EXPECT_TRUE(Errors.Shown.empty());
}

// Catches a challenge file that a reader of the classic keys cannot take as a classic game,
// and a classic game saved over a challenge's list that keeps the old section.
TEST_F(ChallengeFileTest, ClassicReadersAndClassicSavesSeeAClassicGame) {
  TPlayer original(SmallTables(), SmallWords);
  original.Start(4, 10, 10);
  for (int turn = 0; turn < 3; ++turn) original.PlayBestTurn();
  Save(original, true);

  TGame classic;
  TDictionary dictionary;
  TGameAndSettingsFiles records(classic, dictionary);
  ASSERT_TRUE(records.GameList.LoadFrom(GamePath()));
  EXPECT_EQ(classic.Score(), original.Game.Score());
  for (int slot = 1; slot <= StockSize; ++slot) {
    EXPECT_EQ(classic.Stock().Letter(slot), original.Game.Stock().Letter(slot));
  }
  EXPECT_EQ(classic.Board().Cell(5, 5).Letter, original.Game.Board().Cell(5, 5).Letter);
  EXPECT_TRUE(Errors.Shown.empty());

  // The same list saved again as a classic game.
  records.UpdateDesktopLink = [](bool) {};
  records.WriteMoreSections = [](TStoredTextList& list) { WriteChallengeSection(list, nullptr); };
  ASSERT_TRUE(records.GameList.SaveAs(GamePath(), false));
  EXPECT_EQ(ReadWholeFile(GamePath()).find("[Challenge]"), std::string::npos);
  TPlayer reader(SmallTables(), SmallWords);
  EXPECT_FALSE(Load(reader).has_value());
}

// Catches drawn letters that disagree with the deal (the dictionary changed, the file was
// edited) taken for a fair challenge, and moves that cannot be read taken as they are.
TEST_F(ChallengeFileTest, LettersOrMovesThatDoNotFitMakeAPractice) {
  TPlayer original(SmallTables(), SmallWords);
  original.Start(4, 10, 10);
  original.PlayBestTurn();
  original.PlayBestTurn();
  TSavedChallenge saved = original.Challenge.Saved();
  ASSERT_FALSE(saved.Practice);

  TPlayer edited(SmallTables(), SmallWords);
  saved.Drawn[3] = saved.Drawn[3] == 'A' ? 'E' : 'A';
  edited.Challenge.Resume(edited.Game, saved, "Small", edited.Finder);
  EXPECT_TRUE(edited.Challenge.IsPractice());

  Save(original, true);
  std::string text = ReadWholeFile(GamePath());
  const auto move = text.find("Move2=");
  ASSERT_NE(move, std::string::npos);
  text.replace(move, 6, "Move2=Q,");
  WriteWholeFile(GamePath(), text);
  TPlayer reader(SmallTables(), SmallWords);
  const std::optional<TSavedChallenge> read = Load(reader);
  ASSERT_TRUE(read.has_value());
  EXPECT_TRUE(read->Practice);
  EXPECT_EQ(read->Moves.size(), 1u);
}

class ChallengeRecordsTest : public ::testing::Test {
 protected:
  ChallengeRecordsTest() { Err.ClearError(); }
  std::string RecordsPath() const { return Sandbox.ProgramDirectory + RecordsFileName; }

  TChallengeResult Result(std::int32_t deal, std::int32_t score, std::int32_t par) const {
    TChallengeResult result;
    result.Deal = TDeal{deal, "Small", 10, 10};
    result.End = TChallengeEnd::NoMoveLeft;
    result.Score = score;
    result.Par = par;
    result.ParComplete = true;
    result.SharePercent = ShareOfPar(score, par);
    return result;
  }

  TSandboxEnvironment Sandbox;
  TScriptedUser User;
  TRecordedErrors Errors;
};

// Catches challenge records that disturb the classic records, are not kept per board size
// and per deal, compare rounded shares, forget the day, or let practice set a record.
TEST_F(ChallengeRecordsTest, BestShareKeptPerBoardSizeAndPerDealBesideClassicRecords) {
  {
    TRecords records(RecordsPath());
    records.NoteMove("Small", 10, 10, 40, "CATS", 12);
    TChallengeRecords challenge(records);
    const TNewChallengeRecords first = challenge.NoteResult(Result(20261226, 90, 100), 20261226);
    EXPECT_TRUE(first.BoardSize);
    EXPECT_TRUE(first.Deal);
    EXPECT_EQ(TChallengeRecords::NewRecordText(Result(20261226, 90, 100), first),
              "New challenge record for Small, 10 x 10: 90 % of par. New record for deal "
              "20261226: 90 % of par.");
    // Another deal, a lower share: only its own deal's record.
    const TNewChallengeRecords second = challenge.NoteResult(Result(7, 80, 100), 20261227);
    EXPECT_FALSE(second.BoardSize);
    EXPECT_TRUE(second.Deal);
    EXPECT_EQ(TChallengeRecords::NewRecordText(Result(7, 80, 100), second),
              "New record for deal 7: 80 % of par.");
    // 179 of 200 and 1801 of 2000 both round to 90 %, as 90 of 100 does; only the second
    // is the higher share.
    EXPECT_FALSE(challenge.NoteResult(Result(20261226, 179, 200), 20261228).Any());
    const TNewChallengeRecords higher = challenge.NoteResult(Result(20261226, 1801, 2000), 20261229);
    EXPECT_TRUE(higher.BoardSize);
    EXPECT_TRUE(higher.Deal);
    EXPECT_FALSE(challenge.NoteResult(Result(20261226, 1801, 2000), 20261230).Any());
    TChallengeResult practice = Result(20261226, 300, 100);
    practice.Practice = true;
    EXPECT_FALSE(challenge.NoteResult(practice, 20261231).Any());
    TChallengeResult running = Result(20261226, 300, 100);
    running.End = TChallengeEnd::None;
    EXPECT_FALSE(challenge.NoteResult(running, 20261231).Any());
  }

  TRecords records(RecordsPath());
  const TRecord classic = records.Record("Small", 10, 10);
  EXPECT_EQ(classic.BestScore, 40);
  EXPECT_EQ(classic.BestMoveWord, "CATS");
  EXPECT_EQ(records.RecordsText(),
            "Records:\n\n* Small, 10 x 10: best score 40; best move \"CATS\", 12 points.");
  TChallengeRecords challenge(records);
  const TChallengeRecord size = challenge.BoardSizeRecord("Small", 10, 10);
  EXPECT_EQ(size.Share, 90);
  EXPECT_EQ(size.Score, 1801);
  EXPECT_EQ(size.Par, 2000);
  EXPECT_EQ(size.Deal, 20261226);
  EXPECT_EQ(size.Date, 20261229);
  const TChallengeRecord seven = challenge.DealRecord("Small", 10, 10, 7);
  EXPECT_EQ(seven.Share, 80);
  EXPECT_EQ(seven.Date, 20261227);
  EXPECT_FALSE(challenge.DealRecord("Small", 10, 10, 8).Exists());
  EXPECT_FALSE(challenge.BoardSizeRecord("Small", 15, 15).Exists());
  const std::string text = ReadWholeFile(RecordsPath());
  EXPECT_NE(text.find("[Small 10x10 challenge]\r\nShare=90\r\nScore=1801\r\nPar=2000\r\n"
                      "Deal=20261226\r\nDate=20261229\r\n"),
            std::string::npos);
  EXPECT_NE(text.find("[Small 10x10 challenge 7]\r\n"), std::string::npos);
  EXPECT_TRUE(Errors.Shown.empty());
}

// Catches a finished challenge whose result is not what the game and the par say.
TEST(ChallengeResultTest, ResultOfAFinishedChallenge) {
  TPlayer player(SmallTables(), SmallWords);
  player.Start(3, 10, 10);
  const TParInput input = MakeParInput(player.Challenge, player.Game);
  player.PlayBestTurn();
  player.PlayBestTurn();
  player.Challenge.EndByPlayer();
  const TPar par = ComputePar(input);
  const TChallengeResult result = MakeChallengeResult(player.Challenge, player.Game.Score(), par);
  EXPECT_TRUE(result.CountsForRecords());
  EXPECT_EQ(result.Score, player.Game.Score());
  EXPECT_EQ(result.Par, par.Score);
  EXPECT_EQ(result.Text(), ChallengeResultText(player.Game.Score(), par.Score));
  EXPECT_LT(result.SharePercent, 100);
  EXPECT_EQ(result.Moves, player.Challenge.Moves());
  EXPECT_EQ(result.ParWordScores, par.WordScores());
  EXPECT_EQ(result.End, TChallengeEnd::EndedByPlayer);
  player.Challenge.MarkPractice();
  EXPECT_FALSE(MakeChallengeResult(player.Challenge, player.Game.Score(), par).CountsForRecords());
}

}  // namespace
