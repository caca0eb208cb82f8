// The largest shipped words list (Polish) next to English, in one run: loading the whole
// dictionary, and looking up a word that is not there (the whole list is searched).
#include <benchmark/benchmark.h>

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

}  // namespace
