// The word finder and a whole put-word press on a crowded 30 x 30 board, looked up in the
// shipped English words list.

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>

#include "base/Text.h"
#include "engine/rules/FindWord.h"
#include "engine/rules/TGame.h"
#include "engine/rules/TMath.h"

namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return {};
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

bool IsListWord(const std::string& line) {
  if (line.size() < 2) return false;
  for (char c : line) {
    if (c < 'a' || c > 'z') return false;
  }
  return true;
}

// The shipped English words list; while it is not yet in the data folder, the same list made
// from its source: the words of "a" to "z" only, two letters or more, in upper case, CR LF.
const TWordsList& EnglishWordsList() {
  static const TWordsList list = [] {
    TWordsList words;
    std::string text = ReadFile(GRIDLORE_DATA_DIR "/GridloreDictionaries/English.txt");
    if (text.empty()) {
      std::istringstream source(ReadFile("/usr/share/dict/american-english-large"));
      std::string line;
      while (std::getline(source, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (IsListWord(line)) text += UpperAscii(line) + "\r\n";
      }
    }
    words.SetFromText(text);
    return words;
  }();
  return list;
}

// Every cell holds a fixed letter except around the move in column 15: loose letters at rows
// 11 and 13 with fixed letters at rows 12 and 14 between and after them, and empty cells
// above, below and beside the loose ones, so the word is the four letters of rows 11 to 14.
void LayCrowdedBoard(TBoard& board, const std::string& word) {
  std::mt19937 random(30u);
  board.ColumnsCount = MaxBoardSize;
  board.RowsCount = MaxBoardSize;
  board.ClearBoard(MaxBoardSize, MaxBoardSize);
  for (int row = 0; row < MaxBoardSize; ++row) {
    for (int column = 0; column < MaxBoardSize; ++column) {
      board.SetCell(column, row, static_cast<char>('A' + random() % 26), false);
    }
  }
  for (const auto& [column, row] :
       {std::pair{15, 10}, {15, 15}, {14, 11}, {16, 11}, {14, 13}, {16, 13}}) {
    board.SetCell(column, row, 0, false);
  }
  board.SetCell(15, 11, word[0], true);
  board.AddLooseLetter(15, 11);
  board.SetCell(15, 12, word[1], false);
  board.SetCell(15, 13, word[2], true);
  board.AddLooseLetter(15, 13);
  board.SetCell(15, 14, word[3], false);
}

TLetterTables EvenTables() {
  TLetterTables tables;
  tables.LetterProbabilities.fill(1);
  tables.LetterScores.fill(1);
  tables.LengthScores.fill(1);
  return tables;
}

void BM_FindWord(benchmark::State& state) {
  TBoard board;
  LayCrowdedBoard(board, "CATS");
  if (FindWord(board) != "CATS") state.SkipWithError("the board does not form CATS");
  for (auto _ : state) benchmark::DoNotOptimize(FindWord(board));
}
BENCHMARK(BM_FindWord);

// A known word, accepted: lookup, score, fixing and refill. The game is set up again, outside
// the timing, before every press.
void BM_PutWordKnown(benchmark::State& state) {
  const TWordsList& words = EnglishWordsList();
  TWordsList list = words;
  const TLetterTables tables = EvenTables();
  TMath random(1u);
  TGame prepared;
  prepared.SetTables(&tables);
  prepared.SetWordsList(&list);
  prepared.SetRandomSource(&random);
  LayCrowdedBoard(prepared.Board(), "CATS");
  TGame game;
  for (auto _ : state) {
    state.PauseTiming();
    game = prepared;
    state.ResumeTiming();
    const TPutWordOutcome outcome = game.PutWord({});
    if (!outcome.Accepted) state.SkipWithError("CATS was not accepted");
  }
  state.counters["words"] = static_cast<double>(words.Count());
}
BENCHMARK(BM_PutWordKnown);

// An unknown word, refused: the lookup runs through the whole list and nothing changes.
void BM_PutWordUnknownRefused(benchmark::State& state) {
  TWordsList list = EnglishWordsList();
  TGame game;
  game.SetWordsList(&list);
  LayCrowdedBoard(game.Board(), "CQTS");
  for (auto _ : state) {
    const TPutWordOutcome outcome = game.PutWord({});
    if (outcome.Known || outcome.Accepted) state.SkipWithError("CQTS was accepted");
  }
  state.counters["words"] = static_cast<double>(list.Count());
}
BENCHMARK(BM_PutWordUnknownRefused);

}  // namespace
