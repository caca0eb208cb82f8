#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>

#include "FileContents.h"
#include "FileOps.h"
#include "base/Err.h"
#include "base/PathText.h"

namespace {

// Longest part of the target's name that goes into the temporary name, so that the
// temporary name stays within the file system's limit of 255 bytes.
constexpr std::size_t MaxNameInTemporary = 200;

[[noreturn]] void RaiseFileError(const char* function, const char* description,
                                 const std::string& parameter1, const std::string& parameter2,
                                 int code) {
  RaiseAndThrow(TSite(function), description, parameter1, parameter2, code);
}

// Closes the descriptor and removes the temporary file unless released.
class TTemporaryFile {
 public:
  TTemporaryFile(std::string path, int handle) : Path(std::move(path)), Handle(handle) {}
  ~TTemporaryFile() {
    if (Handle >= 0) close(Handle);
    if (!Path.empty()) unlink(Path.c_str());
  }
  TTemporaryFile(const TTemporaryFile&) = delete;
  TTemporaryFile& operator=(const TTemporaryFile&) = delete;

  int CloseHandle() {
    const int result = close(Handle);
    Handle = -1;
    return result;
  }
  void Release() { Path.clear(); }

  std::string Path;
  int Handle;
};

std::string TemporaryName(const std::string& folder, const std::string& name, unsigned attempt) {
  const auto ticks = static_cast<unsigned long long>(
      std::chrono::steady_clock::now().time_since_epoch().count());
  char suffix[64];
  std::snprintf(suffix, sizeof suffix, ".%ld.%llx.%u.tmp", static_cast<long>(getpid()),
                ticks & 0xFFFFFFFFFFull, attempt);
  return folder + "." + name.substr(0, MaxNameInTemporary) + suffix;
}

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

std::string ReadFileBytes(const std::string& path) {
  const int handle = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (handle < 0) RaiseFileError("ReadFileBytes", "Failed to read file.", path, {}, errno);
  std::string bytes;
  struct stat info {};
  if (fstat(handle, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
    bytes.reserve(static_cast<std::size_t>(info.st_size));
  }
  char buffer[65536];
  for (;;) {
    const ssize_t got = read(handle, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      const int code = errno;
      close(handle);
      RaiseFileError("ReadFileBytes", "Failed to read file.", path, {}, code);
    }
    if (got == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  close(handle);
  return bytes;
}

void WriteFileReplacing(const std::string& path, const std::string& bytes) {
  const std::string folder = ExtractDirectory(path);
  const std::string name = ExtractName(path);
  if (name.empty()) RaiseFileError("WriteFileReplacing", "Failed to create file.", path, {}, EISDIR);

  int handle = -1;
  std::string temporary;
  for (unsigned attempt = 0; attempt < 100 && handle < 0; ++attempt) {
    temporary = TemporaryName(folder, name, attempt);
    handle = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (handle < 0 && errno != EEXIST) break;
  }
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
