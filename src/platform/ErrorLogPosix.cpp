#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "ErrorLog.h"
#include "FileOps.h"

bool AppendErrorLog(const std::string& path, const std::string& record) {
  errno = 0;
  const int handle = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  // Without a handle nothing was written, whatever the code says.
  if (handle < 0) return false;
  int code = 0;
  if (GetFileSizeByHandle(handle) > ErrorLogLimit && ftruncate(handle, 0) != 0) code = errno;
  if (code == 0 && lseek(handle, 0, SEEK_END) < 0) code = errno;
  std::size_t written = 0;
  while (code == 0 && written < record.size()) {
    const ssize_t step = write(handle, record.data() + written, record.size() - written);
    if (step < 0) {
      if (errno == EINTR) continue;
      code = errno;
    } else {
      written += static_cast<std::size_t>(step);
    }
  }
  if (close(handle) != 0 && code == 0) code = errno;
  return !SystemCallFailed(code);
}
