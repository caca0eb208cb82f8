#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <atomic>
#include <filesystem>
#include <functional>
#include <thread>

#include "base/Err.h"
#include "platform/FileOps.h"
#include "platform/Paths.h"
#include "support/ScriptedUser.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Every path below the folder, relative, links not followed, sorted; folders end with "/".
std::vector<std::string> TreeOf(const std::string& folder) {
  std::vector<std::string> entries;
  std::error_code ignored;
  for (auto it = fs::recursive_directory_iterator(folder, ignored);
       it != fs::recursive_directory_iterator(); it.increment(ignored)) {
    std::string relative = fs::relative(it->path(), folder).string();
    if (it->is_directory(ignored) && !it->is_symlink(ignored)) relative += "/";
    if (it->is_symlink(ignored)) relative += "@";
    entries.push_back(relative);
  }
  std::sort(entries.begin(), entries.end());
  return entries;
}

unsigned ModeOf(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(lstat(path.c_str(), &info), 0) << path;
  return info.st_mode & 07777;
}

// A folder outside the tree under test, with what must stay untouched.
struct TOutside {
  explicit TOutside(const TTempFolder& folder) : Path(folder.Make("outside")) {
    folder.Write("outside/keep.txt", "keep");
    folder.Make("outside/inner");
    folder.Write("outside/inner/keep2.txt", "keep2");
    chmod((Path + "keep.txt").c_str(), 0444);
  }
  void ExpectUntouched() const {
    EXPECT_EQ(TreeOf(Path), (std::vector<std::string>{"inner/", "inner/keep2.txt", "keep.txt"}));
    EXPECT_EQ(ReadWholeFile(Path + "keep.txt"), "keep");
    EXPECT_EQ(ModeOf(Path + "keep.txt"), 0444u);
  }
  std::string Path;
};

// Catches a delete that stops at hidden, read-only or nested entries, or one that follows a
// link out of the tree.
TEST(DeleteDirectoryNoErrorsTest, DeletesEverythingInsideAndNothingALinkNames) {
  TTempFolder folder;
  const TOutside outside(folder);
  folder.Make("tree/sub/deeper");
  folder.Write("tree/.hidden", "h");
  folder.Write("tree/readonly", "r");
  chmod((folder.Path() + "tree/readonly").c_str(), 0444);
  folder.Write("tree/sub/deeper/file", "f");
  folder.Make("tree/.hidden-folder");
  folder.Write("tree/.hidden-folder/x", "x");
  folder.Make("tree/locked");
  folder.Write("tree/locked/x", "x");
  chmod((folder.Path() + "tree/locked").c_str(), 0555);
  symlink(outside.Path.c_str(), (folder.Path() + "tree/folder-link").c_str());
  symlink((outside.Path + "keep.txt").c_str(), (folder.Path() + "tree/sub/file-link").c_str());
  mkfifo((folder.Path() + "tree/fifo").c_str(), 0600);
  // Open elsewhere: on this system that does not keep a file from being deleted.
  const int open_elsewhere = open((folder.Path() + "tree/readonly").c_str(), O_RDONLY);

  Err.ErrorFlag = true;
  DeleteDirectoryNoErrors(folder.Path() + "tree");
  EXPECT_FALSE(Err.ErrorFlag);
  EXPECT_FALSE(PathExists(folder.Path() + "tree"));
  outside.ExpectUntouched();
  char byte = 0;
  EXPECT_EQ(read(open_elsewhere, &byte, 1), 1);
  close(open_elsewhere);

  folder.Make("empty");
  DeleteDirectoryNoErrors(folder.Path() + "empty/");
  EXPECT_FALSE(PathExists(folder.Path() + "empty"));
}

TEST(DeleteDirectoryNoErrorsTest, MissingFolderRaisesCanNotFindDirectory) {
  TTempFolder folder;
  folder.Write("file", "x");
  // The report carries the failing open's error code.
  const std::pair<std::string, int> rows[] = {
      {folder.Path() + "missing", ENOENT}, {folder.Path() + "file", ENOTDIR}, {"", ENOENT}};
  for (const auto& [path, code] : rows) {
    SCOPED_TRACE(path);
    EXPECT_THROW(DeleteDirectoryNoErrors(path), TRaisedErr);
    EXPECT_EQ(Err.Description, "Can not find directory.");
    EXPECT_EQ(Err.RaiseFunction, "DeleteDirectoryNoErrors");
    EXPECT_EQ(Err.Parameter1, path);
    EXPECT_EQ(Err.SystemErrorCode, code);
  }
  EXPECT_EQ(folder.Read("file"), "x");
}

