#include <sys/stat.h>

#include <cerrno>
#include <unistd.h>

#include <QLineEdit>
#include <QPushButton>
#include <filesystem>

#include "FormFixture.h"
#include "InstallFixture.h"
#include "engine/files/Installation.h"
#include "platform/Program.h"

namespace {

namespace fs = std::filesystem;

class InstallStepsTest : public TInstallTest {
 protected:
  InstallStepsTest() : Parent(Sandbox.Folder.Make("games")) {}
  std::string Installed() const { return Parent + "program/"; }
  // Every entry the installer writes, valid for the desktops.
  void ExpectEntriesValid() {
    for (const std::string& entry :
         {DesktopEntry(), MenuFolder() + "Gridlore.desktop", MenuFolder() + "Uninstall.desktop"}) {
      SCOPED_TRACE(entry);
      EXPECT_EQ(DesktopEntryProblems(entry), "");
    }
  }
  const std::string Parent;
};

bool IsExecutable(const std::string& path) { return access(path.c_str(), X_OK) == 0; }

// Catches a copy under the wrong name, an installer left behind, a link or the registration
// missing, the lock still held when the installed program starts.
TEST_F(InstallStepsTest, InstallMakesFolderProgramLinksRegistrationAndStartsTheProgram) {
  // Typed without a trailing delimiter: one is added before the folder's name.
  std::string typed = Parent;
  typed.pop_back();
  InstallInto(typed);

  EXPECT_EQ(BoxTexts(User), std::vector<std::string>{"Query: Install the program in directory \"" +
                                                     Parent + "program\"?"});
  EXPECT_TRUE(Errors.Shown.empty()) << Errors.Shown.front().Report;
  EXPECT_TRUE(IsExecutable(Installed() + "Gridlore"));
  EXPECT_FALSE(fs::exists(Installed() + "Install"));
  for (const char* file : {"Readme.txt", "Gridlore.hlp", "Gridlore.png",
                           "GridloreDictionaries/English.gld"}) {
    EXPECT_TRUE(fs::exists(Installed() + file)) << file;
  }
  EXPECT_EQ(ReadWholeFile(Installed() + "Gridlore"), "#!/bin/sh\n# the program\n");

  ASSERT_TRUE(fs::exists(DesktopEntry()));
  EXPECT_EQ(DesktopEntryValue(DesktopEntry(), "Exec"), Installed() + "Gridlore");
  EXPECT_EQ(DesktopEntryValue(DesktopEntry(), "Categories"), "Game;");
  EXPECT_NE(DesktopEntryValue(DesktopEntry(), "Icon"), "");
  EXPECT_EQ(DesktopEntryValue(MenuFolder() + "Gridlore.desktop", "Exec"), Installed() + "Gridlore");
  EXPECT_EQ(DesktopEntryValue(MenuFolder() + "Uninstall.desktop", "Exec"),
            Installed() + "Gridlore /Uninstall");
  ExpectEntriesValid();

  const std::string registry = ReadWholeFile(RegistryEntry());
  EXPECT_NE(registry.find("DisplayName=Gridlore"), std::string::npos) << registry;
  EXPECT_NE(registry.find("UninstallString=\"" + Installed() + "Gridlore\" /Uninstall"),
            std::string::npos)
      << registry;

  ASSERT_EQ(Started.size(), 1u);
  EXPECT_EQ(Started[0], std::vector<std::string>{Installed() + "Gridlore"});
  EXPECT_TRUE(LockFreeAtStart[0]) << "the installed program would find the lock taken";
}

// Catches a folder name that breaks the entries or adds arguments to their command.
TEST_F(InstallStepsTest, FolderWithReservedCharactersGivesValidEntries) {
  const std::string odd = Sandbox.Folder.Make("My \"Games\" $HOME 100% `x` \\ end");
  InstallInto(odd);
  EXPECT_TRUE(Errors.Shown.empty()) << Errors.Shown.front().Report;
  EXPECT_TRUE(IsExecutable(odd + "program/Gridlore"));
  ExpectEntriesValid();
  const std::string exec = DesktopEntryValue(MenuFolder() + "Uninstall.desktop", "Exec");
  EXPECT_EQ(exec.front(), '"') << exec;
  EXPECT_NE(exec.find("\\\\$HOME 100%% \\\\`x\\\\`"), std::string::npos) << exec;
  ASSERT_EQ(Started.size(), 1u);
  EXPECT_EQ(Started[0], std::vector<std::string>{odd + "program/Gridlore"});
}

// Catches a negative answer that copies or links anything.
TEST_F(InstallStepsTest, NoToTheQuestionChangesNothing) {
  User.Answer(mb::IdCancel);
  RunInstaller(Parent);
  EXPECT_EQ(User.Boxes.size(), 1u);
  EXPECT_FALSE(fs::exists(Installed()));
  EXPECT_FALSE(fs::exists(DesktopEntry()));
  EXPECT_FALSE(fs::exists(MenuFolder()));
  EXPECT_FALSE(fs::exists(RegistryEntry()));
  EXPECT_TRUE(Started.empty());
}

// Catches a reinstall that loses the player's settings or games, or keeps the old program.
TEST_F(InstallStepsTest, InstallingAgainReplacesProgramAndLinksAndKeepsSettingsAndGames) {
  InstallInto(Parent);
  WriteWholeFile(Installed() + "Gridlore", "old program");
  WriteWholeFile(Installed() + "Gridlore.ini", "[Main]\r\nColumnsCount=20\r\n");
  fs::create_directories(Installed() + "GridloreGames");
  WriteWholeFile(Installed() + "GridloreGames/Mine.glg", "[Game]\r\n");
  WriteWholeFile(DesktopEntry(), "[Desktop Entry]\nType=Application\nName=Old\nExec=old\n");

  InstallInto(Parent);
  EXPECT_TRUE(Errors.Shown.empty());
  EXPECT_EQ(ReadWholeFile(Installed() + "Gridlore"), "#!/bin/sh\n# the program\n");
  EXPECT_FALSE(fs::exists(Installed() + "Install"));
  EXPECT_EQ(ReadWholeFile(Installed() + "Gridlore.ini"), "[Main]\r\nColumnsCount=20\r\n");
  EXPECT_EQ(ReadWholeFile(Installed() + "GridloreGames/Mine.glg"), "[Game]\r\n");
  EXPECT_EQ(DesktopEntryValue(DesktopEntry(), "Exec"), Installed() + "Gridlore");
  ExpectEntriesValid();
  EXPECT_EQ(Started.size(), 2u);
}

// Catches a failed rename that is not reported, or that goes on to link and start.
TEST_F(InstallStepsTest, FailedRenameShowsTheInstallFailureAndStopsThere) {
  // A folder in the installed program's place cannot be replaced by the rename.
  fs::create_directories(Installed() + "Gridlore/inside");
  InstallInto(Parent);
  ASSERT_EQ(Errors.Summaries(),
            std::vector<std::string>{"Failed to install program. Check to see if you have rights "
                                     "to write in the installation directory."});
  EXPECT_NE(Errors.Shown[0].Report.find("Failed to rename."), std::string::npos);
  EXPECT_NE(Errors.Shown[0].Report.find("TInstallForm::Install"), std::string::npos);
  EXPECT_TRUE(fs::exists(Installed() + "Readme.txt")) << "what was copied stays";
  EXPECT_FALSE(fs::exists(DesktopEntry()));
  EXPECT_FALSE(fs::exists(MenuFolder()));
  EXPECT_FALSE(fs::exists(RegistryEntry()));
  EXPECT_TRUE(Started.empty());
}

// Catches a copy that cannot make its folder and is not reported, or an install that goes on.
TEST_F(InstallStepsTest, ParentFolderThatCannotBeMadeReportsTheCopyAndTheRename) {
  InstallInto(Parent + "no/such");
  EXPECT_EQ(BoxTexts(User).back(), "Error: Failed to process directory.");
  ASSERT_EQ(Errors.Shown.size(), 1u);
  EXPECT_NE(Errors.Shown[0].Report.find("Failed to rename."), std::string::npos);
  // The rename's own error code, not 0 "Success".
  EXPECT_NE(Errors.Shown[0].Report.find("System error code: " + std::to_string(ENOENT)),
            std::string::npos);
  EXPECT_FALSE(fs::exists(Parent + "no"));
  EXPECT_FALSE(fs::exists(DesktopEntry()));
  EXPECT_TRUE(Started.empty());
}

// Catches a link that cannot be written and is not reported, or an install that goes on.
TEST_F(InstallStepsTest, DesktopEntryThatCannotBeWrittenStopsTheInstallWithItsMessage) {
  fs::create_directories(DesktopEntry() + "/in-the-way");
  InstallInto(Parent);
  ASSERT_EQ(Errors.Shown.size(), 1u);
  EXPECT_EQ(Errors.Shown[0].Summary.rfind("Failed to install program.", 0), 0u);
  EXPECT_NE(Errors.Shown[0].Report.find("link file."), std::string::npos) << Errors.Shown[0].Report;
  EXPECT_TRUE(IsExecutable(Installed() + "Gridlore")) << "what was done before stays";
  EXPECT_FALSE(fs::exists(MenuFolder()));
  EXPECT_FALSE(fs::exists(RegistryEntry()));
  EXPECT_TRUE(Started.empty());
}

// Catches a registration failure that stops the install or is shown.
TEST_F(InstallStepsTest, RegistrationThatCannotBeWrittenPassesUnseen) {
  fs::create_directories(DataHome());
  WriteWholeFile(DataHome() + "installed-programs", "a file in the folder's place");
  InstallInto(Parent);
  EXPECT_TRUE(Errors.Shown.empty()) << Errors.Shown.front().Report;
  EXPECT_EQ(User.Boxes.size(), 1u);
  EXPECT_TRUE(fs::exists(MenuFolder() + "Uninstall.desktop"));
  EXPECT_EQ(Started.size(), 1u);
}

// Catches a start that fails silently.
TEST_F(InstallStepsTest, InstalledProgramThatCannotStartShowsTheInstallFailure) {
  StartResult = ENOENT;
  InstallInto(Parent);
  ASSERT_EQ(Errors.Shown.size(), 1u);
  EXPECT_NE(Errors.Shown[0].Report.find("Failed to run file."), std::string::npos);
  EXPECT_TRUE(fs::exists(RegistryEntry())) << "the installation is complete";
  EXPECT_TRUE(fs::exists(MenuFolder() + "Gridlore.desktop"));
}

// Catches an uninstall that leaves the folder, a link, the menu folder or the registration.
TEST_F(InstallStepsTest, UninstallRemovesFolderLinksMenuFolderAndRegistration) {
  InstallInto(Parent);
  WriteWholeFile(Installed() + "Gridlore.ini", "[Main]\r\n");
  User.Boxes.clear();
  UninstallFrom(Installed());
  EXPECT_EQ(BoxTexts(User),
            (std::vector<std::string>{
                "Query: Delete directory \"" + Installed() + "\" (and all contained files)?",
                "Message: Uninstallation successful. Some files that were in use were not "
                "deleted."}));
  EXPECT_TRUE(Errors.Shown.empty()) << Errors.Shown.front().Report;
  EXPECT_FALSE(fs::exists(Installed()));
  EXPECT_FALSE(fs::exists(DesktopEntry()));
  EXPECT_FALSE(fs::exists(MenuFolder()));
  EXPECT_FALSE(fs::exists(RegistryEntry()));
  EXPECT_TRUE(fs::exists(DataHome() + "applications")) << "only our own menu folder goes";
  EXPECT_TRUE(fs::exists(Parent));
}

// Catches a negative answer at uninstall that removes anything.
TEST_F(InstallStepsTest, NoToTheUninstallQuestionKeepsEverything) {
  InstallInto(Parent);
  User.Boxes.clear();
  UninstallFrom(Installed(), mb::IdCancel);
  EXPECT_EQ(User.Boxes.size(), 1u);
  EXPECT_TRUE(fs::exists(Installed() + "Gridlore"));
  EXPECT_TRUE(fs::exists(DesktopEntry()));
  EXPECT_TRUE(fs::exists(MenuFolder() + "Uninstall.desktop"));
  EXPECT_TRUE(fs::exists(RegistryEntry()));
}

// Catches a missing menu folder that passes unreported, or that stops the removal too early.
TEST_F(InstallStepsTest, MissingMenuFolderAtUninstallFailsAfterFolderAndLink) {
  InstallInto(Parent);
  fs::remove_all(MenuFolder());
  UninstallFrom(Installed());
  ASSERT_EQ(Errors.Summaries(), std::vector<std::string>{"Failed to uninstall program."});
  EXPECT_NE(Errors.Shown[0].Report.find("Can not find directory."), std::string::npos);
  EXPECT_FALSE(fs::exists(Installed()));
  EXPECT_FALSE(fs::exists(DesktopEntry()));
  EXPECT_TRUE(fs::exists(RegistryEntry())) << "the registration stays";
}

// Catches an installer at the file system's root whose nameless folder would copy the whole
// root into the target, or uninstall the whole menu.
TEST_F(InstallStepsTest, ProgramFolderWithoutNameIsRefused) {
  SetCommandLine({"/Install"});
  InstallInto(Parent);
  EXPECT_TRUE(User.Boxes.empty()) << "no question, nothing copied";
  ASSERT_EQ(Errors.Shown.size(), 1u);
  EXPECT_NE(Errors.Shown[0].Report.find("Can not find directory."), std::string::npos);
  EXPECT_TRUE(fs::is_empty(Parent));
}

// Catches an uninstall that asks to delete the root, the home folder or a folder holding it
// (by its own path, through a link, spelled with ".."), and would delete it on a yes. Each is
// answered "Cancel", so that a fault shows as the question, not as a deleted tree.
TEST_F(InstallStepsTest, UninstallOfRootOrHomeIsRefusedBeforeAnyQuestion) {
  fs::create_symlink(fs::path(Sandbox.Home).parent_path(), Parent + "to-home");
  const std::string home = Sandbox.Home;
  const std::string above = fs::path(home).parent_path().parent_path().string() + "/";
  const struct {
    std::string ProgramFolder;
    const char* Description;
  } cases[] = {
      {"/", "Can not find directory."},
      {home, "Can not delete directory."},
      {above, "Can not delete directory."},
      {Parent + "to-home/", "Can not delete directory."},
      {home + "Desktop/../", "Can not delete directory."},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.ProgramFolder);
    User.Boxes.clear();
    Errors.Shown.clear();
    UninstallFrom(row.ProgramFolder, mb::IdCancel);
    EXPECT_TRUE(User.Boxes.empty()) << BoxTexts(User).front();
    ASSERT_EQ(Errors.Summaries(), std::vector<std::string>{"Failed to uninstall program."});
    EXPECT_NE(Errors.Shown[0].Report.find(row.Description), std::string::npos)
        << Errors.Shown[0].Report;
    EXPECT_TRUE(fs::exists(home)) << "the home folder stays";
  }
}

