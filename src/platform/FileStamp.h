#pragma once

#include <cstdint>
#include <string>

// What tells one version of a file from another without reading it: where it lives (device
// and inode), its size, and the times of its last change of contents and of state. A file
// that is replaced, written or touched gets another stamp.
struct TFileStamp {
  std::uint64_t Device = 0;
  std::uint64_t Inode = 0;
  std::int64_t Size = -1;
  std::int64_t ModifiedNanoseconds = 0;
  std::int64_t ChangedNanoseconds = 0;

  bool operator==(const TFileStamp&) const = default;
};

// The stamp of the file at the path, a link followed; false when there is no regular file.
bool GetFileStamp(const std::string& path, TFileStamp& stamp);

// File systems keep times in coarse steps (a few milliseconds, two seconds on FAT), so a file
// written twice within one step can keep its stamp. True when the stamp's modification lies
// far enough (three seconds) before now that any later write gives another stamp.
bool IsSettledFileStamp(const TFileStamp& stamp);