// Catches a delete that starts on the home folder or on a folder that holds it, however the
// path is spelt. The home folder is a sandbox's, so a fault deletes only that.
TEST(DeleteDirectoryNoErrorsTest, HomeFolderOrAFolderHoldingItIsNeverDeleted) {
  TSandboxEnvironment sandbox;
  sandbox.Folder.Write("home/keep.txt", "keep");
  fs::create_directory_symlink(fs::path(sandbox.Home).parent_path(),
                               sandbox.Folder.Path() + "to-home");
  const std::string rows[] = {sandbox.Home, sandbox.Home + "..", sandbox.Folder.Path() + "to-home",
                              sandbox.Folder.Path() + "home/./", sandbox.Home + "Desktop/.."};
  for (const std::string& path : rows) {
    SCOPED_TRACE(path);
    EXPECT_TRUE(HoldsHomeFolder(path));
    EXPECT_THROW(DeleteDirectoryNoErrors(path), TRaisedErr);
    EXPECT_EQ(Err.Description, "Can not delete directory.");
    EXPECT_EQ(Err.Parameter1, path);
    EXPECT_EQ(sandbox.Folder.Read("home/keep.txt"), "keep");
  }
  EXPECT_TRUE(HoldsHomeFolder("/"));
  EXPECT_TRUE(HoldsHomeFolder("//"));
  // Beside the home folder or below it, a folder is an ordinary one.
  EXPECT_FALSE(HoldsHomeFolder(sandbox.ProgramDirectory));
  EXPECT_FALSE(HoldsHomeFolder(sandbox.Home + "Desktop"));
  EXPECT_FALSE(HoldsHomeFolder(sandbox.Home.substr(0, sandbox.Home.size() - 1) + "x"));
}

// Catches a delete that gives up on the first entry it cannot delete, or raises for it.
// Root deletes anything, so an ordinary user does the deleting.
TEST(DeleteDirectoryNoErrorsTest, WhatCannotBeDeletedStaysWithItsFolders) {
  TTempFolder folder;
  const uid_t nobody = 65534;
  folder.Make("tree/a");
  folder.Write("tree/a/gone", "x");
  folder.Write("tree/gone", "x");
  folder.Make("tree/theirs");
  folder.Write("tree/theirs/stays", "x");
  folder.Make("tree/theirs-empty/");
  for (const char* path : {"", "tree", "tree/a", "tree/a/gone", "tree/gone"}) {
    ASSERT_EQ(chown((folder.Path() + path).c_str(), nobody, nobody), 0);
  }
  // tree/theirs and what it holds belong to root, so an ordinary user cannot empty it.
  chmod((folder.Path() + "tree/theirs").c_str(), 0755);
  if (geteuid() != 0) GTEST_SKIP() << "needs root to hand the tree to another user";
  // What an ordinary user's delete leaves; the check runs in the child.
  auto leftAsExpected = [&] {
    const std::vector<std::string> left{"theirs/", "theirs/stays"};
    return TreeOf(folder.Path() + "tree") == left;
  };
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        if (setgid(nobody) != 0 || setuid(nobody) != 0) _exit(2);
        try {
          DeleteDirectoryNoErrors(folder.Path() + "tree");
        } catch (const TRaisedErr&) {
          _exit(3);
        }
        if (Err.ErrorFlag) _exit(4);
        _exit(leftAsExpected() ? 0 : 5);
      },
      ::testing::ExitedWithCode(0), "");
}

// Runs the walk over a tree of many files while another thread keeps swapping the tree's
// folder "sub" for a link to the outside folder and back; checks after each round.
void WalkWhileAFolderIsSwappedForALink(const std::function<void(const std::string&)>& walk,
                                       const std::function<void()>& check) {
  TTempFolder folder;
  const TOutside outside(folder);
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE(round);
    const std::string tree = folder.Make("tree");
    for (int i = 0; i < 200; ++i) folder.Write("tree/f" + std::to_string(i), "x");
    folder.Make("tree/sub");
    folder.Write("tree/sub/x", "x");
    std::atomic<bool> stop = false;
    std::thread swapper([&] {
      const std::string sub = tree + "sub";
      const std::string aside = folder.Path() + "aside";
      while (!stop) {
        if (rename(sub.c_str(), aside.c_str()) != 0) continue;
        symlink(outside.Path.c_str(), sub.c_str());
        std::this_thread::yield();
        unlink(sub.c_str());
        rename(aside.c_str(), sub.c_str());
      }
    });
    try {
      walk(tree);
    } catch (const TRaisedErr&) {
    }
    stop = true;
    swapper.join();
    outside.ExpectUntouched();
    check();
    fs::remove_all(tree);
    fs::remove_all(folder.Path() + "aside");
  }
}

