#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "base/Err.h"
#include "engine/files/TDictionary.h"
#include "platform/FileContents.h"
#include "support/FileSizeLimit.h"
#include "support/ScriptedUser.h"
#include "support/TempFolder.h"

namespace {

// A complete dictionary: every probability and score p, every length score n * 2.
std::string CompleteDictionary(const std::string& wordsListName, int p) {
  std::string text = "[Main]\r\nWordsListName=" + wordsListName + "\r\n\r\n[LetterProbabilities]\r\n";
  for (char c = 'A'; c <= 'Z'; ++c) text += std::string(1, c) + "=" + std::to_string(p) + "\r\n";
  text += "\r\n[LetterScores]\r\n";
  for (char c = 'A'; c <= 'Z'; ++c) text += std::string(1, c) + "=" + std::to_string(p) + "\r\n";
  text += "\r\n[LengthScores]\r\n";
  for (int n = 1; n <= 7; ++n) text += std::to_string(n) + "=" + std::to_string(n * 2) + "\r\n";
  return text + "\r\n";
}

bool AllTablesZero(const TLetterTables& tables) {
  return tables.LetterProbabilities == decltype(tables.LetterProbabilities){} &&
         tables.LetterScores == decltype(tables.LetterScores){} &&
         tables.LengthScores == decltype(tables.LengthScores){};
}

class DictionaryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Err.ClearError();
    Folder = Sandbox.Folder.Make("program/GridloreDictionaries");
    Dictionary = std::make_unique<TDictionary>();
  }

  void Write(const std::string& name, const std::string& text) const {
    WriteWholeFile(Folder + name, text);
  }
  // Loads a dictionary that must not fail.
  void Load(const std::string& name) {
    ASSERT_NO_THROW(Dictionary->LoadDictionary(name));
  }

  TSandboxEnvironment Sandbox;
  std::string Folder;
  TScriptedUser User;
  TRecordedErrors Errors;
  std::unique_ptr<TDictionary> Dictionary;
};

// Catches default letter scores taken from the sum of all 26 probabilities instead of the
// running sum, or scores for letters that are never drawn.
TEST_F(DictionaryTest, DefaultLetterScoresFollowTheRunningSum) {
  Write("English.gld", "[LetterProbabilities]\r\nA=80\r\nB=15\r\nD=5\r\n");
  Load("English.gld");
  const TLetterTables& tables = Dictionary->Tables;
  EXPECT_EQ(tables.LetterScores[0], 1);
  EXPECT_EQ(tables.LetterScores[1], 6);
  EXPECT_EQ(tables.LetterScores[2], 0);
  EXPECT_EQ(tables.LetterScores[3], 20);
  EXPECT_EQ(tables.LetterScores[25], 0);
  EXPECT_EQ(Dictionary->DefaultLetterScore('A', 95), 1);
  EXPECT_EQ(Dictionary->DefaultLetterScore('B', 95), 6);
  EXPECT_EQ(Dictionary->DefaultLetterScore('C', 95), 0);
  EXPECT_EQ(Dictionary->DefaultLetterScore('a', 95), 0);
  EXPECT_EQ(Dictionary->DefaultLetterScore('[', 95), 0);
  EXPECT_TRUE(Errors.Shown.empty());
}

