/*
 * Lowers just the soft limit and ignores SIGXFSZ, then restores both on destruction; the untouched
 * hard limit is what allows raising the soft one again.
 */
#include "support/FileSizeLimit.h"

#include <stdexcept>

TFileSizeLimit::TFileSizeLimit(std::size_t bytes) {
  if (getrlimit(RLIMIT_FSIZE, &Previous) != 0) throw std::runtime_error("getrlimit failed");
  PreviousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit limit = Previous;
  limit.rlim_cur = static_cast<rlim_t>(bytes);
  if (setrlimit(RLIMIT_FSIZE, &limit) != 0) throw std::runtime_error("setrlimit failed");
}

TFileSizeLimit::~TFileSizeLimit() {
  setrlimit(RLIMIT_FSIZE, &Previous);
  std::signal(SIGXFSZ, PreviousHandler);
}
