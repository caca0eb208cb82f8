// Loading the shipped dictionaries again, and loading and saving a stored
// text list of 2,000 keys, the size of a 30 x 30 game's board section with its header. The
// words list alone is measured in bench_words_list_load and bench_words_list_lookup.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>

#include "engine/files/TDictionary.h"
#include "engine/files/TStoredTextList.h"
#include "platform/Program.h"

namespace {

// LoadDictionary of the same dictionary again, as every new game does: the dictionary file
// is read, while its words list, unchanged on the disk, is kept instead of read again.
void BM_LoadDictionary(benchmark::State& state, const char* name) {
  SetCommandLine({GRIDLORE_DATA_DIR "/Gridlore"});
  TDictionary dictionary;
  for (auto _ : state) {
    dictionary.LoadDictionary(std::string(name) + ".gld");
    benchmark::DoNotOptimize(dictionary.WordsList.Count());
  }
  state.counters["words"] = static_cast<double>(dictionary.WordsList.Count());
}
BENCHMARK_CAPTURE(BM_LoadDictionary, English, "English")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadDictionary, British, "British")->Unit(benchmark::kMillisecond);

// A temporary folder for the stored text list, removed at the end.
class TBenchFolder {
 public:
  TBenchFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "gridlore-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    Path = pattern + "/";
  }
  ~TBenchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(Path, ignored);
  }
  std::string Path;
};

constexpr int CellsCount = 1000;  // two keys each

void WriteBoard(TStoredTextList& list) {
  list.EraseSection("Map");
  for (int n = 0; n < CellsCount; ++n) {
    const char letter = n % 3 == 0 ? static_cast<char>('A' + n % 26) : '\0';
    list.WriteChar("Map", "L" + std::to_string(n), letter);
    list.WriteBool("Map", "S" + std::to_string(n), n % 97 == 0);
  }
}

void ReadBoard(TStoredTextList& list) {
  for (int n = 0; n < CellsCount; ++n) {
    char letter = '\0';
    bool loose = false;
    list.ReadChar("Map", "L" + std::to_string(n), letter);
    list.ReadBool("Map", "S" + std::to_string(n), loose);
    benchmark::DoNotOptimize(letter);
    benchmark::DoNotOptimize(loose);
  }
}

void BM_StoredTextListLoad2000Keys(benchmark::State& state) {
  TBenchFolder folder;
  TStoredTextList list(folder.Path + "game.glg");
  list.OnSave = WriteBoard;
  list.SaveAs(folder.Path + "game.glg", false);
  list.OnLoad = ReadBoard;
  for (auto _ : state) benchmark::DoNotOptimize(list.Load());
}
BENCHMARK(BM_StoredTextListLoad2000Keys)->Unit(benchmark::kMicrosecond);

// Includes flushing the file to the disk, which the safe replacement does on every save.
void BM_StoredTextListSave2000Keys(benchmark::State& state) {
  TBenchFolder folder;
  TStoredTextList list(folder.Path + "game.glg");
  list.OnSave = WriteBoard;
  list.SaveAs(folder.Path + "game.glg", false);
  for (auto _ : state) benchmark::DoNotOptimize(list.Save(false));
}
BENCHMARK(BM_StoredTextListSave2000Keys)->Unit(benchmark::kMicrosecond);

}  // namespace
