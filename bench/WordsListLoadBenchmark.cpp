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

template <void (*Run)(benchmark::State&, const std::string&)>
void OnBigList(benchmark::State& state) {
  if (BigWordsListPath().empty()) {
    state.SkipWithError(BigWordsListMissing().c_str());
    return;
  }
  Run(state, BigWordsListPath());
}

void BM_LoadWordsList_English(benchmark::State& state) {
  LoadWordsList(state, ShippedWordsListPath("English"));
}
void BM_LoadWordsListFloor_English(benchmark::State& state) {
  ReadAndSplitFloor(state, ShippedWordsListPath("English"));
}
BENCHMARK(BM_LoadWordsList_English)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadWordsListFloor_English)->Unit(benchmark::kMillisecond);
BENCHMARK(OnBigList<LoadWordsList>)->Name("BM_LoadWordsList_430k")->Unit(benchmark::kMillisecond);
BENCHMARK(OnBigList<ReadAndSplitFloor>)
    ->Name("BM_LoadWordsListFloor_430k")
    ->Unit(benchmark::kMillisecond);

}  // namespace
