#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/files/TDictionary.h"
#include "engine/files/TIniContents.h"
#include "support/ScriptedUser.h"
#include "support/TempFolder.h"

namespace {

const std::string ShippedFolder = GRIDLORE_DATA_DIR "/GridloreDictionaries/";

struct TShipped {
  const char* Name;
  const char* OwnSpelling;    // in this list only
  const char* OtherSpelling;  // in the other list only
};

class ShippedDictionariesTest : public ::testing::TestWithParam<TShipped> {
 protected:
  void SetUp() override {
    Err.ClearError();
    Folder = Sandbox.Folder.Make("program/GridloreDictionaries");
    for (const char* extension : {".gld", ".txt"}) {
      std::filesystem::copy_file(ShippedFolder + GetParam().Name + extension,
                                 Folder + GetParam().Name + extension);
    }
    ASSERT_NO_THROW(Dictionary.LoadDictionary(std::string(GetParam().Name) + ".gld"));
    ASSERT_TRUE(User.Boxes.empty());
    ASSERT_TRUE(Errors.Shown.empty());
  }

  TSandboxEnvironment Sandbox;
  std::string Folder;
  TScriptedUser User;
  TRecordedErrors Errors;
  TDictionary Dictionary;
};

// Catches a shipped words list with names, apostrophes, accents, single letters, lower
// case, duplicates, or fewer words than the size 70 lists hold.
TEST_P(ShippedDictionariesTest, WordsAreUpperCaseLettersOfTwoOrMore) {
  const auto& words = Dictionary.WordsList.Entries();
  EXPECT_GT(words.size(), 110000U);
  EXPECT_EQ(Dictionary.WordsListName, GetParam().Name);
  for (const std::string& word : words) {
    ASSERT_GE(word.size(), 2U) << word;
    ASSERT_TRUE(std::all_of(word.begin(), word.end(), [](char c) { return c >= 'A' && c <= 'Z'; }))
        << word;
  }
  EXPECT_TRUE(std::adjacent_find(words.begin(), words.end(), std::greater_equal<>()) ==
              words.end());
  for (const char* word : {"CAT", "quiz", "Aardvark", GetParam().OwnSpelling}) {
    EXPECT_TRUE(Dictionary.WordsList.IsInWordsList(word)) << word;
  }
  for (const char* word : {"I", "A", "ZZXQJ", GetParam().OtherSpelling}) {
    EXPECT_FALSE(Dictionary.WordsList.IsInWordsList(word)) << word;
  }
}

// Catches letter probabilities that are not the list's own letter frequencies in parts per
// thousand, truncated, as the words list analysis reports them.
TEST_P(ShippedDictionariesTest, ProbabilitiesAreTheListsLetterFrequencies) {
  std::array<std::int64_t, 26> counts{};
  std::int64_t total = 0;
  for (const std::string& word : Dictionary.WordsList.Entries()) {
    for (char c : word) {
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
      if (c < 'A' || c > 'Z') continue;
      ++counts[static_cast<std::size_t>(c - 'A')];
      ++total;
    }
  }
  for (std::size_t i = 0; i < 26; ++i) {
    SCOPED_TRACE(std::string(1, static_cast<char>('A' + i)));
    EXPECT_EQ(Dictionary.Tables.LetterProbabilities[i], 1000 * counts[i] / total);
    EXPECT_GT(Dictionary.Tables.LetterProbabilities[i], 0);
  }
}

// Catches letter scores outside the familiar 1 to 10, or a rarer letter worth less than a
// more common one; and length scores that do not grow with the letters laid or give no
// clear bonus for all seven.
TEST_P(ShippedDictionariesTest, ScoresRiseWithRarityAndLength) {
  const TLetterTables& tables = Dictionary.Tables;
  for (std::size_t a = 0; a < 26; ++a) {
    EXPECT_GE(tables.LetterScores[a], 1);
    EXPECT_LE(tables.LetterScores[a], 10);
    for (std::size_t b = 0; b < 26; ++b) {
      if (tables.LetterProbabilities[a] < tables.LetterProbabilities[b]) {
        EXPECT_GE(tables.LetterScores[a], tables.LetterScores[b])
            << static_cast<char>('A' + a) << " against " << static_cast<char>('A' + b);
      }
    }
  }
  EXPECT_EQ(tables.LetterScore('E'), 1);
  EXPECT_EQ(tables.LetterScore('Q'), 10);
  for (int n = 2; n < 7; ++n) EXPECT_LT(tables.LengthScore(n), tables.LengthScore(n + 1)) << n;
  EXPECT_GE(tables.LengthScore(7), 3 * tables.LengthScore(6));
}

// Catches shipped files in another form than the program's own: the dictionary as the
// stored text list writes it, the words list one entry per CR LF line.
TEST_P(ShippedDictionariesTest, FilesAreInTheProgramsOwnForm) {
  const std::string dictionary = ReadWholeFile(Folder + GetParam().Name + ".gld");
  EXPECT_EQ(TIniContents(dictionary).GetText(), dictionary);
  const TIniContents contents(dictionary);
  ASSERT_EQ(contents.SectionsCount(), 4U);
  // WordsListName and Language; English needs no code page of its own.
  EXPECT_EQ(contents.SectionLines("Main").size(), 2U);
  EXPECT_EQ(contents.SectionLines("LetterProbabilities").size(), 26U);
  EXPECT_EQ(contents.SectionLines("LetterScores").size(), 26U);
  EXPECT_EQ(contents.SectionLines("LengthScores").size(), 7U);
  EXPECT_EQ(ReadWholeFile(Folder + GetParam().Name + ".txt"), Dictionary.WordsList.ToText());
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedDictionariesTest,
                         ::testing::Values(TShipped{"English", "COLOR", "COLOUR"},
                                           TShipped{"British", "COLOUR", "COLOR"}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Catches dictionaries shipped without the word lists' licence notice.
TEST(ShippedDictionariesNoticeTest, LicenceNoticeShipsBeside) {
  const std::string notice = ReadWholeFile(ShippedFolder + "WordLists-Copyright.txt");
  EXPECT_NE(notice.find("wamerican-large"), std::string::npos);
  EXPECT_NE(notice.find("wbritish-large"), std::string::npos);
  EXPECT_NE(notice.find("Kevin Atkinson"), std::string::npos);
}

}  // namespace
