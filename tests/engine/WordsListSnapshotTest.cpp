// A copy of a words list handed to a worker thread while the original goes on changing, as
// the window hands the move finder's index build a snapshot: the copy shares the entries as
// read, so it must see none of the changes and race with none of them. Runs under
// ThreadSanitizer with make tsan.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>

#include "MoveReference.h"
#include "engine/rules/TMoveFinder.h"
#include "engine/rules/TWordsList.h"

namespace {

std::string Lines(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += "W" + std::to_string(i) + "\r\n";
  return text;
}

// Catches a copy that shares what the original later changes: words appended to the read
// buffer, a list read anew or cleared into memory the copy still reads, or a move that
// leaves the original without entries.
TEST(WordsListSnapshotTest, ACopyReadOnAnotherThreadKeepsItsEntriesWhileTheOriginalChanges) {
  TWordsList list;
  list.SetFromText(Lines(200000));
  list.AddNewWord("LEARNED");
  const auto snapshot = std::make_shared<const TWordsList>(list);
  ASSERT_EQ(snapshot->Version(), list.Version());
  std::size_t bytes = 0;
  bool same = true;
  std::thread reader([&] {
    for (int pass = 0; pass < 3; ++pass) {
      for (std::size_t i = 0; i < snapshot->Count(); ++i) bytes += snapshot->Entry(i).size();
    }
    same = snapshot->Count() == 200001 && snapshot->Entry(0) == "W0" &&
           snapshot->Entry(200000) == "LEARNED" && snapshot->IsInWordsList("w199999");
  });
  for (int i = 0; i < 2000; ++i) list.AddNewWord("NEW" + std::to_string(i));
  TWordsList kept = std::move(list);
  list.Clear();
  list.SetFromText(Lines(1000));
  list = std::move(kept);
  list.SetFromText("OTHER\r\n");
  reader.join();
  EXPECT_TRUE(same);
  EXPECT_GT(bytes, 0u);
  EXPECT_EQ(list.Count(), 1u);
  EXPECT_FALSE(snapshot->IsInWordsList("NEW0"));
  EXPECT_TRUE(snapshot->IsInWordsList("learned"));
}

// Catches an index built from a shared copy that differs from one built from the list
// itself, and an index the finder refuses although the copy had the list's version.
TEST(WordsListSnapshotTest, TheFinderBuildsFromASharedCopyAsFromTheList) {
  TWordsList list;
  list.SetFromText(Lines(50000) + "CAT\r\nDOG\r\n");
  list.AddNewWord("COAT");
  TMoveFinder finder;
  finder.SetWordsList(&list);
  ASSERT_TRUE(finder.StartIndexBuild(std::make_shared<const TWordsList>(list)));
  list.AddNewWord("DOGS");
  const TStock stock = MakeStock("CATDOGS");
  TBoard board;
  EmptyBoard(board, 10, 10);
  TLetterTables tables;
  tables.LengthScores = {0, 2, 4, 6, 8, 15, 50};
  const auto move = finder.FindBestMove(board, stock, &tables);
  EXPECT_EQ(finder.IndexBuilds(), 1);
  TMoveFinder direct;
  direct.SetWordsList(&list);
  const auto expected = direct.FindBestMove(board, stock, &tables);
  ASSERT_TRUE(move && expected);
  EXPECT_EQ(move->Word, expected->Word);
  EXPECT_EQ(move->Word.size(), 4u);
}

}  // namespace
