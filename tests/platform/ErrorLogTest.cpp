#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/ErrorLog.h"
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

}  // namespace
