// Loading a words list: the file read into the list, against the floor of reading the file
// and splitting it into views of its lines.
#include <benchmark/benchmark.h>

#include "BenchWordsLists.h"
#include "engine/rules/TWordsList.h"
#include "platform/FileContents.h"

namespace {

const bool AllocatorFixed = FixAllocatorPolicy();

// A new list each time, as a load empties the list before it reads (its memory goes).
void LoadWordsList(benchmark::State& state, const std::string& path) {
  std::size_t count = 0;
  for (auto _ : state) {
    TWordsList list;
    list.SetFromText(ReadFileBytes(path));
    count = list.Count();
    benchmark::DoNotOptimize(count);
  }
  state.counters["words"] = static_cast<double>(count);
}

void ReadAndSplitFloor(benchmark::State& state, const std::string& path) {
  std::size_t count = 0;
  for (auto _ : state) {
    const std::string text = ReadFileBytes(path);
    const std::vector<std::string_view> lines = SplitIntoViews(text);
    count = lines.size();
    benchmark::DoNotOptimize(lines.data());
  }
  state.counters["words"] = static_cast<double>(count);
}

// A shipped list by name, or the big one.
void BM_LoadWordsList(benchmark::State& state, const char* name) {
  OnWordsList(state, name, LoadWordsList);
}
void BM_LoadWordsListFloor(benchmark::State& state, const char* name) {
  OnWordsList(state, name, ReadAndSplitFloor);
}
BENCHMARK_CAPTURE(BM_LoadWordsList, English, "English")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadWordsListFloor, English, "English")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadWordsList, British, "British")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadWordsListFloor, British, "British")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadWordsList, 430k, nullptr)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadWordsListFloor, 430k, nullptr)->Unit(benchmark::kMillisecond);

}  // namespace
