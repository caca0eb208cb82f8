// The shared file reader and the safe replace against what an outsider can put in their
// way: FIFOs, devices, huge files, saves killed halfway.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <random>
#include <set>
#include <thread>

#include "base/Err.h"
#include "platform/FileContents.h"
#include "platform/FileOps.h"
#include "platform/TLinkFile.h"
#include "support/FileSizeLimit.h"
#include "support/Process.h"
#include "support/TempFolder.h"

namespace {

// Ends the test process when a call hangs, so that a blocking open shows as a failure of
// this test and not as a stuck suite.
class THangGuard {
 public:
  THangGuard() { alarm(20); }
  ~THangGuard() { alarm(0); }
};

// Catches a reader that blocks on a FIFO, reads a device without end, or follows a link
// to one of them: each is refused at once with the path and a system code.
TEST(ReadFileBytesTest, RefusesWhatIsNoRegularFile) {
  TTempFolder folder;
  const std::string fifo = folder.Path() + "English.txt";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string fifoLink = folder.Path() + "fifo-link.txt";
  ASSERT_EQ(symlink(fifo.c_str(), fifoLink.c_str()), 0);
  const std::string zeroLink = folder.Path() + "zero.txt";
  ASSERT_EQ(symlink("/dev/zero", zeroLink.c_str()), 0);
  const struct {
    std::string Path;
    int Code;
  } rows[] = {
      {fifo, EINVAL}, {fifoLink, EINVAL}, {zeroLink, EINVAL}, {"/dev/zero", EINVAL},
      {"/dev/null", EINVAL}, {folder.Path(), EISDIR},
  };
  THangGuard guard;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Path);
    Err.ClearError();
    EXPECT_THROW(ReadFileBytes(row.Path), TRaisedErr);
    EXPECT_EQ(Err.Description, "Failed to read file.");
    EXPECT_EQ(Err.RaiseFunction, "ReadFileBytes");
    EXPECT_EQ(Err.Parameter1, row.Path);
    EXPECT_EQ(Err.SystemErrorCode, row.Code);
  }
}

// Catches a reader without a size bound, one that refuses a file of exactly the bound,
// and a report without the size.
TEST(ReadFileBytesTest, ReadsUpToTheBoundAndRefusesMoreWithTheSize) {
  TTempFolder folder;
  folder.Write("limit", std::string(1000, 'x'));
  folder.Write("over", std::string(1001, 'x'));
  EXPECT_EQ(ReadFileBytes(folder.Path() + "limit", 1000).size(), 1000u);
  Err.ClearError();
  EXPECT_THROW(ReadFileBytes(folder.Path() + "over", 1000), TRaisedErr);
  EXPECT_EQ(Err.Description, "Failed to read file.");
  EXPECT_EQ(Err.Parameter1, folder.Path() + "over");
  EXPECT_EQ(Err.Parameter2, "1001");
  EXPECT_EQ(Err.SystemErrorCode, EFBIG);

  // The default bound, with a sparse file that costs no disk.
  const std::string huge = folder.Path() + "huge.txt";
  const int handle = open(huge.c_str(), O_WRONLY | O_CREAT, 0600);
  ASSERT_GE(handle, 0);
  ASSERT_EQ(ftruncate(handle, static_cast<off_t>(MaxReadFileSize + 1)), 0);
  close(handle);
  EXPECT_THROW(ReadFileBytes(huge), TRaisedErr);
  EXPECT_EQ(Err.Parameter2, std::to_string(MaxReadFileSize + 1));
  EXPECT_EQ(MaxReadFileSize, 256u * 1024 * 1024);
}

