#include "MemoryPages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <system_error>
#include <thread>

namespace {

// The system takes pages in on several threads only a little faster than on one; two
// threads give most of it.
constexpr std::size_t PreparingThreads = 2;

std::array<std::jthread, PreparingThreads>& Preparing() {
  static std::array<std::jthread, PreparingThreads> threads;
  return threads;
}

void TakeIn(std::uintptr_t first, std::uintptr_t end) {
#ifdef MADV_POPULATE_WRITE
  // A system that does not know the advice refuses it: the pages then come in at their
  // first write, as they always would.
  madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
#else
  (void)first;
  (void)end;
#endif
}

}  // namespace

void PreparePagesForWriting(const void* start, std::size_t bytes) {
  WaitForPreparedPages();
  if (start == nullptr || bytes == 0) return;
  const long pageSize = sysconf(_SC_PAGESIZE);
  if (pageSize <= 0) return;
  const auto page = static_cast<std::uintptr_t>(pageSize);
  const auto from = reinterpret_cast<std::uintptr_t>(start);
  const std::uintptr_t first = from & ~(page - 1);
  const std::uintptr_t end = from + bytes;
  const std::uintptr_t share =
      std::max(page, ((end - first) / PreparingThreads + page - 1) & ~(page - 1));
  for (std::size_t part = 0; part < PreparingThreads; ++part) {
    const std::uintptr_t partFirst = first + part * share;
    if (partFirst >= end) break;
    const std::uintptr_t partEnd =
        part + 1 == PreparingThreads ? end : std::min(end, partFirst + share);
    try {
      Preparing()[part] = std::jthread(TakeIn, partFirst, partEnd);
    } catch (const std::system_error&) {
      // No thread to be had: the rest of the pages come in at their first write.
      return;
    }
  }
}

void WaitForPreparedPages() {
  for (std::jthread& thread : Preparing()) {
    if (thread.joinable()) thread.join();
  }
}