// Catches a walk that follows a folder swapped for a link while it runs. The swap is tried
// many times; whenever it lands, nothing outside may change.
TEST(DeleteDirectoryNoErrorsTest, FolderSwappedForALinkDuringTheWalkIsNotFollowed) {
  WalkWhileAFolderIsSwappedForALink([](const std::string& tree) { DeleteDirectoryNoErrors(tree); },
                                    [] {});
}

// Catches a copy that follows a folder swapped for a link and copies what lies outside.
TEST(CopyDirectoryRaceTest, FolderSwappedForALinkDuringTheCopyIsNotFollowed) {
  TScriptedUser user;
  TTempFolder target;
  const std::string copy = target.Path() + "copy";
  WalkWhileAFolderIsSwappedForALink(
      [&](const std::string& tree) { CopyDirectory(tree, copy); },
      [&] {
        for (const std::string& entry : TreeOf(copy)) {
          EXPECT_EQ(entry.find("keep"), std::string::npos) << entry;
        }
        fs::remove_all(copy);
      });
}

class CopyDirectoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Folder.Make("source/sub/deeper");
    Folder.Write("source/a.txt", "new a");
    Folder.Write("source/readonly.txt", "new readonly");
    Folder.Write("source/program", "#!/bin/sh\n");
    chmod((Folder.Path() + "source/program").c_str(), 0750);
    Folder.Write("source/sub/b.txt", "b");
    Folder.Write("source/sub/deeper/c.txt", "c");
    Folder.Write("source/.hidden", "h");
    Folder.Make("source/.hidden-folder");
    Folder.Write("source/.hidden-folder/x", "x");
    const timeval times[2] = {{1000000000, 0}, {1000000000, 0}};
    utimes((Folder.Path() + "source/a.txt").c_str(), times);
  }
  TTempFolder Folder;
  TScriptedUser User;
  std::string Source = Folder.Path() + "source";
  std::string Destination = Folder.Path() + "destination";
};

// Catches a copy that misses nested files, copies hidden entries, cannot replace a
// read-only file, removes files it should leave, or loses modes and times.
TEST_F(CopyDirectoryTest, CopiesTheTreeIntoAnExistingFolder) {
  Folder.Make("destination");
  Folder.Write("destination/readonly.txt", "old readonly");
  chmod((Destination + "/readonly.txt").c_str(), 0444);
  Folder.Write("destination/a.txt", "old a");
  Folder.Write("destination/other.txt", "other");
  CopyDirectory(Source, Destination);
  EXPECT_TRUE(User.Boxes.empty());
  EXPECT_EQ(TreeOf(Destination),
            (std::vector<std::string>{"a.txt", "other.txt", "program", "readonly.txt", "sub/",
                                      "sub/b.txt", "sub/deeper/", "sub/deeper/c.txt"}));
  EXPECT_EQ(Folder.Read("destination/a.txt"), "new a");
  EXPECT_EQ(Folder.Read("destination/readonly.txt"), "new readonly");
  EXPECT_EQ(Folder.Read("destination/other.txt"), "other");
  EXPECT_EQ(Folder.Read("destination/sub/deeper/c.txt"), "c");
  EXPECT_EQ(ModeOf(Destination + "/program"), 0750u);
  struct stat info {};
  ASSERT_EQ(stat((Destination + "/a.txt").c_str(), &info), 0);
  EXPECT_EQ(info.st_mtim.tv_sec, 1000000000);
}

