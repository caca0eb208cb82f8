/*
 * Tests file time conversion, size by handle, error code classification, renaming and folder
 * choice against real files and a scripted user. Helpers at the top build file times and expected
 * date values on their own, so a conversion is compared with a second calculation. Process-wide
 * state links the steps: the TZ variable, ConvertToLocalFileTime, Err and the installed user seam
 * outlive a single call. Tests therefore clear Err before reading a report and put the flag and
 * the seam back at the end. The rename cases are rows of a table, each run in a fresh folder.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "base/Err.h"
#include "platform/FileOps.h"
#include "platform/Paths.h"
#include "support/ScriptedUser.h"
#include "support/TempFolder.h"

namespace {

constexpr std::uint64_t TicksPerSecond = 10000000;
// Seconds from 1601-01-01, where file time 0 lies, to 1970-01-01, both UTC.
constexpr std::int64_t UnixEpochInFileTime = 11644473600;

// The low half comes first in TFileTime: 2^32 ticks become {0, 1}.
TFileTime FileTimeOfTicks(std::uint64_t ticks) {
  return {static_cast<std::uint32_t>(ticks), static_cast<std::uint32_t>(ticks >> 32)};
}

// Shifts to the 1601 epoch before scaling, so seconds may be negative down to -11644473600, which
// gives 0; anything earlier would wrap. For 1040481070 s and 250 ms: 12684954670 * 10000000 +
// 2500000 = 126849546702500000.
std::uint64_t TicksOfUnixTime(std::time_t seconds, int milliseconds) {
  return static_cast<std::uint64_t>(seconds + UnixEpochInFileTime) * TicksPerSecond +
         static_cast<std::uint64_t>(milliseconds) * 10000;
}

// Sets TZ for its lifetime.
class TTimeZone {
 public:
  explicit TTimeZone(const char* zone) {
    // Copied into a string because setenv may invalidate the pointer that getenv returned.
    if (const char* old = std::getenv("TZ")) Old = old;
    setenv("TZ", zone, 1);
    // localtime_r need not look at TZ again by itself, so each change of the variable is followed
    // by tzset.
    tzset();
  }
  ~TTimeZone() {
    if (Old.empty()) {
      unsetenv("TZ");
    } else {
      setenv("TZ", Old.c_str(), 1);
    }
    tzset();
  }

 private:
  std::string Old;
};

// Computes the expected local value through the C library, so the result depends on the TZ in
// force at the call. It serves dates such as 1601, for which the zone's offset need not be a whole
// hour. tm_year counts from 1900 and tm_mon from 0.
TDateTime LocalValueOf(std::time_t seconds, int milliseconds) {
  std::tm fields {};
  localtime_r(&seconds, &fields);
  return EncodeDate(fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday) +
         EncodeTime(fields.tm_hour, fields.tm_min, fields.tm_sec, milliseconds);
}

// Catches a conversion that ignores the time zone or its summer time, drops milliseconds,
// or lets an invalid time through as a date.
TEST(ConvertFileTimeTest, GivesUtcOrLocalCalendarTimeAndZeroForInvalidTimes) {
  // Must outlive every conversion below. Berlin is one hour ahead of UTC in the winter row
  // (14:31:10 becomes 15:31:10) and two in the summer row (13:30 becomes 15:30).
  TTimeZone zone("Europe/Berlin");
  const std::time_t winter = 1040481070;  // 2002-12-21 14:31:10 UTC
  const std::time_t summer = 1215610200;  // 2008-07-09 13:30:00 UTC
  struct Row {
    const char* Name;
    bool Local;
    std::uint64_t Ticks;
    TDateTime Expected;
  };
  const Row rows[] = {
      {"UTC", false, TicksOfUnixTime(winter, 250),
       EncodeDate(2002, 12, 21) + EncodeTime(14, 31, 10, 250)},
      {"UTC of file time 0", false, 0, EncodeDate(1601, 1, 1)},
      {"local in winter", true, TicksOfUnixTime(winter, 250),
       EncodeDate(2002, 12, 21) + EncodeTime(15, 31, 10, 250)},
      {"local in summer", true, TicksOfUnixTime(summer, 999),
       EncodeDate(2008, 7, 9) + EncodeTime(15, 30, 0, 999)},
      {"local of file time 0", true, 0, LocalValueOf(-UnixEpochInFileTime, 0)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    ConvertToLocalFileTime = row.Local;
    EXPECT_DOUBLE_EQ(ConvertFileTime(FileTimeOfTicks(row.Ticks)), row.Expected);
    EXPECT_FALSE(Err.ErrorFlag);
  }
  ConvertToLocalFileTime = true;
  EXPECT_DOUBLE_EQ(ConvertFileTime(FileTimeOfTicks(TicksOfUnixTime(summer, 0))),
                   LocalValueOf(summer, 0));
  // Holds only while the flag is true, since the expected value is local time.
  EXPECT_DOUBLE_EQ(EmptyFileTime(), LocalValueOf(-UnixEpochInFileTime, 0));

  for (const bool local : {true, false}) {
    SCOPED_TRACE(local ? "local" : "UTC");
    ConvertToLocalFileTime = local;
    Err.ClearError();
    // A high half of 0x80000000 is 2^63 ticks, one more than the largest valid time tested below.
    // The error is raised and trapped within ConvertFileTime, so the caller gets 0.0 and a filled
    // report but no exception and no flag.
    EXPECT_EQ(ConvertFileTime({0, 0x80000000u}), 0.0);
    EXPECT_EQ(Err.Description, "Failed to convert time.");
    EXPECT_EQ(Err.RaiseFunction, "ConvertFileTime");
    EXPECT_EQ(Err.TrapFunction, "ConvertFileTime");
    EXPECT_FALSE(Err.ErrorFlag);
    // The largest valid file time lies in the year 30828, beyond any date value.
    EXPECT_EQ(ConvertFileTime({0xFFFFFFFFu, 0x7FFFFFFFu}), 0.0);
    EXPECT_FALSE(Err.ErrorFlag);
  }
  // The loop ends with the flag false, which would carry over into later tests in this process.
  ConvertToLocalFileTime = true;
}

// Catches a size cut to 32 bits or a failure that gives a size.
TEST(GetFileSizeByHandleTest, GivesTheWholeSizeAndZeroForABadHandle) {
  TTempFolder folder;
  folder.Write("five", "12345");
  const int five = open((folder.Path() + "five").c_str(), O_RDONLY | O_CLOEXEC);
  EXPECT_EQ(GetFileSizeByHandle(five), 5u);
  close(five);
  const int big = open((folder.Path() + "big").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  // Grows the empty file to 2^32 bytes, whose low 32 bits are all zero, so a truncated size would
  // read as 0.
  ASSERT_EQ(ftruncate(big, 4294967296LL), 0);
  EXPECT_EQ(GetFileSizeByHandle(big), 4294967296u);
  close(big);
  EXPECT_EQ(GetFileSizeByHandle(-1), 0u);
  // The descriptor is closed but its number is kept. Nothing may be opened in between, or the
  // number could name another file.
  EXPECT_EQ(GetFileSizeByHandle(big), 0u);
}

TEST(FailureTestsTest, JudgeCodesAsTheirWindowsEquivalents) {
  for (const int code : {0, ENOMEM, ECANCELED}) EXPECT_FALSE(SystemCallFailed(code));
  for (const int code : {EACCES, ENOENT, EEXIST}) EXPECT_TRUE(SystemCallFailed(code));
  // EEXIST is the code on which the two checks differ: a failure for a system call, but tolerated
  // for a directory call.
  for (const int code : {0, ENOMEM, ECANCELED, EEXIST}) EXPECT_FALSE(DirectoryCallFailed(code));
  EXPECT_TRUE(DirectoryCallFailed(ENOENT));
  for (const int code : {0, ListingNothingMatches, ListingNoMoreEntries}) {
    EXPECT_TRUE(FindResultAcceptable(code));
  }
  for (const int code : {ENOENT, ENOTDIR, EACCES, EIO}) EXPECT_FALSE(FindResultAcceptable(code));
}

// Catches a rename that replaces without being told to, deletes a file renamed onto itself,
// cannot replace a read-only file, or reports its failure without the rename's error code.
TEST(MyRenameFileTest, ReplacesOnlyWithOverwriteAndNeverDeletesTheFileItself) {
  struct Row {
    const char* Name;
    const char* Old;
    const char* New;
    bool Overwrite;
    bool Renamed;           // the old file's bytes are found under the new name
    const char* Survivor;   // a file that must keep its bytes, or empty
    int Code;               // the failing call's error code in the report
  };
  // A dangling link counts as an existing target, although following it finds nothing. A name
  // differing only in case is another file and is refused even with overwrite. Where both names
  // lead to the same file, removing the target first would lose the bytes.
  const Row rows[] = {
      {"to a new name", "a", "b", false, true, "", 0},
      {"into another folder", "a", "sub/b", false, true, "", 0},
      {"onto a read-only file with overwrite", "a", "readonly", true, true, "", 0},
      {"onto a file without overwrite", "a", "readonly", false, false, "readonly", EEXIST},
      {"onto itself through a dot", "a", "./a", true, true, "", 0},
      {"onto itself through a folder", "a", "sub/../a", true, true, "", 0},
      {"onto itself through a linked folder", "a", "alias/a", true, true, "", 0},
      {"onto a hard link of itself", "a", "hardlink", true, true, "", 0},
      {"onto another file that differs in case only", "a", "A", true, false, "A", EEXIST},
      {"from a missing file", "missing", "b", true, false, "", ENOENT},
      {"onto a dangling link without overwrite", "a", "dangling", false, false, "", EEXIST},
      {"onto a dangling link with overwrite", "a", "dangling", true, true, "", 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    // A successful rename uses up "a", so each row needs its own folder.
    TTempFolder folder;
    folder.Make("sub");
    folder.Write("a", "old file");
    // Needs a file system that tells case apart; otherwise this would overwrite "a".
    folder.Write("A", "other file");
    folder.Write("readonly", "read-only file");
    chmod((folder.Path() + "readonly").c_str(), 0444);
    symlink((folder.Path() + "nowhere").c_str(), (folder.Path() + "dangling").c_str());
    symlink(folder.Path().c_str(), (folder.Path() + "alias").c_str());
    link((folder.Path() + "a").c_str(), (folder.Path() + "hardlink").c_str());
    const std::string oldPath = folder.Path() + row.Old;
    const std::string newPath = folder.Path() + row.New;
    const std::string survivorBytes = row.Survivor[0] ? folder.Read(row.Survivor) : "";
    Err.ClearError();
    bool raised = false;
    try {
      EXPECT_TRUE(MyRenameFile(oldPath, newPath, row.Overwrite));
    } catch (const TRaisedErr&) {
      raised = true;
    }
    // Failure has to arrive as an exception; a plain false return fails the expectation above.
    EXPECT_EQ(raised, !row.Renamed);
    if (row.Renamed) {
      EXPECT_EQ(ReadWholeFile(newPath), "old file");
    } else {
      EXPECT_EQ(Err.Description, "Failed to rename.");
      EXPECT_EQ(Err.RaiseFunction, "MyRenameFile");
      EXPECT_EQ(Err.Parameter1, oldPath);
      EXPECT_EQ(Err.Parameter2, newPath);
      EXPECT_EQ(Err.SystemErrorCode, row.Code);
      // A refused rename must leave the source intact, except in the row that never had one.
      if (std::string(row.Old) != "missing") {
        EXPECT_EQ(folder.Read(row.Old), "old file");
      }
    }
    if (row.Survivor[0]) {
      EXPECT_EQ(folder.Read(row.Survivor), survivorBytes);
    }
  }
}

// Catches a move onto an existing folder or across folders that loses the folder.
TEST(MyRenameFileTest, MovesFoldersButNotOntoAnExistingOne) {
  TTempFolder folder;
  folder.Make("from/inner");
  folder.Write("from/inner/x", "x");
  folder.Make("busy");
  // "busy" is empty, and POSIX rename() may replace an empty folder, so the refusal has to hold
  // even where the system call would succeed. "from" must survive it, as the next line moves it.
  EXPECT_THROW(MyRenameFile(folder.Path() + "from", folder.Path() + "busy", true), TRaisedErr);
  EXPECT_TRUE(MyRenameFile(folder.Path() + "from", folder.Path() + "to", false));
  EXPECT_EQ(folder.Read("to/inner/x"), "x");
}

// Catches a browser answer that loses its folder or a cancel that changes it.
TEST(ChooseDirectoryTest, AsksTheBrowserOnceAndKeepsTheFolderOnCancel) {
  int owner = 0;
  std::string folder = "unchanged";
  {
    TScriptedUser user;
    user.AnswerDirectory("/home/player/Games/");
    user.AnswerDirectory("/");
    user.AnswerDirectory(std::nullopt);
    // Answers are used in order. The trailing slash is dropped from the first, but "/" stays
    // whole, as it would otherwise become empty. The third is a cancel, which returns false and
    // leaves the folder at "/".
    EXPECT_TRUE(ChooseDirectory(folder, &owner));
    EXPECT_EQ(folder, "/home/player/Games");
    EXPECT_TRUE(ChooseDirectory(folder));
    EXPECT_EQ(folder, "/");
    EXPECT_FALSE(ChooseDirectory(folder));
    EXPECT_EQ(folder, "/");
    // Stops the test here on a wrong count, since the lines below index into the list.
    ASSERT_EQ(user.DirectoryRequests.size(), 3u);
    EXPECT_EQ(user.DirectoryRequests[0].Title, "Choose a directory:");
    EXPECT_EQ(user.DirectoryRequests[0].Owner, &owner);
    EXPECT_EQ(user.DirectoryRequests[1].Owner, nullptr);
  }
  // A seam without a browser chooses nothing.
  class TPlainSeam : public TUserSeam {
   public:
    int MessageBox(const std::string&, const std::string&, unsigned) override { return mb::IdOk; }
    void PlaySound(TSound) override {}
  } plain;
  SetUserSeam(&plain);
  EXPECT_FALSE(ChooseDirectory(folder));
  // The seam is held by pointer and plain is a local, so it must be detached before the test
  // returns. With no seam at all, the choice also fails and keeps the folder.
  SetUserSeam(nullptr);
  EXPECT_FALSE(ChooseDirectory(folder));
  EXPECT_EQ(folder, "/");
}

}  // namespace
