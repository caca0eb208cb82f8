// Challenge games as the player sees them: the "&Challenge" menu, the title, the letters-left
// and par label, the refused words, the exchange, the hint and undo as practice, the end with
// its result window and records, and a challenge saved and loaded.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <filesystem>

#include "FormFixture.h"
#include "engine/challenge/ChallengeResult.h"
#include "engine/challenge/TChallengeRecords.h"
#include "engine/challenge/TDeal.h"
#include "ui/TChallengeResultForm.h"
#include "ui/TGridloreFormTestView.h"
#include "ui/TParComputation.h"

namespace {

constexpr std::int32_t Today = 20261226;

class ChallengeCommandsTest : public TFormTest {
 protected:
  ChallengeCommandsTest() {
    InstallSmallDictionary();
    std::filesystem::create_directories(Sandbox.ProgramDirectory + "GridloreGames/");
  }

  TGridloreFormTestView View() { return TestView(Form()); }
  // Today's challenge on a board of the size, with the par computed.
  void StartToday(int size = 10) {
    View().ChallengeClock() = [] { return EncodeDate(2026, 12, 26); };
    View().ColumnsCountEdit()->setText(QString::number(size));
    View().RowsCountEdit()->setText(QString::number(size));
    View().TodaysChallengeMenu()->trigger();
    View().ParComputation()->WaitForResult();
  }
  std::string Title() { return Form().windowTitle().toStdString(); }
  std::string ChallengeText() { return View().ChallengeLabel()->text().toStdString(); }
  std::string DealLettersOf(std::int32_t number, int size) {
    return DealLetters(TDeal{number, "English", size, size}, &View().Dictionary().Tables);
  }
  // One turn as the move finder would play it, laid without the hint: its best move, or
  // an exchange when there is none.
  void PlayBestTurn() {
    const std::optional<TMove> move = BestMoveNow(View().Game(), View().MoveFinder());
    if (!move) {
      View().NewStockLettersButton()->click();
      return;
    }
    View().Session().LayMove(*move);
    (move->Flipped ? View().PutFlippedWordButton() : View().PutWordButton())->click();
  }
  std::string RecordsFile() { return ReadWholeFile(Sandbox.ProgramDirectory + "GridloreRecords.ini"); }
};

// Catches the menu in the wrong place, a shortcut given to it, its items in another order,
// and items that work before any challenge.
TEST_F(ChallengeCommandsTest, MenuSitsBetweenMoveAndHelpWithoutShortcuts) {
  TGridloreForm& form = Form();
  QStringList bar;
  for (QAction* action : form.menuBar()->actions()) bar << action->text();
  EXPECT_EQ(bar, QStringList({"&Work", "&Difficulty", "&Move", "&Challenge", "&Help"}));
  QStringList items;
  for (QAction* item : View().ChallengeMenu()->actions()) {
    items << item->text();
    EXPECT_TRUE(item->shortcut().isEmpty()) << item->text().toStdString();
  }
  EXPECT_EQ(items, QStringList({"Today's challenge", "New challenge...", "", "End challenge",
                                "Challenge result"}));
  EXPECT_FALSE(View().EndChallengeMenu()->isEnabled());
  EXPECT_FALSE(View().ChallengeResultMenu()->isEnabled());
  EXPECT_FALSE(View().ChallengeLabel()->isVisibleTo(&form));
  StartGame();
  EXPECT_EQ(Title(), "Gridlore");
  EXPECT_FALSE(View().ChallengeLabel()->isVisibleTo(&form));
}

// Catches the deal not the date, another board size, letters not the deal's, the title or
// the letters-left label missing, the dictionary open to change, and the par not shown
// during play.
TEST_F(ChallengeCommandsTest, TodaysChallengeDealsTheDateOnTheChosenSize) {
  StartToday();
  const TChallenge& challenge = View().Session().Challenge();
  ASSERT_TRUE(challenge.Running());
  EXPECT_EQ(challenge.Deal(), (TDeal{Today, "English", 10, 10}));
  EXPECT_EQ(Title(), "Gridlore - Challenge 20261226");
  EXPECT_EQ(View().Board().ColumnsCount, 10);
  const std::string letters = DealLettersOf(Today, 10);
  ASSERT_EQ(letters.size(), 50u);
  EXPECT_EQ(StockText(), letters.substr(0, 7));
  EXPECT_EQ(PanelsText(), letters.substr(0, 7));
  ASSERT_TRUE(View().ParComputation()->Ready());
  EXPECT_EQ(ChallengeText(), "Letters left: 43\nPar after 0 moves: 0");
  EXPECT_TRUE(View().EndChallengeMenu()->isEnabled());
  EXPECT_FALSE(View().Game().GameModified());
  EXPECT_FALSE(View().LoadDictionaryMenu()->isEnabled()) << "the deal's dictionary can change";

  PlayBestTurn();
  const TPar& par = View().ParComputation()->Par();
  if (View().Session().Challenge().WordsPut() == 1) {
    EXPECT_NE(ChallengeText().find("Par after 1 move: " + std::to_string(par.ScoreAfterWords(1))),
              std::string::npos)
        << ChallengeText();
  }
}

// Catches the proposed number not today's, a cancel that starts anyway, and a chosen number
// not dealt.
TEST_F(ChallengeCommandsTest, NewChallengeAsksForTheDealWithTodayProposed) {
  View().ChallengeClock() = [] { return EncodeDate(2026, 12, 26); };
  View().NewChallengeMenu()->trigger();
  ASSERT_EQ(Seam.NumberBoxes.size(), 1u);
  EXPECT_EQ(Seam.NumberBoxes[0].Proposed, Today);
  EXPECT_EQ(Seam.NumberBoxes[0].Minimum, 1);
  EXPECT_EQ(Seam.NumberBoxes[0].Maximum, 99999999);
  EXPECT_FALSE(View().Session().Challenge().Started());

  Seam.AnswerNumber(4711);
  View().NewChallengeMenu()->trigger();
  View().ParComputation()->WaitForResult();
  EXPECT_EQ(View().Session().Challenge().Deal().Number, 4711);
  EXPECT_EQ(Title(), "Gridlore - Challenge 4711");
  EXPECT_EQ(StockText(), DealLettersOf(4711, 15).substr(0, 7));
}

// Catches an unknown word scored or added to the list because the check boxes are ticked.
TEST_F(ChallengeCommandsTest, UnknownWordIsRefusedWhateverTheCheckBoxesSay) {
  StartToday();
  View().AllowUnknownWordsCheckBox()->setChecked(true);
  View().AddToWordsListCheckBox()->setChecked(true);
  const std::size_t words = View().Dictionary().WordsList.Count();
  // Two stock letters side by side that are no word of the list.
  const std::string stock = StockText();
  int first = 0, second = 0;
  for (int a = 1; a <= 7 && first == 0; ++a) {
    for (int b = 1; b <= 7; ++b) {
      const std::string word{stock[a - 1], stock[b - 1]};
      if (a != b && !View().Dictionary().WordsList.IsInWordsList(word)) {
        first = a;
        second = b;
        break;
      }
    }
  }
  ASSERT_NE(first, 0);
  ASSERT_EQ(Drag(Slot(first), Cell(4, 4)), TDragResult::Dropped);
  ASSERT_EQ(Drag(Slot(second), Cell(5, 4)), TDragResult::Dropped);
  View().PutWordButton()->click();
  EXPECT_NE(View().ValidWordLabel()->text().toStdString().find("NOT"), std::string::npos);
  EXPECT_EQ(View().Game().Score(), 0);
  EXPECT_EQ(View().Dictionary().WordsList.Count(), words);
  EXPECT_EQ(View().Board().LooseLettersCount(), 2);
  EXPECT_TRUE(View().Session().Challenge().Moves().empty());
}

// Catches "New stock letters" drawing freely in a challenge instead of taking the next seven
// of the bag, and the label not following.
TEST_F(ChallengeCommandsTest, NewStockLettersIsTheExchangeOfSevenLetters) {
  StartToday();
  const std::string letters = DealLettersOf(Today, 10);
  View().NewStockLettersButton()->click();
  EXPECT_EQ(StockText(), letters.substr(7, 7));
  EXPECT_EQ(View().Session().Challenge().LettersLeft(), 36);
  EXPECT_EQ(ChallengeText().substr(0, 16), "Letters left: 36");
  ASSERT_EQ(View().Session().Challenge().Moves().size(), 1u);
  EXPECT_TRUE(View().Session().Challenge().Moves()[0].Exchange);
}

// Catches an undo that leaves the bag as after the move, or one that is not practice; and a
// hint that is not practice.
TEST_F(ChallengeCommandsTest, UndoRestoresTheBagAndHintAndUndoArePractice) {
  StartToday();
  View().NewStockLettersButton()->click();
  EXPECT_FALSE(View().Session().Challenge().IsPractice());
  View().UndoLastMoveMenu()->trigger();
  EXPECT_EQ(View().Session().Challenge().LettersLeft(), 43);
  EXPECT_TRUE(View().Session().Challenge().Moves().empty());
  EXPECT_EQ(StockText(), DealLettersOf(Today, 10).substr(0, 7));
  EXPECT_TRUE(View().Session().Challenge().IsPractice());
  EXPECT_EQ(ChallengeText().substr(0, 27), "Letters left: 43 (practice)");

  StartToday();
  EXPECT_FALSE(View().Session().Challenge().IsPractice());
  View().ShowBestMoveMenu()->trigger();
  EXPECT_TRUE(View().Session().Challenge().IsPractice());
}

// Catches a game that does not end when the letters run out, a player's score other than the
// par when the player plays the par's own moves, the result window missing a turn, the record
// not written beside the classic ones or not dated today, and the result not shown again.
TEST_F(ChallengeCommandsTest, PlayedToItsEndShowsTheResultAndSetsTheRecords) {
  StartToday();
  for (int turn = 0; turn < 60 && View().Session().Challenge().Running(); ++turn) PlayBestTurn();
  const TChallenge& challenge = View().Session().Challenge();
  ASSERT_FALSE(challenge.Running());
  EXPECT_NE(challenge.EndReason(), TChallengeEnd::EndedByPlayer);
  const TPar& par = View().ParComputation()->Par();
  EXPECT_EQ(View().Game().Score(), par.Score);

  TChallengeResultForm* result = View().ResultForm();
  ASSERT_NE(result, nullptr);
  EXPECT_TRUE(result->isVisible());
  EXPECT_EQ(result->ScoreLabel()->text().toStdString(), ChallengeResultText(par.Score, par.Score));
  EXPECT_EQ(result->MovesTable()->rowCount(), static_cast<int>(challenge.Moves().size()));
  EXPECT_NE(result->NoteLabel()->text().toStdString().find("New challenge record"), std::string::npos)
      << result->NoteLabel()->text().toStdString();
  const std::string records = RecordsFile();
  EXPECT_NE(records.find("[English 10x10 challenge]\r\nShare=100\r\n"), std::string::npos) << records;
  EXPECT_NE(records.find("[English 10x10 challenge 20261226]"), std::string::npos) << records;
  EXPECT_NE(records.find("Date=20261226"), std::string::npos) << records;
  EXPECT_NE(ChallengeText().find("Challenge ended."), std::string::npos);
  EXPECT_FALSE(View().EndChallengeMenu()->isEnabled());

  result->close();
  ASSERT_TRUE(View().ChallengeResultMenu()->isEnabled());
  View().ChallengeResultMenu()->trigger();
  EXPECT_TRUE(result->isVisible());

  // The next game is a classic one again.
  User.Answer(mb::IdCancel);
  StartGame();
  EXPECT_FALSE(View().ChallengeResultMenu()->isEnabled());
  EXPECT_FALSE(result->isVisible());
  EXPECT_EQ(Title(), "Gridlore");
  EXPECT_FALSE(View().Session().Challenge().Started());
}

// Catches a hinted challenge that sets a record, and "End challenge" not ending it.
TEST_F(ChallengeCommandsTest, EndedHintedChallengeIsPracticeAndSetsNoRecord) {
  StartToday();
  View().ShowBestMoveMenu()->trigger();
  View().PutWordButton()->click();
  View().EndChallengeMenu()->trigger();
  ASSERT_EQ(View().Session().Challenge().EndReason(), TChallengeEnd::EndedByPlayer);
  ASSERT_NE(View().ResultForm(), nullptr);
  EXPECT_TRUE(View().ResultForm()->isVisible());
  EXPECT_NE(View().ResultForm()->NoteLabel()->text().toStdString().find("Practice"), std::string::npos);
  EXPECT_EQ(RecordsFile().find("challenge"), std::string::npos) << RecordsFile();
}

// Catches the challenge lost on saving, a loaded challenge that draws other letters, its title
// and label missing, and a classic game written with the challenge's section.
TEST_F(ChallengeCommandsTest, SavedChallengeLoadsAndGoesOnWithTheSameLetters) {
  StartToday();
  PlayBestTurn();
  const std::string path = Sandbox.ProgramDirectory + "GridloreGames/deal.glg";
  Seam.Pick(path);
  View().SaveGameMenu()->trigger();
  const std::string file = ReadWholeFile(path);
  EXPECT_NE(file.find("[Challenge]"), std::string::npos);
  const std::string stock = StockText();
  const int left = View().Session().Challenge().LettersLeft();
  const int score = View().Game().Score();

  // Saved, so not asked about.
  StartGame();
  EXPECT_FALSE(View().Session().Challenge().Started());
  Seam.Pick(path);
  View().LoadGameMenu()->trigger();
  View().ParComputation()->WaitForResult();
  ASSERT_TRUE(View().Session().Challenge().Running());
  EXPECT_FALSE(View().Session().Challenge().IsPractice());
  EXPECT_EQ(View().Session().Challenge().LettersLeft(), left);
  EXPECT_EQ(StockText(), stock);
  EXPECT_EQ(View().Game().Score(), score);
  EXPECT_EQ(Title(), "Gridlore - Challenge 20261226 - " + path);
  EXPECT_EQ(ChallengeText().substr(0, 14 + std::to_string(left).size()),
            "Letters left: " + std::to_string(left));
  View().NewStockLettersButton()->click();
  const std::string letters = DealLettersOf(Today, 10);
  const std::size_t drawn = letters.size() - static_cast<std::size_t>(left);
  EXPECT_EQ(StockText(), letters.substr(drawn, 7));

  // A classic game saved over it loses the section.
  User.Answer(mb::IdCancel);
  StartGame();
  Seam.Pick(path);
  View().SaveGameMenu()->trigger();
  EXPECT_EQ(ReadWholeFile(path).find("[Challenge]"), std::string::npos);
}

}  // namespace

