/*
 * Checks the uninstall entries, kept as one .ini file per key in the installed-programs folder
 * under the sandbox's data home. Tests write and delete entries through SetUninstallRegistry and
 * DeleteUninstallerRegistry, then look at the files on disk and at the shared Err object. A
 * failure is expected to leave its details in Err while ErrorFlag ends false. The command test
 * also reads the stored text back through the desktop entry parser.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "base/Err.h"
#include "platform/DesktopEntry.h"
#include "platform/Paths.h"
#include "platform/UninstallRegistry.h"
#include "support/TempFolder.h"

namespace {

// Members are initialised in the order they are declared: DataHome needs Sandbox.Home and Entries
// needs DataHome, so the order must stay.
class UninstallRegistryTest : public ::testing::Test {
 protected:
  TSandboxEnvironment Sandbox;
  std::string DataHome = Sandbox.Home + ".local/share/";
  std::string Entries = DataHome + "installed-programs/";
};

// Catches a second install that leaves two entries or the first values, and values
// written in another form than the one the entry is read back in.
TEST_F(UninstallRegistryTest, InstallingTwiceLeavesOneEntryWithTheSecondValues) {
  SetUninstallRegistry("Gridlore", "Gridlore", "\"/opt/old/Gridlore\" /Uninstall");
  // Raised beforehand so that the check below proves the call clears it.
  Err.ErrorFlag = true;
  SetUninstallRegistry("Gridlore", "Gridlore 2", "\"/home/p/My Games/Gridlore\" /Uninstall");
  EXPECT_FALSE(Err.ErrorFlag);
  EXPECT_EQ(FolderEntries(Entries), std::vector<std::string>{"Gridlore.ini"});
  // The whole text is compared, so leftovers of the first install or a different line ending would
  // show.
  EXPECT_EQ(ReadWholeFile(Entries + "Gridlore.ini"),
            "[Uninstall]\r\nDisplayName=Gridlore 2\r\n"
            "UninstallString=\"/home/p/My Games/Gridlore\" /Uninstall\r\n");
  EXPECT_EQ(UninstallEntryPath("Gridlore"), Entries + "Gridlore.ini");

  SetUninstallRegistry("Other", "Other", "other");
  Err.ErrorFlag = true;
  DeleteUninstallerRegistry("Gridlore");
  EXPECT_FALSE(Err.ErrorFlag);
  EXPECT_EQ(FolderEntries(Entries), std::vector<std::string>{"Other.ini"});
  // Deleting an unknown or empty key is no error and leaves the other entries alone.
  DeleteUninstallerRegistry("Never installed");
  DeleteUninstallerRegistry("");
  EXPECT_FALSE(Err.ErrorFlag);
  EXPECT_EQ(FolderEntries(Entries), std::vector<std::string>{"Other.ini"});
}

// Catches a key name that writes or deletes outside the folder of entries, or a value that
// adds lines to the entry.
TEST_F(UninstallRegistryTest, KeyNamesStayInsideTheFolderAndValuesOnTheirLine) {
  Sandbox.Folder.Make("home/.local/share");
  // This is exactly where "../x" would lead if it were joined to the entries folder unchanged.
  Sandbox.Folder.Write("home/.local/share/x.ini", "outside");
  // The part after the last slash names the file, so "a/../../b" gives b.ini. A null file marks a
  // key with no usable name, for which nothing is written.
  const std::pair<const char*, const char*> rows[] = {
      {"../x", "x.ini"}, {"/etc/passwd", "passwd.ini"}, {"a/../../b", "b.ini"},
      {"..", nullptr},   {".", nullptr},                {"folder/", nullptr},
  };
  for (const auto& [key, file] : rows) {
    SCOPED_TRACE(key);
    SetUninstallRegistry(key, "Name", "command");
    EXPECT_FALSE(Err.ErrorFlag);
    if (file != nullptr) {
      EXPECT_EQ(ReadWholeFile(Entries + file),
                "[Uninstall]\r\nDisplayName=Name\r\nUninstallString=command\r\n");
      DeleteUninstallerRegistry(key);
      EXPECT_FALSE(std::filesystem::exists(Entries + file));
    }
  }
  // Rows with a file have deleted it again, so anything left here would come from a key that
  // should write nothing.
  EXPECT_EQ(FolderEntries(Entries), std::vector<std::string>{});
  EXPECT_EQ(Sandbox.Folder.Read("home/.local/share/x.ini"), "outside");
  EXPECT_EQ(FolderEntries(DataHome), (std::vector<std::string>{"installed-programs", "x.ini"}));

  // Stored as it stands, this name would add a second UninstallString line. The entry is refused
  // as a whole, so no file appears.
  SetUninstallRegistry("Gridlore", "Gridlore\r\nUninstallString=evil", "command");
  EXPECT_FALSE(Err.ErrorFlag);
  // The flag is down, but Err still names the function and the value that failed.
  EXPECT_EQ(Err.TrapFunction, "SetUninstallRegistry");
  EXPECT_EQ(Err.Parameter1, "DisplayName");
  EXPECT_FALSE(std::filesystem::exists(Entries + "Gridlore.ini"));
}

// Catches an entry that cannot be made failing loudly or leaving the flag set.
TEST_F(UninstallRegistryTest, AFolderThatCannotBeMadeIsQuiet) {
  Sandbox.Folder.Make("home/.local/share");
  // A plain file in the folder's place makes creating the folder fail for root too, which missing
  // write rights would not.
  Sandbox.Folder.Write("home/.local/share/installed-programs", "a file in the way");
  Err.ErrorFlag = true;
  SetUninstallRegistry("Gridlore", "Gridlore", "command");
  EXPECT_FALSE(Err.ErrorFlag);
  DeleteUninstallerRegistry("Gridlore");
  EXPECT_FALSE(Err.ErrorFlag);
  EXPECT_EQ(Sandbox.Folder.Read("home/.local/share/installed-programs"), "a file in the way");
}

// Catches an uninstall command that reads back as another program or other arguments (a
// '"' in the path), or that is not stored at all (a line break in the path).
TEST_F(UninstallRegistryTest, UninstallCommandReadsBackToTheSameProgramAndArgument) {
  // The paths hold characters that matter to quoting, escaping, variables, field codes or line
  // structure, plus a leading space.
  const std::string paths[] = {
      "/opt/Gridlore/Gridlore",   "/home/p/My Games/Gridlore", "/home/p/say \"hi\"/Gridlore",
      "/home/p/back\\slash/Gridlore", "/home/p/$HOME/`id`/Gridlore", "/home/p/100%f/Gridlore",
      "/home/p/two\nlines/Gridlore",  "/home/p/cr\rtab\t/Gridlore", "/home/p/ lead/Gridlore",
      "/home/p/quote'd;&|<>*?#()~/Gridlore",
  };
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    SetUninstallRegistry("Gridlore", "Gridlore", UninstallCommand(path, "/Uninstall"));
    EXPECT_FALSE(Err.ErrorFlag);
    const std::string text = ReadWholeFile(Entries + "Gridlore.ini");
    const std::string key = "\r\nUninstallString=";
    const std::size_t start = text.find(key);
    ASSERT_NE(start, std::string::npos);
    const std::size_t end = text.find("\r\n", start + key.size());
    // UninstallString comes last, so its line ending must be the final two characters. A CR LF
    // inside the value would be found earlier and fail this check.
    ASSERT_EQ(end + 2, text.size()) << "one line per value";
    const std::string stored = text.substr(start + key.size(), end - start - key.size());
    // A lone CR or LF would slip past the search for the pair.
    EXPECT_EQ(stored.find_first_of("\r\n"), std::string::npos);
    // Decoding goes from the outside in: string escapes first, then the quoting that separates the
    // arguments.
    const auto arguments = ParseExecValue(UnescapeDesktopString(stored));
    ASSERT_TRUE(arguments.has_value());
    EXPECT_EQ(*arguments, (std::vector<std::string>{path, "/Uninstall"}));
  }
  EXPECT_EQ(UninstallCommand("/opt/Gridlore/Gridlore", "/Uninstall"),
            "\"/opt/Gridlore/Gridlore\" /Uninstall");

  // Clears the loop's last entry; otherwise the final check could not show that the refused call
  // wrote nothing.
  std::filesystem::remove(Entries + "Gridlore.ini");
  // The explicit length 4 keeps the NUL and the "b" after it in the path. A NUL cannot be stored,
  // so the whole entry is refused.
  SetUninstallRegistry("Gridlore", "Gridlore",
                       UninstallCommand(std::string("/a\0b", 4), "/Uninstall"));
  EXPECT_FALSE(Err.ErrorFlag);
  EXPECT_EQ(Err.Description, "Failed to set data for value.");
  EXPECT_EQ(Err.Parameter1, "UninstallString");
  EXPECT_FALSE(std::filesystem::exists(Entries + "Gridlore.ini"));
}

}  // namespace
