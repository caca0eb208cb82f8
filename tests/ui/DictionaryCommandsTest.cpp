// The dictionary commands as the player sees them: "Load dictionary" with its dialog, and
// "Analyze words list" with its report and warnings.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>
#include <array>
#include <filesystem>
#include <sstream>

#include "FormFixture.h"
#include "ui/TGridloreFormTestView.h"

namespace {

class DictionaryCommandsTest : public TFormTest {};

std::string WordsCountCaption(const std::string& wordsListFile) {
  const std::string text = ReadWholeFile(wordsListFile);
  std::size_t lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
  if (!text.empty() && text.back() != '\n') ++lines;
  return "There are " + std::to_string(lines) + " words in the word list.";
}

// Catches a dictionary taken from the folder the player picked instead of the dictionaries
// folder, a dialog that starts elsewhere than at the current dictionary, or a missing one
// that is not warned about exactly once.
TEST_F(DictionaryCommandsTest, LoadDictionaryAlwaysReadsFromTheDictionariesFolder) {
  InstallShippedDictionaries();
  const std::string elsewhere = Sandbox.Folder.Make("elsewhere");
  // A file elsewhere that would fail to load, and one that has no twin in the folder.
  WriteWholeFile(elsewhere + "British.gld", "[LetterProbabilities]\r\nA=1001\r\n");
  WriteWholeFile(elsewhere + "Other.gld", "[Main]\r\nWordsListName=English\r\n");
  StartGame();
  TGridloreForm& form = Form();
  ASSERT_EQ(TestView(form).DictionaryEdit()->text(), "English");
  const std::string british = WordsCountCaption(DictionariesFolder() + "British.txt");
  const struct {
    const char* Name;
    std::string Picked;  // empty: the dialog is cancelled
    std::vector<std::string> Boxes;
    const char* DictionaryShown;
    const char* WordsListShown;
    std::string WordsCount;
  } cases[] = {
      {"a dictionary of the folder", DictionariesFolder() + "British.gld", {}, "British",
       "British", british},
      {"a file elsewhere with a twin in the folder", elsewhere + "British.gld", {}, "British",
       "British", british},
      {"a file elsewhere without a twin", elsewhere + "Other.gld",
       {"Warning: There is no such dictionary."}, "", "", "There are 0 words in the word list."},
      {"the dialog cancelled", "", {}, "English", "English",
       WordsCountCaption(DictionariesFolder() + "English.txt")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    form.LoadDictionary("English.gld");
    User.Boxes.clear();
    Seam.Dialogs.clear();
    Seam.Pick(c.Picked);
    TestView(form).LoadDictionaryMenu()->trigger();
    ASSERT_EQ(Seam.Dialogs.size(), 1u);
    EXPECT_EQ(Seam.Dialogs[0].Kind, "open");
    EXPECT_EQ(Seam.Dialogs[0].FilterCaption, "Grid lore dictionary (*.gld)");
    EXPECT_EQ(Seam.Dialogs[0].Pattern, "*.gld");
    EXPECT_EQ(Seam.Dialogs[0].StartName, DictionariesFolder() + "English.gld");
    EXPECT_EQ(BoxTexts(User), c.Boxes);
    EXPECT_TRUE(Errors.Shown.empty());
    EXPECT_EQ(TestView(form).DictionaryEdit()->text().toStdString(), c.DictionaryShown);
    EXPECT_EQ(TestView(form).WordsListEdit()->text().toStdString(), c.WordsListShown);
    EXPECT_EQ(TestView(form).WordsInDictionaryLabel()->text().toStdString(), c.WordsCount);
    EXPECT_TRUE(TestView(form).LoadDictionaryMenu()->isEnabled());
  }
}

// Catches a failing dictionary under "Load dictionary" that is not reported with the
// command's summary.
TEST_F(DictionaryCommandsTest, LoadDictionaryReportsAFailingDictionary) {
  InstallSmallDictionary();
  WriteDictionaryFile("Bad.gld", "[LengthScores]\r\n3=1001\r\n");
  StartGame();
  Seam.Pick(DictionariesFolder() + "Bad.gld");
  TestView(Form()).LoadDictionaryMenu()->trigger();
  EXPECT_EQ(Errors.Summaries(),
            (std::vector<std::string>{"Invalid limits.", "Failed to load dictionary."}));
  EXPECT_EQ(TestView(Form()).DictionaryEdit()->text(), "Bad");
  EXPECT_EQ(TestView(Form()).Dictionary().Tables.LengthScores[2], 0);
}

// The report as the program words it, from counts made here.
std::string ExpectedReport(const std::vector<std::string>& entries) {
  std::array<long long, 10> lengths{};
  long long other = 0;
  std::array<long long, 26> letters{};
  long long total = 0;
  for (const std::string& entry : entries) {
    if (entry.empty() || entry.size() > 10) {
      ++other;
    } else {
      ++lengths[entry.size() - 1];
    }
    for (char c : entry) {
      const char upper = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
      if (upper < 'A' || upper > 'Z') continue;
      ++letters[static_cast<std::size_t>(upper - 'A')];
      ++total;
    }
  }
  std::ostringstream report;
  report << "Analyze report:\n\n* Letters = " << total
         << "\n* Number of words, by word length: ";
  for (std::size_t n = 1; n <= 10; ++n) report << n << " = " << lengths[n - 1] << "; ";
  report << "other lengths = " << other
         << ";\n* Letter probabilities (the total is 1000), rounded: ";
  for (int i = 0; i < 26; ++i) {
    report << static_cast<char>('A' + i) << " = "
           << 1000 * letters[static_cast<std::size_t>(i)] / total << "; ";
  }
  return report.str();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  std::string line;
  while (std::getline(stream, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// Catches a report that rounds instead of truncating, drifts from its wording, or
// analyses something else than the words list in memory.
TEST_F(DictionaryCommandsTest, AnalyzeWordsListShowsTheExactReport) {
  InstallSmallDictionary("cat\r\nDog\r\n");
  StartGame();
  TestView(Form()).AnalyzeWordsListMenu()->trigger();
  ASSERT_EQ(User.Boxes.size(), 1u);
  EXPECT_EQ(User.Boxes[0].Caption, "Message");
  EXPECT_EQ(User.Boxes[0].Style & mb::IconMask, mb::IconInformation);
  EXPECT_EQ(User.Boxes[0].Message,
            "Analyze report:\n\n* Letters = 6\n* Number of words, by word length: 1 = 0; 2 = 0; "
            "3 = 2; 4 = 0; 5 = 0; 6 = 0; 7 = 0; 8 = 0; 9 = 0; 10 = 0; other lengths = 0;\n"
            "* Letter probabilities (the total is 1000), rounded: A = 166; B = 0; C = 166; "
            "D = 166; E = 0; F = 0; G = 166; H = 0; I = 0; J = 0; K = 0; L = 0; M = 0; N = 0; "
            "O = 166; P = 0; Q = 0; R = 0; S = 0; T = 166; U = 0; V = 0; W = 0; X = 0; Y = 0; "
            "Z = 0; ");

  // A word put on the board and added to the list counts too.
  SetStock("TO.....");
  ASSERT_EQ(Drag(Slot(1), Cell(3, 3)), TDragResult::Dropped);
  ASSERT_EQ(Drag(Slot(2), Cell(3, 4)), TDragResult::Dropped);
  Form().PutWordButtonClick();
  ASSERT_EQ(TestView(Form()).Dictionary().WordsList.Entries().back(), "TO");
  User.Boxes.clear();
  TestView(Form()).AnalyzeWordsListMenu()->trigger();
  ASSERT_EQ(User.Boxes.size(), 1u);
  EXPECT_EQ(User.Boxes[0].Message,
            "Analyze report:\n\n* Letters = 8\n* Number of words, by word length: 1 = 0; 2 = 1; "
            "3 = 2; 4 = 0; 5 = 0; 6 = 0; 7 = 0; 8 = 0; 9 = 0; 10 = 0; other lengths = 0;\n"
            "* Letter probabilities (the total is 1000), rounded: A = 125; B = 0; C = 125; "
            "D = 125; E = 0; F = 0; G = 125; H = 0; I = 0; J = 0; K = 0; L = 0; M = 0; N = 0; "
            "O = 250; P = 0; Q = 0; R = 0; S = 0; T = 250; U = 0; V = 0; W = 0; X = 0; Y = 0; "
            "Z = 0; ");
}

// Catches a report of the shipped list whose counts differ from the list's own.
TEST_F(DictionaryCommandsTest, AnalyzeWordsListReportsTheShippedEnglishList) {
  InstallShippedDictionaries();
  StartGame();
  TestView(Form()).AnalyzeWordsListMenu()->trigger();
  ASSERT_EQ(User.Boxes.size(), 1u);
  EXPECT_EQ(User.Boxes[0].Caption, "Message");
  const std::vector<std::string> entries =
      Lines(ReadWholeFile(DictionariesFolder() + "English.txt"));
  ASSERT_GT(entries.size(), 1000u);
  EXPECT_EQ(User.Boxes[0].Message, ExpectedReport(entries));
}

// Catches an analysis of a list with no letters that shows a report (or divides by zero).
TEST_F(DictionaryCommandsTest, AnalyzeWordsListWarnsWhenThereIsNothingToAnalyze) {
  const struct {
    const char* Name;
    const char* WordsList;  // null: no dictionary at all
  } cases[] = {{"no dictionary", nullptr}, {"only digits and empty lines", "123\r\n\r\n-\r\n"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    if (c.WordsList != nullptr) InstallSmallDictionary(c.WordsList);
    StartGame();
    User.Boxes.clear();
    TestView(Form()).AnalyzeWordsListMenu()->trigger();
    EXPECT_EQ(BoxTexts(User), std::vector<std::string>{"Warning: There is nothing to analyze."});
  }
}

}  // namespace
