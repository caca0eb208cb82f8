// The move finder on crowded 30 x 30 boards (about half the cells filled by playing real
// moves) with seven stock letters, next to the plain search through every entry, with the
// shipped English words list and with a list of about 430,000 words made in the set-up
// from the Debian word list package wportuguese. The large list's benchmarks skip when
// the package is missing.
//
// Then the cases measured side by side with earlier builds: the first search of a game (an
// empty board) and the crowded 30 x 30 boards, with English and with the 430,000 words of
// the words-list benchmarks (BigWordsListPath), and the index build on every shipped list.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "BenchWordsLists.h"
#include "MoveReference.h"
#include "engine/rules/TMoveFinder.h"

namespace {

const char* const LargeListSource = "/usr/share/dict/portuguese";

std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return {};
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The large list as a words-list file in a folder of its own under the temporary folder,
// written once, then read as the game reads a words list.
const TWordsList* LargeWordsList() {
  static const TWordsList* list = []() -> const TWordsList* {
    const std::string source = ReadFile(LargeListSource);
    if (source.empty()) return nullptr;
    const auto folder = std::filesystem::temp_directory_path() / "gridlore-bench-large-list";
    std::filesystem::create_directories(folder);
    const auto path = folder / "Large.txt";
    std::string text;
    text.reserve(source.size() + source.size() / 8);
    for (const char c : source) {
      if (c == '\n') text += '\r';
      text += c;
    }
    std::ofstream(path, std::ios::binary) << text;
    auto* words = new TWordsList;
    words->SetFromText(ReadFile(path.string()));
    std::filesystem::remove_all(folder);
    return words;
  }();
  return list;
}

const TWordsList& EnglishWordsList() {
  static const TWordsList list = [] {
    TWordsList words;
    words.SetFromText(ReadFile(GRIDLORE_DATA_DIR "/GridloreDictionaries/English.txt"));
    return words;
  }();
  return list;
}

struct TPosition {
  TBoard Board;
  TStock Stock;
};

// Draws letters as often as they occur in the list's words of "A" to "Z".
class TLetterDraw {
 public:
  explicit TLetterDraw(const TWordsList& list) {
    std::array<double, 26> counts{};
    for (std::size_t i = 0; i < list.Count(); i += 7) {
      for (const char c : list.Entry(i)) {
        if (c >= 'a' && c <= 'z') counts[static_cast<std::size_t>(c - 'a')] += 1;
        if (c >= 'A' && c <= 'Z') counts[static_cast<std::size_t>(c - 'A')] += 1;
      }
    }
    Letters = std::discrete_distribution<int>(counts.begin(), counts.end());
  }
  char operator()(std::mt19937& random) { return static_cast<char>('A' + Letters(random)); }
  void Deal(TStock& stock, std::mt19937& random) {
    for (int slot = 1; slot <= StockSize; ++slot) {
      if (stock.IsEmpty(slot)) stock.SetLetter(slot, (*this)(random));
    }
  }

