/*
 * Builds a file's stamp from a single stat call and judges by the real-time clock whether its
 * modification time is old enough to rely on.
 */
#include <sys/stat.h>
#include <time.h>

#include "FileStamp.h"

namespace {
constexpr std::int64_t SettledNanoseconds = 3000000000;

std::int64_t Nanoseconds(const struct timespec& time) {
  return static_cast<std::int64_t>(time.tv_sec) * 1000000000 + time.tv_nsec;
}
}  // namespace

bool GetFileStamp(const std::string& path, TFileStamp& stamp) {
  struct stat info {};
  if (path.empty() || stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  stamp.Device = static_cast<std::uint64_t>(info.st_dev);
  stamp.Inode = static_cast<std::uint64_t>(info.st_ino);
  stamp.Size = static_cast<std::int64_t>(info.st_size);
  stamp.ModifiedNanoseconds = Nanoseconds(info.st_mtim);
  stamp.ChangedNanoseconds = Nanoseconds(info.st_ctim);
  return true;
}

bool IsSettledFileStamp(const TFileStamp& stamp) {
  struct timespec now {};
  if (clock_gettime(CLOCK_REALTIME, &now) != 0) return false;
  // A modification time in the future gives a negative difference, so such a stamp counts as
  // unsettled; exactly three seconds is enough.
  return Nanoseconds(now) - stamp.ModifiedNanoseconds >= SettledNanoseconds;
}
