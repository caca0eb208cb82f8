/*
 * Sweeps up to four folders for leftover temporary files, giving each sweep a test that accepts
 * only the targets this program saves there.
 */
#include "LeftoverFiles.h"

#include "base/PathText.h"
#include "base/Text.h"
#include "engine/files/ProgramInfo.h"
#include "engine/files/TGameAndSettingsFiles.h"
#include "engine/files/TOptions.h"
#include "engine/files/TRecords.h"
#include "platform/ErrorLog.h"
#include "platform/FileContents.h"
#include "platform/Program.h"
#include "platform/UninstallRegistry.h"

void RemoveLeftoverSaveFiles() {
  RemoveLeftoverTemporaryFiles(GetProgramDirectory(), [](const std::string& target) {
    for (const char* name : {SettingsFileName, OptionsFileName, RecordsFileName, ErrorLogFileName}) {
      if (target == name) return true;
    }
    return false;
  });
  // Words lists have no fixed names, so the extension decides here, in either case.
  RemoveLeftoverTemporaryFiles(GetDictionariesDirectory(), [](const std::string& target) {
    return SameTextAscii(ExtractExtension(target), ".txt");
  });
  RemoveLeftoverTemporaryFiles(GetGamesDirectory(), [](const std::string& target) {
    return IsGameFileExtension(ExtractExtension(target));
  });
  const std::string entry = UninstallEntryPath(ApplicationName);
  // An empty path leaves no folder to search, so the sweep is skipped.
  if (!entry.empty()) {
    const std::string entryName = ExtractName(entry);
    // Comparing the full name spares the temporaries of other entries in that folder.
    RemoveLeftoverTemporaryFiles(ExtractDirectory(entry), [&](const std::string& target) {
      return target == entryName;
    });
  }
}