// Catches a reader that misses lower-case section names, mixes up the tables, or takes the
// words list from somewhere else than the name in "Main".
TEST_F(DictionaryTest, ReadsEveryTableAndItsWordsList) {
  std::string text = CompleteDictionary("Words", 7);
  text.replace(text.find("[LetterProbabilities]"), 21, "[letterprobabilities]");
  text.replace(text.find("Z=7\r\n\r\n[LengthScores]"), 3, "Z=10");
  Write("Lore.gld", text);
  Write("Words.txt", "CAT\r\nDOG\r\nEMU\r\n");
  Write("Lore.txt", "WRONG\r\n");
  Load("Lore.gld");
  const TLetterTables& tables = Dictionary->Tables;
  EXPECT_EQ(tables.LetterProbabilities[0], 7);
  EXPECT_EQ(tables.LetterProbabilities[25], 7);
  EXPECT_EQ(tables.LetterScores[24], 7);
  EXPECT_EQ(tables.LetterScores[25], 10);
  EXPECT_EQ(tables.LengthScores, (std::array<std::int32_t, 7>{2, 4, 6, 8, 10, 12, 14}));
  EXPECT_EQ(Dictionary->DictionaryFileName, "Lore.gld");
  EXPECT_EQ(Dictionary->WordsListName, "Words");
  EXPECT_EQ(Dictionary->WordsList.Entries(), (std::vector<std::string>{"CAT", "DOG", "EMU"}));
  EXPECT_EQ(Dictionary->DictionaryEditText(), "Lore");
  EXPECT_EQ(Dictionary->WordsListEditText(), "Words");
  EXPECT_EQ(Dictionary->WordsInDictionaryLabelText(), "There are 3 words in the word list.");
  EXPECT_TRUE(Errors.Shown.empty());
  EXPECT_TRUE(User.Boxes.empty());
}

// Catches a dictionary without "Main" that finds no words list, or shows the filled-in name
// before the names are next shown.
TEST_F(DictionaryTest, WithoutMainTheWordsListIsNamedLikeTheDictionary) {
  Write("English.gld", "[LetterProbabilities]\r\nE=100\r\n");
  Write("English.txt", "TREE\r\n");
  Load("English.gld");
  EXPECT_EQ(Dictionary->WordsList.Entries(), std::vector<std::string>{"TREE"});
  EXPECT_EQ(Dictionary->WordsListName, "English");
  EXPECT_EQ(Dictionary->WordsListEditText(), "");
  Dictionary->ShowDictionary();
  EXPECT_EQ(Dictionary->WordsListEditText(), "English");
  EXPECT_EQ(Dictionary->WordsListPath(), Folder + "English.txt");
}

// Catches a missing dictionary treated as a failure, warned about more than once, shown
// with the previous dictionary's names, or leaving the previous tables and words behind.
TEST_F(DictionaryTest, MissingDictionaryWarnsAndClearsEverything) {
  Write("English.gld", CompleteDictionary("English", 5));
  Write("English.txt", "WORD\r\n");
  Load("English.gld");
  std::vector<std::string> shownAtWarning;
  Dictionary->OnShow = [&] {
    if (User.Boxes.empty()) shownAtWarning = {Dictionary->DictionaryEditText(),
                                              Dictionary->WordsListEditText()};
  };
  Load("Missing.gld");
  ASSERT_EQ(User.Boxes.size(), 1U);
  EXPECT_EQ(User.Boxes[0].Caption, "Warning");
  EXPECT_EQ(User.Boxes[0].Message, "There is no such dictionary.");
  EXPECT_EQ(shownAtWarning, (std::vector<std::string>{"", ""}));
  EXPECT_TRUE(Errors.Shown.empty());
  EXPECT_FALSE(Err.ErrorFlag);
  EXPECT_EQ(Dictionary->DictionaryFileName, "");
  EXPECT_EQ(Dictionary->WordsListName, "");
  EXPECT_TRUE(AllTablesZero(Dictionary->Tables));
  EXPECT_EQ(Dictionary->WordsList.Count(), 0U);
  EXPECT_EQ(Dictionary->WordsInDictionaryLabelText(), "There are 0 words in the word list.");
}

