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
  // Only the write decides the outcome; a cut or a seek that fails leaves the record to be
  // written where the file is.
  if (GetFileSizeByHandle(handle) > ErrorLogLimit) (void)!ftruncate(handle, 0);
  (void)lseek(handle, 0, SEEK_END);
  int code = WriteAllToHandle(handle, record) ? 0 : errno;
  if (close(handle) != 0 && code == 0) code = errno;
  return !SystemCallFailed(code);
}
