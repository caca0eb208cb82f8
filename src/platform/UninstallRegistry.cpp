#include "UninstallRegistry.h"

#include "FileContents.h"
#include "FileOps.h"
#include "Paths.h"
#include "base/Guard.h"

namespace {

// Only a name inside the folder: no folder part, nothing that names the folder or its
// parent, no byte that ends a path or a line.
std::string EntryFileName(const std::string& keyName) {
  const std::string name = ExtractName(keyName);
  if (name.empty() || name == "." || name == ".." ||
      name.find_first_of(std::string("\0\r\n", 3)) != std::string::npos) {
    return {};
  }
  return name + ".ini";
}

void CheckValue(const char* valueName, const std::string& value) {
  if (value.find_first_of(std::string("\0\r\n", 3)) != std::string::npos) {
    RaiseAndThrow(TSite("SetUninstallRegistry"), "Failed to set data for value.", valueName, value);
  }
}

}  // namespace

std::string UninstallEntryPath(const std::string& keyName) {
  const std::string name = EntryFileName(keyName);
  const std::string folder = GetProgramFilesDirectoryPath();
  if (name.empty() || folder.empty()) return {};
  return folder + "installed-programs" + PathDelimiter() + name;
}

void SetUninstallRegistry(const std::string& keyName, const std::string& displayName,
                          const std::string& uninstallCommand) {
  GuardQuiet(TSite("SetUninstallRegistry"), [&] {
    const std::string path = UninstallEntryPath(keyName);
    // A key that cannot be opened or made: nothing happens.
    if (path.empty() || !MyCreateDirectory(ExtractDirectory(path))) return;
    CheckValue("DisplayName", displayName);
    CheckValue("UninstallString", uninstallCommand);
    WriteFileReplacing(path, "[Uninstall]\r\nDisplayName=" + displayName +
                                 "\r\nUninstallString=" + uninstallCommand + "\r\n");
  });
}

void DeleteUninstallerRegistry(const std::string& keyName) {
  GuardQuiet(TSite("DeleteUninstallerRegistry"),
             [&] { MyDeleteFile(UninstallEntryPath(keyName)); });
}