// Catches a bad value that is reported but does not fail the load, a failure that keeps
// part of the tables or the words, and limits that refuse their own ends.
TEST_F(DictionaryTest, BadValuesFailTheLoadAndClearTheDictionary) {
  struct Row {
    const char* Name;
    std::string From;
    std::string To;
    const char* Report;  // nullptr: the load succeeds
  };
  const std::string longName(256, 'w');
  const Row rows[] = {
      {"probability 1000 accepted", "A=5\r\n", "A=1000\r\n", nullptr},
      {"probability 1001 refused", "A=5\r\n", "A=1001\r\n", "Invalid limits."},
      {"score 0 accepted", "\r\n[LetterScores]\r\nA=5", "\r\n[LetterScores]\r\nA=0", nullptr},
      {"score 1001 refused", "\r\n[LetterScores]\r\nA=5", "\r\n[LetterScores]\r\nA=1001",
       "Invalid limits."},
      {"length score -1 refused", "7=14", "7=-1", "Invalid limits."},
      {"words list name of 255 accepted", "=Words", "=" + longName.substr(1), nullptr},
      {"words list name of 256 refused", "=Words", "=" + longName, "Invalid length."},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    Err.ClearError();
    TRecordedErrors errors;
    std::string text = CompleteDictionary("Words", 5);
    text.replace(text.find(row.From), row.From.size(), row.To);
    Write("Bad.gld", text);
    Write("Words.txt", "ONE\r\nTWO\r\n");
    if (row.Report == nullptr) {
      EXPECT_NO_THROW(Dictionary->LoadDictionary("Bad.gld"));
      EXPECT_TRUE(errors.Shown.empty());
      EXPECT_FALSE(AllTablesZero(Dictionary->Tables));
      continue;
    }
    EXPECT_THROW(Dictionary->LoadDictionary("Bad.gld"), TRaisedErr);
    EXPECT_EQ(errors.Summaries(), std::vector<std::string>{row.Report});
    EXPECT_EQ(Err.Description, row.Report);
    EXPECT_EQ(Err.TrapFunction, "TGridloreForm::LoadDictionary");
    EXPECT_FALSE(Err.ErrorFlag);
    EXPECT_EQ(Dictionary->DictionaryFileName, "Bad.gld");
    EXPECT_EQ(Dictionary->DictionaryEditText(), "Bad");
    EXPECT_TRUE(AllTablesZero(Dictionary->Tables));
    EXPECT_EQ(Dictionary->WordsList.Count(), 0U);
  }
}

// Catches an unreadable words list that is ignored, or one that leaves the tables filled.
TEST_F(DictionaryTest, UnreadableWordsListFailsTheLoad) {
  Write("English.gld", CompleteDictionary("English", 5));
  std::filesystem::create_directory(Folder + "English.txt");
  EXPECT_THROW(Dictionary->LoadDictionary("English.gld"), TRaisedErr);
  EXPECT_EQ(Err.RaiseFunction, "ReadFileBytes");
  EXPECT_EQ(Err.Description, "Failed to read file.");
  EXPECT_EQ(Err.TrapFunction, "TGridloreForm::LoadDictionary");
  EXPECT_FALSE(Err.ErrorFlag);
  EXPECT_TRUE(Errors.Shown.empty());
  EXPECT_TRUE(AllTablesZero(Dictionary->Tables));
  EXPECT_EQ(Dictionary->DictionaryFileName, "English.gld");
}

// Catches a words list or dictionary file that hangs the load (a FIFO) or floods memory
// (a link to /dev/zero): the words list fails the load, the dictionary file is reported by
// its stored text list and loading goes on, as for any file that cannot be read.
TEST_F(DictionaryTest, FifoOrDeviceInPlaceOfAFileIsAFailureNotAHang) {
  alarm(20);
  for (const bool fifo : {true, false}) {
    SCOPED_TRACE(fifo ? "FIFO" : "link to /dev/zero");
    auto plant = [&](const std::string& name) {
      const std::string path = Folder + name;
      std::filesystem::remove(path);
      ASSERT_EQ(fifo ? mkfifo(path.c_str(), 0600) : symlink("/dev/zero", path.c_str()), 0);
    };
    Write("English.gld", CompleteDictionary("English", 5));
    plant("English.txt");
    Errors.Shown.clear();
    EXPECT_THROW(Dictionary->LoadDictionary("English.gld"), TRaisedErr);
    EXPECT_EQ(Err.Description, "Failed to read file.");
    EXPECT_EQ(Err.Parameter1, Folder + "English.txt");
    EXPECT_TRUE(AllTablesZero(Dictionary->Tables));

    Write("Words.txt", "CAT\r\n");
    Write("Good.gld", CompleteDictionary("Words", 7));
    Load("Good.gld");
    plant("Planted.gld");
    Write("Planted.txt", "DOG\r\n");
    Load("Planted.gld");
    EXPECT_EQ(Errors.Summaries(), std::vector<std::string>{"Failed to load file."});
    EXPECT_EQ(Dictionary->Tables.LetterProbabilities[0], 7);
    EXPECT_EQ(Dictionary->WordsList.Count(), 1U);
  }
  alarm(0);
}

