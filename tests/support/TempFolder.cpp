/*
 * Gives tests a disposable folder tree and an environment that points into it. The sandbox owns a
 * temporary folder, makes its sub-folders there, and then redirects the environment variables and
 * the command line to them. On destruction the variables go back first, and the folder is deleted
 * after that as a member.
 */
#include "support/TempFolder.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/Program.h"

// A file that cannot be opened reads as an empty string, just like an empty file.
std::string ReadWholeFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void WriteWholeFile(const std::string& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << bytes;
  // A failed open shows up here too, because the stream stays failed through the insertion.
  if (!file) throw std::runtime_error("cannot write " + path);
}

TTempFolder::TTempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "gridlore-test-XXXXXX").string();
  // mkdtemp replaces the X's in place, so pattern holds the real name afterwards.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  Root = pattern + "/";
}

TTempFolder::~TTempFolder() {
  std::error_code ignored;
  // Give back write rights that a test took away, so that everything can go.
  for (auto it = std::filesystem::recursive_directory_iterator(Root, ignored);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
    // is_directory follows links, so without the second test a link's target outside the tree
    // would have its rights changed. Adding rights before the increment lets the walk descend into
    // a locked folder.
    if (it->is_directory(ignored) && !it->is_symlink(ignored)) {
      std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, ignored);
    }
  }
  std::filesystem::permissions(Root, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(Root, ignored);
}

std::string TTempFolder::Make(const std::string& relative) const {
  std::filesystem::create_directories(Root + relative);
  std::string path = Root + relative;
  // "home" gains a slash, while "home/" or an empty name, which gives Root, already ends with one.
  if (path.back() != '/') path += '/';
  return path;
}

void TTempFolder::Write(const std::string& relative, const std::string& bytes) const {
  WriteWholeFile(Root + relative, bytes);
}

std::string TTempFolder::Read(const std::string& relative) const {
  return ReadWholeFile(Root + relative);
}

TSandboxEnvironment::TSandboxEnvironment(const std::string& programName) {
  Home = Folder.Make("home");
  ProgramDirectory = Folder.Make("program");
  const std::string runtime = Folder.Make("runtime");
  // The XDG rules want the runtime folder open to its owner alone, whatever the umask left.
  chmod(runtime.c_str(), 0700);
  const std::pair<const char*, std::string> values[] = {
      {"HOME", Home},
      {"XDG_CONFIG_HOME", Home + ".config"},
      {"XDG_DATA_HOME", Home + ".local/share"},
      {"XDG_RUNTIME_DIR", runtime},
  };
  for (const auto& [name, value] : values) {
    // The old value is copied before setenv can invalidate the pointer. A variable set to empty
    // counts as saved, not unset.
    if (const char* old = std::getenv(name)) {
      Saved.emplace_back(name, old);
    } else {
      Unset.emplace_back(name);
    }
    setenv(name, value.c_str(), 1);
  }
  SetCommandLine({ProgramDirectory + programName});
}

TSandboxEnvironment::~TSandboxEnvironment() {
  for (const auto& [name, value] : Saved) setenv(name.c_str(), value.c_str(), 1);
  for (const auto& name : Unset) unsetenv(name.c_str());
}

std::vector<std::string> FolderEntries(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
    names.push_back(entry.path().filename().string());
  }
  // Directory iteration has no fixed order.
  std::sort(names.begin(), names.end());
  return names;
}
