#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <source_location>

#include "FileContents.h"
#include "FileOps.h"
#include "base/Err.h"
#include "base/PathText.h"

namespace {

// Longest part of the target's name that goes into the temporary name, so that the
// temporary name stays within the file system's limit of 255 bytes.
constexpr std::size_t MaxNameInTemporary = 200;

// Raises at the line of the call, so that the report tells which step failed.
[[noreturn]] void RaiseFileError(const char* function, const char* description,
                                 const std::string& parameter1, const std::string& parameter2,
                                 int code,
                                 std::source_location location = std::source_location::current()) {
  RaiseAndThrow(TSite(location.file_name(), function, static_cast<int>(location.line())),
                description, parameter1, parameter2, code);
}

// Closes the descriptor when it goes.
class TOpenFile {
 public:
  explicit TOpenFile(int handle) : Handle(handle) {}
  ~TOpenFile() {
    if (Handle >= 0) close(Handle);
  }
  TOpenFile(const TOpenFile&) = delete;
  TOpenFile& operator=(const TOpenFile&) = delete;

  int CloseHandle() {
    const int result = close(Handle);
    Handle = -1;
    return result;
  }

  int Handle;
};

// Closes the descriptor and removes the temporary file unless released.
class TTemporaryFile : public TOpenFile {
 public:
  TTemporaryFile(std::string path, int handle) : TOpenFile(handle), Path(std::move(path)) {}
  ~TTemporaryFile() {
    if (!Path.empty()) unlink(Path.c_str());
  }
  void Release() { Path.clear(); }

  std::string Path;
};

// The system error code for a path that is there but is no regular file.
int NotRegularFileCode(mode_t mode) { return S_ISDIR(mode) ? EISDIR : EINVAL; }

void SyncFolder(const std::string& folder) {
  const int handle = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (handle < 0) return;
  fsync(handle);
  close(handle);
}

}  // namespace

bool FileExists(const std::string& path) {
  struct stat info {};
  return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string ReadFileBytes(const std::string& path, std::uint64_t maxBytes) {
  const char* const failed = "Failed to read file.";
  // Looked at before the open, so that no device is ever opened; and again after it, for a
  // file swapped meanwhile.
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) RaiseFileError("ReadFileBytes", failed, path, {}, errno);
  if (!S_ISREG(info.st_mode)) {
    RaiseFileError("ReadFileBytes", failed, path, {}, NotRegularFileCode(info.st_mode));
  }
  TOpenFile file(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (file.Handle < 0) RaiseFileError("ReadFileBytes", failed, path, {}, errno);
  if (fstat(file.Handle, &info) != 0) RaiseFileError("ReadFileBytes", failed, path, {}, errno);
  if (!S_ISREG(info.st_mode)) {
    RaiseFileError("ReadFileBytes", failed, path, {}, NotRegularFileCode(info.st_mode));
  }
  const auto size = static_cast<std::uint64_t>(std::max<off_t>(info.st_size, 0));
  if (size > maxBytes) RaiseFileError("ReadFileBytes", failed, path, std::to_string(size), EFBIG);

  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(size));
  char buffer[65536];
  for (;;) {
    // At most one byte past the limit, to tell a file that grew beyond it.
    const auto room = std::min<std::uint64_t>(sizeof buffer, maxBytes + 1 - bytes.size());
    const ssize_t got = read(file.Handle, buffer, static_cast<std::size_t>(room));
    if (got < 0) {
      if (errno == EINTR) continue;
      RaiseFileError("ReadFileBytes", failed, path, {}, errno);
    }
    if (got == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
    if (bytes.size() > maxBytes) {
      RaiseFileError("ReadFileBytes", failed, path, std::to_string(bytes.size()), EFBIG);
    }
  }
  return bytes;
}

std::string TemporaryFilePath(const std::string& path) {
  return ExtractDirectory(path) + "." + ExtractName(path).substr(0, MaxNameInTemporary) + ".tmp";
}

void WriteFileReplacing(const std::string& path, const std::string& bytes) {
  const std::string folder = ExtractDirectory(path);
  const std::string name = ExtractName(path);
  if (name.empty()) RaiseFileError("WriteFileReplacing", "Failed to create file.", path, {}, EISDIR);

  // What an earlier save of this target left behind when it was cut short goes first;
  // the link itself when it is one.
  const std::string temporary = TemporaryFilePath(path);
  if (unlink(temporary.c_str()) != 0 && errno != ENOENT) {
    RaiseFileError("WriteFileReplacing", "Failed to create file.", path, temporary, errno);
  }
  const int handle = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (handle < 0) RaiseFileError("WriteFileReplacing", "Failed to create file.", path, temporary, errno);
  TTemporaryFile file(temporary, handle);

  struct stat old {};
  if (lstat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
    if (fchmod(handle, (old.st_mode & 07777) | S_IWUSR) != 0) {
      RaiseFileError("WriteFileReplacing", "Failed to create file.", path, temporary, errno);
    }
  }
  if (!WriteAllToHandle(handle, bytes) || fsync(handle) != 0) {
    RaiseFileError("WriteFileReplacing", "Failed to write file.", path, temporary, errno);
  }
  if (file.CloseHandle() != 0) {
    RaiseFileError("WriteFileReplacing", "Failed to write file.", path, temporary, errno);
  }
  if (rename(temporary.c_str(), path.c_str()) != 0) {
    RaiseFileError("WriteFileReplacing", "Failed to rename.", temporary, path, errno);
  }
  file.Release();
  SyncFolder(folder);
}

void RemoveLeftoverTemporaryFiles(const std::string& folder,
                                  const std::function<bool(const std::string& target)>& filter) {
  if (folder.empty()) return;
  const int handle = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (handle < 0) return;
  DIR* listing = fdopendir(handle);
  if (listing == nullptr) {
    close(handle);
    return;
  }
  const std::string suffix = ".tmp";
  while (const dirent* entry = readdir(listing)) {
    const std::string name = entry->d_name;
    if (name.size() <= 1 + suffix.size() || name[0] != '.' ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
      continue;
    }
    const std::string target = name.substr(1, name.size() - 1 - suffix.size());
    if (target.size() > MaxNameInTemporary || !filter(target)) continue;
    struct stat info {};
    if (fstatat(dirfd(listing), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(info.st_mode)) {
      unlinkat(dirfd(listing), name.c_str(), 0);
    }
  }
  closedir(listing);
}