// Catches an unreadable dictionary file that fails the whole load instead of being reported
// by the stored text list, after which the load goes on with the tables it had.
TEST_F(DictionaryTest, UnreadableDictionaryFileIsReportedAndLoadingGoesOn) {
  Write("English.gld", CompleteDictionary("English", 5));
  Load("English.gld");
  ASSERT_EQ(symlink("/proc/self/mem", (Folder + "Broken.gld").c_str()), 0);
  Write("Broken.txt", "A\r\nB\r\n");
  Load("Broken.gld");
  EXPECT_EQ(Errors.Summaries(), std::vector<std::string>{"Failed to load file."});
  EXPECT_FALSE(Err.ErrorFlag);
  EXPECT_EQ(Dictionary->DictionaryFileName, "Broken.gld");
  EXPECT_EQ(Dictionary->Tables.LetterProbabilities[0], 5);
  EXPECT_EQ(Dictionary->WordsList.Count(), 2U);
}

// Catches a words-list reader that splits lines wrongly, trims, reads past a NUL or makes an
// entry of the final line break; and a lookup that ignores the ANSI case rule.
TEST_F(DictionaryTest, WordsListLinesAndLookups) {
  struct Row {
    const char* Name;
    std::string Text;
    std::vector<std::string> Entries;
  };
  const Row rows[] = {
      {"CR LF", "Apple\r\n\r\nPEAR\r\n", {"Apple", "", "PEAR"}},
      {"LF", "Apple\n\nPEAR\n", {"Apple", "", "PEAR"}},
      {"CR", "Apple\r\rPEAR\r", {"Apple", "", "PEAR"}},
      {"no final break", "Apple\r\n\r\nPEAR", {"Apple", "", "PEAR"}},
      {"mixed", "A\rB\nC\r\n\n\rD", {"A", "B", "C", "", "", "D"}},
      {"trailing space kept", "PEAR \r\n", {"PEAR "}},
      {"NUL ends the list", std::string("ONE\r\nTW\0O\r\nTHREE\r\n", 19), {"ONE", "TW"}},
      {"only a break", "\r\n", {""}},
      {"empty file", "", {}},
  };
  Write("English.gld", "[Main]\r\n");
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    Write("English.txt", row.Text);
    Load("English.gld");
    EXPECT_EQ(Dictionary->WordsList.Entries(), row.Entries);
    EXPECT_FALSE(Dictionary->WordsList.Modified());
  }
  Write("English.txt", "Apple\r\n\r\nPEAR \r\nPear\r\n\xE9t\xE9\r\n");
  Load("English.gld");
  const TWordsList& words = Dictionary->WordsList;
  EXPECT_TRUE(words.IsInWordsList("APPLE"));
  EXPECT_TRUE(words.IsInWordsList("pear"));
  EXPECT_TRUE(words.IsInWordsList("\xC9T\xC9"));
  EXPECT_FALSE(words.IsInWordsList("APPL"));
  EXPECT_FALSE(words.IsInWordsList("PEAR  "));
}

