#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "engine/files/LeftoverFiles.h"
#include "platform/FileContents.h"
#include "support/TempFolder.h"

namespace {

// Catches temporary files of cut-short saves that stay until that file is saved again, and a
// clean-up that removes anything else: the files themselves, another program's ".tmp" files,
// a folder, a link of such a name or what the link names.
TEST(LeftoverFilesTest, StartRemovesOnlyTheTemporaryFilesOfOwnSaves) {
  TSandboxEnvironment sandbox;
  const std::string program = sandbox.ProgramDirectory;
  const std::string dictionaries = sandbox.Folder.Make("program/GridloreDictionaries");
  const std::string games = sandbox.Folder.Make("program/GridloreGames");
  const std::string entries = sandbox.Folder.Make("home/.local/share/installed-programs");
  TTempFolder outside;
  outside.Write("victim", "keep");

  const std::string removed[] = {
      TemporaryFilePath(program + "Gridlore.ini"),
      TemporaryFilePath(program + "GridloreOptions.ini"),
      TemporaryFilePath(program + "GridloreRecords.ini"),
      TemporaryFilePath(program + "Errors.log"),
      TemporaryFilePath(dictionaries + "English.txt"),
      TemporaryFilePath(games + "mine.glg"),
      TemporaryFilePath(games + "OLD.GLG"),
      TemporaryFilePath(entries + "Gridlore.ini"),
  };
  const std::string kept[] = {
      program + "Gridlore.ini",
      dictionaries + "English.txt",
      program + ".Other.ini.tmp",
      program + ".Gridlore.ini.tmp.tmp2",
      dictionaries + ".English.gld.tmp",
      games + ".notes.tmp",
      entries + ".Other.ini.tmp",
      program + ".tmp",
  };
  for (const std::string& path : removed) WriteWholeFile(path, "cut short");
  for (const std::string& path : kept) WriteWholeFile(path, "stays");
  // A link and a folder that carry a temporary file's name.
  const std::string link = TemporaryFilePath(dictionaries + "Linked.txt");
  ASSERT_EQ(symlink((outside.Path() + "victim").c_str(), link.c_str()), 0);
  const std::string folder = TemporaryFilePath(games + "folder.glg");
  std::filesystem::create_directory(folder);

  RemoveLeftoverSaveFiles();
  for (const std::string& path : removed) {
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(path))) << path;
  }
  for (const std::string& path : kept) EXPECT_EQ(ReadWholeFile(path), "stays") << path;
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(outside.Read("victim"), "keep");
  EXPECT_TRUE(std::filesystem::is_directory(folder));
}

}  // namespace
