#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "ErrorLog.h"
#include "FileContents.h"
#include "base/Err.h"

namespace {

// The log as it stands, when it is a regular file of at most the limit; empty for a log
// that starts afresh. False when something that is not a log holds its name (a folder, a
// FIFO, a device) or the log cannot be read.
bool ReadLogToKeep(const std::string& path, std::string& kept) {
  kept.clear();
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0) return errno == ENOENT;
  // A link in the log's place is replaced by the log; what it names is never opened.
  if (S_ISLNK(info.st_mode)) return true;
  if (!S_ISREG(info.st_mode)) return false;
  if (static_cast<unsigned long long>(info.st_size) > ErrorLogLimit) return true;
  const int handle = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (handle < 0) return false;
  char buffer[4096];
  bool complete = fstat(handle, &info) == 0 && S_ISREG(info.st_mode);
  while (complete && kept.size() <= ErrorLogLimit) {
    const ssize_t got = read(handle, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      complete = got == 0;
      break;
    }
    kept.append(buffer, static_cast<std::size_t>(got));
  }
  close(handle);
  if (kept.size() > ErrorLogLimit) kept.clear();
  return complete;
}

}  // namespace

// The log is replaced as a whole, as every file the program writes: never written through a
// link, and no file but the log is ever cut. The error being shown stays the one in Err.
bool AppendErrorLog(const std::string& path, const std::string& record) {
  std::string kept;
  if (!ReadLogToKeep(path, kept)) return false;
  const TErr shown = Err;
  bool written = true;
  try {
    WriteFileReplacing(path, kept + record);
  } catch (const TRaisedErr&) {
    written = false;
  }
  Err = shown;
  return written;
}
