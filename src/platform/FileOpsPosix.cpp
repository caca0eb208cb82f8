#include <sys/stat.h>

#include <cerrno>

#include "FileOps.h"

bool SystemCallFailed(int code) { return code != 0 && code != ENOMEM && code != ECANCELED; }

bool DirectoryCallFailed(int code) { return SystemCallFailed(code) && code != EEXIST; }

std::uint64_t GetFileSizeByHandle(int handle) {
  struct stat info {};
  if (fstat(handle, &info) != 0 || info.st_size < 0) return 0;
  return static_cast<std::uint64_t>(info.st_size);
}