// Catches a copy that follows a link out of the source, or writes through a link planted
// in the destination.
TEST_F(CopyDirectoryTest, LinksAreCopiedAsLinksAndNeverWrittenThrough) {
  const TOutside outside(Folder);
  symlink(outside.Path.c_str(), (Source + "/folder-link").c_str());
  symlink((outside.Path + "keep.txt").c_str(), (Source + "/file-link").c_str());
  mkfifo((Source + "/fifo").c_str(), 0600);
  Folder.Make("destination");
  symlink(outside.Path.c_str(), (Destination + "/sub").c_str());
  symlink((outside.Path + "keep.txt").c_str(), (Destination + "/a.txt").c_str());
  CopyDirectory(Source, Destination);
  outside.ExpectUntouched();
  EXPECT_EQ(fs::read_symlink(Destination + "/folder-link"), outside.Path);
  EXPECT_EQ(fs::read_symlink(Destination + "/file-link"), outside.Path + "keep.txt");
  EXPECT_FALSE(PathExists(Destination + "/fifo"));
  // The planted file link is replaced by the file; the planted folder link is refused.
  EXPECT_FALSE(fs::is_symlink(Destination + "/a.txt"));
  EXPECT_EQ(Folder.Read("destination/a.txt"), "new a");
  EXPECT_EQ(User.Boxes.size(), 1u);
}

// Catches boxes shown more than once for one folder, a copy that goes on into a missing
// parent, or an error that stops the rest of the copy.
TEST_F(CopyDirectoryTest, AFolderThatCannotBeMadeShowsOneBoxAndTheCopyGoesOn) {
  CopyDirectory(Source, Folder.Path() + "missing/destination");
  ASSERT_EQ(User.Boxes.size(), 1u);
  EXPECT_EQ(User.Boxes[0].Caption, "Error");
  EXPECT_EQ(User.Boxes[0].Message, "Failed to process directory.");
  EXPECT_EQ(User.Boxes[0].Style, mb::OkCancel | mb::IconError);
  EXPECT_FALSE(PathExists(Folder.Path() + "missing"));

  for (const std::string& destination : {std::string(), Destination}) {
    User.Boxes.clear();
    CopyDirectory(Folder.Path() + "no-source", destination);
    EXPECT_EQ(User.Boxes.size(), 1u);
  }
  EXPECT_FALSE(PathExists(Destination));

  User.Boxes.clear();
  Folder.Make("destination");
  Folder.Write("destination/sub", "a file where the folder goes");
  User.Answer(mb::IdCancel);
  Err.ErrorFlag = false;
  CopyDirectory(Source, Destination);
  EXPECT_EQ(User.Boxes.size(), 1u);
  EXPECT_EQ(Folder.Read("destination/a.txt"), "new a");
  EXPECT_EQ(Folder.Read("destination/program"), "#!/bin/sh\n");
  EXPECT_FALSE(Err.ErrorFlag);
}

// Catches a copy into a folder inside the source that copies itself until the disk is full.
TEST_F(CopyDirectoryTest, ADestinationInsideTheSourceIsNotCopiedIntoItself) {
  CopyDirectory(Source, Source + "/sub/copy");
  EXPECT_TRUE(User.Boxes.empty());
  EXPECT_EQ(TreeOf(Source + "/sub/copy"),
            (std::vector<std::string>{"a.txt", "program", "readonly.txt", "sub/", "sub/b.txt",
                                      "sub/deeper/", "sub/deeper/c.txt"}));
}

// Catches "already exists" for a file in the place of a folder shown as "Failed to process
// directory." instead of being tolerated: only the folders that then cannot be made inside
// it show the box, its files are skipped as failed copies, and the rest goes on.
TEST_F(CopyDirectoryTest, AFileInThePlaceOfAFolderIsToleratedAsAlreadyExisting) {
  Folder.Make("source/files");
  Folder.Write("source/files/x.txt", "x");
  struct Row {
    const char* Name;
    const char* InTheWay;  // a file written in the destination
    std::size_t Boxes;
  };
  const Row rows[] = {
      {"folder of files only", "destination/files", 0},
      {"folder that holds a folder", "destination/sub", 1},
      {"the destination itself", "destination", 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    fs::remove_all(Destination);
    if (std::string(row.InTheWay) != "destination") Folder.Make("destination");
    Folder.Write(row.InTheWay, "in the way");
    User.Boxes.clear();
    Err.ClearError();
    CopyDirectory(Source, Destination);
    EXPECT_EQ(User.Boxes.size(), row.Boxes);
    EXPECT_EQ(Folder.Read(row.InTheWay), "in the way");
    EXPECT_FALSE(Err.ErrorFlag);
    if (std::string(row.InTheWay) != "destination") {
      EXPECT_EQ(Folder.Read("destination/a.txt"), "new a");
      EXPECT_EQ(Folder.Read("destination/program"), "#!/bin/sh\n");
    }
  }
}

}  // namespace