 private:
  std::discrete_distribution<int> Letters;
};

// Boards filled by playing the best moves from random hands until about half the cells
// hold letters, each with a fresh hand of seven to search with.
std::vector<TPosition> CrowdedPositions(const TWordsList& list, int count) {
  std::mt19937 random(4242u);
  TLetterDraw draw(list);
  const TLetterTables tables = EnglishScores();
  TMoveFinder finder;
  finder.SetWordsList(&list);
  std::vector<TPosition> positions;
  for (int n = 0; n < count; ++n) {
    TPosition position;
    TBoard& board = position.Board;
    board.ColumnsCount = MaxBoardSize;
    board.RowsCount = MaxBoardSize;
    board.ClearBoard(MaxBoardSize, MaxBoardSize);
    TStock stock;
    for (int turn = 0; turn < 2000 && LettersOn(board) < MaxBoardSize * MaxBoardSize / 2; ++turn) {
      draw.Deal(stock, random);
      const auto move = finder.FindBestMove(board, stock, &tables);
      if (!move) {
        stock.Clear();
        continue;
      }
      for (const TLaidLetter& laid : move->Letters) {
        board.SetCell(laid.Column, laid.Row, laid.Letter, false);
        for (int slot = 1; slot <= StockSize; ++slot) {
          if (stock.Letter(slot) == laid.Letter) {
            stock.SetLetter(slot, 0);
            break;
          }
        }
      }
    }
    stock.Clear();
    draw.Deal(position.Stock, random);
    positions.push_back(position);
  }
  return positions;
}

double Percentile(std::vector<double> times, double share) {
  if (times.empty()) return 0;
  const auto at = static_cast<std::size_t>(share * static_cast<double>(times.size() - 1) + 0.5);
  std::nth_element(times.begin(), times.begin() + static_cast<long>(at), times.end());
  return times[at];
}

template <class Search>
double TimeOnce(Search&& search) {
  const auto start = std::chrono::steady_clock::now();
  search();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

// One search per iteration, on the positions in turn: the time of each.
std::vector<double> TimeSearches(benchmark::State& state, TMoveFinder& finder,
                                 const std::vector<TPosition>& positions,
                                 const TLetterTables& tables) {
  std::vector<double> times;
  std::size_t next = 0;
  for (auto _ : state) {
    const TPosition& position = positions[next++ % positions.size()];
    std::optional<TMove> move;
    times.push_back(
        TimeOnce([&] { move = finder.FindBestMove(position.Board, position.Stock, &tables); }));
    benchmark::DoNotOptimize(move);
  }
  return times;
}

// The finder's searches (index built before), and in the same run the plain search on the
// first positions; both must agree. Counters: median_ms of one search, reference_ms of
// one plain search, speedup, the filled cells of the boards.
void SearchAgainstReference(benchmark::State& state, const TWordsList* list, int referenceRuns) {
  if (list == nullptr) {
    state.SkipWithError("the words list package is not installed (apt-get install wportuguese)");
    return;
  }
  const std::vector<TPosition> positions = CrowdedPositions(*list, 16);
  const TLetterTables tables = EnglishScores();
  TMoveFinder finder;
  finder.SetWordsList(list);
  finder.PrepareIndex();

  std::vector<double> times = TimeSearches(state, finder, positions, tables);
  std::vector<double> referenceTimes;
  for (int i = 0; i < referenceRuns; ++i) {
    const TPosition& position = positions[static_cast<std::size_t>(i)];
    std::optional<TMove> expected;
    referenceTimes.push_back(TimeOnce([&] {
      expected = FindBestMoveByBruteForce(position.Board, position.Stock, &tables, *list);
    }));
    if (expected != finder.FindBestMove(position.Board, position.Stock, &tables)) {
      state.SkipWithError("the finder and the plain search disagree");
      return;
    }
  }
  double filled = 0;
  for (const TPosition& position : positions) filled += LettersOn(position.Board);
  const double median = Percentile(times, 0.5);
  const double reference = Percentile(referenceTimes, 0.5);
  state.counters["median_ms"] = median;
  state.counters["reference_ms"] = reference;
  state.counters["speedup"] = median > 0 ? reference / median : 0;
  state.counters["filled_cells"] = filled / static_cast<double>(positions.size());
}

// Building the index at the first search: counters build_ms and index_MB.
void BuildIndex(benchmark::State& state, const TWordsList* list) {
  if (list == nullptr) {
    state.SkipWithError("the words list package is not installed (apt-get install wportuguese)");
    return;
  }
  std::vector<double> times;
  std::size_t bytes = 0;
  for (auto _ : state) {
    TMoveFinder finder;
    finder.SetWordsList(list);
    times.push_back(TimeOnce([&] { finder.PrepareIndex(); }));
    bytes = finder.IndexMemoryBytes();
  }
  state.counters["build_ms"] = Percentile(times, 0.5);
  state.counters["index_MB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
}

// The check before the first search of a new game, which announces a list read again:
// kept_ms when the list was kept as it was (same version), compare_ms when the same words
// were read anew (a new version: every entry compared with the index, nothing rebuilt).
void CheckReloadedList(benchmark::State& state, const TWordsList* source) {
  if (source == nullptr) {
    state.SkipWithError("the words list package is not installed (apt-get install wportuguese)");
    return;
  }
  TWordsList list = *source;
  const std::string text = list.ToText();
  TMoveFinder finder;
  finder.SetWordsList(&list);
  finder.PrepareIndex();
  std::vector<double> kept;
  std::vector<double> compared;
  for (auto _ : state) {
    finder.WordsListReloaded();
    kept.push_back(TimeOnce([&] { finder.PrepareIndex(); }));
    state.PauseTiming();
    list.SetFromText(text);
    state.ResumeTiming();
    finder.WordsListReloaded();
    compared.push_back(TimeOnce([&] { finder.PrepareIndex(); }));
  }
  if (finder.IndexBuilds() != 1) state.SkipWithError("the index was built again");
  state.counters["kept_ms"] = Percentile(kept, 0.5);
  state.counters["compare_ms"] = Percentile(compared, 0.5);
}

void BM_MoveFinderEnglish(benchmark::State& state) {
  SearchAgainstReference(state, &EnglishWordsList(), 2);
}
void BM_MoveFinderLargeList(benchmark::State& state) {
  SearchAgainstReference(state, LargeWordsList(), 1);
}
void BM_MoveFinderIndexEnglish(benchmark::State& state) { BuildIndex(state, &EnglishWordsList()); }
void BM_MoveFinderIndexLargeList(benchmark::State& state) { BuildIndex(state, LargeWordsList()); }
void BM_MoveFinderReloadEnglish(benchmark::State& state) {
  CheckReloadedList(state, &EnglishWordsList());
}
void BM_MoveFinderReloadLargeList(benchmark::State& state) {
  CheckReloadedList(state, LargeWordsList());
}

BENCHMARK(BM_MoveFinderEnglish)->Iterations(400)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MoveFinderLargeList)->Iterations(400)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MoveFinderIndexEnglish)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MoveFinderIndexLargeList)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MoveFinderReloadEnglish)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MoveFinderReloadLargeList)->Iterations(10)->Unit(benchmark::kMillisecond);

