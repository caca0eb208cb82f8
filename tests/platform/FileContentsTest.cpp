#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <optional>

#include "base/Err.h"
#include "platform/FileContents.h"
#include "support/FileSizeLimit.h"
#include "support/TempFolder.h"

namespace {

unsigned ModeOf(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
  return info.st_mode & 07777;
}

unsigned CurrentUmask() {
  const mode_t mask = umask(0);
  umask(mask);
  return mask;
}

// Catches a replacement that truncates instead of replacing, leaves its temporary file
// behind, or loses bytes such as NUL and CR.
TEST(WriteFileReplacingTest, ReplacesAndCreatesWholeFiles) {
  TTempFolder folder;
  const std::string path = folder.Path() + "Gridlore.ini";
  const std::string bytes("[A]\r\nK=\0x\r\n", 11);
  WriteFileReplacing(path, "old and much longer contents");
  WriteFileReplacing(path, bytes);
  EXPECT_EQ(ReadWholeFile(path), bytes);
  EXPECT_EQ(ReadFileBytes(path), bytes);
  WriteFileReplacing(path, "");
  EXPECT_EQ(ReadWholeFile(path), "");
  EXPECT_EQ(FolderEntries(folder.Path()), std::vector<std::string>{"Gridlore.ini"});
}

// Catches a replacement that drops the old permission bits or keeps a read-only file
// read-only (the next save could not touch it in place either).
TEST(WriteFileReplacingTest, KeepsPermissionBitsAndGivesTheOwnerWrite) {
  TTempFolder folder;
  struct Row {
    const char* Name;
    unsigned OldMode;
    unsigned NewMode;
  };
  const Row rows[] = {{"group-readable", 0640, 0640},
                      {"read-only", 0444, 0644},
                      {"private read-only", 0400, 0600},
                      {"executable", 0755, 0755}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    const std::string path = folder.Path() + row.Name;
    WriteWholeFile(path, "old");
    ASSERT_EQ(chmod(path.c_str(), row.OldMode), 0);
    WriteFileReplacing(path, "new");
    EXPECT_EQ(ReadWholeFile(path), "new");
    EXPECT_EQ(ModeOf(path), row.NewMode);
  }
  const std::string fresh = folder.Path() + "fresh";
  WriteFileReplacing(fresh, "x");
  EXPECT_EQ(ModeOf(fresh), 0666 & ~CurrentUmask());
}

// Catches a replacement that writes through a link into a file elsewhere.
TEST(WriteFileReplacingTest, ReplacesALinkAndLeavesItsTargetAlone) {
  TTempFolder folder;
  const std::string target = folder.Path() + "elsewhere.txt";
  const std::string link = folder.Path() + "link.txt";
  WriteWholeFile(target, "target");
  ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
  WriteFileReplacing(link, "new");
  EXPECT_EQ(ReadWholeFile(target), "target");
  EXPECT_EQ(ReadWholeFile(link), "new");
  EXPECT_FALSE(std::filesystem::is_symlink(link));
}

// Catches a failed save that truncates or removes the earlier file, leaves a temporary file
// behind, or returns as if it had succeeded. Every row fails for root too.
TEST(WriteFileReplacingTest, FailureLeavesTheOldFileByteForByte) {
  struct Row {
    const char* Name;
    // Makes the old file and gives the path to write to and the file that must survive.
    std::function<std::pair<std::string, std::string>(const TTempFolder&)> Prepare;
    std::size_t SizeLimit;  // 0: none
    const char* Description;
    int Code;
  };
  const std::string old("[GridloreGame]\r\nScore=12\r\n\r\n");
  const std::string large(100000, 'x');
  const Row rows[] = {
      {"no room for the new contents",
       [&](const TTempFolder& f) {
         f.Write("Gridlore.ini", old);
         return std::pair{f.Path() + "Gridlore.ini", f.Path() + "Gridlore.ini"};
       },
       4096, "Failed to write file.", EFBIG},
      {"the folder part is a file",
       [&](const TTempFolder& f) {
         f.Write("games", old);
         return std::pair{f.Path() + "games/x.glg", f.Path() + "games"};
       },
       0, "Failed to create file.", ENOTDIR},
      {"a folder in the way",
       [&](const TTempFolder& f) {
         f.Make("x.glg");
         f.Write("x.glg/inside", old);
         return std::pair{f.Path() + "x.glg", f.Path() + "x.glg/inside"};
       },
       0, "Failed to rename.", EISDIR},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    TTempFolder folder;
    const auto [path, survivor] = row.Prepare(folder);
    const auto before = FolderEntries(folder.Path());
    Err.ClearError();
    {
      std::optional<TFileSizeLimit> limit;
      if (row.SizeLimit != 0) limit.emplace(row.SizeLimit);
      EXPECT_THROW(WriteFileReplacing(path, large), TRaisedErr);
    }
    EXPECT_EQ(ReadWholeFile(survivor), old);
    EXPECT_EQ(FolderEntries(folder.Path()), before);
    EXPECT_EQ(Err.RaiseFunction, "WriteFileReplacing");
    EXPECT_EQ(Err.Description, row.Description);
    EXPECT_EQ(Err.SystemErrorCode, row.Code);
  }
}

// Catches a save into a folder without rights that reports success. Root may write there
// anyway, so the row only runs for ordinary users.
TEST(WriteFileReplacingTest, FolderWithoutWriteRightsFails) {
  TTempFolder folder;
  const std::string locked = folder.Make("locked");
  WriteWholeFile(locked + "Gridlore.ini", "old");
  // Whether the replacement was refused and the old file stayed whole.
  auto refusedAndKept = [&] {
    bool raised = false;
    try {
      WriteFileReplacing(locked + "Gridlore.ini", "new");
    } catch (const TRaisedErr&) {
      raised = true;
    }
    return raised && Err.Description == "Failed to create file." &&
           ReadWholeFile(locked + "Gridlore.ini") == "old";
  };
  if (geteuid() != 0) {
    ASSERT_EQ(chmod(locked.c_str(), 0555), 0);
    EXPECT_TRUE(refusedAndKept());
    return;
  }
  // Root writes into any folder, so the attempt is made by an ordinary user.
  const uid_t nobody = 65534;
  ASSERT_EQ(chown(folder.Path().c_str(), nobody, nobody), 0);
  ASSERT_EQ(chown(locked.c_str(), nobody, nobody), 0);
  ASSERT_EQ(chmod(locked.c_str(), 0555), 0);
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        if (setgid(nobody) != 0 || setuid(nobody) != 0) _exit(2);
        _exit(refusedAndKept() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// Catches a reader that stops at a NUL or a CR, or returns an empty text for a file it
// could not read.
TEST(ReadFileBytesTest, ReadsEveryByteOrRaises) {
  TTempFolder folder;
  std::string bytes;
  for (int i = 0; i < 200000; ++i) bytes += static_cast<char>(i * 7);
  folder.Write("all", bytes);
  EXPECT_EQ(ReadFileBytes(folder.Path() + "all"), bytes);

  const std::string missing = folder.Path() + "missing";
  EXPECT_THROW(ReadFileBytes(missing), TRaisedErr);
  EXPECT_EQ(Err.RaiseFunction, "ReadFileBytes");
  EXPECT_EQ(Err.Description, "Failed to read file.");
  EXPECT_EQ(Err.Parameter1, missing);
  EXPECT_EQ(Err.SystemErrorCode, ENOENT);
  EXPECT_THROW(ReadFileBytes(folder.Path()), TRaisedErr);
  EXPECT_EQ(Err.SystemErrorCode, EISDIR);
}

TEST(FileExistsTest, OnlyRegularFiles) {
  TTempFolder folder;
  folder.Write("file", "x");
  EXPECT_TRUE(FileExists(folder.Path() + "file"));
  EXPECT_FALSE(FileExists(folder.Path()));
  EXPECT_FALSE(FileExists(folder.Path() + "missing"));
  EXPECT_FALSE(FileExists(""));
  EXPECT_FALSE(FileExists("/dev/null"));
}

}  // namespace
