#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "FileOps.h"

bool SystemCallFailed(int code) { return code != 0 && code != ENOMEM && code != ECANCELED; }

bool DirectoryCallFailed(int code) { return SystemCallFailed(code) && code != EEXIST; }

std::uint64_t GetFileSizeByHandle(int handle) {
  struct stat info {};
  if (fstat(handle, &info) != 0 || info.st_size < 0) return 0;
  return static_cast<std::uint64_t>(info.st_size);
}

bool WriteAllToHandle(int handle, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written = write(handle, bytes.data() + done, bytes.size() - done);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (written == 0) {
      errno = ENOSPC;
      return false;
    }
    done += static_cast<std::size_t>(written);
  }
  return true;
}

bool FindResultAcceptable(int code) {
  return code == 0 || code == ListingNothingMatches || code == ListingNoMoreEntries;
}

bool MyDeleteFile(const std::string& path) { return !path.empty() && unlink(path.c_str()) == 0; }
