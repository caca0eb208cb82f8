#include "Installation.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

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
// installed folder takes over. A folder without a name (the root) would make the parent
// folder itself the target of the copy, or the root the folder to delete, so it is refused.
std::string FolderNameOf(const std::string& folder, const TSite& site) {
  std::string path = ExtractDirectory(folder);
  if (!path.empty() && path.back() == PathDelimiter()) path.pop_back();
  const std::string name = ExtractName(path);
  if (name.empty()) RaiseAndThrow(site, "Can not find directory.", folder);
  return name;
}

// The menu folder, in folder form, and the uninstall entry's name in it.
std::string MenuFolderOf(const std::string& programName) {
  return AddPathDelimiter(AddPathDelimiter(GetProgramsDirectoryPath()) +
                          MenuFolderName(programName));
}

std::string UninstallEntryName(const std::string& programFile) {
  return "Uninstall" + GetLinkExtension(programFile);
}

// Removes the two entries the installation wrote into its menu folder, then the folder when
// nothing else is left in it. A missing folder is raised at the site given.
void RemoveMenuEntries(const std::string& programName, const std::string& programFile,
                       const TSite& site) {
  const std::string folder = MenuFolderOf(programName);
  struct stat info {};
  const int code = stat(folder.c_str(), &info) != 0 ? errno : S_ISDIR(info.st_mode) ? 0 : ENOTDIR;
  if (code != 0) RaiseAndThrow(site, "Can not find directory.", folder, {}, code);
  // Missing entries are fine.
  MyDeleteFile(folder + programName + GetLinkExtension(programFile));
  MyDeleteFile(folder + UninstallEntryName(programFile));
  // Fails, and keeps the folder, while anything else is in it (or when it is a link).
  rmdir(folder.c_str());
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
  const std::string menuFolder = MenuFolderOf(name);
  MyCreateDirectory(menuFolder);
  MakeLink(installed, menuFolder + linkName, true);
  MakeLinkWithArguments(installed, menuFolder + UninstallEntryName(installed), UninstallSwitch,
                        true);
  // Reports nothing; the installation goes on whatever its outcome.
  SetUninstallRegistry(name, name, uninstallCommand);
  // The installed program ends at once while another copy holds the single-instance lock,
  // so the installer gives it up first; it closes right after anyway.
  ReleaseProgramInstance();
  constexpr bool QuoteParameters = true;
  constexpr bool Minimized = false;
  RunFile(installed, "", "", QuoteParameters, Minimized);
}

TUninstallation PlanUninstallation(const std::string& programName, const std::string& folder,
                                   const TSite& site) {
  // Refused before the question: the root (a folder without a name, as for the install), the
  // home folder and any folder that holds it.
  FolderNameOf(AddPathDelimiter(folder), site);
  if (HoldsHomeFolder(folder)) RaiseAndThrow(site, "Can not delete directory.", folder);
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
  RemoveMenuEntries(name, uninstallation.ProgramFile, site);
  DeleteUninstallerRegistry(name);
}

std::string UninstalledText() {
  return "Uninstallation successful. Some files that were in use were not deleted.";
}
