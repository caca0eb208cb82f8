#include "Installation.h"

#include "base/PathText.h"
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
std::string FolderNameOf(const std::string& folder, const TSite& site) {
  std::string path = ExtractDirectory(folder);
  if (!path.empty() && path.back() == PathDelimiter()) path.pop_back();
  const std::string name = ExtractName(path);
  if (name.empty()) RaiseAndThrow(site, "Can not find directory.", folder);
  return name;
}

}  // namespace

TInstallation PlanInstallation(const std::string& programName, const std::string& parentFolder,
                               const TSite& site) {
  TInstallation installation;
  installation.ProgramName = programName;
  installation.Source = GetProgramDirectory();
  installation.FolderName = FolderNameOf(installation.Source, site);
  installation.Destination = AddPathDelimiter(parentFolder) + installation.FolderName;
  return installation;
}

std::string InstallQuestion(const TInstallation& installation) {
  return "Install the program in directory \"" + installation.Destination + "\"?";
}

void InstallProgram(const TInstallation& installation) {
  const std::string& name = installation.ProgramName;
  const std::string folder = AddPathDelimiter(installation.Destination);
  CopyDirectory(installation.Source, installation.Destination);
  const std::string installed = folder + name + ExecutableSuffix();
  const std::string uninstallCommand = UninstallCommand(installed, UninstallSwitch);
  MyRenameFile(folder + InstallerProgramName(), installed, true);

  const std::string linkName = name + GetLinkExtension(installed);
  MakeLink(installed, AddPathDelimiter(GetDesktopDirectoryPath()) + linkName, true);
  // A menu folder that exists already is fine; one that cannot be made fails at its links.
  const std::string menuFolder =
      AddPathDelimiter(GetProgramsDirectoryPath()) + installation.FolderName;
  MyCreateDirectory(menuFolder);
  MakeLink(installed, AddPathDelimiter(menuFolder) + linkName, true);
  MakeLinkWithArguments(installed,
                        AddPathDelimiter(menuFolder) + "Uninstall" + GetLinkExtension(installed),
                        UninstallSwitch, true);
  // Reports nothing; the installation goes on whatever its outcome.
  SetUninstallRegistry(name, name, uninstallCommand);
  // The installed program ends at once while another copy holds the single-instance lock,
  // so the installer gives it up first; it closes right after anyway.
  ReleaseProgramInstance();
  constexpr bool QuoteParameters = true;
  constexpr bool Minimized = false;
  RunFile(installed, "", "", QuoteParameters, Minimized);
}

TUninstallation PlanUninstallation(const std::string& programName, const std::string& folder) {
  return {programName, GetProgramFileName(), folder};
}

std::string UninstallQuestion(const TUninstallation& uninstallation) {
  return "Delete directory \"" + uninstallation.Folder + "\" (and all contained files)?";
}

void UninstallProgram(const TUninstallation& uninstallation, const TSite& site) {
  const std::string& name = uninstallation.ProgramName;
  // What is in use stays.
  DeleteDirectoryNoErrors(uninstallation.Folder);
  // A missing entry is fine.
  MyDeleteFile(AddPathDelimiter(GetDesktopDirectoryPath()) + name +
               GetLinkExtension(uninstallation.ProgramFile));
  const std::string folderName = FolderNameOf(ExtractDirectory(uninstallation.ProgramFile), site);
  DeleteDirectoryNoErrors(AddPathDelimiter(GetProgramsDirectoryPath()) + folderName);
  DeleteUninstallerRegistry(name);
}

std::string UninstalledText() {
  return "Uninstallation successful. Some files that were in use were not deleted.";
}
