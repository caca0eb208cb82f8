// A lookup of a word that is not in the list, so that every entry is compared: the list's
// own lookup against the floor of a length-then-memcmp scan over views of the same entries.
#include <benchmark/benchmark.h>

#include <cstring>

#include "BenchWordsLists.h"
#include "engine/rules/TWordsList.h"
#include "platform/FileContents.h"

namespace {

const std::string MissingWord = "QZXJVQ";

void Lookup(benchmark::State& state, const std::string& path) {
  TWordsList list;
  list.SetFromText(ReadFileBytes(path));
  for (auto _ : state) benchmark::DoNotOptimize(list.IsInWordsList(MissingWord));
  state.counters["words"] = static_cast<double>(list.Count());
}

bool ScanFloor(const std::vector<std::string_view>& entries, const std::string& word) {
  for (const std::string_view entry : entries) {
    if (entry.size() == word.size() && std::memcmp(entry.data(), word.data(), word.size()) == 0) {
      return true;
    }
  }
  return false;
}

void LookupFloor(benchmark::State& state, const std::string& path) {
  const std::string text = ReadFileBytes(path);
  const std::vector<std::string_view> entries = SplitIntoViews(text);
  for (auto _ : state) benchmark::DoNotOptimize(ScanFloor(entries, MissingWord));
  state.counters["words"] = static_cast<double>(entries.size());
}

// A shipped list by name, or the big one.
void BM_LookupMissingWord(benchmark::State& state, const char* name) {
  OnWordsList(state, name, Lookup);
}
void BM_LookupMissingWordFloor(benchmark::State& state, const char* name) {
  OnWordsList(state, name, LookupFloor);
}
BENCHMARK_CAPTURE(BM_LookupMissingWord, English, "English")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LookupMissingWordFloor, English, "English")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LookupMissingWord, British, "British")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LookupMissingWordFloor, British, "British")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LookupMissingWord, 430k, nullptr)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LookupMissingWordFloor, 430k, nullptr)->Unit(benchmark::kMicrosecond);

}  // namespace
