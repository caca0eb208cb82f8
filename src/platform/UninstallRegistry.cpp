#include "UninstallRegistry.h"

#include "DesktopEntry.h"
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

// A stored value is one line of the entry; a NUL byte would end it early.
void CheckValue(const char* valueName, const std::string& value, const std::string& refused) {
  if (value.find_first_of(refused) != std::string::npos) {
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
    CheckValue("DisplayName", displayName, std::string("\0\r\n", 3));
    CheckValue("UninstallString", uninstallCommand, std::string("\0", 1));
    WriteFileReplacing(path, "[Uninstall]\r\nDisplayName=" + displayName + "\r\nUninstallString=" +
                                 EscapeDesktopString(uninstallCommand) + "\r\n");
  });
}

std::string UninstallCommand(const std::string& programFile, const std::string& argument) {
  std::string program = QuoteExecArgument(programFile);
  if (program.empty() || program.front() != '"') program = '"' + program + '"';
  return program + ' ' + QuoteExecArgument(argument);
}

void DeleteUninstallerRegistry(const std::string& keyName) {
  GuardQuiet(TSite("DeleteUninstallerRegistry"),
             [&] { MyDeleteFile(UninstallEntryPath(keyName)); });
}
