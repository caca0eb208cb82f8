// The hint while the index of a words list just read is being built on a worker thread: the
// list changing under the build (a learned word, the list read again, another dictionary)
// never leaves the hint searching the words as they stood when the build began.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <chrono>
#include <filesystem>
#include <functional>
#include <random>
#include <string>

#include "FormFixture.h"
#include "engine/rules/TMove.h"
#include "engine/rules/TMoveFinder.h"
#include "ui/TGridloreFormTestView.h"

namespace {

// Enough words of the letters A to M that building their index takes a while: the change
// each case makes comes while the build is still under way.
std::string BigWordsList(const std::string& extra) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> length(3, 9);
  std::uniform_int_distribution<int> letter('A', 'M');
  std::string text;
  for (int i = 0; i < 600000; ++i) {
    const int n = length(random);
    for (int k = 0; k < n; ++k) text += static_cast<char>(letter(random));
    text += "\r\n";
  }
  return text + extra;
}

const char* const OtherDictionary =
    "[Main]\r\nWordsListName=Other\r\n"
    "[LetterProbabilities]\r\nA=5\r\n"
    "[LetterScores]\r\nA=1\r\n"
    "[LengthScores]\r\n1=0\r\n2=2\r\n3=4\r\n4=6\r\n5=8\r\n6=10\r\n7=50\r\n";

class IndexBuildHintTest : public TFormTest {
 protected:
  std::string WordsListPath() const { return DictionariesFolder() + "Small.txt"; }
  void AgeWordsListFile() const {
    std::filesystem::last_write_time(
        WordsListPath(), std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
  }
  TMoveFinder& Finder() { return TestView(Form()).MoveFinder(); }
  // The hint the window shows, against the move that a finder given the list as it stands
  // now finds on the same board for the same stock.
  void ExpectHintOfTheListAsItStands(const std::string& expected) {
    TDictionary& dictionary = TestView(Form()).Dictionary();
    TMoveFinder fresh;
    fresh.SetWordsList(&dictionary.WordsList);
    const auto move =
        fresh.FindBestMove(TestView(Form()).Board(), TestView(Form()).Game().Stock(),
                           &dictionary.Tables);
    const std::string freshText = move ? BestMoveText(*move) : NoMoveText();
    EXPECT_EQ(freshText, expected);
    TestView(Form()).ShowBestMoveMenu()->trigger();
    EXPECT_EQ(TestView(Form()).ValidWordLabel()->text().toStdString(), expected);
    EXPECT_FALSE(Finder().IndexBuildPending());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  }
  void ExpectBuildUnderWay() {
    ASSERT_TRUE(Finder().IndexBuildPending());
    ASSERT_FALSE(Finder().IndexBuildDone()) << "the build ended before the change came";
  }
};

struct TChangeCase {
  const char* Name;
  // Words after the big list's, in the list read first.
  std::string FirstExtra;
  // What changes while the build of the first list runs.
  std::function<void()> Change;
  std::string Hint;
};

// Catches a hint from an index built before the change: a word learned meanwhile missing, a
// word of the list read before kept after the list was read again without it, or the words
// of the dictionary left behind searched.
TEST_F(IndexBuildHintTest, AChangeDuringTheBuildIsInTheHint) {
  const std::string spurt = "Best move: \"SPURT\"";
  const std::vector<TChangeCase> cases = {
      {"a word learned", "",
       [this] { TestView(Form()).Dictionary().AddNewWord("SPURT"); },
       spurt},
      {"the list read again with the word", "",
       [this] {
         WriteDictionaryFile("Small.txt", BigWordsList("SPURT\r\n"));
         StartGame();
       },
       spurt},
      {"the list read again without the word", "SPURT\r\n",
       [this] {
         WriteDictionaryFile("Small.txt", BigWordsList(""));
         StartGame();
       },
       NoMoveText()},
      {"another dictionary", "SPURT\r\n",
       [this] {
         WriteDictionaryFile("Other.gld", OtherDictionary);
         WriteDictionaryFile("Other.txt", "TURNS\r\nSTUN\r\n");
         Form().LoadDictionary("Other.gld");
       },
       "Best move: \"TURNS\""},
  };
  for (const TChangeCase& c : cases) {
    SCOPED_TRACE(c.Name);
    InstallSmallDictionary(BigWordsList(c.FirstExtra));
    StartGame();
    ASSERT_NO_FATAL_FAILURE(ExpectBuildUnderWay());
    c.Change();
    // Only the letters N to Z: none of the big list's words can be laid.
    SetStock("NOPRSTU");
    ExpectHintOfTheListAsItStands(c.Hint);
  }
}

// Catches a hint that builds the index on the window's thread although a worker has been
// building it since the list was read, and a build started again for a list kept as it was.
TEST_F(IndexBuildHintTest, TheHintTakesInTheBuildAndAKeptListIsNotBuiltAgain) {
  InstallSmallDictionary(BigWordsList("SPURT\r\n"));
  AgeWordsListFile();
  StartGame();
  ASSERT_NO_FATAL_FAILURE(ExpectBuildUnderWay());
  SetStock("NOPRSTU");
  ExpectHintOfTheListAsItStands("Best move: \"SPURT\"");
  EXPECT_EQ(Finder().IndexBuilds(), 1);
  EXPECT_FALSE(Finder().SearchMayTakeLong());
  StartGame();
  EXPECT_FALSE(Finder().IndexBuildPending());
  SetStock("NOPRSTU");
  ExpectHintOfTheListAsItStands("Best move: \"SPURT\"");
  EXPECT_EQ(Finder().IndexBuilds(), 1);
}

}  // namespace
