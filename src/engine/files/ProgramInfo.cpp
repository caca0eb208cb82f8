/*
 * Derives the installer's names and the data folders from the program's own location and its fixed
 * names.
 */
#include "ProgramInfo.h"

#include "base/PathText.h"
#include "base/Text.h"
#include "platform/Program.h"

std::string MenuFolderName(const std::string& programName) {
  return programName + "-" + VersionNumber;
}

std::string InstallerProgramName() { return InstallerProgramBaseName + ExecutableSuffix(); }

bool IsInstallerMode() {
  if (SameTextAscii(GetProgramName(), InstallerProgramName())) return true;
  return SameTextAscii(GetParameter(1), UninstallSwitch);
}

std::string GetGamesDirectory() {
  return AddPathDelimiter(GetProgramDirectory()) + "GridloreGames" + PathDelimiter();
}

std::string GetDictionariesDirectory() {
  // The closing delimiter lets callers append a file name directly, as TDictionary::DictionaryPath
  // does.
  return AddPathDelimiter(GetProgramDirectory()) + "GridloreDictionaries" + PathDelimiter();
}