// Catches names from a dictionary, a game or the open dialog that lead the program to a
// file outside the dictionaries folder.
TEST_F(DictionaryTest, NamesNeverLeaveTheDictionariesFolder) {
  const std::string outside = Sandbox.ProgramDirectory;
  WriteWholeFile(outside + "Outside.gld", CompleteDictionary("Outside", 9));
  WriteWholeFile(outside + "Secret.txt", "SECRET\r\n");
  Write("English.gld", CompleteDictionary("../../Secret", 5));
  Write("Secret.txt", "INSIDE\r\n");

  Load("../English.gld");
  EXPECT_EQ(Dictionary->DictionaryFileName, "English.gld");
  EXPECT_EQ(Dictionary->Tables.LetterProbabilities[0], 5);
  EXPECT_EQ(Dictionary->WordsListName, "../../Secret");
  EXPECT_EQ(Dictionary->WordsListPath(), Folder + "Secret.txt");
  EXPECT_EQ(Dictionary->WordsList.Entries(), std::vector<std::string>{"INSIDE"});

  Load(outside + "Outside.gld");
  EXPECT_EQ(User.Boxes.size(), 1U);
  EXPECT_TRUE(AllTablesZero(Dictionary->Tables));

  Dictionary->DictionaryFileName = "../Outside.gld";
  EXPECT_EQ(Dictionary->CurrentDictionaryPath(), Folder + "Outside.gld");
  EXPECT_EQ(Dictionary->DictionaryPath("/etc/passwd"), Folder + "passwd");
}

// Catches a words-list save that writes when nothing was added or no dictionary is
// current, clears the modified flag, or writes another form than one entry per CR LF line.
TEST_F(DictionaryTest, SaveDictionaryWritesAddedWords) {
  Write("English.gld", "[Main]\r\nWordsListName=Words\r\n");
  Write("Words.txt", "CAT\nDOG");
  Load("English.gld");
  Dictionary->SaveDictionary();
  EXPECT_EQ(ReadWholeFile(Folder + "Words.txt"), "CAT\nDOG");

  Dictionary->AddNewWord("EMU");
  EXPECT_EQ(Dictionary->WordsInDictionaryLabelText(),
            "There are 3 words in the word list; new words.");
  Dictionary->SaveDictionary();
  EXPECT_EQ(ReadWholeFile(Folder + "Words.txt"), "CAT\r\nDOG\r\nEMU\r\n");
  EXPECT_TRUE(Dictionary->WordsList.Modified());
  Dictionary->AddNewWord("GNU");
  ASSERT_EQ(chmod((Folder + "Words.txt").c_str(), 0444), 0);
  Dictionary->SaveDictionary();
  EXPECT_EQ(ReadWholeFile(Folder + "Words.txt"), "CAT\r\nDOG\r\nEMU\r\nGNU\r\n");
  EXPECT_TRUE(Errors.Shown.empty());

  Dictionary->DictionaryFileName.clear();
  Dictionary->AddNewWord("YAK");
  Dictionary->SaveDictionary();
  EXPECT_EQ(ReadWholeFile(Folder + "Words.txt"), "CAT\r\nDOG\r\nEMU\r\nGNU\r\n");
}

// Catches a failed words-list save that damages the old list, passes an exception on, or
// reports under another name.
TEST_F(DictionaryTest, FailedSaveDictionaryKeepsTheOldList) {
  Write("English.gld", "[Main]\r\n");
  const std::string old = "CAT\r\nDOG\r\n";
  Write("English.txt", old);
  Load("English.gld");
  for (int i = 0; i < 1000; ++i) Dictionary->AddNewWord("WORD" + std::to_string(i));
  {
    TFileSizeLimit limit(512);
    EXPECT_NO_THROW(Dictionary->SaveDictionary());
  }
  EXPECT_EQ(ReadWholeFile(Folder + "English.txt"), old);
  EXPECT_EQ(Errors.Summaries(), std::vector<std::string>{"Failed to save dictionary."});
  EXPECT_EQ(Err.TrapFunction, "TGridloreForm::SaveDictionary");
  EXPECT_EQ(Err.Description, "Failed to write file.");
  EXPECT_FALSE(Err.ErrorFlag);
  EXPECT_TRUE(Dictionary->WordsList.Modified());
}

// Catches added words that survive the next dictionary load without having been saved.
TEST_F(DictionaryTest, LoadingAgainDropsUnsavedWords) {
  Write("English.gld", "[Main]\r\n");
  Write("English.txt", "CAT\r\n");
  Load("English.gld");
  Dictionary->AddNewWord("EMU");
  Load("English.gld");
  EXPECT_EQ(Dictionary->WordsList.Entries(), std::vector<std::string>{"CAT"});
  EXPECT_FALSE(Dictionary->WordsList.Modified());
  EXPECT_EQ(Dictionary->WordsInDictionaryLabelText(), "There are 1 words in the word list.");
}

