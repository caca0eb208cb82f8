/*
 * Loads a list, but first reports and refuses a path that exists without being a regular file; a
 * missing path goes on to Load.
 */
#include "LoadOwnFile.h"

#include "base/Guard.h"
#include "platform/FileContents.h"
#include "platform/Paths.h"

bool LoadOwnFile(TStoredTextList& list) {
  const std::string& name = list.FileName();
  if (PathExists(name) && !FileExists(name)) {
    GuardOutermost(TSite("TStoredTextList::Load"), "Failed to load file.",
                   [&] { RaiseAndThrow(TSite("ReadFileBytes"), "Failed to read file.", name); });
    return false;
  }
  return list.Load();
}
