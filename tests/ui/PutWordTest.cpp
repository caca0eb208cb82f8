// The two put-word commands as the player sees them: the valid-word label, the score, the
// fixed letters, the refilled stock and the words count, with each setting of the two
// word options.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "FormFixture.h"
#include "ui/TGridloreFormTestView.h"
#include "engine/rules/TStock.h"
#include "ui/TStockLetterPanel.h"

namespace {

class PutWordTest : public TFormTest {
 protected:
  // A new game from the seed with the hand "GODCATS"; G, O and D laid left to right in
  // row 7 from column 3. The replica has drawn what the game drew.
  void LayGod(TMath& replica) {
    Random.SetSeed(Seed);
    replica.SetSeed(Seed);
    StartGame();
    // A new game over the modified one of the case before asked to save that first.
    User.Boxes.clear();
    for (int i = 0; i < 7; ++i) DrawLetter(&TestView(Form()).Dictionary().Tables, replica);
    SetStock("GODCATS");
    for (int slot = 1; slot <= 3; ++slot) {
      ASSERT_EQ(Drag(Slot(slot), Cell(2 + slot, 7)), TDragResult::Dropped);
    }
    Form().StockLetterPanelMouseMove(Form().StockLetterPanel(4));
    ASSERT_EQ(TestView(Form()).LetterScoreLabel()->text(), "Letter score 3");
  }
};

// Catches an unknown word that is put although not allowed, added although the add option
// is off, not added although both are on, or a known word that is reported as unknown;
// and a move whose score, fixed letters, refill or labels are wrong.
TEST_F(PutWordTest, PutWordFollowsTheWordOptions) {
  InstallSmallDictionary();
  const struct {
    const char* Name;
    bool Flipped;
    bool Allow;
    bool Add;
    const char* ValidWord;
    bool Accepted;
    const char* WordsCount;
    const char* LastEntry;
  } cases[] = {
      {"unknown, not allowed", false, false, false,
       "Last word was NOT in the words list: \"GOD\"", false,
       "There are 3 words in the word list.", "TO"},
      {"unknown, not allowed, add ticked", false, false, true,
       "Last word was NOT in the words list: \"GOD\"", false,
       "There are 3 words in the word list.", "TO"},
      {"unknown, allowed, not added", false, true, false,
       "Last word was NOT in the words list: \"GOD\"", true,
       "There are 3 words in the word list.", "TO"},
      {"unknown, allowed and added", false, true, true,
       "Last word was NOT in the words list: \"GOD\"", true,
       "There are 4 words in the word list; new words.", "GOD"},
      {"known when flipped", true, false, true, "Last word is in the words list: \"DOG\"", true,
       "There are 3 words in the word list.", "TO"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TMath replica(Seed);
    LayGod(replica);
    TGridloreForm& form = Form();
    TestView(form).AllowUnknownWordsCheckBox()->setChecked(c.Allow);
    TestView(form).AddToWordsListCheckBox()->setChecked(c.Add);
    ASSERT_EQ(TestView(form).ScoreLabel()->text(),
              "Score 0; possible score now 9");  // G 2 O 1 D 2 + 4
    (c.Flipped ? TestView(form).PutFlippedWordButton() : TestView(form).PutWordButton())->click();

    EXPECT_EQ(TestView(form).ValidWordLabel()->text().toStdString(), c.ValidWord);
    EXPECT_EQ(TestView(form).WordsInDictionaryLabel()->text().toStdString(), c.WordsCount);
    EXPECT_EQ(TestView(form).Dictionary().WordsList.Entries().back(), c.LastEntry);
    EXPECT_FALSE(TestView(form).LoadDictionaryMenu()->isEnabled());
    if (c.Accepted) {
      EXPECT_EQ(TestView(form).ScoreLabel()->text(), "Score 9");
      EXPECT_EQ(TestView(form).LetterScoreLabel()->text(), "");
      EXPECT_EQ(BoardRow(7, 7), "...GOD.");
      EXPECT_EQ(LettersOnBoard(), 3);
      EXPECT_EQ(TestView(form).Board().LooseLettersCount(), 0);
      EXPECT_FALSE(TestView(form).PutWordButton()->isEnabled());
      EXPECT_FALSE(TestView(form).PutFlippedWordButton()->isEnabled());
      std::string refilled;
      for (int i = 0; i < 3; ++i)
        refilled += DrawLetter(&TestView(form).Dictionary().Tables, replica);
      EXPECT_EQ(StockText(), refilled + "CATS");
      EXPECT_EQ(PanelsText(), refilled + "CATS");
      EXPECT_TRUE(TestView(form).Game().GameModified());
    } else {
      EXPECT_EQ(TestView(form).ScoreLabel()->text(), "Score 0; possible score now 9");
      EXPECT_EQ(TestView(form).LetterScoreLabel()->text(), "Letter score 3");
      EXPECT_EQ(BoardRow(7, 7), "...god.");
      EXPECT_EQ(LettersOnBoard(), 3);
      EXPECT_EQ(TestView(form).Board().LooseLettersCount(), 3);
      EXPECT_TRUE(TestView(form).PutWordButton()->isEnabled());
      EXPECT_EQ(StockText(), "...CATS");
    }
    EXPECT_TRUE(User.Boxes.empty());
    EXPECT_TRUE(Errors.Shown.empty());
  }
}

// Catches a press with no word that still changes a label, the score or the board.
TEST_F(PutWordTest, NoWordChangesNothing) {
  InstallSmallDictionary();
  TMath replica(Seed);
  LayGod(replica);
  TGridloreForm& form = Form();
  TestView(form).PutWordButton()->click();
  ASSERT_EQ(TestView(form).ScoreLabel()->text(), "Score 9");
  SetStock("CATDOGS");
  // Two letters away from the fixed word: no word, whichever command.
  ASSERT_EQ(Drag(Slot(1), Cell(10, 10)), TDragResult::Dropped);
  ASSERT_EQ(Drag(Slot(2), Cell(11, 10)), TDragResult::Dropped);
  const QString label = TestView(form).ScoreLabel()->text();
  for (QPushButton* button :
       {TestView(form).PutWordButton(), TestView(form).PutFlippedWordButton()}) {
    button->click();
    EXPECT_EQ(TestView(form).ValidWordLabel()->text(),
              "Last word was NOT in the words list: \"GOD\"");
    EXPECT_EQ(TestView(form).ScoreLabel()->text(), label);
    EXPECT_EQ(BoardRow(10, 12), "..........ca");
    EXPECT_EQ(LettersOnBoard(), 5);
    EXPECT_EQ(StockText(), "..TDOGS");
    EXPECT_EQ(TestView(form).Game().Score(), 9);
  }
}

}  // namespace

namespace {

// Catches a word of letters beyond A to Z (a game file can bring them) shown as markup or
// decoded as UTF-8 instead of as the board's Windows-1252 letters.
TEST_F(TFormTest, ValidWordLabelShowsBoardLettersAsThemselves) {
  InstallSmallDictionary();
  StartGame();
  TGridloreForm& form = Form();
  const char word[] = {'<', 'B', '>', '\xc3', '\xa9'};
  for (int i = 0; i < 5; ++i) {
    TestView(form).Board().AddLooseLetter(3 + i, 7);
    TestView(form).Board().SetCell(3 + i, 7, word[i], true);
  }
  TestView(form).AllowUnknownWordsCheckBox()->setChecked(false);
  TestView(form).PutWordButton()->click();
  EXPECT_EQ(TestView(form).ValidWordLabel()->text(),
            QString::fromUtf8("Last word was NOT in the words list: \"<B>\xc3\x83\xc2\xa9\""));
  EXPECT_EQ(TestView(form).ValidWordLabel()->textFormat(), Qt::PlainText);
}

}  // namespace