// Catches an uninstall that names its menu folder after the installed folder's resolved
// path: with that folder a link to a folder "Real" elsewhere, it deleted the menu folder
// "Real" of another program and left its own entries behind.
TEST_F(InstallStepsTest, UninstallThroughALinkedFolderRemovesOnlyItsOwnMenuEntries) {
  const std::string real = Sandbox.Folder.Make("elsewhere/Real");
  fs::create_directory_symlink(fs::path(real).parent_path(), Parent + "program");
  const std::string otherMenu = DataHome() + "applications/Real/";
  fs::create_directories(otherMenu);
  WriteWholeFile(otherMenu + "other.desktop", "[Desktop Entry]\nType=Application\nName=O\nExec=o\n");
  InstallInto(Parent);
  ASSERT_TRUE(Errors.Shown.empty()) << Errors.Shown.front().Report;
  ASSERT_TRUE(fs::exists(real + "Gridlore"));

  // The uninstaller runs from where the link leads.
  UninstallFrom(real);
  EXPECT_TRUE(Errors.Shown.empty()) << Errors.Shown.front().Report;
  EXPECT_EQ(ReadWholeFile(otherMenu + "other.desktop"),
            "[Desktop Entry]\nType=Application\nName=O\nExec=o\n");
  EXPECT_FALSE(fs::exists(MenuFolder())) << "its own entries are gone";
  EXPECT_FALSE(fs::exists(DesktopEntry()));
  EXPECT_FALSE(fs::exists(RegistryEntry()));
}

