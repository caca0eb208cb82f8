// A challenge played through the game session, as the window plays it: putting a word and
// new stock letters follow the challenge's rules while it runs, the hint and an undone move
// are practice, an undo brings back the challenge of before the move, and leaving the
// challenge gives the classic game back.
#include <gtest/gtest.h>

#include <string>

#include "EngineFixtures.h"
#include "base/Err.h"
#include "engine/challenge/ChallengeFileSection.h"
#include "engine/challenge/ChallengePar.h"
#include "engine/challenge/TDeal.h"
#include "engine/files/TStoredTextList.h"
#include "engine/session/TGameSession.h"
#include "support/ScriptedUser.h"
#include "support/TempFolder.h"

namespace {

constexpr std::int32_t Deal = 20261226;

class GameSessionChallengeTest : public ::testing::Test {
 protected:
  GameSessionChallengeTest() {
    Session.Dictionary().Tables =
        MakeTables({{'A', 6}, {'C', 2}, {'E', 5}, {'R', 3}, {'S', 3}, {'T', 4}},
                   {{'A', 1}, {'C', 3}, {'E', 1}, {'R', 2}, {'S', 1}, {'T', 1}}, {0, 2, 4, 6, 8, 10, 50});
    Session.Dictionary().WordsList.SetFromText("ACE\r\nARC\r\nART\r\nCAR\r\nCART\r\nCAT\r\nEAR\r\n"
                                               "EAST\r\nRAT\r\nSEA\r\nSEAT\r\nSET\r\nTEA\r\nTEAR\r\n");
    Session.StartNewHistory();
  }
  void Start(int size = 10) { Session.StartChallenge(TDeal{Deal, "Small", size, size}); }
  std::string Stock() const {
    std::string text;
    for (int slot = 1; slot <= StockSize; ++slot) {
      const char letter = Session.Stock().Letter(slot);
      text += letter == 0 ? '.' : letter;
    }
    return text;
  }
  // The finder's best move, laid without the hint and put; an exchange when there is none.
  void PlayBestTurn() {
    const std::optional<TMove> move = BestMoveNow(Session.Game(), Session.MoveFinder());
    if (!move) {
      Session.NewStockLetters();
      return;
    }
    Session.LayMove(*move);
    ASSERT_TRUE(Session.PutWord({.Flipped = move->Flipped}).Accepted);
  }

