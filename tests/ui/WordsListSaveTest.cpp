// "Save game" and the words list on disk, as the player drives them through the window.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <filesystem>

#include "ui/TGridloreFormTestView.h"
#include "FormFixture.h"

namespace {

class WordsListSaveTest : public TFormTest {};

// Catches the player's words list replaced by the one word of a move made after a failed
// New game: the failed load empties the list in memory, and the save wrote that over the file.
TEST_F(WordsListSaveTest, FailedNewGameThenSaveGameKeepsTheWordsListFile) {
  InstallSmallDictionary();
  std::filesystem::create_directories(Sandbox.ProgramDirectory + "GridloreGames/");
  StartGame();
  std::string broken = ReadWholeFile(DictionariesFolder() + "English.gld");
  broken.replace(broken.find("A=5"), 3, "A=2000");
  WriteDictionaryFile("English.gld", broken);
  StartGame();
  ASSERT_EQ(Errors.Summaries(),
            (std::vector<std::string>{"Invalid limits.", "Failed to create new puzzle."}));
  ASSERT_EQ(TestView(Form()).Dictionary().WordsList.Count(), 0u);

  TestView(Form()).AddToWordsListCheckBox()->setChecked(true);
  SetStock("AR.....");
  ASSERT_EQ(Drag(Slot(1), Cell(3, 3)), TDragResult::Dropped);
  ASSERT_EQ(Drag(Slot(2), Cell(4, 3)), TDragResult::Dropped);
  TestView(Form()).PutWordButton()->click();
  ASSERT_EQ(TestView(Form()).Dictionary().WordsList.Entries(), std::vector<std::string>{"AR"});
  ASSERT_TRUE(TestView(Form()).Dictionary().WordsList.Modified());

  const std::string game = Sandbox.ProgramDirectory + "GridloreGames/ar.glg";
  Seam.Pick(game);
  TestView(Form()).SaveGameMenu()->trigger();
  EXPECT_TRUE(std::filesystem::exists(game));
  EXPECT_EQ(ReadWholeFile(DictionariesFolder() + "Small.txt"), SmallWordsList);
}

// Catches the learned word of a move left behind by "Undo last move": the next save wrote
// it into the words list file, and the count caption still had it. Also a list saved with
// the word and then undone, which must be written again without it.
TEST_F(WordsListSaveTest, UndoneMoveTakesItsLearnedWordOutOfTheNextSave) {
  InstallSmallDictionary();
  std::filesystem::create_directories(Sandbox.ProgramDirectory + "GridloreGames/");
  const std::string wordsFile = DictionariesFolder() + "Small.txt";
  for (const bool savedBetween : {false, true}) {
    SCOPED_TRACE(savedBetween ? "saved before the undo" : "undone before any save");
    StartGame();
    const QString caption = TestView(Form()).WordsInDictionaryLabel()->text();
    ASSERT_EQ(caption, "There are 3 words in the word list.");
    TestView(Form()).AddToWordsListCheckBox()->setChecked(true);
    TestView(Form()).AllowUnknownWordsCheckBox()->setChecked(true);
    SetStock("AHF....");
    for (int slot = 1; slot <= 3; ++slot) {
      ASSERT_EQ(Drag(Slot(slot), Cell(6, 4 + slot)), TDragResult::Dropped);
    }
    TestView(Form()).PutWordButton()->click();
    ASSERT_EQ(TestView(Form()).Dictionary().WordsList.Count(), 4u);
    const std::string game = Sandbox.ProgramDirectory + "GridloreGames/ahf.glg";
    if (savedBetween) {
      Seam.Pick(game);
      TestView(Form()).SaveGameMenu()->trigger();
      ASSERT_EQ(ReadWholeFile(wordsFile), std::string(SmallWordsList) + "AHF\r\n");
    }

    TestView(Form()).UndoLastMoveMenu()->trigger();
    EXPECT_EQ(TestView(Form()).Dictionary().WordsList.Entries(),
              (std::vector<std::string>{"CAT", "DOG", "TO"}));
    EXPECT_EQ(TestView(Form()).WordsInDictionaryLabel()->text(),
              savedBetween ? "There are 3 words in the word list; new words." : caption);
    Seam.Pick(game);
    TestView(Form()).SaveGameMenu()->trigger();
    EXPECT_EQ(ReadWholeFile(wordsFile), SmallWordsList);
    EXPECT_TRUE(Errors.Shown.empty());
  }
}

}  // namespace
