/*
 * Reads what is at a path with statx and converts Unix times to file times, and file times to
 * date-time values. GetFindData stores each time in two halves through FileTimeOf; ConvertFileTime
 * joins the halves again and breaks them down into calendar fields. An error inside that
 * conversion is thrown and ends at GuardQuiet, so the caller just gets the initial 0.
 */
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <ctime>
#include <stdexcept>

#include "FileOps.h"
#include "base/Guard.h"
#include "base/PathText.h"

bool ConvertToLocalFileTime = true;

namespace {

constexpr std::int64_t TicksPerSecond = 10000000;
// Seconds from 1601-01-01 to 1970-01-01.
constexpr std::int64_t UnixEpochInFileTime = 11644473600;

TFileTime FileTimeOf(const struct statx_timestamp& stamp) {
  // The start of 1970 gives 11644473600 * 10000000 = 116444736000000000 ticks. Nanoseconds below
  // 100 are dropped, and a time before 1601 comes out negative and is stored as 0.
  const std::int64_t ticks =
      (stamp.tv_sec + UnixEpochInFileTime) * TicksPerSecond + stamp.tv_nsec / 100;
  const auto value = ticks < 0 ? 0 : static_cast<std::uint64_t>(ticks);
  return {static_cast<std::uint32_t>(value), static_cast<std::uint32_t>(value >> 32)};
}

[[noreturn]] void RaiseConvertFailed(int code) {
  RaiseAndThrow(TSite("ConvertFileTime"), "Failed to convert time.", {}, {}, code);
}

}  // namespace

bool GetFindData(const std::string& path, TFindData& data) {
  data = {};
  struct statx info {};
  const unsigned mask = STATX_BASIC_STATS | STATX_BTIME;
  if (path.empty() || statx(AT_FDCWD, path.c_str(), 0, mask, &info) != 0) return false;
  if (S_ISDIR(info.stx_mode)) data.FileAttributes |= fa::Directory;
  if ((info.stx_mode & S_IWUSR) == 0) data.FileAttributes |= fa::ReadOnly;
  const std::string name = ExtractName(path);
  if (!name.empty() && name[0] == '.') data.FileAttributes |= fa::Hidden;
  // Normal is set only when no other attribute applies, so it does not occur together with one.
  if (data.FileAttributes == 0) data.FileAttributes = fa::Normal;
  // The birth time can be missing although it was asked for; stx_mask tells which fields were
  // really filled.
  const bool born = (info.stx_mask & STATX_BTIME) != 0;
  data.CreationTime = FileTimeOf(born ? info.stx_btime : info.stx_ctime);
  data.LastAccessTime = FileTimeOf(info.stx_atime);
  data.LastWriteTime = FileTimeOf(info.stx_mtime);
  // A size of 5368709120 bytes is split into 1 here and 1073741824 in the low half.
  data.FileSizeHigh = static_cast<std::uint32_t>(info.stx_size >> 32);
  data.FileSizeLow = static_cast<std::uint32_t>(info.stx_size);
  return true;
}

TDateTime ConvertFileTime(const TFileTime& fileTime) {
  TDateTime result = 0;
  GuardQuiet(TSite("ConvertFileTime"), [&] {
    const std::uint64_t ticks =
        (static_cast<std::uint64_t>(fileTime.HighDateTime) << 32) | fileTime.LowDateTime;
    // The file time services refuse times with the highest bit set.
    if ((ticks >> 63) != 0) RaiseConvertFailed(EINVAL);
    // The quotient is made signed before the subtraction because times before 1970 go negative:
    // file time 0 gives -11644473600 seconds.
    const auto seconds = static_cast<std::int64_t>(ticks / TicksPerSecond) - UnixEpochInFileTime;
    // 15000000 ticks leave a remainder of 5000000, which is 500 milliseconds.
    const auto milliseconds = static_cast<int>(ticks % TicksPerSecond / 10000);
    const auto instant = static_cast<std::time_t>(seconds);
    std::tm fields {};
    const bool converted = ConvertToLocalFileTime ? localtime_r(&instant, &fields) != nullptr
                                                  : gmtime_r(&instant, &fields) != nullptr;
    if (!converted) RaiseConvertFailed(errno);
    const int year = fields.tm_year + 1900;
    if (year < 1 || year > 9999) throw std::out_of_range("Invalid argument to date encode.");
    result = EncodeDate(year, fields.tm_mon + 1, fields.tm_mday) +
             EncodeTime(fields.tm_hour, fields.tm_min, fields.tm_sec, milliseconds);
  });
  return result;
}

TDateTime EmptyFileTime() { return ConvertFileTime(TFileTime{}); }
