// The move finder's index built on a worker thread: whatever happens to the list or the
// finder while the build runs, the next hint is that of the list as it then stands. Runs
// under ThreadSanitizer with make tsan.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <thread>
#include <string>

#include "MoveReference.h"
#include "engine/rules/TMoveFinder.h"

namespace {

// Many words that no hand of the tests makes, so that the build takes a while, and the
// words given.
std::string ListText(const std::string& words) {
  std::mt19937 random(7u);
  const std::string letters = "BFHJKMPUVWXYZ";
  std::string text;
  for (int i = 0; i < 60000; ++i) {
    const int length = 3 + static_cast<int>(random() % 6);
    for (int j = 0; j < length; ++j) text += letters[random() % letters.size()];
    text += "\r\n";
  }
  return text + words;
}

std::string BestWord(TMoveFinder& finder) {
  TBoard board;
  EmptyBoard(board, 10, 10);
  // Longer words score more.
  TLetterTables tables;
  tables.LengthScores = {0, 2, 4, 6, 8, 15, 50};
  const auto move = finder.FindBestMove(board, MakeStock("CATDOGS"), &tables);
  return move ? move->Word : "no move";
}

struct TChangeCase {
  const char* Name;
  // Done right after the build was started; the hint must then be Expected.
  void (*Change)(TWordsList& list, TWordsList& other, TMoveFinder& finder);
  const char* Expected;
  int IndexBuilds;  // after the hint; -1 when it may be one or two
};

// Catches a hint from a stale index: one adopted for a list that has changed or is no longer
// the finder's, or learned words and reloads that happen during the build lost at adoption.
TEST(MoveFinderBackgroundTest, NeverHintsFromAStaleIndex) {
  const TChangeCase cases[] = {
      {"nothing changes", [](TWordsList&, TWordsList&, TMoveFinder&) {}, "CAT", 1},
      {"a word is learned",
       [](TWordsList& list, TWordsList&, TMoveFinder&) { list.AddNewWord("DOGCATS"); }, "DOGCATS",
       1},
      {"the list is read again from its file, without the learned word, and announced",
       [](TWordsList& list, TWordsList&, TMoveFinder& finder) {
         list.AddNewWord("DOGCATS");
         list.SetFromText(ListText("CAT\r\n"));
         finder.WordsListReloaded();
       },
       "CAT", 1},
      {"the list is read again with other words, announced",
       [](TWordsList& list, TWordsList&, TMoveFinder& finder) {
         list.SetFromText(ListText("DOGS\r\n"));
         finder.WordsListReloaded();
       },
       "DOGS", 2},
      {"the list is read again with other words, of the same length, not announced",
       [](TWordsList& list, TWordsList&, TMoveFinder&) { list.SetFromText(ListText("GOD\r\n")); },
       "GOD", -1},
      {"the list is read again with other words, not announced",
       [](TWordsList& list, TWordsList&, TMoveFinder&) { list.SetFromText("TOAD\r\n"); }, "TOAD",
       2},
      {"another dictionary is chosen",
       [](TWordsList&, TWordsList& other, TMoveFinder& finder) { finder.SetWordsList(&other); },
       "DOCS", 1},
      {"another dictionary is chosen and the first again",
       [](TWordsList& list, TWordsList& other, TMoveFinder& finder) {
         finder.SetWordsList(&other);
         finder.SetWordsList(&list);
       },
       "CAT", 1},
  };
  for (const TChangeCase& c : cases) {
    for (int round = 0; round < 3; ++round) {
      SCOPED_TRACE(std::string(c.Name) + ", round " + std::to_string(round));
      TWordsList list;
      list.SetFromText(ListText("CAT\r\n"));
      TWordsList other;
      other.SetFromText("DOCS\r\n");
      TMoveFinder finder;
      finder.SetWordsList(&list);
      finder.StartIndexBuild();
      EXPECT_TRUE(finder.IndexBuildPending());
      // The later rounds let the build finish first.
      if (round == 2) {
        while (!finder.IndexBuildDone()) std::this_thread::yield();
      }
      c.Change(list, other, finder);
      EXPECT_EQ(BestWord(finder), c.Expected);
      EXPECT_FALSE(finder.IndexBuildPending());
      if (c.IndexBuilds >= 0) {
        EXPECT_EQ(finder.IndexBuilds(), c.IndexBuilds);
      }
      // And the index stays in step afterwards.
      list.AddNewWord("ACDGOST");
      other.AddNewWord("ACDGOST");
      EXPECT_EQ(BestWord(finder), "ACDGOST");
    }
  }
}

// Catches a snapshot of another version taken for the list's, and a finder that cannot be
// dropped, copied or handed a new build while one runs.
TEST(MoveFinderBackgroundTest, TakesOnlySnapshotsOfTheListAsItStands) {
  TWordsList list;
  list.SetFromText(ListText("CAT\r\n"));
  const auto before = std::make_shared<const TWordsList>(list);
  list.AddNewWord("DOGS");
  TMoveFinder finder;
  finder.SetWordsList(&list);
  EXPECT_FALSE(finder.StartIndexBuild(before));
  EXPECT_FALSE(finder.IndexBuildPending());
  EXPECT_TRUE(finder.StartIndexBuild(std::make_shared<const TWordsList>(list)));
  EXPECT_TRUE(finder.SearchMayTakeLong() || finder.IndexBuildDone());
  // A second start drops the first. Once it is done, taking it in does not take long.
  finder.StartIndexBuild();
  while (!finder.IndexBuildDone()) std::this_thread::yield();
  EXPECT_FALSE(finder.SearchMayTakeLong());
  {
    TMoveFinder dropped;
    dropped.SetWordsList(&list);
    dropped.StartIndexBuild();
  }
  TMoveFinder copy(finder);
  EXPECT_FALSE(copy.IndexBuildPending());
  EXPECT_EQ(BestWord(finder), "DOGS");
  EXPECT_EQ(finder.IndexBuilds(), 1);
  EXPECT_FALSE(finder.SearchMayTakeLong());
  EXPECT_EQ(BestWord(copy), "DOGS");

  // An index built from a copy of the list is taken in, one of another version not.
  const auto index = BuildMoveIndex(TWordsList(list));
  TMoveFinder adopting;
  adopting.SetWordsList(&list);
  EXPECT_TRUE(adopting.AdoptIndex(index));
  EXPECT_EQ(BestWord(adopting), "DOGS");
  EXPECT_EQ(adopting.IndexBuilds(), 1);
  list.AddNewWord("GOATS");
  EXPECT_FALSE(adopting.AdoptIndex(index));
  EXPECT_EQ(BestWord(adopting), "GOATS");
}

}  // namespace
