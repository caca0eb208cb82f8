// The installation and the removal, step by step.
#include <sys/stat.h>

#include <QLineEdit>

#include "DisplayText.h"
#include "TInstallForm.h"
#include "base/Guard.h"
#include "base/PathText.h"
#include "base/UserDialogs.h"
#include "engine/files/ProgramInfo.h"
#include "platform/FileOps.h"
#include "platform/Paths.h"
#include "platform/Program.h"
#include "platform/RunFile.h"
#include "platform/TLinkFile.h"
#include "platform/UninstallRegistry.h"

namespace {

// The last component of a folder's path: the name of the program's folder, which the
// installed folder and the menu folder take over. A folder without a name (the root) would
// make the parent folder itself the target of the copy and of the menu folder's removal, so
// it is refused.
std::string FolderNameOf(const std::string& folder, const char* function) {
  std::string path = ExtractDirectory(folder);
  if (!path.empty() && path.back() == PathDelimiter()) path.pop_back();
  const std::string name = ExtractName(path);
  if (name.empty()) RaiseAndThrow(TSite(function), "Can not find directory.", folder);
  return name;
}

}  // namespace

void TInstallForm::Install() {
  // 1. and 13.
  GuardOutermost(
      TSite("TInstallForm::Install"),
      "Failed to install program. Check to see if you have rights to write in the installation "
      "directory.",
      [&] {
        // 2.
        const std::string source = GetProgramDirectory();
        const std::string folderName = FolderNameOf(source, "TInstallForm::Install");
        const std::string destination = AddPathDelimiter(FolderText()) + folderName;
        // 3.
        if (!AskUser("Install the program in directory \"" + destination + "\"?")) return;
        // 4. Files that the distribution does not hold (settings, saved games) stay.
        CopyDirectory(source, destination);
        // 5.
        const std::string installed =
            AddPathDelimiter(destination) + FProgramName + ExecutableSuffix();
        const std::string uninstallCommand = UninstallCommand(installed, UninstallSwitch);
        // 6.
        MyRenameFile(AddPathDelimiter(destination) + InstallerProgramName(), installed, true);
        // 7.
        const std::string linkName = FProgramName + GetLinkExtension(installed);
        MakeLink(installed, AddPathDelimiter(GetDesktopDirectoryPath()) + linkName, true);
        // 8. A menu folder that exists already is fine.
        const std::string startMenu = AddPathDelimiter(GetProgramsDirectoryPath()) + folderName;
        mkdir(startMenu.c_str(), 0755);
        // 9. and 10.
        MakeLink(installed, AddPathDelimiter(startMenu) + linkName, true);
        MakeLinkWithArguments(installed,
                              AddPathDelimiter(startMenu) + "Uninstall" +
                                  GetLinkExtension(installed),
                              UninstallSwitch, true);
        // 11. Reports nothing; the installation goes on whatever its outcome.
        SetUninstallRegistry(FProgramName, FProgramName, uninstallCommand);
        // 12. The installed program ends at once while another copy holds the single-instance
        // lock, so the installer gives it up first; it closes right after anyway.
        ReleaseProgramInstance();
        RunFile(installed, "", "", true, false);
      });
}

void TInstallForm::Uninstall() {
  // 1. and 9.
  GuardOutermost(TSite("TInstallForm::Uninstall"), "Failed to uninstall program.", [&] {
    // 2.
    const std::string programFile = GetProgramFileName();
    const std::string folder = FolderText();
    // 3.
    if (!AskUser("Delete directory \"" + folder + "\" (and all contained files)?")) return;
    // 4. What is in use stays.
    DeleteDirectoryNoErrors(folder);
    // 5. A missing link is fine.
    const std::string desktopLink =
        AddPathDelimiter(GetDesktopDirectoryPath()) + FProgramName + GetLinkExtension(programFile);
    MyDeleteFile(desktopLink);
    // 6.
    const std::string folderName =
        FolderNameOf(ExtractDirectory(programFile), "TInstallForm::Uninstall");
    DeleteDirectoryNoErrors(AddPathDelimiter(GetProgramsDirectoryPath()) + folderName);
    // 7.
    DeleteUninstallerRegistry(FProgramName);
    // 8.
    InformUser("Uninstallation successful. Some files that were in use were not deleted.");
  });
}
