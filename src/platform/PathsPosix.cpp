/*
 * Answers questions about folders and files through POSIX calls. A special folder is located from
 * environment variables and the user's folder settings, stripped of trailing slashes, checked for
 * length and created, so the caller gets an existing folder or an empty string. The lookup helpers
 * also signal failure with an empty string, which stops a path from being built on a missing base.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>

#include "Paths.h"
#include "SystemFolders.h"

namespace {

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string{} : std::string(value);
}

// Trailing slashes go because callers append "/" and a name: "/home/ann/" becomes "/home/ann".
std::string HomeDirectory() {
  std::string home = Environment("HOME");
  while (home.size() > 1 && home.back() == '/') home.pop_back();
  return home;
}

// An XDG base folder: the variable when it holds an absolute path, else the default.
std::string BaseDirectory(const char* variable, const std::string& fallbackUnderHome) {
  const std::string value = Environment(variable);
  if (!value.empty() && value[0] == '/') return value;
  const std::string home = HomeDirectory();
  // Without a home the result stays empty; joining anyway would give a folder at the file system's
  // root, such as "/.config".
  return home.empty() ? std::string{} : home + "/" + fallbackUnderHome;
}

// XDG_DESKTOP_DIR from user-dirs.dirs: "$HOME/..." or an absolute path, in double quotes.
std::string UserDirsDesktop() {
  const std::string config = BaseDirectory("XDG_CONFIG_HOME", ".config");
  if (config.empty()) return {};
  std::ifstream file(config + "/user-dirs.dirs");
  std::string line;
  // A file that cannot be opened fails the first read, so the function falls through to the empty
  // result.
  while (std::getline(file, line)) {
    const std::string key = "XDG_DESKTOP_DIR=";
    if (line.rfind(key, 0) != 0) continue;
    std::string value = line.substr(key.size());
    // The size test also rejects a lone quote, which is both first and last character and would
    // make size() - 2 wrap around.
    if (value.size() < 2 || value.front() != '"' || value.back() != '"') continue;
    value = value.substr(1, value.size() - 2);
    // Escapes are not decoded, so a value that holds one is passed over.
    if (value.find('\\') != std::string::npos) continue;
    if (value.rfind("$HOME", 0) == 0) {
      const std::string rest = value.substr(5);
      // Only a whole "$HOME" counts: "$HOME/Desk" leaves "/Desk" and is accepted, "$HOMES/Desk"
      // leaves "S/Desk" and is not.
      if (!rest.empty() && rest[0] != '/') continue;
      const std::string home = HomeDirectory();
      if (home.empty()) continue;
      value = home + rest;
    }
    if (value.empty() || value[0] != '/') continue;
    return value;
  }
  return {};
}

bool MakeDirectories(const std::string& path) {
  if (path.empty()) return false;
  // Creates the parents first: for "/a/b", cut 2 makes "/a" and cut 4 makes "/a/b". Starting at 1
  // skips the leading slash.
  for (std::size_t cut = 1; cut <= path.size(); ++cut) {
    if (cut != path.size() && path[cut] != '/') continue;
    const std::string part = path.substr(0, cut);
    if (mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
  }
  // EEXIST is also reported for a plain file, so the finished path is checked to be a folder.
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

std::string SpecialFolderPath(int folder) {
  std::string path;
  switch (folder) {
    case FolderDesktopDirectory:
      path = UserDirsDesktop();
      if (path.empty()) {
        const std::string home = HomeDirectory();
        if (!home.empty()) path = home + "/Desktop";
      }
      break;
    case FolderPrograms:
      path = BaseDirectory("XDG_DATA_HOME", ".local/share");
      if (!path.empty()) path += "/applications";
      break;
    case FolderProgramFiles:
      path = BaseDirectory("XDG_DATA_HOME", ".local/share");
      break;
    default:
      return {};
  }
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  // The limit includes the terminator, hence >=. An empty path is refused by MakeDirectories.
  if (path.size() >= MaxPathLength || !MakeDirectories(path)) return {};
  return path;
}

std::string CurrentDirectory() {
  std::string buffer(MaxPathLength, '\0');
  if (getcwd(buffer.data(), buffer.size()) == nullptr) return {};
  // Cuts the buffer at the terminator; otherwise the string would keep its full 4096 characters.
  buffer.resize(std::char_traits<char>::length(buffer.c_str()));
  return buffer;
}

bool PathExists(const std::string& path) {
  struct stat info {};
  // stat follows links, so a link whose target is gone counts as absent.
  return !path.empty() && stat(path.c_str(), &info) == 0;
}

bool ClearReadOnly(const std::string& path) {
  struct stat info {};
  if (path.empty() || stat(path.c_str(), &info) != 0) return false;
  // Already writable means nothing was changed, which is reported as false.
  if ((info.st_mode & S_IWUSR) != 0) return false;
  // The mask drops the file type and keeps the mode bits: 0444 becomes 0644.
  return chmod(path.c_str(), (info.st_mode & 07777) | S_IWUSR) == 0;
}
