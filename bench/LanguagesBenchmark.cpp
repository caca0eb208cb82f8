// The largest shipped words list (Polish) next to English, in one run: loading the whole
// dictionary, and looking up a word that is not there (the whole list is searched). Then
// the best move in dictionaries with letters of their own under other code pages.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/rules/TMath.h"
#include "engine/rules/TMoveFinder.h"
#include "engine/rules/TStock.h"

#include "engine/files/TDictionary.h"
#include "engine/rules/TWordsList.h"
#include "platform/FileContents.h"
#include "platform/Program.h"

namespace {

const std::string ProgramFolder = GRIDLORE_PROGRAM_DIR;

void BM_LoadLanguage(benchmark::State& state, const char* name) {
  SetCommandLine({ProgramFolder + "/Gridlore"});
  TDictionary dictionary;
  for (auto _ : state) {
    dictionary.LoadDictionary(std::string(name) + ".gld");
    benchmark::DoNotOptimize(dictionary.WordsList.Count());
  }
  state.counters["words"] = static_cast<double>(dictionary.WordsList.Count());
}
BENCHMARK_CAPTURE(BM_LoadLanguage, English, "English")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadLanguage, Polish, "Polish")->Unit(benchmark::kMillisecond);

void BM_LookupMissingWordInLanguage(benchmark::State& state, const char* name) {
  TWordsList list;
  list.SetFromText(ReadFileBytes(ProgramFolder + "/GridloreDictionaries/" + name + ".txt"));
  for (auto _ : state) benchmark::DoNotOptimize(list.IsInWordsList("QZXJVQ"));
  state.counters["words"] = static_cast<double>(list.Count());
}
BENCHMARK_CAPTURE(BM_LookupMissingWordInLanguage, English, "English")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LookupMissingWordInLanguage, Polish, "Polish")->Unit(benchmark::kMillisecond);

// The best move on an empty 15 x 15 board for hands drawn from the dictionary's tables
// (own letters included): index_ms, the index build at the first search; median_us of one
// search after it.
void BM_BestMoveInLanguage(benchmark::State& state, const char* name) {
  SetCommandLine({ProgramFolder + "/Gridlore"});
  TDictionary dictionary;
  dictionary.LoadDictionary(std::string(name) + ".gld");
  TBoard board;
  board.ClearBoard(15, 15);
  TMath random(20240229);
  std::vector<TStock> hands(32);
  for (TStock& hand : hands) hand.FillEmptySlots(&dictionary.Tables, random);
  TMoveFinder finder;
  finder.SetWordsList(&dictionary.WordsList);
  const auto start = std::chrono::steady_clock::now();
  benchmark::DoNotOptimize(finder.FindBestMove(board, hands[0], &dictionary.Tables));
  const double indexMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  std::vector<double> times;
  std::size_t next = 0;
  for (auto _ : state) {
    const auto from = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(finder.FindBestMove(board, hands[next++ % hands.size()], &dictionary.Tables));
    times.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - from).count());
  }
  std::sort(times.begin(), times.end());
  state.counters["index_ms"] = indexMs;
  state.counters["median_us"] = times.empty() ? 0 : times[times.size() / 2];
  state.counters["words"] = static_cast<double>(dictionary.WordsList.Count());
}
BENCHMARK_CAPTURE(BM_BestMoveInLanguage, English, "English")->Iterations(64)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BestMoveInLanguage, German, "German")->Iterations(64)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BestMoveInLanguage, Polish1250, "Polish")->Iterations(64)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BestMoveInLanguage, Turkish1254, "Turkish")->Iterations(64)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BestMoveInLanguage, Lithuanian1257, "Lithuanian")->Iterations(64)->Unit(benchmark::kMicrosecond);

}  // namespace