const TWordsList* BigWordsList() {
  static const std::unique_ptr<TWordsList> list = []() -> std::unique_ptr<TWordsList> {
    if (BigWordsListPath().empty()) return nullptr;
    auto words = std::make_unique<TWordsList>();
    words->SetFromText(ReadFile(BigWordsListPath()));
    return words;
  }();
  return list.get();
}

// Hands of seven for the first move of a game, drawn as often as the letters occur.
std::vector<TStock> FirstHands(const TWordsList& list, int count) {
  std::mt19937 random(777u);
  TLetterDraw draw(list);
  std::vector<TStock> hands(static_cast<std::size_t>(count));
  for (TStock& hand : hands) draw.Deal(hand, random);
  return hands;
}

// The best move on an empty board of the default size: median_us and p90_us of one search,
// the index built before.
void EmptyBoardSearch(benchmark::State& state, const TWordsList* list) {
  if (list == nullptr) {
    state.SkipWithError(BigWordsListMissing().c_str());
    return;
  }
  const std::vector<TStock> hands = FirstHands(*list, 32);
  const TLetterTables tables = EnglishScores();
  TBoard board;
  board.ClearBoard(MaxBoardSize, MaxBoardSize);
  TMoveFinder finder;
  finder.SetWordsList(list);
  finder.PrepareIndex();
  std::vector<double> times;
  std::size_t next = 0;
  for (auto _ : state) {
    const TStock& hand = hands[next++ % hands.size()];
    std::optional<TMove> move;
    times.push_back(TimeOnce([&] { move = finder.FindBestMove(board, hand, &tables); }));
    benchmark::DoNotOptimize(move);
  }
  state.counters["median_us"] = Percentile(times, 0.5) * 1000.0;
  state.counters["p90_us"] = Percentile(times, 0.9) * 1000.0;
}