namespace {

// Catches an ended challenge that, loaded again, runs on, touches the records file, or pops
// its result up; its result stays one menu item away.
TEST_F(ChallengeCommandsTest, LoadedEndedChallengeKeepsItsResultWithoutNewRecords) {
  StartToday();
  PlayBestTurn();
  View().EndChallengeMenu()->trigger();
  ASSERT_FALSE(View().Session().Challenge().Running());
  const std::string records = RecordsFile();
  ASSERT_NE(records.find("challenge"), std::string::npos);
  const std::string path = Sandbox.ProgramDirectory + "GridloreGames/ended.glg";
  Seam.Pick(path);
  View().SaveGameMenu()->trigger();
  // Read again, the result changes no record: the file stays byte for byte.
  StartGame();
  Seam.Pick(path);
  View().LoadGameMenu()->trigger();
  View().ParComputation()->WaitForResult();
  EXPECT_TRUE(View().Session().Challenge().Started());
  EXPECT_EQ(View().Session().Challenge().EndReason(), TChallengeEnd::EndedByPlayer);
  EXPECT_FALSE(View().EndChallengeMenu()->isEnabled());
  EXPECT_TRUE(View().ChallengeResultMenu()->isEnabled());
  EXPECT_FALSE(View().ResultForm()->isVisible());
  EXPECT_EQ(RecordsFile(), records);
  View().ChallengeResultMenu()->trigger();
  EXPECT_TRUE(View().ResultForm()->isVisible());
  ASSERT_TRUE(View().ChallengeResult().has_value());
  EXPECT_EQ(View().ChallengeResult()->Score, View().Game().Score());
  // Nothing more is played.
  const std::string stock = StockText();
  View().NewStockLettersButton()->click();
  EXPECT_EQ(StockText(), stock);
}

}  // namespace
