#pragma once

#include <cstdint>
#include <string>

#include "FileOps.h"
#include "base/DateTime.h"

// A link to a program, kept here as a freedesktop Desktop Entry file (".desktop"):
//   ReferencePath and Arguments -> Exec (the program, then the arguments as one argument
//                                  when there are any, quoted by the Desktop Entry rules)
//   WorkingPath -> Path, Description -> Comment, IconPath -> Icon,
//   IconIndex, HotKey, ShowCommand -> X-Gridlore-IconIndex, -HotKey, -ShowCommand
//                                  (written only when not 0).
// Every entry written is "Type=Application", has a "Name" (the link file's name without
// its extension, unless the file already had one) and "Categories=Game;" unless the file
// already had a Categories key. When IconPath is empty and a file named after the target
// program without its extension plus ".svg" or ".png" lies beside the program, Icon names
// that file; otherwise an entry without an icon shows its program's icon. Keys, comments
// and groups that other tools put into the file (localised "Name[xx]" lines too) are kept
// when the program rewrites it. Entries are written by the safe replace and made
// executable, as desktops require of launchers.
class TLinkFile {
 public:
  bool ReferenceFound = false;
  std::uint32_t Attributes = 0;
  TDateTime CreationTime = 0;
  TDateTime LastAccessTime = 0;
  TDateTime LastWriteTime = 0;
  std::uint64_t Size = 0;
  std::string ReferencePath;
  std::string WorkingPath;
  std::string Arguments;
  std::string Description;
  std::string IconPath;
  int IconIndex = 0;
  int HotKey = 0;
  int ShowCommand = 0;

  TLinkFile() { Clear(); }

  // Every field to its empty value; the times to EmptyFileTime.
  void Clear();
  // Clear, then the target's attributes, times and size from the record, and
  // ReferenceFound.
  void AssignFindData(const TFindData& data);

  // Reads the link. On failure raises ("File is not a link.", "Failed to load link file.",
  // "Failed to get reference path.", "Empty reference path.", "Failed to get icon path.",
  // "Failed to get hot key.", "Failed to get show command.") under "TLinkFile::Load" with
  // the link's path as parameter 1, and leaves the object empty. There is nothing to
  // resolve in an entry: resolve changes nothing.
  void Load(const std::string& path, bool resolve);
  // Writes the link; false, with nothing written, when the file exists and overwrite is
  // false. ReferencePath becomes its full path first. On failure raises ("This operating
  // system does not support chained links.", "Failed to set ... ." for a text an entry
  // cannot hold, "Failed to save link file.") under "TLinkFile::Save"; the old file, if
  // any, is then unchanged.
  bool Save(const std::string& path, bool overwrite);
};

// ".desktop", for any program.
std::string GetLinkExtension(const std::string& programFile);
// A new link to the target, starting in the target's folder; raises what Save raises.
void MakeLink(const std::string& target, const std::string& linkPath, bool overwrite);
void MakeLinkWithArguments(const std::string& target, const std::string& linkPath,
                           const std::string& arguments, bool overwrite);
// Puts (flag true) or removes the link "<folder>/<target's name without extension>.desktop".
// An existing link is rewritten only when its target, arguments or description differ; its
// other fields and keys are kept. Never raises: a failed write shows the error dialog with
// an empty summary.
void MakeLinkByStatus(const std::string& folder, const std::string& target,
                      const std::string& arguments, const std::string& description, bool flag);
// MakeLinkByStatus on the desktop folder (made when missing) for the program file.
void UpdateDesktopLink(const std::string& programFile, bool put);