// The best move on 32 crowded 30 x 30 boards, the index built before: median_us and p90_us.
void CrowdedSearch(benchmark::State& state, const TWordsList* list) {
  if (list == nullptr) {
    state.SkipWithError(BigWordsListMissing().c_str());
    return;
  }
  static std::map<const TWordsList*, std::vector<TPosition>> made;
  auto& positions = made[list];
  if (positions.empty()) positions = CrowdedPositions(*list, 32);
  const TLetterTables tables = EnglishScores();
  TMoveFinder finder;
  finder.SetWordsList(list);
  finder.PrepareIndex();
  std::vector<double> times = TimeSearches(state, finder, positions, tables);
  double filled = 0;
  for (const TPosition& position : positions) filled += LettersOn(position.Board);
  state.counters["median_us"] = Percentile(times, 0.5) * 1000.0;
  state.counters["p90_us"] = Percentile(times, 0.9) * 1000.0;
  state.counters["filled_share"] =
      filled / static_cast<double>(positions.size() * MaxBoardSize * MaxBoardSize);
}

std::uint64_t StatusKilobytes(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const std::string prefix = std::string(field) + ":";
  while (std::getline(status, line)) {
    if (line.rfind(prefix, 0) == 0) return std::stoull(line.substr(prefix.size()));
  }
  return 0;
}

// Building the index of a shipped list (read as the game reads it): build_ms (median),
// index_MB, and peak_MB, how far the resident memory rose above where it stood before the
// build (the peak reset through /proc/self/clear_refs).
void IndexOfShippedList(benchmark::State& state, const std::string& path) {
  TWordsList list;
  list.SetFromText(ReadFile(path));
  if (list.Count() == 0) {
    state.SkipWithError("the list is missing (make builds it)");
    return;
  }
  std::vector<double> times;
  std::size_t bytes = 0;
  double peak = 0;
  for (auto _ : state) {
    std::ofstream("/proc/self/clear_refs") << "5";
    const std::uint64_t before = StatusKilobytes("VmRSS");
    {
      TMoveFinder finder;
      finder.SetWordsList(&list);
      times.push_back(TimeOnce([&] { finder.PrepareIndex(); }));
      bytes = finder.IndexMemoryBytes();
    }
    const std::uint64_t high = StatusKilobytes("VmHWM");
    peak = std::max(peak, static_cast<double>(high > before ? high - before : 0) / 1024.0);
  }
  state.counters["build_ms"] = Percentile(times, 0.5);
  state.counters["index_MB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
  state.counters["peak_MB"] = peak;
  state.counters["words"] = static_cast<double>(list.Count());
}

void BM_EmptyBoardEnglish(benchmark::State& state) {
  EmptyBoardSearch(state, &EnglishWordsList());
}
void BM_EmptyBoard430k(benchmark::State& state) { EmptyBoardSearch(state, BigWordsList()); }
void BM_CrowdedEnglish(benchmark::State& state) { CrowdedSearch(state, &EnglishWordsList()); }
void BM_Crowded430k(benchmark::State& state) { CrowdedSearch(state, BigWordsList()); }
void BM_Index430k(benchmark::State& state) {
  if (BigWordsListPath().empty()) {
    state.SkipWithError(BigWordsListMissing().c_str());
    return;
  }
  IndexOfShippedList(state, BigWordsListPath());
}

BENCHMARK(BM_EmptyBoardEnglish)->Iterations(64)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EmptyBoard430k)->Iterations(64)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CrowdedEnglish)->Iterations(640)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Crowded430k)->Iterations(640)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Index430k)->Iterations(5)->Unit(benchmark::kMillisecond);

