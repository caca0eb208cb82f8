/*
 * Fills link objects and writes them out as link files. The MakeLink functions build a fresh link,
 * while MakeLinkByStatus brings an existing one into line with the wanted target, arguments and
 * description, or deletes it. UpdateDesktopLink applies the latter to the desktop folder.
 */
#include "TLinkFile.h"

#include "DesktopLink.h"
#include "Paths.h"
#include "base/Guard.h"

void TLinkFile::Clear() {
  ReferenceFound = false;
  Attributes = 0;
  CreationTime = EmptyFileTime();
  LastAccessTime = EmptyFileTime();
  LastWriteTime = EmptyFileTime();
  Size = 0;
  ReferencePath.clear();
  WorkingPath.clear();
  Arguments.clear();
  Description.clear();
  IconPath.clear();
  IconIndex = 0;
  HotKey = 0;
  ShowCommand = 0;
}

void TLinkFile::AssignFindData(const TFindData& data) {
  // Clearing first also wipes the paths, arguments and icon, so a caller that wants them must set
  // them after this call.
  Clear();
  Attributes = data.FileAttributes;
  CreationTime = ConvertFileTime(data.CreationTime);
  LastAccessTime = ConvertFileTime(data.LastAccessTime);
  LastWriteTime = ConvertFileTime(data.LastWriteTime);
  // Joins the two 32-bit halves; the cast comes before the shift so that the high half is not
  // lost. High 1 and low 5 give 4294967301.
  Size = (static_cast<std::uint64_t>(data.FileSizeHigh) << 32) + data.FileSizeLow;
  ReferenceFound = true;
}

void MakeLink(const std::string& target, const std::string& linkPath, bool overwrite) {
  MakeLinkWithArguments(target, linkPath, {}, overwrite);
}

void MakeLinkWithArguments(const std::string& target, const std::string& linkPath,
                           const std::string& arguments, bool overwrite) {
  TLinkFile link;
  link.ReferencePath = target;
  // The target's own folder becomes the working folder.
  link.WorkingPath = ExtractDirectory(target);
  link.Arguments = arguments;
  link.Save(linkPath, overwrite);
}

void MakeLinkByStatus(const std::string& folder, const std::string& target,
                      const std::string& arguments, const std::string& description, bool flag) {
  const TSite site("MakeLinkByStatus");
  GuardOutermost(site, "", [&] {
    const std::string linkPath =
        AddPathDelimiter(folder) + RemoveExtension(ExtractName(target)) + GetLinkExtension(target);
    // A false flag means the link should not exist, so it is removed without being read.
    if (!flag) {
      MyDeleteFile(linkPath);
      return;
    }
    TLinkFile link;
    // Usually there is no link yet; then a fresh one is written.
    RunGuarded(site, [&] { link.Load(linkPath, false); });
    // A failed load is expected here, so its error mark must not outlast this step.
    Err.ErrorFlag = false;
    // A link that already matches in all three fields is not rewritten.
    if (link.ReferencePath != target || link.Arguments != arguments ||
        link.Description != description) {
      // An icon derived from the old program follows the program; one set otherwise stays.
      if (link.ReferencePath != target && IsIconBeside(link.IconPath, link.ReferencePath)) {
        // This must happen before ReferencePath is replaced, because the test compares the icon
        // with the old target.
        link.IconPath.clear();
        link.IconIndex = 0;
      }
      link.ReferencePath = target;
      link.Arguments = arguments;
      link.Description = description;
      link.Save(linkPath, true);
    }
  });
}

void UpdateDesktopLink(const std::string& programFile, bool put) {
  // Arguments and description are passed empty, so an existing desktop link that has either is
  // rewritten without them.
  MakeLinkByStatus(GetDesktopDirectoryPath(), programFile, {}, {}, put);
}
