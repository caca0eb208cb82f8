#pragma once

#include <sys/resource.h>

#include <csignal>
#include <cstddef>

// Limits the size of files this process writes, for its lifetime: a write past the limit
// fails with EFBIG (instead of raising SIGXFSZ). Unlike a folder without write rights, this
// also stops root, so tests of a failing write work the same on a developer's machine and
// in CI.
class TFileSizeLimit {
 public:
  explicit TFileSizeLimit(std::size_t bytes);
  ~TFileSizeLimit();
  TFileSizeLimit(const TFileSizeLimit&) = delete;
  TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;

 private:
  rlimit Previous{};
  void (*PreviousHandler)(int) = nullptr;
};