// Catches an uninstall that deletes the whole menu folder with a player's own file in it.
TEST_F(InstallStepsTest, UninstallKeepsAPlayersOwnFileInTheMenuFolder) {
  InstallInto(Parent);
  WriteWholeFile(MenuFolder() + "Notes.txt", "mine");
  UninstallFrom(Installed());
  EXPECT_TRUE(Errors.Shown.empty()) << Errors.Shown.front().Report;
  EXPECT_EQ(FolderEntries(MenuFolder()), std::vector<std::string>{"Notes.txt"});
  EXPECT_FALSE(fs::exists(Installed()));
}

// Catches installation steps that still read the window (its folder edit, its questions):
// given the folder, they install and remove without one, and report a nameless program
// folder at the caller's site.
TEST_F(InstallStepsTest, InstallationRunsFromTheFolderItIsGivenWithoutTheWindow) {
  const TInstallation installation =
      PlanInstallation("Gridlore", Parent, TSite("TInstallForm::Install"));
  EXPECT_EQ(installation.Destination, Parent + "program");
  EXPECT_EQ(InstallQuestion(installation),
            "Install the program in directory \"" + Parent + "program\"?");
  InstallProgram(installation);
  EXPECT_TRUE(User.Boxes.empty());
  EXPECT_TRUE(IsExecutable(Installed() + "Gridlore"));
  EXPECT_TRUE(fs::exists(MenuFolder() + "Uninstall.desktop"));
  ASSERT_EQ(Started.size(), 1u);
  EXPECT_EQ(Started[0].front(), Installed() + "Gridlore");

  SetCommandLine({Installed() + "Gridlore", "/Uninstall"});
  const TUninstallation uninstallation = PlanUninstallation("Gridlore", Installed(), TSite("TInstallForm::Uninstall"));
  UninstallProgram(uninstallation, TSite("TInstallForm::Uninstall"));
  EXPECT_FALSE(fs::exists(Installed()));
  EXPECT_FALSE(fs::exists(DesktopEntry()));
  EXPECT_FALSE(fs::exists(MenuFolder()));
  EXPECT_FALSE(fs::exists(RegistryEntry()));
  EXPECT_TRUE(User.Boxes.empty());

  SetCommandLine({"/Install"});
  EXPECT_THROW(PlanInstallation("Gridlore", Parent, TSite("TInstallForm::Install")), TRaisedErr);
  EXPECT_EQ(Err.RaiseFunction, "TInstallForm::Install");
  EXPECT_EQ(Err.Description, "Can not find directory.");
  Err.ClearError();
}

}  // namespace
