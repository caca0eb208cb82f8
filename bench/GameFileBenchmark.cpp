// Reading and writing a crowded 30 x 30 game file (every cell holds a letter, seven of them
// loose, a full stock): the whole read of "Load game" (the file, its parse and every typed
// read of the game record) next to the bare parse of the same file by libinih, a widely
// used C INI parser, when it is installed.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "base/Err.h"
#include "engine/files/TGameAndSettingsFiles.h"
#include "platform/Program.h"

#ifdef GRIDLORE_HAVE_INIH
#include <ini.h>
#endif

namespace {

// A program folder of its own under the temporary folder, with the crowded game in its
// games folder.
struct TCrowdedGame {
  std::string Folder;
  std::string Path;
  std::string Text;

  TCrowdedGame() {
    Folder = (std::filesystem::temp_directory_path() / "gridlore-bench-game").string() + "/";
    std::filesystem::create_directories(Folder + "GridloreGames");
    SetCommandLine({Folder + "Gridlore"});
    Path = Folder + "GridloreGames/Crowded.glg";
    TGame game;
    TDictionary dictionary;
    TGameAndSettingsFiles records(game, dictionary);
    TBoard& board = game.Board();
    board.ColumnsCount = 30;
    board.RowsCount = 30;
    board.ClearBoard(30, 30);
    for (int row = 0; row < 30; ++row) {
      for (int column = 0; column < 30; ++column) {
        board.Cell(column, row).Letter = static_cast<char>('A' + (row * 7 + column) % 26);
      }
    }
    for (int i = 0; i < MaxLooseLetters; ++i) {
      board.Cell(3 + i, 14).Loose = true;
      board.AddLooseLetter(3 + i, 14);
    }
    for (int slot = 1; slot <= StockSize; ++slot) game.Stock().SetLetter(slot, 'Q');
    game.SetScore(123456);
    records.GameList.SaveAs(Path, false);
    std::ifstream file(Path, std::ios::binary);
    Text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }
  ~TCrowdedGame() {
    std::error_code ignored;
    std::filesystem::remove_all(Folder, ignored);
  }
};

const TCrowdedGame& Crowded() {
  static const TCrowdedGame game;
  return game;
}

void BM_ReadGame(benchmark::State& state) {
  const TCrowdedGame& crowded = Crowded();
  TGame game;
  TDictionary dictionary;
  TGameAndSettingsFiles records(game, dictionary);
  for (auto _ : state) {
    if (!records.GameList.LoadFrom(crowded.Path) || game.Board().LooseLettersCount() != 7) {
      state.SkipWithError("the game did not load");
      break;
    }
    benchmark::DoNotOptimize(game.Board().Cell(29, 29).Letter);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(crowded.Text.size()));
  state.counters["file_bytes"] = static_cast<double>(crowded.Text.size());
}
BENCHMARK(BM_ReadGame)->Unit(benchmark::kMicrosecond);

// The game record written into the list and the text that goes to the disk.
void BM_WriteGameText(benchmark::State& state) {
  const TCrowdedGame& crowded = Crowded();
  TGame game;
  TDictionary dictionary;
  TGameAndSettingsFiles records(game, dictionary);
  records.GameList.LoadFrom(crowded.Path);
  for (auto _ : state) {
    records.WriteGame(records.GameList);
    std::string text = records.GameList.GetContents()->GetText();
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(crowded.Text.size()));
}
BENCHMARK(BM_WriteGameText)->Unit(benchmark::kMicrosecond);

// "Save game" as a whole: the record, the text and the safe replace with its flush.
void BM_SaveGame(benchmark::State& state) {
  const TCrowdedGame& crowded = Crowded();
  TGame game;
  TDictionary dictionary;
  TGameAndSettingsFiles records(game, dictionary);
  records.GameList.LoadFrom(crowded.Path);
  const std::string target = crowded.Folder + "GridloreGames/Saved.glg";
  for (auto _ : state) {
    if (!records.GameList.SaveAs(target, false)) {
      state.SkipWithError("the game was not saved");
      break;
    }
  }
}
BENCHMARK(BM_SaveGame)->Unit(benchmark::kMicrosecond);

#ifdef GRIDLORE_HAVE_INIH
int CountEntry(void* user, const char*, const char*, const char*) {
  ++*static_cast<int*>(user);
  return 1;
}

// The same file read and parsed by libinih, every entry handed to a handler that only
// counts it: no typed read, no lookup, nothing kept.
void BM_InihBareParse(benchmark::State& state) {
  const TCrowdedGame& crowded = Crowded();
  for (auto _ : state) {
    int entries = 0;
    if (ini_parse(crowded.Path.c_str(), CountEntry, &entries) != 0 || entries < 1800) {
      state.SkipWithError("libinih did not parse the file");
      break;
    }
    benchmark::DoNotOptimize(entries);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(crowded.Text.size()));
}
BENCHMARK(BM_InihBareParse)->Unit(benchmark::kMicrosecond);
#endif

}  // namespace
