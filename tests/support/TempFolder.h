#pragma once

#include <string>
#include <vector>

// A fresh folder under the system's temporary folder, removed with everything in it when
// the object goes. Path() ends with "/".
class TTempFolder {
 public:
  TTempFolder();
  ~TTempFolder();
  TTempFolder(const TTempFolder&) = delete;
  TTempFolder& operator=(const TTempFolder&) = delete;

  const std::string& Path() const { return Root; }
  std::string Make(const std::string& relative) const;  // a sub-folder, made; ends with "/"
  void Write(const std::string& relative, const std::string& bytes) const;
  std::string Read(const std::string& relative) const;

 private:
  std::string Root;
};

// Points HOME, the XDG folders and the runtime folder into a fresh temporary folder and the
// program's own file into its "program/" folder, for the object's lifetime.
class TSandboxEnvironment {
 public:
  explicit TSandboxEnvironment(const std::string& programName = "Gridlore");
  ~TSandboxEnvironment();
  TSandboxEnvironment(const TSandboxEnvironment&) = delete;
  TSandboxEnvironment& operator=(const TSandboxEnvironment&) = delete;

  TTempFolder Folder;
  std::string ProgramDirectory;  // ends with "/"
  std::string Home;              // ends with "/"

 private:
  std::vector<std::pair<std::string, std::string>> Saved;
  std::vector<std::string> Unset;
};

std::string ReadWholeFile(const std::string& path);
void WriteWholeFile(const std::string& path, const std::string& bytes);
// The names in the folder, sorted; none when it cannot be listed.
std::vector<std::string> FolderEntries(const std::string& folder);
