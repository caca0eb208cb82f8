#include <benchmark/benchmark.h>

#include <sys/mman.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/FileOps.h"
#include "platform/MemoryPages.h"
#include "platform/TLinkFile.h"

namespace {

namespace fs = std::filesystem;

// A fresh folder under the system's temporary folder, removed when the object goes.
struct TScratch {
  TScratch() {
    std::string pattern = (fs::temp_directory_path() / "gridlore-bench-XXXXXX").string();
    Path = mkdtemp(pattern.data()) != nullptr ? pattern + "/" : std::string{};
  }
  ~TScratch() {
    std::error_code ignored;
    fs::remove_all(Path, ignored);
  }
  std::string Path;
};

// A tree like a distribution folder: folders of files of a few KiB.
void MakeTree(const std::string& root, int folders, int filesPerFolder) {
  const std::string bytes(4096, 'x');
  for (int f = 0; f < folders; ++f) {
    const std::string folder = root + "/folder" + std::to_string(f);
    fs::create_directories(folder);
    for (int i = 0; i < filesPerFolder; ++i) {
      std::ofstream(folder + "/file" + std::to_string(i) + ".txt", std::ios::binary) << bytes;
    }
  }
}

// What every settings save costs when the desktop link is already right.
void BM_MakeLinkByStatusUnchanged(benchmark::State& state) {
  TScratch scratch;
  const std::string target = scratch.Path + "Gridlore";
  std::ofstream(target) << "program";
  MakeLinkByStatus(scratch.Path, target, "", "", true);
  for (auto _ : state) MakeLinkByStatus(scratch.Path, target, "", "", true);
}
BENCHMARK(BM_MakeLinkByStatusUnchanged);

void BM_CopyDirectory(benchmark::State& state) {
  TScratch scratch;
  const int folders = static_cast<int>(state.range(0));
  MakeTree(scratch.Path + "source", folders, 50);
  for (auto _ : state) {
    CopyDirectory(scratch.Path + "source", scratch.Path + "copy");
    state.PauseTiming();
    fs::remove_all(scratch.Path + "copy");
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * folders * 50);
  state.SetBytesProcessed(state.iterations() * folders * 50 * 4096);
}
BENCHMARK(BM_CopyDirectory)->Arg(4)->Arg(40)->Unit(benchmark::kMillisecond);

void BM_DeleteDirectoryNoErrors(benchmark::State& state) {
  TScratch scratch;
  const int folders = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    MakeTree(scratch.Path + "tree", folders, 50);
    state.ResumeTiming();
    DeleteDirectoryNoErrors(scratch.Path + "tree");
  }
  state.SetItemsProcessed(state.iterations() * folders * 50);
}
BENCHMARK(BM_DeleteDirectoryNoErrors)->Arg(4)->Arg(40)->Unit(benchmark::kMillisecond);

// The first writes into fresh shared pages of a backing store's size (1216 x 921 pixels of
// four bytes), as the first drawing of the main window makes them: each page taken in at
// its first write; and the same with the pages asked for just before, the head start the
// window's showing gives them set by the argument (microseconds of other work before the
// writes).
void FreshPagesWritten(benchmark::State& state, bool prepared) {
  constexpr std::size_t Bytes = std::size_t{1216} * 921 * 4;
  const auto headStart = std::chrono::microseconds(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    void* pages = mmap(nullptr, Bytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (pages == MAP_FAILED) {
      state.SkipWithError("no pages");
      break;
    }
    state.ResumeTiming();
    if (prepared) PreparePagesForWriting(pages, Bytes);
    const auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < headStart) {
    }
    std::memset(pages, 0xef, Bytes);
    benchmark::DoNotOptimize(pages);
    state.PauseTiming();
    WaitForPreparedPages();
    munmap(pages, Bytes);
    state.ResumeTiming();
  }
}
void BM_FreshPagesWritten(benchmark::State& state) { FreshPagesWritten(state, false); }
BENCHMARK(BM_FreshPagesWritten)->Arg(0)->Arg(500)->Arg(3000)->UseRealTime()->Unit(benchmark::kMicrosecond);
void BM_FreshPagesWrittenPrepared(benchmark::State& state) { FreshPagesWritten(state, true); }
BENCHMARK(BM_FreshPagesWrittenPrepared)
    ->Arg(0)
    ->Arg(500)
    ->Arg(3000)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
