// Dictionaries that name their language, code page, own letters and a UTF-8 words list.
#include <gtest/gtest.h>

#include "base/Err.h"
#include "engine/files/TDictionary.h"
#include "engine/files/WordsListAnalysis.h"
#include "support/ScriptedUser.h"
#include "support/TempFolder.h"

namespace {

class DictionaryLanguageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Err.ClearError();
    Folder = Sandbox.Folder.Make("program/GridloreDictionaries");
  }
  void Write(const std::string& name, const std::string& text) const {
    WriteWholeFile(Folder + name, text);
  }
  std::string Read(const std::string& name) const { return ReadWholeFile(Folder + name); }
  void Load(const std::string& name) { ASSERT_NO_THROW(Dictionary.LoadDictionary(name)); }
  // The bytes of a UTF-8 text in the current dictionary's code page.
  std::string Letters(const std::string& utf8) const {
    std::string bytes;
    EXPECT_TRUE(Dictionary.CodePage->FromUtf8(utf8, bytes)) << utf8;
    return bytes;
  }

  TSandboxEnvironment Sandbox;
  std::string Folder;
  TScriptedUser User;
  TRecordedErrors Errors;
  TDictionary Dictionary;
};

const std::string German =
    "[Main]\r\nWordsListName=German\r\nLanguage=Deutsch (German)\r\nCodePage=1252\r\n"
    "Letters=ÄÖÜ\r\nWordsListEncoding=UTF-8\r\n\r\n"
    "[LetterProbabilities]\r\nA=50\r\nE=100\r\nÄ=7\r\nÖ=3\r\n\r\n"
    "[LetterScores]\r\nÜ=9\r\n";

// Catches own letters missing from the tables, keys of own letters not found, and the
// language and code page not taken from "Main".
TEST_F(DictionaryLanguageTest, MainNamesTheLanguageItsCodePageAndLetters) {
  Write("German.gld", German);
  Write("German.txt", "ÄPFEL\n");
  Load("German.gld");
  EXPECT_TRUE(Errors.Shown.empty());
  EXPECT_EQ(Dictionary.LanguageName, "Deutsch (German)");
  EXPECT_EQ(Dictionary.CodePage->Number(), 1252);
  EXPECT_TRUE(Dictionary.WordsListInUtf8);
  const TLetterTables& tables = Dictionary.Tables;
  ASSERT_EQ(tables.Count(), 29);
  EXPECT_EQ(tables.OwnLetters, "\xC4\xD6\xDC");
  EXPECT_EQ(tables.LetterProbabilities[26], 7);
  EXPECT_EQ(tables.LetterProbabilities[27], 3);
  EXPECT_EQ(tables.LetterProbabilities[28], 0);
  EXPECT_EQ(tables.LetterScore('\xDC'), 9);
  EXPECT_EQ(tables.LetterScore('\xD6'), 160 / 3);  // the running sum over the probability
  EXPECT_EQ(tables.LetterScore('\xE4'), 0);        // a lower-case byte is no letter
  EXPECT_EQ(Dictionary.LetterText('\xC4'), "Ä");
  EXPECT_EQ(Dictionary.TypedLetters(U'ö'), "\xD6");
  EXPECT_EQ(Dictionary.TypedLetters(U'ß'), "SS");
  EXPECT_EQ(Dictionary.TypedLetters(U'é'), "E");
}

// Catches a UTF-8 list not converted, entries the code page cannot hold kept as garbage or
// lost when written back, the file's line breaks and byte order mark changed, and case
// folding of the wrong code page.
TEST_F(DictionaryLanguageTest, Utf8WordsListReadExtendedAndWrittenBack) {
  Write("German.gld", German);
  const std::string file = "\xEF\xBB\xBF" "ÄPFEL\nSTRASSE\n日本\nÖL\n\xC3\nZAR\nŁÓDŹ\n";
  Write("German.txt", file);
  Load("German.gld");
  EXPECT_EQ(Dictionary.WordsList.Entries(),
            (std::vector<std::string>{"\xC4PFEL", "STRASSE", "\xD6L", "ZAR"}));
  EXPECT_EQ(Dictionary.WordsInDictionaryLabelText(), "There are 4 words in the word list.");
  EXPECT_TRUE(Dictionary.WordsList.IsInWordsList(Letters("äpfel")));
  EXPECT_TRUE(Dictionary.WordsList.IsInWordsList(Letters("öl")));
  EXPECT_FALSE(Dictionary.WordsList.IsInWordsList("APFEL"));
  EXPECT_EQ(Dictionary.WordsListFileText(), file);

  Dictionary.AddNewWord(Letters("über"));
  Dictionary.SaveDictionary();
  EXPECT_TRUE(Errors.Shown.empty());
  EXPECT_EQ(Read("German.txt"), file + "über\n");

  Load("German.gld");
  EXPECT_EQ(Dictionary.WordsList.Count(), 5U);
  EXPECT_TRUE(Dictionary.WordsList.IsInWordsList(Letters("ÜBER")));
  EXPECT_EQ(Dictionary.WordsListFileText(), file + "über\n");
}