// The first hint of a game after a dictionary load, the index built on the worker from the
// load on: start_ms, what starting the build costs the calling thread (the snapshot copy);
// first_hint_ms, the first hint 1 s after the load; at_once_ms, a hint asked for right after
// the load (waiting for the build); sync_ms, the first hint without the worker (the build at
// the first search); peak_MB, how far the resident memory rose over the load's, with the
// worker, and sync_peak_MB without it.
void FirstHint(benchmark::State& state, const std::string& path) {
  const std::string text = ReadFile(path);
  if (text.empty()) {
    state.SkipWithError("the list is missing");
    return;
  }
  const TLetterTables tables = EnglishScores();
  TBoard board;
  board.ClearBoard(MaxBoardSize, MaxBoardSize);
  TStock hand;
  const std::string letters = "RETAINS";
  for (int slot = 1; slot <= StockSize; ++slot) hand.SetLetter(slot, letters[static_cast<std::size_t>(slot - 1)]);
  std::vector<double> starts, firsts, atOnce, sync;
  double peak = 0;
  double syncPeak = 0;
  auto resetPeak = [] {
    std::ofstream("/proc/self/clear_refs") << "5";
    return StatusKilobytes("VmRSS");
  };
  auto rise = [](std::uint64_t before) {
    const std::uint64_t high = StatusKilobytes("VmHWM");
    return static_cast<double>(high > before ? high - before : 0) / 1024.0;
  };
  for (auto _ : state) {
    TWordsList list;
    list.SetFromText(text);
    {
      const std::uint64_t before = resetPeak();
      TMoveFinder finder;
      finder.SetWordsList(&list);
      starts.push_back(TimeOnce([&] { finder.StartIndexBuild(); }));
      std::this_thread::sleep_for(std::chrono::seconds(1));
      firsts.push_back(TimeOnce([&] { benchmark::DoNotOptimize(finder.FindBestMove(board, hand, &tables)); }));
      peak = std::max(peak, rise(before));
    }
    {
      TMoveFinder finder;
      finder.SetWordsList(&list);
      atOnce.push_back(TimeOnce([&] {
        finder.StartIndexBuild();
        benchmark::DoNotOptimize(finder.FindBestMove(board, hand, &tables));
      }));
    }
    {
      const std::uint64_t before = resetPeak();
      TMoveFinder finder;
      finder.SetWordsList(&list);
      sync.push_back(TimeOnce([&] { benchmark::DoNotOptimize(finder.FindBestMove(board, hand, &tables)); }));
      syncPeak = std::max(syncPeak, rise(before));
    }
  }
  state.counters["peak_MB"] = peak;
  state.counters["sync_peak_MB"] = syncPeak;
  state.counters["start_ms"] = Percentile(starts, 0.5);
  state.counters["first_hint_ms"] = Percentile(firsts, 0.5);
  state.counters["at_once_ms"] = Percentile(atOnce, 0.5);
  state.counters["sync_ms"] = Percentile(sync, 0.5);
}

// One index benchmark per words list that the build puts into the program's folder.
const bool ShippedListsRegistered = [] {
  const std::filesystem::path folder =
      std::filesystem::path(GRIDLORE_PROGRAM_DIR) / "GridloreDictionaries";
  std::vector<std::filesystem::path> lists;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (entry.path().extension() == ".txt" && name.find("-Copyright") == std::string::npos) {
      lists.push_back(entry.path());
    }
  }
  std::sort(lists.begin(), lists.end());
  for (const auto& path : lists) {
    const std::string file = path.string();
    benchmark::RegisterBenchmark(("BM_Index/" + path.stem().string()).c_str(),
                                 [file](benchmark::State& state) { IndexOfShippedList(state, file); })
        ->Iterations(path.stem() == "Polish" ? 3 : 5)
        ->Unit(benchmark::kMillisecond);
    const std::string stem = path.stem().string();
    if (stem == "English" || stem == "German" || stem == "Polish") {
      benchmark::RegisterBenchmark(("BM_FirstHint/" + stem).c_str(),
                                   [file](benchmark::State& state) { FirstHint(state, file); })
          ->Iterations(3)
          ->Unit(benchmark::kMillisecond);
    }
  }
  return true;
}();

}  // namespace
