// "Save game" and the words list on disk, as the player drives them through the window.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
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

}  // namespace