// Catches a list of A to Z alone that a UTF-8 dictionary writes otherwise than a plain one.
TEST_F(DictionaryLanguageTest, AsciiListIsTheSameBytesEitherWay) {
  const std::string file = "APPLE\r\nSTRASSE\r\n";
  for (const bool utf8 : {false, true}) {
    SCOPED_TRACE(utf8);
    Write("Plain.gld", utf8 ? "[Main]\r\nWordsListEncoding=UTF-8\r\n" : "[Main]\r\n");
    Write("Plain.txt", file);
    Load("Plain.gld");
    EXPECT_EQ(Dictionary.WordsListInUtf8, utf8);
    EXPECT_EQ(Dictionary.WordsListFileText(), file);
    Dictionary.AddNewWord("ZED");
    Dictionary.SaveDictionary();
    EXPECT_EQ(Read("Plain.txt"), file + "ZED\r\n");
  }
}

// Catches the new keys changing how a dictionary that has none of them reads: Windows-1252
// bytes in its list as they are, its case folding, its analysis and its tables.
TEST_F(DictionaryLanguageTest, WithoutTheNewKeysADictionaryReadsAsBefore) {
  Write("Old.gld", "[LetterProbabilities]\r\nA=10\r\n");
  const std::string file = "\xC4PFEL\r\nCAF\xC9\r\n";
  Write("Old.txt", file);
  Load("Old.gld");
  EXPECT_EQ(Dictionary.CodePage, &TCodePage::Windows1252());
  EXPECT_FALSE(Dictionary.WordsListInUtf8);
  EXPECT_TRUE(Dictionary.LanguageName.empty());
  EXPECT_EQ(Dictionary.Tables.Count(), 26);
  EXPECT_EQ(Dictionary.WordsList.Entries(), (std::vector<std::string>{"\xC4PFEL", "CAF\xC9"}));
  EXPECT_TRUE(Dictionary.WordsList.IsInWordsList("\xE4pfel"));
  EXPECT_TRUE(Dictionary.WordsList.IsInWordsList("caf\xE9"));
  EXPECT_EQ(Dictionary.WordsListFileText(), file);
  EXPECT_EQ(AnalysisReportText(Dictionary.WordsList, &Dictionary.Tables),
            AnalysisReportText(Dictionary.WordsList));
}

// Catches each code page's own case not used by the list: Polish in Windows-1250, Turkish
// dotted and dotless I in Windows-1254, Latvian in Windows-1257, Esperanto in ISO-8859-3.
TEST_F(DictionaryLanguageTest, EachCodePageComparesWithItsOwnCase) {
  struct TRow {
    const char* CodePage;
    const char* Own;
    const char* Entry;
    const char* Found;
    const char* NotFound;
  };
  const TRow rows[] = {
      {"1250", "ĄĆĘŁŃÓŚŹŻ", "ŻÓŁW", "żółw", "ZOLW"},
      {"1254", "ÇĞİÖŞÜ", "KİTAP", "kitap", "KITAP"},
      {"1254", "ÇĞİÖŞÜ", "KIZ", "kız", "kiz"},
      {"1257", "ĀČĒĢĪĶĻŅŠŪŽ", "ĀBOLS", "ābols", "ABOLS"},
      {"ISO-8859-3", "ĈĜĤĴŜŬ", "ĈEVALO", "ĉevalo", "CEVALO"},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(std::string(row.CodePage) + " " + row.Entry);
    Write("Lang.gld", std::string("[Main]\r\nCodePage=") + row.CodePage + "\r\nLetters=" +
                          row.Own + "\r\nWordsListEncoding=UTF-8\r\n");
    Write("Lang.txt", std::string(row.Entry) + "\r\n");
    Load("Lang.gld");
    ASSERT_TRUE(Errors.Shown.empty());
    ASSERT_EQ(Dictionary.WordsList.Count(), 1U);
    EXPECT_TRUE(Dictionary.WordsList.IsInWordsList(Letters(row.Found)));
    EXPECT_FALSE(Dictionary.WordsList.IsInWordsList(Letters(row.NotFound)));
    const auto report = AnalysisReportText(Dictionary.WordsList, &Dictionary.Tables);
    ASSERT_TRUE(report.has_value());
    const std::string first(Dictionary.WordsList.Entry(0).substr(0, 1));
    if (static_cast<unsigned char>(first[0]) >= 0x80) {
      EXPECT_NE(report->find("; " + first + " = "), std::string::npos);
    }
  }
}

// Catches a code page, encoding or letters that the reader cannot use passing silently.
TEST_F(DictionaryLanguageTest, UnknownValuesFailTheLoad) {
  const char* const mains[] = {
      "CodePage=1251", "WordsListEncoding=UTF-16", "CodePage=1250\r\nLetters=Å",
      "Letters=ÄÄ", "Letters=ä", "Letters=AÄ"};
  for (const char* main : mains) {
    SCOPED_TRACE(main);
    Errors.Shown.clear();
    Write("Bad.gld", std::string("[Main]\r\n") + main + "\r\n");
    Write("Bad.txt", "WORD\r\n");
    EXPECT_ANY_THROW(Dictionary.LoadDictionary("Bad.gld"));
    Err.ClearError();
    EXPECT_FALSE(Errors.Shown.empty());
    EXPECT_EQ(Dictionary.WordsList.Count(), 0U);
  }
}

}  // namespace
