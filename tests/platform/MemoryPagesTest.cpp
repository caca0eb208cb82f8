// Taking pages in ahead of their first write: the bytes keep their contents, whatever the
// range, and the pages are in once the threads are done.
#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/MemoryPages.h"

namespace {

// Pages of their own, none of them in yet.
class TFreshPages {
 public:
  explicit TFreshPages(std::size_t pages)
      : Bytes(pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE))),
        Start(mmap(nullptr, Bytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0)) {}
  ~TFreshPages() {
    if (Start != MAP_FAILED) munmap(Start, Bytes);
  }
  TFreshPages(const TFreshPages&) = delete;
  TFreshPages& operator=(const TFreshPages&) = delete;

  bool Made() const { return Start != MAP_FAILED; }
  unsigned char* Data() const { return static_cast<unsigned char*>(Start); }
  std::size_t Size() const { return Bytes; }
  // How many of the pages are in.
  std::size_t PagesIn() const {
    std::vector<unsigned char> in(Bytes / static_cast<std::size_t>(sysconf(_SC_PAGESIZE)));
    if (mincore(Start, Bytes, in.data()) != 0) return 0;
    std::size_t count = 0;
    for (const unsigned char page : in) count += page & 1;
    return count;
  }

 private:
  std::size_t Bytes;
  void* Start;
};

bool SystemTakesPagesIn() {
#ifdef MADV_POPULATE_WRITE
  TFreshPages probe(1);
  return probe.Made() && madvise(probe.Data(), probe.Size(), MADV_POPULATE_WRITE) == 0;
#else
  return false;
#endif
}

// Catches a range that is rounded to the wrong pages or split so that a page is left out,
// and any byte changed.
TEST(MemoryPagesTest, PagesComeInAndKeepTheirBytes) {
  struct TCase {
    std::size_t Pages;
    std::size_t Offset;  // the first byte asked for
    std::size_t Bytes;   // 0 for all from the offset on
  };
  const TCase cases[] = {{1, 0, 0}, {1, 17, 1}, {2, 4095, 2}, {37, 0, 0}, {37, 100, 0},
                         {1094, 0, 0}, {5, 3, 4096 * 3}};
  const bool takesIn = SystemTakesPagesIn();
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.Pages) + " pages from byte " + std::to_string(c.Offset));
    TFreshPages pages(c.Pages);
    ASSERT_TRUE(pages.Made());
    // A few bytes written at the start of the first page; the others stay as they are.
    for (std::size_t i = 0; i < 8; ++i) pages.Data()[i] = static_cast<unsigned char>(0xa0 + i);
    const std::size_t bytes = c.Bytes != 0 ? c.Bytes : pages.Size() - c.Offset;
    PreparePagesForWriting(pages.Data() + c.Offset, bytes);
    WaitForPreparedPages();
    // Counted before the bytes are read, which takes pages in too.
    if (takesIn) {
      const std::size_t pageSize = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
      const std::size_t firstPage = c.Offset / pageSize;
      const std::size_t lastPage = (c.Offset + bytes - 1) / pageSize;
      // The page written to is in anyway.
      const std::size_t expected = lastPage - firstPage + 1 + (firstPage > 0 ? 1 : 0);
      EXPECT_EQ(pages.PagesIn(), expected);
    }
    for (std::size_t i = 0; i < pages.Size(); ++i) {
      const unsigned char expected = i < 8 ? static_cast<unsigned char>(0xa0 + i) : 0;
      ASSERT_EQ(pages.Data()[i], expected) << i;
    }
  }
}

// Catches a call that does not stand an empty or missing range, or one that does not wait
// for the call before it.
TEST(MemoryPagesTest, NothingAskedForIsNothingDone) {
  PreparePagesForWriting(nullptr, 4096);
  PreparePagesForWriting(nullptr, 0);
  TFreshPages pages(3);
  ASSERT_TRUE(pages.Made());
  PreparePagesForWriting(pages.Data(), 0);
  WaitForPreparedPages();
  EXPECT_EQ(pages.PagesIn(), 0U);
  std::vector<unsigned char> heap(10000, 7);
  PreparePagesForWriting(heap.data() + 1, heap.size() - 1);
  PreparePagesForWriting(heap.data(), 1);
  WaitForPreparedPages();
  for (const unsigned char byte : heap) ASSERT_EQ(byte, 7);
}

}  // namespace
