// "New game" and the words list in memory: the list stays when it is what reading its file
// again would give, and is read again whenever it may not be.
#include <QAction>
#include <QLabel>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>

#include "FormFixture.h"
#include "ui/TGridloreFormTestView.h"

namespace {

class NewGameWordsListTest : public TFormTest {
 protected:
  std::string WordsListPath() const { return DictionariesFolder() + "Small.txt"; }
  // Replaces the words list file by a new file of that name, as an editor saving it does.
  void ReplaceWordsListFile(const std::string& text) const {
    const std::string fresh = DictionariesFolder() + "Small.new";
    WriteWholeFile(fresh, text);
    ASSERT_EQ(std::rename(fresh.c_str(), WordsListPath().c_str()), 0);
  }
  // A words list written an hour ago; one written just now is read again at every load,
  // as a write within the same step of the file system's clock would keep its stamp.
  void AgeWordsListFile() const {
    std::filesystem::last_write_time(
        WordsListPath(), std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
  }
  // A list read again gets a new version; one kept keeps its version.
  std::uint64_t ListVersion() { return TestView(Form()).Dictionary().WordsList.Version(); }
  std::vector<std::string> Entries() { return TestView(Form()).Dictionary().WordsList.Entries(); }
  std::string WordsCountCaption() {
    return TestView(Form()).WordsInDictionaryLabel()->text().toStdString();
  }
};

// Catches a new game that keeps a word added and not saved, which only a reading of the
// file drops.
TEST_F(NewGameWordsListTest, UnsavedAdditionIsDroppedByTheNextNewGame) {
  InstallSmallDictionary();
  AgeWordsListFile();
  StartGame();
  TestView(Form()).Dictionary().AddNewWord("OAT");
  ASSERT_EQ(WordsCountCaption(), "There are 4 words in the word list; new words.");
  StartGame();
  EXPECT_EQ(Entries(), (std::vector<std::string>{"CAT", "DOG", "TO"}));
  EXPECT_FALSE(TestView(Form()).Dictionary().WordsList.Modified());
  EXPECT_EQ(WordsCountCaption(), "There are 3 words in the word list.");
  EXPECT_FALSE(TestView(Form()).Dictionary().WordsList.IsInWordsList("OAT"));
  EXPECT_TRUE(Errors.Shown.empty());
}

// Catches a new game that keeps the list in memory although the file changed: written in
// place to the same size or to another, or replaced by a file of the same size.
TEST_F(NewGameWordsListTest, WordsListChangedOnDiskIsReadAgain) {
  InstallSmallDictionary();
  AgeWordsListFile();
  StartGame();
  WriteDictionaryFile("Small.txt", "COD\r\nEMU\r\nOX\r\n");
  StartGame();
  EXPECT_EQ(Entries(), (std::vector<std::string>{"COD", "EMU", "OX"}));
  WriteDictionaryFile("Small.txt", "CAT\r\nDOG\r\nTO\r\nEMU\r\n");
  AgeWordsListFile();
  StartGame();
  EXPECT_EQ(Entries(), (std::vector<std::string>{"CAT", "DOG", "TO", "EMU"}));
  EXPECT_EQ(WordsCountCaption(), "There are 4 words in the word list.");
  ReplaceWordsListFile("COW\r\nPIG\r\nOX\r\nELK\r\n");
  AgeWordsListFile();
  StartGame();
  EXPECT_EQ(Entries(), (std::vector<std::string>{"COW", "PIG", "OX", "ELK"}));
  EXPECT_TRUE(TestView(Form()).Dictionary().WordsList.IsInWordsList("pig"));
  EXPECT_FALSE(TestView(Form()).Dictionary().WordsList.IsInWordsList("DOG"));
  std::remove(WordsListPath().c_str());
  StartGame();
  EXPECT_EQ(TestView(Form()).Dictionary().WordsList.Count(), 0u);
  EXPECT_EQ(WordsCountCaption(), "There are 0 words in the word list.");
  EXPECT_TRUE(Errors.Shown.empty());
}

// Catches a list read again although nothing changed, one
// kept although its file had been written just before it was read, or one kept after the
// dictionary came to name another words list.
TEST_F(NewGameWordsListTest, UnchangedListStaysAndAnotherNameIsRead) {
  InstallSmallDictionary();
  AgeWordsListFile();
  StartGame();
  const std::uint64_t kept = ListVersion();
  StartGame();
  EXPECT_EQ(ListVersion(), kept);
  EXPECT_EQ(Entries(), (std::vector<std::string>{"CAT", "DOG", "TO"}));
  EXPECT_EQ(WordsCountCaption(), "There are 3 words in the word list.");
  WriteDictionaryFile("Small.txt", "CAT\r\nDOG\r\nTO\r\n");
  StartGame();
  const std::uint64_t fresh = ListVersion();
  EXPECT_NE(fresh, kept);
  StartGame();
  EXPECT_NE(ListVersion(), fresh);
  WriteDictionaryFile("Other.txt", "EMU\r\n");
  WriteDictionaryFile("English.gld", "[Main]\r\nWordsListName=Other\r\n");
  StartGame();
  EXPECT_EQ(Entries(), std::vector<std::string>{"EMU"});
  EXPECT_TRUE(Errors.Shown.empty());
}

}  // namespace
