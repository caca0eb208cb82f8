#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "base/Err.h"
#include "platform/ErrorLog.h"
#include "support/FileSizeLimit.h"
#include "support/TempFolder.h"

namespace {

class ErrorLogTest : public ::testing::Test {
 protected:
  TTempFolder Folder;
  std::string Log() const { return Folder.Path() + "Errors.log"; }
};

TEST_F(ErrorLogTest, RecordForm) {
  EXPECT_EQ(BuildErrorLogRecord("T", "/p/Gridlore", 1, "DESCRIPTION\r\nX"),
            "\r\n**********\r\nLOGGED ERROR:\r\n* Time: T\r\n* Program: /p/Gridlore\r\n"
            "* Recursive attempts: 1\r\n\r\nDESCRIPTION\r\nX\r\n**********\r\n");
}

TEST_F(ErrorLogTest, CreatesThenAppends) {
  ASSERT_TRUE(AppendErrorLog(Log(), "first"));
  ASSERT_TRUE(AppendErrorLog(Log(), "second"));
  EXPECT_EQ(ReadWholeFile(Log()), "firstsecond");
}

// Catches the limit applied with >= instead of >, and a cut that keeps old bytes.
TEST_F(ErrorLogTest, LogPastTenThousandBytesStartsAfresh) {
  WriteWholeFile(Log(), std::string(10000, 'a'));
  ASSERT_TRUE(AppendErrorLog(Log(), "new"));
  EXPECT_EQ(ReadWholeFile(Log()).size(), 10003u);
  WriteWholeFile(Log(), std::string(10001, '\0'));
  ASSERT_TRUE(AppendErrorLog(Log(), "new"));
  EXPECT_EQ(ReadWholeFile(Log()), "new");
}

TEST_F(ErrorLogTest, HugeLogIsEmptiedNotRead) {
  {
    FILE* file = fopen(Log().c_str(), "wb");
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(ftruncate(fileno(file), 3LL << 30), 0);  // sparse, 3 GiB
    fclose(file);
  }
  ASSERT_TRUE(AppendErrorLog(Log(), "new"));
  EXPECT_EQ(ReadWholeFile(Log()), "new");
}

// Catches a failure reported as success when the folder cannot be written.
TEST_F(ErrorLogTest, UnwritableFolderOrFolderInPlaceGivesFalse) {
  if (geteuid() == 0) {
    // Root writes anywhere; a folder of that name stands in for a log that cannot be made.
    mkdir(Log().c_str(), 0755);
    EXPECT_FALSE(AppendErrorLog(Log(), "x"));
    return;
  }
  chmod(Folder.Path().c_str(), 0555);
  EXPECT_FALSE(AppendErrorLog(Log(), "x"));
}

TEST_F(ErrorLogTest, FullDeviceGivesFalse) {
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  EXPECT_FALSE(AppendErrorLog("/dev/full", "x"));
}

// Catches a planted Errors.log link that is followed: the file it names is cut past the limit
// or gets the record; and a FIFO or device of that name that is opened at all.
TEST_F(ErrorLogTest, PlantedLinkIsReplacedAndWhatItNamesIsNeverWritten) {
  alarm(20);
  TTempFolder outside;
  for (const std::size_t size : {std::size_t{5}, std::size_t{20000}}) {
    SCOPED_TRACE(size);
    const std::string victim = outside.Path() + "victim";
    WriteWholeFile(victim, std::string(size, 'v'));
    unlink(Log().c_str());
    ASSERT_EQ(symlink(victim.c_str(), Log().c_str()), 0);
    ASSERT_TRUE(AppendErrorLog(Log(), "record"));
    EXPECT_EQ(ReadWholeFile(victim), std::string(size, 'v'));
    struct stat info {};
    ASSERT_EQ(lstat(Log().c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_EQ(ReadWholeFile(Log()), "record");
  }
  unlink(Log().c_str());
  ASSERT_EQ(mkfifo(Log().c_str(), 0600), 0);
  EXPECT_FALSE(AppendErrorLog(Log(), "record"));
  struct stat info {};
  ASSERT_EQ(lstat(Log().c_str(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));
  alarm(0);
}

// Catches a failed write that cuts or damages the old log, or that leaves its own failure in
// the error context the dialog is showing.
TEST_F(ErrorLogTest, FailedWriteKeepsTheOldLogAndTheShownError) {
  WriteWholeFile(Log(), "old");
  Err.RaiseError(TSite("Shown"), "The error on show.", "p1", "p2", 5);
  {
    TFileSizeLimit limit(16);
    EXPECT_FALSE(AppendErrorLog(Log(), std::string(100, 'r')));
  }
  EXPECT_EQ(ReadWholeFile(Log()), "old");
  EXPECT_EQ(Err.Description, "The error on show.");
  EXPECT_EQ(Err.RaiseFunction, "Shown");
  EXPECT_EQ(Err.SystemErrorCode, 5);
  EXPECT_EQ(FolderEntries(Folder.Path()), std::vector<std::string>{"Errors.log"});
}

}  // namespace
