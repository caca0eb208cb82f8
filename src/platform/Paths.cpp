/*
 * Makes paths absolute by working on their text, in POSIX or Windows form, and compares paths by
 * the expanded result. The root is split off first and FoldSegments sees only what follows, so
 * ".." cannot climb above it. The expansion does not look at links or at whether anything exists.
 * An empty string stands for a path that could not be expanded or came out too long. The system
 * folder getters share one lookup that keeps errors from the caller.
 */
#include "Paths.h"

#include <vector>

#include "base/Guard.h"
#include "base/Text.h"
#include "SystemFolders.h"

namespace {

// Folds "." and ".." in the part of an absolute path after its root.
std::string FoldSegments(const std::string& root, const std::string& rest, char delimiter) {
  // Works as a stack: for the root "/" and the rest "a/./b/../c/", b is pushed and taken off
  // again, and the result is "/a/c/". Doubled delimiters give empty segments, which are dropped.
  std::vector<std::string> segments;
  std::string segment;
  auto flush = [&] {
    if (segment.empty() || segment == ".") {
    } else if (segment == "..") {
      // With nothing left to take off, ".." is ignored: "/../x" becomes "/x".
      if (!segments.empty()) segments.pop_back();
    } else {
      segments.push_back(segment);
    }
    segment.clear();
  };
  for (const char c : rest) {
    if (c == delimiter) {
      flush();
    } else {
      segment += c;
    }
  }
  const bool trailing = !rest.empty() && rest.back() == delimiter;
  // The last segment may have no delimiter after it, so the loop leaves it pending until this
  // call.
  flush();
  std::string result = root;
  for (std::size_t i = 0; i < segments.size(); ++i) {
    if (i > 0) result += delimiter;
    result += segments[i];
  }
  // The root brings its own delimiter, so without segments a second one must not be added.
  if (trailing && !segments.empty()) result += delimiter;
  return result;
}

std::string ExpandWindowsPath(const std::string& path, const std::string& current) {
  if (path.empty()) return {};
  if (IsDrive(path, TPathStyle::Windows)) {
    // A bare drive is expanded as its root folder, and the delimiter added for that is taken off
    // again: "C:" stays "C:".
    std::string root = ExpandWindowsPath(path + "\\", current);
    if (!root.empty() && root.back() == '\\') root.pop_back();
    return root;
  }
  if (path.rfind("\\\\", 0) == 0) {
    // A network path: its server and share are the root.
    std::size_t rootEnd = path.find('\\', 2);
    // The second search finds the end of the share: for "\\srv\share\dir" the root is
    // "\\srv\share\", which ".." cannot remove.
    if (rootEnd != std::string::npos) rootEnd = path.find('\\', rootEnd + 1);
    if (rootEnd == std::string::npos) return path.size() >= 260 ? std::string{} : path;
    std::string result = FoldSegments(path.substr(0, rootEnd + 1), path.substr(rootEnd + 1), '\\');
    return result.size() >= 260 ? std::string{} : result;
  }
  std::string absolute;
  if (path.size() >= 3 && path[1] == ':' && path[2] == '\\') {
    absolute = path;
  } else if (path.size() >= 2 && path[1] == ':') {
    // Relative to the drive's current folder: the current folder on its own drive, else the
    // drive's root.
    const bool sameDrive = current.size() >= 2 && current[1] == ':' &&
                           SameTextAscii(current.substr(0, 1), path.substr(0, 1));
    // With the current folder "C:\work", "C:a" becomes "C:\work\a" while "D:a" becomes "D:\a".
    absolute = (sameDrive ? AddPathDelimiter(current, TPathStyle::Windows)
                          : path.substr(0, 2) + "\\") +
               path.substr(2);
  } else if (path[0] == '\\') {
    // Only the drive is taken from the current folder: "C:\work" and "\x" give "C:\x".
    absolute = current.substr(0, 2) + path;
  } else {
    absolute = AddPathDelimiter(current, TPathStyle::Windows) + path;
  }
  // The first three characters are taken as the root, such as "C:\", so a current folder used here
  // has to begin with a drive.
  std::string result = FoldSegments(absolute.substr(0, 3), absolute.substr(3), '\\');
  // The longest result returned has 259 characters.
  return result.size() >= 260 ? std::string{} : result;
}

}  // namespace

std::string ExpandPath(const std::string& path, TPathStyle style,
                       const std::string& windowsCurrentDirectory) {
  if (style == TPathStyle::Windows) return ExpandWindowsPath(path, windowsCurrentDirectory);
  if (path.empty()) return {};
  std::string absolute = path;
  if (path[0] != '/') {
    const std::string current = CurrentDirectory();
    if (current.empty()) return {};
    absolute = AddPathDelimiter(current) + path;
  }
  std::string result = FoldSegments("/", absolute.substr(1), '/');
  return result.size() >= MaxPathLength ? std::string{} : result;
}

std::string ExpandUNCPath(const std::string& path, TPathStyle style,
                          const std::string& windowsCurrentDirectory) {
  return ExpandPath(path, style, windowsCurrentDirectory);
}

bool IsSamePath(const std::string& path1, const std::string& path2, TPathStyle style,
                const std::string& windowsCurrentDirectory) {
  static const std::string Wildcards = "<>|\"*?";
  // A path holding one of these characters is never the same as another, not even as an identical
  // text.
  if (path1.find_first_of(Wildcards) != std::string::npos ||
      path2.find_first_of(Wildcards) != std::string::npos) {
    return false;
  }
  return SameTextAscii(ExpandUNCPath(path1, style, windowsCurrentDirectory),
                       ExpandUNCPath(path2, style, windowsCurrentDirectory));
}

bool IsLinkFile(const std::string& path, TPathStyle style) {
  const std::string extension = ExtractExtension(path, style);
  if (style == TPathStyle::Windows) {
    return SameTextAscii(extension, ".lnk") || SameTextAscii(extension, ".pif");
  }
  return SameTextAscii(extension, ".desktop");
}

std::string GetSystemDirectoryPath(int folder) {
  std::string buffer;
  // When the lookup throws, buffer is still empty, and the line below works on that empty text.
  GuardQuiet(TSite("GetSystemDirectoryPath"), [&] { buffer = SpecialFolderPath(folder); });
  return AddPathDelimiter(buffer);
}

std::string GetDesktopDirectoryPath() { return GetSystemDirectoryPath(FolderDesktopDirectory); }
std::string GetProgramsDirectoryPath() { return GetSystemDirectoryPath(FolderPrograms); }
std::string GetProgramFilesDirectoryPath() { return GetSystemDirectoryPath(FolderProgramFiles); }