// Catches a words list emptied by a failed load, or never read whole, that a later save
// writes over the player's file: a bad dictionary value after a good load, a file past the
// size bound, a FIFO, a folder that opens and then fails to read, a file without rights.
TEST_F(DictionaryTest, WordsListNotReadWholeIsNeverWrittenOverItsFile) {
  alarm(20);
  const std::string old = "CAT\r\nDOG\r\nEMU\r\n";
  struct Row {
    const char* Name;
    std::function<void(const std::string& path)> Plant;  // the words list file as it is
    bool BadDictionary;
    bool NeedsNoPrivilege;
  };
  const Row rows[] = {
      {"failed dictionary load", [&](const std::string& path) { WriteWholeFile(path, old); },
       true, false},
      {"past the size bound",
       [&](const std::string& path) {
         WriteWholeFile(path, old);
         std::filesystem::resize_file(path, MaxReadFileSize + 1);
       },
       false, false},
      {"FIFO", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }, false,
       false},
      {"read fails after the open",
       [](const std::string& path) { std::filesystem::create_directory(path); }, false, false},
      {"no rights",
       [&](const std::string& path) {
         WriteWholeFile(path, old);
         ASSERT_EQ(chmod(path.c_str(), 0), 0);
       },
       false, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    if (row.NeedsNoPrivilege && geteuid() == 0) continue;  // root reads it anyway
    const std::string path = Folder + "Words.txt";
    std::filesystem::remove_all(path);
    Write("Words.gld", CompleteDictionary("Words", 5));
    Write("Other.txt", "OX\r\n");
    Write("Other.gld", CompleteDictionary("Other", 5));
    Load("Other.gld");
    row.Plant(path);
    struct stat before {};
    ASSERT_EQ(lstat(path.c_str(), &before), 0);
    std::string text = CompleteDictionary("Words", 5);
    if (row.BadDictionary) text.replace(text.find("A=5"), 3, "A=2000");
    Write("Words.gld", text);
    EXPECT_THROW(Dictionary->LoadDictionary("Words.gld"), TRaisedErr);
    ASSERT_EQ(Dictionary->WordsList.Count(), 0U);
    ASSERT_EQ(Dictionary->WordsListPath(), path);
    Errors.Shown.clear();
    Dictionary->AddNewWord("AR");
    Dictionary->SaveDictionary();
    struct stat after {};
    ASSERT_EQ(lstat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_size, before.st_size);
    EXPECT_EQ(after.st_mode, before.st_mode);
    if (S_ISREG(after.st_mode) && after.st_size == static_cast<off_t>(old.size())) {
      chmod(path.c_str(), 0600);
      EXPECT_EQ(ReadWholeFile(path), old);
    }
    EXPECT_TRUE(Errors.Shown.empty());
    std::filesystem::remove_all(path);
  }
  alarm(0);
}

// Catches a list that had no file and is then never saved, or one saved over a file that
// appeared after the load (which it was never read from).
TEST_F(DictionaryTest, WordsListWithoutFileIsSavedOnlyWhileNoneStandsThere) {
  Write("English.gld", "[Main]\r\n");
  Load("English.gld");
  Dictionary->AddNewWord("CAT");
  Dictionary->SaveDictionary();
  EXPECT_EQ(ReadWholeFile(Folder + "English.txt"), "CAT\r\n");
  Dictionary->AddNewWord("DOG");
  Dictionary->SaveDictionary();
  EXPECT_EQ(ReadWholeFile(Folder + "English.txt"), "CAT\r\nDOG\r\n");

  std::filesystem::remove(Folder + "English.txt");
  Load("English.gld");
  Write("English.txt", "PLAYER\r\n");
  Dictionary->AddNewWord("EMU");
  Dictionary->SaveDictionary();
  EXPECT_EQ(ReadWholeFile(Folder + "English.txt"), "PLAYER\r\n");
  EXPECT_TRUE(Errors.Shown.empty());
}

}  // namespace
