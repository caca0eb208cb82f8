// The memory an INI text takes once read into TIniContents, per byte of the text: the bytes
// the contents hold afterwards ("kept") and the most held at any time while reading
// ("peak"), counted by the global allocator of this program. The text itself is the floor:
// 1.0 is what a copy of it would take. Each case is a 4 MiB text of one shape.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#include "engine/files/TIniContents.h"

namespace {

std::atomic<std::size_t> Live{0};
std::atomic<std::size_t> Peak{0};

void* Allocate(std::size_t size) {
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block == nullptr) throw std::bad_alloc();
  const std::size_t now = Live += malloc_usable_size(block);
  std::size_t peak = Peak.load();
  while (now > peak && !Peak.compare_exchange_weak(peak, now)) {
  }
  return block;
}

void Release(void* block) {
  if (block == nullptr) return;
  Live -= malloc_usable_size(block);
  std::free(block);
}

constexpr std::size_t TextSize = 4u << 20;

// Lines of the shape the callback gives for line number i, under "[Notes]" unless the shape
// opens its own sections, up to TextSize bytes.
template <typename Line>
std::string MakeText(bool ownSections, Line&& line) {
  std::string text = ownSections ? "" : "[Notes]\r\n";
  char buffer[64];
  for (unsigned i = 0; text.size() < TextSize; ++i) {
    line(buffer, sizeof buffer, i);
    text += buffer;
  }
  return text;
}

void Measure(benchmark::State& state, const std::string& text) {
  double kept = 0;
  double peak = 0;
  for (auto _ : state) {
    const std::size_t before = Live.load();
    Peak = before;
    auto* contents = new TIniContents(text);
    benchmark::DoNotOptimize(contents);
    kept = static_cast<double>(Live.load() - before);
    peak = static_cast<double>(Peak.load() - before);
    delete contents;
  }
  state.counters["kept_per_byte"] = kept / static_cast<double>(text.size());
  state.counters["peak_per_byte"] = peak / static_cast<double>(text.size());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// Short entries, as a game's notes or a long records file hold them.
void BM_ShortEntries(benchmark::State& state) {
  static const std::string text = MakeText(false, [](char* b, std::size_t n, unsigned i) {
    std::snprintf(b, n, "L%u=AB\r\n", i);
  });
  Measure(state, text);
}
BENCHMARK(BM_ShortEntries)->Unit(benchmark::kMillisecond);

// Lines of text without "=".
void BM_ShortLinesWithoutKey(benchmark::State& state) {
  static const std::string text = MakeText(false, [](char* b, std::size_t n, unsigned i) {
    std::snprintf(b, n, "note %u\r\n", i);
  });
  Measure(state, text);
}
BENCHMARK(BM_ShortLinesWithoutKey)->Unit(benchmark::kMillisecond);

// Entries of the length of a settings file's.
void BM_SettingsLikeEntries(benchmark::State& state) {
  static const std::string text = MakeText(false, [](char* b, std::size_t n, unsigned i) {
    std::snprintf(b, n, "LastDictionaryName%u=English (United States)\r\n", i);
  });
  Measure(state, text);
}
BENCHMARK(BM_SettingsLikeEntries)->Unit(benchmark::kMillisecond);

// A section for every entry, as a records file of many board sizes has them.
void BM_SectionPerEntry(benchmark::State& state) {
  static const std::string text = MakeText(true, [](char* b, std::size_t n, unsigned i) {
    std::snprintf(b, n, "[S%u]\r\nScore=%u\r\n", i, i % 1000);
  });
  Measure(state, text);
}
BENCHMARK(BM_SectionPerEntry)->Unit(benchmark::kMillisecond);

// Nothing but section headers: the most lines a text of this size can open sections with.
void BM_EmptySections(benchmark::State& state) {
  static const std::string text = MakeText(true, [](char* b, std::size_t n, unsigned i) {
    std::snprintf(b, n, "[%u]\r\n", i % 10);
  });
  Measure(state, text);
}
BENCHMARK(BM_EmptySections)->Unit(benchmark::kMillisecond);

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* block) noexcept { Release(block); }
void operator delete[](void* block) noexcept { Release(block); }
void operator delete(void* block, std::size_t) noexcept { Release(block); }
void operator delete[](void* block, std::size_t) noexcept { Release(block); }