  TGameSession Session;
};

// Catches the check boxes letting an unknown word count or reach the list in a challenge.
TEST_F(GameSessionChallengeTest, UnknownWordIsRefusedWhateverTheOptions) {
  Start();
  Session.DropStockLetter(1, {3, 3});
  Session.DropStockLetter(2, {4, 3});
  const std::string word{Session.Board().Cell(3, 3).Letter, Session.Board().Cell(4, 3).Letter};
  ASSERT_FALSE(Session.Dictionary().WordsList.IsInWordsList(word));
  const std::size_t words = Session.Dictionary().WordsList.Count();
  const TPutWordOutcome outcome =
      Session.PutWord({.Flipped = false, .AllowUnknownWords = true, .AddToWordsList = true});
  EXPECT_TRUE(outcome.Found);
  EXPECT_FALSE(outcome.Accepted);
  EXPECT_FALSE(outcome.Added);
  EXPECT_EQ(Session.Dictionary().WordsList.Count(), words);
  EXPECT_EQ(Session.Game().Score(), 0);
  EXPECT_EQ(Session.Board().LooseLettersCount(), 2);
  EXPECT_FALSE(Session.History().HoldsMove());
}

// Catches "New stock letters" drawing from the generator in a challenge, and an undo that
// leaves the bag as after the exchange or is not practice.
TEST_F(GameSessionChallengeTest, ExchangeTakesTheNextSevenAndUndoBringsThemBack) {
  Start();
  const std::string letters = Session.Challenge().Letters();
  Session.NewStockLetters();
  EXPECT_EQ(Stock(), letters.substr(7, 7));
  EXPECT_EQ(Session.Challenge().LettersLeft(), 36);
  EXPECT_FALSE(Session.Challenge().IsPractice());
  ASSERT_TRUE(Session.UndoLastMove());
  EXPECT_EQ(Stock(), letters.substr(0, 7));
  EXPECT_EQ(Session.Challenge().LettersLeft(), 43);
  EXPECT_TRUE(Session.Challenge().Moves().empty());
  EXPECT_TRUE(Session.Challenge().IsPractice());
  // The same letters come again.
  Session.NewStockLetters();
  EXPECT_EQ(Stock(), letters.substr(7, 7));
}

// Catches an undone word that keeps its points in the challenge's moves, or a taken-back
// letter (no move) that counts as practice.
TEST_F(GameSessionChallengeTest, UndoneWordLeavesTheMovesAndPlacementStepsAreNoPractice) {
  Start();
  const std::optional<TMove> move = BestMoveNow(Session.Game(), Session.MoveFinder());
  ASSERT_TRUE(move.has_value());
  Session.LayMove(*move);
  ASSERT_TRUE(Session.UndoStep());
  EXPECT_FALSE(Session.Challenge().IsPractice());
  Session.LayMove(*move);
  ASSERT_TRUE(Session.PutWord({.Flipped = move->Flipped}).Accepted);
  ASSERT_EQ(Session.Challenge().Moves().size(), 1u);
  const int left = Session.Challenge().LettersLeft();
  ASSERT_TRUE(Session.UndoLastMove());
  EXPECT_TRUE(Session.Challenge().Moves().empty());
  EXPECT_EQ(Session.Challenge().LettersLeft(), left + static_cast<int>(move->Letters.size()));
  EXPECT_EQ(Session.Game().Score(), 0);
  EXPECT_TRUE(Session.Challenge().IsPractice());
}

// Catches the hint not marking practice while the challenge runs.
TEST_F(GameSessionChallengeTest, HintIsPractice) {
  Start();
  ASSERT_TRUE(Session.FindBestMove().has_value());
  EXPECT_TRUE(Session.Challenge().IsPractice());
}

// Catches a session whose best-move game differs from the par, and a game that never ends.
TEST_F(GameSessionChallengeTest, BestMovesToTheEndScoreThePar) {
  Start(15);
  const TPar par = ComputePar(MakeParInput(Session.Challenge(), Session.Game()));
  ASSERT_TRUE(par.Complete);
  for (int turn = 0; turn < 200 && Session.Challenge().Running(); ++turn) PlayBestTurn();
  EXPECT_FALSE(Session.Challenge().Running());
  EXPECT_EQ(Session.Game().Score(), par.Score);
  EXPECT_EQ(Session.Challenge().WordsPut(), static_cast<int>(par.WordScores().size()));
  // Nothing more is played once it ended.
  const std::string stock = Stock();
  Session.NewStockLetters();
  EXPECT_EQ(Stock(), stock);
}

// Catches a challenge that stays after LeaveChallenge: new stock letters are the classic draw.
TEST_F(GameSessionChallengeTest, LeavingTheChallengeGivesTheClassicGameBack) {
  Start();
  Session.LeaveChallenge();
  EXPECT_FALSE(Session.Challenge().Started());
  Session.NewStockLetters();
  EXPECT_EQ(Session.Challenge().LettersLeft(), 0);
  EXPECT_EQ(Stock().find('.'), std::string::npos);
}

// Catches a classic game file whose missing challenge section is reported as a bad value.
TEST(ChallengeSectionTest, ClassicFileHoldsNoChallengeAndReportsNothing) {
  TSandboxEnvironment sandbox;
  TScriptedUser user;
  TRecordedErrors errors;
  Err.ClearError();
  const std::string path = sandbox.ProgramDirectory + "classic.glg";
  WriteWholeFile(path, "[Game]\r\nScore=3\r\n");
  TStoredTextList list(path);
  ASSERT_TRUE(list.Load());
  EXPECT_FALSE(ReadChallengeSection(list).has_value());
  EXPECT_TRUE(errors.Shown.empty());
  EXPECT_FALSE(Err.ErrorFlag);
}

}  // namespace
