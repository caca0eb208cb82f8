#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "base/Err.h"
#include "engine/files/TOptions.h"
#include "engine/files/TRecords.h"
#include "engine/rules/ShuffleStock.h"
#include "engine/rules/TMath.h"
#include "support/ScriptedUser.h"
#include "support/TempFolder.h"

namespace {

class RecordsTest : public ::testing::Test {
 protected:
  void SetUp() override { Err.ClearError(); }
  std::string PathOf(const std::string& name) const { return Folder.Path() + name; }

  TTempFolder Folder;
  TScriptedUser User;
  TRecordedErrors Errors;
};

struct TNote {
  const char* Dictionary;
  int Columns, Rows;
  std::int32_t Score;
  const char* Word;
  std::int32_t Points;
  bool NewScore, NewMove;
  const char* Mark;
};

// Catches records that are not kept apart by dictionary and board size, a worse score or
// move taken for a record, a better one missed, and marks that say otherwise than what
// changed; each step is written to the file at once and read back by a fresh start.
TEST_F(RecordsTest, MovesSetRecordsPerDictionaryAndSize) {
  const std::vector<TNote> notes = {
      // The first game of a size: its first move sets both records.
      {"English", 15, 15, 12, "CAT", 12, true, true,
       "New records for English, 15 x 15: best score 12; best move \"CAT\", 12 points."},
      {"English", 15, 15, 20, "AT", 8, true, false,
       "New record for English, 15 x 15: best score 20."},
      // A worse move and no better score: nothing.
      {"English", 15, 15, 20, "TO", 3, false, false, ""},
      // A later game of the same size that stays below.
      {"English", 15, 15, 15, "QUIZ", 15, false, true,
       "New record for English, 15 x 15: best move \"QUIZ\", 15 points."},
      // Another size and another dictionary start from nothing.
      {"English", 10, 10, 5, "OX", 5, true, true,
       "New records for English, 10 x 10: best score 5; best move \"OX\", 5 points."},
      {"French", 15, 15, 9, "ETE", 9, true, true,
       "New records for French, 15 x 15: best score 9; best move \"ETE\", 9 points."},
      // No dictionary: no records.
      {"", 15, 15, 50, "ZZ", 50, false, false, ""},
  };
  TRecords records(PathOf(RecordsFileName));
  records.Load();
  for (const TNote& note : notes) {
    SCOPED_TRACE(std::string(note.Dictionary) + " " + note.Word);
    const TNewRecords improved = records.NoteMove(note.Dictionary, note.Columns, note.Rows,
                                                  note.Score, note.Word, note.Points);
    EXPECT_EQ(improved.BestScore, note.NewScore);
    EXPECT_EQ(improved.BestMove, note.NewMove);
    EXPECT_EQ(TRecords::NewRecordText(note.Dictionary, note.Columns, note.Rows, improved,
                                      records.Record(note.Dictionary, note.Columns, note.Rows)),
              note.Mark);
  }
  EXPECT_TRUE(Errors.Shown.empty());
  EXPECT_EQ(Folder.Read(RecordsFileName),
            "[English 15x15]\r\nBestScore=20\r\nBestMoveWord=QUIZ\r\nBestMovePoints=15\r\n\r\n"
            "[English 10x10]\r\nBestScore=5\r\nBestMoveWord=OX\r\nBestMovePoints=5\r\n\r\n"
            "[French 15x15]\r\nBestScore=9\r\nBestMoveWord=ETE\r\nBestMovePoints=9\r\n\r\n");

  TRecords again(PathOf(RecordsFileName));
  again.Load();
  const TRecord english = again.Record("English", 15, 15);
  EXPECT_EQ(english.BestScore, 20);
  EXPECT_EQ(english.BestMoveWord, "QUIZ");
  EXPECT_EQ(english.BestMovePoints, 15);
  EXPECT_EQ(again.Record("English", 20, 20).BestScore, 0);
  EXPECT_EQ(again.RecordsText(),
            "Records:\n\n* English, 15 x 15: best score 20; best move \"QUIZ\", 15 points."
            "\n* English, 10 x 10: best score 5; best move \"OX\", 5 points."
            "\n* French, 15 x 15: best score 9; best move \"ETE\", 9 points.");
}

// Catches a record that stays when its move is undone: the file must hold again exactly
// what it held before the move (a section the move added gone, the values of a section it
// changed back in their places, as stored, other sections untouched), the record read again
// must be the old one, and undoing two moves newest first must step back through both.
TEST_F(RecordsTest, TakingBackAMoveRestoresTheRecordsFileAsItWas) {
  const std::string other = "[French 15x15]\r\nBestScore=9\r\nBestMoveWord=ETE\r\nBestMovePoints=9\r\n\r\n";
  struct TCase {
    const char* Name;
    std::string Before;
  };
  const TCase cases[] = {
      {"no file", ""},
      {"another section only", other},
      {"a record to beat, stored as hand-written",
       "[English 15x15]\r\nBestScore=07\r\nBestMoveWord=to\r\nBestMovePoints=4\r\n\r\n" + other},
      {"a section without the word", "[English 15x15]\r\nBestScore=7\r\nBestMovePoints=4\r\n\r\n" + other},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    std::filesystem::remove(PathOf(RecordsFileName));
    if (!c.Before.empty()) WriteWholeFile(PathOf(RecordsFileName), c.Before);
    TRecords records(PathOf(RecordsFileName));
    records.Load();
    const TRecord old = records.Record("English", 15, 15);

    TRecordsChange first;
    TRecordsChange second;
    ASSERT_TRUE(records.NoteMove("English", 15, 15, 12, "CAT", 12, &first).Any());
    const std::string afterFirst = Folder.Read(RecordsFileName);
    ASSERT_TRUE(records.NoteMove("English", 15, 15, 30, "QUIZ", 18, &second).Any());
    TRecordsChange none;
    EXPECT_FALSE(records.NoteMove("English", 15, 15, 29, "AT", 1, &none).Any());
    EXPECT_FALSE(none.Made);
    ASSERT_NE(Folder.Read(RecordsFileName), afterFirst);

    records.TakeBack(second);
    EXPECT_EQ(Folder.Read(RecordsFileName), afterFirst);
    EXPECT_EQ(records.Record("English", 15, 15).BestMoveWord, "CAT");
    records.TakeBack(first);
    if (c.Name == std::string("a section without the word")) {
      // The word it lacked reads as empty and is written so.
      EXPECT_EQ(Folder.Read(RecordsFileName),
                "[English 15x15]\r\nBestScore=7\r\nBestMovePoints=4\r\nBestMoveWord=\r\n\r\n" +
                    other);
    } else {
      EXPECT_EQ(Folder.Read(RecordsFileName), c.Before);
    }
    EXPECT_EQ(records.Record("English", 15, 15).BestScore, old.BestScore);
    EXPECT_EQ(records.Record("English", 15, 15).BestMoveWord, old.BestMoveWord);
    TRecords again(PathOf(RecordsFileName));
    again.Load();
    EXPECT_EQ(again.Record("English", 15, 15).BestScore, old.BestScore);
    EXPECT_EQ(again.RecordsText(), records.RecordsText());
    EXPECT_TRUE(Errors.Shown.empty());
  }
}

// Catches a missing file taken for a failure, and a Records command that shows an empty
// list instead of saying so.
TEST_F(RecordsTest, MissingFileHasNoRecords) {
  TRecords records(PathOf(RecordsFileName));
  records.Load();
  EXPECT_EQ(records.RecordsText(), "There are no records yet.");
  EXPECT_TRUE(Errors.Shown.empty());
  EXPECT_FALSE(std::filesystem::exists(PathOf(RecordsFileName)));
}

struct TBadFile {
  const char* Name;
  std::string Text;
  std::vector<std::string> Reports;
  std::int32_t BestScore;
  const char* Word;
};

// Catches a hand-edited file that stops the game, a bad value taken as a record, a report
// that is not the stored text list's own in place, and an error flag left set for the game
// to trip over; the next record replaces the bad values.
TEST_F(RecordsTest, HandEditedBadValuesAreReportedAndTheGameGoesOn) {
  const std::string longWord(31, 'A');
  const std::vector<TBadFile> cases = {
      {"negative score",
       "[English 15x15]\r\nBestScore=-3\r\nBestMoveWord=CAT\r\nBestMovePoints=4\r\n",
       {"Invalid limits."},
       0,
       "CAT"},
      {"not a number", "[English 15x15]\r\nBestScore=lots\r\nBestMovePoints=x\r\n", {}, 0, ""},
      {"word too long",
       "[English 15x15]\r\nBestScore=7\r\nBestMoveWord=" + longWord + "\r\n",
       {"Invalid length."},
       7,
       ""},
      {"points too big",
       "[english 15X15]\r\nbestscore=8\r\nBestMovePoints=99999999999\r\n",
       {},
       8,
       ""},
      {"garbage lines", "x\r\n[English 15x15\r\n=\r\n\x01\x02\r\n", {}, 0, ""},
  };
  for (const TBadFile& bad : cases) {
    SCOPED_TRACE(bad.Name);
    Errors.Shown.clear();
    Folder.Write(RecordsFileName, bad.Text);
    TRecords records(PathOf(RecordsFileName));
    records.Load();
    const TRecord record = records.Record("English", 15, 15);
    EXPECT_EQ(Errors.Summaries(), bad.Reports);
    EXPECT_FALSE(Err.ErrorFlag);
    EXPECT_EQ(record.BestScore, bad.BestScore);
    EXPECT_EQ(record.BestMoveWord, bad.Word);
    // Read once: a later move reports nothing again, and a record replaces the bad values.
    const TNewRecords improved = records.NoteMove("English", 15, 15, 100, "ZAX", 40);
    EXPECT_TRUE(improved.BestScore && improved.BestMove);
    EXPECT_EQ(Errors.Shown.size(), bad.Reports.size());
    TRecords again(PathOf(RecordsFileName));
    again.Load();
    EXPECT_EQ(again.Record("English", 15, 15).BestScore, 100);
    EXPECT_EQ(again.Record("English", 15, 15).BestMoveWord, "ZAX");
  }
}

// Catches an unreadable records file that stops the game or is written over: it is reported
// once as the stored text list reports a file it cannot read, the records of the session
// are kept in memory and shown, and the file stays as it was.
TEST_F(RecordsTest, UnreadableFileIsReportedAndNeverWrittenOver) {
  Folder.Make(std::string(RecordsFileName));  // a folder where the file should be
  TRecords records(PathOf(RecordsFileName));
  records.Load();
  EXPECT_EQ(Errors.Summaries(), std::vector<std::string>{"Failed to load file."});
  EXPECT_FALSE(Err.ErrorFlag);
  const TNewRecords improved = records.NoteMove("English", 15, 15, 30, "JAM", 30);
  EXPECT_TRUE(improved.BestScore && improved.BestMove);
  EXPECT_EQ(Errors.Shown.size(), 1U);
  EXPECT_TRUE(std::filesystem::is_directory(PathOf(RecordsFileName)));
  EXPECT_EQ(records.RecordsText(),
            "Records:\n\n* English, 15 x 15: best score 30; best move \"JAM\", 30 points.");

  const std::string fifo = PathOf("fifo/");
  Folder.Make("fifo");
  ASSERT_EQ(mkfifo((fifo + RecordsFileName).c_str(), 0600), 0);
  TRecords fromFifo(fifo + RecordsFileName);
  fromFifo.Load();
  EXPECT_EQ(Errors.Shown.size(), 2U);
  fromFifo.NoteMove("English", 15, 15, 30, "JAM", 30);
  struct stat status {};
  ASSERT_EQ(lstat((fifo + RecordsFileName).c_str(), &status), 0);
  EXPECT_TRUE(S_ISFIFO(status.st_mode));

  const std::string device = Folder.Make("device");
  ASSERT_EQ(symlink("/dev/zero", (device + RecordsFileName).c_str()), 0);
  TRecords fromDevice(device + RecordsFileName);
  fromDevice.Load();
  EXPECT_EQ(Errors.Shown.size(), 3U);
  fromDevice.NoteMove("English", 15, 15, 30, "JAM", 30);
  ASSERT_EQ(lstat((device + RecordsFileName).c_str(), &status), 0);
  EXPECT_TRUE(S_ISLNK(status.st_mode));
}

// Catches an option that starts on, is not kept across starts, or lives in another file
// than its own; and an unreadable options file that turns it on or is written over.
TEST_F(RecordsTest, ShowLetterValuesIsKeptInItsOwnFile) {
  TOptions options(PathOf(OptionsFileName));
  options.Load();
  EXPECT_FALSE(options.ShowLetterValues());
  EXPECT_FALSE(std::filesystem::exists(PathOf(OptionsFileName)));
  options.SetShowLetterValues(true);
  EXPECT_EQ(Folder.Read(OptionsFileName), "[Options]\r\nShowLetterValues=TRUE\r\n\r\n");
  TOptions again(PathOf(OptionsFileName));
  again.Load();
  EXPECT_TRUE(again.ShowLetterValues());
  again.SetShowLetterValues(false);
  EXPECT_EQ(Folder.Read(OptionsFileName), "[Options]\r\nShowLetterValues=FALSE\r\n\r\n");
  EXPECT_TRUE(Errors.Shown.empty());

  Folder.Write(OptionsFileName, "[Options]\r\nShowLetterValues=true\r\n");
  again.Load();
  EXPECT_FALSE(again.ShowLetterValues());

  Folder.Make("locked/" + std::string(OptionsFileName));
  TOptions unreadable(PathOf("locked/") + OptionsFileName);
  unreadable.Load();
  EXPECT_EQ(Errors.Summaries(), std::vector<std::string>{"Failed to load file."});
  EXPECT_FALSE(unreadable.ShowLetterValues());
  unreadable.SetShowLetterValues(true);
  EXPECT_TRUE(unreadable.ShowLetterValues());
  EXPECT_EQ(Errors.Shown.size(), 1U);
}

// Catches a shuffle that loses or adds letters, touches the game's generator, or always
// gives the same order.
TEST(ShuffleStockTest, KeepsTheLettersInAnotherOrder) {
  TStock stock;
  const std::string letters("ABCDE\0G", 7);
  for (int slot = 1; slot <= StockSize; ++slot)
    stock.SetLetter(slot, letters[static_cast<std::size_t>(slot - 1)]);
  TMath random(42);
  std::set<std::string> orders;
  for (int round = 0; round < 50; ++round) {
    ShuffleStock(stock, random);
    std::string now;
    for (int slot = 1; slot <= StockSize; ++slot) now += stock.Letter(slot);
    std::string sorted = now;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, std::string("\0ABCDEG", 7));
    orders.insert(now);
  }
  EXPECT_GT(orders.size(), 40U);
}

}  // namespace
