/*
 * Checks path handling both as pure text and against real files. Expansion, comparison and link
 * detection take a path style: Windows rules are passed explicitly, while calls without a style
 * follow POSIX rules, so both sets run on one machine. The remaining cases work on files in
 * temporary folders, and the special-folder ones build a TSandboxEnvironment first, because their
 * results are compared with its Home.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/Paths.h"
#include "support/TempFolder.h"

namespace {

TEST(ExpandPathTest, WindowsStyle) {
  const auto W = TPathStyle::Windows;
  EXPECT_EQ(ExpandPath("C:", W), "C:");
  EXPECT_EQ(ExpandPath("", W), "");
  // ".." takes "Games" away and "." simply drops out, which leaves C:\Lore\x.glg.
  EXPECT_EQ(ExpandPath("C:\\Games\\..\\Lore\\.\\x.glg", W), "C:\\Lore\\x.glg");
  EXPECT_EQ(ExpandPath("C:\\Games\\", W), "C:\\Games\\");
  EXPECT_EQ(ExpandPath("x.glg", W, "D:\\Work"), "D:\\Work\\x.glg");
  EXPECT_EQ(ExpandPath("C:x.glg", W, "C:\\Games"), "C:\\Games\\x.glg");
  // A drive letter without a backslash means that drive's current folder. The folder given here is
  // on C:, so it says nothing about D: and the root of D: is used.
  EXPECT_EQ(ExpandPath("D:x.glg", W, "C:\\Games"), "D:\\x.glg");
  EXPECT_EQ(ExpandPath("\\x.glg", W, "C:\\Games"), "C:\\x.glg");
  EXPECT_EQ(ExpandPath("\\\\server\\share\\a\\..\\b", W), "\\\\server\\share\\b");
  // The 303-character result is refused as empty text, not cut short.
  EXPECT_EQ(ExpandPath("C:\\" + std::string(300, 'a'), W), "");
}

// Catches relative paths left relative, "." and ".." kept, and a lost trailing delimiter.
TEST(ExpandPathTest, PosixStyle) {
  TTempFolder folder;
  const std::string here = folder.Path();
  char previous[4096];
  ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
  ASSERT_EQ(chdir(here.c_str()), 0);
  std::string real(4096, '\0');
  // Expected values start from what getcwd reports, since the temporary folder's own path may pass
  // through a link.
  ASSERT_NE(getcwd(real.data(), real.size()), nullptr);
  real.resize(std::char_traits<char>::length(real.c_str()));
  EXPECT_EQ(ExpandPath("x.glg"), real + "/x.glg");
  EXPECT_EQ(ExpandPath("a/../b/./c/"), real + "/b/c/");
  EXPECT_EQ(ExpandPath("/a//b/../c"), "/a/c");
  EXPECT_EQ(ExpandPath("/.."), "/");
  EXPECT_EQ(ExpandPath(""), "");
  EXPECT_EQ(ExpandPath("/" + std::string(5000, 'a')), "");
  // The current folder belongs to the whole process, so later tests would inherit the change.
  ASSERT_EQ(chdir(previous), 0);
}

TEST(IsSamePathTest, Cases) {
  const auto W = TPathStyle::Windows;
  EXPECT_TRUE(IsSamePath("C:\\Games\\X.glg", "c:\\games\\x.GLG", W));
  // A wildcard makes the answer false even when both texts are identical.
  EXPECT_FALSE(IsSamePath("C:\\a*", "C:\\a*", W));
  EXPECT_FALSE(IsSamePath("C:\\a?", "C:\\a?", W));
  EXPECT_FALSE(IsSamePath("C:\\a", "C:\\a\\", W));
  EXPECT_TRUE(IsSamePath("C:\\a\\..\\b", "C:\\B", W));
  EXPECT_TRUE(IsSamePath("/games/X.glg", "/games/./x.GLG"));
  EXPECT_FALSE(IsSamePath("/a", "/a/"));
  EXPECT_FALSE(IsSamePath("/a|b", "/a|b"));
  // Under POSIX rules ':' is an ordinary character, and letter case is still ignored.
  EXPECT_TRUE(IsSamePath("/a:b", "/A:B"));
}

TEST(IsLinkFileTest, Extensions) {
  const auto W = TPathStyle::Windows;
  EXPECT_TRUE(IsLinkFile("x.LNK", W));
  EXPECT_TRUE(IsLinkFile("x.Pif", W));
  EXPECT_FALSE(IsLinkFile("x.lnk.txt", W));
  EXPECT_FALSE(IsLinkFile("nodot", W));
  EXPECT_TRUE(IsLinkFile("/home/u/Desktop/Gridlore.Desktop"));
  EXPECT_FALSE(IsLinkFile("/home/u/Desktop/x.lnk"));
  // Just the last path component counts; a folder ending in .desktop does not make its contents
  // links.
  EXPECT_FALSE(IsLinkFile("/home/u/x.desktop/readme"));
}

// Catches a clear that drops other mode bits or touches files that were writable.
TEST(ClearReadOnlyTest, GivesBackOwnerWriteOnly) {
  TTempFolder folder;
  const std::string path = folder.Path() + ".hidden";
  folder.Write(".hidden", "x");
  // Mode 0454 lacks owner write (0200); adding that bit alone gives 0654.
  ASSERT_EQ(chmod(path.c_str(), 0454), 0);
  EXPECT_TRUE(ClearReadOnly(path));
  struct stat info {};
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0654u);
  EXPECT_TRUE(PathExists(path));
  // The result tells whether a change was made, so a file that is already writable gives false.
  EXPECT_FALSE(ClearReadOnly(path));
  EXPECT_FALSE(ClearReadOnly(folder.Path() + "missing"));
  EXPECT_FALSE(PathExists(folder.Path() + "missing"));
  EXPECT_FALSE(PathExists(""));
}

// Catches special folders outside the XDG places, or not in folder form, or not made.
TEST(SpecialFoldersTest, FollowTheXdgPlaces) {
  TSandboxEnvironment sandbox;
  EXPECT_EQ(GetDesktopDirectoryPath(), sandbox.Home + "Desktop/");
  EXPECT_EQ(GetProgramsDirectoryPath(), sandbox.Home + ".local/share/applications/");
  EXPECT_EQ(GetProgramFilesDirectoryPath(), sandbox.Home + ".local/share/");
  EXPECT_TRUE(PathExists(sandbox.Home + "Desktop"));
  EXPECT_TRUE(PathExists(sandbox.Home + ".local/share/applications"));
  EXPECT_EQ(GetSystemDirectoryPath(0x7777), "");
}

TEST(SpecialFoldersTest, DesktopFromUserDirs) {
  TSandboxEnvironment sandbox;
  sandbox.Folder.Make("home/.config");
  sandbox.Folder.Write("home/.config/user-dirs.dirs",
                       "# comment\nXDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n"
                       "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n");
  EXPECT_EQ(GetDesktopDirectoryPath(), sandbox.Home + "Schreibtisch/");
  // A value that is neither absolute nor based on $HOME is ignored, and the default Desktop folder
  // is used.
  sandbox.Folder.Write("home/.config/user-dirs.dirs", "XDG_DESKTOP_DIR=\"relative/x\"\n");
  EXPECT_EQ(GetDesktopDirectoryPath(), sandbox.Home + "Desktop/");
}

TEST(SpecialFoldersTest, UnusableHomeGivesEmptyText) {
  TSandboxEnvironment sandbox;
  // With XDG_DATA_HOME gone, the folder can come from HOME alone, which is empty.
  unsetenv("XDG_DATA_HOME");
  setenv("HOME", "", 1);
  EXPECT_EQ(GetProgramFilesDirectoryPath(), "");
}

}  // namespace