// Catches file errors that all name one line inside the raising helper: each failing step
// names its own call.
TEST(FileErrorSiteTest, EachFailingStepNamesItsOwnLine) {
  TTempFolder folder;
  std::set<int> lines;
  auto raiseLine = [&](auto&& failing, const char* description) {
    Err.ClearError();
    EXPECT_THROW(failing(), TRaisedErr);
    EXPECT_EQ(Err.Description, description);
    EXPECT_EQ(ReportFileName(Err.RaiseFile), "FileContentsPosix.cpp");
    lines.insert(Err.RaiseLine);
  };
  folder.Write("file", "x");
  folder.Make("folder.ini");
  raiseLine([&] { WriteFileReplacing(folder.Path() + "file/x.ini", "new"); },
            "Failed to create file.");
  {
    TFileSizeLimit limit(10);
    raiseLine([&] { WriteFileReplacing(folder.Path() + "big.ini", std::string(100, 'x')); },
              "Failed to write file.");
  }
  raiseLine([&] { WriteFileReplacing(folder.Path() + "folder.ini", "new"); }, "Failed to rename.");
  raiseLine([&] { ReadFileBytes(folder.Path() + "missing"); }, "Failed to read file.");
  raiseLine([&] { ReadFileBytes(folder.Path() + "file", 0); }, "Failed to read file.");
  EXPECT_EQ(lines.size(), 5u);

  // The desktop link's and the folder delete's failures too.
  std::set<std::pair<std::string, int>> sites;
  auto raiseSite = [&](auto&& failing, const char* description) {
    Err.ClearError();
    EXPECT_THROW(failing(), TRaisedErr);
    EXPECT_EQ(Err.Description, description);
    sites.emplace(ReportFileName(Err.RaiseFile), Err.RaiseLine);
  };
  folder.Write("broken.desktop", "no entry group\n");
  TLinkFile link;
  raiseSite([&] { link.Load(folder.Path() + "file", false); }, "File is not a link.");
  raiseSite([&] { link.Load(folder.Path() + "broken.desktop", false); },
            "Failed to load link file.");
  raiseSite([&] { DeleteDirectoryNoErrors(folder.Path() + "missing/"); },
            "Can not find directory.");
  EXPECT_EQ(sites.size(), 3u);
  for (const auto& [file, line] : sites) EXPECT_NE(file, "Err.h") << line;
}

// Catches temporary files of cut-short saves that pile up: the next save of the target
// removes what is there under its temporary name, also a link, whose target stays.
TEST(WriteFileReplacingTest, NextSaveRemovesWhatACutShortSaveLeft) {
  TTempFolder folder;
  const std::string path = folder.Path() + "Gridlore.ini";
  EXPECT_EQ(TemporaryFilePath(path), folder.Path() + ".Gridlore.ini.tmp");
  const std::string longName(240, 'n');
  EXPECT_EQ(TemporaryFilePath(folder.Path() + longName),
            folder.Path() + "." + longName.substr(0, 200) + ".tmp");

  folder.Write(".Gridlore.ini.tmp", "half a save");
  WriteFileReplacing(path, "whole");
  EXPECT_EQ(FolderEntries(folder.Path()), std::vector<std::string>{"Gridlore.ini"});
  EXPECT_EQ(ReadWholeFile(path), "whole");

  const std::string elsewhere = folder.Make("elsewhere") + "kept";
  WriteWholeFile(elsewhere, "kept");
  ASSERT_EQ(symlink(elsewhere.c_str(), TemporaryFilePath(path).c_str()), 0);
  WriteFileReplacing(path, "again");
  EXPECT_EQ(ReadWholeFile(path), "again");
  EXPECT_EQ(ReadWholeFile(elsewhere), "kept");
  EXPECT_EQ(FolderEntries(folder.Path()), (std::vector<std::string>{"Gridlore.ini", "elsewhere"}));
}

// Catches a save that a kill -9 can leave torn, or whose temporary files pile up over many
// kills: a child saves a large file in a loop and is killed at random moments; after each
// kill the target is one whole version and at most its one temporary file is beside it.
TEST(WriteFileReplacingTest, KilledSavesLeaveTheTargetWholeAndOneTemporaryFileAtMost) {
  TTempFolder folder;
  const std::string path = folder.Path() + "Game.glg";
  const std::size_t size = 4u << 20;
  WriteWholeFile(path, std::string(size, 'A'));
  std::mt19937 random(8);
  std::uniform_int_distribution<int> pause(1, 60);
  int cutShort = 0;
  for (int kill = 0; kill < 60; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    TChildProcess child({GRIDLORE_REPLACE_LOOP, path, std::to_string(size)});
    std::this_thread::sleep_for(std::chrono::milliseconds(pause(random)));
    ASSERT_TRUE(child.Running()) << "the saving child ended by itself";
    child.Kill(SIGKILL);
    ASSERT_EQ(child.Wait(std::chrono::seconds(10)), std::optional<int>(-SIGKILL));

    const auto entries = FolderEntries(folder.Path());
    if (entries.size() == 2) {
      ++cutShort;
      ASSERT_EQ(entries, (std::vector<std::string>{".Game.glg.tmp", "Game.glg"}));
    } else {
      ASSERT_EQ(entries, std::vector<std::string>{"Game.glg"});
    }
    const std::string contents = ReadWholeFile(path);
    ASSERT_EQ(contents.size(), size);
    ASSERT_TRUE(contents == std::string(size, 'A') || contents == std::string(size, 'B'))
        << "the target is torn";
  }
  // The kills did land in the middle of saves.
  EXPECT_GT(cutShort, 0);
  WriteFileReplacing(path, "last");
  EXPECT_EQ(FolderEntries(folder.Path()), std::vector<std::string>{"Game.glg"});
}

}  // namespace
